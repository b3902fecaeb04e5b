// The headset rules both hubs run: sample conversion with substitutes, who is off contact, the
// texts naming them, the count behind an electrode alarm, the reconnect schedule and the emulator.
#include <QTemporaryDir>
#include <QtTest>

#include "Logger.h"
#include "eegemulator.h"
#include "eegreconnector.h"
#include "eegsamples.h"
#include "electrodelosscheck.h"
#include "keltoeegdevice.h"
#include "startupoptions.h"

// Qt Test runs a slot ending in _data first, then its partner once per row. The class has no
// members, so no case depends on another having run.
class TestEegKeepAlive : public QObject
{
    Q_OBJECT
private slots:
    void convertSample();
    void lostElectrodes_data();
    void lostElectrodes();
    void lossTexts_data();
    void lossTexts();
    void lossCount();
    void reconnectSchedule();
    void emulatorCadence();
};

void TestEegKeepAlive::convertSample()
{
    const QVector<int> keys = channelKeysForDevice(4); // 2, 3, 5, 1, 4, 8, 6, 7, 9, 10
    QMap<int, double> map;
    // Each value is ten times its key, so a result names the key it came from: 50 can only be key
    // 5.
    for (int key = 1; key <= 10; ++key)
        map.insert(key, key * 10.0);
    ElectrodeReplaces replaces = identityElectrodeReplaces();
    replaces[0] = 2; // P3 takes O1's signal (key 5)
    replaces[1] = 12; // outside the key list: Po7 keeps its own key
    const taqEegData sample = EegSamples::convertSample(map, keys, replaces);
    // Channel 0 reads keys[replaces[0]] = keys[2] = 5, hence 50. Channel 2 still reads key 5
    // itself, so a substitute's signal appears twice and is not moved.
    QCOMPARE(sample[0], 50.0);
    QCOMPARE(sample[1], 30.0);
    QCOMPARE(sample[2], 50.0);
    QCOMPARE(sample[taqEegData::CONTACT_MASK_INDEX], 90.0);
    QCOMPARE(sample[taqEegData::DEVICE_TIME_INDEX], 100.0);
    // A key the delivery lacks reads 0.
    map.remove(1);
    QCOMPARE(EegSamples::convertSample(map, keys, identityElectrodeReplaces())[3], 0.0);
    // A kind without keys gives an empty sample.
    QCOMPARE(EegSamples::convertSample(map, {}, identityElectrodeReplaces())[0], 0.0);
}

// The mask is indexed by channel key, the expected list by position in the key list: clearing bits
// 2 and 5 loses electrodes 0 and 2, because keys[0] is 2 and keys[2] is 5. The full mask is 510,
// bits 1 to 8.
void TestEegKeepAlive::lostElectrodes_data()
{
    QTest::addColumn<qint64>("mask");
    QTest::addColumn<int>("replacedElectrode");
    QTest::addColumn<QList<int>>("lost");
    // Kind 4's contact bits are the channel keys 2, 3, 5, 1, 4, 8, 6, 7.
    const qint64 all = (1 << 2) | (1 << 3) | (1 << 5) | (1 << 1) | (1 << 4) | (1 << 8) | (1 << 6) | (1 << 7);
    QTest::newRow("all in contact") << all << -1 << QList<int>{};
    QTest::newRow("P3 and O1 off") << (all & ~qint64((1 << 2) | (1 << 5))) << -1 << QList<int>{0, 2};
    QTest::newRow("substituted P3 is not checked") << (all & ~qint64((1 << 2) | (1 << 5))) << 0 << QList<int>{2};
    QTest::newRow("none in contact") << qint64(0) << -1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
}

void TestEegKeepAlive::lostElectrodes()
{
    QFETCH(qint64, mask);
    QFETCH(int, replacedElectrode);
    QFETCH(QList<int>, lost);
    ElectrodeReplaces replaces = identityElectrodeReplaces();
    if (replacedElectrode >= 0)
        replaces[size_t(replacedElectrode)] = (replacedElectrode + 1) % 8;
    taqEegData sample;
    sample[taqEegData::CONTACT_MASK_INDEX] = double(mask);
    QCOMPARE(EegSamples::lostElectrodes(sample, taqEegData::CONTACT_MASK_INDEX, channelKeysForDevice(4), replaces),
             lost);
}

// In the text a name has a space on both sides, so two names stand two spaces apart; in the lists
// one underscore follows each name, the first one belonging to the prefix.
void TestEegKeepAlive::lossTexts_data()
{
    QTest::addColumn<QList<int>>("lost");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("chatList");
    QTest::addColumn<QString>("gameList");
    QTest::newRow("P3 and O1") << QList<int>{0, 2} << "Heading:  P3  O1 " << "=_P3_O1_" << "_P3_O1_";
    QTest::newRow("last") << QList<int>{7} << "Heading:  P4 " << "=_P4_" << "_P4_";
    // Valid indexes are 0 to 7, so 8 is just past the end and -1 just before the start; neither
    // leaves a blank or separator behind.
    QTest::newRow("out of range is left out") << QList<int>{8, -1, 6} << "Heading:  Po8 " << "=_Po8_" << "_Po8_";
    QTest::newRow("none") << QList<int>{} << "Heading: " << "=_" << "_";
}

