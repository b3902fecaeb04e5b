/*
 * Checks the EDF and BDF writers by reading back the bytes they leave on disk, either whole
 * against golden files or field by field at fixed header offsets. The rows of a data function feed
 * the test it is named after, which opens a writer in a shared temporary directory, calls setters
 * or WriteRecords and then compares. Setters and WriteRecords need a successful Open first, and
 * Close puts the final record count into the header. Write failures are provoked by a file size
 * limit on the process, so those scenarios run in a child: the binary starts itself with an
 * environment variable that main looks at before running tests.
 */
#include "BdfWriter.h"
#include "EdfWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so tests that care
// about existence ask QFile::exists instead.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder comes from the environment, so the variable must be set before the tests run.
QByteArray golden(const QString &name)
{
    return contents(QDir(qEnvironmentVariable("TESSALINE_TEST_DATA")).filePath(QStringLiteral("edf/") + name));
}

// Header fields are filled up with spaces. Text longer than `width` comes back uncut, so an
// overlong value shows up as a mismatch instead of being trimmed to fit.
QByteArray padded(const QByteArray &text, int width)
{
    return text.leftJustified(width, ' ');
}

// Packs samples as little-endian two's complement of `width` bytes, the sample layout of EDF (2)
// and BDF (3). With width 2, 500 (0x01F4) becomes F4 01; with width 3, -1 becomes FF FF FF.
QByteArray sampleBytes(const QList<int> &samples, int width)
{
    QByteArray out;
    // The cast to unsigned makes the shift work on the plain bit pattern, so negative samples keep
    // their sign bits in the top byte.
    for (int v : samples)
        for (int b = 0; b < width; ++b)
            out.append(char((unsigned(v) >> (8 * b)) & 0xFF));
    return out;
}

// The call sequence whose result the golden files written.edf and written.bdf hold.
template <class Writer>
bool writeSequence(Writer &w, const QString &path, int width, const QString &dmin, const QString &dmax)
{
    auto text = [](const QString &t) { return t; };
    // Open comes first because the setters refuse on a closed writer. From here on `ok &&` stops
    // at the first refusal, and the caller sees a single false.
    bool ok = w.Open(path, 2);
    ok = ok && w.SetPatientName(text("Patient X"), 9) && w.SetRecordName("Session 1", 9)
        && w.SetStartDateOfRecrod("26.12.26", 8) && w.SetStartTimeOfRecor("06.15.00", 8)
        && w.SetDurationOfOneRecInSec("1", 1);
    ok = ok && w.SetChannelLabel("Fp1", 3, 0) && w.SetChannelLabel("ABCDEFGHIJKLMNOP", 16, 1)
        && w.SetChannelTrancducerType("AgAgCl electrode", 16, 0) && w.SetChannelPhysicalDimension("uV", 2, 0)
        && w.SetChannelPhysicalDimension("mV", 2, 1) && w.SetChannelPhysicalMinimum("-3200", 5, 0)
        && w.SetChannelPhysicalMax("3200", 4, 0) && w.SetChannelDigMin(dmin, dmin.size(), 0)
        && w.SetChannelDigMax(dmax, dmax.size(), 0) && w.SetChannelPhysicalMinimum("0", 1, 1)
        && w.SetChannelPhysicalMax("10", 2, 1) && w.SetChannelDigMin("0", 1, 1)
        && w.SetChannelDigMax("1000", 4, 1) && w.SetChannelPrefiltering("HP:0.1Hz", 8, 0)
        && w.SetChannelNumberOfSamplesInRecord("2", 1, 0) && w.SetChannelNumberOfSamplesInRecord("3", 1, 1);
    // The setters above give the signals 2 and 3 samples, so a record is 5 samples: this block is
    // one record, and the 10 samples of the next are two. Passing them in separate calls checks
    // that the second call appends after the first.
    const QByteArray first = sampleBytes({1, -1, 0, 500, 1000}, width);
    // -32768 and 32767 are the ends of the 16-bit range; in three bytes they become 00 80 FF and
    // FF 7F 00.
    const QByteArray rest = sampleBytes({2, -2, 1, 2, 3, -32768, 32767, 4, 5, 6}, width);
    ok = ok && w.WriteRecords(reinterpret_cast<const unsigned char *>(first.constData()), first.size(), 1)
        && w.WriteRecords(reinterpret_cast<const unsigned char *>(rest.constData()), rest.size(), 2);
    return ok;
}

