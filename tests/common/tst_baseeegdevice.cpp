// The base device's own EDF/BDF recording, as a device class without a recording of its own gets it.

#include "mnereader.h"
#include "BdfReader.h"
#include "EdfReader.h"
#include "baseeegdevice.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cmath>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef TESSALINE_HAVE_EDFLIB
#include <edflib.h>
#endif

namespace {

// A device class that records through the base: a fixed channel table and rate, a stream that the
// test switches on and off, records appended as the test hands them over.
class TestDevice : public BaseEegDevice
{
public:
    // The base class is built before the members, so table.size() is read before the table is
    // moved into m_table.
    TestDevice(QVector<EDF_HEADER_RECORD> table, int rate)
        : BaseEegDevice(nullptr, table.size())
        , m_table(std::move(table))
        , m_rate(rate)
    {
        // StartRecord refuses without a link and a running stream, so the device starts out with
        // both; setLink can take them away again.
        m_connected = true;
        m_started = true;
    }

    void setLink(bool connected, bool started)
    {
        m_connected = connected;
        m_started = started;
    }
    // count is the number of whole records in bytes. The tests expect false when no recording is
    // open, during a pause and after a failed write.
    bool append(const QByteArray &bytes, int count = 1)
    {
        return AppendRecords(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), count);
    }

    // The pointer leads into m_table, so it must not be used after the device is gone; an empty
    // table gives a null pointer and count 0.
    EDF_HEADER_RECORD *GetChannelsInfo(int &count) override
    {
        count = m_table.size();
        return m_table.isEmpty() ? nullptr : m_table.data();
    }
    int GetRate() override { return m_rate; }
    // Counted rather than carried out: StartRecord must clear once when it starts, and not when it
    // refuses.
    void ClearData() override { ++clearCount; }

    int clearCount = 0;

private:
    QVector<EDF_HEADER_RECORD> m_table;
    int m_rate;
};

// Signal 0 spans the whole digital range at gain 1; signal 1 has gain 0.1, no dimension, no
// prefiltering, and takes its samples per record from the rate.
QVector<EDF_HEADER_RECORD> channelTable(bool bdf)
{
    // A BDF sample has 24 bits, from -2^23 to 2^23 - 1, an EDF sample 16 bits, from -2^15 to 2^15
    // - 1. Signal 0 uses these numbers for its physical range too.
    const QString bottom = bdf ? "-8388608" : "-32768";
    const QString top = bdf ? "8388607" : "32767";
    return {
        {"4", "AgAgCl electrode", "Fp1", bottom, top, bottom, top, "uV", "HP:0.1Hz"},
        {"", "EEG electrode", "O2", "-100", "100", "-1000", "1000", "", ""},
    };
}

// What a recording holds: per signal its digital samples, record after record.
struct TestRecording
{
    bool bdf = false;
    QVector<EDF_HEADER_RECORD> table;
    QList<int> samplesPerRecord;
    // Indexed by signal first: sample k of record r of signal s, with n samples per record, is
    // digital[s][r * n + k].
    QList<QList<int> > digital;

    int width() const { return bdf ? 3 : 2; }
    // Two signals of 4 samples give 16 bytes in EDF and 24 in BDF; at rate 9 signal 1 has 9
    // samples, and a BDF record is (4 + 9) * 3 = 39 bytes.
    int recordSize() const
    {
        int size = 0;
        for (int n : samplesPerRecord)
            size += n * width();
        return size;
    }
    // A record holds the samples of signal 0, then those of signal 1, low byte first. Through
    // unsigned, a negative value gives its two's complement bytes: -1000 becomes 18 FC in EDF and
    // 18 FC FF in BDF.
    QByteArray record(int r) const
    {
        QByteArray out;
        for (int s = 0; s < digital.size(); ++s) {
            const int n = samplesPerRecord.at(s);
            for (int k = 0; k < n; ++k) {
                const int v = digital.at(s).at(r * n + k);
                for (int b = 0; b < width(); ++b)
                    out.append(char((unsigned(v) >> (8 * b)) & 0xFF));
            }
        }
        return out;
    }
    // Physical values of signal s in the given records, by the format's own scaling.
    QList<double> physical(int s, const QList<int> &records) const
    {
        const EDF_HEADER_RECORD &row = table.at(s);
        const double pmin = row.physicalMinimum.toDouble(), pmax = row.physicalMaximum.toDouble();
        const double dmin = row.digitalMinimum.toDouble(), dmax = row.digitalMaximum.toDouble();
        const int n = samplesPerRecord.at(s);
        QList<double> out;
        for (int r : records) {
            // A straight line through both ends of the ranges: for signal 1, digital 500 gives
            // -100 + (500 + 1000) * 200 / 2000 = 50.
            for (int k = 0; k < n; ++k)
                out.append(pmin + (digital.at(s).at(r * n + k) - dmin) * (pmax - pmin) / (dmax - dmin));
        }
        return out;
    }
};

