// Load of the signal viewer: GraphForm shown at 1920 x 1080 (under the Xvfb that bench/graphload.sh
// starts), fed through the real KeltoEegDevice polled every 10 ms from tools/headsetsim.py --stream
// with sines on all 8 channels. Samples /proc/self/stat (utime + stime, the renderer's threads
// included) every second and reports the CPU use in % of one core (mean and 95th percentile of the
// one-second samples), the part spent in the band-pass filter, and the resident memory (VmRSS).
//
//   bench_graphformload [--seconds N]     (default 60)

#include "fakeadminhub.h"
#include "graphform.h"
#include "loopbackconfig.h"
#include "procstatus.h"
#include "simulatorprocess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

qint64 cpuTicks()
{
    QFile f(QStringLiteral("/proc/self/stat"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    // Fields after the command name (which may hold blanks): utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : -1;
}


} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int seconds = 60;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2)
        if (args.at(i) == QLatin1String("--seconds"))
            seconds = args.at(i + 1).toInt();
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: bench_graphformload [--seconds N]\n");
        return 2;
    }

    FakeAdminHub hub;
    hub.m_config = LoopbackConfig().make();
    hub.m_config.deviceKind = 4;
    SimulatorProcess sim(QStringLiteral("headsetsim.py"));
    if (!sim.start({QStringLiteral("--stream")})) {
        std::fprintf(stderr, "the headset simulator did not start: %s\n", qPrintable(sim.stderrText()));
        return 1;
    }
    // Alpha, beta and slow waves of tens of microvolts, different on each channel.
    for (int c = 1; c <= 8; ++c)
        sim.send(QStringLiteral("eeg %1 sine %2 40 %3 15 0.7 60").arg(c).arg(8 + c).arg(18 + c));

    KeltoEegDevice &eeg = hub.m_eegDevice;
    eeg.CreateDevice(KELTO_EEG_DEVICE_VESK8);
    eeg.SetDataTranslationRate(500);
    GraphForm form;
    form.setGeometry(0, 0, 1920, 1080);
    form.show();
    qint64 samples = 0;
    QObject::connect(&eeg, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData), &form,
                     [&](KELTO_EEG_DEVICES kind, const KELTO_EEG_DATA_LIST &list) {
                         samples += list.size();
                         form.onNewEegData(kind, list);
                     });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &eeg, [&] { eeg.UpdateData(); });
    poll.start(10);
    if (!eeg.Connect(QStringLiteral("%1:%2").arg(sim.host()).arg(sim.port())) || !eeg.Start()) {
        std::fprintf(stderr, "the headset did not connect\n");
        return 1;
    }

    // A few seconds to settle (the warm-up, the first pictures), then one sample a second.
    const long hz = sysconf(_SC_CLK_TCK);
    QVector<double> cpu;
    qint64 rssFirst = 0, rssLast = 0, rssMax = 0;
    qint64 lastTicks = 0, filterStart = 0;
    QElapsedTimer clock, measured;
    clock.start();
    QTimer sampler;
    int tick = 0;
    const int settle = 3;
    QObject::connect(&sampler, &QTimer::timeout, &app, [&] {
        const qint64 t = cpuTicks();
        const qint64 elapsed = clock.restart();
        if (tick == settle) {
            filterStart = GraphForm::filteringNanoseconds();
            measured.start();
        } else if (tick > settle) {
            cpu << 100.0 * double(t - lastTicks) / double(hz) / (double(elapsed) / 1000.0);
            const qint64 rss = procStatusKilobytes("VmRSS");
            rssLast = rss;
            rssFirst = rssFirst ? rssFirst : rss;
            rssMax = std::max(rssMax, rss);
        }
        lastTicks = t;
        if (++tick > settle + seconds)
            app.quit();
    });
    sampler.start(1000);
    app.exec();
    const double filtering = 100.0 * double(GraphForm::filteringNanoseconds() - filterStart) / double(measured.nsecsElapsed());
    eeg.Stop();

    if (cpu.isEmpty() || samples == 0) {
        std::fprintf(stderr, "no samples\n");
        return 1;
    }
    QVector<double> sorted = cpu;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double c : cpu)
        mean += c;
    mean /= cpu.size();
    const double p95 = sorted.at(std::min<int>(sorted.size() - 1, int(0.95 * sorted.size())));
    std::printf("%d one-second samples, %lld EEG samples a channel received (%.0f a second)\n", int(cpu.size()),
                static_cast<long long>(samples), double(samples) / (seconds + settle + 1));
    std::printf("CPU of the process: mean %.1f %%, 95th percentile %.1f %%, largest %.1f %% of one core\n", mean, p95,
                sorted.last());
    std::printf("band-pass filtering: %.3f %% of one core\n", filtering);
    std::printf("resident memory: first %.1f MB, last %.1f MB, largest %.1f MB\n", rssFirst / 1024.0, rssLast / 1024.0,
                rssMax / 1024.0);
    return 0;
}
