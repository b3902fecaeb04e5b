// Reads one generated BDF recording with BdfReader and with the EDF library (edfread_physical_samples,
// every signal), each read in a process of its own so that its peak memory is its own, alternating
// which reader goes first; prints the median times, their ratio and the peak memory of each.
//
//   bench_edfreaders [--records N] [--signals N] [--rate N] [--rounds N]
// The defaults are a one-hour 8-signal 500 Hz file: 3600 records, 14.4 million values.

#include "BdfReader.h"
#include "BdfWriter.h"
#include "procstatus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <edflib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Shape
{
    int records = 3600;
    int signalCount = 8;
    int rate = 500;
    // The cast comes first so that the whole product is computed in 64 bits; large shapes would
    // overflow an int.
    qint64 values() const { return qint64(records) * signalCount * rate; }
};

// Peak resident memory of this process so far, in kB.
qint64 peakKilobytes()
{
    // VmHWM is a high-water mark that does not fall when memory is freed, so a second reader in
    // the same process would inherit the first one's peak.
    return procStatusKilobytes("VmHWM");
}

// Writes the header fields, then the records; the first step that fails clears ok and skips the
// rest.
bool writeFile(const QString &path, const Shape &shape)
{
    BdfWriter w;
    // Passes each text together with its own length, so the two cannot disagree.
    auto set = [](auto setter, const QString &text) { return setter(text, text.size()); };
    const QString samples = QString::number(shape.rate);
    bool ok = w.Open(path, shape.signalCount)
        && set([&](const QString &t, int n) { return w.SetPatientName(t, n); }, "X")
        && set([&](const QString &t, int n) { return w.SetRecordName(t, n); }, "Bench")
        && set([&](const QString &t, int n) { return w.SetStartDateOfRecrod(t, n); }, "01.01.26")
        && set([&](const QString &t, int n) { return w.SetStartTimeOfRecor(t, n); }, "10.00.00")
        && set([&](const QString &t, int n) { return w.SetDurationOfOneRecInSec(t, n); }, "1");
    for (int i = 0; ok && i < shape.signalCount; ++i)
        ok = set([&](const QString &t, int n) { return w.SetChannelLabel(t, n, i); }, QStringLiteral("EEG%1").arg(i + 1))
            && set([&](const QString &t, int n) { return w.SetChannelPhysicalDimension(t, n, i); }, "uV")
            && set([&](const QString &t, int n) { return w.SetChannelPhysicalMinimum(t, n, i); }, "-375000")
            && set([&](const QString &t, int n) { return w.SetChannelPhysicalMax(t, n, i); }, "375000")
            && set([&](const QString &t, int n) { return w.SetChannelDigMin(t, n, i); }, "-8388608")
            && set([&](const QString &t, int n) { return w.SetChannelDigMax(t, n, i); }, "8388607")
            && set([&](const QString &t, int n) { return w.SetChannelNumberOfSamplesInRecord(t, n, i); }, samples);
    // One record lasts one second and holds 3 bytes per sample, signal after signal: 8 * 500 * 3 =
    // 12000 bytes with the defaults.
    QByteArray record(shape.signalCount * shape.rate * 3, '\0');
    quint32 x = 12345;
    for (int r = 0; ok && r < shape.records; ++r) {
        for (char &byte : record) {
            // A generator with a fixed seed, so equal shapes give equal files. The unsigned
            // product wraps at 32 bits, and the top byte is used because the low bits of such a
            // generator repeat quickly.
            x = x * 1103515245u + 12345u;
            byte = char(x >> 24);
        }
        ok = w.WriteRecords(reinterpret_cast<const unsigned char *>(record.constData()), record.size(), 1);
    }
    // Close stands first so that it also runs after a failed step.
    return w.Close() && ok;
}

// One read in this process; prints "<seconds> <peak kB> <values>".
int readOnce(const QString &reader, const QString &path)
{
    QElapsedTimer clock;
    qint64 values = 0;
    double seconds = 0;
    if (reader == QLatin1String("ours")) {
        clock.start();
        BdfReader bdf;
        if (!bdf.open(path))
            return 1;
        // The clock stops as soon as open returns, so counting the values is not part of the time.
        seconds = clock.nsecsElapsed() / 1e9;
        for (const QList<double> &list : bdf.values)
            values += list.size();
        std::printf("%.6f %lld %lld\n", seconds, peakKilobytes(), values);
    } else if (reader == QLatin1String("edflib")) {
        clock.start();
        auto hdr = std::make_unique<edf_hdr_struct>();
        // Opening, allocating the buffers, reading and closing are all timed here, to match the
        // single open call of the other reader.
        if (edfopen_file_readonly(QFile::encodeName(path).constData(), hdr.get(), EDFLIB_DO_NOT_READ_ANNOTATIONS) != 0)
            return 1;
        std::vector<std::vector<double> > all(size_t(hdr->edfsignals));
        for (int s = 0; s < hdr->edfsignals; ++s) {
            all[size_t(s)].resize(size_t(hdr->signalparam[s].smp_in_file));
            const int n = int(all[size_t(s)].size());
            // The library returns the number of samples it read, or -1, so a short read also
            // counts as a failure.
            if (edfread_physical_samples(hdr->handle, s, n, all[size_t(s)].data()) != n)
                return 1;
            values += n;
        }
        edfclose_file(hdr->handle);
        seconds = clock.nsecsElapsed() / 1e9;
        std::printf("%.6f %lld %lld\n", seconds, peakKilobytes(), values);
    } else {
        // Any other name, such as "none", reads nothing and reports the peak of the bare process,
        // which main subtracts as the baseline.
        std::printf("0 %lld 0\n", peakKilobytes());
    }
    return 0;
}

