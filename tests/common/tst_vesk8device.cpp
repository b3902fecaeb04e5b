// The headset link driven through the facade against the headset simulator over loopback TCP.

#include "keltoeegdevice.h"
#include "simulatorprocess.h"
#include "vesk8device.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

// Debug output of the code under test, collected by captureDebug and read through debugMatching.
// It outlives a single test, so init empties it before each one, and streaming empties it again
// once the connection chatter is over.
QStringList g_debugLines;
QtMessageHandler g_previousHandler = nullptr;

// Debug messages are stored and swallowed, so they do not reach the test log. Warnings and worse
// go on to the handler that was installed before, which is how the qWarning in headerWritten still
// shows.
void captureDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg) {
        g_debugLines << message;
        return;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// The pattern matches anywhere in a message unless it is anchored. That matters where the header's
// and the data's diagnostics share wording: "validation failed" finds both, "^data validation
// failed" leaves out the header's.
QStringList debugMatching(const QString &pattern)
{
    return g_debugLines.filter(QRegularExpression(pattern));
}

QRegularExpression line(const QString &pattern)
{
    return QRegularExpression(pattern);
}

// Written from the definition: every byte becomes the big-endian word 00 00 00 b, and the words run
// bit by bit through the non-reflected polynomial from an all-ones register, without final XOR.
quint32 referenceCrc(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // The three zero bytes are not padding that could be left out: they shift the register by
        // another 24 bits ahead of the data byte, so the result differs from a CRC over the plain
        // bytes. The cast keeps a byte above 0x7F from being read as negative.
        const unsigned char word[4] = {0, 0, 0, static_cast<unsigned char>(c)};
        for (const unsigned char b : word) {
            crc ^= quint32(b) << 24;
            // The top bit is tested before the shift discards it. For "abc" the loop runs over
            // twelve bytes, 00 00 00 61 00 00 00 62 00 00 00 63, and ends at 0x9C518B2C.
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : (crc << 1);
        }
    }
    return crc;
}

// Converts a raw count to volts, one count being 0.0447 microvolts. Raw 5000 gives 5000 * 4.47e-8
// = 0.0002235. The tests use it as the expected value for what the facade delivers.
double eegValue(int raw)
{
    return ((raw * 0.000447) / 10) / 1000;
}

QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// One simulator and one facade with a headset device, and everything the facade emitted.
class HeadsetRig
{
public:
    // Declared ahead of the facade and so destroyed after it: the simulator is still there when
    // the facade goes away.
    SimulatorProcess sim{QStringLiteral("headsetsim.py")};
    KeltoEegDevice eeg;
    // Owns the connections made in the constructor. Being declared after eeg, it is destroyed
    // first and takes the connections with it, so a signal emitted while eeg is torn down cannot
    // reach lambdas that write to lists already destroyed.
    QObject context;
    QList<KELTO_EEG_DATA_LIST> packets;
    QList<KELTO_EEG_DEVICES> kinds;
    // Both lists of the three-argument signal, in the order of its arguments. With the headset the
    // first is expected empty and the second holds the samples, as dataTypeBits checks.
    QList<QPair<KELTO_EEG_DATA_LIST, KELTO_EEG_DATA_LIST>> triplePackets;
    QList<int> battery;
    QList<IMPEDANCE_CHANNELS_INFO_LIST> reports;
    int stopped = 0;
    int started = 0;

    HeadsetRig()
    {
        // The device has to exist before up sets a rate or connects, and before a test calls
        // device(). The signals are taken from the facade, not from the device, so the tests see
        // what an owner would see.
        eeg.CreateDevice(KELTO_EEG_DEVICE_VESK8);
        // OnUpdateData has two overloads, so qOverload must name the wanted signature. This
        // collector is connected before a test can add its own receiver, and Qt calls slots in
        // connection order: a packet is already in the list when the test's receiver runs.
        QObject::connect(&eeg, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData),
                         &context, [this](KELTO_EEG_DEVICES kind, const KELTO_EEG_DATA_LIST &list) {
                             kinds << kind;
                             packets << list;
                         });
        QObject::connect(
            &eeg, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData),
            &context, [this](KELTO_EEG_DEVICES, const KELTO_EEG_DATA_LIST &a, const KELTO_EEG_DATA_LIST &b) {
                triplePackets << qMakePair(a, b);
            });
        QObject::connect(&eeg, &KeltoEegDevice::OnUpdateBatteryState, &context, [this](int v) { battery << v; });
        QObject::connect(&eeg, &KeltoEegDevice::OnImpedanceCallback, &context,
                         [this](const IMPEDANCE_CHANNELS_INFO_LIST &r) { reports << r; });
        QObject::connect(&eeg, &KeltoEegDevice::OnStopped, &context, [this] { ++stopped; });
        QObject::connect(&eeg, &KeltoEegDevice::OnStarted, &context, [this] { ++started; });
    }

    // The cast gives null if the facade holds no headset device; the callers use the result
    // unchecked, relying on the constructor's CreateDevice.
    Vesk8Device *device() const { return qobject_cast<Vesk8Device *>(eeg.Device()); }
    QString address() const { return QStringLiteral("%1:%2").arg(sim.host()).arg(sim.port()); }

    // Starts the simulator and connects; on return the header packet has been written to the device.
    bool up(const QStringList &args = {}, int rate = 500)
    {
        if (!sim.start(args))
            return false;
        // A rate other than 500 has to be set before Connect, because Connect already sends the
        // start command that carries it. 500 is what the device uses unasked, so that case also
        // tests the default.
        if (rate != 500)
            eeg.SetDataTranslationRate(rate);
        if (!eeg.Connect(address()) || !eeg.Start())
            return false;
        return headerWritten();
    }

    bool headerWritten()
    {
        // Two lines are awaited in turn: the announcement, then the end of the write. 5900 is the
        // 5888 byte header block plus the same 12 bytes by which a data packet exceeds its
        // payload. Waiting for the second line matters, since a control sent too early would meet
        // a header still under way.
        if (!sim.waitForLine(line(QStringLiteral("^SENT HEADER"))).isEmpty()
            && !sim.waitForLine(line(QStringLiteral("^WROTE 5900$"))).isEmpty())
            return true;
        // Printed on failure because a bare false from up tells nothing about whether the
        // simulator started, was reached or got the command.
        qWarning("no header written; simulator said:\n%s\n%s", qPrintable(sim.allLines().join('\n')),
                 qPrintable(sim.stderrText()));
        return false;
    }

    // Lets the socket take in what has arrived without polling the device.
    static void settle(int ms = 100)
    {
        QDeadlineTimer deadline(ms);
        // Runs the event loop without calling UpdateData, so bytes move into the socket but
        // nothing is decoded. Tests use this to pile up several packets for a single poll.
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // The programs poll from a 10 ms timer; here the loop is bounded by a deadline.
    bool pollUntil(const std::function<bool()> &done, int timeoutMs = 5000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            // The poll comes before the check, so packets that are already waiting are decoded on
            // the first pass. Called with a condition that stays false, the function polls for the
            // whole time, which tests use to show that nothing further arrives.
            eeg.UpdateData();
            if (done())
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        // Checked once more after the deadline, since the condition may have come true while the
        // last events were processed.
        return done();
    }

    // Has the simulator write `control` and waits until its last write is done.
    bool command(const QString &control, int writes = 1)
    {
        // waitForLine uses up the line it returns, which is why this loop ends. Without it a WROTE
        // left over from an earlier write would satisfy the wait below before the new bytes were
        // sent.
        while (!sim.waitForLine(line(QStringLiteral("^WROTE")), 0).isEmpty()) {
        }
        sim.send(control);
        // One control can cause several writes, a split packet for example. With the default of 1
        // the function returns after the first piece, which packetSplitAcrossReads relies on.
        for (int i = 0; i < writes; ++i)
            if (sim.waitForLine(line(QStringLiteral("^WROTE"))).isEmpty())
                return false;
        // The simulator reports a write when it is done on its side; the pause lets the bytes
        // cross the loopback into the socket, so that the caller's next UpdateData finds them.
        settle();
        return true;
    }

    // Sends n packets in one write and polls until they are decoded.
    bool deliver(int n, int expectedPackets = -1)
    {
        // n counts the packets sent, expectedPackets those the facade should emit, which differ
        // when damaged ones are not replayed. Three damaged and one good packet are deliver(4, 3).
        // The target is fixed before sending and is a minimum, so a test that rules out extra
        // packets has to check the size itself.
        const int target = packets.size() + (expectedPackets < 0 ? n : expectedPackets);
        return command(QStringLiteral("send %1").arg(n)) && pollUntil([&] { return packets.size() >= target; });
    }

    // The first stream: header and one data packet decoded, diagnostics cleared.
    bool streaming(const QStringList &args = {}, int rate = 500)
    {
        if (!up(args, rate) || !deliver(1))
            return false;
        // The first poll logs the time sync, the header and one expected header rejection.
        // Clearing them here lets the tests count diagnostics from zero. The first packet stays in
        // the list, so packets starts at size 1.
        g_debugLines.clear();
        return true;
    }
};

} // namespace