// Each signal sweeps its digital range over the records, both ends included.
TestRecording makeRecording(bool bdf, int rate, int records)
{
    TestRecording rec;
    rec.bdf = bdf;
    rec.table = channelTable(bdf);
    for (const EDF_HEADER_RECORD &row : rec.table) {
        const int n = row.samplesPerRecord.isEmpty() ? rate : row.samplesPerRecord.toInt();
        rec.samplesPerRecord.append(n);
        // 64-bit, because the BDF range of 16,777,215 times a sample index passes the 32-bit limit
        // from index 129 on.
        const qint64 lo = row.digitalMinimum.toLongLong(), hi = row.digitalMaximum.toLongLong();
        const int total = records * n;
        QList<int> samples;
        // Dividing by total - 1 makes the last sample land on hi, so at least two samples are
        // needed. For signal 1 with 12 samples, k = 1 gives -1000 + 2000 / 11 = -819 and k = 11
        // gives 1000.
        for (int k = 0; k < total; ++k)
            samples.append(int(lo + (hi - lo) * k / (total - 1)));
        rec.digital.append(samples);
    }
    return rec;
}

QList<int> allRecords(int count)
{
    QList<int> out;
    for (int r = 0; r < count; ++r)
        out.append(r);
    return out;
}

// Header fields are padded with spaces on the right. Text longer than the width is not cut and
// would shift the fields after it, so callers pass what fits.
QByteArray field(const QByteArray &bytes, int width)
{
    return bytes + QByteArray(width - bytes.size(), ' ');
}

QByteArray field(const QString &text, int width)
{
    return field(text.toLatin1(), width);
}

