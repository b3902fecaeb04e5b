#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

class BaseEegDevice;

// Device kinds as stored in the configuration; only the numbers are fixed.
enum KELTO_EEG_DEVICES : int {
    KELTO_EEG_DEVICE_NONE = 0,
    KELTO_EEG_DEVICE_KIND_2 = 2,
    KELTO_EEG_DEVICE_KIND_3 = 3,
    KELTO_EEG_DEVICE_VESK8 = 4,
    KELTO_EEG_DEVICE_VESK8_MAP_ROW1 = 6,
    KELTO_EEG_DEVICE_VESK8_MAP_ROW2 = 8,
};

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

// The one object through which a program reaches the headset. It owns the device of the configured
// kind and is the sender of every device signal: the device emits them through its owner pointer.
class KeltoEegDevice : public QObject
{
    Q_OBJECT
public:
    KeltoEegDevice();
    ~KeltoEegDevice() override;

    KeltoEegDevice(const KeltoEegDevice &) = delete;
    KeltoEegDevice &operator=(const KeltoEegDevice &) = delete;

    bool CreateDevice(const KELTO_EEG_DEVICES &kind);
    KELTO_EEG_DEVICES DeviceKind() const { return m_kind; }
    // The device object, for code that needs the class behind the facade (null without one).
    BaseEegDevice *Device() const { return m_device; }

    bool Connect(const QString &address);
    bool Connect();
    bool Start();
    void Stop();

    bool StartRecord(const QString &path, const QString &patient);
    void StopRecord();
    void PauseRecord();
    void ResumeRecord();

    bool StartImpedanceCheck(const QSet<int> &channels);
    bool StartImpedanceCheck();
    void StopImpedanceCheck();

    bool DeviceConnected() const;
    bool Started() const;
    bool Recording() const;

    void UpdateData();
    void SetDataTranslationRate(int rate);
    void UpdateBatteryStatus();
    void StartDataTranslation();
    void StopDataTranslation();
    void SynchronizationWithNTP();
    int GetBatteryStatus();

    void SetCalculateDataType(const int &bits);
    int CalculateDataType() const;
    void SetCountToAverage(const int &count);
    int CountToAverage() const;

    QString GetFWVersion() const;
    int GetDeviceCount();
    int GetDeviceID(const int &index);
    void SetGroupAndUser(QString text);
    void SetDefaultWriteDeviceName(const QString &text);

signals:
    void OnStarted();
    void OnStopped();
    void OnStartRecord();
    void OnStopRecord();
    void OnSignalLost();
    void OnImpedanceCheckStart();
    void OnImpedanceCheckFail();
    void OnImpedanceCheckStop();
    void OnImpedanceCallback(IMPEDANCE_CHANNELS_INFO_LIST);
    void OnUpdateBatteryState(int);
    void OnUpdateData(KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST);
    void OnUpdateData(KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST, KELTO_EEG_DATA_LIST);

private:
    void DeleteDevice();

    BaseEegDevice *m_device = nullptr;
    KELTO_EEG_DEVICES m_kind = KELTO_EEG_DEVICE_NONE;
};