// QtTest runs the slots in declaration order and repeats a test for each row of its _data
// function. Each link test builds its own HeadsetRig, so simulator, connection, counters and block
// time start afresh; the captured debug lines are shared and depend on init.
class TestVesk8Device : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void crcMatchesReference_data();
    void crcMatchesReference();

    void startCommandAndSampleCount_data();
    void startCommandAndSampleCount();
    void timeSyncSkippedAndHeaderAcceptedInOnePoll();
    void eegScalingAndLayout();
    void eegRamp_data();
    void eegRamp();
    void eegSine();
    void impedancesContactMaskAndReport();
    void contactMask_data();
    void contactMask();
    void annotation_data();
    void annotation();
    void dataTypeBits_data();
    void dataTypeBits();

    void checkCodeRecovery_data();
    void checkCodeRecovery();
    void counterWrapsFrom255To0();
    void packetSplitAcrossReads();
    void deliveryTimedByItsLastBytes();
    void arrivalSeenWhileTheReadingThreadIsBusy();
    void truncatedPacketBridgedByReplay();
    void damagedRunReplayedTwiceAtMost_data();
    void damagedRunReplayedTwiceAtMost();
    void damagedHeaderIsSkipped();
    void faultyStreamUntilTheHeadsetHangsUp();
    void receiverThatPollsAgainGetsEachPacketOnce();

    void rateChange_data();
    void rateChange();
    void rejectionAfterRateChangeDoesNotReplayOldPayload();

    void droppedConnectionClearsFlags();
    void stopSendsStopAndEmitsTwice();
    void stopWhileIdleSendsNothing();
    void startWhileConnectedIsRefused();
    void connectionRefused();
    void mutedHeadsetSendsNothing();
    void syncAndBatteryRequest();
};

void TestVesk8Device::initTestCase()
{
    // The handler returned here must be kept: captureDebug forwards to it, and cleanupTestCase
    // puts it back.
    g_previousHandler = qInstallMessageHandler(captureDebug);
}

void TestVesk8Device::cleanupTestCase()
{
    qInstallMessageHandler(g_previousHandler);
}

// QtTest calls this before each test function and before each data row, so a row does not see the
// diagnostics of the row before it.
void TestVesk8Device::init()
{
    g_debugLines.clear();
}

void TestVesk8Device::crcMatchesReference_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("expected");
    QByteArray ramp;
    // The step 7 is odd, so the sequence goes through all 256 byte values before repeating: index
    // 36 gives 255 and index 37 gives 262, stored as 6. Bytes above 0x7F are included, where a
    // signed char would spoil the result.
    for (int i = 0; i < 1373; ++i)
        ramp.append(char(i * 7 + 3));
    // A literal value pins the reference itself. The rows below that call referenceCrc for their
    // expectation compare the device with it, and would not notice an error common to both.
    QTest::newRow("abc") << QByteArray("abc") << 0x9C518B2Cu;
    QTest::newRow("empty") << QByteArray() << 0xFFFFFFFFu;
    QTest::newRow("check string") << QByteArray("123456789") << referenceCrc("123456789");
    QTest::newRow("magic") << QByteArray("\xAA\x55\xAA\x55", 4) << referenceCrc(QByteArray("\xAA\x55\xAA\x55", 4));
    QTest::newRow("data packet sized ramp") << ramp << referenceCrc(ramp);
    QTest::newRow("all ones") << QByteArray(64, char(0xFF)) << referenceCrc(QByteArray(64, char(0xFF)));
}

void TestVesk8Device::crcMatchesReference()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, expected);
    // Checks the reference against the fixed values of the "abc" and "empty" rows; for the other
    // rows it holds by construction, and the comparison with the device is the real test.
    QCOMPARE(referenceCrc(bytes), expected);
    QCOMPARE(Vesk8Device::Crc32(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size()), expected);
}

void TestVesk8Device::startCommandAndSampleCount_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("packetBytes");
    // A packet covers 100 ms, so it holds rate / 10 samples of 8 channels at 3 bytes. The sizes
    // are 177 bytes plus 24 per sample: 177 + 25 * 24 = 777, 177 + 50 * 24 = 1377 and 177 + 100 *
    // 24 = 2577.
    QTest::newRow("250") << 250 << 777;
    QTest::newRow("500") << 500 << 1377;
    QTest::newRow("1000") << 1000 << 2577;
}