// The header as the format lays it out, date and time left blank.
QByteArray expectedHeader(const TestRecording &rec, const QString &patient, const QString &records)
{
    const int n = rec.table.size();
    // The literal is split after \xFF because B is a hex digit too and would be read as part of
    // the escape. The 0xFF byte and the seven letters fill the 8 bytes.
    QByteArray out = rec.bdf ? field(QByteArray("\xFF" "BIOSEMI"), 8) : field(QByteArray("0"), 8);
    out += field(patient, 80) + field(QString(), 80) + field(QString(), 8) + field(QString(), 8);
    // The header takes 256 bytes for the file and 256 for each signal, 768 for two signals.
    out += field(QString::number(256 * (n + 1)), 8) + field(QString(rec.bdf ? "24BIT" : "EDF"), 44);
    out += field(records, 8) + field(QString("1"), 8) + field(QString::number(n), 4);
    // The signal part runs column by column: the labels of both signals, then both transducer
    // types, and so on. The widths add up to 256 bytes per signal.
    auto table = [&](int width, auto text) {
        for (int i = 0; i < n; ++i)
            out += field(text(i), width);
    };
    const auto &t = rec.table;
    table(16, [&](int i) { return t.at(i).label; });
    table(80, [&](int i) { return t.at(i).transducerType; });
    table(8, [&](int i) { return t.at(i).physicalDimension; });
    table(8, [&](int i) { return t.at(i).physicalMinimum; });
    table(8, [&](int i) { return t.at(i).physicalMaximum; });
    table(8, [&](int i) { return t.at(i).digitalMinimum; });
    table(8, [&](int i) { return t.at(i).digitalMaximum; });
    table(80, [&](int i) { return t.at(i).prefiltering; });
    table(8, [&](int i) { return QString::number(rec.samplesPerRecord.at(i)); });
    table(32, [&](int i) { return QString(i == 0 && !rec.bdf ? "1.00" : ""); });
    return out;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The number-of-records field of a file.
QByteArray recordCountField(const QString &path)
{
    // Version, patient, recording text, date, time, header size and the format text come before
    // the count: 8 + 80 + 80 + 8 + 8 + 8 + 44 = 236 bytes.
    return fileBytes(path).mid(236, 8);
}

struct ReadBack
{
    bool ok = false;
    Header header;
    QList<QList<double> > values;
};

// Both readers have open, header and values, so one generic lambda serves them without needing a
// common base. The results are copied out since the reader ends with its block.
ReadBack readOurs(bool bdf, const QString &path)
{
    ReadBack back;
    auto take = [&](auto &reader) {
        back.ok = reader.open(path);
        back.header = reader.header;
        back.values = reader.values;
    };
    if (bdf) {
        BdfReader reader;
        take(reader);
    } else {
        EdfReader reader;
        take(reader);
    }
    return back;
}

// The first value off by more than 1e-9 of the signal's range, or an empty text.
QString mismatch(const QList<double> &actual, const QList<double> &expected, double range)
{
    if (actual.size() != expected.size())
        return QString("%1 values instead of %2").arg(actual.size()).arg(expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        // The bound grows with the range, 2e-7 for signal 1 with its range of 200, which leaves
        // room for rounding when a reader does the scaling in another order.
        if (std::fabs(actual.at(i) - expected.at(i)) > 1e-9 * range)
            return QString("value %1 is %2 instead of %3").arg(i).arg(actual.at(i), 0, 'g', 17).arg(expected.at(i), 0, 'g', 17);
    }
    return QString();
}

double physicalRange(const EDF_HEADER_RECORD &row)
{
    return row.physicalMaximum.toDouble() - row.physicalMinimum.toDouble();
}

// Our reader's values of every signal against the given records.
QString compareValues(const ReadBack &back, const TestRecording &rec, const QList<int> &records)
{
    if (back.values.size() != rec.table.size())
        return QString("%1 signals instead of %2").arg(back.values.size()).arg(rec.table.size());
    for (int s = 0; s < rec.table.size(); ++s) {
        const QString wrong = mismatch(back.values.at(s), rec.physical(s, records), physicalRange(rec.table.at(s)));
        if (!wrong.isEmpty())
            return rec.table.at(s).label + ": " + wrong;
    }
    return QString();
}

// Records `count` records of a fresh device into path; the device is stopped afterwards.
bool recordFile(const TestRecording &rec, int rate, const QString &path, int count)
{
    TestDevice device(rec.table, rate);
    // The format has to be chosen before StartRecord: a recording that is open keeps the writer it
    // began with.
    device.SetWritesEdf(!rec.bdf);
    if (!device.StartRecord(path, "Patient"))
        return false;
    for (int r = 0; r < count; ++r) {
        if (!device.append(rec.record(r)))
            return false;
    }
    device.StopRecord();
    return !device.IsRecording();
}

#ifdef TESSALINE_HAVE_EDFLIB
// What the EDF library reads from a file: an error text, or empty when it holds the given records.
QString checkWithEdfLib(const QString &path, const TestRecording &rec, int records)
{
    // The struct has room for the parameters of the library's highest number of signals, which is
    // a lot for the stack.
    auto hdr = std::make_unique<edf_hdr_struct>();
    // On a refusal the library leaves its error code in filetype, and there is no open handle to
    // close.
    if (edfopen_file_readonly(QFile::encodeName(path).constData(), hdr.get(), EDFLIB_DO_NOT_READ_ANNOTATIONS) != 0)
        return QString("the EDF library refused the file, error %1").arg(hdr->filetype);
    QString wrong;
    // The chain keeps the first difference found. The library counts EDFLIB_TIME_DIMENSION units
    // to the second, so equality means records of one second.
    if (hdr->filetype != (rec.bdf ? EDFLIB_FILETYPE_BDF : EDFLIB_FILETYPE_EDF))
        wrong = QString("file type %1").arg(hdr->filetype);
    else if (hdr->edfsignals != rec.table.size() || hdr->datarecords_in_file != records)
        wrong = QString("%1 signals, %2 records").arg(hdr->edfsignals).arg(hdr->datarecords_in_file);
    else if (hdr->datarecord_duration != EDFLIB_TIME_DIMENSION)
        wrong = QString("record duration %1").arg(hdr->datarecord_duration);
    else if (QString::fromLatin1(hdr->patient).trimmed() != "Patient")
        wrong = QString("patient %1").arg(hdr->patient);
    // The loop ends at the first difference, by its condition or by break and not by return, so
    // that the file is closed below in either case.
    for (int s = 0; wrong.isEmpty() && s < rec.table.size(); ++s) {
        const edf_param_struct &p = hdr->signalparam[s];
        if (QString::fromLatin1(p.label).trimmed() != rec.table.at(s).label || p.smp_in_datarecord != rec.samplesPerRecord.at(s)) {
            wrong = QString("signal %1 is %2 with %3 samples a record").arg(s).arg(p.label).arg(p.smp_in_datarecord);
            break;
        }
        QVector<double> buffer(int(p.smp_in_file));
        // The call returns the number of samples read, so a short read fails here just like an
        // error.
        if (edfread_physical_samples(hdr->handle, s, buffer.size(), buffer.data()) != buffer.size()) {
            wrong = QString("signal %1 cannot be read").arg(s);
            break;
        }
        wrong = mismatch(buffer.toList(), rec.physical(s, allRecords(records)), physicalRange(rec.table.at(s)));
    }
    edfclose_file(hdr->handle);
    return wrong;
}
#endif

// Appends three records in a process whose files may not grow past `limit` bytes (a write beyond
// fails instead of raising a signal); 0 when the third append is refused and ends the recording.
int failingDiskRecording(const TestRecording &rec, const QString &path, qint64 limit)
{
    // By default SIGXFSZ ends the process; ignored, it lets the write return an error that the
    // device can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are the same, and an ordinary process cannot raise its hard limit again,
    // so this belongs in a child process that ends afterwards.
    const rlimit rl{rlim_t(limit), rlim_t(limit)};
    // The codes from 90 to 96 name the step that failed; the parent sees them as the exit status
    // it compares with 0.
    if (setrlimit(RLIMIT_FSIZE, &rl) != 0)
        return 90;
    // Static, because a message handler is a plain function pointer and its lambda can capture
    // nothing.
    static bool endLogged = false;
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtWarningMsg && text.contains("ended"))
            endLogged = true;
    });
    TestDevice device(rec.table, 4);
    device.SetWritesEdf(!rec.bdf);
    if (!device.StartRecord(path, "Patient"))
        return 91;
    if (!device.append(rec.record(0)) || !device.append(rec.record(1)))
        return 92;
    if (device.append(rec.record(2)))
        return 93;
    if (device.IsRecording())
        return 94;
    if (!endLogged)
        return 95;
    // After the failure a further record is refused as well, so nothing is written behind the last
    // whole record.
    if (device.append(rec.record(3)))
        return 96;
    return 0;
}

