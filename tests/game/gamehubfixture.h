#pragma once

// A game hub under test: a scratch working folder with a loopback configuration, both screen
// documents replaced by spies (the chat hub tests' spy with the game's own functions), and the
// hub's log read from where this test started.

#include <QFile>
#include <QQuickItem>
#include <QTimer>

#include "hubfixturebase.h"
#include "mainwindow.h"
#include "mainwindowproceedabstract.h"

class GameHubFixture : public HubFixtureBase<MainWindow>
{
public:
    GameHubFixture()
    {
        const QString data = QString::fromLocal8Bit(qgetenv("TESSALINE_TEST_DATA"));
        QFile::copy(data + QStringLiteral("/chat/spyscreen.qml"), path(QStringLiteral("qml/SpyScreen.qml")));
        for (const char *name : {"gamemainwindow.qml", "gamelevelwindow.qml"})
            QFile::copy(data + QStringLiteral("/game/") + QLatin1String(name),
                        path(QStringLiteral("qml/") + QLatin1String(name)));
    }

    // Builds the hub in the working folder; the start screen loads 200 ms later. Null when the
    // configuration could not be written: the hub would otherwise run on built-in addresses.
    MainWindow *start(const ProgramConfig &config, const QStringList &arguments = {"TessalineGame", "-debugtab"})
    {
        return startHub(config, arguments);
    }

    // The window of a hub test is never shown, so no frame ever shows a flash: for tests that want
    // the level to run on, each flash's frame is taken as shown as soon as the flash waits for it.
    void showFlashFrames()
    {
        QObject::connect(&m_frames, &QTimer::timeout, [this] {
            if (hub && hub->flashOnsetPending())
                hub->flashFrameShown();
        });
        m_frames.start(5);
    }

private:
    QTimer m_frames;
};
