// The settings window in the administration program as the carer opens it, under Xvfb: F5 from
// the start window, the scheme list showing the current scheme on yellow, Save writing both files
// owner-only, and a new screen typed through the designer's "Создать новый" into its file. One
// program start serves the cases, in order. The screenshot is kept in the build tree as
// settings_maintab.png.
// needs: display
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <signal.h>

#include "childprocess.h"
#include "customscreenfile.h"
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

// Focuses the first window with exactly that title and gives it the keys (xdotool's key names).
void keysTo(const QString &title, const QStringList &keys)
{
    runTool(QStringLiteral("xdotool"),
            QStringList{"search", "--name", QLatin1Char('^') + title + QLatin1Char('$'), "windowfocus", "--sync", "key",
                        "--delay", "30"}
                + keys);
}

// The first point from `start` on, going by `step`, whose colour is not that of `start`; a null
// point when the screen's edge comes first.
QPoint firstChange(const QImage &shot, QPoint start, QPoint step)
{
    const QRgb from = shot.pixel(start);
    for (QPoint p = start + step; shot.rect().contains(p); p += step) {
        if (!colourNear(shot.pixel(p), QColor(from), 8))
            return p;
    }
    return QPoint();
}

} // namespace

class TestSettingsProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void openShowSave();
    void createScreen();
    void cleanupTestCase();

private:
    QTemporaryDir work;
    ChildProcess admin;
    std::unique_ptr<ProgramLog> programLog;
};

void TestSettingsProgram::initTestCase()
{
    QVERIFY(work.isValid());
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
    programLog = std::make_unique<ProgramLog>(work.path());
    const ProgramLog &log = *programLog;

    admin.setWorkingDirectory(work.path());
    admin.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    admin.start(program, {QStringLiteral("-debugtab")});
    QVERIFY(admin.waitForStarted(5000));
    QVERIFY(waitFor([] { return windowGeometry("Tessaline") == "1920x1080+0+0"; }, 15000));

    // F5 works once the start window's status line has changed (the web service is emulated).
    const QString opened = QStringLiteral("Использование режима отладки: да\n");
    QVERIFY(waitFor([&] {
        if (log.text().contains(opened))
            return true;
        runTool(QStringLiteral("xdotool"), {"search", "--name", "^Tessaline$", "windowfocus", "--sync", "key", "F5"});
        return log.waitFor(opened, 500);
    }, 20000));
}

void TestSettingsProgram::openShowSave()
{
    const ProgramLog &log = *programLog;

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
    const QString box = findWindow(QStringLiteral("^Внимание$"));
    QVERIFY(!box.isEmpty());
    runTool(QStringLiteral("xdotool"), {"windowfocus", "--sync", box, "key", "Return"});
    QVERIFY(waitFor([] { return windowGeometry("Внимание").isEmpty(); }, 10000));
}

void TestSettingsProgram::createScreen()
{
    const ProgramLog log(work.path());
    // The designer is the last tab; its preview is loaded again each time it is chosen. The tab
    // and the button are found on the screen: their places follow the texts' widths.
    const QString shown = QStringLiteral("Инициализация QML в дизайнере кастомных экранов\n");
    QImage shot = screenshot();
    QVERIFY(!shot.isNull());
    const QPoint tabEnd = firstChange(shot, QPoint(shot.width() - 5, 14), QPoint(-1, 0));
    QVERIFY(!tabEnd.isNull());
    clickAt(tabEnd.x() - 30, tabEnd.y());
    QVERIFY(log.waitFor(shown, 10000));

    // The three buttons stand centred above the preview: "Создать новый" first. The centre column
    // meets the middle one, whose top gives the row.
    const QString dialogTitle = QStringLiteral("Настройка экрана");
    QPoint create;
    QVERIFY(waitFor([&] {
        shot = screenshot();
        const QPoint top = firstChange(shot, QPoint(shot.width() / 2, tabEnd.y() + 20), QPoint(0, 1));
        create = top.isNull() ? QPoint() : firstChange(shot, QPoint(20, top.y() + 8), QPoint(1, 0));
        return !create.isNull() && create.x() < shot.width() / 2 && create.y() < 200;
    }, 5000));
    clickAt(create.x() + 20, create.y());
    QVERIFY(waitFor([&] { return !windowGeometry(dialogTitle).isEmpty(); }, 10000));

    // The fields in their tab order: the name first, then rows, columns, width, height, X, Y and
    // the single flashing box; a spin box reached by Tab has its text selected. The name keeps to
    // the keyboard map's letters: xdotool types others by remapping a key, which drops some.
    const QString name = QStringLiteral("Kitchen 2.evening");
    runTool(QStringLiteral("xdotool"), {"search", "--name", QLatin1Char('^') + dialogTitle + QLatin1Char('$'),
                                        "windowfocus", "--sync"});
    runTool(QStringLiteral("xdotool"), {"type", "--delay", "40", name});
    keysTo(dialogTitle, {"Tab", "3", "Tab", "5", "Tab", "2", "0", "0", "Tab", "1", "5", "0", "Tab", "1", "5", "0",
                         "Tab", "1", "2", "0", "Tab", "space", "Tab", "space"});

    const QString file = CustomScreenFile::screensFolder(work.path()) + QLatin1Char('/') + name + QStringLiteral(".xml");
    QVERIFY2(waitFor([&] { return QFileInfo::exists(file); }, 10000), qPrintable(file));
    QVERIFY(waitFor([&] { return windowGeometry(dialogTitle).isEmpty(); }, 10000));
    const CustomScreenFile::ReadResult back = CustomScreenFile::read(file, CustomScreenInfo());
    QCOMPARE(back.status, CustomScreenFile::ReadResult::Read);
    QCOMPARE(back.info.rows, 3);
    QCOMPARE(back.info.columns, 5);
    QCOMPARE(back.info.buttonWidth, 200);
    QCOMPARE(back.info.buttonHeight, 150);
    QCOMPARE(back.info.screenOffsetX, 150);
    QCOMPARE(back.info.screenOffsetY, 120);
    QVERIFY(back.info.singleFlashingMode);
    QCOMPARE(back.info.imagesOpacity, QStringLiteral("0.5"));
    QCOMPARE(back.cells.size(), 15);
    for (int i = 0; i < back.cells.size(); ++i)
        QCOMPARE(back.cells.at(i).id, i);
    QVERIFY(!log.text().contains(QStringLiteral("Cannot save the screen file")));
}

void TestSettingsProgram::cleanupTestCase()
{
    if (admin.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(admin.processId()), SIGTERM);
    const bool ended = admin.waitForFinished(10000);
    if (!ended) {
        admin.kill();
        admin.waitForFinished(5000);
    }
    QVERIFY(ended);
    QCOMPARE(admin.exitStatus(), QProcess::NormalExit);
}

QTEST_MAIN(TestSettingsProgram)
#include "tst_settingsprogram.moc"
