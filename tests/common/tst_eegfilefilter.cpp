/*
 * Runs EegFileFilter on copies of small EDF and BDF fixtures and checks the file it writes next to
 * its input. The filter hands the samples to a callback as one list per signal and writes what
 * comes back; signals missing from the end of the result are copied from the input. The tests
 * cover the output's name, its header, how values become stored codes, and refusals, which must
 * leave no output behind. A failing write is provoked in a child process: the binary starts itself
 * with an environment variable that main checks before running tests.
 */
#include "eegfilefilter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cmath>
#include <limits>
#include <memory>
#include <sys/resource.h>

namespace {

using Values = QList<QList<double> >;

QString fixture(const QString &name)
{
    return QDir(qEnvironmentVariable("TESSALINE_TEST_DATA")).filePath(QStringLiteral("edf/") + name);
}

// Returns an empty array when the file cannot be opened.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies the three-signal fixture of the format to `path`.
bool placeInput(const QString &path, bool bdf)
{
    // Names such as "run.2/rec.BDF" need their folder first, and QFile::copy does not overwrite,
    // hence the removal.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    return QFile::copy(fixture(bdf ? "asymmetric.bdf" : "asymmetric.edf"), path);
}

// Data layout of the fixtures: 1024 header bytes, 2 records of signals with 2, 3 and 1 samples.
constexpr int HEADER = 1024;
// The uneven counts make a mix-up of signals or of their order visible. They add up to the 6
// samples per record that signalBytes uses.
const QList<int> SAMPLES{2, 3, 1};

// The stored bytes of signal j in record r.
QByteArray signalBytes(const QByteArray &file, int width, int r, int j)
{
    // Skips whole records, then the signals before j. In a 2-byte file, record 1 and signal 2 give
    // 1024 + 12 + (2 + 3) * 2 = 1046.
    int offset = HEADER + r * 6 * width;
    for (int s = 0; s < j; ++s)
        offset += SAMPLES.at(s) * width;
    return file.mid(offset, SAMPLES.at(j) * width);
}

// A non-empty value, the path of the input, turns the process into the limited child.
const char CHILD_VARIABLE[] = "TST_EEGFILEFILTER_LIMITED_INPUT";

// Returns 0 if the filter failed and removed its output, 1 if it claimed success, 2 if it failed
// but left the output, and 99 if the limit could not be set.
int limitedChild(const QString &input)
{
    // Without this the signal would end the process at the limit, and the filter could neither
    // report the error nor clean up.
    std::signal(SIGXFSZ, SIG_IGN);
    // Room for the output's header, not for its records.
    rlimit rl{HEADER + 10, HEADER + 10};
    if (setrlimit(RLIMIT_FSIZE, &rl) != 0)
        return 99;
    EegFileFilter filter;
    // Handing the values back unchanged leaves the file size limit as the reason to fail. A record
    // of the EDF fixture takes 12 bytes, so not even the first fits into the 10 bytes after the
    // header.
    const bool filtered = filter.fileFiltering(input, 0, 0, [](Values v, int, int) { return v; });
    if (filtered)
        return 1;
    return QFile::exists(EegFileFilter::filteredPath(input)) ? 2 : 0;
}

} // namespace

// Each test, and each row of its data, works in a directory of its own, so leftovers of one cannot
// affect another.
class TestEegFileFilter : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The replaced QTemporaryDir deletes its folder when destroyed. formatByName needs the
        // fresh one, as it lists everything in the directory.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }
    void outputName_data();
    void outputName();
    void formatByName_data();
    void formatByName();
    void unreadableInputCallsNothing();
    void outputOntoInputRefused();
    void edfCodes_data();
    void edfCodes();
    void bdfCodes_data();
    void bdfCodes();
    void bdfIdentityReproducesInput();
    void outputHeader();
    void shortResultRefused();
    void failingWriteRemovesOutput();

