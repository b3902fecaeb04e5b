// What the administration hub hands to the chat and game programs: the calibration bookkeeping,
// "used_classificator.txt" and "temp/electrode_replaces.txt", the classifier tab's menu action, and
// the launch through the start scripts, really started in a folder with an awkward name.
#include <QDir>
#include <QFile>
#include <QtTest>

#include <numeric>

#include "adminhubfixture.h"
#include "ccontextmenuaction.h"
#include "fakeadminhub.h"
#include "simulatorprocess.h"

namespace {

// Ends nothing: the exit codes are kept; the start is the real one unless refused.
class RecordingStarter : public ProgramStarter
{
public:
    // The list stays the test's own and is only pointed to, so it must still exist whenever exit()
    // is called. With refuse set, each start fails as if the system had denied it.
    explicit RecordingStarter(QList<int> *exits, bool refuse = false) : m_exits(exits), m_refuse(refuse) {}
    bool startDetached(const QString &program, const QStringList &arguments, const QString &dir) override
    {
        // A refusal short-circuits before the base class: no process comes up and the hub simply
        // sees false. Otherwise the real start runs, so quoting and working folder are tested for
        // real.
        return !m_refuse && ProgramStarter::startDetached(program, arguments, dir);
    }
    // Appending instead of ending the process lets the test go on after a launch and check how
    // often the hub asked to quit and with which code.
    void exit(int code) override { m_exits->append(code); }

private:
    QList<int> *m_exits;
    bool m_refuse;
};

// A start script that writes its arguments one a line, then its folder, and what the electrode
// hand-over file held when it ran.
const QByteArray STUB = "#!/bin/sh\n"
                        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > record.tmp\n"
                        "pwd >> record.tmp\n"
                        "cat temp/electrode_replaces.txt > electrodes.seen 2>/dev/null\n"
                        "mv record.tmp record.txt\n";

// A list entry with the fixed id 5, which differs from the -1 that bookkeeping() expects in the
// used classifier when nothing was taken over. A score of -1 stands for "not calibrated" in these
// tests.
ClassificatorListItem item(const QString &url, int cl0, int cl1)
{
    ClassificatorListItem i;
    i.id = 5;
    i.url = url;
    i.description = QStringLiteral("d");
    i.cl0 = cl0;
    i.cl1 = cl1;
    return i;
}

// Put into used_classificator.txt before the call under test. It equals none of the URLs used, so
// finding it afterwards proves that the file was left alone.
const QByteArray OLD_CONTENT = "old\n";

} // namespace

class TestAdminHandover : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and each data row. The replacement list is global and some
    // tests change it, so without the reset to 0, 1, 2... the 4 that launch() puts in slot 0 would
    // leak into later expectations.
    void init() { std::iota(std::begin(g_ElectrodeReplacesList), std::end(g_ElectrodeReplacesList), 0); }
    void bookkeeping_data();
    void bookkeeping();
    void calibrationReset();
    void unwritableTargetsKeepTheOldFiles();
    void contextMenuAction();
    void startArguments_data();
    void startArguments();
    void launch_data();
    void launch();
    void launchWithoutScript();
    void launchRefused();
};

// The rows separate two conditions. The classifier becomes the used one when HTTP is on and the
// selection lies inside the two-entry list; its URL is written only if, besides, neither score is
// -1.
void TestAdminHandover::bookkeeping_data()
{
    QTest::addColumn<bool>("useHttp");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("cl0");
    QTest::addColumn<int>("cl1");
    QTest::addColumn<bool>("used");     // the used classifier changes (and the settings window is told)
    QTest::addColumn<bool>("written");  // used_classificator.txt holds the URL
    QTest::newRow("http, inside, scores") << true << 1 << 40 << 60 << true << true;
    // One missing score is enough to hold the file back, yet the classifier still becomes the used
    // one with the scores as they came. The next row shows the same for cl1.
    QTest::newRow("http, inside, cl0 -1") << true << 1 << -1 << 60 << true << false;
    QTest::newRow("http, inside, cl1 -1") << true << 0 << 40 << -1 << true << false;
    // Index 2 is the first one past the two entries, so this row catches a bound that is off by
    // one.
    QTest::newRow("http, outside") << true << 2 << 40 << 60 << false << false;
    QTest::newRow("http, none selected") << true << -1 << 40 << 60 << false << false;
    QTest::newRow("no http, inside, scores") << false << 1 << 40 << 60 << false << false;
    QTest::newRow("no http, outside") << false << 5 << 40 << 60 << false << false;
}

