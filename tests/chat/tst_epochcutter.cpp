/*
 * Feeds a simulated stream to EpochCutter::feed() one delivery at a time and checks what becomes
 * of each waiting record: complete, dropped or still open, and with exactly which samples. The
 * rows of epochs_data() set the history, the flash times and the samples already held. epochs()
 * plays them through and turns each record's fate into one string, with ranges() naming the
 * samples, so a whole row is settled by a single comparison.
 */
#include "datanetworkworker.h"
#include "epochcutter.h"

#include <QtTest>

// Epochs cut out of a synthetic headset stream: sample k carries k in its first channel and the
// device time 10000 + 2k ms (plus a fraction, which the time drops), as a 500 Hz headset sends.

namespace {

// Samples in a full epoch: 500 from the history before the flash and 500 from the flash on.
constexpr int W = 1000;
constexpr int DELIVERY = 50;
constexpr int TIME_INDEX = taqEegData::DEVICE_TIME_INDEX;
constexpr int PRESET = -1; // the channel value of samples a record held before the test

// Two ms a sample: timeOf(2970) is 15940, so timeOf(2970) + 1 falls between samples 2970 and 2971,
// and a negative k gives a time before the stream began.
qint64 timeOf(int k)
{
    return 10000 + 2 * qint64(k);
}

// The extra half ms must be cut off, not rounded: sample 2970 at 15940.5, rounded to 15941, would
// count as being at a flash at 15941.
taqEegData sample(int k)
{
    taqEegData s;
    s[0] = k;
    s[TIME_INDEX] = double(timeOf(k)) + 0.5;
    return s;
}

// "a-b,c-d" of the sample numbers a record holds, "preN" for N samples it held before.
QString ranges(const QList<taqEegData> &samples)
{
    QStringList parts;
    int i = 0;
    while (i < samples.size()) {
        const int first = int(samples.at(i)[0]);
        int j = i + 1;
        if (first == PRESET) {
            while (j < samples.size() && int(samples.at(j)[0]) == PRESET)
                ++j;
            parts << QStringLiteral("pre%1").arg(j - i);
        } else {
            // A run ends where the number is not one higher, so a gap and an overlap both show:
            // 2969 then 2971, and 2998 then 2950, each start a new range.
            while (j < samples.size() && int(samples.at(j)[0]) == int(samples.at(j - 1)[0]) + 1)
                ++j;
            parts << QStringLiteral("%1-%2").arg(first).arg(int(samples.at(j - 1)[0]));
        }
        i = j;
    }
    return parts.join(QLatin1Char(','));
}

struct Flash
{
    qint64 time;
    int preset; // samples already held, the history part already taken when above 0
};

} // namespace

Q_DECLARE_METATYPE(QList<qint64>)

class TestEpochCutter : public QObject
{
    Q_OBJECT

private slots:
    void epochs_data();
    void epochs();
};

// Delivery d holds the 50 samples from historyBefore + 50d on, which gives the number in sent@d.
// With 2950 before, delivery 10 holds 3450 to 3499, so an epoch ending at 3470 is sent there.
void TestEpochCutter::epochs_data()
{
    QTest::addColumn<bool>("emulation");
    QTest::addColumn<int>("historyBefore");    // samples 0 .. n-1 in the history before the first delivery
    QTest::addColumn<int>("deliveries");       // of 50 samples each, fed one after another
    QTest::addColumn<QList<qint64>>("flashes"); // the records' times, in list order
    QTest::addColumn<QList<int>>("presets");   // samples each record held already (0: none, waiting)
    QTest::addColumn<QStringList>("outcome");  // per record: "sent@<delivery> <samples>", "dropped@<delivery>", "open <samples>"
    QTest::addColumn<int>("drops");            // debug lines expected

    // The last sample before the flash goes into neither half: here 2970 is left out, with the 500
    // before it and the 500 after it taken.
    QTest::newRow("flash between two samples of the newest delivery")
        << false << 2950 << 12 << QList<qint64>{timeOf(2970) + 1} << QList<int>{0}
        << QStringList{"sent@10 2470-2969,2971-3470"} << 0;
    QTest::newRow("flash on a sample: the one before it is left out")
        << false << 2950 << 1 << QList<qint64>{timeOf(2970)} << QList<int>{0}
        << QStringList{"open 2469-2968,2970-2999"} << 0;
    QTest::newRow("20 of 50 samples before the flash leave 30")
        << false << 2950 << 1 << QList<qint64>{timeOf(2970)} << QList<int>{500}
        << QStringList{"open pre500,2970-2999"} << 0;
    QTest::newRow("990 plus 50 takes 10 and completes")
        << false << 2950 << 2 << QList<qint64>{timeOf(2900)} << QList<int>{990}
        << QStringList{"sent@0 pre990,2950-2959"} << 0;
    QTest::newRow("two flashes 200 ms apart fill independently")
        << false << 2950 << 13 << QList<qint64>{timeOf(2970) + 1, timeOf(3070) + 1} << QList<int>{0, 0}
        << QStringList{"sent@10 2470-2969,2971-3470", "sent@12 2570-3069,3071-3570"} << 0;
    QTest::newRow("a delivery ending short of the flash leaves the cut to the next")
        << false << 2950 << 12 << QList<qint64>{timeOf(3010) + 1} << QList<int>{0}
        << QStringList{"sent@11 2510-3009,3011-3510"} << 0;
    QTest::newRow("no sample at the flash yet")
        << false << 2950 << 1 << QList<qint64>{timeOf(3000)} << QList<int>{0} << QStringList{"open "} << 0;
    // timeOf(-10) is 9980, before sample 0 at 10000. The drop must not disturb the record behind
    // it in the list, which fills as usual.
    QTest::newRow("flash before the oldest history sample is dropped")
        << false << 2950 << 2 << QList<qint64>{timeOf(-10), timeOf(2970) + 1} << QList<int>{0, 0}
        << QStringList{"dropped@0", "open 2470-2969,2971-3049"} << 1;
    // The flash is reached in delivery 1, samples 250 to 299, but only 0 to 259 stand before the
    // left-out 260, 240 short of the 500 needed.
    QTest::newRow("flash too soon after the history began is dropped")
        << false << 200 << 3 << QList<qint64>{timeOf(260) + 1} << QList<int>{0} << QStringList{"dropped@1"} << 1;
    QTest::newRow("history reaching exactly half a window back")
        << false << 450 << 12 << QList<qint64>{timeOf(500) + 1} << QList<int>{0}
        << QStringList{"sent@11 0-499,501-1000"} << 0;
    QTest::newRow("onset not yet on the screen: left alone")
        << false << 2950 << 3 << QList<qint64>{EpochCutter::ONSET_PENDING} << QList<int>{0} << QStringList{"open "} << 0;

    // Under emulation sample times and flash times are unrelated.
    QTest::newRow("emulation: cut at the newest sample whatever the flash time")
        << true << 2950 << 10 << QList<qint64>{timeOf(100000)} << QList<int>{0}
        << QStringList{"sent@9 2499-2998,2950-3449"} << 0;
    QTest::newRow("emulation: a flash in the past takes every delivery whole")
        << true << 2950 << 2 << QList<qint64>{timeOf(0)} << QList<int>{500}
        << QStringList{"open pre500,2950-3049"} << 0;
    QTest::newRow("emulation: too short a history is dropped")
        << true << 100 << 1 << QList<qint64>{timeOf(0)} << QList<int>{0} << QStringList{"dropped@0"} << 1;
}