// A non-empty value turns the process into the limited child; it holds the limit, the scenario and
// the path, separated by '|'.
const char CHILD_VARIABLE[] = "TST_EDFWRITER_LIMITED_SCENARIO";

// Runs a scenario of the test binary itself in a child whose files may not grow beyond `limit` bytes
// (the write that would pass it fails instead of raising a signal); returns the child's exit code.
int runWithFileSizeLimit(qint64 limit, const QString &scenario, const QString &path)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The scenario and the path are filled in by one call, so a percent sign within one of them is
    // not taken for a placeholder of the other.
    env.insert(CHILD_VARIABLE, QString("%1|%2|%3").arg(limit).arg(scenario, path));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // A child that did not start, ran over a minute or crashed gives -1, which is none of the
    // codes limitedScenario returns.
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    return child.exitCode();
}

// The child's side of runWithFileSizeLimit. 0 means the writer behaved as expected; the other
// codes tell which step did not, with 99 for a limit that could not be set and 98 for an unknown
// scenario.
int limitedScenario(const QString &task)
{
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error, which is
    // what the writer has to report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t limit = task.section('|', 0, 0).toULongLong();
    rlimit rl{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &rl) != 0)
        return 99;
    const QString scenario = task.section('|', 1, 1);
    // The section runs to the end of the string, so a '|' inside the path survives. That is why
    // the path is the last part.
    const QString path = task.section('|', 2);
    if (scenario == "open") {
        EdfWriter w;
        // Success of Open is the failure here: the limit is meant to be too small for the header.
        return w.Open(path, 2) ? 1 : 0;
    }
    if (scenario == "records") {
        BdfWriter w;
        if (!w.Open(path, 2))
            return 10;
        // Six bytes are one 3-byte sample for both signals. The first record must fit under the
        // limit and the second must not.
        const unsigned char record[6] = {1, 2, 3, 4, 5, 6};
        if (!w.WriteRecords(record, 6, 1))
            return 11;
        if (w.WriteRecords(record, 6, 1))
            return 12;
        // The refused record must not be counted, or Close would announce a record that is not
        // whole in the file.
        if (w.numberOfRecords() != 1)
            return 13;
        // Close still has to work after a failed write: the count lies inside the header, so
        // rewriting it does not make the file grow.
        return w.Close() ? 0 : 14;
    }
    return 98;
}

} // namespace

// The slots share one temporary directory for the whole run, so files of earlier tests and rows
// are still there. Tests that need a file to be absent therefore use names of their own.
class TestEdfWriter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and data row; a failure here skips that test.
    void init() { QVERIFY(m_dir.isValid()); }

    void openLaysDownBlankHeader_data();
    void openLaysDownBlankHeader();
    void openRefusals_data();
    void openRefusals();
    void secondOpenLeavesFilesAlone();
    void setterWritesItsField_data();
    void setterWritesItsField();
    void setterRefusals_data();
    void setterRefusals();
    void textOutsideLatin1BecomesQuestionMark();
    void wholeFileMatchesGolden_data();
    void wholeFileMatchesGolden();
    void closeWritesRecordCount();
    void closedWriterWritesNothing();
    void destroyedWriterKeepsOpenCount();
    void copyHeader();
    void failingWritesAreReported();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestEdfWriter::openLaysDownBlankHeader_data()
{
    QTest::addColumn<bool>("bdf");
    QTest::newRow("edf") << false;
    QTest::newRow("bdf") << true;
}

void TestEdfWriter::openLaysDownBlankHeader()
{
    QFETCH(bool, bdf);
    const QString file = path(bdf ? "blank.bdf" : "blank.edf");
    EdfWriter edf;
    BdfWriter bdfWriter;
    // Just one of the two writers is opened. It is still open when the file is read, so the header
    // must have reached the disk by the time Open returns.
    QVERIFY(bdf ? bdfWriter.Open(file, 2) : edf.Open(file, 2));
    QCOMPARE(contents(file), golden(bdf ? "blank_n2.bdf" : "blank_n2.edf"));
}

void TestEdfWriter::openRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("signalCount");
    QTest::newRow("no signals") << "zero.edf" << 0;
    QTest::newRow("negative") << "negative.edf" << -1;
    // The signal count field has 4 characters, bytes 252 to 255, so 9999 is the largest count that
    // fits.
    QTest::newRow("more than the count field holds") << "many.edf" << 10000;
    QTest::newRow("missing folder") << "missing/rec.edf" << 2;
}

