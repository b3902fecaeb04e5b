#pragma once

#include "vesk8device.h"

// The map headset's records hold the same EEG and impedance samples as the 8-channel headset.
typedef VESK8_CHANNELS_DATA VESK8_MAP_CHANNELS_DATA;
typedef VESK8_RX_DATA VESK8_MAP_RX_DATA;

// The headset variant whose records add skin conductance (GSR) and pulse (PPG), 25 samples each, to
// the 22 signals of Vesk8Device. Link, framing and recording are Vesk8Device's; it streams at 250 or
// 500 samples per second only, and the montage row names the first eight electrodes of a recording.
class Vesk8MapDevice : public Vesk8Device
{
    Q_OBJECT
public:
    static constexpr int GSR_PPG_SAMPLES = 25;
    static constexpr int KEY_GSR = 22;
    static constexpr int KEY_PPG = 23;

    Vesk8MapDevice(EegDeviceOwner *owner, int montageRow);
    ~Vesk8MapDevice() override;

    void UpdateData() override;
    void SetDataTranslationRate(int rate) override;
    EDF_HEADER_RECORD *GetChannelsInfo(int &count) override;

    void ProcessData(unsigned char *payload, const int &length);

    int MontageRow() const { return m_montageRow; }

    // After the impedances: GSR, then PPG, 25 samples each, then the annotation block.
    static constexpr int GSR_PPG_BYTES = GSR_PPG_SAMPLES * SAMPLE_BYTES;
    // The 24-signal headset's format has no division by 10: its EEG codes are worth ten times the
    // 8-signal headset's, and its impedance factor differs as well.
    static constexpr double MAP_EEG_DIVISOR = 1;
    static constexpr double MAP_IMPEDANCE_FACTOR = 0.0898;
    // GSR = truncate(raw x factor) / 1000; PPG = truncate(raw x factor) / 10.
    static constexpr double GSR_FACTOR = 0.3814704541596492;
    static constexpr double PPG_FACTOR = 0.447;

private:
    int m_mapHeaderLength = 6400;
    int m_mapPayloadLength250 = 915;
    int m_mapPayloadLength500 = 1515;
};

// Working record of one payload of the 24-signal headset.
struct VESK8_MAP_FRAME_DATA
{
    QVector<VESK8_MAP_CHANNELS_DATA> samples;
    QVector<VESK8_ACCELEROMETR_DATA> accelerometer;
    QVector<VESK8_MAP_RX_DATA> impedance;
    QVector<double> gsr;
    QVector<double> ppg;
    QByteArray annotation;
};