void TestVesk8Device::startCommandAndSampleCount()
{
    QFETCH(int, rate);
    QFETCH(int, packetBytes);
    HeadsetRig rig;
    QVERIFY(rig.up({}, rate));
    // The waits in up took the lines they matched and left this one, so the start command can
    // still be read here.
    const QString command = rig.sim.waitForLine(line(QStringLiteral("^COMMAND ")));
    // The second word of the line is the received command in hex, which makes the trailing CR and
    // LF part of the comparison.
    QCOMPARE(command.section(QLatin1Char(' '), 1, 1),
             hexOf(QStringLiteral("start -protect eeg.rate %1\r\n").arg(rate).toLatin1()));
    QCOMPARE(rig.started, 2); // Connect and Start
    QCOMPARE(rig.device()->GetRate(), rate);
    QCOMPARE(rig.device()->PayloadLength() + 12, packetBytes);

    QVERIFY(rig.deliver(2));
    QVERIFY(!rig.sim.linesMatching(line(QStringLiteral("^SENT DATA .*bytes=%1 ").arg(packetBytes))).isEmpty());
    QCOMPARE(rig.kinds.first(), KELTO_EEG_DEVICE_VESK8);
    for (const KELTO_EEG_DATA_LIST &packet : qAsConst(rig.packets)) {
        QCOMPARE(packet.size(), rate / 10);
        QCOMPARE(packet.first().size(), 20); // keys 1-10 and 12-21
        // Impedance keys 12 to 21 come with the first sample of a packet; the last sample, checked
        // next, has just the eight channels, the contact mask at 9 and the time at 10. Key 11 is
        // left out.
        QVERIFY(packet.first().contains(12) && packet.first().contains(21) && !packet.first().contains(11));
        QCOMPARE(packet.last().keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
}

void TestVesk8Device::timeSyncSkippedAndHeaderAcceptedInOnePoll()
{
    HeadsetRig rig;
    QVERIFY(rig.up());
    // A counter jump between the two packets is not tested in the poll in which the header arrives.
    QVERIFY(rig.command(QStringLiteral("send 1")));
    // Makes the counter jump between the two packets. Neither has been polled yet, so the single
    // UpdateData below meets time sync, header and both packets at once.
    rig.sim.send(QStringLiteral("skip 5"));
    QVERIFY(rig.command(QStringLiteral("send 1")));
    rig.eeg.UpdateData();

    QCOMPARE(rig.packets.size(), 2);
    QCOMPARE(debugMatching(QStringLiteral("^time sync processed$")).size(), 1);
    QCOMPARE(debugMatching(QStringLiteral("^header processed$")).size(), 2);
    const QStringList rejected = debugMatching(QStringLiteral("validation failed"));
    // The one rejection is the 40 byte time-sync text standing where the header was looked for;
    // the reader skips it to reach the header's magic. No line with code 5 may appear, although
    // the counter jumped.
    QCOMPARE(rejected, QStringList{QStringLiteral(
                           "header validation failed! code: 1 (Error ID), skiped 40 bytes to correct ID")});
    QVERIFY(rig.device()->TimeSyncBlock().startsWith("TIMESYNC "));
    QCOMPARE(rig.device()->TimeSyncBlock().size(), 40);
    QCOMPARE(rig.device()->HeaderBlock().size(), 5888);
    // The literal is split because a hex escape takes in as many hex digits as follow, and the B
    // of BIOSEMI would be read as one.
    QVERIFY(rig.device()->HeaderBlock().startsWith("\xFF" "BIOSEMI"));
}

void TestVesk8Device::eegScalingAndLayout()
{
    HeadsetRig rig;
    QVERIFY(rig.up());
    // Channels 1 and 2 get the two ends of the signed 24-bit range, channels 3 and 4 the smallest
    // step either way. Together they show sign extension: -8388608 * 4.47e-8 = -0.3749707776, and
    // raw -1 must come out as -4.47e-8, not as a large positive value.
    for (const QString &c : {QStringLiteral("eeg 1 -8388608"), QStringLiteral("eeg 2 8388607"),
                             QStringLiteral("eeg 3 1"), QStringLiteral("eeg 4 -1")})
        rig.sim.send(c);
    QVERIFY(rig.deliver(1));
    const KELTO_EEG_DATA_LIST &packet = rig.packets.first();
    QCOMPARE(packet.size(), 50);
    for (int s = 0; s < packet.size(); ++s) {
        const QMap<int, double> &m = packet.at(s);
        QVERIFY(std::fabs(m.value(1) - -0.3749707776) < 1e-12);
        QVERIFY(std::fabs(m.value(2) - 0.3749707329) < 1e-12);
        // The tolerance is far below that of the two lines above, because 1e-12 would be a coarse
        // limit for a value of 4.47e-8.
        QVERIFY(std::fabs(m.value(3) - 4.47e-08) < 1e-18);
        QVERIFY(std::fabs(m.value(4) - -4.47e-08) < 1e-18);
        // The simulator's pattern c * 1000 + i shows that channel c's samples follow one another.
        for (int c = 5; c <= 8; ++c)
            QCOMPARE(m.value(c), eegValue(c * 1000 + s));
    }
}

void TestVesk8Device::eegRamp_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("blockTime"); // of the second packet; empty: the running block time
    QTest::newRow("500 from the start") << 500 << "";
    // The second packet starts at 50 * 167700 = 8385000, which is 3608 below 2^23. At 2 ms and so
    // 100 counts per sample, sample 36 is 8388600 and sample 37 passes the limit and becomes
    // 8388700 - 8388608 = 92. That is the one wrap the test counts.
    QTest::newRow("500 across 2^23") << 500 << "167700";
    QTest::newRow("1000") << 1000 << "5000";
    QTest::newRow("250") << 250 << "";
}

// Ramp channels carry 50 x the sample's device time in ms, modulo 2^23; the others keep the pattern.
void TestVesk8Device::eegRamp()
{
    QFETCH(int, rate);
    QFETCH(QString, blockTime);
    HeadsetRig rig;
    QVERIFY(rig.up({}, rate));
    for (int c : {1, 4, 8})
        rig.sim.send(QStringLiteral("eeg %1 ramp").arg(c));
    QVERIFY(rig.deliver(1));
    // Sent after the first packet, so it moves the second one alone. Packet 0 starts at time 0 in
    // all rows.
    if (!blockTime.isEmpty())
        rig.sim.send(QStringLiteral("blocktime ") + blockTime);
    QVERIFY(rig.deliver(1));
    // The simulator answers a control it refuses with an ERROR line. Without this check a mistyped
    // ramp control would show up as a puzzling sample mismatch.
    QCOMPARE(rig.sim.linesMatching(line(QStringLiteral("^ERROR "))), QStringList());

    const double step = 1000.0 / rate;
    int wraps = 0;
    for (int p = 0; p < rig.packets.size(); ++p) {
        const KELTO_EEG_DATA_LIST &packet = rig.packets.at(p);
        QCOMPARE(packet.size(), rate / 10);
        const double start = packet.first().value(10);
        QCOMPARE(start, blockTime.isEmpty() || p == 0 ? 100.0 * p : blockTime.toDouble());
        // Reset for each packet to a value below any raw count, so the first sample is never taken
        // for a wrap, even if it is 0.
        qint64 previous = -1;
        for (int i = 0; i < packet.size(); ++i) {
            // Rebuilds the ramp from the packet's own start time and the sample spacing of 1, 2 or
            // 4 ms. This ties each value to its place in the packet: samples that were swapped or
            // shifted by one would differ by at least 50 counts.
            const qint64 raw = qint64(std::llround(50 * (start + i * step))) % (qint64(1) << 23);
            for (int c : {1, 4, 8})
                QCOMPARE(packet.at(i).value(c), eegValue(int(raw)));
            QCOMPARE(packet.at(i).value(2), eegValue(2000 + i));
            wraps += raw < previous;
            previous = raw;
        }
    }
    QCOMPARE(wraps, blockTime == QLatin1String("167700") ? 1 : 0);
}

// A sine channel carries the sum of its sines at each sample's device time, in the EEG scale; a
// malformed sine is refused and changes nothing.
void TestVesk8Device::eegSine()
{
    HeadsetRig rig;
    QVERIFY(rig.up({}, 500));
    // The numbers are pairs of frequency in Hz and amplitude in microvolts, here 3 Hz at 100 and
    // 10 Hz at 15, matching the sum computed below.
    rig.sim.send(QStringLiteral("eeg 3 sine 3 100 10 15"));
    // A frequency without its amplitude. It should cause the one ERROR line checked below and
    // leave channel 5 on its usual pattern of 5000 + i.
    rig.sim.send(QStringLiteral("eeg 5 sine 7"));
    QVERIFY(rig.deliver(2));
    QCOMPARE(rig.sim.linesMatching(line(QStringLiteral("^ERROR "))).size(), 1);
    for (int p = 0; p < rig.packets.size(); ++p) {
        const KELTO_EEG_DATA_LIST &packet = rig.packets.at(p);
        for (int i = 0; i < packet.size(); ++i) {
            const double t = (100.0 * p + i * 2.0) / 1000.0;
            const double microvolts = 100 * std::sin(2 * M_PI * 3 * t) + 15 * std::sin(2 * M_PI * 10 * t);
            QCOMPARE(packet.at(i).value(3), eegValue(int(std::lround(microvolts / 0.0447))));
            // Rounding to a whole count costs at most half a step, 0.0447 / 2 = 0.02235
            // microvolts, so 0.03 leaves a little room. This check does not use eegValue and so
            // confirms that the delivered value is in volts.
            QVERIFY(std::fabs(packet.at(i).value(3) * 1e6 - microvolts) < 0.03);
            QCOMPARE(packet.at(i).value(5), eegValue(5000 + i));
        }
    }
}

void TestVesk8Device::impedancesContactMaskAndReport()
{
    HeadsetRig rig;
    QVERIFY(rig.up());
    // The values sit on both sides of steps: 1477 and 1478 give 9.9 and 10.0, 7400 and 7401 give
    // 50.0 and 50.1. With one linear factor these fit a value cut to a tenth, not a rounded one,
    // which is why 1000 gives 6.7.
    const QList<int> raw{1000, 7400, 7401, 1477, 1478, 2955, 5909, 0, -300, 7401};
    for (int j = 0; j < raw.size(); ++j)
        rig.sim.send(QStringLiteral("imp %1 %2").arg(j).arg(raw.at(j)));
    // Channels 1 and 7 are left out of the request and 42 does not exist; none of the three may
    // appear in the report. Channel numbers here count from 0, so 2 is the input that the contact
    // mask calls channel 3.
    QVERIFY(rig.eeg.StartImpedanceCheck(QSet<int>{0, 2, 3, 4, 5, 6, 8, 9, 42}));
    QVERIFY(rig.deliver(2));

    const QMap<int, double> &first = rig.packets.first().first();
    const QList<double> kOhm{6.7, 50.0, 50.1, 9.9, 10.0, 20.0, 40.0, 0.0, -2.0, 50.1};
    for (int j = 0; j < kOhm.size(); ++j)
        QCOMPARE(first.value(12 + j), kOhm.at(j));
    // Channel 3 (50.1 kOhm) is the only one without contact; reference and N do not count.
    QCOMPARE(first.value(9), double(510 - 32));

    // Two packets were delivered but one report came: a request is answered by one packet and is
    // then used up.
    QCOMPARE(rig.reports.size(), 1);
    const IMPEDANCE_CHANNELS_INFO_LIST &report = rig.reports.first();
    QStringList seen;
    for (const IMPEDANCE_CHANNEL_INFO &info : report)
        seen << QStringLiteral("%1:%2:%3").arg(info.channel).arg(info.status).arg(info.value);
    // Entries read channel:status:kOhm. The boundary values show the classes: 9.9 has status 1, 10
    // has 2, 20 has 3, and 40 and above have 0. A negative value falls in with the low ones. The
    // entries must come in ascending order, although the request was an unordered set.
    QCOMPARE(seen, (QStringList{"0:1:6.7", "2:0:50.1", "3:1:9.9", "4:2:10", "5:3:20", "6:0:40", "8:1:-2",
                                "9:0:50.1"}));

    // A request withdrawn before the next packet gives no report.
    QSignalSpy stopped(&rig.eeg, &KeltoEegDevice::OnImpedanceCheckStop);
    QSignalSpy accepted(&rig.eeg, &KeltoEegDevice::OnImpedanceCheckStart);
    // The request is accepted and withdrawn with no poll in between, so no packet can answer it;
    // the delivery further down must leave the number of reports at 1.
    QVERIFY(rig.eeg.StartImpedanceCheck(QSet<int>{1}));
    rig.eeg.StopImpedanceCheck();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(stopped.count(), 2); // the headset's, then the facade's
    QVERIFY(rig.deliver(1));
    QCOMPARE(rig.reports.size(), 1);
}

// The mask bits do not follow the channel order: channel 6 alone is 256 and channel 4 alone is 2.
// All eight give 510, which is bits 1 to 8 with bit 0 unused. Raw 7400, or 50.0 kOhm, still counts
// as contact, while 7401 does not.
void TestVesk8Device::contactMask_data()
{
    QTest::addColumn<QList<int>>("raw");
    QTest::addColumn<int>("mask");
    QTest::newRow("all in contact") << QList<int>{1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000} << 510;
    QTest::newRow("only channel 6") << QList<int>{9000, 9000, 9000, 9000, 9000, 1000, 9000, 9000} << 256;
    QTest::newRow("only channel 4") << QList<int>{9000, 9000, 9000, 7400, 9000, 9000, 9000, 9000} << 2;
    QTest::newRow("none") << QList<int>{7401, 7401, 7401, 7401, 7401, 7401, 7401, 7401} << 0;
}

void TestVesk8Device::contactMask()
{
    QFETCH(QList<int>, raw);
    QFETCH(int, mask);
    HeadsetRig rig;
    QVERIFY(rig.up());
    for (int j = 0; j < raw.size(); ++j)
        rig.sim.send(QStringLiteral("imp %1 %2").arg(j).arg(raw.at(j)));
    QVERIFY(rig.deliver(1));
    for (const QMap<int, double> &m : rig.packets.first())
        QCOMPARE(m.value(9), double(mask));
}

void TestVesk8Device::annotation_data()
{
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QList<int>>("battery");
    QTest::addColumn<double>("blockTime");

    // Sends the annotation text byte for byte, for contents that the simulator's named controls
    // cannot produce, such as malformed JSON or NUL bytes.
    const auto hex = [](const QByteArray &text) { return QStringLiteral("annotation-hex ") + hexOf(text); };
    QTest::newRow("all members as text") << QStringList{"fw 1.2", "battery 85", "blocktime 1000"} << "1.2"
                                         << QList<int>{85} << 1000.0;
    // The battery member has to be text. A JSON number gives no battery signal at all, while the
    // block time next to it, being text, is still used.
    QTest::newRow("battery as number") << QStringList{hex("{\"Battery %\":85,\"Block's Time\":\"7\"}")} << ""
                                       << QList<int>{} << 7.0;
    // Text that does not parse is reported as 0, unlike a missing member, which gives no signal.
    // The firmware is the one the simulator sends when not told otherwise.
    QTest::newRow("battery not a number") << QStringList{"battery full"} << "1.2" << QList<int>{0} << 0.0;
    QTest::newRow("all NUL") << QStringList{hex(QByteArray(90, '\0'))} << "" << QList<int>{} << 0.0;
    QTest::newRow("not JSON") << QStringList{hex("Block's Time=5")} << "" << QList<int>{} << 0.0;
    QTest::newRow("root not an object") << QStringList{hex("[\"1.2\"]")} << "" << QList<int>{} << 0.0;
    // Anything after the closing brace makes the whole annotation invalid, so the block time falls
    // back to 0 instead of being 5.
    QTest::newRow("text after the root") << QStringList{hex("{\"Block's Time\":\"5\"} x")} << "" << QList<int>{}
                                         << 0.0;
    QTest::newRow("first of two members counts")
        << QStringList{hex("{\"Block's Time\":\"5\",\"Block's Time\":\"9\"}")} << "" << QList<int>{} << 5.0;
    // Padding with spaces to 90 bytes fills the block, so no NUL marks the end of the text and the
    // reader has to stop at the block's length.
    QTest::newRow("no NUL in the block")
        << QStringList{hex(QByteArray("{\"FW Version\":\"2.0\"}").leftJustified(90, ' '))} << "2.0"
        << QList<int>{} << 0.0;
    // The text is 15 + 80 + 2 = 97 bytes long and the block holds 90, so the closing quote and
    // brace are lost. What remains is no longer valid JSON and the firmware stays empty, not
    // shortened.
    QTest::newRow("text beyond the block is cut")
        << QStringList{hex("{\"FW Version\":\"" + QByteArray(80, 'v') + "\"}")} << "" << QList<int>{} << 0.0;
    QTest::newRow("UTF-8 firmware") << QStringList{"fw v\xC3\xA9"} << QString::fromUtf8("v\xC3\xA9")
                                    << QList<int>{85} << 0.0;
}

void TestVesk8Device::annotation()
{
    QFETCH(QStringList, controls);
    QFETCH(QString, firmware);
    QFETCH(QList<int>, battery);
    QFETCH(double, blockTime);
    HeadsetRig rig;
    QVERIFY(rig.up());
    for (const QString &c : controls)
        rig.sim.send(c);
    QVERIFY(rig.deliver(1));
    QCOMPARE(rig.eeg.GetFWVersion(), firmware);
    QCOMPARE(rig.battery, battery);
    const KELTO_EEG_DATA_LIST &packet = rig.packets.first();
    QCOMPARE(packet.size(), 50);
    // The annotation gives the time of the packet's first sample; the others follow at 2 ms, the
    // spacing at 500 samples per second. A missing or unreadable block time counts from 0.
    for (int s = 0; s < packet.size(); ++s)
        QCOMPARE(packet.at(s).value(10), blockTime + 2 * s);
}

void TestVesk8Device::dataTypeBits_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("twoArgument");
    QTest::addColumn<int>("threeArgument");
    // Bit 1 asks for the samples and bit 2 adds the second list, which switches to the
    // three-argument signal. Bit 2 without bit 1 gives no data signal.
    QTest::newRow("samples") << 1 << 1 << 0;
    QTest::newRow("both lists") << 3 << 0 << 1;
    QTest::newRow("second list only") << 2 << 0 << 0;
    QTest::newRow("none") << 0 << 0 << 0;
}