void TestEdfWriter::openRefusals()
{
    QFETCH(QString, name);
    QFETCH(int, signalCount);
    EdfWriter edf;
    BdfWriter bdf;
    QVERIFY(!edf.Open(path(name), signalCount));
    QVERIFY(!bdf.Open(path(name + ".bdf"), signalCount));
    // A refused Open must not leave an empty or partial file behind.
    QVERIFY(!QFile::exists(path(name)));
    QVERIFY(!QFile::exists(path(name + ".bdf")));
    // A writer whose Open was refused counts as closed, so there is nothing for Close to finish.
    QVERIFY(!edf.Close());
}

void TestEdfWriter::secondOpenLeavesFilesAlone()
{
    EdfWriter w;
    QVERIFY(w.Open(path("first.edf"), 2));
    QVERIFY(w.SetPatientName("Kept", 4));
    // The second Open is refused while the first file is open, and the writer stays attached to
    // the first, as the Close below shows.
    QVERIFY(!w.Open(path("second.edf"), 3));
    QVERIFY(!QFile::exists(path("second.edf")));
    QVERIFY(w.Close());
    QCOMPARE(contents(path("first.edf")).mid(8, 80), padded("Kept", 80));
    // 256 bytes for the file plus 256 for each of 2 signals; a header for the 3 signals of the
    // refused call would take 1024.
    QCOMPARE(contents(path("first.edf")).size(), 768);
}

// Signal -1 marks a field that belongs to the whole file. Per-signal fields are stored by kind,
// first the labels of all signals, then all transducer types and so on. The offset is therefore
// 256 + 2 * (widths of the earlier kinds) + signal * width: for transducer 1, 256 + 2 * 16 + 80 =
// 368.
void TestEdfWriter::setterWritesItsField_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    // Offsets for a file of 2 signals.
    QTest::newRow("patient") << "SetPatientName" << -1 << "Ivanova A. A." << 8 << 80;
    QTest::newRow("patient full width") << "SetPatientName" << -1 << QString(80, 'p') << 8 << 80;
    QTest::newRow("recording") << "SetRecordName" << -1 << "Calibration" << 88 << 80;
    QTest::newRow("start date") << "SetStartDateOfRecrod" << -1 << "26.12.26" << 168 << 8;
    QTest::newRow("start time") << "SetStartTimeOfRecor" << -1 << "06.15.00" << 176 << 8;
    QTest::newRow("record count") << "SetNumberOfRecords" << -1 << "12" << 236 << 8;
    QTest::newRow("duration") << "SetDurationOfOneRecInSec" << -1 << "0.5" << 244 << 8;
    QTest::newRow("label 0") << "SetChannelLabel" << 0 << "Fp1" << 256 << 16;
    QTest::newRow("label 1 full width") << "SetChannelLabel" << 1 << "ABCDEFGHIJKLMNOP" << 272 << 16;
    QTest::newRow("transducer 1") << "SetChannelTrancducerType" << 1 << "AgCl" << 368 << 80;
    QTest::newRow("dimension 1") << "SetChannelPhysicalDimension" << 1 << "uV" << 456 << 8;
    QTest::newRow("physical min 1") << "SetChannelPhysicalMinimum" << 1 << "-3200" << 472 << 8;
    QTest::newRow("physical max 1") << "SetChannelPhysicalMax" << 1 << "3200" << 488 << 8;
    QTest::newRow("digital min 1") << "SetChannelDigMin" << 1 << "-32768" << 504 << 8;
    QTest::newRow("digital max 1") << "SetChannelDigMax" << 1 << "32767" << 520 << 8;
    QTest::newRow("prefiltering 1") << "SetChannelPrefiltering" << 1 << "HP:0.1Hz" << 608 << 80;
    // The earlier kinds take 16 + 80 + 5 * 8 + 80 = 216 bytes per signal, so this is 256 + 432 + 8
    // = 696.
    QTest::newRow("samples 1") << "SetChannelNumberOfSamplesInRecord" << 1 << "250" << 696 << 8;
}

