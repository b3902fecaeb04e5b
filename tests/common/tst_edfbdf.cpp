/*
 * Checks that EDF and BDF recordings keep their header fields and values when written and read, by
 * the project's own classes and in exchange with other implementations. testSignals() makes known
 * digital samples, the project's writers or the EDF library store them, and the physical values a
 * reader returns are compared with those that TestSignal::physical() computes. Every test runs
 * once for each format. The tests share one temporary folder, so each uses file names of its own.
 * Those that need the EDF library or MNE are skipped where it is absent.
 */
#include "mnereader.h"
#include "BdfReader.h"
#include "BdfWriter.h"
#include "EdfReader.h"
#include "EdfWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

#ifdef TESSALINE_HAVE_EDFLIB
#include <edflib.h>
#endif

namespace {

// One signal of a test recording: its header texts and its digital samples, record after record.
struct TestSignal
{
    QString label;
    QString dimension;
    // The physical limits are in the unit of `dimension`. The digital limits are the stored
    // integers that map onto them.
    double physicalMinimum;
    double physicalMaximum;
    int digitalMinimum;
    int digitalMaximum;
    int samplesPerRecord;
    // Holds RECORDS * samplesPerRecord values; record r starts at index r * samplesPerRecord.
    QList<int> samples;

    // Maps the digital range linearly onto the physical one. For Fp1, -2000..2000 maps onto
    // -50..150, so digital 0 gives -50 + 2000 * 200 / 4000 = 50. The digital limits must differ,
    // or the division is by zero.
    double physical(int digital) const
    {
        return physicalMinimum
            + (digital - double(digitalMinimum)) * (physicalMaximum - physicalMinimum)
            / (double(digitalMaximum) - digitalMinimum);
    }
};

// Not passed to the writer as a header text; the tests still expect to read this count from the
// finished file.
constexpr int RECORDS = 3;
// Seconds per record, as header text. With it, 2 samples per record mean 4 Hz and 4 samples mean 8
// Hz.
const QString DURATION = QStringLiteral("0.5");

// Asymmetric ranges on both sides; the samples sweep each digital range, its ends included.
QList<TestSignal> testSignals(bool bdf, int secondRate)
{
    // The largest signed value that fits the sample width: 3 bytes in BDF, 2 bytes in EDF.
    const int top = bdf ? 8388607 : 32767;
    TestSignal a{"Fp1", "uV", -50.0, 150.0, -2000, 2000, 4, {}};
    TestSignal b{"O2", "mV", 0.0, 3.3, 0, top, secondRate, {}};
    // The loop goes over pointers so that it fills a and b themselves, before they are copied into
    // the returned list.
    for (TestSignal *s : {&a, &b}) {
        const int n = RECORDS * s->samplesPerRecord;
        // Sample k lies k / (n - 1) of the way up the range, cut to an integer. With n = 6 and a
        // top of 32767, k = 1 gives 6553 and k = 5 gives exactly 32767. n must be above 1, which
        // RECORDS ensures for any positive rate.
        for (int k = 0; k < n; ++k)
            s->samples.append(s->digitalMinimum + int((qint64(s->digitalMaximum) - s->digitalMinimum) * k / (n - 1)));
    }
    return {a, b};
}

// Lays out one data record: all samples of the first signal, then all of the next, each as a
// little-endian two's complement integer of `width` bytes. In two bytes, -2000 is 0xF830 and is
// stored as 30 F8.
QByteArray recordBytes(const QList<TestSignal> &signalList, int record, int width)
{
    QByteArray out;
    for (const TestSignal &s : signalList) {
        for (int k = 0; k < s.samplesPerRecord; ++k) {
            const int v = s.samples.at(record * s.samplesPerRecord + k);
            // Shifting the unsigned form keeps the bit pattern of negative samples. The upper
            // bytes left out hold only copies of the sign bit as long as the sample fits `width`.
            for (int b = 0; b < width; ++b)
                out.append(char((unsigned(v) >> (8 * b)) & 0xFF));
        }
    }
    return out;
}

// Works with either writer class because both offer the same calls. The order is open, texts of
// the whole recording, texts of each channel, then the records. The first step that fails turns
// `ok` false and the remaining ones are passed over.
template <class Writer>
bool writeRecording(const QString &path, const QList<TestSignal> &signalList, int width)
{
    Writer w;
    // The setters want a text and its length; taking both from one argument keeps them in
    // agreement.
    auto set = [](auto setter, const QString &text) { return setter(text, text.size()); };
    bool ok = w.Open(path, signalList.size())
        && set([&](const QString &t, int n) { return w.SetPatientName(t, n); }, "X")
        && set([&](const QString &t, int n) { return w.SetRecordName(t, n); }, "Interop")
        && set([&](const QString &t, int n) { return w.SetStartDateOfRecrod(t, n); }, "26.12.26")
        && set([&](const QString &t, int n) { return w.SetStartTimeOfRecor(t, n); }, "06.15.00")
        && set([&](const QString &t, int n) { return w.SetDurationOfOneRecInSec(t, n); }, DURATION);
    for (int i = 0; ok && i < signalList.size(); ++i) {
        const TestSignal &s = signalList.at(i);
        // Up to 8 significant digits, without trailing zeros: -50.0 becomes "-50" and 3.3 stays
        // "3.3". A range with a longer text might not fit the 8 characters that the format gives
        // it.
        auto text = [](double v) { return QString::number(v, 'g', 8); };
        ok = w.SetChannelLabel(s.label, s.label.size(), i)
            && w.SetChannelPhysicalDimension(s.dimension, s.dimension.size(), i)
            && w.SetChannelPhysicalMinimum(text(s.physicalMinimum), text(s.physicalMinimum).size(), i)
            && w.SetChannelPhysicalMax(text(s.physicalMaximum), text(s.physicalMaximum).size(), i)
            && w.SetChannelDigMin(QString::number(s.digitalMinimum), QString::number(s.digitalMinimum).size(), i)
            && w.SetChannelDigMax(QString::number(s.digitalMaximum), QString::number(s.digitalMaximum).size(), i)
            && w.SetChannelNumberOfSamplesInRecord(QString::number(s.samplesPerRecord),
                                                   QString::number(s.samplesPerRecord).size(), i);
    }
    for (int r = 0; ok && r < RECORDS; ++r) {
        const QByteArray bytes = recordBytes(signalList, r, width);
        ok = w.WriteRecords(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), 1);
    }
    // Close() stands first so that it also runs after a failed step; with `ok` in front, the short
    // circuit would skip it.
    return w.Close() && ok;
}

