// The chat hub's headset feed against the headset and web-service simulators: conversion through the
// channel keys with a substituted electrode, the history, the electrode-loss alarm and its recovery,
// the recording and its stimulus log, the error check before a flash, the emulator, and a
// reconnection that never stalls the screens.
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include "testfiles.h"
#include "hubfixture.h"
#include "mnereader.h"
#include "simevents.h"
#include "simulatorprocess.h"
#include "speechqueue.h"
#include "stimullogreader.h"
#include "utility.h"
#include "vesk8device.h"

class TestMainWindowEeg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void feedConvertsRecordsAndRaisesTheAlarm();
    void checkErrorState_data();
    void checkErrorState();
    void minuteImpedanceReport_data();
    void minuteImpedanceReport();
    void emulationFeedsTheScreen();
    void reconnectionAgainstAMuteHeadsetKeepsTheTickRunning();
    void reconnectionStartsASecondRecording();
    void damagedPacketsOnlyAreLostData();
    void silentLinkCountsOnlyOnceDataFlows();
    void speechGoesThroughTheQueue_data();
    void speechGoesThroughTheQueue();

private:
    // The first log-in went through; the contacts state it asks for would mark the user logged in and
    // read the first name.
    bool loggedIn(MainWindow *hub);
    // Starts the web-service and headset simulators; config gets their loopback addresses.
    bool startSimulators(ProgramConfig &config, const QStringList &webArguments = {});
    // Starts both simulators and the hub, and connects the headset as state 6 does.
    MainWindow *startConnected(const QStringList &webArguments = {});

    std::unique_ptr<SimulatorProcess> m_web;
    std::unique_ptr<SimulatorProcess> m_headset;
    std::unique_ptr<HubFixture> m_fx;
};

void TestMainWindowEeg::init() { m_fx = std::make_unique<HubFixture>(); }

void TestMainWindowEeg::cleanup()
{
    m_fx.reset();
    m_headset.reset();
    m_web.reset();
}

bool TestMainWindowEeg::loggedIn(MainWindow *hub)
{
    if (!m_fx->waitShown(PROCEED_ID_START) || hub->currentProceed()->m_requestedStateId != 8)
        return false;
    hub->m_loggedIn = true;
    return hub->getWebserviceInstance()->getUserInfo();
}

bool TestMainWindowEeg::startSimulators(ProgramConfig &config, const QStringList &webArguments)
{
    m_web = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
    m_headset = std::make_unique<SimulatorProcess>(QStringLiteral("headsetsim.py"));
    if (!m_web->start(webArguments) || !m_headset->start())
        return false;
    LoopbackConfig loopback;
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(m_web->port());
    loopback.headsetPort = m_headset->port();
    config = loopback.make();
    return true;
}

MainWindow *TestMainWindowEeg::startConnected(const QStringList &webArguments)
{
    ProgramConfig config;
    if (!startSimulators(config, webArguments))
        return nullptr;
    // Electrode 2 carries electrode 0's signal.
    m_fx->writeFile(QStringLiteral("temp/electrode_replaces.txt"), "0\n1\n0\n3\n4\n5\n6\n7\n");
    MainWindow *hub = m_fx->start(config);
    if (!loggedIn(hub) || !hub->connectToEeg())
        return nullptr;
    if (m_headset->waitForLine(QRegularExpression(QStringLiteral("^START"))).isEmpty())
        return nullptr;
    return hub;
}

