// The calibration window's EEG path and end on the fake hub, the clock and the ticks stepped, with
// synthetic deliveries of a kind-4 headset: electrode loss and recovery, the silent headset and its
// reconnection schedule, the minute impedance report, the result request, the result with its
// events and upload, the dialog's buttons and the classifier's error limit. Events are read back
// from the web-service simulator.
// needs: serial (the hub writes the day log beside the tests)
#include <QDir>
#include <QUdpSocket>
#include <QtEndian>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "../chat/simevents.h"
#include "calibrationfixture.h"
#include "simulatorprocess.h"
#include "testfiles.h"
#include "stimullogreader.h"

namespace {

// Every electrode of a kind-4 headset in contact: bits 1 to 8.
constexpr qint64 ALL_CONTACT = 0x1FE;
constexpr qint64 P3_O1_OFF = ALL_CONTACT & ~(qint64(1) << 2) & ~(qint64(1) << 5);
constexpr int SAMPLE_MS = 2;

} // namespace

class TestCalibrationFormEeg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void electrodeLoss_data();
    void electrodeLoss();
    void silenceAndReconnection();
    void emptyDeliveryAndAFolderThatCannotBeMade();
    void minuteImpedanceReport_data();
    void minuteImpedanceReport();
    void epochsThenTheResultRequest();
    void result_data();
    void result();
    void resultButtons_data();
    void resultButtons();
    void countdownEndingWithAKnownResult();
    void classifierErrorLimit();

private:
    // The configuration of a short run; with web, against the web-service simulator.
    void configure(bool web);
    void build();
    // One main tick of ms.
    void tick(int ms = 10);
    // Countdown (1 s), target display (4 s) and pause (2 s) run down to the blinking.
    bool runToBlinking();
    // Ticks of 10 ms, each with 10 ms of samples and its flash shown, until the state comes.
    bool runUntil(int state, int maxTicks);
    // count samples from the current device time on; the electrode keys carry the device time.
    KELTO_EEG_DATA_LIST delivery(int count = 10, qint64 mask = ALL_CONTACT, const QMap<int, double> &extra = {});
    void deliver(int times, qint64 mask = ALL_CONTACT);
    QList<SimEvent> events(int code) { return simEvents(*m_web, code); }
    bool waitEvents(int code, int count);

    // The classifier's end of the UDP link: each packet once (the link resends unanswered ones under
    // their number), read on every tick, as a socket's buffer holds only a few epochs.
    void readClassifier();
    std::unique_ptr<QUdpSocket> m_classifier;
    QMap<quint32, QByteArray> m_packets;

    QString m_previousDir;
    std::unique_ptr<SimulatorProcess> m_web;
    std::unique_ptr<CalibrationRun> m_run;
    FakeAdminHub *m_hub = nullptr;
    qint64 m_deviceMs = 10000;
};

void TestCalibrationFormEeg::init()
{
    m_run = std::make_unique<CalibrationRun>();
    m_hub = &m_run->hub;
    // Recordings go below the working directory.
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_run->dir.path());
    m_hub->m_now = 1000000;
    m_deviceMs = 10000;
    for (int i = 0; i < 8; ++i)
        g_ElectrodeReplacesList[i] = i;
}

void TestCalibrationFormEeg::cleanup()
{
    if (m_run)
        m_run->form.reset();
    QDir::setCurrent(m_previousDir);
    m_run.reset();
    m_hub = nullptr;
    m_web.reset();
    m_classifier.reset();
    m_packets.clear();
}

void TestCalibrationFormEeg::configure(bool web)
{
    ProgramConfig &config = m_hub->m_config;
    if (web) {
        m_web = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
        QVERIFY(m_web->start());
        config.webServiceAddress = QStringLiteral("http://127.0.0.1:%1").arg(m_web->port());
    }
    config.webServiceEmulation = web ? 0 : 1;
    config.soundsOff = 1;
    config.respondentName = QStringLiteral("R7");
    m_run->scheme(shortCalibration);
}

void TestCalibrationFormEeg::build()
{
    m_run->build();
    m_hub->clearCalls();
}

void TestCalibrationFormEeg::tick(int ms)
{
    m_run->tick(ms);
}

