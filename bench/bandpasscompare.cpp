// The band-pass module against scipy's sosfilt on the same data in one run: 8 channels of one hour
// at 500 Hz, orders 1 and 8, bands 1-20 and 0.05-70 Hz. The data goes to a file; a /usr/bin/python3
// child designs the band with butter and times sosfilt alone; the order of the two alternates per
// round. Prints the time ratio (sosfilt's over the module's, median of the rounds) and the largest
// difference of the outputs over the input's largest magnitude.
//
//   bench_bandpass [--seconds N] [--rounds N] [--block N]
// The module is fed in blocks of --block samples per channel (default 50: one headset packet, a
// delivery of the viewer).

#include "bandpassfilter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int Channels = BandPassFilter::ChannelCount;
constexpr double Rate = 500;

const char *const ScipyChild = R"(
import sys, time
import numpy as np
from scipy import signal
src, dst, order, fs, low, high = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5]), float(sys.argv[6])
x = np.fromfile(src, dtype='<f8').reshape(8, -1)
sos = signal.butter(order, [low, high], btype='band', fs=fs, output='sos')
t = time.perf_counter()
y = signal.sosfilt(sos, x, axis=-1)
elapsed = time.perf_counter() - t
y.astype('<f8').tofile(dst)
print(elapsed)
)";

// A DC offset, slow and alpha-band sines, steps and noise per channel, microvolt-like.
std::vector<double> makeInput(qint64 samples)
{
    std::vector<double> x(size_t(samples * Channels));
    std::mt19937_64 random(20260427);
    std::normal_distribution<double> noise(0.0, 5.0);
    for (int c = 0; c < Channels; ++c)
        for (qint64 i = 0; i < samples; ++i) {
            const double t = double(i) / Rate;
            x[size_t(c * samples + i)] = 40.0 + 5 * c + 30.0 * std::sin(2 * M_PI * 0.5 * t)
                + 20.0 * std::sin(2 * M_PI * (8.0 + c) * t) + ((i / 5000) % 2 ? 40.0 : 0.0) + noise(random);
        }
    return x;
}

bool writeDoubles(const QString &path, const std::vector<double> &x)
{
    QFile f(path);
    const qint64 bytes = qint64(x.size() * sizeof(double));
    return f.open(QIODevice::WriteOnly) && f.write(reinterpret_cast<const char *>(x.data()), bytes) == bytes;
}

bool readDoubles(const QString &path, std::vector<double> &x)
{
    QFile f(path);
    const qint64 bytes = qint64(x.size() * sizeof(double));
    return f.open(QIODevice::ReadOnly) && f.read(reinterpret_cast<char *>(x.data()), bytes) == bytes;
}

// Seconds sosfilt took, or a negative value when the child failed.
double runScipy(const QString &in, const QString &out, int order, double low, double high)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QString::fromLatin1(ScipyChild), in, out, QString::number(order),
                 QString::number(Rate), QString::number(low, 'g', 17), QString::number(high, 'g', 17)});
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "the scipy child failed\n");
        return -1;
    }
    return child.readAllStandardOutput().trimmed().toDouble();
}

double runModule(std::vector<double> &x, qint64 samples, int block, int order, double low, double high)
{
    BandPassFilter filter;
    if (!filter.setup(order, Rate, (low + high) / 2, high - low))
        return -1;
    QElapsedTimer timer;
    timer.start();
    double *channels[Channels];
    for (qint64 start = 0; start < samples; start += block) {
        const int count = int(std::min<qint64>(block, samples - start));
        for (int c = 0; c < Channels; ++c)
            channels[c] = x.data() + c * samples + start;
        filter.process(count, channels);
    }
    return timer.nsecsElapsed() / 1e9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int seconds = 3600, rounds = 5, block = 50;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const int value = args.at(i + 1).toInt();
        if (args.at(i) == QLatin1String("--seconds")) seconds = value;
        else if (args.at(i) == QLatin1String("--rounds")) rounds = value;
        else if (args.at(i) == QLatin1String("--block")) block = value;
    }
    if (seconds <= 0 || rounds <= 0 || block <= 0) {
        std::fprintf(stderr, "usage: bench_bandpass [--seconds N] [--rounds N] [--block N]\n");
        return 2;
    }
    const qint64 samples = qint64(seconds * Rate);
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("input.f64")), out = dir.filePath(QStringLiteral("output.f64"));
    const std::vector<double> input = makeInput(samples);
    if (!dir.isValid() || !writeDoubles(in, input)) {
        std::fprintf(stderr, "cannot write the input file\n");
        return 1;
    }
    double range = 0;
    for (double v : input)
        range = std::max(range, std::abs(v));

    std::printf("%d channels x %d s at %.0f Hz (%lld values), module blocks of %d, %d rounds\n", Channels, seconds,
                Rate, static_cast<long long>(samples * Channels), block, rounds);
    std::printf("%-5s %-9s %12s %12s %8s %12s\n", "order", "band", "module s", "sosfilt s", "ratio", "largest diff");
    struct Band { double low, high; };
    int failed = 0;
    for (int order : {1, 8})
        for (Band band : {Band {1, 20}, Band {0.05, 70}}) {
            std::vector<double> moduleTimes, scipyTimes;
            double worst = 0;
            std::vector<double> mine(input.size()), theirs(input.size());
            for (int r = 0; r < rounds; ++r) {
                auto module = [&] {
                    mine = input;
                    moduleTimes.push_back(runModule(mine, samples, block, order, band.low, band.high));
                };
                auto scipy = [&] { scipyTimes.push_back(runScipy(in, out, order, band.low, band.high)); };
                if (r % 2 == 0) { module(); scipy(); } else { scipy(); module(); }
                if (scipyTimes.back() < 0 || moduleTimes.back() < 0 || !readDoubles(out, theirs)) {
                    ++failed;
                    break;
                }
                for (size_t i = 0; i < mine.size(); ++i)
                    worst = std::max(worst, std::abs(mine[i] - theirs[i]));
            }
            if (moduleTimes.size() != size_t(rounds) || scipyTimes.size() != size_t(rounds))
                continue;
            const double m = median(moduleTimes), s = median(scipyTimes);
            char name[32];
            std::snprintf(name, sizeof name, "%g-%g", band.low, band.high);
            std::printf("%-5d %-9s %12.3f %12.3f %8.2f %12.2e\n", order, name, m, s, s / m, worst / range);
        }
    return failed ? 1 : 0;
}