void TestAdminHandover::bookkeeping()
{
    QFETCH(bool, useHttp);
    QFETCH(int, selected);
    QFETCH(int, cl0);
    QFETCH(int, cl1);
    QFETCH(bool, used);
    QFETCH(bool, written);
    AdminHubFixture f;
    ProgramConfig config = LoopbackConfig().make();
    config.useHttp = useHttp ? 1 : 0;
    MainWindow *hub = f.start(&config);
    QVERIFY(f.show(AdminHub::SettingsWindowType));
    // The quotes, "&" and "?" must reach the file unescaped: the later comparison is on the exact
    // bytes, without a trailing newline.
    const QString url = QStringLiteral("http://127.0.0.1:7/c?x=1&y=\"2\"");
    hub->m_classificators = {item("http://127.0.0.1:7/a", -1, -1), item(url, -1, -1)};
    hub->m_selectedClassificatorIndex = selected;
    QVERIFY(writeFileBytes(f.path("used_classificator.txt"), OLD_CONTENT));
    // Two slots get values other than their index, the last slot included, so the file can only
    // match if the slots' values are written in order and to the end.
    g_ElectrodeReplacesList[2] = 5;
    g_ElectrodeReplacesList[7] = 0;
    // Drops the calls made while the settings window opened; what remains comes from
    // OnCalibrationEnd alone.
    f.calls.clear();

    hub->OnCalibrationEnd(cl0, cl1);

    // Only selections 0 and 1 are ever compared with this target. For the selections outside the
    // list it takes the second URL, which those rows never use, as both their flags are false.
    const QString target = selected == 0 ? QStringLiteral("http://127.0.0.1:7/a") : url;
    if (used) {
        QCOMPARE(hub->m_usedClassificator.url, target);
        QCOMPARE(hub->m_usedClassificator.cl0, cl0);
        QCOMPARE(hub->m_usedClassificator.cl1, cl1);
        QCOMPARE(f.calls, QStringList{"2:UpdateUsedClassificators(" + target + ")"});
        // The question is answered from the scores just stored: 40 and 60 give true, while a -1 in
        // either gives false, the same condition as for writing the file.
        QCOMPARE(hub->CanBeSavedByUsedClassificator(selected), cl0 != -1 && cl1 != -1);
    } else {
        // The id is still -1, not the 5 of item(), so no entry was copied over, and the settings
        // window was not told of anything.
        QCOMPARE(hub->m_usedClassificator.id, qint64(-1));
        QVERIFY(f.calls.isEmpty());
        QVERIFY(!hub->CanBeSavedByUsedClassificator(selected));
    }
    QCOMPARE(readFileBytes(f.path("used_classificator.txt")), written ? target.toUtf8() : OLD_CONTENT);
    // The electrodes in every case, "temp" made for them.
    QCOMPARE(readFileBytes(f.path("temp/electrode_replaces.txt")), QByteArray("0\n1\n5\n3\n4\n5\n6\n0\n"));
    // The marker is printed after everything under test, so once it shows up in the log the
    // earlier lines can be searched without racing the logger.
    hub->getLogger()->Print("end\n");
    QVERIFY(f.waitLog("end"));
    const QStringList lines = f.logLines();
    const int at = lines.indexOf("Сохранение списка замен электродов...");
    QVERIFY(at >= 0);
    // One line for each of the eight slots must follow the heading directly, as index=>value; slot
    // 2, for instance, gives 2=>5.
    QCOMPARE(lines.mid(at + 1, 8), (QStringList{"\t0=>0", "\t1=>1", "\t2=>5", "\t3=>3", "\t4=>4", "\t5=>5", "\t6=>6",
                                               "\t7=>0"}));
}