// The last argument is the sample width in bytes and has to match the writer class.
bool writeOurs(bool bdf, const QString &path, const QList<TestSignal> &signalList)
{
    return bdf ? writeRecording<BdfWriter>(path, signalList, 3) : writeRecording<EdfWriter>(path, signalList, 2);
}

// What our reader of the format makes of a file.
struct ReadBack
{
    bool ok = false;
    Header header;
    // One list for each signal, with its physical values from all records in order.
    QList<QList<double> > values;
};

// The two readers are separate types, so each branch copies what the tests need before its reader
// goes out of scope.
ReadBack readOurs(bool bdf, const QString &path)
{
    ReadBack back;
    if (bdf) {
        BdfReader reader;
        back.ok = reader.open(path);
        back.header = reader.header;
        back.values = reader.values;
    } else {
        EdfReader reader;
        back.ok = reader.open(path);
        back.header = reader.header;
        back.values = reader.values;
    }
    return back;
}

// A NaN on either side makes the comparison false, so mismatch() reports it as a difference.
bool close(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

// The first value that differs by more than `relative` x `range`, or an empty text.
QString mismatch(const QList<double> &actual, const QList<double> &expected, double range, double relative = 1e-9)
{
    // A range below 1 counts as 1, so the tolerance never drops below `relative`. At 1e-9, the
    // range of 200 of Fp1 allows 2e-7 and the 3.3 of O2 allows 3.3e-9.
    const double tolerance = relative * qMax(1.0, std::fabs(range));
    // The loop indexes both lists by the size of the first, so the sizes have to agree before it
    // starts.
    if (actual.size() != expected.size())
        return QString("%1 values instead of %2").arg(actual.size()).arg(expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        // 17 significant digits tell any two doubles apart, so the message shows even a difference
        // in the last bit.
        if (!close(actual.at(i), expected.at(i), tolerance))
            return QString("value %1 is %2 instead of %3").arg(i).arg(actual.at(i), 0, 'g', 17).arg(expected.at(i), 0, 'g', 17);
    }
    return QString();
}

// The expected values come from the test's own formula and not from the project's scaling code, so
// an error there cannot cancel itself out.
QList<double> physicalValues(const TestSignal &s)
{
    QList<double> out;
    for (int d : s.samples)
        out.append(s.physical(d));
    return out;
}

// Labels, dimensions, samples per record and values of the signals as our reader read them.
void compareSignals(const ReadBack &back, const QList<TestSignal> &signalList, double relative)
{
    // Not an equality, because files from the EDF library hold an annotation signal after the
    // compared ones. A failed check leaves only this function, so callers ask currentTestFailed()
    // before they go on.
    QVERIFY(back.header.signalDefinitions.size() >= signalList.size());
    for (int i = 0; i < signalList.size(); ++i) {
        const TestSignal &s = signalList.at(i);
        const SignalDefinition &d = back.header.signalDefinitions.at(i);
        QCOMPARE(d.label, s.label);
        QCOMPARE(d.physicalDimension, s.dimension);
        QCOMPARE(d.samplesPerRecord, quint32(s.samplesPerRecord));
        const QString wrong = mismatch(back.values.at(i), physicalValues(s), s.physicalMaximum - s.physicalMinimum, relative);
        QVERIFY2(wrong.isEmpty(), qPrintable(s.label + ": " + wrong));
    }
}

} // namespace

