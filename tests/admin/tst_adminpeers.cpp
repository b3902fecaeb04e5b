// The administration hub against real peers on loopback: the headset simulator for the headset
// start and stop, the web-service simulator and two or three classifier simulators over HTTP for
// the connection check and the classifier choice.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

#include "adminhubfixture.h"
#include "classifierping.h"
#include "simulatorprocess.h"

namespace {

// Runs the hub's headset start and stop, its connection check and its classifier choice against
// simulator processes on loopback ports. A case starts its simulators first, since their ports go
// into the configuration, then starts the hub through AdminHubFixture and compares three things:
// what the hub returns, what it keeps in its members or logs, and what the simulators printed as
// received. ClassifierWorld holds the web service and the classifiers for the connection cases,
// which run in the order start(), serve(), startHub(). The last two rules are tested on plain
// values with no process at all.
QRegularExpression re(const QString &pattern)
{
    return QRegularExpression(pattern);
}

// One classifier process with the address the hub reaches it at. The process sits behind a
// unique_ptr, so a Classifier can be moved when the vector in ClassifierWorld grows while the
// running process stays where it is. The url is empty until start() has succeeded.
struct Classifier
{
    std::unique_ptr<SimulatorProcess> sim = std::make_unique<SimulatorProcess>(QStringLiteral("classifiersim.py"));
    QString url;
    bool start()
    {
        // Port 0 lets the system pick a free port, so several classifiers can run side by side.
        // The real number is known only after the start, which is why the url is built from what
        // the simulator reports.
        if (!sim->start({QStringLiteral("--http-port"), QStringLiteral("0")}))
            return false;
        url = QStringLiteral("http://127.0.0.1:%1/classify/").arg(sim->port(QStringLiteral("http")));
        return true;
    }
    // Sends a control command and waits for its answer.
    bool command(const QString &line)
    {
        sim->send(line);
        // An ERROR answer and no answer within 5 seconds both give false, so a case whose setup
        // did not take effect stops at its own QVERIFY and does not go on to measure an unprepared
        // classifier.
        return sim->waitForLine(re(QStringLiteral("^(OK|ERROR) ")), 5000).startsWith(QLatin1String("OK"));
    }
    // Counts the packets received since the process started; there is no reset. A case that wants
    // the packets of one step has to take the count before it and compare, as checkResults does.
    int packets() { return sim->linesMatching(re(QStringLiteral("^PACKET via=http "))).size(); }
};

// Three classifiers, the web service listing the given entries (by classifier index, or a URL as
// written), and the first classifier as the installation's default.
class ClassifierWorld
{
public:
    // Gives up at the first classifier that does not start. Call it once and before at(): the
    // entries given to serve() need the addresses, and a reference from at() would not survive a
    // later growth of the vector.
    bool start(int classifiers = 2)
    {
        for (int i = 0; i < classifiers; ++i) {
            m_classifiers.emplace_back();
            if (!m_classifiers.back().start())
                return false;
        }
        return true;
    }
    Classifier &at(int i) { return m_classifiers.at(size_t(i)); }

    // Starts the web service with this list; null entries name a classifier by index.
    bool serve(const QJsonArray &list, const QString &dataDir)
    {
        // Writes the list to world.json in the case's scratch folder and hands the simulator that
        // path. It has to run before startHub(), which asks the web service for its port.
        QJsonObject data;
        data.insert(QStringLiteral("classifiers"), list);
        const QString file = dataDir + QStringLiteral("/world.json");
        if (!writeFileBytes(file, QJsonDocument(data).toJson()))
            return false;
        return web.start({QStringLiteral("--data"), file});
    }
    QJsonObject entry(int id, const QString &url, const QString &description)
    {
        return QJsonObject{{"id", id}, {"url", url}, {"description", description}};
    }

    SimulatorProcess web{QStringLiteral("websim.py")};

private:
    std::vector<Classifier> m_classifiers;
};

} // namespace

class TestAdminPeers : public QObject
{
    Q_OBJECT
private slots:
    void headsetKind4ConnectsAt500_data();
    void headsetKind4ConnectsAt500();
    void headsetKindsWithoutDevice_data();
    void headsetKindsWithoutDevice();
    void headsetUnderEmulation_data();
    void headsetUnderEmulation();

