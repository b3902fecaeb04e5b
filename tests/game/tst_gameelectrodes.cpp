// The game hub's electrode watch and recording against the web-service and headset simulators: a
// lasting loss stops the level's run with the names, one event 2001 per 101 deliveries, contact back
// sends 2002 and goes on before flashing; a substituted electrode is never reported. Closing during a
// level leaves its flashes in its stimulus log.
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include "../chat/simevents.h"
#include "gamehubfixture.h"
#include "levelrun.h"
#include "mnereader.h"
#include "simulatorprocess.h"
#include "stimullogreader.h"

// Both tests run the real hub in its scratch folder and steer the headset simulator by text
// commands. The loss test sends exact numbers of deliveries, so alarms can be counted; the closing
// test lets the signal stream freely. Simulators are declared before the fixture, so the hub is
// gone before the processes it talks to.
class TestGameElectrodes : public QObject
{
    Q_OBJECT
private slots:
    void loss_data();
    void loss();
    void closingMidLevel();
};

// A window of -1 marks the row whose electrode must never be reported and picks the short branch
// of the test; otherwise it is the window number the events must carry.
void TestGameElectrodes::loss_data()
{
    QTest::addColumn<int>("keyboardType");
    QTest::addColumn<QByteArray>("replaces");
    QTest::addColumn<int>("electrode");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("window");
    QTest::newRow("P3 off, keyboard type 0") << 0 << QByteArray() << 0 << "Анна" << "Анна" << 6;
    // The name holds path separators and dots: the four characters between a and b must come out
    // as three underscores, so the recording stays in one folder under Saved/user.
    QTest::newRow("keyboard type 4") << 4 << QByteArray() << 0 << "a/../b" << "a___b" << 8;
    // Line n of the file, counted from 0, names the channel that electrode n takes: the third line
    // holds 0 instead of 2, so electrode 2 takes electrode 0's signal while the others keep their
    // own.
    QTest::newRow("O1 takes P3's signal: never reported") << 0 << QByteArray("0\n1\n0\n3\n4\n5\n6\n7\n") << 2 << "Анна" << "Анна" << -1;
}

void TestGameElectrodes::loss()
{
    QFETCH(int, keyboardType);
    QFETCH(QByteArray, replaces);
    QFETCH(int, electrode);
    QFETCH(QString, firstName);
    QFETCH(QString, folder);
    QFETCH(int, window);
    SimulatorProcess web(QStringLiteral("websim.py"));
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    QVERIFY2(web.start({"--first-name", firstName}), qPrintable(web.stderrText()));
    QVERIFY2(headset.start(), qPrintable(headset.stderrText()));
    LoopbackConfig loopback;
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(web.port());
    loopback.headsetPort = headset.port();
    ProgramConfig config = loopback.make();
    config.language = 0;
    WorkScheme scheme = config.getCurrentScheme();
    scheme.keyboardType = keyboardType;
    config.replaceCurrentScheme(scheme);

    GameHubFixture fixture;
    // The file has to lie in the working folder before the hub starts, or the hub could come up
    // without the substitution.
    if (!replaces.isEmpty())
        fixture.writeFile(QStringLiteral("temp/electrode_replaces.txt"), replaces);
    MainWindow *hub = fixture.start(config);
    QVERIFY(hub);
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_MAIN));
    QVERIFY(hub->m_loggedIn);
    QVERIFY(hub->connectToEeg());
    // Commands wait for the headset's START, so that no counted delivery is sent before the hub
    // has started the stream.
    QVERIFY(!headset.waitForLine(QRegularExpression(QStringLiteral("^START"))).isEmpty());

    // An impedance of 10000 counts as off contact, the 1000 sent later as on.
    headset.send(QStringLiteral("imp %1 10000").arg(electrode));
    headset.send(QStringLiteral("send 101"));
    // The absence of an event cannot be waited for, so a second fault serves as the marker. Had
    // the substituted electrode raised an alarm in the first 101 deliveries, there would be two
    // events after the next 101, or its name would stand beside Po7.
    if (window < 0) {
        // The substituted electrode stays off while Po7 goes off too: the alarm names Po7 alone.
        headset.send(QStringLiteral("imp 1 10000"));
        headset.send(QStringLiteral("send 101"));
        QTRY_COMPARE_WITH_TIMEOUT(simEvents(web, 2001).size(), 1, 5000);
        QCOMPARE(simEvents(web, 2001).first().arguments.value("offlist").toString(), QStringLiteral("_Po7_"));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(simEvents(web, 2001).size(), 1, 5000);
    const QJsonObject alarm = simEvents(web, 2001).first().arguments;
    QCOMPARE(alarm.value("window").toInt(), window);
    QCOMPARE(alarm.value("charges").toInt(), 85);
    QCOMPARE(alarm.value("offlist").toString(), QStringLiteral("_P3_"));
    // No level has been opened here: the hub's run takes the message while the start screen is
    // current, and that screen is asked for state 3.
    QCOMPARE(hub->run.runState, int(LevelRun::STATE_SHOW_RESULT));
    QCOMPARE(hub->run.resultText, QStringLiteral("Следующие контакты отошли:  P3 "));
    QCOMPARE(hub->currentProceed()->m_requestedStateId, 3);
    QCOMPARE(hub->soundPlayer.media().request().url(), QUrl(QStringLiteral("qrc:/SOUNDS/error.wav")));

    // 202 deliveries off contact: a second alarm.
    headset.send(QStringLiteral("send 101"));
    QTRY_COMPARE_WITH_TIMEOUT(simEvents(web, 2001).size(), 2, 5000);

    // Contact back: 2002, and the pause before flashing.
    headset.send(QStringLiteral("imp %1 1000").arg(electrode));
    // A single delivery in contact ends the loss; the count of 101 applies to raising the alarm.
    headset.send(QStringLiteral("send 1"));
    QTRY_COMPARE_WITH_TIMEOUT(simEvents(web, 2002).size(), 1, 5000);
    QCOMPARE(simEvents(web, 2002).first().arguments.value("window").toInt(), window);
    QCOMPARE(hub->run.runState, int(LevelRun::STATE_WAIT_BEFORE_BLINK));
    QVERIFY(!hub->electrodesLost());

    // The recording went under the login and the safe first name and opens in an independent reader.
    const QString day = recordingDayFolder(fixture.path(QStringLiteral("Saved/user/") + folder));
    QVERIFY(!day.isEmpty());
    const QStringList bdf = QDir(day).entryList({folder + "_*.bdf"}, QDir::Files);
    // One file means that neither the loss nor the return of contact began another recording.
    QCOMPARE(bdf.size(), 1);
    // The hub is closed and destroyed first, so it no longer holds the recording when the other
    // reader opens it. The local hub pointer must not be used from here on.
    fixture.hub->close();
    fixture.hub.reset();
    // Placed after the hub's own checks, so they still run where the reader is not installed.
    if (!MneReader::available())
        QSKIP("MNE is not installed");
    const MneRecording recording = MneReader::read(day + QLatin1Char('/') + bdf.first(), false);
    QVERIFY2(recording.error.isEmpty(), qPrintable(recording.error));
}