void TestVesk8Device::dataTypeBits()
{
    QFETCH(int, bits);
    QFETCH(int, twoArgument);
    QFETCH(int, threeArgument);
    HeadsetRig rig;
    QVERIFY(rig.up());
    rig.eeg.SetCalculateDataType(bits);
    QCOMPARE(rig.eeg.CalculateDataType(), bits);
    QVERIFY(rig.command(QStringLiteral("send 1")));
    // Waits on the battery because two of the rows emit no samples, so waiting for a packet would
    // run into the time-out. The condition is looked at after UpdateData has returned, when the
    // packet's other signals have been sent too.
    QVERIFY(rig.pollUntil([&] { return !rig.battery.isEmpty(); }));
    QCOMPARE(rig.packets.size(), twoArgument);
    QCOMPARE(rig.triplePackets.size(), threeArgument);
    if (threeArgument) {
        QVERIFY(rig.triplePackets.first().first.isEmpty());
        QCOMPARE(rig.triplePackets.first().second.size(), 50);
    }
    QCOMPARE(rig.battery, QList<int>{85}); // taken from every packet whatever the bits
}

void TestVesk8Device::checkCodeRecovery_data()
{
    // The counter in the expected text is that of the rejected packet, and prevCounter that of the
    // last one accepted. A packet damaged in any field is dropped whole, hence 1377 skipped bytes.
    // A counter jump drops nothing: the packet itself is intact and is used.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("diagnostic");
    QTest::addColumn<bool>("replayed");
    QTest::newRow("magic") << "corrupt magic"
                           << "code: 1 (Error ID), skiped 1377 bytes to correct ID, counter: 2 prevCounter: 1"
                           << true;
    QTest::newRow("length") << "corrupt length"
                            << "code: 2 (Error Length), skiped 1377 bytes to correct ID, counter: 2 prevCounter: 1"
                            << true;
    QTest::newRow("type") << "corrupt type"
                          << "code: 3 (Error Type), skiped 1377 bytes to correct ID, counter: 2 prevCounter: 1"
                          << true;
    QTest::newRow("CRC field") << "corrupt crc"
                               << "code: 4 (Error CRC32), skiped 1377 bytes to correct ID, counter: 2 prevCounter: 1"
                               << true;
    QTest::newRow("payload byte") << "corrupt payload"
                                  << "code: 4 (Error CRC32), skiped 1377 bytes to correct ID, counter: 2 prevCounter: 1"
                                  << true;
    QTest::newRow("counter jump") << "skip 1"
                                  << "code: 5 (Error Counter), skiped 0 bytes to correct ID, counter: 3 prevCounter: 1"
                                  << false;
}

