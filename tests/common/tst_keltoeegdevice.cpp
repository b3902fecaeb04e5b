// The device facade without a stream: device creation, the results without a device, the base's helpers.

#include "baseeegdevice.h"
#include "keltoeegdevice.h"
#include "vesk8device.h"

#include <QSignalSpy>
#include <QtTest>

class TestKeltoEegDevice : public QObject
{
    Q_OBJECT

private slots:
    void createDevice_data();
    void createDevice();
    void failedCreateRemovesPreviousDevice();
    void resultsWithoutDevice();
    void headsetDefaultsBeforeConnecting();
    void signalSignaturesForHubs();
    void fixEdfString_data();
    void fixEdfString();
    void channelTable();
};

void TestKeltoEegDevice::createDevice_data()
{
    // The kind is kept as a plain int and cast in the test, so a row can hold any number, such as
    // -1, whether or not the enum names it.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("created");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("2 offered by the settings, no class") << 2 << false;
    QTest::newRow("3 offered by the settings, no class") << 3 << false;
    QTest::newRow("4 Vesk8") << 4 << true;
    QTest::newRow("5") << 5 << false;
    QTest::newRow("6 montage row 1") << 6 << true;
    QTest::newRow("8 montage row 2") << 8 << true;
    QTest::newRow("-1") << -1 << false;
}

void TestKeltoEegDevice::createDevice()
{
    QFETCH(int, kind);
    QFETCH(bool, created);
    KeltoEegDevice eeg;
    // Return value, device pointer and kind have to agree: kind 8 gives true, a device and 8,
    // while kind 3 gives false, a null pointer and 0.
    QCOMPARE(eeg.CreateDevice(KELTO_EEG_DEVICES(kind)), created);
    QCOMPARE(eeg.Device() != nullptr, created);
    QCOMPARE(int(eeg.DeviceKind()), created ? kind : 0);
    // Kinds 4, 6 and 8 share one device class, so the class alone does not tell them apart;
    // DeviceKind() does.
    if (created)
        QVERIFY(qobject_cast<Vesk8Device *>(eeg.Device()));
}

void TestKeltoEegDevice::failedCreateRemovesPreviousDevice()
{
    KeltoEegDevice eeg;
    QVERIFY(eeg.CreateDevice(KELTO_EEG_DEVICE_VESK8));
    // QPointer turns null when its object is destroyed. Comparing raw addresses would prove
    // nothing, because a new device may be placed where the old one was.
    QPointer<BaseEegDevice> first = eeg.Device();
    QVERIFY(eeg.CreateDevice(KELTO_EEG_DEVICE_VESK8));
    QVERIFY(first.isNull()); // replaced, not leaked
    first = eeg.Device();
    // A failed creation is not a no-op: the previous device is deleted and the facade falls back
    // to kind 0 and the -1 result.
    QVERIFY(!eeg.CreateDevice(KELTO_EEG_DEVICES(3)));
    QVERIFY(first.isNull());
    QCOMPARE(eeg.Device(), nullptr);
    QCOMPARE(int(eeg.DeviceKind()), 0);
    QCOMPARE(eeg.CalculateDataType(), -1);
}

