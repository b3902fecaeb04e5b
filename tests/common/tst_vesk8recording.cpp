// Live BDF recordings of the headset stream, made from the headset simulator over loopback TCP and
// read back by a reader written here from the BDF layout, by the EDF library and by MNE.

#include "mnereader.h"
#include "headsetrig.h"
#include "recordingpath.h"
#include "stimullogger.h"
#include "vesk8device.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifdef TESSALINE_HAVE_EDFLIB
#include <edflib.h>
#endif

#include <csignal>
#include <memory>

#include <sys/resource.h>

namespace {

// A BDF file as its layout defines it: a 256-byte fixed header, 256 bytes per signal (label 16,
// transducer 80, dimension 8, four range fields of 8, prefiltering 80, samples per record 8, reserved
// 32, each field stored for all signals in turn), then data records of 3-byte little-endian samples.
struct BdfFile
{
    // The whole file is held in memory, and the offsets used below count from its first byte.
    QByteArray bytes;
    // Empty means the file passed the checks in read(); otherwise it holds the reason for the
    // failure, and ok() looks at nothing else.
    QString error;
    int headerBytes = 0;
    int signalCount = 0;
    // Stays at -1 when reading stops before the count field is parsed. A count of -1 in the file
    // itself also fails, because the size check would then expect less than a bare header.
    int recordCount = -1;
    // Bytes of one data record, summed over the signals as 3 bytes per sample.
    int recordSize = 0;
    QStringList labels;
    QList<int> samplesPerRecord;

    // Parses the header in the order in which its parts depend on each other: identification,
    // header length and signal count, per-signal fields, then record count against file size. A
    // failure before the signal loop returns at once with the later members at their defaults; a
    // bad count or size leaves them filled but sets the error.
    static BdfFile read(const QString &path)
    {
        BdfFile f;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            f.error = "cannot open " + path;
            return f;
        }
        f.bytes = file.readAll();
        // The size test comes first because at(0) and the fixed-offset fields below need 256 bytes
        // to be there. The cast is needed since char may be signed, in which case 0xFF would
        // compare as -1.
        if (f.bytes.size() < 256 || quint8(f.bytes.at(0)) != 0xFF || f.bytes.mid(1, 7) != "BIOSEMI") {
            f.error = "no BDF identification";
            return f;
        }
        // toInt() gives 0 for text that is not a number, and the check below turns that into an
        // error.
        f.headerBytes = f.text(184, 8).trimmed().toInt();
        f.signalCount = f.text(252, 4).trimmed().toInt();
        // One block of 256 bytes for the file plus one per signal, so 22 signals need 256 * 23 =
        // 5888. The size comparison guarantees that the signal fields read next lie inside the
        // file.
        if (f.signalCount <= 0 || f.headerBytes != 256 * (f.signalCount + 1) || f.bytes.size() < f.headerBytes) {
            f.error = QString("header of %1 bytes for %2 signals").arg(f.headerBytes).arg(f.signalCount);
            return f;
        }
        const int ns = f.signalCount;
        for (int i = 0; i < ns; ++i) {
            f.labels << f.text(256 + 16 * i, 16).trimmed();
            // The samples-per-record fields come after 16 + 80 + 8 + 4 * 8 + 80 = 216 bytes of
            // earlier fields per signal. With 22 signals they start at 256 + 22 * 216 = 5008.
            f.samplesPerRecord << f.text(256 + ns * 216 + 8 * i, 8).trimmed().toInt();
            f.recordSize += 3 * f.samplesPerRecord.last();
        }
        bool numeric = false;
        // The flag separates a genuine count of 0, which a recording has just after its start,
        // from text that cannot be parsed and would also convert to 0.
        f.recordCount = f.text(236, 8).trimmed().toInt(&numeric);
        // The size must match exactly, so a torn last record or a count that lags behind the data
        // is an error. Three records of 1365 bytes after a 5888-byte header make 9983 bytes. The
        // qint64 arithmetic keeps a wild count from overflowing.
        if (!numeric)
            f.error = "record count is not a number: " + f.text(236, 8);
        else if (f.bytes.size() != qint64(f.headerBytes) + qint64(f.recordCount) * f.recordSize)
            f.error = QString("%1 bytes for %2 records of %3").arg(f.bytes.size()).arg(f.recordCount).arg(f.recordSize);
        return f;
    }