// One good packet, then a damaged one and a good one in one write: one diagnostic, the loss bridged by
// the last good payload (or, for a counter jump, the packet used), and the stream goes on cleanly.
void TestVesk8Device::checkCodeRecovery()
{
    QFETCH(QString, fault);
    QFETCH(QString, diagnostic);
    QFETCH(bool, replayed);
    HeadsetRig rig;
    QVERIFY(rig.up());
    // The first packet is decoded in the same poll as the header, where the counter is not
    // compared. The second one, polled separately, puts the stream in its normal state.
    QVERIFY(rig.deliver(1));
    QVERIFY(rig.deliver(1)); // counter 1 is now the stream position
    g_debugLines.clear();
    // Arms the fault for the next packet, which is the first of the two sent below.
    rig.sim.send(fault);
    QVERIFY(rig.deliver(2));
    QCOMPARE(debugMatching(QStringLiteral("validation failed")),
             QStringList{QStringLiteral("data validation failed! ") + diagnostic});
    QCOMPARE(rig.packets.size(), 4);
    const double lastGoodTime = rig.packets.at(1).first().value(10);
    // A replay repeats the old packet, time included, so the time stands still at 100. A counter
    // jump does not skip device time, so that packet is at 200. The fourth packet is at 300 in
    // both cases.
    QCOMPARE(rig.packets.at(2).first().value(10), replayed ? lastGoodTime : lastGoodTime + 100);
    if (replayed)
        QCOMPARE(rig.packets.at(2), rig.packets.at(1));
    QCOMPARE(rig.packets.at(3).first().value(10), lastGoodTime + 200);

    // Three clean packets more must add no diagnostic, which shows the reader is back in step with
    // both packet boundaries and counter. The total is 2 + 2 + 3 = 7.
    QVERIFY(rig.deliver(3));
    QCOMPARE(debugMatching(QStringLiteral("validation failed")).size(), 1);
    QCOMPARE(rig.packets.size(), 7);
}

void TestVesk8Device::damagedRunReplayedTwiceAtMost_data()
{
    QTest::addColumn<int>("damaged");
    QTest::addColumn<int>("replays");
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("three") << 3 << 2;
    QTest::newRow("ten") << 10 << 2;
}

