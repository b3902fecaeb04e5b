#pragma once

#include "childprocess.h"
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Runs one of the peer simulators in tools/ as a real process on loopback.
//
// Protocol every simulator follows on its standard streams:
//   stdout: "LISTENING <port>" or "LISTENING <label> <port>" for each socket it opened, then "READY";
//           afterwards one line per thing it saw or did (what the tests assert on).
//   stdin:  one control command per line (what the simulator documents in its --help).
class SimulatorProcess
{
public:
    explicit SimulatorProcess(const QString &scriptName);
    ~SimulatorProcess();

    SimulatorProcess(const SimulatorProcess &) = delete;
    SimulatorProcess &operator=(const SimulatorProcess &) = delete;

    // Starts the script with the given arguments ("--host 127.0.0.1 --port 0" are added when the
    // arguments name no host or port) and waits for "READY".
    bool start(const QStringList &args = {}, int timeoutMs = 15000);
    void stop();
    bool isRunning() const;

    QString host() const { return m_host; }
    quint16 port(const QString &label = QString()) const { return m_ports.value(label, 0); }

    // Sends one control line to the simulator's standard input.
    void send(const QString &line);

    // Waits until an output line (seen since start, not yet consumed) matches; returns it, or an
    // empty string on time-out. Matching lines are consumed so that the next call finds the next one.
    // The caller's events run meanwhile unless told not to (a socket under test then stays unread).
    QString waitForLine(const QRegularExpression &re, int timeoutMs = 5000, bool runEvents = true);
    // Lines seen so far that match, without consuming them.
    QStringList linesMatching(const QRegularExpression &re);
    QStringList allLines();
    QString stderrText();

    static QString toolsDir();
    static QString python();

private:
    void pump(int waitMs, bool runEvents = true);

    QString m_script;
    ChildProcess m_process;
    QString m_host = QStringLiteral("127.0.0.1");
    QHash<QString, quint16> m_ports;
    QStringList m_lines;
    QList<bool> m_consumed;
    QByteArray m_partial;
    QByteArray m_stderr;
};
