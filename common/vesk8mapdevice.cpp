#include "vesk8mapdevice.h"

#include <QDebug>

#include <cmath>

Vesk8MapDevice::Vesk8MapDevice(KeltoEegDevice *owner, int montageRow)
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
    const int n = SamplesPerPacket();
    const int impedanceAt = 24 * n + 45;
    const int gsrAt = 24 * n + 75;
    const int ppgAt = 24 * n + 150;
    if (!TakePayload(payload, length, 24 * n + 315, "Vesk8MapDevice::ProcessData"))
        return;

    VESK8_MAP_FRAME_DATA frame;
    frame.samples.resize(n);
    frame.accelerometer.resize(5);
    frame.impedance.resize(1);
    frame.gsr.resize(GSR_PPG_SAMPLES);
    frame.ppg.resize(GSR_PPG_SAMPLES);
    for (int c = 0; c < 8; ++c)
        for (int i = 0; i < n; ++i)
            frame.samples[i].channel[c] = DecodeSample(payload + (c * n + i) * 3) * 0.000447 / 1000;
    for (int c = 0; c < 10; ++c)
        frame.impedance[0].channel[c] = std::trunc(DecodeSample(payload + impedanceAt + 3 * c) * 0.0898) / 10;
    for (int j = 0; j < GSR_PPG_SAMPLES; ++j) {
        frame.gsr[j] = std::trunc(DecodeSample(payload + gsrAt + 3 * j) * 0.3814704541596492) / 1000;
        frame.ppg[j] = std::trunc(DecodeSample(payload + ppgAt + 3 * j) * 0.447) / 10;
    }

    const double blockTime = ReadAnnotation(payload + length - ANNOTATION_LENGTH, ANNOTATION_LENGTH);

    if (!(m_dataTypeBits & DATA_TYPE_SAMPLES))
        return;
    KELTO_EEG_DATA_LIST samples;
    FillSampleMaps(frame.samples, frame.impedance[0], blockTime, samples);
    for (int i = 0; i < samples.size() && i < GSR_PPG_SAMPLES; ++i) {
        samples[i].insert(KEY_GSR, frame.gsr[i]);
        samples[i].insert(KEY_PPG, frame.ppg[i]);
    }
    EmitSamples(samples);
}

EDF_HEADER_RECORD *Vesk8MapDevice::GetChannelsInfo(int &count)
{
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