// A run of damaged packets is bridged by at most two replays; beyond them the loss shows as silence
// (one line says so). A good packet ends the run, so the next run is bridged again.
void TestVesk8Device::damagedRunReplayedTwiceAtMost()
{
    QFETCH(int, damaged);
    QFETCH(int, replays);
    HeadsetRig rig;
    QVERIFY(rig.up());
    QVERIFY(rig.deliver(1));
    QVERIFY(rig.deliver(1));
    g_debugLines.clear();
    // The second round shows that the good packet at the end of the first has restored the
    // allowance of two replays.
    for (int run = 0; run < 2; ++run) {
        const int before = rig.packets.size();
        rig.sim.send(QStringLiteral("corrupt crc %1").arg(damaged));
        QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^OK corrupt"))).isEmpty());
        // The damaged run and one good packet in one write.
        QVERIFY(rig.deliver(damaged + 1, replays + 1));
        // deliver returns as soon as enough packets have come; polling on gives a surplus replay
        // time to show before the exact count is checked.
        rig.pollUntil([] { return false; }, 100);
        QCOMPARE(rig.packets.size(), before + replays + 1);
        // Each damaged packet is still reported, replayed or not: after two rounds of ten there
        // are 20 such lines, but just two saying that replay has ended.
        QCOMPARE(debugMatching(QStringLiteral("validation failed")).size(), (run + 1) * damaged);
        QCOMPARE(debugMatching(QStringLiteral("no further replay")).size(), damaged > 2 ? run + 1 : 0);
    }
}

void TestVesk8Device::counterWrapsFrom255To0()
{
    HeadsetRig rig;
    QVERIFY(rig.up({QStringLiteral("--counter"), QStringLiteral("254")}));
    QVERIFY(rig.deliver(1)); // 254, in the header's poll
    QVERIFY(rig.deliver(1)); // 255
    QVERIFY(rig.deliver(1)); // 0
    QVERIFY(rig.deliver(1)); // 1
    QVERIFY(!rig.sim.linesMatching(line(QStringLiteral("^SENT DATA counter=0 "))).isEmpty());
    // Anchored to the data's diagnostics because up does not clear the log, and the header's
    // rejection over the time-sync text is in it.
    QCOMPARE(debugMatching(QStringLiteral("^data validation failed")), QStringList());
}

void TestVesk8Device::packetSplitAcrossReads()
{
    HeadsetRig rig;
    QVERIFY(rig.streaming());
    // The packet's first 700 bytes go out at once and the rest 400 ms later. command takes about
    // 100 ms and the poll below 150 ms, so that poll ends well before the second piece arrives.
    rig.sim.send(QStringLiteral("split 700 400"));
    QVERIFY(rig.command(QStringLiteral("send 1")));
    // Only the first 700 bytes are there: nothing is consumed or emitted.
    QVERIFY(!rig.pollUntil([&] { return rig.packets.size() > 1; }, 150));
    QVERIFY(rig.pollUntil([&] { return rig.packets.size() == 2; }));
    QCOMPARE(rig.packets.at(1).size(), 50);
    QCOMPARE(rig.packets.at(1).first().value(10), 100.0);
    QCOMPARE(debugMatching(QStringLiteral("validation failed")), QStringList());
}

// The EEG clock needs when a packet's bytes came, not when a poll took them: its age is that of
// its last bytes, counted while the owner is given it, so a poll a while later does not make it new.
void TestVesk8Device::deliveryTimedByItsLastBytes()
{
    HeadsetRig rig;
    QVERIFY(rig.streaming());
    QCOMPARE(rig.eeg.DataAgeUs(), qint64(0)); // nothing being given
    qint64 ageUs = -1;
    QElapsedTimer sinceLastBytes;
    // A second receiver beside the rig's own. It must ask for the age during the emission, since
    // outside it DataAgeUs returns 0.
    QObject::connect(&rig.eeg, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData),
                     &rig.context, [&](KELTO_EEG_DEVICES, const KELTO_EEG_DATA_LIST &) {
                         ageUs = rig.eeg.DataAgeUs();
                     });
    // The first 700 bytes, the rest 400 ms later; then 300 ms without a poll.
    constexpr qint64 SPLIT_MS = 400;
    constexpr qint64 UNPOLLED_MS = 300;
    rig.sim.send(QStringLiteral("split 700 %1").arg(SPLIT_MS));
    rig.sim.send(QStringLiteral("send 1"));
    // Two writes are awaited, one for each piece, without the pause that command would add, so the
    // clock below starts close to the arrival of the last bytes.
    for (int write = 0; write < 2; ++write)
        QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^WROTE"))).isEmpty());
    sinceLastBytes.start();
    // Events run here, so the socket can take the bytes in, but UpdateData is not called. An age
    // counted from the poll would come out near 0 and an age from the first bytes near 700 ms;
    // about 300 ms is right.
    HeadsetRig::settle(int(UNPOLLED_MS));
    QVERIFY(rig.pollUntil([&] { return rig.packets.size() == 2; }));
    const qint64 elapsedUs = sinceLastBytes.nsecsElapsed() / 1000;
    // At least the unpolled wait (the simulator's line comes after its bytes), and far less than the
    // first bytes' age.
    QVERIFY2(ageUs >= (UNPOLLED_MS - 50) * 1000 && ageUs <= elapsedUs + 100 * 1000,
             qPrintable(QStringLiteral("aged %1 ms of %2 ms").arg(double(ageUs) / 1000).arg(double(elapsedUs) / 1000)));
    QCOMPARE(rig.eeg.DataAgeUs(), qint64(0));
}

// The thread that reads the socket also draws the screen: bytes that come while it draws are
// timed by when they came, not by when it got back to the socket.
void TestVesk8Device::arrivalSeenWhileTheReadingThreadIsBusy()
{
    HeadsetRig rig;
    QVERIFY(rig.streaming());
    qint64 ageUs = -1;
    QObject::connect(&rig.eeg, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData),
                     &rig.context, [&](KELTO_EEG_DEVICES, const KELTO_EEG_DATA_LIST &) {
                         ageUs = rig.eeg.DataAgeUs();
                     });
    rig.sim.send(QStringLiteral("send 1"));
    // The packet is in the system's queue once the simulator says so; the socket stays unread.
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^WROTE")), 5000, false)
                 .isEmpty());
    constexpr qint64 BUSY_MS = 300;
    QElapsedTimer busy;
    busy.start();
    // msleep runs no events, so this thread's socket cannot notice the bytes during the wait. An
    // age of at least 150 ms therefore means that the arrival was noted outside this thread's
    // event loop.
    QThread::msleep(BUSY_MS); // the reading thread at work elsewhere, its events waiting
    QVERIFY(rig.pollUntil([&] { return rig.packets.size() == 2; }));
    const qint64 elapsedUs = busy.nsecsElapsed() / 1000;
    // Noticed on return the age would be about nothing; a watch slowed by a loaded machine still
    // notes the bytes within the busy spell's first half.
    QVERIFY2(ageUs >= BUSY_MS / 2 * 1000 && ageUs <= elapsedUs + 100 * 1000,
             qPrintable(QStringLiteral("aged %1 ms of %2 ms").arg(double(ageUs) / 1000).arg(double(elapsedUs) / 1000)));
}