// The web service and the classifier are emulated by the hub itself, so the headset is the one
// simulator needed.
void TestGameElectrodes::closingMidLevel()
{
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    QVERIFY2(headset.start(), qPrintable(headset.stderrText()));
    LoopbackConfig loopback;
    loopback.headsetPort = headset.port();
    ProgramConfig config = loopback.make();
    config.language = 0;
    config.webServiceEmulation = 1;
    config.classifierEmulation = 1;
    WorkScheme scheme = config.getCurrentScheme();
    scheme.countdown = 1;
    config.replaceCurrentScheme(scheme);
    GameHubFixture fixture;
    MainWindow *hub = fixture.start(config, {"TessalineGame", "-debugtab"});
    // A flash gets its onset with its frame, and the hidden window shows none; without this the
    // count of logged flashes below could not reach three.
    fixture.showFlashFrames();
    QVERIFY(hub);
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_MAIN));
    QVERIFY(hub->connectToEeg());
    QVERIFY(!headset.waitForLine(QRegularExpression(QStringLiteral("^START"))).isEmpty());
    headset.send(QStringLiteral("stream on"));
    hub->showNewWindow(PROCEED_ID_GAME_LEVEL);
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_LEVEL));
    hub->setMainTickPaused(false);

    // Flashing has begun in the level's own recording.
    auto flashes = [hub] {
        int n = 0;
        // Read afresh from disk at each poll, with the path asked again, because the level may
        // have begun a new log since the last one.
        for (const auto &event : readStimulLog(hub->getStimulLoggerInstance()->path))
            n += event.type == StimulLogger::CalibrationFlash ? 1 : 0;
        return n;
    };
    QVERIFY(waitFor([&] { return flashes() >= 3; }, 20000));
    // Copied while the hub exists: the logger is reached through it, and it is destroyed below.
    const QString log = hub->getStimulLoggerInstance()->path;
    fixture.hub->close();
    fixture.hub.reset();
    QVERIFY(!headset.waitForLine(QRegularExpression(QStringLiteral("^STOP"))).isEmpty());
    const auto events = readStimulLog(log);
    QCOMPARE(events.first().type, StimulLogger::RecordingStarted);
    int kept = 0;
    for (const auto &event : events)
        kept += event.type == StimulLogger::CalibrationFlash ? 1 : 0;
    // At least three, not an exact count, as more flashes may be logged between the last poll and
    // the close.
    QVERIFY(kept >= 3);
    // The signal file shares the log's base name: x_info.csv loses its last nine characters and
    // becomes x.bdf.
    QVERIFY(QFileInfo::exists(log.chopped(int(strlen("_info.csv"))) + QStringLiteral(".bdf")));
}

QTEST_MAIN(TestGameElectrodes)
#include "tst_gameelectrodes.moc"
