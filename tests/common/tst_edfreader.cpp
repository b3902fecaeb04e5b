/*
 * Tests the EDF and BDF readers on small fixture files, both intact and with damaged headers or
 * missing bytes. damaged() patches a fixture's bytes, save() stores them in a temporary folder,
 * and a reader then has to refuse or open the result. For absurdly large header sizes the program
 * starts itself again with an environment variable set; main() then runs openInLimitedChild() in
 * place of the tests and reports through the exit code. TESSALINE_TEST_DATA must name the folder
 * above the "edf" fixture folder.
 */
#include "BdfReader.h"
#include "EdfReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>

namespace {

QString fixture(const QString &name)
{
    return QDir(qEnvironmentVariable("TESSALINE_TEST_DATA")).filePath(QStringLiteral("edf/") + name);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool save(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure. The file is closed, and so flushed, when the function
    // returns, before a reader opens it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Applies "offset=text|offset=text" (each text padded to 8 bytes) and then cuts the bytes to
// `keep` bytes (a negative `keep` drops that many from the end; INT_MAX keeps all).
QByteArray damaged(QByteArray bytes, const QString &patches, int keep)
{
    // Empty parts are skipped, so an empty `patches` leaves the bytes as they are.
    for (const QString &patch : patches.split('|', Qt::SkipEmptyParts)) {
        const int offset = patch.section('=', 0, 0).toInt();
        // Eight bytes replace eight, which keeps all later offsets valid: "236=-1" writes "-1" and
        // six spaces at 236. A text above 8 characters is not cut and would shift everything
        // behind it.
        bytes.replace(offset, 8, patch.section('=', 1).toLatin1().leftJustified(8, ' '));
    }
    if (keep < 0)
        bytes.chop(-keep);
    else if (keep < bytes.size())
        bytes.truncate(keep);
    return bytes;
}

// Opens `path` with the reader of the format.
bool openWith(bool bdf, const QString &path)
{
    if (bdf) {
        BdfReader reader;
        return reader.open(path);
    }
    EdfReader reader;
    return reader.open(path);
}

void compareValues(const QList<double> &actual, const QList<double> &expected)
{
    // A failed check here leaves only this function. The test is marked as failed, but the
    // caller's next lines still run.
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        if (std::fabs(actual.at(i) - expected.at(i)) > 1e-9)
            QFAIL(qPrintable(QString("value %1 is %2, expected %3").arg(i).arg(actual.at(i), 0, 'g', 17).arg(expected.at(i))));
    }
}

// Offsets in the three-signal fixtures.
constexpr int RECORD_COUNT = 236;
// This field has only 4 characters, so an 8-byte patch also overwrites the first 4 characters of
// the first label.
constexpr int SIGNAL_COUNT = 252;
// After the 256 fixed bytes, each header field is stored for all signals before the next field
// starts. The fields ahead of this one take 216 bytes per signal, so the first signal's count is
// at 256 + 648 = 904 and the others follow in steps of 8.
constexpr int SAMPLES_0 = 256 + 216 * 3;
// The preceding fields take 120 bytes per signal, and 16 more skip the entries of the first two
// signals: 256 + 360 + 16 = 632.
constexpr int DIGITAL_MIN_2 = 256 + 120 * 3 + 16;

// Set only for the child process, as "format|path"; main() looks for it.
const char CHILD_VARIABLE[] = "TST_EDFREADER_LIMITED_OPEN";

} // namespace

class TestEdfReader : public QObject
{
    Q_OBJECT

private slots:
    void readsEdf();
    void readsBdf();
    void scalingOfStandardRanges_data();
    void scalingOfStandardRanges();
    void refusesBrokenFiles_data();
    void refusesBrokenFiles();
    void hostileSizesAllocateNothing_data();
    void hostileSizesAllocateNothing();
    void zeroRecordsOpenEmpty();
    void equalDigitalRangeGivesNonFiniteValues();
    void bdfThroughEdfReaderOpens();

private:
    QTemporaryDir m_dir;
};

void TestEdfReader::readsEdf()
{
    EdfReader reader;
    QVERIFY(reader.open(fixture("asymmetric.edf")));
    const Header &h = reader.header;
    QCOMPARE(h.version, QString("0"));
    QCOMPARE(h.patient, QString("P"));
    QCOMPARE(h.recording, QString("R"));
    QCOMPARE(h.startDate, QString("01.02.03"));
    QCOMPARE(h.startTime, QString("04.05.06"));
    // 256 fixed bytes and 256 for each of the three signals.
    QCOMPARE(h.headerBytes, QString("1024"));
    QCOMPARE(h.reserved, QString("EDF"));
    QCOMPARE(h.recordCount, 2);
    QCOMPARE(h.recordDuration, 0.5);
    QCOMPARE(h.signalCount, 3u);
    QCOMPARE(h.signalDefinitions.size(), 3);
    QCOMPARE(h.signalDefinitions.at(0).label, QString("Fp1"));
    QCOMPARE(h.signalDefinitions.at(1).label, QString("O2"));
    QCOMPARE(h.signalDefinitions.at(1).digitalMinimum, QString("0"));
    QCOMPARE(h.signalDefinitions.at(1).samplesPerRecord, 3u);

    QCOMPARE(reader.records.size(), 2);
    // 128 is stored as 80 00, so swapped bytes or a sign taken from the low byte would give
    // another number.
    QCOMPARE(reader.records.at(0).signalRecords.at(0).samples, QVector<short>({128, -1}));
    QCOMPARE(reader.records.at(1).signalRecords.at(0).samples, QVector<short>({-32768, 32767}));
    QCOMPARE(reader.records.at(1).signalRecords.at(1).samples, QVector<short>({128, -1, 250}));

    QCOMPARE(reader.values.size(), 3);
    compareValues(reader.values.at(0), {128, -1, -32768, 32767});
    // Digital 0 maps to -100 and each step adds 0.2, so 128 gives -100 + 25.6 = -74.4. The sample
    // -1 lies below the digital minimum of 0 and is not clamped: it gives -100.2.
    compareValues(reader.values.at(1), {-100, 0, 100, -74.4, -100.2, -50});
    compareValues(reader.values.at(2), {5, -100});
}

void TestEdfReader::readsBdf()
{
    BdfReader reader;
    QVERIFY(reader.open(fixture("asymmetric.bdf")));
    QCOMPARE(reader.header.version, QString::fromLatin1("\xff" "BIOSEMI"));
    QCOMPARE(reader.header.reserved, QString("24BIT"));
    QCOMPARE(reader.header.signalDefinitions.at(0).label, QString("Fp1"));
    QCOMPARE(reader.records.size(), 2);

    // The three bytes keep their file order, lowest first, so FF FF 7F is 0x7FFFFF, or 8388607.
    const uchar24bit &top = reader.records.at(0).signalRecords.at(0).samples.at(0);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(top.bytes), 3), QByteArray("\xff\xff\x7f"));
    QCOMPARE(top.value(), 8388607);
    QCOMPARE(reader.records.at(0).signalRecords.at(0).samples.at(1).value(), -8388608);
    QCOMPARE(reader.records.at(1).signalRecords.at(0).samples.at(0).value(), -1);

    compareValues(reader.values.at(0), {8388607, -8388608, -1, 2});
    compareValues(reader.values.at(1), {-100, 0, 100, -74.4, -100.2, -50});
    compareValues(reader.values.at(2), {5, -100});
}

