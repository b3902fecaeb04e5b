#pragma once

// A calibration on the fake hub in real time against the three simulators on loopback: the web
// service, the headset streaming its ramp on all eight channels, and the classifier dumping what it
// receives. The test drives the hub's ticks itself (main tick, EEG tick, headset poll).

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "calibrationfixture.h"
#include "keltoeegdevice.h"
#include "simulatorprocess.h"

// One application event as the web-service simulator got it: its code and its arguments.
struct SeenEvent
{
    int code = 0;
    QJsonObject arguments;
};

inline SeenEvent eventOf(const QString &line)
{
    const QJsonObject form = QJsonDocument::fromJson(line.mid(int(qstrlen("EVENT "))).toUtf8())
                                 .object()
                                 .value(QStringLiteral("form"))
                                 .toObject();
    SeenEvent e;
    e.code = form.value(QStringLiteral("event")).toString().toInt();
    e.arguments = QJsonDocument::fromJson(form.value(QStringLiteral("extra_data")).toString().toUtf8()).object();
    return e;
}

// The events the simulator has received so far with this code.
inline QList<SeenEvent> seenEvents(SimulatorProcess &web, int code)
{
    QList<SeenEvent> out;
    for (const QString &line : web.linesMatching(QRegularExpression(QStringLiteral("^EVENT ")))) {
        const SeenEvent e = eventOf(line);
        if (e.code == code)
            out << e;
    }
    return out;
}

// A control line to a simulator, done when it answers.
inline bool command(SimulatorProcess &sim, const QString &line)
{
    sim.send(line);
    return sim.waitForLine(QRegularExpression(QStringLiteral("^(OK|DONE) ")), 5000).size() > 0;
}

struct LiveCalibration
{
    std::unique_ptr<SimulatorProcess> web;
    std::unique_ptr<SimulatorProcess> headset;
    std::unique_ptr<SimulatorProcess> classifier;
    std::unique_ptr<CalibrationRun> run;
    QString previousDir;
    QElapsedTimer clock;
    qint64 lastTickMs = 0;
    // The longest gap between two main ticks of runUntil.
    qint64 longestTickMs = 0;

    LiveCalibration()
    {
        run = std::make_unique<CalibrationRun>();
        // Recordings go below the working directory.
        previousDir = QDir::currentPath();
        QDir::setCurrent(run->dir.path());
        for (int i = 0; i < 8; ++i)
            g_ElectrodeReplacesList[i] = i;
    }
    ~LiveCalibration()
    {
        run->form.reset();
        QDir::setCurrent(previousDir);
        run.reset();
    }
    LiveCalibration(const LiveCalibration &) = delete;
    LiveCalibration &operator=(const LiveCalibration &) = delete;

    FakeAdminHub &hub() { return run->hub; }
    CalibrationForm &form() { return *run->form; }
    QString path(const QString &name) const { return run->dir.filePath(name); }

    // The simulators, the configuration (the short run: 2 letters, 1 cycle, countdown 1; then
    // `configure`) and the headset streaming; then the window. False when a peer did not start.
    bool start(const QStringList &webArguments, const QStringList &classifierArguments = {},
               const std::function<void(ProgramConfig &, WorkScheme &)> &configure = {},
               const QStringList &headsetCommands = {})
    {
        web = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
        headset = std::make_unique<SimulatorProcess>(QStringLiteral("headsetsim.py"));
        classifier = std::make_unique<SimulatorProcess>(QStringLiteral("classifiersim.py"));
        if (!web->start(webArguments) || !headset->start({"--port", "0"})
            || !classifier->start(QStringList{"--dump", path(QStringLiteral("dump"))} + classifierArguments))
            return false;
        for (int channel = 1; channel <= 8; ++channel)
            headset->send(QStringLiteral("eeg %1 ramp").arg(channel));
        for (const QString &command : headsetCommands)
            headset->send(command);

        clock.start();
        hub().m_now = 0;
        ProgramConfig &config = hub().m_config;
        config.webServiceAddress = QStringLiteral("http://127.0.0.1:%1").arg(web->port());
        config.webServiceEmulation = 0;
        config.classifierEmulation = 0;
        config.headsetAddress = QStringLiteral("127.0.0.1:%1").arg(headset->port());
        config.classifierPort = classifier->port(QStringLiteral("udp"));
        config.soundsOff = 1;
        WorkScheme scheme = config.getCurrentScheme();
        scheme.countdown = 1;
        scheme.calibrationTargets = 2;
        scheme.calibrationCycles = 1;
        scheme.restTime = 0;
        scheme.keyboardType = 0;
        scheme.calibrationKeyboard = 0;
        scheme.checkerboard = 0;
        if (configure)
            configure(config, scheme);
        config.replaceCurrentScheme(scheme);

        KeltoEegDevice &eeg = hub().m_eegDevice;
        if (!eeg.CreateDevice(KELTO_EEG_DEVICE_VESK8) || !eeg.Connect(config.headsetAddress) || !eeg.Start())
            return false;
        const quint16 http = classifier->port(QStringLiteral("http"));
        if (http)
            run->build(QStringLiteral("http://127.0.0.1:%1/classify/").arg(http));
        else
            run->build();
        QObject::connect(&eeg, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData),
                         run->form.get(), &CalibrationForm::onNewEegData);
        headset->send(QStringLiteral("stream on"));
        return true;
    }

    // Steps of about 10 ms in real time until done() or the time-out. Each step is one main tick and
    // `eegTicks` EEG ticks (more than one steps the window's tick counts on, where no delivery is
    // due), then the headset poll.
    bool runUntil(const std::function<bool()> &done, int timeoutMs, int eegTicks = 1)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > timeoutMs)
                return false;
            QTest::qWait(10);
            const qint64 now = clock.elapsed();
            hub().m_lastTickLength = int(now - lastTickMs);
            longestTickMs = qMax(longestTickMs, now - lastTickMs);
            lastTickMs = now;
            hub().m_now = now;
            run->form->onMainTimer();
            for (int i = 0; i < eegTicks && run->form; ++i)
                run->form->onTimerEeg();
            hub().m_eegDevice.UpdateData();
        }
        return true;
    }
};