namespace {

// Finds the setter by name so that a data row can choose it. `setter` must be a key of one of the
// two tables. `length` is passed apart from `text` so that a row can state a length that does not
// match, and `i` is ignored for the file-wide fields.
bool callSetter(EdfWriter &w, const QString &setter, const QString &text, int length, int i)
{
    using Fixed = bool (EdfWriter::*)(const QString &, int);
    using Signal = bool (EdfWriter::*)(const QString &, int, int);
    const QHash<QString, Fixed> fixed{
        {"SetPatientName", &EdfWriter::SetPatientName},
        {"SetRecordName", &EdfWriter::SetRecordName},
        {"SetStartDateOfRecrod", &EdfWriter::SetStartDateOfRecrod},
        {"SetStartTimeOfRecor", &EdfWriter::SetStartTimeOfRecor},
        {"SetNumberOfRecords", &EdfWriter::SetNumberOfRecords},
        {"SetDurationOfOneRecInSec", &EdfWriter::SetDurationOfOneRecInSec},
    };
    const QHash<QString, Signal> perSignal{
        {"SetChannelLabel", &EdfWriter::SetChannelLabel},
        {"SetChannelTrancducerType", &EdfWriter::SetChannelTrancducerType},
        {"SetChannelPhysicalDimension", &EdfWriter::SetChannelPhysicalDimension},
        {"SetChannelPhysicalMinimum", &EdfWriter::SetChannelPhysicalMinimum},
        {"SetChannelPhysicalMax", &EdfWriter::SetChannelPhysicalMax},
        {"SetChannelDigMin", &EdfWriter::SetChannelDigMin},
        {"SetChannelDigMax", &EdfWriter::SetChannelDigMax},
        {"SetChannelPrefiltering", &EdfWriter::SetChannelPrefiltering},
        {"SetChannelNumberOfSamplesInRecord", &EdfWriter::SetChannelNumberOfSamplesInRecord},
    };
    if (fixed.contains(setter))
        return (w.*fixed.value(setter))(text, length);
    return (w.*perSignal.value(setter))(text, length, i);
}

} // namespace

// Every row opens the same path again, so the comparison also relies on Open replacing the
// previous row's file with a blank header.
void TestEdfWriter::setterWritesItsField()
{
    QFETCH(QString, setter);
    QFETCH(int, signal);
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, width);
    EdfWriter w;
    QVERIFY(w.Open(path("field.edf"), 2));
    QVERIFY(callSetter(w, setter, text, text.size(), signal));
    const QByteArray after = contents(path("field.edf"));
    // Starting from the whole blank header, and not just the field, catches a setter that also
    // touches bytes outside its own field.
    QByteArray expected = golden("blank_n2.edf");
    expected.replace(offset, width, padded(text.toLatin1(), width));
    QCOMPARE(after, expected);
}

// The first three rows separate the two lengths a setter has to check: the stated one and the real
// one. Either being over the field width is enough for a refusal, as with 81 characters stated as
// 5.
void TestEdfWriter::setterRefusals_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::newRow("patient of 81") << "SetPatientName" << -1 << QString(81, 'p') << 81;
    QTest::newRow("patient stated 81") << "SetPatientName" << -1 << "short" << 81;
    QTest::newRow("patient longer than stated") << "SetPatientName" << -1 << QString(81, 'p') << 5;
    QTest::newRow("recording of 81") << "SetRecordName" << -1 << QString(81, 'r') << 81;
    // A year of four digits makes ten characters, two more than the field holds.
    QTest::newRow("date of 9") << "SetStartDateOfRecrod" << -1 << "26.12.2026" << 10;
    QTest::newRow("time of 9") << "SetStartTimeOfRecor" << -1 << "06:15:00 " << 9;
    QTest::newRow("count of 9") << "SetNumberOfRecords" << -1 << "123456789" << 9;
    QTest::newRow("duration of 9") << "SetDurationOfOneRecInSec" << -1 << "0.0000001" << 9;
    QTest::newRow("label of 17") << "SetChannelLabel" << 0 << QString(17, 'l') << 17;
    QTest::newRow("transducer of 81") << "SetChannelTrancducerType" << 1 << QString(81, 't') << 81;
    QTest::newRow("dimension of 9") << "SetChannelPhysicalDimension" << 0 << "microvolt" << 9;
    QTest::newRow("physical min of 9") << "SetChannelPhysicalMinimum" << 0 << "-32000.25" << 9;
    QTest::newRow("physical max of 9") << "SetChannelPhysicalMax" << 0 << "32000.255" << 9;
    QTest::newRow("digital min of 9") << "SetChannelDigMin" << 0 << "-83886080" << 9;
    QTest::newRow("digital max of 9") << "SetChannelDigMax" << 0 << "838860700" << 9;
    QTest::newRow("prefiltering of 81") << "SetChannelPrefiltering" << 0 << QString(81, 'f') << 81;
    QTest::newRow("samples of 9") << "SetChannelNumberOfSamplesInRecord" << 0 << "100000000" << 9;
    // With 2 signals the valid indexes are 0 and 1. A label at index 2 would land in the
    // transducer field that follows.
    QTest::newRow("signal past the last") << "SetChannelLabel" << 2 << "Oz" << 2;
    QTest::newRow("negative signal") << "SetChannelDigMax" << -1 << "1" << 1;
}