// The three numbers of a child's output line, in the order in which they are printed.
struct Run
{
    double seconds = 0;
    qint64 peakKb = 0;
    qint64 values = 0;
};

// Starts this same program with --read and parses its line. On failure it returns false and leaves
// run untouched.
bool runChild(const QString &reader, const QString &path, Run &run)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read"), reader, path});
    // The limit is ten minutes; a child that never started also ends up here.
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "the %s read failed\n", qPrintable(reader));
        return false;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3)
        return false;
    run.seconds = fields.at(0).toDouble();
    run.peakKb = fields.at(1).toLongLong();
    run.values = fields.at(2).toLongLong();
    return true;
}

// Sorts its own copy, so the caller's list keeps its order. An even count averages the middle two:
// 4, 1, 3, 2 gives 2.5. An empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The child's mode has to be handled before the options: otherwise each child would generate a
    // file and start children of its own.
    if (args.size() == 4 && args.at(1) == QLatin1String("--read"))
        return readOnce(args.at(2), args.at(3));

    Shape shape;
    int rounds = 7;
    // Options come in name and value pairs; an unknown name is skipped with its value, and a last
    // name without a value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const int value = args.at(i + 1).toInt();
        if (args.at(i) == QLatin1String("--records")) shape.records = value;
        else if (args.at(i) == QLatin1String("--signals")) shape.signalCount = value;
        else if (args.at(i) == QLatin1String("--rate")) shape.rate = value;
        else if (args.at(i) == QLatin1String("--rounds")) rounds = value;
    }
    // The directory and the recording are deleted when main returns, on the error paths too, so
    // all children must have finished by then.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.bdf"));
    if (!writeFile(path, shape)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("file: %d records, %d signals at %d Hz, %lld values, %.1f MB; %.1f MB of values as doubles\n",
                shape.records, shape.signalCount, shape.rate, shape.values(), QFile(path).size() / 1e6,
                shape.values() * 8 / 1e6);

    Run base, warm;
    // The idle run gives the memory baseline. The two reads after it are thrown away: they bring
    // the file and the program's pages into the cache before timing starts.
    if (!runChild(QStringLiteral("none"), path, base) || !runChild(QStringLiteral("ours"), path, warm)
        || !runChild(QStringLiteral("edflib"), path, warm))
        return 1;
    std::vector<double> ours, edflib;
    qint64 oursPeak = 0, edflibPeak = 0;
    for (int r = 0; r < rounds; ++r) {
        // Alternating the order, so that neither reader always finds the other's pages in the cache.
        const QStringList order = r % 2 ? QStringList{"edflib", "ours"} : QStringList{"ours", "edflib"};
        for (const QString &reader : order) {
            Run run;
            // The count must match the generated shape, so a reader that drops data cannot win by
            // doing less work.
            if (!runChild(reader, path, run) || run.values != shape.values()) {
                std::fprintf(stderr, "the %s read gave %lld values\n", qPrintable(reader), run.values);
                return 1;
            }
            (reader == QLatin1String("ours") ? ours : edflib).push_back(run.seconds);
            qint64 &peak = reader == QLatin1String("ours") ? oursPeak : edflibPeak;
            // Memory is reported as the largest peak of all rounds, while time is reported as the
            // median.
            peak = std::max(peak, run.peakKb);
        }
    }
    const double valuesMb = shape.values() * 8 / 1e6;
    auto report = [&](const char *name, const std::vector<double> &times, qint64 peakKb) {
        // The kernel's kB are 1024 bytes and the MB here are 10^6 bytes: 225000 kB is 230.4 MB,
        // twice the 115.2 MB of the default file's values.
        const double peakMb = peakKb * 1024 / 1e6;
        const double ownMb = (peakKb - base.peakKb) * 1024 / 1e6;
        std::printf("%-22s median %.3f s; peak memory %.1f MB (%.2f x the values), %.1f MB above an idle process\n",
                    name, median(times), peakMb, peakMb / valuesMb, ownMb);
    };
    std::printf("idle process peak memory %.1f MB; %d rounds\n", base.peakKb * 1024 / 1e6, rounds);
    report("BdfReader::open", ours, oursPeak);
    report("EDF library", edflib, edflibPeak);
    // Below 1 means BdfReader is faster: 0.30 s against 0.40 s prints 0.75.
    std::printf("time ratio BdfReader / EDF library: %.2f (goal: at most 1.0)\n", median(ours) / median(edflib));
    // This ratio uses the whole process peak, with the idle baseline still included.
    std::printf("peak memory / values: %.2f (goal: under 2.0)\n", oursPeak * 1024 / 1e6 / valuesMb);
    return 0;
}