bool TestCalibrationFormEeg::runToBlinking()
{
    for (int ms : {1000, 4000, 2000}) {
        m_hub->advance(ms);
        tick(0);
    }
    return m_run->form->calibrationState() == CalibrationForm::Blinking;
}

bool TestCalibrationFormEeg::runUntil(int state, int maxTicks)
{
    for (int i = 0; i < maxTicks && m_run->form->calibrationState() != state; ++i) {
        m_run->form->onNewEegData(KELTO_EEG_DEVICE_VESK8, delivery(5));
        tick(10);
        m_run->form->flashFrameShown();
        readClassifier();
    }
    return m_run->form->calibrationState() == state;
}

void TestCalibrationFormEeg::readClassifier()
{
    while (m_classifier && m_classifier->hasPendingDatagrams()) {
        QByteArray datagram(int(m_classifier->pendingDatagramSize()), '\0');
        m_classifier->readDatagram(datagram.data(), datagram.size());
        if (datagram.size() >= 46)
            m_packets.insert(qFromLittleEndian<quint32>(datagram.constData()), datagram);
    }
}

KELTO_EEG_DATA_LIST TestCalibrationFormEeg::delivery(int count, qint64 mask, const QMap<int, double> &extra)
{
    KELTO_EEG_DATA_LIST list;
    for (int i = 0; i < count; ++i) {
        QMap<int, double> map = extra;
        // In the classifier's packets (value x 1e6 as int32) the ms times 1000.
        for (int key = 1; key <= 8; ++key)
            map.insert(key, double(m_deviceMs) * 1e-3);
        map.insert(9, double(mask));
        map.insert(10, double(m_deviceMs));
        list.append(map);
        m_deviceMs += SAMPLE_MS;
    }
    return list;
}

void TestCalibrationFormEeg::deliver(int times, qint64 mask)
{
    for (int i = 0; i < times; ++i)
        m_run->form->onNewEegData(KELTO_EEG_DEVICE_VESK8, delivery(10, mask));
}

bool TestCalibrationFormEeg::waitEvents(int code, int count)
{
    QElapsedTimer clock;
    clock.start();
    while (events(code).size() < count && clock.elapsed() < 5000)
        QTest::qWait(20);
    return events(code).size() == count;
}

void TestCalibrationFormEeg::electrodeLoss_data()
{
    QTest::addColumn<bool>("web");
    QTest::addColumn<bool>("blinking");
    QTest::addColumn<int>("ignore");
    QTest::addColumn<int>("eegEmulation");
    QTest::newRow("state 1") << true << true << 0 << 0;
    QTest::newRow("state 0 waits for the state to change") << true << false << 0 << 0;
    QTest::newRow("ignore switch") << false << true << 1 << 0;
    QTest::newRow("EEG emulation") << false << true << 0 << 1;
}

void TestCalibrationFormEeg::electrodeLoss()
{
    QFETCH(bool, web);
    QFETCH(bool, blinking);
    QFETCH(int, ignore);
    QFETCH(int, eegEmulation);
    configure(web);
    m_hub->m_config.ignoreElectrodeLoss = ignore;
    m_hub->m_config.eegEmulation = eegEmulation;
    build();
    m_run->form->OnUpdateBatteryState(77);
    if (blinking)
        QVERIFY(runToBlinking());
    const int before = m_run->form->calibrationState();

    deliver(100, P3_O1_OFF);
    QCOMPARE(m_run->form->calibrationState(), before);
    deliver(1, P3_O1_OFF);
    if (ignore || eegEmulation) {
        deliver(200, P3_O1_OFF);
        deliver(1);
        QCOMPARE(m_run->form->calibrationState(), before);
        return;
    }
    if (!blinking) {
        // The count goes on through the countdown; the first lost delivery after it reports.
        QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Countdown));
        m_hub->advance(1000);
        tick(0);
        QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::TargetDisplay));
        deliver(1, P3_O1_OFF);
    }
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::ErrorDisplay));
    QCOMPARE(m_run->form->messageText(), QString::fromUtf8("Следующие контакты отошли:  P3  O1 "));
    QVERIFY(waitEvents(2001, 1));
    const QJsonObject loss = events(2001).first().arguments;
    QCOMPARE(loss.value("offlist").toString(), QStringLiteral("_P3_O1_"));
    QCOMPARE(loss.value("window").toInt(), 6);
    QCOMPARE(loss.value("charges").toInt(), 77);
    QCOMPARE(loss.value("source").toString(), QStringLiteral("admin"));

    // A loss that lasts is reported again after 101 more deliveries.
    deliver(100, P3_O1_OFF);
    QTest::qWait(200);
    QCOMPARE(events(2001).size(), 1);
    deliver(1, P3_O1_OFF);
    QVERIFY(waitEvents(2001, 2));

    deliver(1);
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::PauseBeforeBlink));
    QVERIFY(waitEvents(2002, 1));
    QCOMPARE(events(2002).first().arguments.value("charges").toInt(), 77);
    QVERIFY(!events(2002).first().arguments.contains("offlist"));
}

