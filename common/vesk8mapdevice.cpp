/*
 * Turns the records of a 24-signal headset into sample maps. UpdateData hands each payload that
 * PollStream delivers to ProcessData, which lets the base class decode the EEG and impedance part,
 * reads GSR and PPG from the bytes behind it, and emits both merged. The payload length follows
 * the streaming rate, so the two have to change together.
 */
#include "vesk8mapdevice.h"

#include <QDebug>

#include <cmath>

Vesk8MapDevice::Vesk8MapDevice(EegDeviceOwner *owner, int montageRow)
    : Vesk8Device(owner)
{
    m_recordIdentification = QStringLiteral("Halvorsten Vesk8 record v2");
    m_montageRow = montageRow;
    m_headerLength = m_mapHeaderLength;
    m_payloadLength = m_mapPayloadLength500;
}

Vesk8MapDevice::~Vesk8MapDevice() = default;

void Vesk8MapDevice::UpdateData()
{
    PollStream("time sync (map) processed", "header (map) processed",
               [this](unsigned char *payload, const int &size) { ProcessData(payload, size); });
}

void Vesk8MapDevice::SetDataTranslationRate(int rate)
{
    // An unsupported rate returns before m_rate is set and SendStart runs, so the current stream
    // goes on unchanged.
    switch (rate) {
    case 250: m_payloadLength = m_mapPayloadLength250; break;
    case 500: m_payloadLength = m_mapPayloadLength500; break;
    default:
        qDebug() << "Vesk8MapDevice::SetDataTranslationRate: rate ignored:" << rate;
        return;
    }
    m_rate = rate;
    SendStart();
}

void Vesk8MapDevice::ProcessData(unsigned char *payload, const int &length)
{
    static constexpr PayloadFormat format{"Vesk8MapDevice::ProcessData", 2 * GSR_PPG_BYTES + ANNOTATION_LENGTH,
                                          MAP_EEG_DIVISOR, MAP_IMPEDANCE_FACTOR};
    VESK8_MAP_FRAME_DATA frame;
    frame.accelerometer.resize(5);
    frame.impedance.resize(1);
    double blockTime = 0;
    if (!DecodeCommonPart(payload, length, format, frame.samples, frame.impedance[0], blockTime))
        return;
    const unsigned char *gsr = payload + ImpedanceOffset(SamplesPerPacket()) + IMPEDANCE_BYTES;
    const unsigned char *ppg = gsr + GSR_PPG_BYTES;
    frame.gsr.resize(GSR_PPG_SAMPLES);
    frame.ppg.resize(GSR_PPG_SAMPLES);
    for (int j = 0; j < GSR_PPG_SAMPLES; ++j) {
        // trunc returns a double, so the divisions keep their decimals: a raw 1001 gives 381.85,
        // cut to 381, so GSR 0.381, and 447.447, cut to 447, so PPG 44.7.
        frame.gsr[j] = std::trunc(DecodeSample(gsr + SAMPLE_BYTES * j) * GSR_FACTOR) / 1000;
        frame.ppg[j] = std::trunc(DecodeSample(ppg + SAMPLE_BYTES * j) * PPG_FACTOR) / 10;
    }

    KELTO_EEG_DATA_LIST samples;
    if (!BuildSampleMaps(frame.samples, frame.impedance[0], blockTime, samples))
        return;
    // Sample maps past the 25th get no GSR or PPG key.
    for (int i = 0; i < samples.size() && i < GSR_PPG_SAMPLES; ++i) {
        samples[i].insert(KEY_GSR, frame.gsr[i]);
        samples[i].insert(KEY_PPG, frame.ppg[i]);
    }
    EmitSamples(samples);
}

EDF_HEADER_RECORD *Vesk8MapDevice::GetChannelsInfo(int &count)
{
    // Built once, on the first call, and shared by all instances. Base rows 0 to 20 keep their
    // places and base row 21 moves to 23, which frees 21 and 22 for GSR and PPG.
    static EDF_HEADER_RECORD *table = [this] {
        static EDF_HEADER_RECORD rows[24];
        int shared = 0;
        const EDF_HEADER_RECORD *base = Vesk8Device::GetChannelsInfo(shared);
        for (int i = 0; i < 21; ++i)
            rows[i] = base[i];
        rows[23] = base[21];
        EDF_HEADER_RECORD extra = base[0];
        extra.samplesPerRecord = QString::number(GSR_PPG_SAMPLES);
        extra.label = QStringLiteral("ADS_KGR");
        rows[21] = extra;
        extra.label = QStringLiteral("ADS_PPG");
        rows[22] = extra;
        return rows;
    }();
    count = 24;
    return table;
}
