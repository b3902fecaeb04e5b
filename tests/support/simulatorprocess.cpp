#include "simulatorprocess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

SimulatorProcess::SimulatorProcess(const QString &scriptName)
    : m_script(scriptName)
{
}

SimulatorProcess::~SimulatorProcess()
{
    stop();
}

QString SimulatorProcess::toolsDir()
{
    const QString env = qEnvironmentVariable("TESSALINE_TOOLS_DIR");
    return env.isEmpty() ? QDir::currentPath() + QStringLiteral("/tools") : env;
}

QString SimulatorProcess::python()
{
    const QString env = qEnvironmentVariable("TESSALINE_PYTHON");
    return env.isEmpty() ? QStringLiteral("/usr/bin/python3") : env;
}

bool SimulatorProcess::start(const QStringList &args, int timeoutMs)
{
    stop();
    m_ports.clear();
    m_lines.clear();
    m_consumed.clear();
    m_partial.clear();
    m_stderr.clear();

    QStringList all;
    all << QStringLiteral("-u") << QDir(toolsDir()).filePath(m_script);
    const int hostAt = args.indexOf(QStringLiteral("--host"));
    if (hostAt < 0)
        all << QStringLiteral("--host") << m_host;
    else if (hostAt + 1 < args.size())
        m_host = args.at(hostAt + 1);
    if (!args.contains(QStringLiteral("--port")))
        all << QStringLiteral("--port") << QStringLiteral("0");
    all << args;

    m_process.setProgram(python());
    m_process.setArguments(all);
    m_process.start();
    if (!m_process.waitForStarted(timeoutMs))
        return false;

    const QRegularExpression listening(QStringLiteral("^LISTENING(?: (\\S+))? (\\d+)$"));
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        pump(50);
        for (int i = 0; i < m_lines.size(); ++i) {
            if (m_consumed.at(i))
                continue;
            const QRegularExpressionMatch m = listening.match(m_lines.at(i));
            if (m.hasMatch()) {
                m_ports.insert(m.captured(1), m.captured(2).toUShort());
                m_consumed[i] = true;
            } else if (m_lines.at(i) == QLatin1String("READY")) {
                m_consumed[i] = true;
                return true;
            }
        }
        if (m_process.state() == QProcess::NotRunning)
            break;
    }
    qWarning("simulator %s did not become ready: %s", qPrintable(m_script), m_stderr.constData());
    return false;
}

void SimulatorProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    pump(0);
}

bool SimulatorProcess::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

void SimulatorProcess::send(const QString &line)
{
    m_process.write(line.toUtf8() + '\n');
    m_process.waitForBytesWritten(1000);
}

void SimulatorProcess::pump(int waitMs, bool runEvents)
{
    if (waitMs > 0 && m_process.state() == QProcess::Running && m_process.bytesAvailable() == 0)
        m_process.waitForReadyRead(waitMs);
    // Keep the caller's event loop alive too: the code under test usually lives on this thread.
    if (runEvents)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    m_partial += m_process.readAllStandardOutput();
    m_stderr += m_process.readAllStandardError();
    int nl;
    while ((nl = m_partial.indexOf('\n')) >= 0) {
        QByteArray line = m_partial.left(nl);
        if (line.endsWith('\r'))
            line.chop(1);
        m_lines << QString::fromUtf8(line);
        m_consumed << false;
        m_partial.remove(0, nl + 1);
    }
}

QString SimulatorProcess::waitForLine(const QRegularExpression &re, int timeoutMs, bool runEvents)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        pump(0, runEvents);
        for (int i = 0; i < m_lines.size(); ++i) {
            if (!m_consumed.at(i) && re.match(m_lines.at(i)).hasMatch()) {
                m_consumed[i] = true;
                return m_lines.at(i);
            }
        }
        pump(10, runEvents);
    } while (!deadline.hasExpired());
    return QString();
}

QStringList SimulatorProcess::linesMatching(const QRegularExpression &re)
{
    pump(0);
    QStringList out;
    for (const QString &l : qAsConst(m_lines))
        if (re.match(l).hasMatch())
            out << l;
    return out;
}

QStringList SimulatorProcess::allLines()
{
    pump(0);
    return m_lines;
}

QString SimulatorProcess::stderrText()
{
    pump(0);
    return QString::fromUtf8(m_stderr);
}
