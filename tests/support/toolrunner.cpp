/*
 * Runs external tools with a bounded wait and polls conditions while the event loop keeps turning.
 */
#include "toolrunner.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

QString runTool(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(timeoutMs)) {
        qWarning("%s did not end within %d ms", qPrintable(program), timeoutMs);
        p.kill();
        // Waits for the killed process to go; what it printed before is still returned.
        p.waitForFinished(1000);
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        // The condition is tried before the clock, so even a time-out of 0 tests it once.
        if (t.elapsed() > timeoutMs)
            return false;
        QTest::qWait(50);
    }
    return true;
}