void TestEdfReader::scalingOfStandardRanges_data()
{
    QTest::addColumn<double>("pmin");
    QTest::addColumn<double>("pmax");
    QTest::addColumn<double>("dmin");
    QTest::addColumn<double>("dmax");
    QTest::addColumn<double>("digital");
    QTest::addColumn<double>("physical");
    // 200 physical units over 2000 digital steps make 0.1 per step, so 50 gives 5.
    QTest::newRow("symmetric") << -100.0 << 100.0 << -1000.0 << 1000.0 << 50.0 << 5.0;
    QTest::newRow("digital from zero, bottom") << -100.0 << 100.0 << 0.0 << 1000.0 << 0.0 << -100.0;
    QTest::newRow("digital from zero, middle") << -100.0 << 100.0 << 0.0 << 1000.0 << 500.0 << 0.0;
    QTest::newRow("shifted physical") << 0.0 << 3.3 << -2048.0 << 2047.0 << 2047.0 << 3.3;
    // The physical minimum may be above the maximum. The gain is then negative, and the lowest
    // digital value gives the highest physical one.
    QTest::newRow("inverted physical") << 50.0 << -50.0 << -32768.0 << 32767.0 << -32768.0 << 50.0;
}

void TestEdfReader::scalingOfStandardRanges()
{
    QFETCH(double, pmin);
    QFETCH(double, pmax);
    QFETCH(double, dmin);
    QFETCH(double, dmax);
    QFETCH(double, digital);
    QFETCH(double, physical);
    const EdfSignalScaling scaling{pmin, pmax, dmin, dmax};
    QVERIFY(std::fabs(scaling.toPhysical(digital) - physical) < 1e-9);
    QVERIFY(std::fabs(scaling.toDigital(physical) - digital) < 1e-9);
}

