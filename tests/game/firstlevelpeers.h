#pragma once

// The three simulators of a whole first level, and the configuration that points the game at them:
// kind 4, the classifier over UDP (or HTTP), level 1 of two targets with one pass, a countdown of 1 s,
// no rest.

#include <QtTest>

#include "gamehubfixture.h"
#include "loopbackconfig.h"
#include "simulatorprocess.h"

struct FirstLevelPeers
{
    SimulatorProcess web{QStringLiteral("websim.py")};
    SimulatorProcess headset{QStringLiteral("headsetsim.py")};
    SimulatorProcess classifier{QStringLiteral("classifiersim.py")};

    bool start() { return web.start() && headset.start() && classifier.start(); }

    // The first level's flash time in 10 ms units; 0 keeps the scheme's. With useHttp the packets go
    // over HTTP to the classifier that usedClassifier() names.
    ProgramConfig config(int flashTime = 0, bool useHttp = false)
    {
        LoopbackConfig loopback;
        loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(web.port());
        loopback.headsetPort = headset.port();
        loopback.classifierPort = classifier.port(QStringLiteral("udp"));
        ProgramConfig config = loopback.make();
        config.language = 0;
        config.useHttp = useHttp ? 1 : 0;
        config.deviceKind = 4;
        WorkScheme scheme = config.getCurrentScheme();
        scheme.keyboardType = 0;
        scheme.countdown = 1;
        scheme.restTime = 0;
        if (flashTime > 0)
            scheme.levels[WorkScheme::LEVEL_SHOW_TIME][0] = flashTime;
        scheme.levels[WorkScheme::LEVEL_TARGETS][0] = 2;
        scheme.levels[WorkScheme::LEVEL_CYCLES][0] = 1;
        config.replaceCurrentScheme(scheme);
        return config;
    }

    // The hub of the fixture on config, logged in, the headset streaming, the level screen shown with
    // every flash's frame taken as shown; null (with a warning) when a step did not come.
    MainWindow *openLevel(GameHubFixture &fixture, const ProgramConfig &config)
    {
        MainWindow *hub = fixture.start(config);
        fixture.showFlashFrames();
        if (!hub || !fixture.waitShown(PROCEED_ID_GAME_MAIN)) {
            qWarning("the start screen was not shown");
            return nullptr;
        }
        hub->setMainTickPaused(false);
        if (headset.waitForLine(QRegularExpression(QStringLiteral("^START")), 10000).isEmpty()) {
            qWarning("the headset was not started");
            return nullptr;
        }
        headset.send(QStringLiteral("stream on"));
        if (!hub->m_loggedIn) {
            qWarning("the start screen did not log in");
            return nullptr;
        }
        hub->showNewWindow(PROCEED_ID_GAME_LEVEL);
        if (!fixture.waitShown(PROCEED_ID_GAME_LEVEL)) {
            qWarning("the level screen was not shown");
            return nullptr;
        }
        return hub;
    }

    // The content of "used_classificator.txt" naming the classifier simulator's HTTP side.
    QByteArray usedClassifier() const
    {
        return QStringLiteral("http://127.0.0.1:%1/classify/").arg(classifier.port(QStringLiteral("http"))).toUtf8();
    }
};
