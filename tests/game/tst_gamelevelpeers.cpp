// A whole first level of the real game hub against the simulators as processes: the web service
// (log-in, first name, events), the headset streaming, the classifier over UDP.
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include "../chat/simevents.h"
#include "firstlevelpeers.h"
#include "gamehubfixture.h"
#include "levelrun.h"
#include "simulatorprocess.h"
#include "stimullogreader.h"

class TestGameLevelPeers : public QObject
{
    Q_OBJECT
private slots:
    void firstLevel();
};

void TestGameLevelPeers::firstLevel()
{
    FirstLevelPeers peers;
    QVERIFY2(peers.start(), qPrintable(peers.web.stderrText() + peers.headset.stderrText() + peers.classifier.stderrText()));
    SimulatorProcess &web = peers.web;
    SimulatorProcess &headset = peers.headset;
    SimulatorProcess &classifier = peers.classifier;
    const ProgramConfig config = peers.config();

    GameHubFixture fixture;
    MainWindow *hub = fixture.start(config);
    fixture.showFlashFrames();
    QVERIFY(hub);
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_MAIN));
    hub->setMainTickPaused(false);
    QVERIFY(!headset.waitForLine(QRegularExpression(QStringLiteral("^START")), 10000).isEmpty());
    headset.send(QStringLiteral("stream on"));
    QVERIFY(hub->m_loggedIn);

    hub->showNewWindow(PROCEED_ID_GAME_LEVEL);
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_LEVEL));
    QVERIFY(!classifier.waitForLine(QRegularExpression(QStringLiteral("^PACKET via=udp .*type=100 ")), 5000).isEmpty());
    QVERIFY(!classifier.waitForLine(QRegularExpression(QStringLiteral("^PACKET via=udp .*type=200 ")), 60000).isEmpty());
    // The scores (73/85 by default) pass the first level.
    QVERIFY(waitFor([&] { return readFileBytes(fixture.path(QStringLiteral("progress.dat"))) == "1"; }, 10000));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentProceed()->m_windowId, int(PROCEED_ID_GAME_MAIN), 5000);

    // One packet a flash: 2 targets x 1 pass x (4 rows + 4 columns), of 1000 samples; type 11 for the
    // row and the column that hold the target.
    const QStringList flashes = classifier.linesMatching(QRegularExpression(QStringLiteral("^PACKET via=udp .*type=1[01] ")));
    QCOMPARE(flashes.size(), 16);
    QCOMPARE(flashes.filter(QStringLiteral(" type=11 ")).size(), 4);
    for (const QString &line : flashes)
        QVERIFY2(line.endsWith(QStringLiteral(" samples=1000")), qPrintable(line));
    QCOMPARE(classifier.linesMatching(QRegularExpression(QStringLiteral("^PACKET via=udp .*type=100 "))).size(), 1);
    QCOMPARE(classifier.linesMatching(QRegularExpression(QStringLiteral("^PACKET via=udp .*type=200 "))).size(), 1);

    // The events of the level; the recording under the login and the first name, with its log.
    QTRY_COMPARE_WITH_TIMEOUT(simEvents(web, 1003).size(), 1, 5000);
    QCOMPARE(simEvents(web, 1001).size(), 1);
    QCOMPARE(simEvents(web, 1002).size(), 1);
    QCOMPARE(simEvents(web, 1003).first().arguments.value(QStringLiteral("cl0")).toInt(), 73);
    const QString day = recordingDayFolder(fixture.path(QStringLiteral("Saved/user/Анна")));
    QVERIFY(!day.isEmpty());
    // The start screen's recording ended where the level's began.
    const QString log = hub->getStimulLoggerInstance()->path;
    QCOMPARE(QFileInfo(log).absolutePath(), QFileInfo(day).absoluteFilePath());
    QVERIFY(QFileInfo(log).fileName().startsWith(QStringLiteral("Анна_")));
    QVERIFY(QFileInfo::exists(log.chopped(int(strlen("_info.csv"))) + QStringLiteral(".bdf")));
    const QByteArray text = readFileBytes(log);
    QVERIFY2(text.startsWith("time; type; yes/no; cells id; win id\n"), text.left(80).constData());
    QVERIFY(text.endsWith("; 11; 0; 0; -1\n"));
    const auto events = readStimulLog(log);
    QCOMPARE(events.first().type, StimulLogger::RecordingStarted);
    int logged = 0;
    for (const auto &event : events)
        logged += event.type == StimulLogger::CalibrationFlash ? 1 : 0;
    QCOMPARE(logged, 16);
}

QTEST_MAIN(TestGameLevelPeers)
#include "tst_gamelevelpeers.moc"
