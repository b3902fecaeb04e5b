// A level of the real game hub whose headset (the simulator as a process) drops its connection: the
// hub reconnects, a second recording starts and the first keeps its flashes; closing in the middle of
// the level then leaves the second recording readable with its flashes.
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include "firstlevelpeers.h"
#include "gamehubfixture.h"
#include "levelrun.h"
#include "mnereader.h"
#include "simulatorprocess.h"
#include "stimullogreader.h"

namespace {

int flashesIn(const QString &log)
{
    int n = 0;
    for (const auto &event : readStimulLog(log))
        n += event.type == StimulLogger::CalibrationFlash ? 1 : 0;
    return n;
}

QString recordingOf(const QString &log) { return log.chopped(int(strlen("_info.csv"))) + QStringLiteral(".bdf"); }

} // namespace

class TestGameLevelReconnect : public QObject
{
    Q_OBJECT
private slots:
    void dropReconnectAndClose();
};

void TestGameLevelReconnect::dropReconnectAndClose()
{
    FirstLevelPeers peers;
    QVERIFY2(peers.start(), qPrintable(peers.web.stderrText() + peers.headset.stderrText() + peers.classifier.stderrText()));
    SimulatorProcess &headset = peers.headset;
    GameHubFixture fixture;
    MainWindow *hub = peers.openLevel(fixture, peers.config());
    QVERIFY(hub);

    // The first target's flashing has begun in the level's recording.
    StimulLogger *logger = hub->getStimulLoggerInstance();
    QVERIFY(waitFor([&] { return flashesIn(logger->path) >= 3; }, 20000));
    const QString first = logger->path;

    headset.send(QStringLiteral("drop"));
    QVERIFY(!headset.waitForLine(QRegularExpression(QStringLiteral("^DROPPED"))).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!hub->eegOk, 8000);
    QCOMPARE(hub->run.runState, int(LevelRun::STATE_SHOW_RESULT));
    const int beforeLoss = flashesIn(first);
    hub->setReconnectCountdown(2);
    QVERIFY(!headset.waitForLine(QRegularExpression(QStringLiteral("^START")), 10000).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(hub->eegOk, 5000);

    // A new recording beside the first, the level flashing on in it.
    QVERIFY(waitFor([&] { return logger->path != first && flashesIn(logger->path) >= 1; }, 20000));
    const QString second = logger->path;
    QCOMPARE(QFileInfo(second).absolutePath(), QFileInfo(first).absolutePath());
    QCOMPARE(readStimulLog(second).first().type, StimulLogger::RecordingStarted);
    const auto firstEvents = readStimulLog(first);
    QCOMPARE(firstEvents.first().type, StimulLogger::RecordingStarted);
    QCOMPARE(flashesIn(first), beforeLoss);
    QVERIFY(beforeLoss >= 3);
    QVERIFY(QFileInfo::exists(recordingOf(first)));

    // Closed while the level runs: the headset stopped, the second log with its flashes.
    const int flashed = flashesIn(second);
    QVERIFY(hub->run.runState != int(LevelRun::STATE_SHOW_RESULT));
    fixture.hub->close();
    fixture.hub.reset();
    QVERIFY(!headset.waitForLine(QRegularExpression(QStringLiteral("^STOP"))).isEmpty());
    QVERIFY(flashesIn(second) >= flashed);
    QCOMPARE(flashesIn(first), beforeLoss);
    if (!MneReader::available())
        QSKIP("MNE is not installed");
    for (const QString &log : {first, second}) {
        const MneRecording recording = MneReader::read(recordingOf(log), false);
        QVERIFY2(recording.error.isEmpty(), qPrintable(log + QStringLiteral(": ") + recording.error));
    }
}

QTEST_MAIN(TestGameLevelReconnect)
#include "tst_gamelevelreconnect.moc"
