// The settings window in the administration program as the carer opens it, under Xvfb: F5 from
// the start window, the scheme list showing the current scheme on yellow, and Save writing both
// files owner-only. The screenshot is kept in the build tree as settings_maintab.png.
// needs: display
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <signal.h>

#include "childprocess.h"
#include "loopbackconfig.h"
#include "programlog.h"
#include "screenshotcheck.h"
#include "testfiles.h"
#include "xvfbtools.h"

namespace {

// The bounding box of the pure yellow pixels.
QRect yellowArea(const QImage &shot)
{
    QRect area;
    for (int y = 0; y < shot.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            if (colourNear(line[x], QColor(255, 255, 0), 0))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace

class TestSettingsProgram : public QObject
{
    Q_OBJECT
private slots:
    void openShowSave();
};

void TestSettingsProgram::openShowSave()
{
    QTemporaryDir work;
    const QString program = work.filePath(QStringLiteral("TessalineAdmin"));
    QVERIFY(QFile::copy(QStringLiteral(TESSALINE_ADMIN_BINARY_DIR "/TessalineAdmin"), program));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ProgramConfig config = LoopbackConfig().make();
    config.webServiceEmulation = 1;
    config.schemes.clear();
    for (const char *name : {"first", "second", "third"}) {
        WorkScheme scheme;
        scheme.name = QString::fromLatin1(name);
        config.schemes << scheme;
    }
    config.currentScheme = 1;
    QVERIFY(LoopbackConfig().write(work.path(), config));
    // Readable by others before: Save's own files are owner-only from their creation.
    for (const char *file : {"config.cfg", "1.bin"})
        QVERIFY(QFile::setPermissions(work.filePath(QLatin1String(file)),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ProgramLog log(work.path());

    ChildProcess admin;
    admin.setWorkingDirectory(work.path());
    admin.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    admin.start(program, {QStringLiteral("-debugtab")});
    QVERIFY(admin.waitForStarted(5000));
    const auto cleanup = qScopeGuard([&] {
        if (admin.state() != QProcess::NotRunning) {
            admin.kill();
            admin.waitForFinished(5000);
        }
    });
    QVERIFY(waitFor([] { return windowGeometry("Tessaline") == "1920x1080+0+0"; }, 15000));

    // F5 works once the start window's status line has changed (the web service is emulated).
    const QString opened = QStringLiteral("Использование режима отладки: да\n");
    QVERIFY(waitFor([&] {
        if (log.text().contains(opened))
            return true;
        runTool(QStringLiteral("xdotool"), {"search", "--name", "^Tessaline$", "windowfocus", "--sync", "key", "F5"});
        return log.waitFor(opened, 500);
    }, 20000));

    QImage shot;
    QRect yellow;
    QStringList failures;
    QVERIFY(waitFor([&] {
        shot = screenshot().convertToFormat(QImage::Format_RGB32);
        yellow = yellowArea(shot);
        failures.clear();
        if (yellow.height() < 10 || yellow.height() > 60 || yellow.width() < 100) {
            failures << QStringLiteral("no yellow row: %1x%2").arg(yellow.width()).arg(yellow.height());
            return false;
        }
        // The rows above and below the current one: white where no text lies (their right end).
        const int x = yellow.right() - 4;
        const int step = yellow.height();
        for (int y : {yellow.top() - step / 2, yellow.bottom() + step / 2}) {
            if (!colourNear(shot.pixel(x, y), Qt::white, 0))
                failures << QStringLiteral("not white at %1,%2: %3").arg(x).arg(y).arg(shot.pixel(x, y), 0, 16);
        }
        return failures.isEmpty();
    }, 10000));
    shot.save(QStringLiteral("settings_maintab.png"));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    // One yellow row only: the band is one row high.
    QVERIFY(yellowArea(shot.copy(0, yellow.bottom() + 1, shot.width(), shot.height() - yellow.bottom() - 1)).isNull());
    QVERIFY(yellowArea(shot.copy(0, 0, shot.width(), yellow.top())).isNull());

    // "Сохранить", the first of the bottom row: its container's 11-pixel margins keep the
    // button's centre near (46, 1044) on a 1920 x 1080 screen.
    clickAt(46, 1080 - 36);
    QVERIFY(log.waitFor(QStringLiteral("Сохранение конфигурации\n"), 10000));
    QVERIFY(waitFor([] { return !windowGeometry("Внимание").isEmpty(); }, 10000));
    QCOMPARE(fileMode(work.filePath(QStringLiteral("config.cfg"))), 0600);
    QCOMPARE(fileMode(work.filePath(QStringLiteral("1.bin"))), 0600);
    ProgramConfig back;
    {
        const QString previous = QDir::currentPath();
        QDir::setCurrent(work.path());
        QVERIFY(back.readFile(QStringLiteral("config.cfg")));
        QDir::setCurrent(previous);
    }
    QCOMPARE(back.currentScheme, 1);
    QCOMPARE(back.schemes.size(), 3);
    QCOMPARE(back.webServiceEmulation, 1);
    QVERIFY(!log.text().contains(QStringLiteral("Ошибка сохранения файла конфигурации")));
    const QString box = runTool(QStringLiteral("xdotool"), {"search", "--name", "^Внимание$"})
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                            .value(0);
    QVERIFY(!box.isEmpty());
    runTool(QStringLiteral("xdotool"), {"windowfocus", "--sync", box, "key", "Return"});

    ::kill(pid_t(admin.processId()), SIGTERM);
    QVERIFY(admin.waitForFinished(10000));
    QCOMPARE(admin.exitStatus(), QProcess::NormalExit);
}

QTEST_MAIN(TestSettingsProgram)
#include "tst_settingsprogram.moc"