void TestVesk8Device::truncatedPacketBridgedByReplay()
{
    HeadsetRig rig;
    QVERIFY(rig.streaming());
    // The reader takes 1377 bytes as one packet: the 500 that were sent and 877 of the next
    // packet. The CRC fails, and the search for the next magic finds it after 500 bytes, so the
    // good packet is kept.
    rig.sim.send(QStringLiteral("truncate 500"));
    QVERIFY(rig.deliver(2));
    QCOMPARE(debugMatching(QStringLiteral("validation failed")),
             QStringList{QStringLiteral("data validation failed! code: 4 (Error CRC32), skiped 500 bytes to "
                                        "correct ID, counter: 1 prevCounter: 0")});
    QCOMPARE(rig.packets.size(), 3);
    QCOMPARE(rig.packets.at(1), rig.packets.at(0));
    QCOMPARE(rig.packets.at(2).first().value(10), 200.0);
}

void TestVesk8Device::damagedHeaderIsSkipped()
{
    HeadsetRig rig;
    // up is not used because the header fault has to be armed after the simulator starts and
    // before Connect makes it send the header.
    QVERIFY(rig.sim.start());
    rig.sim.send(QStringLiteral("corrupt-header crc"));
    QVERIFY(rig.eeg.Connect(rig.address()));
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^SENT HEADER .*fault=crc"))).isEmpty());
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^WROTE 5900$"))).isEmpty());
    QVERIFY(rig.command(QStringLiteral("send 2")));
    // The result is not used: the polls just give the two data packets the chance to be decoded
    // wrongly.
    rig.pollUntil([] { return false; }, 300);
    QVERIFY(rig.packets.isEmpty()); // no samples before a header is accepted
    QVERIFY(!debugMatching(QStringLiteral("^header validation failed! code: 4 ")).isEmpty());
    // Has the simulator send an intact header on the same connection. The device must still be
    // looking for one, and accepts data from here on.
    QVERIFY(rig.command(QStringLiteral("header")));
    QVERIFY(rig.deliver(1));
    QCOMPARE(rig.device()->HeaderBlock().size(), 5888);
}

// A paced stream with recurring faults of every kind, polled as the programs do, until the link drops.
void TestVesk8Device::faultyStreamUntilTheHeadsetHangsUp()
{
    HeadsetRig rig;
    QVERIFY(rig.up({"--stream", "--corrupt-every", "4", "--skip-every", "7", "--split-every", "3",
                    "--truncate-every", "10", "--drop-after", "25"}));
    QVERIFY(rig.pollUntil([&] { return !rig.eeg.DeviceConnected(); }, 10000));
    QVERIFY(!rig.eeg.Started());
    // A lower bound, since the exact number depends on how the faults fall together and on the
    // replays. The size of each packet is checked exactly: faults may cost packets but must not
    // deform them.
    QVERIFY(rig.packets.size() >= 15);
    for (const KELTO_EEG_DATA_LIST &packet : qAsConst(rig.packets))
        QCOMPARE(packet.size(), 50);
    QVERIFY(!debugMatching(QStringLiteral("^data validation failed! code: 4 ")).isEmpty());
    QVERIFY(!debugMatching(QStringLiteral("^data validation failed! code: 5 ")).isEmpty());
    // The simulator says so after it hung up, which a loaded machine can show after the device saw it.
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^DROPPED$"))).isEmpty());
}

// A receiver that runs the event loop (a modal dialog, say) and so reaches the poll again from inside
// the emission: the packet being decoded is not decoded a second time.
void TestVesk8Device::receiverThatPollsAgainGetsEachPacketOnce()
{
    HeadsetRig rig;
    QVERIFY(rig.streaming());
    bool nested = false;
    QObject::connect(&rig.eeg, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData),
                     &rig.context, [&] {
                         if (nested)
                             return;
                         // Set before anything else so that the inner packet's emission, which
                         // comes back to this receiver, returns at once instead of sending without
                         // end.
                         nested = true;
                         rig.command(QStringLiteral("send 1"));
                         // Runs while the outer UpdateData is still emitting. The inner poll must
                         // move past the packet being given out and decode the one just sent.
                         rig.eeg.UpdateData();
                     });
    // One packet is sent here and one from inside the receiver, so two are expected. The times 100
    // and 200 checked below show that they are different packets in the right order.
    QVERIFY(rig.deliver(1, 2));
    rig.pollUntil([] { return false; }, 200);
    QCOMPARE(rig.packets.size(), 3);
    QCOMPARE(rig.packets.at(1).first().value(10), 100.0);
    QCOMPARE(rig.packets.at(2).first().value(10), 200.0);
    QCOMPARE(debugMatching(QStringLiteral("^data validation failed")), QStringList());
}

void TestVesk8Device::rateChange_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("applied");
    QTest::newRow("1000") << 1000 << true;
    QTest::newRow("250") << 250 << true;
    QTest::newRow("300 ignored") << 300 << false;
    QTest::newRow("0 ignored") << 0 << false;
}

void TestVesk8Device::rateChange()
{
    QFETCH(int, rate);
    QFETCH(bool, applied);
    HeadsetRig rig;
    QVERIFY(rig.streaming());
    // Uses up the first start command, so that the wait after the rate change cannot find it.
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^COMMAND "))).isEmpty());
    rig.eeg.SetDataTranslationRate(rate);
    // An ignored rate shows as the absence of a command, so those rows have to wait out the full
    // time, kept to 400 ms.
    const QString command = rig.sim.waitForLine(line(QStringLiteral("^COMMAND ")), applied ? 5000 : 400);
    if (!applied) {
        QCOMPARE(command, QString());
        QCOMPARE(rig.device()->GetRate(), 500);
        QVERIFY(rig.deliver(1));
        QCOMPARE(rig.packets.last().size(), 50);
        return;
    }
    QCOMPARE(command.section(QLatin1Char(' '), 1, 1),
             hexOf(QStringLiteral("start -protect eeg.rate %1\r\n").arg(rate).toLatin1()));
    QCOMPARE(rig.device()->GetRate(), rate);
    // The new start command makes the simulator send a header again, and the device has to accept
    // it before it decodes packets of the new size.
    QVERIFY(rig.headerWritten());
    QVERIFY(rig.deliver(2));
    QCOMPARE(rig.packets.last().size(), rate / 10);
    QVERIFY(rig.packets.last().first().contains(21));
    // No text precedes the new header: the time-sync block holds its first 40 bytes.
    QVERIFY(rig.device()->TimeSyncBlock().startsWith("\xAA\x55\xAA\x55"));
    // streaming cleared the log, so this counts the restart alone. Unlike the first connection, it
    // must bring no header rejection either.
    QCOMPARE(debugMatching(QStringLiteral("^time sync processed$")).size(), 1);
    QCOMPARE(debugMatching(QStringLiteral("validation failed")), QStringList());
}

void TestVesk8Device::rejectionAfterRateChangeDoesNotReplayOldPayload()
{
    HeadsetRig rig;
    QVERIFY(rig.streaming());
    rig.eeg.SetDataTranslationRate(1000);
    QVERIFY(rig.headerWritten());
    rig.sim.send(QStringLiteral("corrupt crc"));
    // Two packets are sent, the first of them damaged, but one is expected: there is no good
    // packet of the new rate to repeat yet. A replay of the old payload would show as an extra
    // packet of 50 samples.
    QVERIFY(rig.deliver(2, 1));
    QCOMPARE(rig.packets.size(), 2);
    QCOMPARE(rig.packets.last().size(), 100);
    QCOMPARE(debugMatching(QStringLiteral("^data validation failed! code: 4 ")).size(), 1);
}

