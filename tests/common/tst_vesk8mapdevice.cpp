// The 24-signal headset variant against the headset simulator's "vesk8map" packets over loopback TCP.

#include "headsetrig.h"
#include "vesk8mapdevice.h"

#include <QtTest>

namespace {

// A map device; a delivery may first change what the packets carry.
class MapRig : public HeadsetRig
{
public:
    explicit MapRig(KELTO_EEG_DEVICES kind = KELTO_EEG_DEVICE_VESK8_MAP_ROW1)
        : HeadsetRig(kind)
    {
    }
    // Hides the rig's own device() to give the map type without a cast at each use; null if the
    // facade holds another kind of device.
    Vesk8MapDevice *device() const { return qobject_cast<Vesk8MapDevice *>(eeg.Device()); }
    // The variant is what the simulator plays and is independent of the device kind, so a map
    // device can also be put in front of the eight-channel headset.
    bool up(const QString &variant = "vesk8map", int rate = 500) { return connect(variant, rate); }
    // Takes the controls before the expected count, unlike the rig's deliver, which it hides. An
    // expected count of -1 is handed on unchanged.
    bool deliver(int n, const QStringList &controls = {}, int expected = -1)
    {
        // The controls must have succeeded before packets are requested, or a packet could still
        // carry the old values; if they fail, nothing is requested.
        return control(controls) && HeadsetRig::deliver(n, expected);
    }
};

} // namespace

class TestVesk8MapDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qInstallMessageHandler(captureDebug); }
    // Messages are searched per data row, so lines of an earlier row must not linger.
    void init() { g_debugLines.clear(); }

    void constructionAndKinds_data();
    void constructionAndKinds();
    void channelTable_data();
    void channelTable();
    void packetsAndSampleMaps_data();
    void packetsAndSampleMaps();
    void unavailableRatesIgnored_data();
    void unavailableRatesIgnored();
    void eegScaling();
    void impedanceTable_data();
    void impedanceTable();
    void gsrAndPpgScaling_data();
    void gsrAndPpgScaling();
    void replayIsDecodedAsVariant();
    void headerOfTheEightChannelHeadsetNeverAccepted();
};

void TestVesk8MapDevice::constructionAndKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    // The two kinds use the same device class and differ here in the montage row.
    QTest::newRow("kind 6") << 6 << 1;
    QTest::newRow("kind 8") << 8 << 2;
}

void TestVesk8MapDevice::constructionAndKinds()
{
    QFETCH(int, kind);
    QFETCH(int, row);
    KeltoEegDevice eeg;
    QVERIFY(eeg.CreateDevice(KELTO_EEG_DEVICES(kind)));
    QCOMPARE(int(eeg.DeviceKind()), kind);
    auto *device = qobject_cast<Vesk8MapDevice *>(eeg.Device());
    QVERIFY(device);
    QCOMPARE(device->MontageRow(), row);
    QCOMPARE(device->RecordIdentification(), QString("Halvorsten Vesk8 record v2"));
    QVERIFY(!device->WritesEdf());
    QCOMPARE(device->GetRate(), 500);
    QCOMPARE(device->PayloadLength(), 1515);
    QCOMPARE(device->ChannelCount(), 8);
    // While idle a rate is only stored.
    eeg.SetDataTranslationRate(250);
    QCOMPARE(device->GetRate(), 250);
    // Half the rate means 25 fewer samples on each of 8 channels at 3 bytes a sample: 1515 - 600 =
    // 915. The other signals keep their size.
    QCOMPARE(device->PayloadLength(), 915);
}

void TestVesk8MapDevice::channelTable_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("fields");
    // Physical and digital limits are the same signed 24-bit range, so the table itself applies no
    // scaling.
    const QStringList range{"-8388608", "8388607", "-8388608", "8388607"};
    // Builds the expected fields of a signal row in the order channelTable reads them; the
    // annotation row differs in nearly every field and is written out in full.
    auto eeg = [&](const char *samples, const QString &label, const char *dimension) {
        return QStringList{samples, "EEG electrode", label} + range + QStringList{dimension, "No filtering"};
    };
    // The rows sample each group at its edges: 0 to 7 EEG, 8 to 10 acceleration, 11 to 20
    // impedance, then GSR, PPG and annotations, 24 in all.
    QTest::newRow("0") << 0 << eeg("50", "ADS_ch1", "mV");
    QTest::newRow("7") << 7 << eeg("50", "ADS_ch8", "mV");
    QTest::newRow("8") << 8 << eeg("5", "ACC_X", "mg");
    QTest::newRow("10") << 10 << eeg("5", "ACC_Z", "mg");
    QTest::newRow("11") << 11 << eeg("1", "EEG_RX_ch1", "kOhm");
    QTest::newRow("19") << 19 << eeg("1", "EEG_RX_ref", "kOhm");
    QTest::newRow("20") << 20 << eeg("1", "EEG_RX_N", "kOhm");
    QTest::newRow("21") << 21 << eeg("25", "ADS_KGR", "mV");
    QTest::newRow("22") << 22 << eeg("25", "ADS_PPG", "mV");
    QTest::newRow("23") << 23
                        << QStringList{"30", "BDF Annotations", "BDF Annotations", "-2", "1", "-32768", "32767", "", ""};
}