void TestMainWindowEeg::feedConvertsRecordsAndRaisesTheAlarm()
{
    MainWindow *hub = startConnected({"--first-name", "a/../b"});
    QVERIFY(hub);
    MainWindowProceedAbstract *proceed = hub->currentProceed();
    QCOMPARE(hub->m_eegWindowLength, 1000);
    m_headset->send("eeg 1 1000");
    m_headset->send("eeg 2 2000");
    m_headset->send("eeg 3 3000");
    m_headset->send("send 61");
    QTRY_COMPARE_WITH_TIMEOUT(hub->getReceivedPckCountFromStartRecord(), qint64(61 * 50 - 50), 5000);

    // The history keeps three windows; electrode 2 shows electrode 0's signal.
    QCOMPARE(hub->m_eegHistory.size(), 3000);
    const taqEegData newest = hub->m_eegHistory.last();
    QCOMPARE(newest[2], newest[0]);
    QVERIFY(newest[1] != newest[0]);
    QVERIFY(newest[3] != newest[0]);
    QVERIFY(hub->m_eegHistory.at(2999)[9] > hub->m_eegHistory.at(0)[9]);

    // The recording went under the login and the safe first name, with the -1 event of its start.
    const QString day = recordingDayFolder(m_fx->path(QStringLiteral("Saved/user/a___b")));
    QVERIFY(!day.isEmpty());
    const QDir folder(day);
    const QStringList bdf = folder.entryList({"*.bdf"}, QDir::Files);
    QCOMPARE(bdf.size(), 1);
    QVERIFY(bdf.first().startsWith(QStringLiteral("a___b_")));
    QVERIFY(hub->getStimulLoggerInstance()->path.endsWith(QStringLiteral("_info.csv")));
    QCOMPARE(readStimulLog(hub->getStimulLoggerInstance()->path).value(0).type, StimulLogger::RecordingStarted);

    // 100 deliveries with P3 off raise nothing, the 101st the alarm.
    m_headset->send("imp 0 10000");
    m_headset->send("send 99");
    QTRY_COMPARE_WITH_TIMEOUT(hub->lostDeliveries(), 99, 5000);
    m_headset->send("imp 0 1000");
    m_headset->send("send 1");
    QTRY_COMPARE_WITH_TIMEOUT(hub->lostDeliveries(), 0, 5000);
    m_headset->send("imp 0 10000");
    m_headset->send("send 100");
    QTRY_COMPARE_WITH_TIMEOUT(hub->lostDeliveries(), 100, 5000);
    QVERIFY(!hub->electrodesLost());
    m_headset->send("send 1");
    QTRY_VERIFY_WITH_TIMEOUT(hub->electrodesLost(), 5000);
    QCOMPARE(hub->mediaPlayer().media().request().url(), QUrl(QStringLiteral("qrc:/SOUNDS/error.wav")));
    QCOMPARE(proceed->m_requestedStateId, 3);
    QCOMPARE(proceed->m_errorText, QStringLiteral("Следующие контакты отошли:  P3 "));
    QTRY_VERIFY_WITH_TIMEOUT(!simEvents(*m_web, 2001).isEmpty(), 5000);
    const QJsonObject alarm = simEvents(*m_web, 2001).first().arguments;
    QCOMPARE(alarm.value("offlist").toString(), QStringLiteral("=_P3_"));

    // The first clean delivery clears it: event 2002, the countdown again, the dialog hidden.
    const qint64 before = hub->getReceivedPckCountFromStartRecord();
    m_headset->send("imp 0 1000");
    m_headset->send("send 1");
    QTRY_VERIFY_WITH_TIMEOUT(!hub->electrodesLost(), 5000);
    QCOMPARE(hub->getReceivedPckCountFromStartRecord(), before + 50);
    QCOMPARE(proceed->m_requestedStateId, 1);
    QVERIFY(!m_fx->spyCalls("hideDialog").isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!simEvents(*m_web, 2002).isEmpty(), 5000);

    // At closing the stimulus log is written; the BDF file opens in an independent reader.
    const QString bdfPath = folder.filePath(bdf.first());
    QString csv = bdfPath;
    csv.replace(QStringLiteral(".bdf"), QStringLiteral("_info.csv"));
    m_fx->hub->close();
    m_fx->hub.reset();
    QFile log(csv);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    QVERIFY(lines.size() >= 2);
    QVERIFY2(lines.at(1).split(';').value(1).trimmed() == "-1", lines.at(1).constData());
    if (!MneReader::available())
        QSKIP("MNE is not installed");
    const MneRecording recording = MneReader::read(bdfPath, false);
    QVERIFY2(recording.error.isEmpty(), qPrintable(recording.error));
    QVERIFY(recording.sampleCount > 0);
}