void TestVesk8Device::droppedConnectionClearsFlags()
{
    HeadsetRig rig;
    QVERIFY(rig.streaming());
    rig.sim.send(QStringLiteral("drop"));
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^DROPPED$"))).isEmpty());
    QVERIFY(rig.pollUntil([&] { return !rig.eeg.DeviceConnected(); }));
    QVERIFY(!rig.eeg.Started());
    QVERIFY(!rig.eeg.Start());
    QCOMPARE(rig.stopped, 0); // the owners notice the silence, not a signal
    QVERIFY(!debugMatching(QStringLiteral("^slot_OnSocketDisconnected$")).isEmpty());
    rig.eeg.UpdateData();
    // -1 stands for no connection. A connected headset that has sent nothing yet gives 0, as
    // syncAndBatteryRequest checks.
    QCOMPARE(rig.eeg.GetBatteryStatus(), -1);

    // The same facade reconnects.
    QVERIFY(rig.eeg.Connect(rig.address()));
    QVERIFY(rig.headerWritten());
    QVERIFY(rig.deliver(1));
    // One packet from before the drop and one after it: nothing left from the old connection is
    // decoded or replayed.
    QCOMPARE(rig.packets.size(), 2);
}

void TestVesk8Device::stopSendsStopAndEmitsTwice()
{
    HeadsetRig rig;
    QVERIFY(rig.streaming());
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^COMMAND "))).isEmpty());
    rig.eeg.Stop();
    // One signal comes from the device and one from the facade, whose two Stop messages are
    // checked at the end. Receivers have to cope with being told twice.
    QCOMPARE(rig.stopped, 2);
    QVERIFY(!rig.eeg.Started());
    QVERIFY(!rig.eeg.DeviceConnected());
    const QString command = rig.sim.waitForLine(line(QStringLiteral("^COMMAND ")));
    QCOMPARE(command, QStringLiteral("COMMAND %1 stop").arg(hexOf("stop\r\n")));
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^DISCONNECTED$"))).isEmpty());
    QVERIFY(!debugMatching(QStringLiteral("^KeltoEegDevice::Stop$")).isEmpty());
    QVERIFY(!debugMatching(QStringLiteral("^Vesk8Device::Stop$")).isEmpty());
}

void TestVesk8Device::stopWhileIdleSendsNothing()
{
    HeadsetRig rig;
    QVERIFY(rig.sim.start());
    rig.eeg.Stop();
    QCOMPARE(rig.stopped, 2);
    // A negative check over 300 ms: stopping without a link must neither open a connection nor
    // send a command. The two signals above are emitted all the same.
    QCOMPARE(rig.sim.waitForLine(line(QStringLiteral("^(CONNECTED|COMMAND)")), 300), QString());
}

void TestVesk8Device::startWhileConnectedIsRefused()
{
    HeadsetRig rig;
    QVERIFY(rig.streaming());
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^COMMAND "))).isEmpty());
    const int startedBefore = rig.started;
    QVERIFY(!rig.eeg.Connect(rig.address()));
    QCOMPARE(rig.started, startedBefore);
    QCOMPARE(rig.sim.waitForLine(line(QStringLiteral("^COMMAND")), 300), QString());
    // linesMatching looks through the whole output, including lines already waited for, so this
    // proves there was just the one connection.
    QCOMPARE(rig.sim.linesMatching(line(QStringLiteral("^CONNECTED"))).size(), 1);
    QVERIFY(rig.deliver(1)); // the link is untouched
}

void TestVesk8Device::connectionRefused()
{
    HeadsetRig rig;
    QVERIFY(rig.sim.start());
    // Read while the simulator runs, because it supplies the port. Once it has stopped nothing
    // listens there and the connection is refused.
    const QString address = rig.address();
    rig.sim.stop();
    QVERIFY(!rig.eeg.Connect(address));
    QCOMPARE(rig.started, 0);
    QVERIFY(!rig.eeg.DeviceConnected());
    QVERIFY(!rig.eeg.Started());
    QVERIFY(!debugMatching(QStringLiteral("^Vesk8Device::slot_OnSocketError")).isEmpty());
}

// A headset that takes the connection and then says nothing: the start waits out its first-bytes
// time-out, and nothing is decoded until the headset speaks again.
void TestVesk8Device::mutedHeadsetSendsNothing()
{
    HeadsetRig rig;
    QVERIFY(rig.sim.start());
    rig.sim.send(QStringLiteral("mute on"));
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^OK mute on$"))).isEmpty());
    // A short first-bytes wait: the blocking start then takes about a second rather than six.
    const int firstBytesMs = 1000;
    // Has to be set before Connect, which is the call that waits. The time-out for the connection
    // itself keeps its usual value.
    rig.device()->SetConnectTimeouts(Vesk8Device::CONNECT_TIMEOUT_MS, firstBytesMs);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(rig.eeg.Connect(rig.address())); // no bytes within the wait is no error
    const qint64 waited = clock.elapsed();
    // The lower bound shows that Connect really waited for bytes; the upper one leaves 1.5 s for
    // connecting and a slow machine.
    QVERIFY2(waited >= firstBytesMs - 100 && waited < firstBytesMs + 1500, qPrintable(QString::number(waited)));
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^START rate=500$"))).isEmpty());
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^MUTED 5900$"))).isEmpty());
    rig.sim.send(QStringLiteral("send 2"));
    // 2754 is two data packets of 1377 bytes. The simulator produced them and held them back, so
    // the empty lists below come from the headset's silence and not from a control that was never
    // carried out.
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^MUTED 2754$"))).isEmpty());
    rig.pollUntil([] { return false; }, 300);
    QVERIFY(rig.packets.isEmpty());
    QVERIFY(rig.device()->HeaderBlock().isEmpty());
    QVERIFY(rig.sim.linesMatching(line(QStringLiteral("^WROTE"))).isEmpty());

    // The header withheld earlier is not sent later, so a new one has to be requested before data
    // can be decoded.
    rig.sim.send(QStringLiteral("mute off"));
    QVERIFY(rig.command(QStringLiteral("header")));
    QVERIFY(rig.deliver(1));
    QCOMPARE(rig.device()->HeaderBlock().size(), 5888);
}

void TestVesk8Device::syncAndBatteryRequest()
{
    HeadsetRig rig;
    QVERIFY(rig.up());
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^COMMAND "))).isEmpty());
    QCOMPARE(rig.eeg.GetBatteryStatus(), 0); // nothing received yet
    rig.sim.send(QStringLiteral("battery 42"));
    QVERIFY(rig.deliver(1));
    QCOMPARE(rig.eeg.GetBatteryStatus(), 42);
    // Three emissions: 0 from the first request, 42 from the packet and 42 from the second
    // request.
    QCOMPARE(rig.battery, (QList<int>{0, 42, 42})); // the hubs' receivers see the request's emission too

    rig.eeg.SynchronizationWithNTP();
    QCOMPARE(rig.sim.waitForLine(line(QStringLiteral("^COMMAND "))),
             QStringLiteral("COMMAND %1 sync").arg(hexOf("sync\r\n")));
    QVERIFY(!rig.sim.waitForLine(line(QStringLiteral("^SYNC$"))).isEmpty());
}

// Supplies a QCoreApplication without a GUI; the socket and the processEvents calls need it. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestVesk8Device)
#include "tst_vesk8device.moc"
