#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVector>

// The types that the facade and the device classes share, and what a device reports to its owner.
// The devices include this header only; the facade (keltoeegdevice.h) includes it and the devices.

// Device kinds as stored in the configuration; only the numbers are fixed.
enum KELTO_EEG_DEVICES : int {
    KELTO_EEG_DEVICE_NONE = 0,
    KELTO_EEG_DEVICE_KIND_2 = 2,
    KELTO_EEG_DEVICE_KIND_3 = 3,
    KELTO_EEG_DEVICE_VESK8 = 4,
    KELTO_EEG_DEVICE_VESK8_MAP_ROW1 = 6,
    KELTO_EEG_DEVICE_VESK8_MAP_ROW2 = 8,
};

// Progress of the headset link: Connecting while an attempt runs on the socket's events, then
// Connected or Failed; Idle before any attempt, after Stop and once a connected link is lost.
enum class EegConnectState { Idle, Connecting, Connected, Failed };

// One map per sample, in sample order: signal key -> value.
typedef QList<QMap<int, double> > KELTO_EEG_DATA_LIST;

struct IMPEDANCE_CHANNEL_INFO
{
    int channel = 0; // 0-7 EEG channels, 8 reference, 9 N electrode
    int status = 0;  // 1 < 10 kOhm, 2 < 20, 3 < 40, 0 otherwise
    QString value;   // kOhm
};
typedef QVector<IMPEDANCE_CHANNEL_INFO> IMPEDANCE_CHANNELS_INFO_LIST;

Q_DECLARE_METATYPE(KELTO_EEG_DEVICES)
Q_DECLARE_METATYPE(KELTO_EEG_DATA_LIST)
Q_DECLARE_METATYPE(IMPEDANCE_CHANNELS_INFO_LIST)

// One row of a device's channel table, in the order of the fields of an EDF/BDF signal header.
struct EDF_HEADER_RECORD
{
    QString samplesPerRecord;
    QString transducerType;
    QString label;
    QString physicalMinimum;
    QString physicalMaximum;
    QString digitalMinimum;
    QString digitalMaximum;
    QString physicalDimension;
    QString prefiltering;
};

// The owner of a device (the facade): it sends each report on as the signal of the same name, so
// receivers connect to the owner only and never see a device object.
class EegDeviceOwner
{
public:
    virtual KELTO_EEG_DEVICES DeviceKind() const = 0;
    virtual void ReportStopped() = 0;
    // The end of a connection attempt started by StartAsync; true: the stream runs.
    virtual void ReportConnectFinished(bool started) = 0;
    virtual void ReportImpedanceCheckStart() = 0;
    virtual void ReportImpedanceCheckFail() = 0;
    virtual void ReportImpedanceCheckStop() = 0;
    virtual void ReportImpedanceCallback(const IMPEDANCE_CHANNELS_INFO_LIST &report) = 0;
    virtual void ReportBatteryState(int percent) = 0;
    virtual void ReportData(const KELTO_EEG_DATA_LIST &samples) = 0;
    virtual void ReportData(const KELTO_EEG_DATA_LIST &second, const KELTO_EEG_DATA_LIST &samples) = 0;

protected:
    ~EegDeviceOwner() = default;
};