void TestVesk8MapDevice::channelTable()
{
    QFETCH(int, row);
    QFETCH(QStringList, fields);
    KeltoEegDevice eeg;
    QVERIFY(eeg.CreateDevice(KELTO_EEG_DEVICE_VESK8_MAP_ROW2));
    eeg.SetDataTranslationRate(250); // the table does not follow the rate
    int count = 0;
    const EDF_HEADER_RECORD *table = eeg.Device()->GetChannelsInfo(count);
    // A failed comparison returns from the test, so the count also guards the index below, which
    // goes up to 23.
    QCOMPARE(count, 24);
    QVERIFY(table);
    const EDF_HEADER_RECORD &r = table[row];
    // The extra parentheses keep the macro from splitting the list at its commas.
    QCOMPARE((QStringList{r.samplesPerRecord, r.transducerType, r.label, r.physicalMinimum, r.physicalMaximum,
                          r.digitalMinimum, r.digitalMaximum, r.physicalDimension, r.prefiltering}),
             fields);
}

void TestVesk8MapDevice::packetsAndSampleMaps_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rate");
    // The payload length plus 12 bytes: 1515 + 12 = 1527 and 915 + 12 = 927.
    QTest::addColumn<int>("dataBytes");
    QTest::addColumn<int>("maps");
    QTest::newRow("kind 6, 500") << 6 << 500 << 1527 << 50;
    QTest::newRow("kind 8, 500") << 8 << 500 << 1527 << 50;
    QTest::newRow("kind 6, 250") << 6 << 250 << 927 << 25;
}

void TestVesk8MapDevice::packetsAndSampleMaps()
{
    QFETCH(int, kind);
    QFETCH(int, rate);
    QFETCH(int, dataBytes);
    QFETCH(int, maps);
    MapRig rig{KELTO_EEG_DEVICES(kind)};
    QVERIFY(rig.up("vesk8map", rate));
    QVERIFY(!rig.sim.linesMatching(line("^SENT HEADER counter=0 bytes=6412$")).isEmpty());
    QVERIFY(!rig.sim.linesMatching(line(QString("^START rate=%1$").arg(rate))).isEmpty());
    QVERIFY(rig.deliver(2));
    QCOMPARE(rig.sim.linesMatching(line(QString("^SENT DATA counter=\\d+ bytes=%1 ").arg(dataBytes))).size(), 2);
    // The block without the 12 bytes that made the packet 6412. In the EDF layout it is 256 bytes
    // for the file and 256 for each of 24 signals: 25 * 256 = 6400.
    QCOMPARE(rig.device()->HeaderBlock().size(), 6400);
    QVERIFY(!g_debugLines.filter("time sync (map) processed").isEmpty());
    QVERIFY(!g_debugLines.filter("header (map) processed").isEmpty());
    // Anchored at both ends, so the "(map)" messages do not match. A hit would mean that the
    // eight-channel parsing had handled the text or the header.
    QVERIFY(g_debugLines.filter(QRegularExpression("^(time sync|header) processed$")).isEmpty());

    // The kind is reported once per packet, hence two equal entries.
    QCOMPARE(rig.kinds, (QList<KELTO_EEG_DEVICES>{KELTO_EEG_DEVICES(kind), KELTO_EEG_DEVICES(kind)}));
    const KELTO_EEG_DATA_LIST &list = rig.packets.last();
    QCOMPARE(list.size(), maps);
    for (int i = 0; i < list.size(); ++i) {
        const QMap<int, double> &m = list.at(i);
        // A packet carries 25 GSR and 25 PPG samples at either rate. At 500 they fill the first
        // half of the 50 maps, at 250 all 25 maps.
        QCOMPARE(m.contains(Vesk8MapDevice::KEY_GSR), i < 25);
        QCOMPARE(m.contains(Vesk8MapDevice::KEY_PPG), i < 25);
        // Key 12 is the impedance of input 0, measured once per packet and therefore placed in the
        // first map alone.
        QCOMPARE(m.contains(12), i == 0);
        // EEG channel 3 sample i carries raw 3000 + i.
        QCOMPARE(m.value(3), (3000 + i) * 0.000447 / 1000);
        // This value climbs by 2 from map to map, so map 3 holds 106; a wrong sample order would
        // show here.
        QCOMPARE(m.value(10), 100.0 + 2 * i);
    }
    // The pattern's sample 3: GSR raw 1003 and PPG raw 2003, in sample order.
    QCOMPARE(list.at(3).value(Vesk8MapDevice::KEY_GSR), 0.382);
    // 2003 * 0.0447 is 89.53, cut to one decimal.
    QCOMPARE(list.at(3).value(Vesk8MapDevice::KEY_PPG), 89.5);
    QCOMPARE(rig.device()->GetFWVersion(), QString("1.2"));
    QCOMPARE(rig.battery, (QList<int>{85, 85}));
}