void TestMainWindowEeg::checkErrorState_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("eegEmulation");
    QTest::addColumn<bool>("authorized");
    QTest::addColumn<int>("stateBefore");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("error");
    QTest::newRow("all well") << true << false << true << 2 << true << QString();
    QTest::newRow("error state shown") << false << false << false << 3 << true << QString();
    QTest::newRow("headset away") << false << false << true << 2 << false << Utility::EEG_NOT_WORKING_STR;
    QTest::newRow("headset emulated") << false << true << true << 2 << true << QString();
    QTest::newRow("not calibrated") << true << false << false << 2 << false << Utility::WEB_SERVICE_IS_NOT_CALIBRATED;
}

void TestMainWindowEeg::checkErrorState()
{
    QFETCH(bool, connected);
    QFETCH(bool, eegEmulation);
    QFETCH(bool, authorized);
    QFETCH(int, stateBefore);
    QFETCH(bool, result);
    QFETCH(QString, error);
    ProgramConfig config;
    QVERIFY(startSimulators(config));
    config.eegEmulation = eegEmulation ? 1 : 0;
    MainWindow *hub = m_fx->start(config, {"Tessaline", "-debugtab"});
    QVERIFY(loggedIn(hub));
    if (connected)
        QVERIFY(hub->connectToEeg()); // emulation only marks the headset connected
    hub->getWebserviceInstance()->classifierAuthorized = authorized;
    MainWindowProceedAbstract *proceed = hub->currentProceed();
    proceed->m_currentStateId = proceed->m_requestedStateId = stateBefore;
    m_fx->clearSpy();
    QCOMPARE(hub->CheckErrorState(), result);
    QCOMPARE(proceed->m_errorText, error);
    QCOMPARE(proceed->m_requestedStateId, result ? stateBefore : 3);
    QCOMPARE(m_fx->spyCalls("showDialog").size(), result ? 0 : 1);
}

namespace {

// A delivery of the kind-4 headset with every electrode in contact; impedances (keys 12 to 21, on the
// first sample as the headset sends them) in kOhm, none when empty.
KELTO_EEG_DATA_LIST impedanceDelivery(const QList<double> &kOhm)
{
    KELTO_EEG_DATA_LIST list;
    for (int s = 0; s < 50; ++s) {
        QMap<int, double> map;
        for (int key = 1; key <= 8; ++key)
            map.insert(key, 0.001 * key);
        map.insert(9, (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4) | (1 << 5) | (1 << 6) | (1 << 7) | (1 << 8));
        map.insert(10, 2.0 * s);
        if (s == 0) {
            for (int j = 0; j < kOhm.size(); ++j)
                map.insert(12 + j, kOhm.at(j));
        }
        list.append(map);
    }
    return list;
}

// P3 (index 0) and Ground (index 9) as given, the rest 5 kOhm.
QList<double> impedances(double p3, double ground)
{
    QList<double> kOhm;
    for (int j = 0; j < 10; ++j)
        kOhm << 5.0;
    kOhm[0] = p3;
    kOhm[9] = ground;
    return kOhm;
}

} // namespace

void TestMainWindowEeg::minuteImpedanceReport_data()
{
    QTest::addColumn<bool>("webEmulation");
    QTest::addColumn<bool>("inMinute"); // the minute's deliveries carry impedances
    // P3 and Ground of the report, from which deliveries: none sent when empty.
    QTest::addColumn<QList<double>>("reported");
    QTest::newRow("extremes of the whole minute") << false << true << QList<double>{7, 30, 2, 8};
    QTest::newRow("no impedance in the minute: the next delivery with them") << false << false
                                                                             << QList<double>{9, 9, 4, 4};
    QTest::newRow("web-service emulation") << true << true << QList<double>{};
}

