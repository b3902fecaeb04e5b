// The headset's clock against the host's: deliveries taken on a 10 ms poll, each timed by when its
// bytes arrived, late by a varying amount, one of them 300 ms late and a burst after a stall, from
// headsets whose clocks run at, slow and fast against the host, on a quiet machine and on one that
// notices most arrivals late. The estimate never runs backwards, stays within one delivery of the
// device's true time through the disturbances and within a few ms of it otherwise, whatever the
// poll's phase against the packets.
#include <QtTest>

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

#include "eegclock.h"

namespace {

constexpr qint64 PACKET_MS = 100;
constexpr qint64 SAMPLE_MS = 2; // 500 samples a second
constexpr qint64 TICK_MS = 10;
constexpr double JITTER_MS = 3; // loopback and a busy sender
constexpr qint64 RUN_MS = 40000;
constexpr int LATE_PACKET = 80;
constexpr int STALL_FIRST = 150; // packets 150 to 159 held back, then sent at once with 160
constexpr int STALL_LAST = 160;
// By then the rate is known and the estimate rests on several seconds of deliveries.
constexpr qint64 SETTLED_MS = 10000;

struct Packet
{
    double newestMs = 0;  // device time of its last sample
    double arrivalUs = 0; // host time it reaches the program
    double notedUs = 0;   // host time the program notices its bytes
};

} // namespace

class TestEegClock : public QObject
{
    Q_OBJECT
private slots:
    void followsTheHeadsetClock_data();
    void followsTheHeadsetClock();
    void resetStartsANewTimeBase();
};

void TestEegClock::followsTheHeadsetClock_data()
{
    QTest::addColumn<double>("scale");
    // Where the stream starts against the poll: at the same rate the phase stays as it began.
    QTest::addColumn<double>("startMs");
    // A busy machine notices three arrivals in four up to this late (a frame being drawn).
    QTest::addColumn<double>("busyMs");
    QTest::newRow("same rate") << 1.0 << 1000.0 << 0.0;
    QTest::newRow("same rate, polled late") << 1.0 << 1009.5 << 0.0;
    QTest::newRow("same rate, polled at once") << 1.0 << 1000.5 << 0.0;
    QTest::newRow("same rate, busy") << 1.0 << 1005.0 << 40.0;
    QTest::newRow("headset 0.5 % slow") << 1.005 << 1000.0 << 0.0;
    QTest::newRow("headset 0.5 % fast") << 0.995 << 1000.0 << 0.0;
    QTest::newRow("headset 0.5 % slow, busy") << 1.005 << 1000.0 << 40.0;
}