void TestEpochCutter::epochs()
{
    QFETCH(bool, emulation);
    QFETCH(int, historyBefore);
    QFETCH(int, deliveries);
    QFETCH(QList<qint64>, flashes);
    QFETCH(QList<int>, presets);
    QFETCH(QStringList, outcome);
    QFETCH(int, drops);

    // A message announced here but never logged fails the test, so a record dropped silently does
    // not pass.
    for (int i = 0; i < drops; ++i)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^EpochCutter: record .* dropped: ")));

    QList<taqEegData> history;
    for (int k = 0; k < historyBefore; ++k)
        history.append(sample(k));

    QList<EegStimulData *> pending;
    QStringList result;
    for (int r = 0; r < flashes.size(); ++r)
        result << QString();
    for (int r = 0; r < flashes.size(); ++r) {
        auto *record = new EegStimulData;
        record->ids = {r};
        record->eegTime = flashes.at(r);
        for (int p = 0; p < presets.at(r); ++p) {
            taqEegData s;
            s[0] = PRESET;
            record->samples.append(s);
        }
        record->needsHistory = presets.at(r) == 0;
        pending.append(record);
    }

    int next = historyBefore;
    for (int d = 0; d < deliveries; ++d) {
        QList<taqEegData> delivery;
        for (int k = 0; k < DELIVERY; ++k)
            delivery.append(sample(next++));
        // As the hub keeps it: the delivery appended, the history trimmed to three windows.
        history.append(delivery);
        // Trimmed after the append and before feed(), so the history handed over already ends with
        // the delivery and its oldest samples may be gone.
        while (history.size() > 3 * W)
            history.removeFirst();

        // A dropped record is not returned, so it is found as the one neither complete nor pending
        // afterwards. Ids are kept, not pointers, since the record itself may no longer exist.
        QList<int> before;
        for (const EegStimulData *record : qAsConst(pending))
            before << record->ids.first();
        const auto complete = EpochCutter::feed(pending, history, delivery, W, TIME_INDEX, emulation);
        for (const auto &record : complete) {
            QVERIFY(record->sent);
            QCOMPARE(record->samples.size(), W);
            QVERIFY(!pending.contains(record.get()));
            result[record->ids.first()] = QStringLiteral("sent@%1 %2").arg(d).arg(ranges(record->samples));
            before.removeOne(record->ids.first());
        }
        for (const EegStimulData *record : qAsConst(pending))
            before.removeOne(record->ids.first());
        for (int id : qAsConst(before))
            result[id] = QStringLiteral("dropped@%1").arg(d);
    }
    for (EegStimulData *record : qAsConst(pending)) {
        QVERIFY(!record->sent);
        QVERIFY(record->samples.size() < W);
        result[record->ids.first()] = QStringLiteral("open %1").arg(ranges(record->samples));
    }
    // Complete records are held by the pointers feed() returned; only the ones still open are
    // freed here.
    qDeleteAll(pending);
    QCOMPARE(result, outcome);
}

QTEST_GUILESS_MAIN(TestEpochCutter)
#include "tst_epochcutter.moc"