    bool ok() const { return error.isEmpty(); }
    QByteArray field(int offset, int width) const { return bytes.mid(offset, width); }
    // Latin-1 turns each byte into one character, so no header byte is lost or merged before a
    // comparison.
    QString text(int offset, int width) const { return QString::fromLatin1(field(offset, width)); }
    // Byte offset of a signal inside a record, found by adding up the signals before it. At 500
    // samples per second an EEG channel has 50 samples, so signal 1 starts at byte 150 and signal
    // 7 at 1050.
    int signalOffset(int signal) const
    {
        int at = 0;
        for (int s = 0; s < signal; ++s)
            at += 3 * samplesPerRecord.at(s);
        return at;
    }
    // An r outside the recorded range gives a short or empty array, which sample() would then
    // index out of bounds; callers keep r below recordCount.
    QByteArray record(int r) const { return bytes.mid(headerBytes + r * recordSize, recordSize); }
    // Record, signal and sample numbers all count from 0, so signal 0 is the headset's channel 1.
    int sample(int r, int signal, int i) const
    {
        const QByteArray rec = record(r);
        const int at = signalOffset(signal) + 3 * i;
        // Without the quint8 casts a byte of 0x80 or more could be sign-extended and overwrite the
        // higher bits.
        int raw = quint8(rec.at(at)) | (quint8(rec.at(at + 1)) << 8) | (quint8(rec.at(at + 2)) << 16);
        // Turns the 24-bit two's complement value into an int: 0x7FFFFF stays 8388607, while
        // 0xFFFFFF is 16777215 - 16777216 = -1.
        return raw > 8388607 ? raw - 16777216 : raw;
    }
    // The block time that the headset put into the record's annotation text.
    double blockTime(int r) const
    {
        // The annotation text occupies the last signal, whatever the number of signals, so the
        // same code serves recordings of 22 and 24 signals.
        const int last = signalCount - 1;
        QByteArray text = record(r).mid(signalOffset(last), 3 * samplesPerRecord.at(last));
        // Bytes after the text are zero fill, and the JSON parser rejects a document with anything
        // but white space behind it. Text that fills the signal completely has no zero byte and is
        // kept whole.
        text.truncate(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'));
        // The time is stored as a JSON string, hence the detour through toString(). A missing key
        // or unparsable text comes out as 0.
        return QJsonDocument::fromJson(text).object().value("Block's Time").toString().toDouble();
    }
    QList<double> blockTimes() const
    {
        QList<double> times;
        for (int r = 0; r < recordCount; ++r)
            times << blockTime(r);
        return times;
    }
};

// Pads with blanks to the field width and, through the last argument, also cuts longer text, so
// the result is always exactly `width` bytes.
QByteArray padded(const QByteArray &text, int width)
{
    return text.leftJustified(width, ' ', true);
}

// Lets a braced list stand inside QCOMPARE, where bare braces with commas would be split into
// several macro arguments, and gives it the same type as blockTimes().
QList<double> times(std::initializer_list<double> list)
{
    return QList<double>(list);
}

// What one headset kind is expected to deliver and how to simulate it. The header length follows
// from the signal count: 5888 bytes for 22 signals, 6400 for 24.
struct Variant
{
    KELTO_EEG_DEVICES kind;
    QString simulator;
    int headerLength;
    // Labels of the eight EEG channels in signal order; the remaining signals are not listed here.
    QStringList labels;
    QString identification;
};

// Kinds 6 and 8 share simulator, header length and identification and differ in device kind and
// electrode labels. Any other number, including the default 4 of Rig, selects the plain 22-signal
// headset.
Variant variantOf(int kind)
{
    switch (kind) {
    case 6:
        return {KELTO_EEG_DEVICE_VESK8_MAP_ROW1, "vesk8map", 6400, {"Fp1", "Fp2", "F7", "F8", "F3", "F4", "O1", "O2"},
                "Halvorsten Vesk8 record v2"};
    case 8:
        return {KELTO_EEG_DEVICE_VESK8_MAP_ROW2, "vesk8map", 6400, {"Fp1", "Fz", "C3", "C4", "F3", "F4", "Cz", "Pz"},
                "Halvorsten Vesk8 record v2"};
    default:
        return {KELTO_EEG_DEVICE_VESK8, "vesk8", 5888, {"Po7", "O1", "Oz", "P3", "Pz", "P4", "O2", "Po8"},
                "Halvorsten Vesk8 record"};
    }
}

// A headset of the kind under test, with what its recordings must carry.
class Rig : public HeadsetRig
{
public:
    Variant variant;