void TestVesk8MapDevice::unavailableRatesIgnored_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("payload");
    // A refused rate must leave the payload at the size of the running rate; 300 stands for a rate
    // that is neither 250, 500 nor 1000.
    QTest::newRow("1000 at 500") << 500 << 1000 << 1515;
    QTest::newRow("1000 at 250") << 250 << 1000 << 915;
    QTest::newRow("300 at 500") << 500 << 300 << 1515;
}

void TestVesk8MapDevice::unavailableRatesIgnored()
{
    QFETCH(int, rate);
    QFETCH(int, asked);
    QFETCH(int, payload);
    MapRig rig;
    QVERIFY(rig.up("vesk8map", rate));
    QVERIFY(rig.deliver(1));
    // Takes the command sent on connecting off the simulator's output, so that a COMMAND line
    // after the rate change can only be a new one.
    QVERIFY(!rig.sim.waitForLine(line("^COMMAND ")).isEmpty());

    rig.eeg.SetDataTranslationRate(asked);
    // The request is not even stored. Keeping it would change the expected payload length while
    // the headset goes on sending the old one.
    QCOMPARE(rig.device()->GetRate(), rate);
    QCOMPARE(rig.device()->PayloadLength(), payload);
    QCOMPARE(rig.sim.waitForLine(line("^COMMAND "), 400), QString());
    // The stream goes on as before, without a new header.
    QVERIFY(rig.deliver(1));
    // A tenth of a second per packet: 50 maps at 500, 25 at 250.
    QCOMPARE(rig.packets.last().size(), rate / 10);
}

void TestVesk8MapDevice::eegScaling()
{
    MapRig rig;
    QVERIFY(rig.up());
    // Both ends of the 24-bit range, where a lost sign would show, and the smallest step.
    QVERIFY(rig.deliver(1, {"eeg 1 8388607", "eeg 2 -8388608", "eeg 3 1"}));
    const QMap<int, double> &m = rig.packets.last().at(7);
    // Ten times the 8-channel headset's value for the same raw number.
    QVERIFY(qAbs(m.value(1) - 3.7497) < 1e-4);
    QVERIFY(qAbs(m.value(2) + 3.7497) < 1e-4);
    // One raw step is 0.000447 / 1000, and it survives because EEG values are not cut to a fixed
    // number of decimals.
    QCOMPARE(m.value(3), 4.47e-07);
}

void TestVesk8MapDevice::impedanceTable_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<double>("kOhm");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("contact");
    // The rows sit on both sides of each limit. Status is 1 below 10 kOhm, 2 from 10, 3 from 20
    // and 0 from 40, while contact holds up to 50.0 and is lost at 50.1. Values are cut, not
    // rounded, to one decimal.
    QTest::newRow("1113") << 1113 << 9.9 << 1 << true;
    QTest::newRow("1114") << 1114 << 10.0 << 2 << true;
    QTest::newRow("2227") << 2227 << 19.9 << 2 << true;
    QTest::newRow("2228") << 2228 << 20.0 << 3 << true;
    QTest::newRow("4454") << 4454 << 39.9 << 3 << true;
    QTest::newRow("4455") << 4455 << 40.0 << 0 << true;
    QTest::newRow("5579") << 5579 << 50.0 << 0 << true;
    QTest::newRow("5580") << 5580 << 50.1 << 0 << false;
}

void TestVesk8MapDevice::impedanceTable()
{
    QFETCH(int, raw);
    QFETCH(double, kOhm);
    QFETCH(int, status);
    QFETCH(bool, contact);
    MapRig rig;
    QVERIFY(rig.up());
    // A packet from before the check: the single report expected below shows that it produced
    // none.
    QVERIFY(rig.deliver(1));
    QVERIFY(rig.eeg.StartImpedanceCheck(QSet<int>{0, 9}));
    QVERIFY(rig.deliver(1, {QString("imp 0 %1").arg(raw), QString("imp 9 %1").arg(raw)}));
    const QMap<int, double> &first = rig.packets.last().first();
    QCOMPARE(first.value(12), kOhm);
    QCOMPARE(first.value(21), kOhm);
    // Channel 1 is bit 2; the others stay in contact at raw 1000 (8.9 kOhm).
    QCOMPARE(first.value(13), 8.9);
    // 510 has bits 1 to 8 set, and losing contact on the first channel takes away bit 2: 510 - 4 =
    // 506. Input 9 carries the same raw value but clears no bit here.
    QCOMPARE(first.value(9), contact ? 510.0 : 506.0);
    QCOMPARE(rig.reports.size(), 1);
    // One entry for each chosen input, in ascending order although a QSet has none.
    QCOMPARE(rig.reports.first().size(), 2);
    QCOMPARE(rig.reports.first().at(0).channel, 0);
    QCOMPARE(rig.reports.first().at(0).status, status);
    // The text drops trailing zeros, so 10.0 is reported as "10" and 9.9 as "9.9".
    QCOMPARE(rig.reports.first().at(0).value, QString::number(kOhm, 'g', 6));
    QCOMPARE(rig.reports.first().at(1).channel, 9);
}

