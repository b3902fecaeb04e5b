// The headset's clock against the host's: deliveries taken on a 10 ms poll, late by a varying
// amount, one of them 300 ms late and a burst after a stall, from headsets whose clocks run at, slow
// and fast against the host. The estimate never runs backwards, stays within one delivery of the
// device's true time through the disturbances and within a few ms of it otherwise.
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

struct Packet
{
    double newestMs = 0;    // device time of its last sample
    double arrivalUs = 0;   // host time it reaches the program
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
    QTest::newRow("same rate") << 1.0 << 1000.0;
    QTest::newRow("same rate, polled late") << 1.0 << 1003.5;
    QTest::newRow("same rate, polled at once") << 1.0 << 1001.0;
    QTest::newRow("headset 0.5 % slow") << 1.005 << 1000.0;
    QTest::newRow("headset 0.5 % fast") << 0.995 << 1000.0;
}

void TestEegClock::followsTheHeadsetClock()
{
    QFETCH(double, scale);
    QFETCH(double, startMs);
    // Host ms at which device time t is due: t x scale after the stream began at startMs.
    auto deviceAt = [&](double hostMs) { return (hostMs - startMs) / scale; };
    QRandomGenerator random(7);
    std::vector<Packet> packets;
    double previousArrival = 0;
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
        packets.push_back(p);
    }

    qint64 hostUs = 0;
    EegClock clock([&] { return hostUs; });
    size_t next = 0;
    qint64 emptyPollUs = EegClock::NOT_KNOWN;
    qint64 last = std::numeric_limits<qint64>::min();
    double worst = 0;
    double behind = 0;
    double ahead = 0;
    for (qint64 tickMs = 0; tickMs < RUN_MS; tickMs += TICK_MS) {
        hostUs = tickMs * 1000;
        // The poll takes every packet that has arrived by now; they came after the last poll that
        // found none.
        const size_t before = next;
        while (next < packets.size() && packets[next].arrivalUs <= double(hostUs))
            clock.addDelivery(packets[next++].newestMs, emptyPollUs);
        if (next == before)
            emptyPollUs = hostUs;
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
            if (tickMs > startMs + 5000) {
                behind = std::max(behind, -error);
                ahead = std::max(ahead, error);
            }
        }
    }
    QVERIFY(next == packets.size());
    QVERIFY2(worst <= PACKET_MS, qPrintable(QStringLiteral("off by %1 ms").arg(worst)));
    // Once the first seconds are past: off by no more than half a poll, the jitter and the
    // truncation to whole ms.
    QVERIFY2(behind <= TICK_MS / 2 + JITTER_MS + 1, qPrintable(QStringLiteral("behind by %1 ms").arg(behind)));
    QVERIFY2(ahead <= TICK_MS / 2 + 1, qPrintable(QStringLiteral("ahead by %1 ms").arg(ahead)));
    qInfo("behind by up to %.1f ms, ahead by up to %.1f ms", behind, ahead);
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
