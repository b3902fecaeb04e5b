// The headset connection that runs on the socket's events, against the headset simulator over
// loopback TCP: what it ends in, that the event loop keeps running meanwhile, and Stop or the
// device's destruction in the middle of it.

#include "headsetrig.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The hub's 10 ms EEG tick: polls the facade and notes the longest time between two ticks.
class Ticker
{
public:
    // The lambda keeps this and a reference to eeg, so the ticker must not be moved and the facade
    // has to outlive it. Here it is declared after the rig, so it goes first.
    explicit Ticker(KeltoEegDevice &eeg)
    {
        m_clock.start();
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &eeg] {
            const qint64 now = m_clock.elapsed();
            // A call that holds the event loop lets no timeout through, so the whole hold shows up
            // as one gap at the next tick. With nothing holding the loop the gap stays near 10 ms.
            longestGap = qMax(longestGap, now - m_last);
            m_last = now;
            ++ticks;
            // The poll comes after m_last is set, so a slow UpdateData counts towards the
            // following gap.
            eeg.UpdateData();
        });
        m_timer.start();
    }

    qint64 longestGap = 0;
    int ticks = 0;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
};

QString addressOf(const SimulatorProcess &sim)
{
    return QStringLiteral("%1:%2").arg(sim.host()).arg(sim.port());
}

// The state shows the end at once; the facade's signals follow from the event loop, the attempt's
// being report number `report`.
bool attemptEnded(const KeltoEegDevice &eeg, const QSignalSpy &finished, int report = 1, int timeoutMs = 5000)
{
    // The two waits go in the order state, then signal. A true result says that the attempt is
    // over, not that it succeeded. `report` counts from the creation of the spy, so a second
    // attempt on the same spy has to pass 2, or the first report would satisfy it at once.
    return QTest::qWaitFor([&] { return eeg.ConnectState() != EegConnectState::Connecting; }, timeoutMs)
           && QTest::qWaitFor([&] { return finished.count() >= report; }, 1000);
}

} // namespace

class TestVesk8DeviceConnect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qInstallMessageHandler(captureDebug); }
    // Runs before each data row, so counts of captured lines refer to that row alone.
    void init() { g_debugLines.clear(); }

    void connectsAndStreams_data();
    void connectsAndStreams();
    void failedAttempt_data();
    void failedAttempt();
    void silentHeadset_data();
    void silentHeadset();
    void stopOrDestroyDuringAttempt_data();
    void stopOrDestroyDuringAttempt();
    void receiverReplacesDeviceOnTheResult_data();
    void receiverReplacesDeviceOnTheResult();
};

void TestVesk8DeviceConnect::connectsAndStreams_data()
{
    // The enum travels as an int, which QTest can store without a metatype declaration; the test
    // casts it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("variant");
    QTest::newRow("Vesk8") << int(KELTO_EEG_DEVICE_VESK8) << "vesk8";
    QTest::newRow("Vesk8 map") << int(KELTO_EEG_DEVICE_VESK8_MAP_ROW1) << "vesk8map";
}

