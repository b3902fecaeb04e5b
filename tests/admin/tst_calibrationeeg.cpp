// The calibration's sample rules on plain data: conversion through the channel keys of each device
// kind with the administration program's substitution table, the electrodes out of contact, the loss
// texts, the emulated delivery, the impedance extremes of the minute report, and the description of
// an uploaded calibration.
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "calibrationeeg.h"
#include "calibrationmeta.h"
#include "eegsamples.h"
#include "programconfig.h"
#include "startupoptions.h"

using namespace CalibrationEeg;

// Feeds plain maps, contact masks and settings to the sample and upload-description helpers and
// compares the results with fixed tables. Keys are turned into recognisable values by keyedMap and
// read back by positions, so a conversion result can be compared as a list of source keys.
// Substitution tables go through effectiveReplaces before they reach the conversion or the contact
// check, and both take the device kind's key list from channelKeysForDevice. Each test builds its
// own input, and the shared constants and helpers hold no changing state.
Q_DECLARE_METATYPE(QVector<int>)

namespace {

// Each electrode stands for itself, so this table asks for no substitution and badReplaceEntries
// has to find nothing in it.
const int IDENTITY[8] = {0, 1, 2, 3, 4, 5, 6, 7};

// A map whose key k carries 100 + k, so each position shows the key it came from.
QMap<int, double> keyedMap(int lastKey, const QList<int> &without = {})
{
    QMap<int, double> map;
    for (int k = 1; k <= lastKey; ++k) {
        // A key in `without` is left out of the map altogether, not stored as 0, so the conversion
        // meets a failed lookup.
        if (!without.contains(k))
            map.insert(k, 100.0 + k);
    }
    return map;
}

// Undoes keyedMap: a sample value of 105.0 becomes 5. A 0.0 stays 0 and means that no key was
// found; it can't be mistaken for a key, because keyedMap stores nothing below 101.
QVector<int> positions(const taqEegData &sample)
{
    QVector<int> out;
    for (double v : sample.values)
        out << (v == 0.0 ? 0 : int(v) - 100);
    return out;
}

// The mask travels inside the sample as a double. The bits used here, up to bit 8, are kept
// exactly in that form.
taqEegData withMask(qint64 mask)
{
    taqEegData sample;
    sample[taqEegData::CONTACT_MASK_INDEX] = double(mask);
    return sample;
}

} // namespace

// QtTest runs the private slots in declared order. A slot ending in _data is no test of its own:
// it fills the table for the slot of the same name, which then runs once per row.
class TestCalibrationEeg : public QObject
{
    Q_OBJECT
private slots:
    void conversion_data();
    void conversion();
    void substitutionOutsideTheElectrodesKeepsTheOwnSignal();
    void contact_data();
    void contact();
    void lossTexts();
    void emulatedDelivery_data();
    void emulatedDelivery();
    void impedanceExtremes();
    void meta_data();
    void meta();
};

// In `replaces` the index is the electrode and the value is the electrode whose channel it takes.
// Column names and types have to match the QFETCH lines of conversion, or the fetch fails at run
// time.
void TestCalibrationEeg::conversion_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<int>>("replaces");
    QTest::addColumn<QList<int>>("missingKeys");
    // The key each of the 10 positions shows (0: no value).
    QTest::addColumn<QVector<int>>("expected");
    const QVector<int> identity{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("kind 4") << 4 << identity << QList<int>{} << QVector<int>{2, 3, 5, 1, 4, 8, 6, 7, 9, 10};
    // O1 takes the channel of O2 (key 8).
    QTest::newRow("kind 4, O1 from O2") << 4 << QVector<int>{0, 1, 5, 3, 4, 5, 6, 7} << QList<int>{}
                                        << QVector<int>{2, 3, 8, 1, 4, 8, 6, 7, 9, 10};
    // Position 2 reads key 5, so it alone shows 0; the positions after it must not move up to fill
    // the gap.
    QTest::newRow("kind 4, missing key 5") << 4 << identity << QList<int>{5}
                                           << QVector<int>{2, 3, 0, 1, 4, 8, 6, 7, 9, 10};
    // The last position of kind 2 reads key 11, so key 10 of the map is skipped.
    QTest::newRow("kind 2") << 2 << identity << QList<int>{} << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
    QTest::newRow("kind 3") << 3 << identity << QList<int>{}
                            << QVector<int>{36, 37, 38, 39, 40, 26, 27, 28, 53, 54};
    // With no keys for the kind, all ten positions stay 0 although the map is full.
    QTest::newRow("kind 6, no keys") << 6 << identity << QList<int>{} << QVector<int>(10, 0);
}

void TestCalibrationEeg::conversion()
{
    QFETCH(int, kind);
    QFETCH(QVector<int>, replaces);
    QFETCH(QList<int>, missingKeys);
    QFETCH(QVector<int>, expected);
    // The map goes up to 60 so that the highest key of the tables, 54 for kind 3, is present.
    const taqEegData sample =
        EegSamples::convertSample(keyedMap(60, missingKeys), channelKeysForDevice(kind), effectiveReplaces(replaces.constData()));
    QCOMPARE(positions(sample), expected);
}

