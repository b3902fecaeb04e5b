// A whole first level of the real game hub against the simulators as processes: the web service
// (log-in, first name, events), the headset streaming, the classifier over UDP or HTTP.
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
    void firstLevel_data();
    void firstLevel();
};

void TestGameLevelPeers::firstLevel_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<int>("targets");
    // Over HTTP one target is enough to tell the way; each target costs seconds of flashing.
    QTest::newRow("udp") << "udp" << 2;
    QTest::newRow("http") << "http" << 1;
}

void TestGameLevelPeers::firstLevel()
{
    QFETCH(QString, via);
    QFETCH(int, targets);
    const bool http = via == QLatin1String("http");
    const auto packet = [&via](const QString &rest) {
        return QRegularExpression(QStringLiteral("^PACKET via=%1 .*").arg(via) + rest);
    };
    FirstLevelPeers peers;
    QVERIFY2(peers.start(), qPrintable(peers.web.stderrText() + peers.headset.stderrText() + peers.classifier.stderrText()));
    SimulatorProcess &web = peers.web;
    SimulatorProcess &classifier = peers.classifier;
    ProgramConfig config = peers.config(0, http);
    WorkScheme scheme = config.getCurrentScheme();
    scheme.levels[WorkScheme::LEVEL_TARGETS][0] = targets;
    config.replaceCurrentScheme(scheme);

    GameHubFixture fixture;
    fixture.writeFile(QStringLiteral("used_classificator.txt"), peers.usedClassifier());
    MainWindow *hub = peers.openLevel(fixture, config);
    QVERIFY(hub);
    QVERIFY(!classifier.waitForLine(packet(QStringLiteral("type=100 ")), 5000).isEmpty());
    QVERIFY(!classifier.waitForLine(packet(QStringLiteral("type=200 ")), 60000).isEmpty());
    // The scores (73/85 by default) pass the first level.
    QVERIFY(waitFor([&] { return readFileBytes(fixture.path(QStringLiteral("progress.dat"))) == "1"; }, 10000));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentProceed()->m_windowId, int(PROCEED_ID_GAME_MAIN), 5000);

    // One packet a flash: targets x 1 pass x (4 rows + 4 columns), of 1000 samples; type 11 for the
    // row and the column that hold the target.
    const QStringList flashes = classifier.linesMatching(packet(QStringLiteral("type=1[01] ")));
    QCOMPARE(flashes.size(), 8 * targets);
    QCOMPARE(flashes.filter(QStringLiteral(" type=11 ")).size(), 2 * targets);
    for (const QString &line : flashes)
        QVERIFY2(line.endsWith(QStringLiteral(" samples=1000")), qPrintable(line));
    QCOMPARE(classifier.linesMatching(packet(QStringLiteral("type=100 "))).size(), 1);
    QCOMPARE(classifier.linesMatching(packet(QStringLiteral("type=200 "))).size(), 1);
    // Nothing took the other way.
    QCOMPARE(classifier.linesMatching(QRegularExpression(QStringLiteral("^PACKET via=%1 ").arg(http ? "udp" : "http"))),
             QStringList());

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
    QCOMPARE(logged, 8 * targets);
}

QTEST_MAIN(TestGameLevelPeers)
#include "tst_gamelevelpeers.moc"