const int RECORDS = 3;

} // namespace

class TestBaseEegDevice : public QObject
{
    Q_OBJECT

private slots:
    // A fresh folder for every case: a recording never reuses a name that an earlier case left.
    void init()
    {
        // Replacing the pointer also deletes the folder of the case before.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void headerAndRecords_data();
    void headerAndRecords();
    void startRefusals_data();
    void startRefusals();
    void existingFileUntouched_data() { formats_data(); }
    void existingFileUntouched();
    void pauseLeavesRecordsOut();
    void recordingEnds_data();
    void recordingEnds();
    void openRecordingKeepsItsWriter();
    void failingDiskEndsRecording_data() { formats_data(); }
    void failingDiskEndsRecording();
    void edfLibraryReadsRecording_data() { formats_data(); }
    void edfLibraryReadsRecording();
    void mneReadsRecording_data() { formats_data(); }
    void mneReadsRecording();

private:
    void formats_data();

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestBaseEegDevice::formats_data()
{
    QTest::addColumn<bool>("bdf");
    QTest::newRow("edf") << false;
    QTest::newRow("bdf") << true;
}

void TestBaseEegDevice::headerAndRecords_data()
{
    QTest::addColumn<bool>("bdf");
    QTest::addColumn<int>("rate");
    QTest::newRow("edf") << false << 4;
    QTest::newRow("bdf, rate 9") << true << 9;
}

void TestBaseEegDevice::headerAndRecords()
{
    QFETCH(bool, bdf);
    QFETCH(int, rate);
    const QString path = m_dir->filePath(bdf ? "header.bdf" : "header.edf");
    const TestRecording rec = makeRecording(bdf, rate, RECORDS);
    TestDevice device(rec.table, rate);
    QVERIFY(device.WritesEdf()); // EDF unless a device class chooses otherwise
    device.SetWritesEdf(!bdf);

    // The header has whole seconds: a start at 12:00:00.900 is written as 12:00:00. One second is
    // taken off so that the cut time does not fall before the bound.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    QVERIFY(device.StartRecord(path, "Ivanov I."));
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(device.IsRecording());
    QCOMPARE(device.clearCount, 1);

    // Until the recording ends the file holds the header only, with an unknown record count.
    QByteArray header = fileBytes(path);
    const QByteArray expected = expectedHeader(rec, "Ivanov I.", "-1");
    QCOMPARE(header.size(), expected.size());
    // Date and time take 8 bytes each from offset 168, after version, patient and recording text
    // (8 + 80 + 80). They are lifted out and blanked so that the rest can be compared exactly.
    const QByteArray stamp = header.mid(168, 16);
    header.replace(168, 16, QByteArray(16, ' '));
    QCOMPARE(header, expected);
    // Date and time come from one reading of the clock taken during the start.
    QDateTime started = QDateTime::fromString(QString::fromLatin1(stamp), "dd.MM.yyhh.mm.ss");
    QVERIFY2(started.isValid(), stamp.constData());
    started = started.addYears(100); // a two-digit year reads as 19xx
    QVERIFY2(started >= before && started <= after, stamp.constData());

    for (int r = 0; r < RECORDS; ++r)
        QVERIFY(device.append(rec.record(r)));
    device.StopRecord();
    QVERIFY(!device.IsRecording());

    const QByteArray written = fileBytes(path);
    // 768 header bytes and three records make 816 bytes for EDF at rate 4 and 885 for BDF at rate
    // 9.
    QCOMPARE(written.size(), expected.size() + RECORDS * rec.recordSize());
    QCOMPARE(written.mid(236, 8), field(QString::number(RECORDS), 8));
    for (int r = 0; r < RECORDS; ++r)
        QCOMPARE(written.mid(expected.size() + r * rec.recordSize(), rec.recordSize()), rec.record(r));

    const ReadBack back = readOurs(bdf, path);
    QVERIFY(back.ok);
    QCOMPARE(back.header.patient, QString("Ivanov I."));
    QCOMPARE(back.header.recordCount, RECORDS);
    QCOMPARE(back.header.recordDuration, 1.0);
    // Signal 1 has no number of samples in its table, so the rate must have filled it in.
    QCOMPARE(back.header.signalDefinitions.at(1).samplesPerRecord, quint32(rate));
    const QString wrong = compareValues(back, rec, allRecords(RECORDS));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Each row breaks one condition while the others hold, so the refusal can be put down to that one.
void TestBaseEegDevice::startRefusals_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("channels");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<QString>("file");
    QTest::newRow("not connected") << false << true << true << false << "a.edf";
    QTest::newRow("not started") << true << false << true << false << "a.edf";
    QTest::newRow("no channels") << true << true << false << false << "a.edf";
    QTest::newRow("already recording") << true << true << true << true << "a.edf";
    QTest::newRow("folder missing") << true << true << true << false << "missing/a.edf";
}

void TestBaseEegDevice::startRefusals()
{
    QFETCH(bool, connected);
    QFETCH(bool, started);
    QFETCH(bool, channels);
    QFETCH(bool, recording);
    QFETCH(QString, file);
    const QString first = m_dir->filePath("first.edf");
    const QString path = m_dir->filePath(file);
    QFile::remove(path);
    TestDevice device(channels ? channelTable(false) : QVector<EDF_HEADER_RECORD>(), 4);
    if (recording)
        QVERIFY(device.StartRecord(first, "P"));
    device.setLink(connected, started);

    QVERIFY(!device.StartRecord(path, "P"));
    QVERIFY(!QFileInfo::exists(path));
    // A refused second start leaves the running recording alone, and the one clearing counted
    // below is from that recording's own start.
    QCOMPARE(device.IsRecording(), recording);
    QCOMPARE(device.clearCount, recording ? 1 : 0);

    // Nothing stays locked or half open: once the cause is gone a recording starts.
    device.StopRecord();
    device.setLink(true, true);
    if (channels)
        QVERIFY(device.StartRecord(m_dir->filePath("next.edf"), "P"));
}

void TestBaseEegDevice::existingFileUntouched()
{
    QFETCH(bool, bdf);
    const QString path = m_dir->filePath(bdf ? "taken.bdf" : "taken.edf");
    QByteArray before(3000, '\0');
    for (int i = 0; i < before.size(); ++i)
        before[i] = char(i * 13);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(before), qint64(before.size()));
    }
    TestDevice device(channelTable(bdf), 4);
    device.SetWritesEdf(!bdf);