void TestCalibrationFormEeg::silenceAndReconnection()
{
    configure(false);
    build();
    // Silence during the countdown is no loss.
    for (int i = 0; i < 400; ++i)
        m_run->form->onTimerEeg();
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Countdown));
    QVERIFY(runToBlinking());
    deliver(1);
    for (int i = 0; i < 350; ++i)
        m_run->form->onTimerEeg();
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Blinking));
    m_run->form->onTimerEeg();
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::ErrorDisplay));
    QCOMPARE(m_run->form->messageText(), QString::fromUtf8("ЭЭГ не отвечает!"));
    QCOMPARE(m_hub->count("stopEegDevice"), 1);

    // The first attempt 1000 ticks after the loss, each failed one retried 500 ticks later; the
    // outcome comes from the event loop and is read on a later tick.
    m_hub->m_startEegResult = false;
    QList<int> attempts;
    for (int t = 1; t <= 2001; ++t) {
        const int before = m_hub->count("startEegDeviceAsync");
        m_run->form->onTimerEeg();
        if (m_hub->count("startEegDeviceAsync") > before)
            attempts << t;
        QCoreApplication::processEvents();
    }
    QCOMPARE(attempts, (QList<int>{1000, 1500, 2000}));
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::ErrorDisplay));

    m_hub->m_startEegResult = true;
    for (int t = 0; t < 499; ++t) {
        m_run->form->onTimerEeg();
        QCoreApplication::processEvents();
    }
    QCOMPARE(m_hub->count("startEegDeviceAsync"), 4);
    m_run->form->onTimerEeg();
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Countdown));
    // The next delivery starts a second recording.
    const int recordings = m_hub->logLines().filter(QString::fromUtf8("Начинаем запись данных с ЭЭГ")).size();
    deliver(1);
    QTRY_COMPARE(m_hub->logLines().filter(QString::fromUtf8("Начинаем запись данных с ЭЭГ")).size(), recordings + 1);
    QVERIFY(m_run->form->pendingEpochs().isEmpty());
    // A working headset counts its silence afresh: 350 ticks in state 0 are nothing.
    for (int i = 0; i < 400; ++i)
        m_run->form->onTimerEeg();
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Countdown));
}

void TestCalibrationFormEeg::emptyDeliveryAndAFolderThatCannotBeMade()
{
    configure(false);
    // A file where the recordings' folder belongs.
    QVERIFY(writeFileBytes(QDir::current().filePath(QStringLiteral("Saved")), "not a folder"));
    build();
    QVERIFY(runToBlinking());
    // An empty delivery is a headset that is there: it starts no recording and checks no contact.
    for (int i = 0; i < 300; ++i)
        m_run->form->onTimerEeg();
    m_run->form->onNewEegData(KELTO_EEG_DEVICE_VESK8, {});
    for (int i = 0; i < 300; ++i)
        m_run->form->onTimerEeg();
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Blinking));
    QVERIFY(!m_run->logHas(QString::fromUtf8("Начинаем запись данных")));
    QVERIFY(!m_run->logHas(QString::fromUtf8("Папка записи ЭЭГ не создана")));

    deliver(1, P3_O1_OFF);
    QTRY_VERIFY(m_run->logHas(QString::fromUtf8("Папка записи ЭЭГ не создана")));
    QVERIFY(!m_run->logHas(QString::fromUtf8("Начинаем запись данных")));
    // The run goes on without a recording, and its end uploads nothing.
    QVERIFY(runUntil(CalibrationForm::WaitEpochs, 3000));
    m_run->form->onCalibrationEnd(70, 80);
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Message));
    QCOMPARE(m_hub->count("OnCalibrationEnd"), 1);
}