    // The base class is built before `variant` exists, so its argument comes from a second call of
    // variantOf() instead of from the member.
    explicit Rig(int kind = 4)
        : HeadsetRig(variantOf(kind).kind)
        , variant(variantOf(kind))
    {
    }
    // Brings up the link without waiting for the stream header. startRefused() relies on this gap
    // to find the device connected but not yet able to record.
    bool connect() { return HeadsetRig::connect(variant.simulator); }
    bool streaming() { return HeadsetRig::streaming(variant.simulator); }
};

// Bytes of one data record at 500 samples per second, the rate the rig streams at unless a test
// changes it.
constexpr int PAYLOAD_500 = 1365;
constexpr int HEADER_22 = 5888;
// When this environment variable is set, main() runs the scenario it describes instead of the
// tests.
const char CHILD_VARIABLE[] = "TST_VESK8RECORDING_CHILD";
// Shared by the child that records and the parent that checks the file, so both always mean the
// same number.
constexpr int CRASH_AFTER_RECORDS = 3;

// Child side of the write-failure test: records from the simulator while its files may not grow beyond
// the limit (the write that would pass it fails instead of raising a signal). Exit codes name the step
// that went wrong; 0 means the device behaved as expected.
int limitedRecording(const QString &task)
{
    std::signal(SIGXFSZ, SIG_IGN);
    // initTestCase() does not run in the child, so the handler that fills g_debugLines has to be
    // installed here for the message check further down.
    qInstallMessageHandler(captureDebug);
    // The task reads "limit|bytes|records|path". The path is taken as everything from the fourth
    // part on, so a '|' inside it does no harm.
    const rlim_t limit = task.section('|', 1, 1).toULongLong();
    const int expectRecords = task.section('|', 2, 2).toInt();
    const QString path = task.section('|', 3);
    Rig rig;
    // The stream is brought up first, so that the size limit set next does not touch the start-up.
    if (!rig.streaming())
        return 10;
    rlimit rl{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &rl) != 0)
        return 11;
    const bool started = rig.eeg.StartRecord(path, "P");
    // A negative count stands for a header that does not fit: StartRecord() must report failure
    // and leave no file behind.
    if (expectRecords < 0)
        return started || QFile::exists(path) ? 12 : 0;
    if (!started)
        return 13;
    // Three packets more than the file can hold, so the failing write happens during this call.
    // Delivery has to go on regardless of it.
    if (!rig.deliver(expectRecords + 3))
        return 14;
    // Nobody called StopRecord(), so the device must have ended the recording by itself.
    if (rig.eeg.Recording())
        return 15;
    if (rig.device()->RecordsWritten() != expectRecords)
        return 16;
    const QString failure = QString("ended after %1 records: writing a record failed").arg(expectRecords);
    // Exactly one message is expected: the packets that arrive after the failed write must not
    // report it again.
    if (g_debugLines.filter(failure).size() != 1)
        return 17;
    // The stream goes on after the recording has ended.
    return rig.deliver(1) ? 0 : 18;
}

// Child side of the crash test: dies in the middle of a recording, without any clean-up.
int crashedRecording(const QString &path)
{
    qInstallMessageHandler(captureDebug);
    Rig rig;
    // A set-up step that fails makes the child exit normally with 20, which runChild() tells apart
    // from the expected kill.
    if (!rig.streaming() || !rig.eeg.StartRecord(path, "P") || !rig.deliver(CRASH_AFTER_RECORDS))
        return 20;
    // SIGKILL cannot be caught, so no destructor runs and no buffer of the process is flushed. The
    // file keeps just what had been handed to the system by then.
    std::raise(SIGKILL);
    return 21;
}

// Runs a child scenario of this test binary; empty when it ended as the scenario expects, else why not.
QString runChild(const QString &task, bool expectKilled = false)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child is this same executable, and the variable is what makes its main() take the
    // scenario branch. The copy of the system environment keeps whatever else it needs.
    env.insert(CHILD_VARIABLE, task);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // A child still running after a minute is killed when the QProcess goes out of scope.
    if (!child.waitForFinished(60000))
        return "child did not finish";
    const bool killed = child.exitStatus() == QProcess::CrashExit;
    // The exit code means something only after a normal exit, so it is not looked at for a killed
    // child. If a kill was expected and the child exits with 20, the two flags differ and the text
    // below names step 20.
    if (killed == expectKilled && (killed || child.exitCode() == 0))
        return QString();
    return QString("child step %1 (%2): %3")
        .arg(child.exitCode())
        .arg(killed ? "killed" : "exited")
        .arg(QString::fromLocal8Bit(child.readAllStandardError()));
}

} // namespace

class TestVesk8Recording : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qInstallMessageHandler(captureDebug); }
    void init()
    {
        // The captured lines are global and would otherwise carry over from the previous test or
        // data row.
        g_debugLines.clear();
        // Replacing the pointer also deletes the previous directory with its recordings, so tests
        // can reuse file names although StartRecord() refuses an existing file.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void startRefused_data();
    void startRefused();
    void headerFields_data();
    void headerFields();
    void recordsAndCountWhileRecording();
    void pauseAndResume();
    void replayedPayloadStandsTwice();
    void rateChangeEndsRecording_data();
    void rateChangeEndsRecording();
    void linkEndEndsRecording_data();
    void linkEndEndsRecording();
    void writeFailure_data();
    void writeFailure();
    void crashLeavesReadableRecording();
    void edfLibraryOpensRecording_data();
    void edfLibraryOpensRecording();
    void mneOpensRecording();
    void stimulusLogBesideRecording();

private:
    QString file(const QString &name) const { return m_dir->filePath(name); }
    // Records `packets` data packets into a new file and stops; returns its path.
    QString recordPackets(Rig &rig, int packets, const QString &patient = "P");

    std::unique_ptr<QTemporaryDir> m_dir;
};