    QVERIFY(!device.StartRecord(path, "P"));
    QVERIFY(!device.IsRecording());
    // A refused start must not leave the file open for records, nor may the StopRecord after it
    // write a record count into it.
    QVERIFY(!device.append(QByteArray(device.ChannelCount() * 12, '\1')));
    device.StopRecord();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);

    // The refusal leaves nothing half open: a new name records.
    const QString fresh = m_dir->filePath(bdf ? "fresh.bdf" : "fresh.edf");
    QVERIFY(device.StartRecord(fresh, "P"));
    device.StopRecord();
    QVERIFY(QFileInfo(fresh).size() > 0);
}

// Records 0, 1 and 4 are written, while 2 and 3 fall in the pause. The file shows no gap: it holds
// three records in a row and gives 3 as its count.
void TestBaseEegDevice::pauseLeavesRecordsOut()
{
    const QString path = m_dir->filePath("paused.edf");
    const TestRecording rec = makeRecording(false, 4, 5);
    TestDevice device(rec.table, 4);
    QVERIFY(!device.append(rec.record(0))); // no recording yet
    QVERIFY(device.StartRecord(path, "P"));
    QVERIFY(device.append(rec.record(0)));
    QVERIFY(device.append(rec.record(1)));
    device.SetPaused(true);
    QVERIFY(!device.append(rec.record(2)));
    QVERIFY(!device.append(rec.record(3)));
    QVERIFY(device.IsRecording());
    device.SetPaused(false);
    QVERIFY(device.append(rec.record(4)));
    // Stopping during a pause must still finish the file, and the pause ends with the recording.
    device.SetPaused(true);
    device.StopRecord();
    QVERIFY(!device.IsPaused());

    const ReadBack back = readOurs(false, path);
    QVERIFY(back.ok);
    QCOMPARE(back.header.recordCount, 3);
    const QString wrong = compareValues(back, rec, {0, 1, 4});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestBaseEegDevice::recordingEnds_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("stop while streaming") << "stop";
    QTest::newRow("stop after the stream ended") << "stream ended";
    QTest::newRow("device destroyed while recording") << "destroyed";
}