private:
    void runCode(bool bdf, int signal, double value, const QByteArray &expected);
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// "_filtered" goes before the last dot of the file name, and the suffix keeps its case. Dots in
// folder names do not count; without a dot in the file name the result is empty.
void TestEegFileFilter::outputName_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::newRow("plain") << "rec.edf" << "rec_filtered.edf";
    QTest::newRow("dotted folder") << "/data/run.2/rec.BDF" << "/data/run.2/rec_filtered.BDF";
    QTest::newRow("two dots") << "a.b.edf" << "a.b_filtered.edf";
    QTest::newRow("no dot") << "recedf" << "";
    QTest::newRow("dot only in a folder") << "/data/run.2/recedf" << "";
}

void TestEegFileFilter::outputName()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(EegFileFilter::filteredPath(input), output);
}

// `bdf` picks the content placed under the name, and an empty `output` means the filter must
// refuse. Suffixes in all lower or all upper case are accepted, mixed case is not, and "recbdf"
// shows that the ending needs its dot.
void TestEegFileFilter::formatByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bdf");
    QTest::addColumn<QString>("output");
    QTest::newRow("edf") << "rec.edf" << false << "rec_filtered.edf";
    QTest::newRow("EDF") << "rec.EDF" << false << "rec_filtered.EDF";
    QTest::newRow("bdf") << "rec.bdf" << true << "rec_filtered.bdf";
    QTest::newRow("BDF in a dotted folder") << "run.2/rec.BDF" << true << "run.2/rec_filtered.BDF";
    QTest::newRow("mixed case") << "rec.Edf" << false << "";
    QTest::newRow("other suffix") << "rec.txt" << false << "";
    QTest::newRow("no dot") << "recedf" << false << "";
    QTest::newRow("dot only in a folder") << "run.3/recbdf" << true << "";
}