// An empty result reports a failed start or delivery, because QVERIFY cannot be used in a function
// that returns a value. Callers check the path before they read it.
QString TestVesk8Recording::recordPackets(Rig &rig, int packets, const QString &patient)
{
    const QString path = file(QString("kind%1.bdf").arg(int(rig.variant.kind)));
    if (!rig.eeg.StartRecord(path, patient) || !rig.deliver(packets))
        return QString();
    rig.eeg.StopRecord();
    return path;
}

void TestVesk8Recording::startRefused_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("not connected") << "idle";
    QTest::newRow("header not yet accepted") << "no header";
    QTest::newRow("recording already open") << "recording";
    QTest::newRow("file exists") << "exists";
}

void TestVesk8Recording::startRefused()
{
    QFETCH(QString, situation);
    Rig rig;
    const QString path = file("refused.bdf");
    // Connects without waiting for the header, while the branch below waits for the running
    // stream. "idle" takes neither and leaves the device unconnected.
    if (situation == "no header")
        QVERIFY(rig.connect());
    else if (situation != "idle")
        QVERIFY(rig.streaming());
    if (situation == "recording")
        QVERIFY(rig.eeg.StartRecord(file("first.bdf"), "P"));
    // The file is closed at the end of this block, so its text is on disk before the refused start
    // and can be compared afterwards.
    if (situation == "exists") {
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("an earlier recording");
    }
    // Created after the first recording has started, so the signal of that start is not counted.
    QSignalSpy startRecord(&rig.eeg, &KeltoEegDevice::OnStartRecord);

    QVERIFY(!rig.eeg.StartRecord(path, "P"));
    QCOMPARE(startRecord.count(), 0);
    // A refused second start must not disturb the recording that is already open.
    QCOMPARE(rig.eeg.Recording(), situation == "recording");
    if (situation == "exists") {
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("an earlier recording"));
    } else {
        QVERIFY(!QFile::exists(path));
    }
}

void TestVesk8Recording::headerFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("patient");
    QTest::addColumn<QByteArray>("patientField");
    // The expected field is always 80 bytes: blanks fill a short name, a long one is cut, and
    // characters outside printable ASCII become one '?' each.
    QTest::newRow("short name") << 4 << "Ivanov I." << padded("Ivanov I.", 80);
    const QString longName = QString("0123456789").repeated(10);
    QTest::newRow("100 characters, first 80 kept") << 4 << longName << longName.left(80).toLatin1();
    QTest::newRow("Cyrillic, one ? each") << 4 << QString::fromUtf8("Иван Петров") << padded("???? ??????", 80);
    // Strict readers refuse header bytes outside printable ASCII.
    QTest::newRow("Latin-1 letters") << 4 << QString::fromUtf8("Müller José") << padded("M?ller Jos?", 80);
    QTest::newRow("control characters") << 4 << QString("a\tb\nc") << padded("a?b?c", 80);
    QTest::newRow("empty") << 4 << QString() << QByteArray(80, ' ');
    QTest::newRow("kind 6, montage row 1") << 6 << "R" << padded("R", 80);
    QTest::newRow("kind 8, montage row 2") << 8 << "R" << padded("R", 80);
}