void TestVesk8DeviceConnect::connectsAndStreams()
{
    QFETCH(int, kind);
    QFETCH(QString, variant);
    // The braces matter: with parentheses this would declare a function taking a parameter named
    // kind.
    HeadsetRig rig{KELTO_EEG_DEVICES(kind)};
    QVERIFY(rig.sim.start({"--variant", variant}));
    QSignalSpy started(&rig.eeg, &KeltoEegDevice::OnStarted);
    QSignalSpy finished(&rig.eeg, &KeltoEegDevice::OnConnectFinished);
    const QString address = addressOf(rig.sim);
    QCOMPARE(rig.eeg.ConnectState(), EegConnectState::Idle);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(rig.eeg.ConnectAsync(address));
    QCOMPARE(rig.eeg.ConnectState(), EegConnectState::Connecting);
    QVERIFY(!rig.eeg.DeviceConnected());
    // A second attempt, blocking or not, is refused and leaves the first one running.
    QVERIFY(!rig.eeg.ConnectAsync(address));
    // Refusals return false and are not reported as results, hence the finished count of 0 below
    // while the first attempt is pending.
    QVERIFY(!rig.eeg.Connect(address));
    QCOMPARE(rig.eeg.ConnectState(), EegConnectState::Connecting);
    QCOMPARE(finished.count(), 0);

    QVERIFY(attemptEnded(rig.eeg, finished));
    // Ended by the time-sync text, long before the first-bytes time-out.
    QVERIFY2(clock.elapsed() < Vesk8Device::FIRST_BYTES_TIMEOUT_MS / 2, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(rig.eeg.ConnectState(), EegConnectState::Connected);
    QCOMPARE(finished.count(), 1);
    // A spy entry is the argument list of one emission, and the first argument here is the success
    // flag.
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(started.count(), 1);
    QVERIFY(rig.eeg.DeviceConnected());
    QVERIFY(rig.eeg.Started());
    // Start on a stream that already runs returns true. The single START line checked below shows
    // that it sends no second command.
    QVERIFY(rig.eeg.Start());

    // The result does not wait for the header, so the header is polled for before data packets are
    // requested.
    QVERIFY(rig.pollUntil([&] { return !rig.device()->HeaderBlock().isEmpty(); }));
    QVERIFY(rig.deliver(2));
    QCOMPARE(rig.packets.size(), 2);
    // A packet at rate 500 holds 50 sample maps, a tenth of a second.
    QCOMPARE(rig.packets.first().size(), 50);
    // One connection and one command in all: the two refused attempts never reached the simulator.
    QCOMPARE(rig.sim.linesMatching(line("^CONNECTED ")).size(), 1);
    QCOMPARE(rig.sim.linesMatching(line("^COMMAND ")).size(), 1);
    QCOMPARE(rig.sim.linesMatching(line("^START rate=500$")).size(), 1);

    // While the link is up another attempt is refused; losing the link leaves no result standing.
    QVERIFY(!rig.eeg.ConnectAsync(address));
    QCOMPARE(rig.eeg.ConnectState(), EegConnectState::Connected);
    // The attempt ended long ago, so the loss of the link is not a failed connect: the state goes
    // to Idle rather than Failed, and no second result is emitted.
    rig.sim.send("drop");
    QVERIFY(rig.pollUntil([&] { return !rig.eeg.DeviceConnected(); }));
    QCOMPARE(rig.eeg.ConnectState(), EegConnectState::Idle);
    QCOMPARE(finished.count(), 1);
}

void TestVesk8DeviceConnect::failedAttempt_data()
{
    QTest::addColumn<bool>("portClosed"); // else the headset hangs up before it has sent anything
    QTest::newRow("port closed") << true;
    QTest::newRow("link closed before the first bytes") << false;
}

void TestVesk8DeviceConnect::failedAttempt()
{
    QFETCH(bool, portClosed);
    HeadsetRig rig{KELTO_EEG_DEVICE_VESK8};
    // Without the time sync the headset sends nothing on connecting, which leaves room to drop the
    // link before the first bytes.
    QVERIFY(rig.sim.start({"--timesync", "none"}));
    const QString address = addressOf(rig.sim);
    // The address was read while the simulator ran; once it stops, nobody listens there and the
    // connection is refused.
    if (portClosed)
        rig.sim.stop();
    QSignalSpy started(&rig.eeg, &KeltoEegDevice::OnStarted);
    QSignalSpy finished(&rig.eeg, &KeltoEegDevice::OnConnectFinished);

    QElapsedTimer clock;
    clock.start();
    // True means that the attempt has begun. Even a closed port is reported later, through the
    // signal.
    QVERIFY(rig.eeg.ConnectAsync(address));
    QCOMPARE(finished.count(), 0); // never from within the call
    if (!portClosed) {
        // The drop has to hit a link the simulator has accepted, and its DROPPED line confirms the
        // hang-up before the result is awaited.
        QVERIFY(!rig.sim.waitForLine(line("^CONNECTED ")).isEmpty());
        rig.sim.send("drop");
        QVERIFY(!rig.sim.waitForLine(line("^DROPPED$")).isEmpty());
    }
    QVERIFY(attemptEnded(rig.eeg, finished));
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(rig.eeg.ConnectState(), EegConnectState::Failed);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(started.count(), 0);
    QVERIFY(!rig.eeg.DeviceConnected());
    QVERIFY(!rig.eeg.Started());
    // Exactly one line: each cause has its own message, and handling the same failure twice would
    // log it twice.
    QCOMPARE(g_debugLines.filter(portClosed ? line("^Vesk8Device::StartAsync: no link to") : line("closed the link before")).size(),
             1);
    if (portClosed)
        return;

    // The same device connects again; a headset that stays silent is awaited by the polls.
    QVERIFY(!rig.sim.waitForLine(line("^COMMAND"), 200).startsWith("COMMAND"));
    // The simulator still sends no time sync, so the attempt has to wait out the first-bytes
    // limit; 300 ms keeps that short, and running out of it counts as connected.
    rig.device()->SetConnectTimeouts(Vesk8Device::CONNECT_TIMEOUT_MS, 300);
    QVERIFY(rig.eeg.ConnectAsync(address));
    // The spy still holds the failed result, so this attempt's report is the second.
    QVERIFY(attemptEnded(rig.eeg, finished, 2));
    QCOMPARE(rig.eeg.ConnectState(), EegConnectState::Connected);
    QCOMPARE(finished.count(), 2);
    QVERIFY(rig.headerSent());
    QVERIFY(rig.deliver(1));
}

void TestVesk8DeviceConnect::silentHeadset_data()
{
    QTest::addColumn<bool>("async");
    QTest::newRow("blocking") << false;
    QTest::newRow("on the socket's events") << true;
}

// A headset that takes the connection and sends nothing: both forms wait out the first-bytes
// time-out and then start the stream, which is no error; only the blocking one stops the ticks.
void TestVesk8DeviceConnect::silentHeadset()
{
    QFETCH(bool, async);
    // Long enough to stand out against the 100 ms gap limit and to fit well over 50 ticks of 10
    // ms.
    constexpr int firstBytesMs = 1000;
    HeadsetRig rig{KELTO_EEG_DEVICE_VESK8};
    QVERIFY(rig.sim.start());
    // Muting comes before the connection, so that not even the time sync gets through.
    QVERIFY(rig.control({"mute on"}));
    rig.device()->SetConnectTimeouts(Vesk8Device::CONNECT_TIMEOUT_MS, firstBytesMs);
    QSignalSpy started(&rig.eeg, &KeltoEegDevice::OnStarted);
    QSignalSpy finished(&rig.eeg, &KeltoEegDevice::OnConnectFinished);
    const QString address = addressOf(rig.sim);

    Ticker ticker(rig.eeg);
    // Lets some ticks pass first, so that the gap across the attempt is measured from a recent
    // one.
    QTest::qWait(50);
    QElapsedTimer clock;
    clock.start();
    bool result = false;
    if (async) {
        QVERIFY(rig.eeg.ConnectAsync(address));
        QVERIFY2(clock.elapsed() < 50, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(rig.eeg.ConnectState(), EegConnectState::Connecting);
        QVERIFY(attemptEnded(rig.eeg, finished, 1, firstBytesMs + 3000));
        QCOMPARE(finished.count(), 1);
        result = finished.first().first().toBool();
    } else {
        result = rig.eeg.Connect(address);
    }
    const qint64 waited = clock.elapsed();
    // Needed by the blocking row: the gap is noted by the first tick after the hold, and that tick
    // needs the event loop to run again. Without this wait longestGap would still show the short
    // gaps from before Connect.
    QTest::qWait(50);

    QVERIFY(result);
    // For 1000 ms the accepted wait is 950 up to 2500 ms: a little slack for early timers, more
    // for a loaded machine.
    QVERIFY2(waited >= firstBytesMs - 50 && waited < firstBytesMs + 1500, qPrintable(QString::number(waited)));
    QCOMPARE(rig.eeg.ConnectState(), EegConnectState::Connected);
    QCOMPARE(started.count(), 1);
    QVERIFY(rig.eeg.DeviceConnected());
    QVERIFY(rig.eeg.Started());
    QVERIFY(!rig.sim.waitForLine(line("^START rate=500$")).isEmpty());
    // The header the simulator held back: the 5888-byte block compared at the end plus 12 bytes
    // around it. It shows that the stream was started while the headset was still mute.
    QVERIFY(!rig.sim.waitForLine(line("^MUTED 5900$")).isEmpty());
    if (async) {
        QVERIFY2(ticker.longestGap < 100, qPrintable(QString::number(ticker.longestGap)));
        // About 100 ticks would fit into the second of waiting; half of them is enough to show
        // that the loop kept running.
        QVERIFY(ticker.ticks >= 50);
    } else {
        QVERIFY2(ticker.longestGap >= firstBytesMs - 50, qPrintable(QString::number(ticker.longestGap)));
    }

    // The header held back during the mute is asked for again, ahead of the data packet.
    rig.sim.send("mute off");
    rig.sim.send("header");
    QVERIFY(rig.deliver(1));
    QCOMPARE(rig.device()->HeaderBlock().size(), 5888);
}

// Used as a test column, so it needs Q_DECLARE_METATYPE, which must stand at global scope; that
// keeps the enum out of both the class and the unnamed namespace.
enum class Interruption { StopAtOnce, StopWhileSilent, DeviceReplaced, FacadeDestroyed };
Q_DECLARE_METATYPE(Interruption)

void TestVesk8DeviceConnect::stopOrDestroyDuringAttempt_data()
{
    QTest::addColumn<Interruption>("interruption");
    QTest::newRow("Stop before the connection is made") << Interruption::StopAtOnce;
    QTest::newRow("Stop while the headset is silent") << Interruption::StopWhileSilent;
    QTest::newRow("device replaced while the headset is silent") << Interruption::DeviceReplaced;
    QTest::newRow("facade destroyed while the headset is silent") << Interruption::FacadeDestroyed;
}

void TestVesk8DeviceConnect::stopOrDestroyDuringAttempt()
{
    QFETCH(Interruption, interruption);
    constexpr int timeoutMs = 300;
    // No HeadsetRig here: the facade must be destroyed on its own while the simulator lives on to
    // show what reaches it.
    SimulatorProcess sim{QStringLiteral("headsetsim.py")};
    QVERIFY(sim.start());
    sim.send("mute on");
    QVERIFY(!sim.waitForLine(line("^OK mute on$")).isEmpty());
    auto eeg = std::make_unique<KeltoEegDevice>();
    QVERIFY(eeg->CreateDevice(KELTO_EEG_DEVICE_VESK8));
    // The time-outs belong to the device, not to the facade, so they can be set only after
    // CreateDevice and are lost when the device is replaced.
    qobject_cast<Vesk8Device *>(eeg->Device())->SetConnectTimeouts(timeoutMs, timeoutMs);
    QSignalSpy started(eeg.get(), &KeltoEegDevice::OnStarted);
    QSignalSpy finished(eeg.get(), &KeltoEegDevice::OnConnectFinished);
    QSignalSpy stopped(eeg.get(), &KeltoEegDevice::OnStopped);

    QVERIFY(eeg->ConnectAsync(addressOf(sim)));
    if (interruption != Interruption::StopAtOnce) {
        QVERIFY(!sim.waitForLine(line("^CONNECTED ")).isEmpty());
        // Gives the device time to handle its side of the connection, yet stays well below the 300
        // ms limit, so the attempt must still be pending.
        QTest::qWait(50);
        QCOMPARE(eeg->ConnectState(), EegConnectState::Connecting);
    }
    switch (interruption) {
    case Interruption::StopAtOnce:
    case Interruption::StopWhileSilent:
        eeg->Stop();
        // By the time Stop returns, OnStopped has been emitted twice since the spies were
        // attached, while no OnConnectFinished follows.
        QCOMPARE(stopped.count(), 2);
        QCOMPARE(eeg->ConnectState(), EegConnectState::Idle);
        break;
    case Interruption::DeviceReplaced:
        // Replacing the device ends its attempt without a result, and the state now read is that
        // of the new, idle device.
        QVERIFY(eeg->CreateDevice(KELTO_EEG_DEVICE_VESK8));
        QCOMPARE(eeg->ConnectState(), EegConnectState::Idle);
        break;
    case Interruption::FacadeDestroyed:
        eeg.reset();
        break;
    }
    // After an immediate Stop the simulator may never have seen a connection, so its DISCONNECTED
    // line is required in the other rows alone.
    if (interruption != Interruption::StopAtOnce)
        QVERIFY(!sim.waitForLine(line("^DISCONNECTED$")).isEmpty());

    // Nothing of the attempt is left to fire.
    QTest::qWait(3 * timeoutMs);
    QVERIFY(!sim.waitForLine(line("^(CONNECTED|COMMAND)"), 100).startsWith("C"));
    // With the facade gone there is nothing to compare or reconnect; getting past the wait was the
    // test.
    if (!eeg)
        return;
    QCOMPARE(finished.count(), 0);
    QCOMPARE(started.count(), 0);
    QCOMPARE(eeg->ConnectState(), EegConnectState::Idle);
    QVERIFY(!eeg->DeviceConnected());

    // The facade connects again.
    qobject_cast<Vesk8Device *>(eeg->Device())->SetConnectTimeouts(timeoutMs, timeoutMs);
    // Lifted before connecting, so that the time sync can end the new attempt.
    sim.send("mute off");
    QVERIFY(!sim.waitForLine(line("^OK mute off$")).isEmpty());
    QVERIFY(eeg->ConnectAsync(addressOf(sim)));
    QVERIFY(attemptEnded(*eeg, finished));
    QCOMPARE(eeg->ConnectState(), EegConnectState::Connected);
    // The one result belongs to the new attempt; a late report from the interrupted one would make
    // it two.
    QCOMPARE(finished.count(), 1);
    QVERIFY(!sim.waitForLine(line("^START rate=500$")).isEmpty());
}

void TestVesk8DeviceConnect::receiverReplacesDeviceOnTheResult_data()
{
    QTest::addColumn<bool>("portClosed");
    QTest::newRow("connected") << false;
    QTest::newRow("failed") << true;
}

// The result reaches receivers after the socket has left its signals, so a receiver may drop the device.
void TestVesk8DeviceConnect::receiverReplacesDeviceOnTheResult()
{
    QFETCH(bool, portClosed);
    HeadsetRig rig{KELTO_EEG_DEVICE_VESK8};
    QVERIFY(rig.sim.start());
    const QString address = addressOf(rig.sim);
    if (portClosed)
        rig.sim.stop();
    QSignalSpy finished(&rig.eeg, &KeltoEegDevice::OnConnectFinished);
    // Connected after the spy, so the spy has recorded the result when this runs. The call is
    // direct: the device is deleted and replaced while the facade is still emitting. A failing
    // QVERIFY leaves just the lambda but still fails the test.
    QObject::connect(&rig.eeg, &KeltoEegDevice::OnConnectFinished, &rig.context,
                     [&] { QVERIFY(rig.eeg.CreateDevice(KELTO_EEG_DEVICE_VESK8)); });
    QVERIFY(rig.eeg.ConnectAsync(address));
    QVERIFY(attemptEnded(rig.eeg, finished));
    QCOMPARE(finished.first().first().toBool(), !portClosed);
    // Time for anything left of the replaced device to fire, which would show as a second result
    // or a changed state.
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
    // Idle in both rows, as this is the new device's state and not the outcome just reported.
    QCOMPARE(rig.eeg.ConnectState(), EegConnectState::Idle);
    QVERIFY(!rig.eeg.DeviceConnected());
}

QTEST_GUILESS_MAIN(TestVesk8DeviceConnect)
#include "tst_vesk8deviceconnect.moc"