    void checkResults_data();
    void checkResults();
    void classifierList();
    void fasterClassifierSelected();
    void noneReachable();
    void slowAndRefusingClassifiers();
    void fastestRule_data();
    void fastestRule();
    void timingRule_data();
    void timingRule();

private:
    // A hub whose web service and default classifier are the world's.
    MainWindow *startHub(AdminHubFixture &f, ClassifierWorld &world, bool emulation = false);
};

// The blocking start or the one without blocking, its result waited for; the latter never
// answers within its call.
static bool startHeadset(MainWindow *hub, bool async)
{
    if (!async)
        return hub->startEegDevice();
    QObject receiver;
    int answers = 0;
    bool result = false;
    // The answer arrives later through the event loop and is written into the locals captured by
    // reference, so the function has to stay here until it has come. Counting the answers, and not
    // just noting one, lets the last line tell a single answer from a repeated one.
    hub->startEegDeviceAsync(&receiver, [&](bool started) {
        ++answers;
        result = started;
    });
    if (answers != 0) {
        qWarning("the headset's start answered within its call");
        // Returns the opposite of what was answered so that the caller fails either way: a case
        // expecting true gets false for a start that succeeded, and one expecting false gets true
        // for a start that failed.
        return !result;
    }
    if (!QTest::qWaitFor([&] { return answers > 0; }, 20000))
        qWarning("the headset's start never answered");
    // Leaves a second answer 50 ms to turn up. With two answers the count is 2 and the start is
    // reported as false even if both said true.
    QTest::qWait(50);
    return answers == 1 && result;
}

static void addAsyncColumn()
{
    QTest::addColumn<bool>("async");
}

void TestAdminPeers::headsetKind4ConnectsAt500_data()
{
    addAsyncColumn();
    QTest::newRow("blocking") << false;
    QTest::newRow("without blocking") << true;
}

void TestAdminPeers::headsetKind4ConnectsAt500()
{
    QFETCH(bool, async);
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    QVERIFY(headset.start());
    AdminHubFixture f;
    LoopbackConfig loopback;
    loopback.headsetPort = headset.port();
    const ProgramConfig config = loopback.make();
    MainWindow *hub = f.start(&config);
    QVERIFY(f.show(AdminHub::SettingsWindowType));
    // Showing the settings window may already have recorded calls. Clearing here means the exact
    // comparison below sees only what the start itself caused in window 2.
    f.calls.clear();
    QVERIFY(startHeadset(hub, async));
    // Checks the far end as well: the simulator has to have received the start at rate 500, so a
    // hub that merely believes itself connected does not pass.
    QVERIFY(!headset.waitForLine(re("^START rate=500$"), 10000).isEmpty());
    QVERIFY(hub->getEegDevice()->Started());
    QCOMPARE(f.calls, QStringList{"2:onEegConnected"});

    // The EEG tick polls the started headset; the stop ends the stream.
    f.calls.clear();
    QVERIFY(hub->stopEegDevice());
    // Either line will do as proof that the stream ended, a stop command or the closed connection,
    // whichever the simulator prints first.
    QVERIFY(!headset.waitForLine(re("^(STOP|DISCONNECTED)$"), 5000).isEmpty());
    QVERIFY(!hub->getEegDevice()->Started());
    QCOMPARE(f.calls, QStringList{"2:onEegDisconnected"});
}

void TestAdminPeers::headsetKindsWithoutDevice_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("warnings");
    addAsyncColumn();
    const QString connect = QStringLiteral("***WARNING!!! Подключение к устройству завершилось неудачей!");
    const QString start = QStringLiteral("***WARNING!!! Запуск устройства завершился неудачей!");
    // Runs the three kinds both ways, six rows in all, because the blocking and the non-blocking
    // start must leave the same warnings in the same order. Kind 7 differs from 2 and 3 by one
    // more warning in front: no device object was created, and the connect and start failures
    // still follow.
    for (bool async : {false, true}) {
        const char *way = async ? "without blocking" : "blocking";
        QTest::addRow("kind 2, %s", way) << 2 << QStringList{connect, start} << async;
        QTest::addRow("kind 3, %s", way) << 3 << QStringList{connect, start} << async;
        QTest::addRow("kind 7, %s", way) << 7 << QStringList{"***WARNING!!! Устройство ЭЭГ не создано!", connect, start}
                                         << async;
    }
}