void TestEdfWriter::setterRefusals()
{
    QFETCH(QString, setter);
    QFETCH(int, signal);
    QFETCH(QString, text);
    QFETCH(int, length);
    EdfWriter w;
    QVERIFY(w.Open(path("refused.edf"), 2));
    QVERIFY(!callSetter(w, setter, text, length, signal));
    // A refusal has to come before the first byte is written; a cut or half-written field would
    // show here.
    QCOMPARE(contents(path("refused.edf")), golden("blank_n2.edf"));
}

void TestEdfWriter::textOutsideLatin1BecomesQuestionMark()
{
    EdfWriter w;
    QVERIFY(w.Open(path("latin1.edf"), 1));
    // Eight characters, of which U+00FC exists in Latin-1 as byte FC and U+0416 does not exist
    // there. The latter must become one '?', so that the text keeps its length.
    const QString name = QString::fromUtf8("M\u00fcller \u0416");
    QVERIFY(w.SetPatientName(name, name.size()));
    QCOMPARE(contents(path("latin1.edf")).mid(8, 80), padded("M\xfcller ?", 80));
}

void TestEdfWriter::wholeFileMatchesGolden_data()
{
    QTest::addColumn<bool>("bdf");
    QTest::newRow("edf") << false;
    QTest::newRow("bdf") << true;
}

void TestEdfWriter::wholeFileMatchesGolden()
{
    QFETCH(bool, bdf);
    const QString file = path(bdf ? "written.bdf" : "written.edf");
    // The writer type is a template argument of writeSequence, so the formats need separate
    // branches; they differ in sample width and digital range.
    if (bdf) {
        BdfWriter w;
        QVERIFY(writeSequence(w, file, 3, "-8388608", "8388607"));
        QCOMPARE(w.numberOfRecords(), quint64(3));
        QVERIFY(w.Close());
        // Close resets the counter, so the number of records has to be asked for before it.
        QCOMPARE(w.numberOfRecords(), quint64(0));
    } else {
        EdfWriter w;
        QVERIFY(writeSequence(w, file, 2, "-32768", "32767"));
        QVERIFY(w.Close());
    }
    QCOMPARE(contents(file), golden(bdf ? "written.bdf" : "written.edf"));
}

void TestEdfWriter::closeWritesRecordCount()
{
    // The count that Close writes is that of the records written, whatever was set before.
    BdfWriter w;
    QVERIFY(w.Open(path("count.bdf"), 1));
    QVERIFY(w.SetNumberOfRecords("77", 2));
    const unsigned char record[3] = {1, 2, 3};
    QVERIFY(w.WriteRecords(record, 3, 1));
    // The counter adds up the stated numbers, 1 + 2 = 3, not the bytes: this call passes 3 bytes
    // as well, and the data below is 6 bytes long.
    QVERIFY(w.WriteRecords(record, 3, 2));
    QVERIFY(w.Close());
    const QByteArray file = contents(path("count.bdf"));
    QCOMPARE(file.mid(236, 8), QByteArray("3       "));
    // With one signal the data starts at 256 + 256 = 512.
    QCOMPARE(file.mid(512), QByteArray("\x01\x02\x03\x01\x02\x03"));

    // A writer opens again after Close and counts from zero.
    QVERIFY(w.Open(path("again.bdf"), 1));
    QVERIFY(w.Close());
    QCOMPARE(contents(path("again.bdf")).mid(236, 8), QByteArray("0       "));
}

void TestEdfWriter::closedWriterWritesNothing()
{
    // This writer was never opened, so each call must return false.
    EdfWriter w;
    const unsigned char record[2] = {0, 0};
    QVERIFY(!w.SetPatientName("x", 1));
    QVERIFY(!w.SetChannelLabel("x", 1, 0));
    QVERIFY(!w.WriteRecords(record, 2, 1));
    QVERIFY(!w.WriteStrInFile(0, "x", 1));
    QVERIFY(!w.CopyHeader(Header()));
    QVERIFY(!w.Close());
}