class TestEdfBdf : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each row. If it fails, Qt Test does not run the test function for that row.
    void init() { QVERIFY(m_dir.isValid()); }
    void roundTrip_data();
    void roundTrip();
    // Qt Test finds the rows of a test by the _data suffix, so each test needs a function of that
    // name even though the rows are shared.
    void independentReaderOpensOurFiles_data() { roundTrip_data(); }
    void independentReaderOpensOurFiles();
    void ourReaderOpensIndependentFiles_data() { roundTrip_data(); }
    void ourReaderOpensIndependentFiles();
    void mneOpensOurFiles_data() { roundTrip_data(); }
    void mneOpensOurFiles();

private:
    // Lives as long as the test object and removes its files at the end.
    QTemporaryDir m_dir;
};

void TestEdfBdf::roundTrip_data()
{
    QTest::addColumn<bool>("bdf");
    QTest::newRow("edf") << false;
    QTest::newRow("bdf") << true;
}

void TestEdfBdf::roundTrip()
{
    QFETCH(bool, bdf);
    const QString path = m_dir.filePath(bdf ? "round.bdf" : "round.edf");
    // The signals have 4 and 2 samples per record, so a reader that used one count for both would
    // return wrong values.
    const QList<TestSignal> signalList = testSignals(bdf, 2);
    QVERIFY(writeOurs(bdf, path, signalList));

    const ReadBack back = readOurs(bdf, path);
    QVERIFY(back.ok);
    QCOMPARE(back.header.recordCount, RECORDS);
    QCOMPARE(back.header.recordDuration, 0.5);
    QCOMPARE(back.header.patient, QString("X"));
    QCOMPARE(back.header.signalCount, 2u);
    compareSignals(back, signalList, 1e-9);
    // The lines below index into lists whose sizes compareSignals() has checked; after a failure
    // there they could run past the end.
    QVERIFY(!QTest::currentTestFailed());
    // The ends of each digital range read as the ends of its physical range.
    QCOMPARE(back.values.at(0).first(), -50.0);
    QCOMPARE(back.values.at(0).last(), 150.0);
    // QCOMPARE allows doubles a small relative error, which is nothing at 0.0, so this value must
    // be exactly zero.
    QCOMPARE(back.values.at(1).first(), 0.0);
    QCOMPARE(back.values.at(1).last(), 3.3);
}