void TestCalibrationFormEeg::minuteImpedanceReport_data()
{
    QTest::addColumn<bool>("web");
    QTest::addColumn<bool>("impedances");
    QTest::newRow("the whole minute's extremes") << true << true;
    QTest::newRow("no impedances") << true << false;
}

void TestCalibrationFormEeg::minuteImpedanceReport()
{
    QFETCH(bool, web);
    QFETCH(bool, impedances);
    configure(web);
    build();
    const auto withImpedance = [&](double p3, double ground) {
        QMap<int, double> extra;
        if (impedances) {
            extra.insert(12, p3);
            extra.insert(21, ground);
        }
        m_run->form->onNewEegData(KELTO_EEG_DEVICE_VESK8, delivery(5, ALL_CONTACT, extra));
    };
    // Early in the minute, then just before it is over, then after: all three count.
    withImpedance(30.0, 5.0);
    m_hub->advance(30000);
    withImpedance(10.0, 9.0);
    m_hub->advance(29999);
    withImpedance(20.0, 1.0);
    m_hub->advance(1);
    withImpedance(25.0, 2.0);
    // A marker that follows any report in the client's queue.
    m_run->form->onButtonClicked(1003);
    QVERIFY(waitEvents(2, 1));
    if (!impedances) {
        QCOMPARE(events(2004).size(), 0);
        return;
    }
    QCOMPARE(events(2004).size(), 1);
    const QJsonObject report = events(2004).first().arguments;
    QCOMPARE(report.value("rx_min_P3").toDouble(), 10.0);
    QCOMPARE(report.value("rx_max_P3").toDouble(), 30.0);
    QCOMPARE(report.value("rx_min_Ground").toDouble(), 1.0);
    QCOMPARE(report.value("rx_max_Ground").toDouble(), 9.0);
    QCOMPARE(report.value("rx_min_O1").toDouble(), 99999.0);
    QCOMPARE(report.value("rx_max_Ref").toDouble(), -99999.0);
    QCOMPARE(report.value("window").toInt(), 6);
    QVERIFY(report.contains("charges"));
    // The next minute starts from nothing.
    m_hub->advance(59000);
    withImpedance(50.0, 50.0);
    m_run->form->onButtonClicked(1003);
    QVERIFY(waitEvents(2, 2));
    QCOMPARE(events(2004).size(), 1);
}