void TestAdminPeers::headsetKindsWithoutDevice()
{
    QFETCH(int, kind);
    QFETCH(QStringList, warnings);
    QFETCH(bool, async);
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    QVERIFY(headset.start());
    AdminHubFixture f;
    LoopbackConfig loopback;
    loopback.headsetPort = headset.port();
    ProgramConfig config = loopback.make();
    config.deviceKind = kind;
    MainWindow *hub = f.start(&config);
    QVERIFY(!startHeadset(hub, async));
    // The marker is printed after the start, so once it shows in the log the warnings before it
    // are there too. Without it the comparison could read the log too early and miss some.
    hub->getLogger()->Print("end\n");
    QVERIFY(f.waitLog("end"));
    QCOMPARE(f.logLines().filter("WARNING"), warnings);
    QVERIFY(headset.linesMatching(re("^START")).isEmpty());
}

void TestAdminPeers::headsetUnderEmulation_data()
{
    addAsyncColumn();
    QTest::newRow("blocking") << false;
    QTest::newRow("without blocking") << true;
}

void TestAdminPeers::headsetUnderEmulation()
{
    QFETCH(bool, async);
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    QVERIFY(headset.start());
    AdminHubFixture f;
    LoopbackConfig loopback;
    loopback.headsetPort = headset.port();
    ProgramConfig config = loopback.make();
    config.eegEmulation = 1;
    MainWindow *hub = f.start(&config, {"TessalineAdmin", "-debugtab"});
    // Under emulation the start counts as successful although nothing is connected: the result is
    // true, the log says the connection was cut short, and the device still reports that it is not
    // started.
    QVERIFY(startHeadset(hub, async));
    hub->getLogger()->Print("end\n");
    QVERIFY(f.waitLog("end"));
    QVERIFY(f.log().contains("***WARNING!!! Подключение ЭЭГ прервано по причине использования эмуляции"));
    QVERIFY(!hub->getEegDevice()->Started());
    // No connection reached the headset.
    QTest::qWait(200);
    QVERIFY(headset.linesMatching(re("^(CONNECT|START)")).isEmpty());
}

MainWindow *TestAdminPeers::startHub(AdminHubFixture &f, ClassifierWorld &world, bool emulation)
{
    // The default classifier is the world's first one and goes into deployment.ini before the hub
    // starts. Both world.start() and world.serve() must have run by now, as the address and the
    // web port come from live processes. A null return means the file could not be written;
    // callers check it before using the hub.
    if (!writeFileBytes(f.appDir() + "/deployment.ini",
                        "[classifier]\ndefault_address=" + world.at(0).url.toUtf8() + "\n"))
        return nullptr;
    LoopbackConfig loopback;
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(world.web.port());
    ProgramConfig config = loopback.make();
    // Emulation is asked for in two places together, the configuration flag here and the -debugtab
    // argument below.
    config.webServiceEmulation = emulation ? 1 : 0;
    return f.start(&config, emulation ? QStringList{"TessalineAdmin", "-debugtab"} : QStringList{"TessalineAdmin"});
}

void TestAdminPeers::checkResults_data()
{
    QTest::addColumn<QString>("setup");   // "", "emulation", "verify", "web"
    QTest::addColumn<int>("result");
    QTest::newRow("all reachable") << "" << 0;
    QTest::newRow("web-service emulation") << "emulation" << 1;
    QTest::newRow("classifier not verified") << "verify" << 2;
    QTest::newRow("web service not reachable") << "web" << 3;
}