void TestVesk8Recording::headerFields()
{
    QFETCH(int, kind);
    QFETCH(QString, patient);
    QFETCH(QByteArray, patientField);
    Rig rig(kind);
    QVERIFY(rig.streaming());
    const QByteArray sent = rig.device()->HeaderBlock();
    QCOMPARE(sent.size(), rig.variant.headerLength);
    QSignalSpy startRecord(&rig.eeg, &KeltoEegDevice::OnStartRecord);

    const QString path = file("header.bdf");
    // The two clock readings bracket the start, and the time stamp in the file has to fall between
    // them.
    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(rig.eeg.StartRecord(path, patient));
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(startRecord.count(), 1);
    QVERIFY(rig.eeg.Recording());

    // Read while the recording is still open: the complete header with a count of 0 must be in the
    // file as soon as StartRecord() returns.
    const BdfFile f = BdfFile::read(path);
    QVERIFY2(f.ok(), qPrintable(f.error));
    QCOMPARE(f.bytes.size(), rig.variant.headerLength);
    QCOMPARE(f.recordCount, 0);
    QCOMPARE(f.field(8, 80), patientField);
    QCOMPARE(f.field(88, 80), padded(rig.variant.identification.toLatin1(), 80));
    QCOMPARE(f.field(192, 44), padded("24BIT", 44));
    // Date and time are two adjacent 8-byte fields, read here as one text. Qt takes a two-digit
    // year as 19yy, so 25 becomes 1925 and the added century makes it 2025.
    const QDateTime stamp = QDateTime::fromString(f.text(168, 16), "dd.MM.yyhh.mm.ss").addYears(100);
    // The stamp has whole seconds only. A start at 10:00:00.700 is stamped 10:00:00, so the
    // milliseconds are taken off the lower bound.
    QVERIFY2(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after, qPrintable(f.text(168, 16)));
    QCOMPARE(f.labels.mid(0, 8), rig.variant.labels);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(f.field(256 + 16 * i, 16), padded(rig.variant.labels.at(i).toLatin1(), 16));

    // Every other byte as the headset sent it.
    QByteArray expected = sent;
    // These ranges were checked above and are copied from the file so that they drop out of the
    // comparison. The 52 bytes at 192 are the 44-byte reserved field and the 8-byte record count;
    // the 128 bytes at 256 are eight labels of 16.
    expected.replace(8, 80, f.field(8, 80));
    expected.replace(88, 80, f.field(88, 80));
    expected.replace(168, 16, f.field(168, 16));
    expected.replace(192, 52, f.field(192, 52));
    expected.replace(256, 128, f.field(256, 128));
    QCOMPARE(f.bytes, expected);
    // The recorder fills in its fields in a copy; the header block kept by the device must stay as
    // received.
    QCOMPARE(rig.device()->HeaderBlock(), sent);
}

void TestVesk8Recording::recordsAndCountWhileRecording()
{
    Rig rig;
    QVERIFY(rig.streaming());
    const QString path = file("records.bdf");
    QVERIFY(rig.eeg.StartRecord(path, "P"));
    int recorded = 0;
    // Uneven batches put the check at 1, 4 and 6 records, so the count must be kept up during the
    // recording and not just at its end.
    for (const int n : {1, 3, 2}) {
        QVERIFY(rig.deliver(n));
        recorded += n;
        // What a crash would leave behind now: a whole file whose count matches its records.
        const BdfFile now = BdfFile::read(path);
        QVERIFY2(now.ok(), qPrintable(now.error));
        QCOMPARE(now.recordCount, recorded);
    }
    rig.eeg.StopRecord();
    QVERIFY(!rig.eeg.Recording());

    const BdfFile f = BdfFile::read(path);
    QVERIFY2(f.ok(), qPrintable(f.error));
    QCOMPARE(f.bytes.size(), HEADER_22 + 6 * PAYLOAD_500);
    QCOMPARE(f.field(236, 8), QByteArray("6       "));
    QCOMPARE(f.recordSize, PAYLOAD_500);
    // The payloads unchanged: EEG channel c sample i carries c * 1000 + i, impedances 1000.
    for (int r = 0; r < f.recordCount; ++r) {
        // Signal 0 is channel 1, which gives 1 * 1000 + 0. Signal 7 at sample 49 gives 8 * 1000 +
        // 49 = 8049. Signal 11 is the first impedance, after 8 EEG and 3 ACC signals.
        QCOMPARE(f.sample(r, 0, 0), 1000);
        QCOMPARE(f.sample(r, 7, 49), 8049);
        QCOMPARE(f.sample(r, 11, 0), 1000);
    }
    // A block of 50 samples at 500 per second lasts 100 ms, so a larger step would mean a lost
    // record and a step of 0 a repeated one.
    const QList<double> t = f.blockTimes();
    for (int r = 1; r < t.size(); ++r)
        QCOMPARE(t.at(r) - t.at(r - 1), 100.0);
    // Nothing more is appended after the end.
    QVERIFY(rig.deliver(2));
    QCOMPARE(QFileInfo(path).size(), qint64(HEADER_22 + 6 * PAYLOAD_500));
}

void TestVesk8Recording::pauseAndResume()
{
    Rig rig;
    QVERIFY(rig.streaming());
    const QString path = file("paused.bdf");
    QVERIFY(rig.eeg.StartRecord(path, "P"));
    QVERIFY(rig.deliver(2));
    rig.eeg.PauseRecord();
    const int before = rig.packets.size();
    QVERIFY(rig.deliver(10));
    // Still decoded and delivered while paused.
    QCOMPARE(rig.packets.size() - before, 10);
    // The file stays valid during the pause, with just the records from before it.
    QCOMPARE(BdfFile::read(path).recordCount, 2);
    rig.eeg.ResumeRecord();
    QVERIFY(rig.deliver(3));
    rig.eeg.StopRecord();

    const BdfFile f = BdfFile::read(path);
    QVERIFY2(f.ok(), qPrintable(f.error));
    QCOMPARE(f.recordCount, 5);
    // Blocks 0 and 100 come before the pause, the ten from 200 to 1100 fall into it, and recording
    // goes on at 1200. The gap is not filled with blank records.
    QCOMPARE(f.blockTimes(), times({0, 100, 1200, 1300, 1400}));
}

