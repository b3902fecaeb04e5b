#pragma once

#include "eegdevicetypes.h"

#include <QObject>
#include <QSet>
#include <QString>

class BaseEegDevice;

// The one object through which a program reaches the headset. It owns the device of the configured
// kind and is the sender of every device signal: the device reports through its owner pointer.
class KeltoEegDevice : public QObject, public EegDeviceOwner
{
    Q_OBJECT
public:
    KeltoEegDevice();
    ~KeltoEegDevice() override;

    KeltoEegDevice(const KeltoEegDevice &) = delete;
    KeltoEegDevice &operator=(const KeltoEegDevice &) = delete;

    bool CreateDevice(const KELTO_EEG_DEVICES &kind);
    KELTO_EEG_DEVICES DeviceKind() const override { return m_kind; }
    // The device object, for code that needs the class behind the facade (null without one).
    BaseEegDevice *Device() const { return m_device; }

    bool Connect(const QString &address);
    // Connect without blocking: true when an attempt has begun (false without a device, while one
    // runs or while the link is up). Its end shows in ConnectState(), and as OnStarted (on success)
    // and OnConnectFinished, from the event loop, never from within this call.
    bool ConnectAsync(const QString &address);
    EegConnectState ConnectState() const;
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
    qint64 DataAgeUs() const;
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
    // The end of an attempt of ConnectAsync; true: the stream runs.
    void OnConnectFinished(bool);

private:
    // The device's reports, each sent on as the signal of the same name.
    void ReportStopped() override { emit OnStopped(); }
    void ReportConnectFinished(bool started) override;
    void ReportImpedanceCheckStart() override { emit OnImpedanceCheckStart(); }
    void ReportImpedanceCheckFail() override { emit OnImpedanceCheckFail(); }
    void ReportImpedanceCheckStop() override { emit OnImpedanceCheckStop(); }
    void ReportImpedanceCallback(const IMPEDANCE_CHANNELS_INFO_LIST &report) override { emit OnImpedanceCallback(report); }
    void ReportBatteryState(int percent) override { emit OnUpdateBatteryState(percent); }
    void ReportData(const KELTO_EEG_DATA_LIST &samples) override { emit OnUpdateData(m_kind, samples); }
    void ReportData(const KELTO_EEG_DATA_LIST &second, const KELTO_EEG_DATA_LIST &samples) override
    {
        emit OnUpdateData(m_kind, second, samples);
    }
    void DeleteDevice();

    BaseEegDevice *m_device = nullptr;
    KELTO_EEG_DEVICES m_kind = KELTO_EEG_DEVICE_NONE;
};
