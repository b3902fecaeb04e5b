#pragma once

// TessalineAdmin as a process, started into its calibration against the three simulators on
// loopback: a copy of the program in a scratch folder (its day log, config and recordings there),
// the web service, the classifier over UDP and the headset streaming its ramp. The start window's
// "Старт" is pressed from the keyboard once the headset is connected with good contact.
// A test using it carries "// needs: display" and "// needs: admin program".

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "childprocess.h"
#include "loopbackconfig.h"
#include "programlog.h"
#include "simulatorprocess.h"
#include "xvfbtools.h"

class AdminCalibrationProgram
{
public:
    QTemporaryDir work;
    SimulatorProcess web{QStringLiteral("websim.py")};
    SimulatorProcess classifier{QStringLiteral("classifiersim.py")};
    SimulatorProcess headset{QStringLiteral("headsetsim.py")};
    ChildProcess program;
    std::unique_ptr<ProgramLog> log;

    AdminCalibrationProgram() = default;
    AdminCalibrationProgram(const AdminCalibrationProgram &) = delete;
    AdminCalibrationProgram &operator=(const AdminCalibrationProgram &) = delete;
    ~AdminCalibrationProgram()
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    // The peers, the configuration (a short run unless `configure` changes it) and the program;
    // false when any of them did not start.
    bool start(const std::function<void(ProgramConfig &, WorkScheme &)> &configure = {},
               const QStringList &webArguments = {})
    {
        if (!web.start(webArguments) || !classifier.start({"--dump", work.filePath(QStringLiteral("dump"))})
            || !headset.start({"--port", "0", "--stream"}))
            return false;
        for (int channel = 1; channel <= 8; ++channel)
            headset.send(QStringLiteral("eeg %1 ramp").arg(channel));
        const QString binary = work.filePath(QStringLiteral("TessalineAdmin"));
        if (!QFile::copy(QStringLiteral(TESSALINE_ADMIN_BINARY_DIR "/TessalineAdmin"), binary)
            || !QFile::setPermissions(binary, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        LoopbackConfig loopback;
        loopback.headsetPort = headset.port();
        loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(web.port());
        loopback.classifierPort = classifier.port(QStringLiteral("udp"));
        ProgramConfig config = loopback.make();
        config.soundsOff = 1;
        WorkScheme &scheme = config.schemes.last();
        scheme.countdown = 1;
        scheme.calibrationTargets = 2;
        scheme.calibrationCycles = 1;
        scheme.restTime = 0;
        scheme.keyboardType = 0;
        scheme.calibrationKeyboard = 0;
        scheme.checkerboard = 0;
        if (configure)
            configure(config, scheme);
        if (!loopback.write(work.path(), config))
            return false;
        log = std::make_unique<ProgramLog>(work.path());
        program.setWorkingDirectory(work.path());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(binary, {QStringLiteral("-noupdates")});
        return program.waitForStarted(5000);
    }

    // Presses "Старт" once the start window allows it, until the calibration window opens.
    bool enterCalibration(int timeoutMs = 30000)
    {
        const QString opened = QStringLiteral("Отправка команды на сброс калибровки");
        QElapsedTimer sincePress;
        // The button takes the focus by Tab (the diagram may hold it first) and is pressed by Space;
        // while it is still disabled the keys do nothing.
        return waitFor(
            [&] {
                if (log->text().contains(opened))
                    return true;
                if (sincePress.isValid() && sincePress.elapsed() < 500)
                    return false;
                sincePress.start();
                const QString id = programWindow();
                if (!id.isEmpty())
                    runTool("xdotool", {"windowfocus", "--sync", id, "key", "Tab", "space"});
                return false;
            },
            timeoutMs);
    }

    // The program's top-level window on the display, as xdotool names it; empty before it is shown.
    QString programWindow()
    {
        return runTool("xdotool", {"search", "--pid", QString::number(program.processId()), "--name", "^Tessaline$"})
            .split('\n', Qt::SkipEmptyParts)
            .value(0);
    }

    // The stimulus logs under the scratch folder's recordings.
    QStringList stimulusLogs() const
    {
        QStringList found;
        QDirIterator it(work.filePath(QStringLiteral("Saved")), {QStringLiteral("*_info.csv")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }
};