// A reset puts both scores of the selected entry back to -1 and leaves its neighbour as it was;
// with HTTP off it changes nothing.
void TestAdminHandover::calibrationReset()
{
    AdminHubFixture f;
    ProgramConfig config = LoopbackConfig().make();
    config.useHttp = 1;
    MainWindow *hub = f.start(&config);
    hub->m_classificators = {item("http://a/", 10, 20), item("http://b/", 30, 40)};
    hub->m_selectedClassificatorIndex = 1;
    hub->OnCalibrationReset();
    QCOMPARE(hub->m_classificators.at(1).cl0, -1);
    QCOMPARE(hub->m_classificators.at(1).cl1, -1);
    QCOMPARE(hub->m_classificators.at(0).cl0, 10);
    // HTTP is switched off in the hub's own configuration through the returned pointer. Entry 0 is
    // selected now because it still has its scores, so a reset that ignored the switch would show.
    hub->getConfig()->useHttp = 0;
    hub->m_selectedClassificatorIndex = 0;
    hub->OnCalibrationReset();
    QCOMPARE(hub->m_classificators.at(0).cl0, 10);
    // The calibration result the start window shows.
    QVERIFY(QMetaObject::invokeMethod(hub, "onCalibrationEnd", Q_ARG(int, 42), Q_ARG(int, 7)));
    // Both scores travel in one number: 42 * 100 + 7 = 4207.
    QCOMPARE(hub->m_calibrationResult, 4207);
}

void TestAdminHandover::unwritableTargetsKeepTheOldFiles()
{
    AdminHubFixture f;
    ProgramConfig config = LoopbackConfig().make();
    config.useHttp = 1;
    MainWindow *hub = f.start(&config);
    // Folders where the files would go: nothing is written, each gives a warning.
    QVERIFY(QDir(f.path()).mkpath("used_classificator.txt"));
    // A folder cannot be opened as a file whatever the user's rights, so the failure also occurs
    // when the tests run as root. The inner folder keeps the target from being empty, so it cannot
    // be replaced by a plain removal either.
    QVERIFY(QDir(f.path()).mkpath("temp/electrode_replaces.txt/inner"));
    hub->m_classificators = {item("http://a/", -1, -1)};
    hub->m_selectedClassificatorIndex = 0;
    hub->OnCalibrationEnd(50, 50);
    // The failed write does not undo the bookkeeping in memory: the classifier is the used one all
    // the same.
    QCOMPARE(hub->m_usedClassificator.url, QStringLiteral("http://a/"));
    QVERIFY(QFileInfo(f.path("used_classificator.txt")).isDir());
    QVERIFY(QFileInfo(f.path("temp/electrode_replaces.txt/inner")).isDir());
    hub->getLogger()->Print("end\n");
    QVERIFY(f.waitLog("end"));
    // The warnings are joined because only their presence counts, not their order or exact
    // wording.
    const QString warnings = f.logLines().filter("WARNING").join('\n');
    QVERIFY2(warnings.contains("used_classificator.txt") && warnings.contains("electrode_replaces.txt"),
             qPrintable(warnings));

    // A "temp" that is a file.
    AdminHubFixture g;
    MainWindow *other = g.start(&config);
    // Here the step before fails: the folder for the electrode file cannot be made, since a file
    // has its name. That file must come through untouched and the warning must still name the
    // electrode file.
    QVERIFY(writeFileBytes(g.path("temp"), "x"));
    other->SaveElectrodeReplaces();
    QCOMPARE(readFileBytes(g.path("temp")), QByteArray("x"));
    other->getLogger()->Print("end\n");
    QVERIFY(g.waitLog("end"));
    QVERIFY(g.logLines().filter("WARNING").join('\n').contains("electrode_replaces.txt"));
}