void TestVesk8Recording::replayedPayloadStandsTwice()
{
    Rig rig;
    QVERIFY(rig.streaming());
    const QString path = file("replay.bdf");
    QVERIFY(rig.eeg.StartRecord(path, "P"));
    QVERIFY(rig.deliver(1));
    rig.sim.send("corrupt crc");
    // The damaged packet is bridged by the last good payload once.
    QVERIFY(rig.deliver(2, 2));
    rig.eeg.StopRecord();

    const BdfFile f = BdfFile::read(path);
    QVERIFY2(f.ok(), qPrintable(f.error));
    QCOMPARE(f.recordCount, 3);
    // The block of time 100 was damaged, so the record of time 0 is written again in its place.
    // The count of 3 keeps the record positions in step with real time.
    QCOMPARE(f.blockTimes(), times({0, 0, 200}));
}

void TestVesk8Recording::rateChangeEndsRecording_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("payload");
    QTest::addColumn<int>("samples");
    // Only the EEG part of a record follows the rate: 8 channels * 25 samples * 3 bytes = 600,
    // plus the 165 bytes that stay the same. At 1000 per second it is 2400 + 165 = 2565.
    QTest::newRow("250") << 250 << 765 << 25;
    QTest::newRow("1000") << 1000 << 2565 << 100;
}

void TestVesk8Recording::rateChangeEndsRecording()
{
    QFETCH(int, rate);
    QFETCH(int, payload);
    QFETCH(int, samples);
    Rig rig;
    QVERIFY(rig.streaming());
    const QString first = file("first.bdf");
    QVERIFY(rig.eeg.StartRecord(first, "P"));
    QVERIFY(rig.deliver(3));

    // A file has one header with one sample count per record, so records of the new rate could not
    // go into the open recording.
    rig.eeg.SetDataTranslationRate(rate);
    // Ended before the new start command went out.
    QVERIFY(!rig.eeg.Recording());
    const BdfFile ended = BdfFile::read(first);
    QVERIFY2(ended.ok(), qPrintable(ended.error));
    QCOMPARE(ended.recordCount, 3);
    QCOMPARE(ended.bytes.size(), HEADER_22 + 3 * PAYLOAD_500);
    QVERIFY(!rig.sim.waitForLine(line(QString("^START rate=%1$").arg(rate))).isEmpty());

    // The next recording waits for the header of the new stream.
    const QString second = file("second.bdf");
    // The old header no longer describes the stream, so a start at this moment is refused and must
    // not create a file.
    QVERIFY(!rig.eeg.StartRecord(second, "P"));
    QVERIFY(!QFile::exists(second));
    QVERIFY(rig.headerSent());
    // The simulator having sent the header does not mean the device has taken it in, hence the
    // polling before the next start.
    QVERIFY(rig.pollUntil([&] { return rig.device()->HeaderBlock().size() == HEADER_22; }));
    QVERIFY(rig.eeg.StartRecord(second, "P"));
    QVERIFY(rig.deliver(2));
    rig.eeg.StopRecord();

    const BdfFile f = BdfFile::read(second);
    QVERIFY2(f.ok(), qPrintable(f.error));
    QCOMPARE(f.recordCount, 2);
    QCOMPARE(f.bytes.size(), HEADER_22 + 2 * payload);
    QCOMPARE(f.samplesPerRecord.first(), samples);
    // Starting and filling the second file must leave the first one byte for byte as it ended.
    QCOMPARE(BdfFile::read(first).bytes, ended.bytes);
}

void TestVesk8Recording::linkEndEndsRecording_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("headset hangs up") << "drop";
    QTest::newRow("Stop") << "stop";
    QTest::newRow("device destroyed") << "destroy";
}

void TestVesk8Recording::linkEndEndsRecording()
{
    QFETCH(QString, how);
    Rig rig;
    QVERIFY(rig.streaming());
    const QString path = file("ended.bdf");
    QVERIFY(rig.eeg.StartRecord(path, "P"));
    QVERIFY(rig.deliver(2));
    if (how == "drop") {
        rig.sim.send("drop");
        QVERIFY(!rig.sim.waitForLine(line("^DROPPED$")).isEmpty());
        // The device learns of a hang-up only when it handles the socket event, so this is polled.
        // Stop() below has to end the recording before it returns.
        QVERIFY(rig.pollUntil([&] { return !rig.eeg.Recording(); }));
        QVERIFY(!rig.eeg.Started());
    } else if (how == "stop") {
        rig.eeg.Stop();
        QVERIFY(!rig.eeg.Recording());
    } else {
        // The old device goes away together with its open recording, so the file is the one thing
        // left to examine.
        rig.eeg.CreateDevice(KELTO_EEG_DEVICE_NONE);
    }
    const BdfFile f = BdfFile::read(path);
    QVERIFY2(f.ok(), qPrintable(f.error));
    QCOMPARE(f.recordCount, 2);
}