void TestEdfBdf::independentReaderOpensOurFiles()
{
#ifndef TESSALINE_HAVE_EDFLIB
    QSKIP("The EDF library (libedf-dev) is not installed; no independent reader to compare with");
#else
    QFETCH(bool, bdf);
    const QString path = m_dir.filePath(bdf ? "ours.bdf" : "ours.edf");
    const QList<TestSignal> signalList = testSignals(bdf, 2);
    QVERIFY(writeOurs(bdf, path, signalList));

    // The structure has room for the parameters of every signal the library supports, so it is
    // kept on the heap.
    auto hdr = std::make_unique<edf_hdr_struct>();
    const int opened = edfopen_file_readonly(QFile::encodeName(path).constData(), hdr.get(), EDFLIB_DO_NOT_READ_ANNOTATIONS);
    // When opening fails, the library leaves its error code in `filetype`.
    QVERIFY2(opened == 0, qPrintable(QString("the EDF library refused the file, error %1").arg(hdr->filetype)));
    QCOMPARE(hdr->filetype, bdf ? EDFLIB_FILETYPE_BDF : EDFLIB_FILETYPE_EDF);
    QCOMPARE(hdr->edfsignals, signalList.size());
    QCOMPARE(hdr->datarecords_in_file, qint64(RECORDS));
    // EDFLIB_TIME_DIMENSION is one second in the library's time units, so half of it matches
    // DURATION.
    QCOMPARE(hdr->datarecord_duration, EDFLIB_TIME_DIMENSION / 2);
    QCOMPARE(QString::fromLatin1(hdr->recording).trimmed(), QString("Interop"));
    for (int i = 0; i < signalList.size(); ++i) {
        const TestSignal &s = signalList.at(i);
        const edf_param_struct &p = hdr->signalparam[i];
        QCOMPARE(QString::fromLatin1(p.label).trimmed(), s.label);
        QCOMPARE(p.smp_in_datarecord, s.samplesPerRecord);
        QCOMPARE(p.dig_min, s.digitalMinimum);
        QCOMPARE(p.dig_max, s.digitalMaximum);
        // Covers all records: 12 samples for Fp1 and 6 for O2.
        QVector<double> buffer(int(p.smp_in_file));
        // The call returns the number of samples read, or -1 on an error, so a short read fails
        // here as well.
        QCOMPARE(edfread_physical_samples(hdr->handle, i, buffer.size(), buffer.data()), buffer.size());
        const QString wrong = mismatch(buffer.toList(), physicalValues(s), s.physicalMaximum - s.physicalMinimum);
        QVERIFY2(wrong.isEmpty(), qPrintable(s.label + ": " + wrong));
    }
    edfclose_file(hdr->handle);
#endif
}