// The inner block ends the writer's life without Close before the file is read. The count must
// then still be the -1 that Open laid down, the EDF mark for an unknown number of records, even
// though one was written.
void TestEdfWriter::destroyedWriterKeepsOpenCount()
{
    {
        EdfWriter w;
        QVERIFY(w.Open(path("unclosed.edf"), 1));
        const unsigned char record[2] = {0, 0};
        QVERIFY(w.WriteRecords(record, 2, 1));
    }
    QCOMPARE(contents(path("unclosed.edf")).mid(236, 8), QByteArray("-1      "));
}

void TestEdfWriter::copyHeader()
{
    Header header;
    header.patient = QString(90, 'p'); // too long: skipped, the rest still copied
    header.recording = "Session 2";
    header.startDate = "01.02.03";
    header.startTime = "04.05.06";
    header.recordCount = 5;
    header.recordDuration = 0.1;
    // Matches the count given to Open below, so that both definitions have a place in the file.
    header.signalCount = 2;
    for (int i = 0; i < 2; ++i) {
        SignalDefinition d;
        d.label = QString("S%1").arg(i);
        d.transducerType = "t";
        d.physicalDimension = "uV";
        d.physicalMinimum = "-1.5";
        d.physicalMaximum = "2.5";
        d.digitalMinimum = "-100";
        d.digitalMaximum = "100";
        d.prefiltering = "none";
        d.samplesPerRecord = 10 + i;
        // Must not reach the file: the reserved field at 704 is expected to hold the writer's own
        // mark.
        d.reserved = "not copied";
        header.signalDefinitions.append(d);
    }
    EdfWriter w;
    QVERIFY(w.Open(path("copy.edf"), 2));
    QVERIFY(w.CopyHeader(header));
    QByteArray file = contents(path("copy.edf"));
    // The overlong patient name leaves its field blank, yet CopyHeader returns true.
    QCOMPARE(file.mid(8, 80), padded("", 80));
    QCOMPARE(file.mid(88, 80), padded("Session 2", 80));
    QCOMPARE(file.mid(168, 16), QByteArray("01.02.0304.05.06"));
    QCOMPARE(file.mid(236, 8), padded("5", 8));
    QCOMPARE(file.mid(244, 8), padded("0.1", 8));
    QCOMPARE(file.mid(256, 32), padded("S0", 16) + padded("S1", 16));
    // The physical minima of both signals start at 256 + 2 * (16 + 80 + 8) = 464, and the first
    // maximum follows them at 480.
    QCOMPARE(file.mid(464, 24), padded("-1.5", 8) + padded("-1.5", 8) + padded("2.5", 8));
    QCOMPARE(file.mid(688, 16), padded("10", 8) + padded("11", 8));
    QCOMPARE(file.mid(704, 4), QByteArray("1.00"));
    QVERIFY(w.Close());
    // The copied count of 5 gives way to the number of records really written, which is none.
    QCOMPARE(contents(path("copy.edf")).mid(236, 8), padded("0", 8));

    // A whole number must be written without a fraction, as "1" and not "1.0".
    header.recordDuration = 1.0;
    QVERIFY(w.Open(path("copy1.edf"), 2));
    QVERIFY(w.CopyHeader(header));
    QCOMPARE(contents(path("copy1.edf")).mid(244, 8), padded("1", 8));
    QVERIFY(w.Close());
}

void TestEdfWriter::failingWritesAreReported()
{
    const QString tooSmall = path("toosmall.edf");
    // The header for 2 signals needs 768 bytes, so at 500 Open itself has to fail.
    QCOMPARE(runWithFileSizeLimit(500, "open", tooSmall), 0);

    // Room for the header and one 6-byte record only.
    const QString full = path("full.bdf");
    // The header and first record end at 774, below the limit of 778; the second would end at 780.
    QCOMPARE(runWithFileSizeLimit(768 + 10, "records", full), 0);
    QCOMPARE(contents(full).mid(236, 8), padded("1", 8));
}

int main(int argc, char **argv)
{
    // Must come before the tests start, or the child would run the whole suite and start children
    // of its own.
    const QString task = qEnvironmentVariable(CHILD_VARIABLE);
    if (!task.isEmpty())
        return limitedScenario(task);
    QCoreApplication app(argc, argv);
    TestEdfWriter test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_edfwriter.moc"