void TestKeltoEegDevice::resultsWithoutDevice()
{
    KeltoEegDevice eeg;
    // Creation fails for kind 2, so each call below meets a facade that holds no device. The calls
    // have to return a neutral value: false, -1, an empty string or 0.
    QVERIFY(!eeg.CreateDevice(KELTO_EEG_DEVICES(2)));
    QSignalSpy started(&eeg, &KeltoEegDevice::OnStarted);
    QSignalSpy stopped(&eeg, &KeltoEegDevice::OnStopped);
    QSignalSpy startRecord(&eeg, &KeltoEegDevice::OnStartRecord);
    QSignalSpy stopRecord(&eeg, &KeltoEegDevice::OnStopRecord);
    QSignalSpy impedanceStop(&eeg, &KeltoEegDevice::OnImpedanceCheckStop);

    QVERIFY(!eeg.Connect(QStringLiteral("127.0.0.1")));
    QVERIFY(!eeg.ConnectAsync(QStringLiteral("127.0.0.1")));
    QCOMPARE(eeg.ConnectState(), EegConnectState::Idle);
    QVERIFY(!eeg.Connect());
    QVERIFY(!eeg.Start());
    QVERIFY(!eeg.StartRecord(QStringLiteral("/nonexistent/x.bdf"), QStringLiteral("p")));
    eeg.StopRecord();
    QVERIFY(!eeg.StartImpedanceCheck(QSet<int>{0}));
    QVERIFY(!eeg.StartImpedanceCheck());
    eeg.StopImpedanceCheck();
    QVERIFY(!eeg.DeviceConnected());
    QVERIFY(!eeg.Started());
    QVERIFY(!eeg.Recording());
    eeg.UpdateData();
    eeg.SetDataTranslationRate(1000);
    eeg.UpdateBatteryStatus();
    eeg.StartDataTranslation();
    eeg.StopDataTranslation();
    eeg.SynchronizationWithNTP();
    eeg.PauseRecord();
    eeg.ResumeRecord();
    QCOMPARE(eeg.GetBatteryStatus(), -1);
    // Without a device the facade keeps no setting of its own: 3 goes in here and -1 still comes
    // out.
    eeg.SetCalculateDataType(3);
    QCOMPARE(eeg.CalculateDataType(), -1);
    eeg.SetCountToAverage(4);
    QCOMPARE(eeg.CountToAverage(), -1);
    QCOMPARE(eeg.GetFWVersion(), QString());
    QCOMPARE(eeg.GetDeviceCount(), 0);
    QCOMPARE(eeg.GetDeviceID(0), 0);
    eeg.SetGroupAndUser(QStringLiteral("g"));
    eeg.SetDefaultWriteDeviceName(QStringLiteral("n"));

    // Counts cannot be negative, so a sum of 0 proves that none of the four signals was emitted,
    // even by StopRecord and StopImpedanceCheck.
    QCOMPARE(started.count() + startRecord.count() + stopRecord.count() + impedanceStop.count(), 0);
    QCOMPARE(stopped.count(), 0);
    // Stop is the exception, as it emits OnStopped even when there is nothing to stop.
    eeg.Stop();
    QCOMPARE(stopped.count(), 1);
}

void TestKeltoEegDevice::headsetDefaultsBeforeConnecting()
{
    KeltoEegDevice eeg;
    QVERIFY(eeg.CreateDevice(KELTO_EEG_DEVICE_VESK8));
    QSignalSpy started(&eeg, &KeltoEegDevice::OnStarted);
    QSignalSpy stopped(&eeg, &KeltoEegDevice::OnStopped);
    QSignalSpy impedanceFail(&eeg, &KeltoEegDevice::OnImpedanceCheckFail);
    QSignalSpy stopRecord(&eeg, &KeltoEegDevice::OnStopRecord);

    QCOMPARE(eeg.CalculateDataType(), 1);
    QCOMPARE(eeg.CountToAverage(), 10);
    eeg.SetCountToAverage(4);
    QCOMPARE(eeg.CountToAverage(), 4);
    QCOMPARE(eeg.Device()->ChannelCount(), 8);
    QCOMPARE(eeg.Device()->RecordIdentification(), QStringLiteral("Halvorsten Vesk8 record"));
    QVERIFY(!eeg.Device()->WritesEdf());
    eeg.SetDefaultWriteDeviceName(QStringLiteral("Other record"));
    QCOMPARE(eeg.Device()->RecordIdentification(), QStringLiteral("Other record"));

    QVERIFY(!eeg.Start());
    QVERIFY(!eeg.Started());
    QCOMPARE(started.count(), 0);
    QCOMPARE(eeg.GetBatteryStatus(), -1);
    QVERIFY(!eeg.StartImpedanceCheck(QSet<int>{1}));
    QCOMPARE(impedanceFail.count(), 1);
    QVERIFY(!eeg.StartRecord(QDir::temp().filePath(QStringLiteral("never.bdf")), QStringLiteral("p")));
    // With a headset present OnStopRecord is emitted although no recording started; without a
    // device the same call is silent.
    eeg.StopRecord();
    QCOMPARE(stopRecord.count(), 1);

    // While idle a rate is only stored; anything else is ignored.
    eeg.SetDataTranslationRate(250);
    QCOMPARE(eeg.Device()->GetRate(), 250);
    eeg.SetDataTranslationRate(300);
    QCOMPARE(eeg.Device()->GetRate(), 250);

    eeg.Stop(); // the headset's own OnStopped, then the facade's
    QCOMPARE(stopped.count(), 2);
}