void TestMainWindowEeg::minuteImpedanceReport()
{
    QFETCH(bool, webEmulation);
    QFETCH(bool, inMinute);
    QFETCH(QList<double>, reported);
    MainWindow *hub = nullptr;
    if (webEmulation) {
        ProgramConfig config;
        QVERIFY(startSimulators(config));
        config.webServiceEmulation = 1;
        hub = m_fx->start(config, {"Tessaline", "-debugtab"});
        QVERIFY(m_fx->waitShown(PROCEED_ID_START));
        QVERIFY(hub->connectToEeg());
    } else {
        hub = startConnected();
    }
    QVERIFY(hub);
    KeltoEegDevice &device = hub->eegDevice();
    const auto deliver = [&](const QList<double> &kOhm) { emit device.OnUpdateData(KELTO_EEG_DEVICE_VESK8, impedanceDelivery(kOhm)); };

    // Within the minute: nothing is reported.
    deliver(inMinute ? impedances(7, 8) : QList<double>{});
    hub->advanceClock(30000);
    deliver(inMinute ? impedances(30, 2) : QList<double>{});
    hub->advanceClock(30500);
    // The minute is over: a delivery without impedances reports what the minute had.
    deliver({});
    deliver(impedances(9, 4));
    // The report restarted the minute: this one goes into the next.
    deliver(impedances(1, 1));
    if (reported.isEmpty()) {
        QTest::qWait(1000);
        QVERIFY(simEvents(*m_web).isEmpty());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!simEvents(*m_web, 2004).isEmpty(), 5000);
    QTest::qWait(300);
    const QList<SimEvent> reports = simEvents(*m_web, 2004);
    QCOMPARE(reports.size(), 1);
    const QJsonObject arguments = reports.first().arguments;
    QStringList names = arguments.keys();
    names.removeAll(QStringLiteral("source"));
    QCOMPARE(names.size(), 22);
    QCOMPARE(arguments.value("rx_min_P3").toDouble(), reported.at(0));
    QCOMPARE(arguments.value("rx_max_P3").toDouble(), reported.at(1));
    QCOMPARE(arguments.value("rx_min_Ground").toDouble(), reported.at(2));
    QCOMPARE(arguments.value("rx_max_Ground").toDouble(), reported.at(3));
    QCOMPARE(arguments.value("rx_min_O1").toDouble(), 5.0);
    QCOMPARE(arguments.value("window").toInt(), int(PROCEED_ID_START));
    QVERIFY(arguments.contains("charges"));
}

void TestMainWindowEeg::emulationFeedsTheScreen()
{
    ProgramConfig config = LoopbackConfig().make();
    config.eegEmulation = 1;
    config.webServiceEmulation = 1;
    MainWindow *hub = m_fx->start(config, {"Tessaline", "-debugtab"});
    QVERIFY(m_fx->waitShown(PROCEED_ID_START));
    QVERIFY(hub->m_eegHistory.isEmpty());
    QVERIFY(hub->connectToEeg());
    QVERIFY(hub->eegConnected());
    // 50 samples every 100 ms, nothing counted as a lost electrode, no recording.
    QTRY_VERIFY_WITH_TIMEOUT(hub->m_eegHistory.size() >= 500, 3000);
    QCOMPARE(hub->m_eegHistory.size() % 50, 0);
    QVERIFY(!hub->electrodesLost());
    QCOMPARE(hub->lostDeliveries(), 0);
    QVERIFY(!QDir(m_fx->path(QStringLiteral("Saved"))).exists());
}