// The action is given no hub; the first check shows that the fake one is reachable through the
// global g_mainWin.
void TestAdminHandover::contextMenuAction()
{
    FakeAdminHub hub;
    QCOMPARE(g_mainWin, static_cast<AdminHub *>(&hub));
    // Just the first value is an int. The string and the double could be converted to 3, and the
    // empty value to 0, so the single call expected at the end shows that the type itself is
    // checked.
    const QVariant cases[] = {QVariant(3), QVariant(QStringLiteral("3")), QVariant(3.0), QVariant()};
    for (const QVariant &data : cases) {
        CContextMenuAction action(QStringLiteral("Использовать при работе в чате"), CContextMenuAction::UseInChat, data,
                                  nullptr);
        action.trigger();
    }
    QCOMPARE(hub.calls(), QStringList{"SaveUsedClassificator(3)"});
}

// The hub's own flags are passed on in a fixed order, whatever order they were typed in. "-memory"
// comes from the configuration, for the values 1 and 2 alike, and "-noupdates" is not handed on.
void TestAdminHandover::startArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("memoryStart");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("none") << QStringList{"TessalineAdmin"} << 0 << QStringList{};
    QTest::newRow("maximized, memory") << QStringList{"TessalineAdmin", "-maximized"} << 2
                                       << QStringList{"-maximized", "-memory"};
    QTest::newRow("all, fixed order") << QStringList{"TessalineAdmin", "-custom", "-noupdates", "-debugtab", "-maximized"}
                                      << 1 << QStringList{"-maximized", "-debugtab", "-custom", "-memory"};
    // The flag is recognised in any case but passed on in its lower-case form.
    QTest::newRow("debug alone") << QStringList{"TessalineAdmin", "-DEBUGTAB"} << 0 << QStringList{"-debugtab"};
}

void TestAdminHandover::startArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, memoryStart);
    QFETCH(QStringList, expected);
    AdminHubFixture f;
    ProgramConfig config = LoopbackConfig().make();
    config.memoryStart = memoryStart;
    MainWindow *hub = f.start(&config, arguments);
    QCOMPARE(hub->BuildStartArguments(), expected);
}

void TestAdminHandover::launch_data()
{
    QTest::addColumn<bool>("game");
    QTest::newRow("chat") << false;
    QTest::newRow("game") << true;
}

void TestAdminHandover::launch()
{
    QFETCH(bool, game);
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    QVERIFY(headset.start());
    QTemporaryDir outer;
    // The name holds a space, both kinds of quote and a command substitution. If a shell ever
    // expanded the path, the substitution would run and leave a file "x", which is looked for
    // after the launch.
    const QString work = outer.filePath(QStringLiteral("run dir 'q\" $(touch x)"));
    QVERIFY(QDir().mkpath(work));
    const QString script = game ? QStringLiteral("run_game.sh") : QStringLiteral("run_chat.sh");
    QVERIFY(writeFileBytes(work + "/" + script, STUB));

    AdminHubFixture f;
    QList<int> exits;
    f.starter = std::make_unique<RecordingStarter>(&exits);
    LoopbackConfig loopback;
    loopback.headsetPort = headset.port();
    ProgramConfig config = loopback.make();
    config.memoryStart = 2;
    // The configuration goes to the folder as a file and the hub is started without one, so it has
    // to read it from there; the check of memoryStart after the start proves that it did.
    QVERIFY(LoopbackConfig().write(work, config));
    QDir::setCurrent(work);
    MainWindow *hub = f.start(nullptr, {"TessalineAdmin", "-maximized"});
    QCOMPARE(hub->getConfig()->memoryStart, 2);
    QVERIFY(hub->startEegDevice());
    // The stream must really be running before the launch, otherwise the disconnection checked
    // below would say nothing about the launch having stopped it.
    QVERIFY(!headset.waitForLine(QRegularExpression("^START"), 10000).isEmpty());
    g_ElectrodeReplacesList[0] = 4;

    game ? hub->startGame() : hub->startChatting();

    // The hub asks to quit exactly once, with code 0, after a successful start.
    QCOMPARE(exits, QList<int>{0});
    QVERIFY(!hub->getEegDevice()->Started());
    QVERIFY(!headset.waitForLine(QRegularExpression("^DISCONNECTED$"), 5000).isEmpty());
    // The stub fills record.tmp and renames it as its last step, so record.txt is complete as soon
    // as it exists, and electrodes.seen has been written by then too.
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(work + "/record.txt"); }, 10000));
    QCOMPARE(QString::fromUtf8(readFileBytes(work + "/record.txt")),
             QStringLiteral("-maximized\n-memory\n") + work + "\n");
    QVERIFY(!QFile::exists(work + "/x"));
    QVERIFY(!QFile::exists(outer.filePath("x")));
    // The game's electrode file was there before its script ran; the chat's launch writes none.
    QCOMPARE(readFileBytes(work + "/electrodes.seen"), game ? QByteArray("4\n1\n2\n3\n4\n5\n6\n7\n") : QByteArray());

    hub->getLogger()->Print("end\n");
    QVERIFY(f.waitLog("end"));
    const QStringList lines = f.logLines();
    const QString first = game ? QStringLiteral("Запуск обучающей программы...") : QStringLiteral("Запуск чата...");
    const int at = lines.indexOf(first);
    QVERIFY2(at >= 0, qPrintable(lines.join('\n')));
    QVERIFY(lines.indexOf("Запуск файла: /bin/sh") > at);
    // The script is an argument of /bin/sh, not the program itself, so the stub needs no execute
    // permission.
    QCOMPARE(lines.at(lines.indexOf("Запуск файла: /bin/sh") + 1),
             QStringLiteral("Параметры запуска: ./%1 -maximized -memory").arg(script));
    QVERIFY(f.dialogs->calls.isEmpty());
}