// However a recording ends, its file gets its record count, and the next recording can start.
void TestBaseEegDevice::recordingEnds()
{
    QFETCH(QString, ending);
    const QString path = m_dir->filePath("ends.bdf");
    const TestRecording rec = makeRecording(true, 4, 2);
    // On the heap so that one row can destroy the device in mid-recording; the destructor then has
    // to finish the file.
    auto device = std::make_unique<TestDevice>(rec.table, 4);
    device->SetWritesEdf(false);
    QVERIFY(device->StartRecord(path, "P"));
    QVERIFY(device->append(rec.record(0)));
    QVERIFY(device->append(rec.record(1)));
    if (ending == "destroyed") {
        device.reset();
    } else {
        // Here the link is down before StopRecord, which must finish the file without it, although
        // StartRecord needs it.
        if (ending == "stream ended")
            device->setLink(false, false);
        device->StopRecord();
        QVERIFY(!device->IsRecording());
        QVERIFY(!device->append(rec.record(0)));
    }
    QCOMPARE(recordCountField(path), field(QString("2"), 8));
    const ReadBack back = readOurs(true, path);
    QVERIFY(back.ok);
    const QString wrong = compareValues(back, rec, {0, 1});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    if (device) {
        device->setLink(true, true);
        const QString next = m_dir->filePath("next.bdf");
        QVERIFY(device->StartRecord(next, "P"));
        QVERIFY(device->append(rec.record(1)));
        device->StopRecord();
        QCOMPARE(recordCountField(next), field(QString("1"), 8));
        QCOMPARE(recordCountField(path), field(QString("2"), 8));
    }
}

void TestBaseEegDevice::openRecordingKeepsItsWriter()
{
    const QString edfPath = m_dir->filePath("kept.edf");
    const TestRecording edf = makeRecording(false, 4, 1);
    TestDevice device(edf.table, 4);
    QVERIFY(device.StartRecord(edfPath, "P"));
    // The format is switched while the EDF file is open; the record appended afterwards must still
    // go in as EDF, which the reader confirms by version "0".
    device.SetWritesEdf(false);
    QVERIFY(device.append(edf.record(0)));
    device.StopRecord();
    const ReadBack back = readOurs(false, edfPath);
    QVERIFY(back.ok);
    QCOMPARE(back.header.version, QString("0"));
    QCOMPARE(back.header.recordCount, 1);

    // The new choice counts from the next recording on.
    const QString bdfPath = m_dir->filePath("kept.bdf");
    QVERIFY(device.StartRecord(bdfPath, "P"));
    device.StopRecord();
    QCOMPARE(fileBytes(bdfPath).left(8), QByteArray("\xFF" "BIOSEMI"));
    QCOMPARE(recordCountField(bdfPath), field(QString("0"), 8));
}

