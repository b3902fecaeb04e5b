// The run command as a newcomer uses it, under Xvfb: scripts/run.sh on this build tree starts the three
// simulators and the chat program, which logs in and shows its start screen in the scheme's colours;
// the screen's "X" ends the program and run.sh with it, leaving no simulator behind. "run.sh admin"
// does the same for the administration program, and goes on to the chat program its settings start.
// The screenshot stays in the build tree (runcommand_start.png beside the test).
// needs: display
// needs: chat program (its day log beside the program)
#include "childprocess.h"
#include <QDate>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>
#include <unistd.h>

#include "screenshotcheck.h"
#include "simevents.h"
#include "testfiles.h"
#include "xvfbtools.h"

namespace {

// Not green, not grey: the start screen's background only when the scheme's colour reached it.
const QColor BACKGROUND("#402060");
const QColor INDICATOR_GREEN("green");

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// What of the start screen is wrong on a 1920 x 1080 screenshot; empty when all is right.
QStringList checkStartScreen(const QImage &shot)
{
    QStringList failures;
    const auto expect = [&](const QString &what, int x, int y, const QColor &colour) {
        const QRgb p = shot.pixel(x, y);
        if (!colourNear(p, colour, 6))
            failures << QStringLiteral("%1 at (%2, %3): %4, expected %5")
                            .arg(what).arg(x).arg(y).arg(QColor(p).name(), colour.name());
    };
    // The indicator's rounded square (10..40); its corners are rounded off, its middle is filled.
    for (int y = 15; y <= 35; y += 5) {
        for (int x = 15; x <= 35; x += 5)
            expect(QStringLiteral("indicator"), x, y, INDICATOR_GREEN);
    }
    // Between the cells, beside the parts and away from the dialog in the middle.
    const QList<QPoint> background{{60, 60},    {45, 25},     {960, 60},  {1880, 540}, {50, 540},
                                   {700, 970},  {1200, 970},  {50, 1060}, {1870, 1060}, {1890, 10}};
    for (const QPoint &p : background)
        expect(QStringLiteral("background"), p.x(), p.y(), BACKGROUND);
    // The exit button: the top right 20 x 20, faint over the background but there.
    int exitPixels = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 1900; x < 1920; ++x)
            exitPixels += colourNear(shot.pixel(x, y), BACKGROUND, 3) ? 0 : 1;
    }
    if (exitPixels < 40)
        failures << QStringLiteral("exit button: %1 pixels off the background").arg(exitPixels);
    return failures;
}

} // namespace

class TestRunCommand : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void startScreenAndExitByTheCross();
    void hangUpEndsTheRun();
    void adminFillsTheScreenAndEndsBySigterm();
    void adminSettingsLaunchTheChat();

private:
    // Starts run.sh with these arguments in a session of its own, on this build tree.
    bool startRun(const QStringList &arguments = {},
                  const QString &runConfig = QStringLiteral("scheme.colors.0=") + BACKGROUND.name());
    bool waitLoggedIn(QString *runOutput);
    // The administration program's log of today in the run folder.
    QString adminLog() const;
    // The simulators of this run still alive: the members of run.sh's own process group.
    QString simulatorsOfThisRun() const;

    QTemporaryDir m_runDir;
    ChildProcess m_run;
    pid_t m_group = 0;
};

void TestRunCommand::cleanup()
{
    // Whatever happened, nothing of this run outlives the test.
    if (m_group > 0) {
        if (m_run.state() != QProcess::NotRunning) {
            ::kill(-m_group, SIGTERM);
            if (!m_run.waitForFinished(8000))
                qWarning("run.sh did not end on SIGTERM");
        }
        ::kill(-m_group, SIGKILL);
        m_run.waitForFinished(2000);
        m_group = 0;
    }
}

QString TestRunCommand::simulatorsOfThisRun() const
{
    return runTool(QStringLiteral("pgrep"), {QStringLiteral("-a"), QStringLiteral("-g"), QString::number(m_group),
                                             QStringLiteral("-f"),
                                             QStringLiteral("tools/(headsetsim|websim|classifiersim)\\.py")})
        .trimmed();
}