void TestEegFileFilter::formatByName()
{
    QFETCH(QString, name);
    QFETCH(bool, bdf);
    QFETCH(QString, output);
    QVERIFY(placeInput(path(name), bdf));
    const QByteArray before = contents(path(name));
    int calls = 0;
    EegFileFilter filter;
    const bool ok = filter.fileFiltering(path(name), 7, 9, [&](Values v, int a, int b) {
        ++calls;
        return (a == 7 && b == 9) ? v : Values();
    });
    QCOMPARE(ok, !output.isEmpty());
    // One call covers the whole file, not one record, and a refused name must not reach the
    // callback.
    QCOMPARE(calls, ok ? 1 : 0);
    QCOMPARE(contents(path(name)), before);
    // Nothing is written beside the input but its filtered copy.
    QStringList expected{name};
    if (ok)
        expected << output;
    QStringList files;
    QDirIterator it(m_dir->path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(m_dir->path()).relativeFilePath(it.next());
    // QDirIterator promises no order, so both lists are sorted before the comparison.
    files.sort();
    expected.sort();
    QCOMPARE(files, expected);
}

void TestEegFileFilter::unreadableInputCallsNothing()
{
    QByteArray file = contents(fixture("asymmetric.edf"));
    // Sets the record count to -1, the EDF mark for an unknown number of records. The replacement
    // has the field's 8 characters, so the bytes after it stay in place.
    file.replace(236, 8, "-1      ");
    QFile out(path("open.edf"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    // Flushes the data, which the filter reads through a file object of its own.
    out.close();
    int calls = 0;
    EegFileFilter filter;
    QVERIFY(!filter.fileFiltering(path("open.edf"), 0, 0, [&](Values v, int, int) { ++calls; return v; }));
    QVERIFY(!filter.fileFiltering(path("missing.edf"), 0, 0, [&](Values v, int, int) { ++calls; return v; }));
    QCOMPARE(calls, 0);
    QVERIFY(!QFile::exists(path("open_filtered.edf")));
}

void TestEegFileFilter::outputOntoInputRefused()
{
    QVERIFY(placeInput(path("rec.edf"), false));
    // The output name now leads back to the input. Opening it for writing would destroy the
    // recording that is being filtered, so the filter has to notice this before it calls back or
    // writes.
    QVERIFY(QFile::link(path("rec.edf"), path("rec_filtered.edf")));
    int calls = 0;
    EegFileFilter filter;
    QVERIFY(!filter.fileFiltering(path("rec.edf"), 0, 0, [&](Values v, int, int) { ++calls; return v; }));
    QCOMPARE(calls, 0);
    QCOMPARE(contents(path("rec.edf")), contents(fixture("asymmetric.edf")));
}

// Filters a fixture so that one signal holds `value` throughout, and expects `expected`, the bytes
// of one sample, at each of its places. A failed check returns from this helper alone, so callers
// have nothing left to do after it.
void TestEegFileFilter::runCode(bool bdf, int signal, double value, const QByteArray &expected)
{
    const QString input = path(bdf ? "code.bdf" : "code.edf");
    QVERIFY(placeInput(input, bdf));
    EegFileFilter filter;
    // Signals before `signal` are handed back as read, `signal` becomes the constant, later ones
    // are left out and so copied.
    QVERIFY(filter.fileFiltering(input, 0, 0, [&](Values v, int, int) {
        // Keeps signals 0 to `signal`. With signal 0 the result has one list, and signals 1 and 2
        // fall to the filter to copy.
        Values out = v.mid(0, signal + 1);
        for (double &x : out[signal])
            x = value;
        return out;
    }));
    const int width = bdf ? 3 : 2;
    const QByteArray before = contents(input);
    const QByteArray after = contents(EegFileFilter::filteredPath(input));
    QCOMPARE(after.size(), before.size());
    for (int r = 0; r < 2; ++r) {
        // Signal 1 has 3 samples per record, so in an EDF file a 2-byte code is expected three
        // times, 6 bytes.
        QCOMPARE(signalBytes(after, width, r, signal), expected.repeated(SAMPLES.at(signal)));
        // The signals left out must match byte for byte, without a trip through the conversion to
        // double and back.
        for (int j = signal + 1; j < SAMPLES.size(); ++j)
            QCOMPARE(signalBytes(after, width, r, j), signalBytes(before, width, r, j));
    }
}

// Codes are little-endian 16-bit numbers: 0.002 is stored as 139 and -0.002 as -139. Magnitudes up
// to 0.001 and NaN become 0, and infinities are held at 32767 and -32767, so the range is
// symmetric.
void TestEegFileFilter::edfCodes_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("expected");
    const double inf = std::numeric_limits<double>::infinity();
    // Signal 0 has gain 1; signal 1 maps physical -100..100 onto digital 0..1000.
    QTest::newRow("0.002") << 0 << 0.002 << QByteArray("\x8b\x00", 2);
    QTest::newRow("-0.002") << 0 << -0.002 << QByteArray("\x75\xff", 2);
    QTest::newRow("at the threshold") << 0 << 0.001 << QByteArray("\x00\x00", 2);
    QTest::newRow("below the threshold") << 0 << 0.0005 << QByteArray("\x00\x00", 2);
    QTest::newRow("not a number") << 0 << std::nan("") << QByteArray("\x00\x00", 2);
    QTest::newRow("infinite held at the top") << 0 << inf << QByteArray("\xff\x7f", 2);
    QTest::newRow("minus infinite held at the bottom") << 0 << -inf << QByteArray("\x01\x80", 2);
    // -99.6 lies 0.4 above the physical minimum, and 1000 digital steps over 200 units make that
    // digital 2. The stored code is 1520, so an EDF output does not hold the digital value itself.
    QTest::newRow("offset range, digital 2") << 1 << -99.6 << QByteArray("\xf0\x05", 2);
}

void TestEegFileFilter::edfCodes()
{
    QFETCH(int, signal);
    QFETCH(double, value);
    QFETCH(QByteArray, expected);
    runCode(false, signal, value, expected);
}

void TestEegFileFilter::bdfCodes_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("2.9") << 0 << 2.9 << QByteArray("\x02\x00\x00", 3);
    QTest::newRow("-2.9") << 0 << -2.9 << QByteArray("\xfe\xff\xff", 3);
    QTest::newRow("one past the top is held") << 0 << 8388608.0 << QByteArray("\xff\xff\x7f", 3);
    QTest::newRow("far below the bottom is held") << 0 << -9e6 << QByteArray("\x00\x00\x80", 3);
    // 1e300 is finite as a double but has no finite float, so it must end at the top however the
    // value is narrowed on the way.
    QTest::newRow("beyond single precision") << 0 << 1e300 << QByteArray("\xff\xff\x7f", 3);
    QTest::newRow("not a number") << 0 << std::nan("") << QByteArray("\x00\x00\x00", 3);
    // (-50 + 100) * 1000 / 200 = 250, which is FA in the lowest byte.
    QTest::newRow("offset range, digital 250") << 1 << -50.0 << QByteArray("\xfa\x00\x00", 3);
    QTest::newRow("offset range, digital 1") << 1 << -99.8 << QByteArray("\x01\x00\x00", 3);
}

void TestEegFileFilter::bdfCodes()
{
    QFETCH(int, signal);
    QFETCH(double, value);
    QFETCH(QByteArray, expected);
    runCode(true, signal, value, expected);
}

void TestEegFileFilter::bdfIdentityReproducesInput()
{
    QVERIFY(placeInput(path("same.bdf"), true));
    EegFileFilter filter;
    QVERIFY(filter.fileFiltering(path("same.bdf"), 0, 0, [](Values v, int, int) { return v; }));
    // Just the data is compared, since the writer puts marks of its own into the header.
    QCOMPARE(contents(path("same_filtered.bdf")).mid(HEADER), contents(path("same.bdf")).mid(HEADER));
}

void TestEegFileFilter::outputHeader()
{
    QVERIFY(placeInput(path("head.edf"), false));
    EegFileFilter filter;
    // An empty result leaves out every signal, so the records are plain copies and any difference
    // lies in the header.
    QVERIFY(filter.fileFiltering(path("head.edf"), 0, 0, [](Values, int, int) { return Values(); }));
    const QByteArray in = contents(path("head.edf"));
    const QByteArray out = contents(path("head_filtered.edf"));
    // The header and records are the input's, with the marks that the writer itself lays down.
    QCOMPARE(out.mid(236, 8), QByteArray("2       "));
    QCOMPARE(out.left(8), QByteArray("0       "));
    QCOMPARE(out.mid(192, 44), QByteArray("EDF").leftJustified(44, ' '));
    // The reserved fields follow 224 bytes of other fields for each of 3 signals, so the first
    // starts at 256 + 672 = 928.
    QCOMPARE(out.mid(256 + 224 * 3, 4), QByteArray("1.00"));
    // Texts are copied without their padding, so the label "  Fp1  " moves to the field's start.
    QByteArray expected = in;
    expected.replace(256 + 224 * 3, 4, "1.00");
    expected.replace(256, 16, QByteArray("Fp1").leftJustified(16, ' '));
    // Comparing whole files makes the two replacements above the complete list of permitted
    // differences.
    QCOMPARE(out, expected);
}

// Leaving out whole signals is allowed, but a signal that is returned must keep its length. Signal
// 1 has 3 samples in each of 2 records, so the callback returns 5 values instead of 6.
void TestEegFileFilter::shortResultRefused()
{
    QVERIFY(placeInput(path("short.bdf"), true));
    EegFileFilter filter;
    QVERIFY(!filter.fileFiltering(path("short.bdf"), 0, 0, [](Values v, int, int) {
        v[1].removeLast();
        return v;
    }));
    QVERIFY(!QFile::exists(path("short_filtered.bdf")));
}

void TestEegFileFilter::failingWriteRemovesOutput()
{
    // The parent places the input because the child could not: the fixture's 1024 + 24 bytes
    // exceed the child's limit. Reading is not limited.
    QVERIFY(placeInput(path("limited.edf"), false));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(CHILD_VARIABLE, path("limited.edf"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(60000));
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

int main(int argc, char **argv)
{
    // Checked before the tests start; otherwise the child would run the suite and come back to
    // failingWriteRemovesOutput.
    const QString input = qEnvironmentVariable(CHILD_VARIABLE);
    if (!input.isEmpty())
        return limitedChild(input);
    QCoreApplication app(argc, argv);
    TestEegFileFilter test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eegfilefilter.moc"
