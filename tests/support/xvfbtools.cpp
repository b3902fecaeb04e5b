/*
 * Looks at and acts on an X display through command-line tools, starting a new process for each
 * request, so a result is a snapshot. Geometry, window search and clicks go through runTool() and
 * its time-out, and findWindow() repeats its search through waitFor(). The screenshot runs its own
 * process, because image bytes must not be decoded as text.
 */
#include "xvfbtools.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

QString runTool(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(timeoutMs)) {
        qWarning("%s did not end within %d ms", qPrintable(program), timeoutMs);
        p.kill();
        // Output printed before the kill is still returned below.
        p.waitForFinished(1000);
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString windowGeometry(const QString &title)
{
    const QString info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-name"), title});
    // Picks the number after a label, so "Width: 800" gives "800". A minus sign is accepted
    // because a window can lie partly left of or above the screen.
    auto value = [&](const char *key) {
        const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(key) + QStringLiteral(":\\s+(-?\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    // No width in the output means xwininfo reported no such window.
    if (value("Width").isEmpty())
        return QString();
    // The sign stays in the number: 800 by 600 at x -5, y 20 gives "800x600+-5+20".
    return QStringLiteral("%1x%2+%3+%4").arg(value("Width"), value("Height"), value("Absolute upper-left X"),
                                             value("Absolute upper-left Y"));
}

QString findWindow(const QString &namePattern, int timeoutMs)
{
    QString id;
    // The result of waitFor() can be dropped, since id is still empty after a time-out.
    waitFor(
        [&] {
            // The search may print several ids, one per line; value(0) takes the first, or an
            // empty text when there is none.
            id = runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), namePattern})
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                     .value(0);
            return !id.isEmpty();
        },
        timeoutMs);
    return id;
}

QImage screenshot()
{
    // Uncompressed: a shot takes about 0.1 s at 1920 x 1080.
    QProcess p;
    p.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("ppm:-")});
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return QImage();
    }
    return QImage::fromData(p.readAllStandardOutput(), "PPM");
}

void clickAt(int x, int y)
{
    // One xdotool call does both steps in turn, so the click follows the move.
    runTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                        QStringLiteral("click"), QStringLiteral("1")});
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}