void TestKeltoEegDevice::signalSignaturesForHubs()
{
    // The hubs connect by these normalised texts.
    const QMetaObject &mo = KeltoEegDevice::staticMetaObject;
    // indexOfSignal returns -1 for an unknown text. A string-based connect is resolved at run
    // time, so renaming a parameter type would still compile but leave the hubs unconnected.
    QVERIFY(mo.indexOfSignal("OnUpdateData(KELTO_EEG_DEVICES,KELTO_EEG_DATA_LIST)") >= 0);
    QVERIFY(mo.indexOfSignal("OnUpdateData(KELTO_EEG_DEVICES,KELTO_EEG_DATA_LIST,KELTO_EEG_DATA_LIST)") >= 0);
    QVERIFY(mo.indexOfSignal("OnUpdateBatteryState(int)") >= 0);
    QVERIFY(mo.indexOfSignal("OnImpedanceCallback(IMPEDANCE_CHANNELS_INFO_LIST)") >= 0);
    // The lookup by name succeeds only after the type has been registered at run time, which is
    // required here once a facade exists. Queued connections need that registration to copy the
    // argument.
    KeltoEegDevice eeg;
    QVERIFY(QMetaType::type("IMPEDANCE_CHANNELS_INFO_LIST") != QMetaType::UnknownType);
}

void TestKeltoEegDevice::fixEdfString_data()
{
    // EDF header fields have a fixed width, so short text is filled with spaces on the right and
    // long text loses its end. Empty text with width 4 becomes four spaces.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("padded") << "abc" << 5 << "abc  ";
    QTest::newRow("cut") << "abcdef" << 3 << "abc";
    QTest::newRow("exact") << "abcde" << 5 << "abcde";
    QTest::newRow("empty") << "" << 4 << "    ";
}

void TestKeltoEegDevice::fixEdfString()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(BaseEegDevice::FixEdfString(text, width), expected);
}

void TestKeltoEegDevice::channelTable()
{
    KeltoEegDevice eeg;
    QVERIFY(eeg.CreateDevice(KELTO_EEG_DEVICE_VESK8));
    int count = -1;
    const EDF_HEADER_RECORD *table = eeg.Device()->GetChannelsInfo(count);
    QCOMPARE(count, 22);
    QVERIFY(table);
    const auto row = [&](int i) {
        const EDF_HEADER_RECORD &r = table[i];
        return QStringList{r.samplesPerRecord, r.transducerType, r.label, r.physicalMinimum, r.physicalMaximum,
                           r.digitalMinimum, r.digitalMaximum, r.physicalDimension, r.prefiltering};
    };
    // The limits are the signed 24-bit range, -2^23 to 2^23 - 1. Physical and digital limits are
    // equal, so one digital step counts as one unit of the physical dimension.
    QCOMPARE(row(0), (QStringList{"50", "EEG electrode", "ADS_ch1", "-8388608", "8388607", "-8388608", "8388607",
                                  "mV", "No filtering"}));
    QCOMPARE(row(7).at(2), QStringLiteral("ADS_ch8"));
    // An EDF or BDF file has one record length for its signals, so 5 samples against 50 in row 0
    // means a tenth of the sampling rate.
    QCOMPARE(row(10), (QStringList{"5", "EEG electrode", "ACC_Z", "-8388608", "8388607", "-8388608", "8388607",
                                   "mg", "No filtering"}));
    QCOMPARE(row(11).at(2), QStringLiteral("EEG_RX_ch1"));
    QCOMPARE(row(19), (QStringList{"1", "EEG electrode", "EEG_RX_ref", "-8388608", "8388607", "-8388608",
                                   "8388607", "kOhm", "No filtering"}));
    QCOMPARE(row(20).at(2), QStringLiteral("EEG_RX_N"));
    QCOMPARE(row(21), (QStringList{"30", "BDF Annotations", "BDF Annotations", "-2", "1", "-32768", "32767", "",
                                   ""}));
    // Built once: a second device reads the same table.
    KeltoEegDevice other;
    QVERIFY(other.CreateDevice(KELTO_EEG_DEVICE_VESK8));
    int again = 0;
    // The pointers are compared, not the contents, so an equal copy per device would fail.
    QCOMPARE(other.Device()->GetChannelsInfo(again), table);

    // The count starts at -1 to show that the base class writes 0 itself when it has no table.
    int baseCount = -1;
    BaseEegDevice base(nullptr, 8);
    QCOMPARE(base.GetChannelsInfo(baseCount), nullptr);
    QCOMPARE(baseCount, 0);
}

QTEST_GUILESS_MAIN(TestKeltoEegDevice)
#include "tst_keltoeegdevice.moc"