void TestCalibrationFormEeg::epochsThenTheResultRequest()
{
    m_classifier = std::make_unique<QUdpSocket>();
    QVERIFY(m_classifier->bind(QHostAddress(QHostAddress::LocalHost), 0));
    configure(true);
    m_hub->m_config.classifierPort = m_classifier->localPort();
    build();
    QVERIFY(runUntil(CalibrationForm::Blinking, 1000));
    QVERIFY(runUntil(CalibrationForm::WaitEpochs, 3000));
    // The last flashes still wait for their second half.
    QVERIFY(!m_run->form->pendingEpochs().isEmpty());
    QVERIFY(runUntil(CalibrationForm::Message, 200));
    QCOMPARE(m_run->form->messageText(), QString::fromUtf8("Жду результатов калибровки..."));
    QVERIFY(waitEvents(1002, 1));

    const auto resultRequested = [this] {
        readClassifier();
        for (const QByteArray &p : qAsConst(m_packets)) {
            if (qFromLittleEndian<quint16>(p.constData() + 44) == 200)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(resultRequested(), 5000);
    const QList<StimulLogger::EventSample> log = readStimulLog(m_run->form->stimulLogger().path);
    QList<qint64> flashTimes;
    for (const StimulLogger::EventSample &e : log) {
        if (e.type == StimulLogger::CalibrationFlash)
            flashTimes << e.time;
    }
    QCOMPARE(flashTimes.size(), 28); // 2 targets, each row and column once
    int epochs = 0;
    for (const QByteArray &p : qAsConst(m_packets)) {
        const quint16 type = qFromLittleEndian<quint16>(p.constData() + 44);
        if (type != 10 && type != 11)
            continue;
        QCOMPARE(p.size(), 46 + 1000 * 32);
        QList<qint64> ms;
        for (int i = 0; i < 1000; ++i)
            ms << qRound64(qFromLittleEndian<qint32>(p.constData() + 46 + i * 32) / 1000.0);
        for (int i = 1; i < 1000; ++i)
            QCOMPARE(ms[i] - ms[i - 1], qint64(i == 500 ? 2 * SAMPLE_MS : SAMPLE_MS));
        // The flash lies between the sample left out and the next.
        const qint64 flash = flashTimes.value(epochs);
        QVERIFY2(ms[499] + SAMPLE_MS < flash + 1 && flash <= ms[500],
                 qPrintable(QStringLiteral("flash %1, samples %2 | %3").arg(flash).arg(ms[499]).arg(ms[500])));
        ++epochs;
    }
    QCOMPARE(epochs, 28);
}

void TestCalibrationFormEeg::result_data()
{
    QTest::addColumn<bool>("web");
    QTest::addColumn<bool>("whileBlinking");
    QTest::addColumn<int>("cl0");
    QTest::addColumn<int>("cl1");
    QTest::newRow("60/59") << true << false << 60 << 59;
    // The fake hub's headset records nothing: no file, no upload.
    QTest::newRow("60/60 without a recording") << true << false << 60 << 60;
    QTest::newRow("web-service emulation") << false << false << 70 << 80;
    QTest::newRow("while blinking") << false << true << 61 << 62;
}

void TestCalibrationFormEeg::result()
{
    QFETCH(bool, web);
    QFETCH(bool, whileBlinking);
    QFETCH(int, cl0);
    QFETCH(int, cl1);
    configure(web);
    build();
    if (whileBlinking)
        QVERIFY(runUntil(CalibrationForm::Blinking, 1000));
    else
        deliver(1);
    m_run->form->onCalibrationEnd(cl0, cl1);
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Message));
    QCOMPARE(m_run->form->messageText(), QStringLiteral("Точность калибровки %1/%2").arg(cl0).arg(cl1));
    QCOMPARE(m_hub->calls({"OnCalibrationEnd"}), QStringList{QStringLiteral("OnCalibrationEnd(%1,%2)").arg(cl0).arg(cl1)});
    // The log ends with the run's end, written out before any upload.
    const QList<StimulLogger::EventSample> log = readStimulLog(m_run->form->stimulLogger().path);
    QVERIFY(!log.isEmpty());
    QCOMPARE(log.first().type, StimulLogger::RecordingStarted);
    QCOMPARE(log.last().type, StimulLogger::RunEnded);
    if (whileBlinking) {
        const int flashes = readStimulLog(m_run->form->stimulLogger().path).size();
        QVERIFY(!runUntil(CalibrationForm::Blinking, 300));
        QCOMPARE(readStimulLog(m_run->form->stimulLogger().path).size(), flashes);
    }
    if (!web)
        return;
    QVERIFY(waitEvents(1003, 1));
    QCOMPARE(events(1003).first().arguments.value("cl0").toInt(), cl0);
    QCOMPARE(events(1003).first().arguments.value("cl1").toInt(), cl1);
    m_run->form->onButtonClicked(1003);
    QVERIFY(waitEvents(2, 1));
    QVERIFY(m_web->linesMatching(QRegularExpression("classificatorbdf")).isEmpty());
}

void TestCalibrationFormEeg::resultButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("Повтор") << 1001;
    QTest::newRow("В чат") << 1002;
    QTest::newRow("Назад") << 1003;
}