void TestEdfReader::refusesBrokenFiles_data()
{
    QTest::addColumn<bool>("bdf");
    QTest::addColumn<QString>("patches");
    QTest::addColumn<int>("keep");
    for (bool bdf : {false, true}) {
        const char *kind = bdf ? "bdf: " : "edf: ";
        // Starts a row with its format column filled in; the caller appends the patches and the
        // length. Qt Test copies the row name, so the temporary array may vanish after the call.
        auto row = [&](const char *name) -> QTestData & { return QTest::newRow((QByteArray(kind) + name).constData()) << bdf; };
        row("empty") << "" << 0;
        row("shorter than the fixed part") << "" << 255;
        // One byte short of the complete 1024-byte header.
        row("cut in the signal part") << "" << 1023;
        row("cut inside the last record") << "" << -1;
        // -1 is the count the format uses while a recording is still running.
        row("never closed") << QString("%1=-1").arg(RECORD_COUNT) << INT_MAX;
        // The fixture holds 2 records, so the header promises just one too many.
        row("more records than the file holds") << QString("%1=3").arg(RECORD_COUNT) << INT_MAX;
        // 9999 signals would need a header of 256 + 9999 * 256 = 2560000 bytes.
        row("signal count beyond the file") << QString("%1=9999").arg(SIGNAL_COUNT) << INT_MAX;
        // With no samples a record takes 0 bytes, so any record count agrees with the file size. A
        // size check alone would let the 99999999 records through.
        row("records without samples")
            << QString("%1=0|%2=0|%3=0|%4=99999999").arg(SAMPLES_0).arg(SAMPLES_0 + 8).arg(SAMPLES_0 + 16).arg(RECORD_COUNT)
            << INT_MAX;
    }
}

void TestEdfReader::refusesBrokenFiles()
{
    QFETCH(bool, bdf);
    QFETCH(QString, patches);
    QFETCH(int, keep);
    const QString source = fixture(bdf ? "asymmetric.bdf" : "asymmetric.edf");
    const QString path = m_dir.filePath(bdf ? "broken.bdf" : "broken.edf");
    QVERIFY(save(path, damaged(contents(source), patches, keep)));
    QVERIFY(!openWith(bdf, path));
    QVERIFY(!openWith(bdf, m_dir.filePath("missing.edf")));
}

void TestEdfReader::hostileSizesAllocateNothing_data()
{
    QTest::addColumn<bool>("bdf");
    QTest::addColumn<QString>("patches");
    for (bool bdf : {false, true}) {
        const QByteArray kind = bdf ? "bdf: " : "edf: ";
        QTest::newRow(kind + "huge record count") << bdf << QString("%1=99999999").arg(RECORD_COUNT);
        QTest::newRow(kind + "huge samples per record") << bdf << QString("%1=99999999").arg(SAMPLES_0);
        // The product is about 1e16, which does not fit in 32 bits; a size computed that narrowly
        // would wrap around and might look plausible.
        QTest::newRow(kind + "huge both")
            << bdf << QString("%1=99999999|%2=99999999").arg(RECORD_COUNT).arg(SAMPLES_0);
    }
}