void TestEdfBdf::ourReaderOpensIndependentFiles()
{
#ifndef TESSALINE_HAVE_EDFLIB
    QSKIP("The EDF library (libedf-dev) is not installed; no independent writer to compare with");
#else
    QFETCH(bool, bdf);
    const QString path = m_dir.filePath(bdf ? "theirs.bdf" : "theirs.edf");
    const QByteArray name = QFile::encodeName(path);
    // The library writes only EDF+ and BDF+: plain files with an annotation signal after the others.
    // A record lasts one second, so each signal's rate is its samples per record.
    const QList<TestSignal> signalList = testSignals(bdf, 2);
    const int handle = edfopen_file_writeonly(name.constData(), bdf ? EDFLIB_FILETYPE_BDFPLUS : EDFLIB_FILETYPE_EDFPLUS,
                                              signalList.size());
    QVERIFY2(handle >= 0, qPrintable(QString("the EDF library cannot create a file, error %1").arg(handle)));
    // The library writes the header together with the first samples, so all parameters have to be
    // set before the writing loop.
    for (int i = 0; i < signalList.size(); ++i) {
        const TestSignal &s = signalList.at(i);
        QCOMPARE(edf_set_samplefrequency(handle, i, s.samplesPerRecord), 0);
        QCOMPARE(edf_set_physical_minimum(handle, i, s.physicalMinimum), 0);
        QCOMPARE(edf_set_physical_maximum(handle, i, s.physicalMaximum), 0);
        QCOMPARE(edf_set_digital_minimum(handle, i, s.digitalMinimum), 0);
        QCOMPARE(edf_set_digital_maximum(handle, i, s.digitalMaximum), 0);
        QCOMPARE(edf_set_label(handle, i, s.label.toLatin1().constData()), 0);
        QCOMPARE(edf_set_physical_dimension(handle, i, s.dimension.toLatin1().constData()), 0);
    }
    // Each call takes one signal's samples for one record, and the signals must follow in their
    // order within the record. The record loop therefore has to be the outer one.
    for (int r = 0; r < RECORDS; ++r) {
        for (const TestSignal &s : signalList) {
            QVector<int> samples = s.samples.mid(r * s.samplesPerRecord, s.samplesPerRecord).toVector();
            QCOMPARE(edfwrite_digital_samples(handle, samples.data()), 0);
        }
    }
    // Closing completes the file, so this must come before either reader opens it.
    QCOMPARE(edfclose_file(handle), 0);

    auto hdr = std::make_unique<edf_hdr_struct>();
    // This handle stays open to the end of the test, because the last loop reads the library's own
    // values through it.
    QCOMPARE(edfopen_file_readonly(name.constData(), hdr.get(), EDFLIB_DO_NOT_READ_ANNOTATIONS), 0);
    const ReadBack back = readOurs(bdf, path);
    QVERIFY(back.ok);
    QCOMPARE(back.header.recordCount, RECORDS);
    QCOMPARE(back.header.recordDuration, 1.0);
    QCOMPARE(back.header.signalCount, quint32(signalList.size() + 1));
    QCOMPARE(back.header.signalDefinitions.last().label, QString(bdf ? "BDF Annotations" : "EDF Annotations"));
    // The values it was given, within the precision of its 8-character range texts...
    compareSignals(back, signalList, 1e-6);
    QVERIFY(!QTest::currentTestFailed());
    // ...and the same values as the library itself reads from its file.
    for (int i = 0; i < signalList.size(); ++i) {
        const TestSignal &s = signalList.at(i);
        QVector<double> buffer(int(hdr->signalparam[i].smp_in_file));
        QCOMPARE(edfread_physical_samples(hdr->handle, i, buffer.size(), buffer.data()), buffer.size());
        // Both readers work from the same range texts, so the rounding of those texts cancels out
        // and the tight default tolerance applies again.
        const QString wrong = mismatch(back.values.at(i), buffer.toList(), s.physicalMaximum - s.physicalMinimum);
        QVERIFY2(wrong.isEmpty(), qPrintable(s.label + ": " + wrong));
    }
    edfclose_file(hdr->handle);
#endif
}

void TestEdfBdf::mneOpensOurFiles()
{
    if (!MneReader::available())
        QSKIP("MNE is not importable by TESSALINE_PYTHON; no second independent reader");

    QFETCH(bool, bdf);
    const QString path = m_dir.filePath(bdf ? "mne.bdf" : "mne.edf");
    // MNE brings every channel to the highest rate, so both signals share one here.
    const QList<TestSignal> signalList = testSignals(bdf, 4);
    QVERIFY(writeOurs(bdf, path, signalList));

    const MneRecording result = MneReader::read(path);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    // 4 samples in each record of 0.5 s.
    QCOMPARE(result.rate, 8.0);
    QCOMPARE(result.names.size(), signalList.size());
    // MNE gives volts.
    const QHash<QString, double> perVolt{{"uV", 1e6}, {"mV", 1e3}};
    for (int i = 0; i < signalList.size(); ++i) {
        const TestSignal &s = signalList.at(i);
        QCOMPARE(result.names.at(i), s.label);
        QList<double> values;
        // 150 uV arrive as 0.00015 V, and the factor 1e6 turns them back into 150. A dimension
        // absent from perVolt would get the factor 0, so a new unit in testSignals() needs an
        // entry there.
        for (double v : result.data.at(i))
            values.append(v * perVolt.value(s.dimension));
        const QString wrong = mismatch(values, physicalValues(s), s.physicalMaximum - s.physicalMinimum);
        QVERIFY2(wrong.isEmpty(), qPrintable(s.label + ": " + wrong));
    }
}

QTEST_GUILESS_MAIN(TestEdfBdf)
#include "tst_edfbdf.moc"