void TestEegKeepAlive::lossTexts()
{
    QFETCH(QList<int>, lost);
    QFETCH(QString, text);
    QFETCH(QString, chatList);
    QFETCH(QString, gameList);
    QCOMPARE(EegSamples::lostElectrodesText(QStringLiteral("Heading: "), lost), text);
    QCOMPARE(EegSamples::lostElectrodesList(QStringLiteral("=_"), lost), chatList);
    QCOMPARE(EegSamples::lostElectrodesList(QStringLiteral("_"), lost), gameList);
}

// The limit must be exceeded, not reached: with 100, deliveries 1 to 100 off contact return
// Counting and the 101st returns Lost. The second argument of update() says whether losses are
// ignored.
void TestEegKeepAlive::lossCount()
{
    using Outcome = ElectrodeLossCheck::Outcome;
    ElectrodeLossCheck check(100);
    const QList<int> off{0, 2};
    QCOMPARE(check.update({}, false), Outcome::Fine);
    for (int i = 1; i <= 100; ++i)
        QCOMPARE(check.update(off, false), Outcome::Counting);
    QVERIFY(!check.electrodesLost());
    // One delivery in contact starts the count again.
    QCOMPARE(check.update({}, false), Outcome::Fine);
    QCOMPARE(check.lostDeliveries(), 0);
    for (int i = 1; i <= 100; ++i)
        check.update(off, false);
    QCOMPARE(check.update(off, false), Outcome::Lost);
    QVERIFY(check.electrodesLost());
    QCOMPARE(check.lost(), off);
    // Restored comes once, on the first delivery in contact after a loss; the next gives Fine, so
    // a caller can act on the change alone.
    QCOMPARE(check.update({}, false), Outcome::Restored);
    QVERIFY(!check.electrodesLost());
    QVERIFY(check.lost().isEmpty());
    QCOMPARE(check.update({}, false), Outcome::Fine);

    // Ignored, a loss never begins however long it lasts.
    ElectrodeLossCheck ignoring(100);
    for (int i = 0; i < 500; ++i)
        QCOMPARE(ignoring.update(off, true), Outcome::Counting);
    QVERIFY(!ignoring.electrodesLost());
}

// The schedule counts calls of tick(), not time: the first attempt comes on call 1000, the next
// ones every 100 calls, so 1300 calls hold exactly four.
void TestEegKeepAlive::reconnectSchedule()
{
    QTemporaryDir dir;
    CLogger log;
    QStringList lines;
    QObject::connect(&log, &CLogger::logMessage, [&lines](const QString &line) { lines << line; });
    log.Open(dir.path(), 15);
    // No device: every attempt fails at once, so only the schedule shows.
    KeltoEegDevice device;
    EegReconnector reconnector(device, 1000, 100);
    QList<int> attempts;
    for (int tick = 1; tick <= 1300; ++tick) {
        // An attempt is known only by its log line, so the lines are counted before and after each
        // call and the tick that adds one is noted.
        const int before = lines.filter(QStringLiteral("Подключение к устройству...")).size();
        QVERIFY(!reconnector.tick(QStringLiteral("127.0.0.1"), &log));
        if (lines.filter(QStringLiteral("Подключение к устройству...")).size() > before)
            attempts << tick;
        QVERIFY(!reconnector.attempting());
    }
    QCOMPARE(attempts, (QList<int>{1000, 1100, 1200, 1300}));
    QCOMPARE(lines.filter(QStringLiteral("Не удалось установить связь с устройством")).size(), 4);
    log.Close();
}

// The first argument is a running time: 99 gives nothing, 100 gives 50 samples, and the next batch
// waits until 200, with 199 still one short.
void TestEegKeepAlive::emulatorCadence()
{
    EegEmulator emulator;
    QCOMPARE(emulator.next(99, 4).size(), 0);
    const KELTO_EEG_DATA_LIST first = emulator.next(100, 4);
    QCOMPARE(first.size(), 50);
    QCOMPARE(first.first().keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(emulator.next(150, 4).size(), 0);
    QCOMPARE(emulator.next(199, 4).size(), 0);
    QCOMPARE(emulator.next(200, 4).size(), 50);
    // Kinds 2 and 3 carry their own key counts; an unknown kind empty maps.
    QCOMPARE(emulator.next(300, 2).first().size(), 12);
    QCOMPARE(emulator.next(400, 3).first().size(), 55);
    QCOMPARE(emulator.next(500, 7).first().size(), 0);
    // The range covers all ten keys, so the emulated contact mask and device time are also just
    // numbers from 0 to 99.
    for (const QMap<int, double> &map : first) {
        for (double v : map) {
            QVERIFY(v >= 0.0);
            QVERIFY(v <= 99.0);
        }
    }
}

QTEST_GUILESS_MAIN(TestEegKeepAlive)
#include "tst_eegkeepalive.moc"