void TestEegClock::followsTheHeadsetClock()
{
    QFETCH(double, scale);
    QFETCH(double, startMs);
    QFETCH(double, busyMs);
    // Host ms at which device time t is due: t x scale after the stream began at startMs.
    auto deviceAt = [&](double hostMs) { return (hostMs - startMs) / scale; };
    QRandomGenerator random(7);
    std::vector<Packet> packets;
    double previousArrival = 0;
    double previousNotedUs = 0;
    for (int k = 0; startMs + double(k + 1) * PACKET_MS * scale < RUN_MS - 500; ++k) {
        Packet p;
        p.newestMs = double(k * PACKET_MS + PACKET_MS - SAMPLE_MS);
        const double dueMs = startMs + p.newestMs * scale; // sent when its last sample is taken
        double arrival = dueMs + random.bounded(JITTER_MS);
        if (k == LATE_PACKET)
            arrival += 300;
        if (k >= STALL_FIRST && k < STALL_LAST)
            arrival = startMs + (double(STALL_LAST * PACKET_MS + PACKET_MS - SAMPLE_MS)) * scale;
        // One stream: nothing overtakes a packet held back.
        arrival = std::max(arrival, previousArrival);
        previousArrival = arrival;
        p.arrivalUs = arrival * 1000;
        const bool noticedLate = busyMs > 0 && random.bounded(4) != 0;
        // Bytes are noticed in the order they came.
        p.notedUs = std::max((arrival + (noticedLate ? random.bounded(busyMs) : 0.0)) * 1000, previousNotedUs);
        previousNotedUs = p.notedUs;
        packets.push_back(p);
    }

    qint64 hostUs = 0;
    EegClock clock([&] { return hostUs; });
    size_t next = 0;
    qint64 last = std::numeric_limits<qint64>::min();
    double worst = 0;
    double behind = 0;
    double ahead = 0;
    double early = 0; // the worst between the first two seconds and the rate's settling
    for (qint64 tickMs = 0; tickMs < RUN_MS; tickMs += TICK_MS) {
        hostUs = tickMs * 1000;
        // The poll takes every packet whose bytes were noticed by now, with how long ago that was.
        while (next < packets.size() && packets[next].notedUs <= double(hostUs)) {
            clock.addDelivery(packets[next].newestMs, hostUs - qint64(packets[next].notedUs));
            ++next;
        }
        if (!clock.hasDelivery())
            continue;
        // A flash may ask at any moment between two polls.
        for (qint64 stepUs = 0; stepUs < TICK_MS * 1000; stepUs += 2500) {
            hostUs = tickMs * 1000 + stepUs;
            const qint64 estimate = clock.now();
            QVERIFY2(estimate >= last, qPrintable(QStringLiteral("back from %1 to %2 ms at host %3 ms")
                                                      .arg(last).arg(estimate).arg(double(hostUs) / 1000)));
            last = estimate;
            const double error = double(estimate) - deviceAt(double(hostUs) / 1000);
            worst = std::max(worst, std::abs(error));
            if (tickMs > startMs + 2000 && tickMs <= startMs + SETTLED_MS)
                early = std::max(early, std::abs(error));
            if (tickMs > startMs + SETTLED_MS) {
                behind = std::max(behind, -error);
                ahead = std::max(ahead, error);
            }
        }
    }
    QVERIFY(next == packets.size());
    QVERIFY2(worst <= PACKET_MS, qPrintable(QStringLiteral("off by %1 ms").arg(worst)));
    // From the third second on, within what an epoch may be off, even before the rate is known and
    // while a few deliveries only set the estimate.
    QVERIFY2(early <= 10, qPrintable(QStringLiteral("off by %1 ms before the rate settled").arg(early)));
    // Once the rate is known: behind by no more than the jitter and the truncation to whole ms, busy
    // or not (the poll's phase costs nothing); never ahead beyond the rate's error.
    QVERIFY2(behind <= JITTER_MS + 1, qPrintable(QStringLiteral("behind by %1 ms").arg(behind)));
    QVERIFY2(ahead <= 1, qPrintable(QStringLiteral("ahead by %1 ms").arg(ahead)));
    qInfo("behind by up to %.1f ms, ahead by up to %.1f ms; off by %.1f ms before that", behind, ahead, early);
    if (scale != 1.0)
        QVERIFY2(std::abs(clock.rate() - 1.0 / scale) < 0.0005, qPrintable(QString::number(clock.rate())));
}

void TestEegClock::resetStartsANewTimeBase()
{
    qint64 hostUs = 5000 * 1000;
    EegClock clock([&] { return hostUs; });
    QVERIFY(!clock.hasDelivery());
    clock.addDelivery(90000);
    hostUs += 40 * 1000;
    QCOMPARE(clock.now(), qint64(90040));
    // A reconnected headset starts its stream again from 0: a new recording, a new base.
    clock.reset();
    QVERIFY(!clock.hasDelivery());
    clock.addDelivery(98);
    hostUs += 10 * 1000;
    QCOMPARE(clock.now(), qint64(108));
}

QTEST_GUILESS_MAIN(TestEegClock)
#include "tst_eegclock.moc"