void TestMainWindowEeg::reconnectionAgainstAMuteHeadsetKeepsTheTickRunning()
{
    MainWindow *hub = startConnected();
    QVERIFY(hub);
    m_headset->send("send 2");
    QTRY_VERIFY_WITH_TIMEOUT(!hub->m_eegHistory.isEmpty(), 5000);
    m_headset->send("mute on");
    m_headset->send("drop");
    // Silence for more than 350 ticks ends the connection; the first attempt follows 1000 ticks on.
    QTRY_VERIFY_WITH_TIMEOUT(!hub->eegConnected(), 8000);
    QVERIFY(!m_fx->spyCalls("showDialog").isEmpty());
    QVERIFY(hub->reconnectCountdown() > 990); // counting down from 1000, one tick each 10 ms
    hub->setReconnectCountdown(2);
    QTRY_VERIFY_WITH_TIMEOUT(hub->reconnecting(), 2000);
    QCOMPARE(hub->reconnectCountdown(), 100);

    // The attempt hangs on the mute headset; the main tick keeps its pace meanwhile.
    hub->currentProceed()->m_requestedStateId = 0;
    hub->setMainTickPaused(false);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    while (clock.elapsed() < 1500 && hub->reconnecting()) {
        QTest::qWait(10);
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
        longest = std::max<qint64>(longest, hub->m_tickLength);
    }
    hub->setMainTickPaused(true);
    QVERIFY(hub->reconnecting()); // still waiting for the headset's first bytes
    QVERIFY2(longest < 500, qPrintable(QString::number(longest)));
    QVERIFY(!hub->eegConnected());
}