void TestAdminPeers::checkResults()
{
    QFETCH(QString, setup);
    QFETCH(int, result);
    QTemporaryDir data;
    ClassifierWorld world;
    QVERIFY(world.start(2));
    QVERIFY(world.serve({world.entry(1, world.at(0).url, "a"), world.entry(2, world.at(1).url, "b")}, data.path()));
    // Result 2 takes one classifier that does not verify, here the first, which is also the
    // installation's default; the second one is left as it was.
    if (setup == QLatin1String("verify"))
        QVERIFY(world.at(0).command("verify off"));
    // The web service keeps running and still serves its list; just the online check is made to
    // answer with status 500. That is why the row for result 3 also finds two classifiers further
    // down. The wait makes sure the changed reply is in force before the hub asks.
    if (setup == QLatin1String("web")) {
        world.web.send("reply /api/check_online 500 length {}");
        QVERIFY(!world.web.waitForLine(re("^(OK|DONE) reply"), 5000).isEmpty());
    }
    AdminHubFixture f;
    MainWindow *hub = startHub(f, world, setup == QLatin1String("emulation"));
    QVERIFY(hub);
    QCOMPARE(hub->CheckConnections(false), result);
    // Under emulation the check ends before any traffic: the web service saw no request and the
    // list stays empty. The checks below need a filled list, so this row leaves here.
    if (result == 1) {
        QVERIFY(world.web.linesMatching(re("^REQUEST ")).isEmpty());
        QVERIFY(hub->m_classificators.isEmpty());
        return;
    }
    // Reached by results 0, 2 and 3 alike: a failed verification or a failed online check does not
    // keep the list from being fetched and a classifier from being chosen.
    QCOMPARE(hub->m_classificators.size(), 2);
    QVERIFY(hub->m_selectedClassificatorIndex >= 0);

    // Once a run: a second call answers 0 and sends nothing.
    const int before = world.at(0).packets() + world.at(1).packets();
    const int requests = world.web.linesMatching(re("^REQUEST ")).size();
    // The second call answers 0 even in the rows where the first gave 2 or 3, so a caller cannot
    // learn the earlier result by asking again. The short wait after it gives a stray packet or
    // request time to arrive before the counts are compared.
    QCOMPARE(hub->CheckConnections(false), 0);
    QTest::qWait(100);
    QCOMPARE(world.at(0).packets() + world.at(1).packets(), before);
    QCOMPARE(world.web.linesMatching(re("^REQUEST ")).size(), requests);
}

void TestAdminPeers::classifierList()
{
    struct Case {
        const char *name;
        bool empty;
        bool withFile;
    };
    // Each case gets its own world and hub, since the check runs once per hub. They share one test
    // function, so the failure text below carries the case's name.
    for (const Case &c : {Case{"as served", false, false}, Case{"empty", true, false}, Case{"file: dropped", false, true}}) {
        QTemporaryDir data;
        ClassifierWorld world;
        QVERIFY(world.start(2));
        QJsonArray list;
        if (!c.empty) {
            list.append(world.entry(11, world.at(0).url, "first"));
            if (c.withFile)
                list.append(world.entry(12, "file:///etc/passwd", "local"));
            list.append(world.entry(13, world.at(1).url, "second"));
        }
        QVERIFY(world.serve(list, data.path()));
        AdminHubFixture f;
        MainWindow *hub = startHub(f, world);
        QVERIFY(hub);
        QCOMPARE(hub->CheckConnections(false), 0);
        QStringList got;
        for (const ClassificatorListItem &item : hub->m_classificators)
            got << QStringLiteral("%1 %2 %3").arg(item.id).arg(item.url, item.description);
        // An empty list is replaced by a single item made from deployment.ini, with id 0 and the
        // description "default". With a file: entry between two good ones, the good ones keep
        // their order and their ids 11 and 13.
        const QStringList expected = c.empty ? QStringList{"0 " + world.at(0).url + " default"}
                                             : QStringList{"11 " + world.at(0).url + " first",
                                                           "13 " + world.at(1).url + " second"};
        QVERIFY2(got == expected, qPrintable(QString(c.name) + ": " + got.join(" / ")));
        hub->getLogger()->Print("end\n");
        QVERIFY(f.waitLog("end"));
        // The dropped address has to appear in the log exactly when it was served, and the next
        // check wants it on a warning line, so an entry does not vanish without a trace.
        QCOMPARE(f.log().contains("file:///etc/passwd"), c.withFile);
        if (c.withFile)
            QVERIFY(f.logLines().filter("WARNING").join('\n').contains("file:///etc/passwd"));

        // Each probe: 46 + 32000 bytes of type 100, five of them, without an Authorization header.
        const int probes = c.empty ? 1 : 2;
        // With the empty list just the first classifier is probed, being the default; the second
        // runs but nobody told the hub about it. The length 32046 checked below is the 46 and
        // 32000 bytes added up.
        for (int i = 0; i < probes; ++i) {
            Classifier &sim = world.at(i);
            QCOMPARE(sim.packets(), 5);
            const QStringList posts = sim.sim->linesMatching(re("^HTTP POST "));
            QCOMPARE(posts.size(), 5);
            for (const QString &post : posts)
                QVERIFY2(post.endsWith(" auth=-"), qPrintable(post));
            for (const QString &part : sim.sim->linesMatching(re("^PART ")))
                QCOMPARE(part, QStringLiteral("PART name=data filename=data len=32046"));
            for (const QString &packet : sim.sim->linesMatching(re("^PACKET ")))
                QVERIFY2(packet.contains(" number=0 type=100 ") && packet.endsWith(" samples=1000"), qPrintable(packet));
        }
    }
}