void TestVesk8Recording::writeFailure_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("records");
    // The limit of 5888 + 3 * 1365 + 500 = 10483 bytes leaves room for part of the fourth record.
    // The next row allows 10 bytes of the first, and the last ends inside the header.
    QTest::newRow("fourth record does not fit") << qint64(HEADER_22 + 3 * PAYLOAD_500 + 500) << 3;
    QTest::newRow("first record does not fit") << qint64(HEADER_22 + 10) << 0;
    QTest::newRow("header does not fit") << qint64(3000) << -1;
}

void TestVesk8Recording::writeFailure()
{
    QFETCH(qint64, limit);
    QFETCH(int, records);
    const QString path = file("limited.bdf");
    const QString failure = runChild(QString("limit|%1|%2|%3").arg(limit).arg(records).arg(path));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    if (records < 0) {
        QVERIFY(!QFile::exists(path));
        return;
    }
    // Only whole records stay, and the count says how many.
    const BdfFile f = BdfFile::read(path);
    QVERIFY2(f.ok(), qPrintable(f.error));
    QCOMPARE(f.recordCount, records);
    QCOMPARE(f.bytes.size(), HEADER_22 + records * PAYLOAD_500);
}

void TestVesk8Recording::crashLeavesReadableRecording()
{
    const QString path = file("crashed.bdf");
    // The scenario counts as passed only if the child was killed; a normal exit, even with code 0,
    // is reported as a failure.
    const QString failure = runChild("crash|" + path, true);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const BdfFile f = BdfFile::read(path);
    QVERIFY2(f.ok(), qPrintable(f.error));
    // Nobody stopped this recording, so the count can be right only if it was written along with
    // the records.
    QCOMPARE(f.recordCount, CRASH_AFTER_RECORDS);
#ifdef TESSALINE_HAVE_EDFLIB
    // The EDF library refuses a file whose size and record count disagree.
    auto hdr = std::make_unique<edf_hdr_struct>();
    QCOMPARE(edfopen_file_readonly(QFile::encodeName(path).constData(), hdr.get(), EDFLIB_DO_NOT_READ_ANNOTATIONS), 0);
    QCOMPARE(hdr->datarecords_in_file, qint64(CRASH_AFTER_RECORDS));
    edfclose_file(hdr->handle);
#endif
}

void TestVesk8Recording::edfLibraryOpensRecording_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("22 signals") << 4;
    QTest::newRow("24 signals, montage row 2") << 8;
}

void TestVesk8Recording::edfLibraryOpensRecording()
{
#ifndef TESSALINE_HAVE_EDFLIB
    QSKIP("The EDF library (libedf-dev) is not installed; no independent reader to open the recording");
#else
    QFETCH(int, kind);
    Rig rig(kind);
    QVERIFY(rig.streaming());
    const QString path = recordPackets(rig, 4, QString::fromUtf8("Ана Müller"));
    QVERIFY(!path.isEmpty());
    const BdfFile ours = BdfFile::read(path);
    QVERIFY2(ours.ok(), qPrintable(ours.error));

    auto hdr = std::make_unique<edf_hdr_struct>();
    // Annotation parsing is turned off because the last signal holds the headset's own JSON text.
    const int opened = edfopen_file_readonly(QFile::encodeName(path).constData(), hdr.get(), EDFLIB_DO_NOT_READ_ANNOTATIONS);
    // When opening fails, the library leaves its error code in `filetype`.
    QVERIFY2(opened == 0, qPrintable(QString("the EDF library refused the recording, error %1").arg(hdr->filetype)));
    QCOMPARE(hdr->filetype, EDFLIB_FILETYPE_BDF);
    QCOMPARE(hdr->datarecords_in_file, 4LL);
    QCOMPARE(hdr->edfsignals, ours.signalCount);
    // EDFLIB_TIME_DIMENSION is one second in the library's time units, so a record lasts 0.1 s.
    QCOMPARE(hdr->datarecord_duration, EDFLIB_TIME_DIMENSION / 10);
    QCOMPARE(QString::fromLatin1(hdr->patient).trimmed(), QString("??? M?ller"));
    QCOMPARE(QString::fromLatin1(hdr->recording).trimmed(), rig.variant.identification);
    QStringList labels;
    for (int i = 0; i < hdr->edfsignals; ++i)
        labels << QString::fromLatin1(hdr->signalparam[i].label).trimmed();
    QCOMPARE(labels, ours.labels);
    QCOMPARE(labels.mid(0, 8), rig.variant.labels);
    // Channel 2's digital samples: 2000 + i in every record.
    QVector<int> digital(int(hdr->signalparam[1].smp_in_file));
    // The library numbers signals from 0 and returns the samples of successive records without
    // gaps, so index 50 + 49 is the last sample of the second record.
    QCOMPARE(edfread_digital_samples(hdr->handle, 1, digital.size(), digital.data()), digital.size());
    QCOMPARE(digital.size(), 4 * 50);
    QCOMPARE(digital.at(0), 2000);
    QCOMPARE(digital.at(50 + 49), 2049);
    edfclose_file(hdr->handle);
#endif
}

