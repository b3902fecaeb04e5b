// Packet check and payload decoding of the headset link, as seconds of stream per second of CPU.

#include "keltoeegdevice.h"
#include "vesk8device.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRate = 500;
constexpr double kSecondsPerPacket = 0.1; // every packet carries rate / 10 samples per channel

// One 500-per-second data packet with counter 1, a varied payload and a valid CRC.
QByteArray dataPacket(int payloadLength)
{
    // The 12 extra bytes are 8 of header before the payload and 4 of CRC after it.
    QByteArray packet(payloadLength + 12, '\0');
    unsigned char *p = reinterpret_cast<unsigned char *>(packet.data());
    p[0] = 0xAA;
    p[1] = 0x55;
    p[2] = 0xAA;
    p[3] = 0x55;
    // The length field counts the whole packet, header and CRC included, low byte first.
    p[4] = quint8(packet.size() & 0xFF);
    p[5] = quint8(packet.size() >> 8);
    p[6] = 2;
    p[7] = 1;
    // The last 90 payload bytes are left for the annotation text; what it does not fill stays zero
    // from the constructor.
    for (int i = 0; i < payloadLength - 90; ++i)
        p[8 + i] = quint8(i * 31 + 7);
    const QByteArray annotation = R"({"FW Version":"1.2","Battery %":"85","Block's Time":"1000"})";
    memcpy(p + 8 + payloadLength - 90, annotation.constData(), size_t(annotation.size()));
    // The CRC covers everything before its own four bytes, so it has to be computed after all
    // other bytes are set. It is stored low byte first.
    const quint32 crc = Vesk8Device::Crc32(p, packet.size() - 4);
    for (int i = 0; i < 4; ++i)
        p[packet.size() - 4 + i] = quint8(crc >> (8 * i));
    return packet;
}

// A device with one ready packet and a count of the samples it emits. The connected lambda holds
// this object's address, so a Rig must stay where it was built.
struct Rig
{
    KeltoEegDevice eeg;
    Vesk8Device *device = nullptr;
    QByteArray packet;
    long long samples = 0;

    Rig()
    {
        eeg.CreateDevice(KELTO_EEG_DEVICE_VESK8);
        device = qobject_cast<Vesk8Device *>(eeg.Device());
        device->SetDataTranslationRate(kRate); // idle: only stores the rate
        packet = dataPacket(device->PayloadLength());
        QObject::connect(&eeg, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData),
                         [this](KELTO_EEG_DEVICES, const KELTO_EEG_DATA_LIST &list) { samples += list.size(); });
    }
    unsigned char *bytes() { return reinterpret_cast<unsigned char *>(packet.data()); }
};

// Each iteration stands for 0.1 s of stream: 10000 packets handled in one second give a factor of
// 1000.
void setRealTimeFactor(benchmark::State &state)
{
    state.counters["realtime_factor"] =
        benchmark::Counter(double(state.iterations()) * kSecondsPerPacket, benchmark::Counter::kIsRate);
}

void BM_PacketCheckWithCrc(benchmark::State &state)
{
    Rig rig;
    for (auto _ : state) {
        const int code = rig.device->ValidatePacket(rig.bytes(), rig.packet.size(), Vesk8Device::PACKET_TYPE_DATA);
        benchmark::DoNotOptimize(code);
    }
    // Checked once outside the timed loop, so that a packet rejected early is not reported as the
    // cost of a full check.
    if (rig.device->ValidatePacket(rig.bytes(), rig.packet.size(), Vesk8Device::PACKET_TYPE_DATA) != 0)
        state.SkipWithError("benchmark packet rejected");
    state.SetBytesProcessed(state.iterations() * rig.packet.size());
    setRealTimeFactor(state);
}
BENCHMARK(BM_PacketCheckWithCrc);

void BM_DecodeDataPacket500(benchmark::State &state)
{
    Rig rig;
    for (auto _ : state)
        rig.device->ProcessData(rig.bytes() + 8, rig.device->PayloadLength());
    // Each packet must deliver 500 / 10 = 50 samples through OnUpdateData; otherwise the loop
    // timed something other than complete decoding.
    if (rig.samples != state.iterations() * (kRate / 10))
        state.SkipWithError("samples not emitted");
    setRealTimeFactor(state);
}
BENCHMARK(BM_DecodeDataPacket500);

void BM_CheckAndDecodeDataPacket500(benchmark::State &state)
{
    Rig rig;
    for (auto _ : state) {
        // Both steps count as one iteration, and the payload is decoded only when the check
        // returns 0.
        if (rig.device->ValidatePacket(rig.bytes(), rig.packet.size(), Vesk8Device::PACKET_TYPE_DATA) == 0)
            rig.device->ProcessData(rig.bytes() + 8, rig.device->PayloadLength());
    }
    setRealTimeFactor(state);
}
BENCHMARK(BM_CheckAndDecodeDataPacket500);

} // namespace