// A headset that sends nothing but damaged packets: after two replays the feed is silent, so
// "ЭЭГ недоступно!" follows once the silence count is out (351 ticks, seconds on a loaded machine)
// and the link is made again; the new link, still damaged, does not count as connected.
void TestMainWindowEeg::damagedPacketsOnlyAreLostData()
{
    MainWindow *hub = startConnected();
    QVERIFY(hub);
    m_headset->send("send 2");
    QTRY_VERIFY_WITH_TIMEOUT(!hub->m_eegHistory.isEmpty(), 5000);
    m_fx->clearSpy();
    m_headset->send("corrupt crc 100000");
    m_headset->send("stream on");
    QTRY_VERIFY_WITH_TIMEOUT(!hub->eegConnected(), 20000);
    QVERIFY(m_fx->spyCalls("showDialog").contains(QStringLiteral("showDialog(string:%1)").arg(Utility::EEG_NOT_WORKING_STR)));
    QVERIFY(!hub->electrodesLost());
    hub->currentProceed()->m_requestedStateId = 0;
    hub->setReconnectCountdown(2);
    QVERIFY(!m_headset->waitForLine(QRegularExpression(QStringLiteral("^CONNECTED")), 10000).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(hub->eegAwaitingData(), 10000);
    QVERIFY(m_fx->waitLog(QStringLiteral("Связь с устройством установлена, ожидание данных")));
    QTest::qWait(1000);
    QVERIFY(!hub->eegConnected());
    QCOMPARE(hub->currentProceed()->m_requestedStateId, 0);
}

// A link that connects and sends nothing: no countdown until the first delivery, then one.
void TestMainWindowEeg::silentLinkCountsOnlyOnceDataFlows()
{
    MainWindow *hub = startConnected();
    QVERIFY(hub);
    m_headset->send("send 2");
    QTRY_VERIFY_WITH_TIMEOUT(!hub->m_eegHistory.isEmpty(), 5000);
    auto *device = qobject_cast<Vesk8Device *>(hub->eegDevice().Device());
    QVERIFY(device);
    device->SetConnectTimeouts(2000, 300);
    m_headset->send("mute on");
    m_headset->send("drop");
    QTRY_VERIFY_WITH_TIMEOUT(!hub->eegConnected(), 8000);
    MainWindowProceedAbstract *proceed = hub->currentProceed();
    proceed->m_requestedStateId = 0;
    hub->setReconnectCountdown(2);
    QTRY_VERIFY_WITH_TIMEOUT(hub->eegAwaitingData(), 5000);
    QTest::qWait(1000);
    QVERIFY(!hub->eegConnected());
    QCOMPARE(proceed->m_requestedStateId, 0);

    m_headset->send("mute off");
    m_headset->send("timesync");
    m_headset->send("header");
    m_headset->send("send 1");
    QTRY_VERIFY_WITH_TIMEOUT(hub->eegConnected(), 5000);
    QVERIFY(!hub->eegAwaitingData());
    QCOMPARE(proceed->m_requestedStateId, 1);
}

void TestMainWindowEeg::reconnectionStartsASecondRecording()
{
    MainWindow *hub = startConnected({"--first-name", "Anna"});
    QVERIFY(hub);
    m_headset->send("send 2");
    QTRY_VERIFY_WITH_TIMEOUT(!hub->m_eegHistory.isEmpty(), 5000);
    MainWindowProceedAbstract *proceed = hub->currentProceed();
    // The window is never shown here: each flash's frame is reported shown as the flush would.
    proceed->fixNewStimul({0}, StimulLogger::CalibrationFlash);
    hub->flashFrameShown();
    proceed->fixNewStimul({1}, StimulLogger::CalibrationFlash);
    hub->flashFrameShown();
    const QString firstLog = hub->getStimulLoggerInstance()->path;

    m_headset->send("drop");
    QTRY_VERIFY_WITH_TIMEOUT(!hub->eegConnected(), 8000);
    hub->setReconnectCountdown(2);
    // The reconnection counts with the first delivery.
    QVERIFY(!m_headset->waitForLine(QRegularExpression(QStringLiteral("^START")), 10000).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(hub->eegAwaitingData(), 10000);
    QVERIFY(!hub->eegConnected());
    m_headset->send("send 1");
    QTRY_VERIFY_WITH_TIMEOUT(hub->eegConnected(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(hub->getStimulLoggerInstance()->path != firstLog, 5000);

    // The first log got its flashes when the second recording began; nothing was deleted.
    QFile log(firstLog);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QStringList types;
    for (const QByteArray &line : log.readAll().split('\n').mid(1)) {
        if (!line.isEmpty())
            types << QString::fromLatin1(line.split(';').value(1).trimmed());
    }
    QCOMPARE(types, (QStringList{"-1", "3", "3"}));
    const QDir folder = QFileInfo(firstLog).dir();
    QCOMPARE(folder.entryList({"*.bdf"}, QDir::Files).size(), 2);
    QCOMPARE(readStimulLog(hub->getStimulLoggerInstance()->path).value(0).type, StimulLogger::RecordingStarted);
}

void TestMainWindowEeg::speechGoesThroughTheQueue_data()
{
    QTest::addColumn<int>("soundsOff");
    QTest::addColumn<QString>("arguments"); // what the fake padsp was given, empty for nothing started
    QTest::newRow("Russian") << 0 << "--tts --language russian";
    QTest::newRow("sounds off") << 1 << "";
}

void TestMainWindowEeg::speechGoesThroughTheQueue()
{
    QFETCH(int, soundsOff);
    QFETCH(QString, arguments);
    QTemporaryDir bin;
    const QByteArray script = "#!/bin/sh\nshift\necho \"$@\" > " + QFile::encodeName(bin.filePath("args.tmp"))
                              + "\ncat > " + QFile::encodeName(bin.filePath("stdin")) + "\nmv "
                              + QFile::encodeName(bin.filePath("args.tmp")) + " " + QFile::encodeName(bin.filePath("args"))
                              + "\n";
    for (const char *name : {"padsp", "festival"}) {
        QFile file(bin.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    ProgramConfig config = LoopbackConfig().make();
    config.webServiceEmulation = 1;
    config.language = 0;
    config.soundsOff = soundsOff;
    MainWindow *hub = m_fx->start(config, {"Tessaline", "-debugtab"});
    QVERIFY(m_fx->waitShown(PROCEED_ID_START));
    hub->AddToSpeechQueue(SpeechData(QStringLiteral("Привет; \"$(ls)\"")));
    if (arguments.isEmpty()) {
        QTest::qWait(300);
        QVERIFY(!QFile::exists(bin.filePath("args")));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(bin.filePath("args")), 5000);
        QFile args(bin.filePath("args"));
        QVERIFY(args.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(args.readAll()).trimmed(), arguments);
        QFile input(bin.filePath("stdin"));
        QVERIFY(input.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(input.readAll()), QStringLiteral("Привет; \"$(ls)\"\n"));
    }
    QVERIFY(hub->speechQueue()->phrases().isEmpty());
    qputenv("PATH", path);
}

QTEST_MAIN(TestMainWindowEeg)
#include "tst_mainwindoweeg.moc"
