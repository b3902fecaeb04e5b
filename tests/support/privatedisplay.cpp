/*
 * Runs a virtual X server for a test and gives its display to the programs the test starts. start
 * launches the server and waits for its display number, environment passes that on as DISPLAY, and
 * the destructor stops the server. The server picks the number itself, so tests running side by
 * side do not compete for one.
 */
#include "privatedisplay.h"

#include <QDeadlineTimer>
#include <QtDebug>

#include "childprocess.h"

PrivateDisplay::PrivateDisplay() = default;

PrivateDisplay::~PrivateDisplay()
{
    // There is no server if start was never called, and it may have ended by itself.
    if (m_server && m_server->state() != QProcess::NotRunning) {
        m_server->terminate();
        // The server gets five seconds to end by itself before it is killed; the last wait lets a
        // killed one finish.
        if (!m_server->waitForFinished(5000))
            m_server->kill();
        m_server->waitForFinished(1000);
    }
}

bool PrivateDisplay::start(int timeoutMs)
{
    m_server = std::make_unique<ChildProcess>();
    // Standard output must hold nothing but the number, so the server's messages are kept apart
    // and dropped.
    m_server->setProcessChannelMode(QProcess::SeparateChannels);
    m_server->setStandardErrorFile(QProcess::nullDevice());
    // -displayfd: the server writes its display number to standard output when it is ready.
    m_server->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                             QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server->waitForStarted(5000)) {
        qWarning("PrivateDisplay: Xvfb did not start: %s", qPrintable(m_server->errorString()));
        return false;
    }
    QByteArray out;
    QDeadlineTimer deadline(timeoutMs);
    // The number may arrive in pieces; only the line break shows that it is complete.
    while (!out.contains('\n')) {
        if (deadline.hasExpired() || m_server->state() == QProcess::NotRunning) {
            qWarning("PrivateDisplay: Xvfb named no display within %d ms", timeoutMs);
            return false;
        }
        // Waits at most 500 ms at a time, so a server that ended is noticed early: with 3000 ms
        // left it waits 500, with 120 left 120.
        m_server->waitForReadyRead(int(qBound<qint64>(1, deadline.remainingTime(), 500)));
        out += m_server->readAllStandardOutput();
    }
    bool ok = false;
    // "99" and a line break give 99, and so the name ":99".
    const int number = out.trimmed().toInt(&ok);
    if (!ok) {
        qWarning("PrivateDisplay: Xvfb wrote %s, not a display number", out.constData());
        return false;
    }
    m_name = QStringLiteral(":%1").arg(number);
    return true;
}

QProcessEnvironment PrivateDisplay::environment(const QProcessEnvironment &base) const
{
    QProcessEnvironment env = base;
    // Replaces the DISPLAY of the base, and needs a start that returned true, since the name is
    // set only there.
    env.insert(QStringLiteral("DISPLAY"), m_name);
    return env;
}