// The entries 8 and -1 lie just outside 0 to 7. Electrodes 1 and 3 then keep their own keys, 3 and
// 1, which gives the same row as the identity table for kind 4.
void TestCalibrationEeg::substitutionOutsideTheElectrodesKeepsTheOwnSignal()
{
    const int replaces[8] = {0, 8, 2, -1, 4, 5, 6, 7};
    const taqEegData sample = EegSamples::convertSample(keyedMap(20), channelKeysForDevice(4), effectiveReplaces(replaces));
    QCOMPARE(positions(sample), (QVector<int>{2, 3, 5, 1, 4, 8, 6, 7, 9, 10}));
    // Bad entries are reported by the electrode's index and not by the value found there: index 1
    // holds 8, index 3 holds -1.
    QCOMPARE(badReplaceEntries(replaces), (QList<int>{1, 3}));
    QVERIFY(badReplaceEntries(IDENTITY).isEmpty());
}

// `lost` holds electrode indexes, while the mask is numbered by channel key, so the two differ for
// most electrodes.
void TestCalibrationEeg::contact_data()
{
    QTest::addColumn<qint64>("mask");
    QTest::addColumn<QVector<int>>("replaces");
    QTest::addColumn<QList<int>>("lost");
    const QVector<int> identity{0, 1, 2, 3, 4, 5, 6, 7};
    // Bits 1 to 8 give 510; bit 0 belongs to no electrode, as the keys start at 1.
    qint64 all = 0;
    for (int bit : {1, 2, 3, 4, 5, 6, 7, 8})
        all |= qint64(1) << bit;
    QTest::newRow("all in contact") << all << identity << QList<int>{};
    // Bits 2, 3, 5, 1, 4, 8, 6, 7 belong to P3 ... P4.
    const QList<int> bits{2, 3, 5, 1, 4, 8, 6, 7};
    // Clears one electrode's bit per step. For e = 2 that is bit 5: 510 less 32 leaves 478, and
    // the expected loss is electrode 2.
    for (int e = 0; e < 8; ++e) {
        QTest::addRow("bit %d clear: %s", bits[e], qPrintable(EegSamples::electrodeName(e)))
            << (all & ~(qint64(1) << bits[e])) << identity << QList<int>{e};
    // An entry outside 0 to 7 is no substitution: the electrode is checked.
    QTest::newRow("P3's entry out of range, bit 2 clear") << (all & ~(qint64(1) << 2)) << QVector<int>{9, 1, 2, 3, 4, 5, 6, 7}
                                                          << QList<int>{0};
    }
    // Two losses at once come back in electrode order.
    QTest::newRow("P3 and O1") << (all & ~(qint64(1) << 2) & ~(qint64(1) << 5)) << identity << QList<int>{0, 2};
    QTest::newRow("nothing in contact") << qint64(0) << identity << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    // A replaced electrode is never lost: its signal is another's.
    QTest::newRow("O1 replaced, bit 5 clear") << (all & ~(qint64(1) << 5)) << QVector<int>{0, 1, 5, 3, 4, 5, 6, 7}
                                              << QList<int>{};
}

void TestCalibrationEeg::contact()
{
    QFETCH(qint64, mask);
    QFETCH(QVector<int>, replaces);
    QFETCH(QList<int>, lost);
    // The key list that picks an electrode's channel also picks its mask bit, so the check needs
    // the same device kind as the mask was built for, here 4.
    QCOMPARE(EegSamples::lostElectrodes(withMask(mask), taqEegData::CONTACT_MASK_INDEX, channelKeysForDevice(4),
                                        effectiveReplaces(replaces.constData())),
             lost);
}

// The text form puts a space on both sides of each name, hence the double spaces between names and
// after the prefix. The list form puts the separator before the first name and once after each.
void TestCalibrationEeg::lossTexts()
{
    QCOMPARE(EegSamples::lostElectrodesText(QString::fromUtf8("Следующие контакты отошли: "), {0, 2}),
             QString::fromUtf8("Следующие контакты отошли:  P3  O1 "));
    QCOMPARE(EegSamples::lostElectrodesList(QStringLiteral("_"), {0, 2}), QStringLiteral("_P3_O1_"));
}

void TestCalibrationEeg::emulatedDelivery_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("maps");
    QTest::newRow("kind 2") << 2 << 12;
    QTest::newRow("kind 3") << 3 << 55;
    QTest::newRow("kind 4") << 4 << 11;
    // No maps are expected for this kind, so the loop over the list doesn't run and the size is
    // the whole check.
    QTest::newRow("kind 6") << 6 << 0;
}