void TestVesk8Recording::mneOpensRecording()
{
    if (!MneReader::available())
        QSKIP("MNE is not importable by TESSALINE_PYTHON; no second independent reader");

    Rig rig;
    QVERIFY(rig.streaming());
    const QString path = recordPackets(rig, 5);
    QVERIFY(!path.isEmpty());
    const MneRecording result = MneReader::read(path, false);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    // MNE keeps the annotation signal out of its channels.
    QStringList expected = rig.variant.labels;
    // Together 8 EEG, 3 ACC, 8 channel impedances, reference and N make 21 names, which is the 22
    // signals less the annotation.
    expected << "ACC_X" << "ACC_Y" << "ACC_Z";
    for (int i = 1; i <= 8; ++i)
        expected << QString("EEG_RX_ch%1").arg(i);
    expected << "EEG_RX_ref" << "EEG_RX_N";
    QCOMPARE(result.names, expected);
    QCOMPARE(result.rate, 500.0);
    QCOMPARE(result.sampleCount, 5 * 50);
}

void TestVesk8Recording::stimulusLogBesideRecording()
{
    Rig rig;
    QVERIFY(rig.streaming());
    const QDateTime when = QDateTime::currentDateTime();
    const QString path = RecordingPath::build(m_dir->path(), "op1", "R7", when);
    QVERIFY(path.endsWith("/Saved/op1/R7/" + when.toString("MM_dd_yyyy") + "/R7_" + when.toString("hh_mm_ss") + ".bdf"));
    QVERIFY(rig.eeg.StartRecord(path, "R7"));
    StimulLogger log;
    log.setRecordingPath(path);
    log.addEvent(-1, 1234, StimulLogger::RecordingStarted, {-1});
    log.addEvent(-1, 1500, StimulLogger::TargetShown, {7});
    QVERIFY(rig.deliver(2));
    log.write();
    rig.eeg.StopRecord();

    // Cuts the four characters of ".bdf", so the log shares the recording's name and lies next to
    // it.
    const QString csv = path.left(path.size() - 4) + "_info.csv";
    QFile stimuli(csv);
    QVERIFY(stimuli.open(QIODevice::ReadOnly));
    // RecordingStarted is written as type -1 with an empty yes/no column, TargetShown as type 1
    // with 0 there and its cell 7 before the closing -1.
    QCOMPARE(stimuli.readAll(), QByteArray("time; type; yes/no; cells id; win id\n1234; -1; ; -1\n1500; 1; 0; 7; -1\n"));
    QCOMPARE(BdfFile::read(path).recordCount, 2);

    // A second recording in the same second gets a name of its own; the first stays as it is.
    const QByteArray firstBytes = BdfFile::read(path).bytes;
    QVERIFY(rig.deliver(1));
    // The same arguments as for the first path, time included, so the name differs only because
    // that file now exists.
    const QString again = RecordingPath::build(m_dir->path(), "op1", "R7", when);
    QCOMPARE(again, path.left(path.size() - 4) + "_2.bdf");
    QVERIFY(rig.eeg.StartRecord(again, "R7"));
    QVERIFY(rig.deliver(1));
    rig.eeg.StopRecord();
    QCOMPARE(BdfFile::read(again).recordCount, 1);
    QCOMPARE(BdfFile::read(path).bytes, firstBytes);
}

int main(int argc, char **argv)
{
    // Checked before the test object is created, so a child started by runChild() never runs the
    // tests itself and cannot start further children.
    const QString task = qEnvironmentVariable(CHILD_VARIABLE);
    if (!task.isEmpty()) {
        QCoreApplication app(argc, argv);
        // The crash task is "crash|path", with the path taken as everything after the first '|';
        // any other task goes to limitedRecording().
        return task.startsWith("crash|") ? crashedRecording(task.section('|', 1)) : limitedRecording(task);
    }
    QCoreApplication app(argc, argv);
    TestVesk8Recording test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vesk8recording.moc"