// With no script in the folder the launch must be given up before anything is touched: no quit, a
// warning to the user, an error in the log and a headset that never got a STOP.
void TestAdminHandover::launchWithoutScript()
{
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    QVERIFY(headset.start());
    AdminHubFixture f;
    QList<int> exits;
    f.starter = std::make_unique<RecordingStarter>(&exits);
    LoopbackConfig loopback;
    loopback.headsetPort = headset.port();
    const ProgramConfig config = loopback.make();
    MainWindow *hub = f.start(&config);
    QVERIFY(hub->startEegDevice());
    hub->startChatting();
    QVERIFY(exits.isEmpty());
    QCOMPARE(f.dialogs->calls, QStringList{"warning(Внимание|Не удалось запустить файл ./run_chat.sh)"});
    // Checked before the headset is stopped: it still streams.
    QVERIFY(hub->getEegDevice()->Started());
    QVERIFY(headset.linesMatching(QRegularExpression("^STOP")).isEmpty());
    hub->getLogger()->Print("end\n");
    QVERIFY(f.waitLog("end"));
    QVERIFY(f.logLines().filter("ERROR").join('\n').contains("./run_chat.sh"));
    // This line is logged on the way to a real start, so its absence shows that none was tried.
    QVERIFY(f.logLines().filter("Запуск файла:").isEmpty());
}

void TestAdminHandover::launchRefused()
{
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    QVERIFY(headset.start());
    AdminHubFixture f;
    QList<int> exits;
    f.starter = std::make_unique<RecordingStarter>(&exits, true);
    LoopbackConfig loopback;
    loopback.headsetPort = headset.port();
    const ProgramConfig config = loopback.make();
    MainWindow *hub = f.start(&config);
    // The script is there this time, so the check for it passes and the failure comes from the
    // starter. That is late enough for the headset to have been released already.
    QVERIFY(writeFileBytes(f.path("run_game.sh"), STUB));
    QVERIFY(hub->startEegDevice());
    QVERIFY(!headset.waitForLine(QRegularExpression("^START"), 10000).isEmpty());
    hub->startGame();
    QVERIFY(exits.isEmpty());
    // The user sees the same warning as for a missing script, and the hub keeps running because no
    // exit was asked for.
    QCOMPARE(f.dialogs->calls, QStringList{"warning(Внимание|Не удалось запустить файл ./run_game.sh)"});
    // The headset freed for the program comes back.
    QVERIFY(!headset.waitForLine(QRegularExpression("^DISCONNECTED$"), 5000).isEmpty());
    QVERIFY(!headset.waitForLine(QRegularExpression("^START"), 10000).isEmpty());
    QVERIFY(hub->getEegDevice()->Started());
}

QTEST_MAIN(TestAdminHandover)
#include "tst_adminhandover.moc"