void TestCalibrationEeg::emulatedDelivery()
{
    QFETCH(int, kind);
    QFETCH(int, maps);
    const KELTO_EEG_DATA_LIST list = CalibrationEeg::emulatedDelivery(kind);
    QCOMPARE(list.size(), maps);
    for (const QMap<int, double> &map : list) {
        // QMap returns its keys sorted, so the order of insertion doesn't matter. This check also
        // guards first() below, which must not be called on an empty map.
        QCOMPARE(map.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        const double v = map.first();
        QVERIFY(v >= 0.0 && v < 100.0);
        // All twelve channels of one map carry the same number. The number itself isn't fixed,
        // just its range from 0 up to but not including 100.
        for (double other : map)
            QCOMPARE(other, v);
    }
}

// Deliveries are keyed by channel: 12 is P3, 20 is Ref, 21 is Ground. The range keeps a minimum
// and a maximum across deliveries until it is reset.
void TestCalibrationEeg::impedanceExtremes()
{
    ImpedanceRange range;
    QVERIFY(!range.carried());
    // Two deliveries: only Ref and Ground in the first, P3 in both; Po7 ... P4 never.
    range.track({{20, 7.0}, {21, -3.0}, {12, 50.0}});
    // P3 falls from 50 to 10 and Ground rises from -3 to 4, so each moves one extreme. Ref is
    // absent here and keeps its 7.
    range.track({{12, 10.0}, {21, 4.0}, {5, 1e6}});
    QVERIFY(range.carried());
    QMap<QString, double> got;
    for (const CEvent &a : range.arguments()) {
        QVERIFY(!a.isText);
        got.insert(a.name, a.value.toDouble());
    }
    // Two arguments, minimum and maximum, for ten names. A repeated name would overwrite its entry
    // in the map and make the count smaller.
    QCOMPARE(got.size(), 20);
    QCOMPARE(got.value("rx_min_P3"), 10.0);
    QCOMPARE(got.value("rx_max_P3"), 50.0);
    QCOMPARE(got.value("rx_min_Ref"), 7.0);
    QCOMPARE(got.value("rx_max_Ground"), 4.0);
    QCOMPARE(got.value("rx_min_Ground"), -3.0);
    // The start values are 99999 for a minimum and -99999 for a maximum, so an electrode that was
    // never delivered reports a minimum above its maximum.
    QCOMPARE(got.value("rx_min_Po7"), 99999.0);
    QCOMPARE(got.value("rx_max_P4"), -99999.0);
    range.reset();
    QVERIFY(!range.carried());
    // The reset has to restore the start values as well as the flag, or old extremes would leak
    // into the next report.
    QCOMPARE(range.maximum(0), -99999.0);
}

// Keyboard types 0 to 4 have names and 5 falls back to "unknown". The device name depends on the
// kind alone, as the last row shows. The plain literals are stored as QString by QtTest.
void TestCalibrationEeg::meta_data()
{
    QTest::addColumn<int>("keyboardType");
    QTest::addColumn<int>("deviceKind");
    QTest::addColumn<QString>("keyboard");
    QTest::addColumn<QString>("eegType");
    QTest::newRow("type 0, kind 4") << 0 << 4 << "standart" << "vesk8";
    QTest::newRow("type 1") << 1 << 4 << "three" << "vesk8";
    QTest::newRow("type 2") << 2 << 4 << "ssvep1" << "vesk8";
    QTest::newRow("type 3") << 3 << 4 << "ssvep2" << "vesk8";
    QTest::newRow("type 4") << 4 << 4 << "new" << "vesk8";
    QTest::newRow("type 5") << 5 << 4 << "unknown" << "vesk8";
    QTest::newRow("type 4, kind 2") << 4 << 2 << "new" << "unknown";
}

void TestCalibrationEeg::meta()
{
    QFETCH(int, keyboardType);
    QFETCH(int, deviceKind);
    QFETCH(QString, keyboard);
    QFETCH(QString, eegType);
    ProgramConfig config;
    config.deviceKind = deviceKind;
    config.useHttp = 2; // as stored, not as a truth value
    config.eegEmulation = 1;
    config.classifierEmulation = 0;
    WorkScheme scheme;
    scheme.keyboardType = keyboardType;
    scheme.calibrationCycles = 3;
    scheme.calibrationTargets = 7;
    CalibrationMeta::Run run;
    run.cl0 = 60;
    run.cl1 = 61;
    run.rows = 5;
    run.columns = 9;
    // A bool here, but the number 1 in the JSON; a JSON true would fail the comparison below.
    run.checkerboard = true;
    run.checkerboardGroupSize = 7;
    QJsonParseError error;
    // The text is parsed before it is compared, so key order and spacing are free, and a syntax
    // error is reported on its own.
    const QJsonDocument document = QJsonDocument::fromJson(CalibrationMeta::build(run, scheme, config).toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject expected{{"cl0", 60},
                               {"cl1", 61},
                               {"row_count", 5},
                               {"col_count", 9},
                               {"chess_flashing_mode", 1},
                               {"cells_to_flash_count", 7},
                               {"calibration_cycles", 3},
                               {"calibration_letters", 7},
                               {"http_classificator", 2},
                               {"emulation_eeg", 1},
                               {"emulation_classificator", 0},
                               {"keyboard", keyboard},
                               {"eeg_type", eegType}};
    // Comparing whole objects also catches a key too many, not just a wrong or absent one.
    QCOMPARE(document.object(), expected);
}

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestCalibrationEeg)
#include "tst_calibrationeeg.moc"