void TestAdminPeers::fasterClassifierSelected()
{
    QTemporaryDir data;
    ClassifierWorld world;
    QVERIFY(world.start(3));
    // The fastest stands in the middle, with 150 ms before it and 250 ms after it, so picking
    // simply the first or the last entry would fail. Both delays stay under the 500 ms that
    // timingRule uses as its limit.
    QVERIFY(world.at(0).command("delay 150"));
    QVERIFY(world.at(2).command("delay 250"));
    QVERIFY(world.serve({world.entry(1, world.at(0).url, "a"), world.entry(2, world.at(1).url, "b"),
                         world.entry(3, world.at(2).url, "c")}, data.path()));
    AdminHubFixture f;
    MainWindow *hub = startHub(f, world);
    QVERIFY(hub);
    QCOMPARE(hub->CheckConnections(false), 0);
    QCOMPARE(hub->m_selectedClassificatorIndex, 1);
    // The simulator holds each reply for 150 ms, so even the smallest time cannot be less. The
    // upper side is left open, because the machine's load adds to it; only the order min, average,
    // max is certain.
    const ClassificatorListItem &slow = hub->m_classificators.at(0);
    QVERIFY2(slow.pingMin >= 150 && slow.pingMin <= slow.pingAverage && slow.pingAverage <= slow.pingMax,
             qPrintable(QStringLiteral("%1 %2 %3").arg(slow.pingMin).arg(slow.pingAverage).arg(slow.pingMax)));
}

void TestAdminPeers::noneReachable()
{
    QTemporaryDir data;
    ClassifierWorld world;
    QVERIFY(world.start(1));
    // Two classifiers that are gone: their ports are closed.
    Classifier gone;
    QVERIFY(gone.start());
    const QString goneUrl = gone.url;
    // The classifier was started just to obtain a port that was really free, and is stopped before
    // the hub runs, so connections to it are refused. The second entry adds a path to the same
    // address to make the two differ.
    gone.sim->stop();
    QVERIFY(world.serve({world.entry(1, goneUrl, "a"), world.entry(2, goneUrl + "x/", "b")}, data.path()));
    AdminHubFixture f;
    MainWindow *hub = startHub(f, world);
    QVERIFY(hub);
    QCOMPARE(hub->CheckConnections(false), 0);
    // Entries that cannot be reached stay in the list with average -1, and the check still answers
    // 0. The default classifier is running but is not used as a substitute, since the list was not
    // empty: the selected index is -1.
    QCOMPARE(hub->m_classificators.size(), 2);
    QCOMPARE(hub->m_classificators.at(0).pingAverage, -1);
    QCOMPARE(hub->m_classificators.at(1).pingAverage, -1);
    QCOMPARE(hub->m_selectedClassificatorIndex, -1);
}

void TestAdminPeers::slowAndRefusingClassifiers()
{
    QTemporaryDir data;
    ClassifierWorld world;
    QVERIFY(world.start(3));
    QVERIFY(world.at(1).command("delay 600"));
    QVERIFY(world.at(2).command("deny on"));
    QVERIFY(world.serve({world.entry(1, world.at(0).url, "a"), world.entry(2, world.at(1).url, "slow"),
                         world.entry(3, world.at(2).url, "refusing")}, data.path()));
    AdminHubFixture f;
    MainWindow *hub = startHub(f, world);
    QVERIFY(hub);
    QCOMPARE(hub->CheckConnections(false), 0);
    // Five packets go to a classifier that answers quickly. One reply over the limit or one
    // refusal ends the probing of that classifier after a single packet, so a bad one costs little
    // time.
    QCOMPARE(world.at(0).packets(), 5);
    QCOMPARE(world.at(1).packets(), 1);
    QCOMPARE(world.at(2).packets(), 1);
    // With a single reply there is nothing to average, so min, average and max are the same
    // number. The slow one is still a valid candidate; it loses on time, while the refusing one
    // has -1 and cannot be chosen.
    const ClassificatorListItem &slow = hub->m_classificators.at(1);
    QVERIFY2(slow.pingAverage >= 600 && slow.pingMin == slow.pingAverage && slow.pingMax == slow.pingAverage,
             qPrintable(QStringLiteral("%1 %2 %3").arg(slow.pingMin).arg(slow.pingAverage).arg(slow.pingMax)));
    QCOMPARE(hub->m_classificators.at(2).pingAverage, -1);
    QCOMPARE(hub->m_selectedClassificatorIndex, 0);
}