void TestVesk8MapDevice::gsrAndPpgScaling_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("raw");
    QTest::addColumn<double>("value");
    // GSR is cut towards zero at three decimals: -1 gives 0, 2621 stays at 0.999, and 2622 is the
    // first raw value to reach 1.
    QTest::newRow("GSR -1") << "gsr" << -1 << 0.0;
    QTest::newRow("GSR 2622") << "gsr" << 2622 << 1.0;
    QTest::newRow("GSR 2621") << "gsr" << 2621 << 0.999;
    QTest::newRow("GSR -2622") << "gsr" << -2622 << -1.0;
    // PPG is cut towards zero at one decimal: 100 * 0.0447 = 4.47 becomes 4.4, and -100 mirrors
    // it, where rounding would give 4.5.
    QTest::newRow("PPG -100") << "ppg" << -100 << -4.4;
    QTest::newRow("PPG 100") << "ppg" << 100 << 4.4;
    QTest::newRow("PPG 8388607") << "ppg" << 8388607 << 374970.7;
}

void TestVesk8MapDevice::gsrAndPpgScaling()
{
    QFETCH(QString, signal);
    QFETCH(int, raw);
    QFETCH(double, value);
    MapRig rig;
    QVERIFY(rig.up());
    QVERIFY(rig.deliver(1, {QString("%1 %2").arg(signal).arg(raw)}));
    const int key = signal == "gsr" ? Vesk8MapDevice::KEY_GSR : Vesk8MapDevice::KEY_PPG;
    // All 25 samples of the packet carry the set raw value, so any wrong byte offset within the
    // series shows up.
    for (int i = 0; i < 25; ++i)
        QCOMPARE(rig.packets.last().at(i).value(key), value);
}

void TestVesk8MapDevice::replayIsDecodedAsVariant()
{
    MapRig rig;
    QVERIFY(rig.up());
    // A GSR of exactly 1.0 marks this payload, so it can be recognised when it is used again.
    QVERIFY(rig.deliver(1, {"gsr 2622"}));
    // The damaged packet is replaced by the last good payload, decoded with its GSR and PPG once more.
    QVERIFY(rig.deliver(2, {"corrupt crc"}, 2));
    // One packet from the first delivery and two from the second: the damaged one is replaced, not
    // dropped.
    QCOMPARE(rig.packets.size(), 3);
    QVERIFY(!g_debugLines.filter("Error CRC32").isEmpty());
    QCOMPARE(rig.packets.at(1), rig.packets.at(0));
    // Map 24 is the last one with a GSR value, so the replay covers the series to its end.
    QCOMPARE(rig.packets.at(1).at(24).value(Vesk8MapDevice::KEY_GSR), 1.0);
}

void TestVesk8MapDevice::headerOfTheEightChannelHeadsetNeverAccepted()
{
    MapRig rig;
    // The connection succeeds with the wrong headset too, since it does not depend on an accepted
    // header.
    QVERIFY(rig.up("vesk8"));
    // Sent directly instead of through deliver(), which would expect packets that never arrive
    // here.
    rig.sim.send("send 10");
    QVERIFY(!rig.sim.waitForLine(line("^WROTE")).isEmpty());
    // The condition never holds, so this polls for the full 500 ms and gives the device every
    // chance to take the data; the false result is expected and ignored.
    rig.pollUntil([] { return false; }, 500);
    QVERIFY(rig.packets.isEmpty());
    QVERIFY(rig.device()->HeaderBlock().isEmpty());
    // The eight-channel header block has 5888 bytes where this device needs 6400, so it fails on
    // length.
    QVERIFY(!g_debugLines.filter(QRegularExpression("header validation failed! code: 2 \\(Error Length\\)")).isEmpty());
    // Without an accepted header there is nothing to record.
    QVERIFY(!rig.eeg.StartRecord(QDir::temp().filePath("never-map.bdf"), "P"));
}

QTEST_GUILESS_MAIN(TestVesk8MapDevice)
#include "tst_vesk8mapdevice.moc"
