// Live BDF recording of the headset stream, as records written per second (the headset sends 10).
// Wall-clock time, so that the once-a-second flush to disk counts.

#include "keltoeegdevice.h"
#include "vesk8device.h"
#include "vesk8mapdevice.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Files are replaced after this many records, so a long run does not fill the disk.
constexpr int kRecordsPerFile = 20000;

// A device that streams without a socket: the benchmark hands it a header and payloads directly.
template <typename Device>
class Bench : public Device
{
public:
    using Device::Device;

    bool open(const QString &path)
    {
        this->m_connected = true;
        this->m_started = true;
        this->m_header = QByteArray(this->m_headerLength, ' ');
        return this->StartRecord(path, QStringLiteral("Bench"));
    }
    void close() { this->StopRecord(); }
    void append(const QByteArray &payload)
    {
        this->AppendRecord(reinterpret_cast<const unsigned char *>(payload.constData()), payload.size());
    }
    ~Bench() override
    {
        close();
        this->m_connected = false;
        this->m_started = false;
    }
};

QByteArray payloadOf(int length)
{
    QByteArray payload(length, '\0');
    for (int i = 0; i < length - 90; ++i)
        payload[i] = char(i * 31 + 7);
    const QByteArray annotation = R"({"FW Version":"1.2","Battery %":"85","Block's Time":"1000"})";
    payload.replace(length - 90, annotation.size(), annotation);
    return payload;
}

// Runs `step` once per iteration into a recording that is renewed every kRecordsPerFile records.
template <typename Device, typename Step>
void recordLoop(benchmark::State &state, Device &device, Step step)
{
    QTemporaryDir dir;
    int file = 0;
    int inFile = 0;
    if (!device.open(dir.filePath(QStringLiteral("0.bdf")))) {
        state.SkipWithError("recording not opened");
        return;
    }
    for (auto _ : state) {
        if (inFile == kRecordsPerFile) {
            state.PauseTiming();
            device.close();
            QFile::remove(dir.filePath(QStringLiteral("%1.bdf").arg(file)));
            device.open(dir.filePath(QStringLiteral("%1.bdf").arg(++file)));
            inFile = 0;
            state.ResumeTiming();
        }
        step();
        ++inFile;
    }
    if (!device.IsRecording() || device.RecordsWritten() != inFile)
        state.SkipWithError("records were lost");
    device.close();
    state.counters["records_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_AppendRecord500(benchmark::State &state)
{
    Bench<Vesk8Device> device(nullptr);
    const QByteArray payload = payloadOf(device.PayloadLength());
    recordLoop(state, device, [&] { device.append(payload); });
    state.SetBytesProcessed(state.iterations() * payload.size());
}
BENCHMARK(BM_AppendRecord500)->UseRealTime();

void BM_DecodeAndRecord500(benchmark::State &state)
{
    Bench<Vesk8Device> device(nullptr);
    QByteArray payload = payloadOf(device.PayloadLength());
    unsigned char *bytes = reinterpret_cast<unsigned char *>(payload.data());
    recordLoop(state, device, [&] { device.ProcessData(bytes, payload.size()); });
}
BENCHMARK(BM_DecodeAndRecord500)->UseRealTime();

void BM_DecodeAndRecordMap500(benchmark::State &state)
{
    Bench<Vesk8MapDevice> device(nullptr, 2);
    QByteArray payload = payloadOf(device.PayloadLength());
    unsigned char *bytes = reinterpret_cast<unsigned char *>(payload.data());
    recordLoop(state, device, [&] { device.ProcessData(bytes, payload.size()); });
}
BENCHMARK(BM_DecodeAndRecordMap500)->UseRealTime();

} // namespace