void TestAdminPeers::fastestRule_data()
{
    QTest::addColumn<QList<int>>("averages");
    QTest::addColumn<int>("selected");
    // The smallest average wins and its index is returned. On a tie the earlier entry stays, so
    // {80, 80} gives 0. A -1 marks an unreachable classifier and must not count as the smallest
    // number, while 0 is a real time and beats 5. With no usable entry the answer is -1.
    QTest::newRow("faster") << QList<int>{120, 80, 95} << 1;
    QTest::newRow("equal: the first") << QList<int>{80, 80} << 0;
    QTest::newRow("-1 never") << QList<int>{-1, 300} << 1;
    QTest::newRow("zero counts") << QList<int>{5, 0} << 1;
    QTest::newRow("none") << QList<int>{-1, -1} << -1;
    QTest::newRow("empty") << QList<int>{} << -1;
}

void TestAdminPeers::fastestRule()
{
    QFETCH(QList<int>, averages);
    QFETCH(int, selected);
    QVector<ClassificatorListItem> list;
    for (int average : averages) {
        ClassificatorListItem item;
        item.pingAverage = average;
        list.append(item);
    }
    QCOMPARE(MainWindow::fastestClassificator(list), selected);
}

void TestAdminPeers::timingRule_data()
{
    QTest::addColumn<QList<int>>("replies");   // ms; -1 a failed send
    QTest::addColumn<int>("sends");
    QTest::addColumn<QList<int>>("expected");  // sends used, min, average, max
    QTest::newRow("five below the limit") << QList<int>{100, 120, 110, 130, 140} << 5 << QList<int>{5, 100, 120, 140};
    // Stopping early does not give the plain mean. The replies 100, 100, 900 must give 450, where
    // 1100 / 3 would be 366, and 100, 500 in the row "at the limit" must give 500, not 300. Both
    // fit the slow reply divided by the number of replies before it. The two replies of 50 are
    // left unused.
    QTest::newRow("slow third") << QList<int>{100, 100, 900, 50, 50} << 5 << QList<int>{3, 100, 450, 900};
    QTest::newRow("slow first") << QList<int>{600, 10, 10, 10, 10} << 5 << QList<int>{1, 600, 600, 600};
    QTest::newRow("at the limit") << QList<int>{100, 500} << 5 << QList<int>{2, 100, 500, 500};
    // One failed send discards what was measured before it: the first reply took 100 ms, yet all
    // three values are -1. The third reply is not asked for, so two sends are used.
    QTest::newRow("failed second") << QList<int>{100, -1, 100} << 5 << QList<int>{2, -1, -1, -1};
    QTest::newRow("failed first") << QList<int>{-1} << 5 << QList<int>{1, -1, -1, -1};
    QTest::newRow("no sends") << QList<int>{} << 0 << QList<int>{0, -1, -1, -1};
    // The sum is 8 over five replies, and 8 / 5 is cut to 1, not rounded to 2.
    QTest::newRow("integer division") << QList<int>{1, 1, 2, 2, 2} << 5 << QList<int>{5, 1, 1, 2};
}

void TestAdminPeers::timingRule()
{
    QFETCH(QList<int>, replies);
    QFETCH(int, sends);
    QFETCH(QList<int>, expected);
    ClassifierPing ping(sends, 500);
    int used = 0;
    // The size check keeps a ping that does not finish in time from reading past the list; the
    // loop then ends and the check of finished() below fails. Replies left over are how a row
    // shows that the ping stopped early.
    while (!ping.finished() && used < replies.size()) {
        const int t = replies.at(used++);
        // A failed send is passed as a non-zero code, here 7, with time 0; a good one as code 0
        // with its time.
        ping.add(t < 0 ? 7 : 0, t < 0 ? 0 : t);
    }
    QVERIFY(ping.finished());
    ClassificatorListItem item;   // all -1, as fetched
    ping.storeInto(item);
    QCOMPARE((QList<int>{used, item.pingMin, item.pingAverage, item.pingMax}), expected);
}

QTEST_MAIN(TestAdminPeers)
#include "tst_adminpeers.moc"