bool TestRunCommand::startRun(const QStringList &arguments, const QString &runConfig)
{
    if (!m_runDir.isValid())
        return false;
    // The working folder is kept between runs: an earlier run's log-in must not count for this one.
    QFile::remove(m_runDir.filePath(QStringLiteral("websim.log")));
    const QString buildDir = qEnvironmentVariable("TESSALINE_BUILD_DIR");
    if (buildDir.isEmpty()) {
        qWarning("TESSALINE_BUILD_DIR is not set");
        return false;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BUILD_DIR"), buildDir);
    env.insert(QStringLiteral("RUN_DIR"), m_runDir.path());
    // Everything is built when the tests run; a build from inside a test would race the others.
    env.insert(QStringLiteral("RUN_SKIP_BUILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("RUN_CONFIG"), runConfig);
    m_run.setProcessEnvironment(env);
    m_run.setProcessChannelMode(QProcess::MergedChannels);
    // In a session of its own (setsid does not fork a child that leads no group), so that the
    // simulators it starts are found, and ended, by its process group and no other run's.
    m_run.start(QStringLiteral("setsid"), QStringList{QStringLiteral("bash"),
                                                      qEnvironmentVariable("TESSALINE_SOURCE_DIR") + QStringLiteral("/scripts/run.sh")}
                                              + arguments);
    if (!m_run.waitForStarted(5000))
        return false;
    const pid_t pid = pid_t(m_run.processId());
    waitFor([&] { return ::getpgid(pid) == pid || m_run.state() == QProcess::NotRunning; }, 3000);
    if (::getpgid(pid) != pid || ::getpgid(pid) == ::getpgrp()) {
        qWarning("run.sh did not get a process group of its own");
        return false;
    }
    m_group = pid;
    return true;
}

// The log-in and event 1 at the web-service simulator.
bool TestRunCommand::waitLoggedIn(QString *runOutput)
{
    const QString webLog = m_runDir.filePath(QStringLiteral("websim.log"));
    const auto loggedIn = [&] {
        for (const QString &line : fileLines(webLog)) {
            if (!line.startsWith(QLatin1String("REQUEST ")))
                continue;
            const QJsonObject request = QJsonDocument::fromJson(line.mid(8).toUtf8()).object();
            if (request.value("path").toString() == QLatin1String("/api/login/")
                && request.value("form").toObject().value("username").toString() == QLatin1String("user"))
                return true;
        }
        return false;
    };
    const auto eventOne = [&] {
        for (const SimEvent &event : simEventsIn(fileLines(webLog))) {
            if (event.code == 1)
                return true;
        }
        return false;
    };
    const bool webSeen = waitFor([&] { return (loggedIn() && eventOne()) || m_run.state() == QProcess::NotRunning; },
                                 15000);
    *runOutput += QString::fromUtf8(m_run.readAll());
    if (webSeen && loggedIn() && eventOne())
        return true;
    *runOutput += "\nwebsim.log:\n" + fileLines(webLog).join('\n');
    return false;
}

void TestRunCommand::startScreenAndExitByTheCross()
{
    QVERIFY(startRun());
    const auto output = [this] { return QString::fromUtf8(m_run.readAll()); };
    QString runOutput;

    QVERIFY2(waitLoggedIn(&runOutput), qPrintable(runOutput));

    // The start screen as it is on the screen.
    QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->geometry().size(), QSize(1920, 1080));
    QImage shot;
    QStringList failures;
    waitFor([&] {
        shot = screen->grabWindow(0).toImage();
        failures = checkStartScreen(shot);
        return failures.isEmpty();
    }, 8000);
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/runcommand_start.png");
    QVERIFY(shot.save(file));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n') + "\nscreenshot: " + file));

    // The exit cross is the 20 x 20 square at the top right of every screen.
    runTool(QStringLiteral("xdotool"), {"mousemove", "1910", "10", "click", "1"});
    const bool ended = m_run.waitForFinished(20000);
    runOutput += output();
    QVERIFY2(ended, qPrintable("run.sh still runs after the click:\n" + runOutput));
    QCOMPARE(m_run.exitStatus(), QProcess::NormalExit);
    QVERIFY2(m_run.exitCode() == 0, qPrintable(runOutput));
    QVERIFY2(runOutput.contains("run.sh: Tessaline ended with exit code 0"), qPrintable(runOutput));
    const QString left = simulatorsOfThisRun();
    QVERIFY2(left.isEmpty(), qPrintable("still running:\n" + left));
}

// A hang-up of the script (its terminal closed) ends the program and the simulators as Ctrl-C does.
void TestRunCommand::hangUpEndsTheRun()
{
    QVERIFY(startRun());
    QString runOutput;
    QVERIFY2(waitLoggedIn(&runOutput), qPrintable(runOutput));
    ::kill(pid_t(m_run.processId()), SIGHUP);
    const bool ended = m_run.waitForFinished(20000);
    runOutput += QString::fromUtf8(m_run.readAll());
    QVERIFY2(ended, qPrintable("run.sh still runs after the hang-up:\n" + runOutput));
    QCOMPARE(m_run.exitCode(), 129);
    QVERIFY2(runOutput.contains("run.sh: interrupted: stopping Tessaline"), qPrintable(runOutput));
    const QString left = simulatorsOfThisRun();
    QVERIFY2(left.isEmpty(), qPrintable("still running:\n" + left));
    const QString program = runTool(QStringLiteral("pgrep"), {QStringLiteral("-a"), QStringLiteral("-g"),
                                                               QString::number(m_group), QStringLiteral("Tessaline")});
    QVERIFY2(program.trimmed().isEmpty(), qPrintable("still running:\n" + program));
}

// "run.sh admin": the administration program from the run folder laid out as an installation, over
// the whole screen; SIGTERM to it ends run.sh with its exit code and no simulator is left.
void TestRunCommand::adminFillsTheScreenAndEndsBySigterm()
{
    QVERIFY(startRun({QStringLiteral("admin")}, QString()));
    QString runOutput;
    const QString log = m_runDir.filePath(QStringLiteral("logs/") + QDate::currentDate().toString("yyyy_MM_dd")
                                          + QStringLiteral(".log"));
    const bool started = waitFor([&] {
        return QString::fromUtf8(readFileBytes(log)).contains(QStringLiteral("Инициализация приложения (админ)..."))
               || m_run.state() == QProcess::NotRunning;
    }, 15000);
    runOutput += QString::fromUtf8(m_run.readAll());
    QVERIFY2(started && m_run.state() == QProcess::Running, qPrintable(runOutput));
    QVERIFY2(waitFor([] { return windowGeometry("Tessaline") == "1920x1080+0+0"; }, 10000),
             qPrintable(windowGeometry("Tessaline")));
    for (const char *name : {"TessalineAdmin", "Tessaline", "deployment.ini", "run_chat.sh", "run_game.sh",
                             "tessalineadmin_ru.qm", "tessaline_ru.qm", "tessaline.ico"})
        QVERIFY2(QFile::exists(m_runDir.filePath(QLatin1String(name))), name);
    QVERIFY(readFileBytes(m_runDir.filePath("deployment.ini")).startsWith("[classifier]\ndefault_address=http://127.0.0.1:"));

    // The start window's checks reach the web service and the classifier (its test packets over
    // HTTP), then the headset is started.
    const auto simulatorLog = [this](const char *name) {
        return QString::fromUtf8(readFileBytes(m_runDir.filePath(QLatin1String(name) + QStringLiteral(".log"))));
    };
    QVERIFY2(waitFor([&] { return simulatorLog("classifiersim").contains(QStringLiteral("PACKET via=http number=0 type=100")); },
                     30000),
             qPrintable(simulatorLog("classifiersim")));
    QVERIFY2(waitFor([&] { return simulatorLog("headsetsim").contains(QStringLiteral("\nSTART rate=500\n")); }, 30000),
             qPrintable(simulatorLog("headsetsim")));
    QVERIFY2(simulatorLog("websim").contains(QStringLiteral("REQUEST ")), qPrintable(simulatorLog("websim")));

    const QString admin = runTool(QStringLiteral("pgrep"), {QStringLiteral("-g"), QString::number(m_group),
                                                            QStringLiteral("-x"), QStringLiteral("TessalineAdmin")})
                              .trimmed();
    QVERIFY2(!admin.isEmpty() && !admin.contains('\n'), qPrintable(admin));
    QCOMPARE(::kill(pid_t(admin.toInt()), SIGTERM), 0);
    const bool ended = m_run.waitForFinished(20000);
    runOutput += QString::fromUtf8(m_run.readAll());
    QVERIFY2(ended, qPrintable("run.sh still runs after SIGTERM to the admin:\n" + runOutput));
    QCOMPARE(m_run.exitStatus(), QProcess::NormalExit);
    QVERIFY2(m_run.exitCode() == 0, qPrintable(runOutput));
    QVERIFY2(runOutput.contains("run.sh: TessalineAdmin ended with exit code 0"), qPrintable(runOutput));
    QVERIFY2(!runOutput.contains("did not end with its input"), qPrintable(runOutput));
    const QString left = simulatorsOfThisRun();
    QVERIFY2(left.isEmpty(), qPrintable("still running:\n" + left));
}

QString TestRunCommand::adminLog() const
{
    return QString::fromUtf8(readFileBytes(
        m_runDir.filePath(QStringLiteral("logs/") + QDate::currentDate().toString("yyyy_MM_dd") + QStringLiteral(".log"))));
}

// "run.sh admin" through to the launch: "ЧАТ" in the settings starts the chat program in the run
// folder, which logs in; its "X" ends it, then run.sh with 0, and no simulator is left.
void TestRunCommand::adminSettingsLaunchTheChat()
{
    QVERIFY(startRun({QStringLiteral("admin")}, QString()));
    QString runOutput;
    // A description is evaluated even when its check holds: the output is read into runOutput first.
    const bool shown = waitFor([&] {
        return windowGeometry("Tessaline") == "1920x1080+0+0" || m_run.state() != QProcess::Running;
    }, 20000);
    runOutput += QString::fromUtf8(m_run.readAll());
    QVERIFY2(shown, qPrintable(runOutput));

    // F5 opens the settings once the start window's checks have ended (their status line shown).
    const QString opened = QStringLiteral("Использование режима отладки: нет");
    const bool settingsShown = waitFor([&] {
        if (adminLog().contains(opened) || m_run.state() != QProcess::Running)
            return true;
        runTool(QStringLiteral("xdotool"), {"search", "--name", "^Tessaline$", "windowfocus", "--sync", "key", "F5"});
        return waitFor([&] { return adminLog().contains(opened); }, 500);
    }, 40000);
    runOutput += QString::fromUtf8(m_run.readAll());
    QVERIFY2(settingsShown && m_run.state() == QProcess::Running, qPrintable(runOutput + adminLog()));
    QCOMPARE(adminLog().count(opened), 1);

    // The event 1 of the admin's own checks, if any, is not the chat's: count from here.
    const QString webLog = m_runDir.filePath(QStringLiteral("websim.log"));
    const auto chatLogins = [&] {
        int count = 0;
        for (const SimEvent &event : simEventsIn(fileLines(webLog)))
            count += event.code == 1 && event.arguments.value("source").toString() == QLatin1String("chat") ? 1 : 0;
        return count;
    };
    QCOMPARE(chatLogins(), 0);
    // "ЧАТ": the fourth button of the settings' bottom row; its centre on a 1920 x 1080 screen (the
    // row's layout as tst_settingsprogram's screenshot shows it).
    clickAt(1350, 1043);
    const bool loggedIn = waitFor([&] { return chatLogins() == 1 || m_run.state() != QProcess::Running; }, 30000);
    runOutput += QString::fromUtf8(m_run.readAll());
    QVERIFY2(loggedIn && chatLogins() == 1, qPrintable(runOutput + "\nwebsim.log:\n" + fileLines(webLog).join('\n')));
    waitFor([&] {
        runOutput += QString::fromUtf8(m_run.readAll());
        return runOutput.contains("run.sh: the started program runs as");
    }, 15000);
    QVERIFY2(runOutput.contains("run.sh: TessalineAdmin ended with exit code 0"), qPrintable(runOutput));
    QVERIFY2(runOutput.contains("run.sh: the started program runs as"), qPrintable(runOutput));
    QVERIFY(QFile::exists(m_runDir.filePath(QStringLiteral("tessaline.lock"))));

    // The chat's exit cross, the 20 x 20 square at the top right of its screens.
    QVERIFY(waitFor([] { return windowGeometry("Tessaline") == "1920x1080+0+0"; }, 10000));
    runTool(QStringLiteral("xdotool"), {"mousemove", "1910", "10", "click", "1"});
    const bool ended = m_run.waitForFinished(30000);
    runOutput += QString::fromUtf8(m_run.readAll());
    QVERIFY2(ended, qPrintable("run.sh still runs after the chat's cross:\n" + runOutput));
    QCOMPARE(m_run.exitStatus(), QProcess::NormalExit);
    QVERIFY2(m_run.exitCode() == 0, qPrintable(runOutput));
    const QString left = simulatorsOfThisRun();
    QVERIFY2(left.isEmpty(), qPrintable("still running:\n" + left));
}

QTEST_MAIN(TestRunCommand)
#include "tst_runcommand.moc"