void TestEdfReader::hostileSizesAllocateNothing()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("An address-space limit cannot be combined with AddressSanitizer");
#endif
    QFETCH(bool, bdf);
    QFETCH(QString, patches);
    const QString path = m_dir.filePath(bdf ? "hostile.bdf" : "hostile.edf");
    QVERIFY(save(path, damaged(contents(fixture(bdf ? "asymmetric.bdf" : "asymmetric.edf")), patches, INT_MAX)));
    // A reader that trusted the header would abort on its allocation in the limited child.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(CHILD_VARIABLE, QString(bdf ? "bdf|" : "edf|") + path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(60000));
    // An abort shows up as CrashExit. This is checked first because the exit code means something
    // only after a normal exit.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // 0 means refused and 1 means opened; 98 and 99 mean that the child could not set up its
    // limit.
    QCOMPARE(child.exitCode(), 0);
}

void TestEdfReader::zeroRecordsOpenEmpty()
{
    const QString path = m_dir.filePath("zero.edf");
    QVERIFY(save(path, damaged(contents(fixture("asymmetric.edf")), QString("%1=0").arg(RECORD_COUNT), INT_MAX)));
    EdfReader reader;
    QVERIFY(reader.open(fixture("asymmetric.edf")));
    QVERIFY(reader.open(path)); // a second open replaces the first file's content
    QCOMPARE(reader.header.recordCount, 0);
    QVERIFY(reader.records.isEmpty());
    // The list of each signal exists even without records, so callers can still index by signal.
    QCOMPARE(reader.values.size(), 3);
    for (const QList<double> &list : reader.values)
        QVERIFY(list.isEmpty());
}

void TestEdfReader::equalDigitalRangeGivesNonFiniteValues()
{
    const QString path = m_dir.filePath("flat.bdf");
    // The patch makes the third signal's digital limits equal, so its scaling divides by zero. The
    // file still opens, and the other signals keep their correct values.
    QVERIFY(save(path, damaged(contents(fixture("asymmetric.bdf")), QString("%1=1000").arg(DIGITAL_MIN_2), INT_MAX)));
    BdfReader reader;
    QVERIFY(reader.open(path));
    QVERIFY(!std::isfinite(reader.values.at(2).at(0)));
    compareValues(reader.values.at(1), {-100, 0, 100, -74.4, -100.2, -50});
}

// Only the shape is checked, since 3-byte samples read as 2-byte ones give meaningless values. The
// two records take 36 bytes in the file but 24 to this reader, so it has to accept a file longer
// than its header calls for.
void TestEdfReader::bdfThroughEdfReaderOpens()
{
    EdfReader reader;
    QVERIFY(reader.open(fixture("asymmetric.bdf")));
    QCOMPARE(reader.records.size(), 2);
    QCOMPARE(reader.values.at(1).size(), 6);
}

// The child of hostileSizesAllocateNothing: opens one file with 256 MiB of address space beyond what
// the process holds at start; exits 0 when the reader refused the file.
int openInLimitedChild(const QString &task)
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 98;
    // The first number in statm is the size of the process's address space in pages.
    const rlim_t used = rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
    rlimit rl{};
    getrlimit(RLIMIT_AS, &rl);
    // The limit counts what is already mapped, so it is set relative to that. Only the soft limit
    // changes. 99999999 samples as doubles would take about 800 MB, far more than the 256 MiB
    // left.
    rl.rlim_cur = used + (rlim_t(256) << 20);
    if (setrlimit(RLIMIT_AS, &rl) != 0)
        return 99;
    // Everything after the first '|' is the path, so a path may contain that character itself.
    return openWith(task.section('|', 0, 0) == "bdf", task.section('|', 1)) ? 1 : 0;
}

int main(int argc, char **argv)
{
    // Has to come before the tests run: without this branch the child would run the whole suite
    // and start children of its own.
    const QString task = qEnvironmentVariable(CHILD_VARIABLE);
    if (!task.isEmpty())
        return openInLimitedChild(task);
    QCoreApplication app(argc, argv);
    TestEdfReader test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_edfreader.moc"