void TestBaseEegDevice::failingDiskEndsRecording()
{
    QFETCH(bool, bdf);
    const QString path = m_dir->filePath(bdf ? "full.bdf" : "full.edf");
    const TestRecording rec = makeRecording(bdf, 4, 4);
    const qint64 headerSize = 256 * 3;
    // With 4 samples per signal an EDF record has 16 bytes, so two records end at 800 and the
    // limit is 808; for BDF with 24 bytes it is 816 and 828.
    const qint64 twoRecords = headerSize + 2 * rec.recordSize();
    // Room for two records and half of the third.
    const qint64 limit = twoRecords + rec.recordSize() / 2;

    // The size limit would bind the test program's own files too, so the recording runs in a
    // forked copy.
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    // _exit runs no exit handlers and flushes no buffers copied from the parent, so test output is
    // not written twice.
    if (pid == 0)
        ::_exit(failingDiskRecording(rec, path, limit));
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    // Fails if a signal such as SIGXFSZ ended the child; a step that went wrong shows in the next
    // line instead.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);

    // The file ends with the last whole record and says how many it holds.
    QCOMPARE(QFileInfo(path).size(), twoRecords);
    // The count can be written even though the limit is reached, because its 8 bytes lie inside
    // the header and do not make the file grow.
    QCOMPARE(recordCountField(path), field(QString("2"), 8));
    const ReadBack back = readOurs(bdf, path);
    QVERIFY(back.ok);
    const QString wrong = compareValues(back, rec, {0, 1});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
#ifdef TESSALINE_HAVE_EDFLIB
    const QString independent = checkWithEdfLib(path, rec, 2);
    QVERIFY2(independent.isEmpty(), qPrintable(independent));
#endif
}

void TestBaseEegDevice::edfLibraryReadsRecording()
{
#ifndef TESSALINE_HAVE_EDFLIB
    QSKIP("The EDF library (libedf-dev) is not installed; no independent reader to compare with");
#else
    QFETCH(bool, bdf);
    const QString path = m_dir->filePath(bdf ? "edflib.bdf" : "edflib.edf");
    const TestRecording rec = makeRecording(bdf, 4, RECORDS);
    QVERIFY(recordFile(rec, 4, path, RECORDS));
    const QString wrong = checkWithEdfLib(path, rec, RECORDS);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
#endif
}

void TestBaseEegDevice::mneReadsRecording()
{
    if (!MneReader::available())
        QSKIP("MNE is not importable by TESSALINE_PYTHON; no second independent reader");

    QFETCH(bool, bdf);
    const QString path = m_dir->filePath(bdf ? "mne.bdf" : "mne.edf");
    const TestRecording rec = makeRecording(bdf, 4, RECORDS);
    QVERIFY(recordFile(rec, 4, path, RECORDS));

    const MneRecording result = MneReader::read(path);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    // Both signals have 4 samples in a record of one second.
    QCOMPARE(result.rate, 4.0);
    QCOMPARE(result.names.size(), rec.table.size());
    // MNE gives volts; a signal without a dimension counts as volts already.
    const QHash<QString, double> perVolt{{"uV", 1e6}, {"", 1.0}};
    for (int s = 0; s < rec.table.size(); ++s) {
        const EDF_HEADER_RECORD &row = rec.table.at(s);
        QCOMPARE(result.names.at(s), row.label);
        QList<double> values;
        // The volts are brought back to the unit of the table: 50 uV arrives as 0.00005 and is
        // multiplied by 1e6.
        for (double v : result.data.at(s))
            values.append(v * perVolt.value(row.physicalDimension));
        const QString wrong = mismatch(values, rec.physical(s, allRecords(RECORDS)), physicalRange(row));
        QVERIFY2(wrong.isEmpty(), qPrintable(row.label + ": " + wrong));
    }
}

QTEST_GUILESS_MAIN(TestBaseEegDevice)
#include "tst_baseeegdevice.moc"