void TestCalibrationFormEeg::resultButtons()
{
    QFETCH(int, button);
    configure(true);
    build();
    deliver(1);
    m_run->form->onCalibrationEnd(60, 59);
    QVERIFY(waitEvents(1001, 1));
    m_hub->clearCalls();
    m_run->form->onButtonClicked(button);
    switch (button) {
    case 1001: {
        QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Countdown));
        QCOMPARE(m_run->form->targets().size(), 2);
        QVERIFY(m_run->form->pendingEpochs().isEmpty());
        QCOMPARE(m_hub->count("OnCalibrationReset"), 1);
        QVERIFY(waitEvents(1001, 2));
        // The next delivery starts a new recording pair; the first log keeps its end.
        const QString first = m_run->form->stimulLogger().path;
        m_hub->advance(1000);
        deliver(1);
        QVERIFY(m_run->form->stimulLogger().path != first);
        QCOMPARE(readStimulLog(first).last().type, StimulLogger::RunEnded);
        // The countdown runs again, and with no result known a target is shown.
        m_hub->advance(1000);
        tick(0);
        QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::TargetDisplay));
        break;
    }
    case 1002:
        QCOMPARE(m_hub->calls({"startChatting", "showNewWindow"}), QStringList{"startChatting"});
        break;
    case 1003: {
        QCOMPARE(m_hub->calls({"startChatting", "showNewWindow"}), QStringList{"showNewWindow(1)"});
        m_run->form.reset();
        QVERIFY(waitEvents(2, 2));
        const QList<SimEvent> closed = events(2);
        QCOMPARE(closed[0].arguments.value("by_button").toInt(), 1);
        QCOMPARE(closed[0].arguments.value("window").toInt(), 6);
        QVERIFY(!closed[1].arguments.contains("by_button"));
        QCOMPARE(closed[1].arguments.value("window").toInt(), 6);
        break;
    }
    }
}

void TestCalibrationFormEeg::countdownEndingWithAKnownResult()
{
    configure(false);
    build();
    QVERIFY(runUntil(CalibrationForm::Blinking, 1000));
    m_run->form->onCalibrationEnd(60, 59);
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Message));
    const QString first = m_run->form->stimulLogger().path;
    const QList<int> targets = m_run->form->targets();
    const int target = m_run->form->currentTarget();

    // The headset falls silent under the result and comes back: the countdown runs again.
    for (int i = 0; i < 351; ++i)
        m_run->form->onTimerEeg();
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::ErrorDisplay));
    m_hub->m_startEegResult = true;
    for (int t = 0; t < 1100 && m_run->form->calibrationState() != CalibrationForm::Countdown; ++t) {
        m_run->form->onTimerEeg();
        QCoreApplication::processEvents();
    }
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Countdown));
    deliver(1);

    // Its end shows the result with its buttons, and only that: no target drawn, marked or recorded,
    // nothing flashed, for longer than a target display and its pause.
    m_hub->advance(1000);
    tick(0);
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Message));
    QCOMPARE(m_run->form->messageText(), QStringLiteral("Точность калибровки 60/59"));
    QCOMPARE(m_run->form->targets(), targets);
    QCOMPARE(m_run->form->currentTarget(), target);
    int shown = 0;
    for (int i = 0; i < 700; ++i) {
        tick(10);
        for (const SpyRoot::Call &call : m_run->spy.calls()) {
            QVERIFY2(call.name != QLatin1String("showBtn") && call.name != QLatin1String("flashBtn"),
                     qPrintable(call.name));
            if (call.name == QLatin1String("showDialogWithButtons")
                && call.args.value(0).toString() == QStringLiteral("Точность калибровки 60/59"))
                ++shown;
        }
    }
    QCOMPARE(shown, 700);
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Message));
    // The run's log ends with its end; a recording begun after it holds no target and no flash.
    QCOMPARE(readStimulLog(first).last().type, StimulLogger::RunEnded);
    const QString now = m_run->form->stimulLogger().path;
    if (now != first) {
        for (const StimulLogger::EventSample &e : readStimulLog(now))
            QVERIFY2(e.type != StimulLogger::TargetShown && e.type != StimulLogger::CalibrationFlash,
                     qPrintable(QString::number(e.type)));
    }
}

void TestCalibrationFormEeg::classifierErrorLimit()
{
    configure(true);
    build();
    for (int i = 0; i < 49; ++i)
        m_run->form->onClassificatorError();
    m_run->form->onClassificatorSuccess();
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Countdown));
    for (int i = 0; i < 60; ++i)
        m_run->form->onClassificatorError();
    QVERIFY(waitEvents(1004, 1));
    QCOMPARE(events(1004).first().arguments.value("packets_lost").toInt(), 50);
    m_run->form->onClassificatorSuccess();
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::TargetDisplay));
    m_run->form->onButtonClicked(1003);
    QVERIFY(waitEvents(2, 1));
    QCOMPARE(events(1004).size(), 1);
}

QTEST_MAIN(TestCalibrationFormEeg)
#include "tst_calibrationformeeg.moc"
