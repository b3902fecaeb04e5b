#pragma once

// The administration program as a test starts it: a copy of the built program in a scratch folder
// of its own (its configuration, "deployment.ini", lock file and day log there, apart from every
// other test's), its peers on loopback, and driven from the start window into the calibration as
// the carer does it, with a click on "Старт". Needs a display (Xvfb in tests).
//
// The start window enables "Старт" only for a connected headset that reports its battery, and it
// connects the headset only once the web service and the classifier have answered: a run reached
// through it needs the three peers as processes (AdminPeers), no emulation.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "childprocess.h"
#include "programconfig.h"
#include "programlog.h"
#include "simulatorprocess.h"

// The peers of a calibration as real processes on loopback: the headset simulator streaming, the
// classifier simulator on UDP and HTTP, and the web-service simulator (its default account) offering
// that classifier as its only one.
struct AdminPeers
{
    SimulatorProcess headset{QStringLiteral("headsetsim.py")};
    SimulatorProcess classifier{QStringLiteral("classifiersim.py")};
    SimulatorProcess web{QStringLiteral("websim.py")};

    bool start();
    // The classifier simulator's HTTP address, as the web service lists it.
    QString classifierUrl() const;
    // A loopback configuration naming the three, the classifier over UDP, no emulation.
    ProgramConfig config() const;

private:
    QTemporaryDir m_dir;
};

class AdminProgram
{
public:
    AdminProgram();
    // A program still running is killed.
    ~AdminProgram();

    AdminProgram(const AdminProgram &) = delete;
    AdminProgram &operator=(const AdminProgram &) = delete;

    // False when the scratch folder or the program's copy could not be made.
    bool isValid() const { return m_valid; }
    QString folder() const { return m_work.path(); }
    QString filePath(const QString &name) const { return m_work.filePath(name); }

    // Writes the folder's "config.cfg" (the emulations it asks for hold only with "-debugtab") and,
    // given a default classifier address, "deployment.ini" naming it (else the build's default).
    bool configure(const ProgramConfig &config, const QString &defaultClassifier = QString());
    // Starts the program in its folder with the arguments and the variables added to the test's
    // environment; true once its day log says it has begun.
    bool start(const QStringList &arguments = {QStringLiteral("-noupdates")},
               const QProcessEnvironment &extra = QProcessEnvironment());
    // Clicks "Старт" on the start window until the calibration window has been built (its log line);
    // the button is enabled once a second of good contact has come from the headset.
    bool enterCalibration(int timeoutMs = 20000);
    // SIGTERM, then waits for the end; true when the program ended by itself with exit code 0.
    bool terminate(int timeoutMs = 10000);

    ChildProcess &process() { return m_process; }
    // The day log, read from the folder's creation on.
    const ProgramLog &log() const { return *m_log; }

private:
    QTemporaryDir m_work;
    bool m_valid = false;
    ChildProcess m_process;
    std::unique_ptr<ProgramLog> m_log;
};
