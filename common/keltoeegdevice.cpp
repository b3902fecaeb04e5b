/*
 * Stands between a program and one headset device object, forwarding calls down and turning the
 * device's reports into Qt signals. CreateDevice must succeed before the other calls have a device
 * to act on; without one they do nothing or return a neutral value such as false, 0, -1 or an
 * empty string. Some signals are emitted here after a forwarded call, others arrive through the
 * owner interface, and a few can come by both ways. Settings are passed straight to the current
 * device and not kept here, so they have to be made again after CreateDevice.
 */
#include "keltoeegdevice.h"

#include "baseeegdevice.h"
#include "vesk8device.h"
#include "vesk8mapdevice.h"

#include <QDebug>

KeltoEegDevice::KeltoEegDevice()
    : QObject(nullptr)
{
    // Queued connections look up argument types by name, so the names registered here must match
    // the spelling in the signal declarations.
    qRegisterMetaType<IMPEDANCE_CHANNELS_INFO_LIST>("IMPEDANCE_CHANNELS_INFO_LIST");
    qRegisterMetaType<KELTO_EEG_DEVICES>("KELTO_EEG_DEVICES");
    qRegisterMetaType<KELTO_EEG_DATA_LIST>("KELTO_EEG_DATA_LIST");
}

KeltoEegDevice::~KeltoEegDevice()
{
    // Done in the destructor body, while this object can still take the device's reports and emit
    // signals; in a base destructor it would be too late.
    DeleteDevice();
}

void KeltoEegDevice::DeleteDevice()
{
    // The device's destructor stops the stream; its OnStopped still reaches receivers.
    delete m_device;
    m_device = nullptr;
    // Cleared after the delete, so data reported during the teardown still carry the old kind.
    m_kind = KELTO_EEG_DEVICE_NONE;
}

bool KeltoEegDevice::CreateDevice(const KELTO_EEG_DEVICES &kind)
{
    // The old device goes first, so an unknown kind leaves the facade with none rather than with
    // the previous one.
    DeleteDevice();
    switch (kind) {
    case KELTO_EEG_DEVICE_VESK8:
        m_device = new Vesk8Device(this);
        break;
    // Both map kinds share one class and differ in the row number: stored kind 6 gives row 1, kind
    // 8 gives row 2.
    case KELTO_EEG_DEVICE_VESK8_MAP_ROW1:
        m_device = new Vesk8MapDevice(this, 1);
        break;
    case KELTO_EEG_DEVICE_VESK8_MAP_ROW2:
        m_device = new Vesk8MapDevice(this, 2);
        break;
    default:
        qDebug() << "KeltoEegDevice::CreateDevice: no device class for kind" << int(kind);
        return false;
    }
    m_kind = kind;
    return true;
}

bool KeltoEegDevice::Connect(const QString &address)
{
    if (!m_device || !m_device->Start(address))
        return false;
    // Start has already returned its result, so the signal is sent here; ConnectAsync leaves it to
    // ReportConnectFinished.
    emit OnStarted();
    return true;
}

bool KeltoEegDevice::ConnectAsync(const QString &address)
{
    return m_device && m_device->StartAsync(address);
}

EegConnectState KeltoEegDevice::ConnectState() const
{
    return m_device ? m_device->ConnectState() : EegConnectState::Idle;
}

void KeltoEegDevice::ReportConnectFinished(bool started)
{
    if (started)
        emit OnStarted();
    // Sent for success and failure alike, and after OnStarted, so receivers of this signal find
    // the start already announced.
    emit OnConnectFinished(started);
}

bool KeltoEegDevice::Connect()
{
    if (!m_device || !m_device->Start())
        return false;
    emit OnStarted();
    return true;
}

// Starts nothing: it announces again a stream that is already running, and returns false when
// there is none.
bool KeltoEegDevice::Start()
{
    if (!m_device || !m_device->IsStarted())
        return false;
    emit OnStarted();
    return true;
}

void KeltoEegDevice::Stop()
{
    if (m_device) {
        qDebug() << "KeltoEegDevice::Stop";
        m_device->Stop();
    }
    // Emitted even without a device, and the device can send the same signal through
    // ReportStopped, so receivers must accept it more than once.
    emit OnStopped();
}

bool KeltoEegDevice::StartRecord(const QString &path, const QString &patient)
{
    if (!m_device || !m_device->StartRecord(path, patient))
        return false;
    emit OnStartRecord();
    return true;
}

void KeltoEegDevice::StopRecord()
{
    if (!m_device)
        return;
    m_device->StopRecord();
    // Emitted whether or not a recording was running, since the result of stopping is not checked.
    emit OnStopRecord();
}

void KeltoEegDevice::PauseRecord()
{
    if (m_device)
        m_device->SetPaused(true);
}

void KeltoEegDevice::ResumeRecord()
{
    if (m_device)
        m_device->SetPaused(false);
}

// Emits nothing itself; the start and failure signals come from the device's reports.
bool KeltoEegDevice::StartImpedanceCheck(const QSet<int> &channels)
{
    return m_device && m_device->StartImpedanceCheck(channels);
}

bool KeltoEegDevice::StartImpedanceCheck()
{
    return m_device && m_device->StartImpedanceCheck();
}

void KeltoEegDevice::StopImpedanceCheck()
{
    if (!m_device)
        return;
    m_device->StopImpedanceCheck();
    // The device can also send this signal through ReportImpedanceCheckStop, so a receiver may see
    // it twice for one check.
    emit OnImpedanceCheckStop();
}

bool KeltoEegDevice::DeviceConnected() const
{
    return m_device && m_device->IsConnected();
}

bool KeltoEegDevice::Started() const
{
    return m_device && m_device->IsStarted();
}

bool KeltoEegDevice::Recording() const
{
    return m_device && m_device->IsRecording();
}

void KeltoEegDevice::UpdateData()
{
    if (m_device)
        m_device->UpdateData();
}

qint64 KeltoEegDevice::DataAgeUs() const
{
    // Zero also stands for having no device, so it does not prove that data are fresh.
    return m_device ? m_device->DataAgeUs() : 0;
}

void KeltoEegDevice::SetDataTranslationRate(int rate)
{
    if (m_device)
        m_device->SetDataTranslationRate(rate);
}

void KeltoEegDevice::UpdateBatteryStatus()
{
    if (m_device)
        m_device->UpdateBatteryStatus();
}

void KeltoEegDevice::StartDataTranslation()
{
    if (m_device)
        m_device->StartDataTranslation();
}

void KeltoEegDevice::StopDataTranslation()
{
    if (m_device)
        m_device->StopDataTranslation();
}

void KeltoEegDevice::SynchronizationWithNTP()
{
    if (m_device)
        m_device->SynchronizationWithNTP();
}

int KeltoEegDevice::GetBatteryStatus()
{
    if (!m_device)
        return -1;
    int result = -1;
    // Listens to the facade's own signal for the length of the call. The direct connection runs
    // the lambda inside the emit, so a report of 80 made during UpdateBatteryStatus is returned as
    // 80; if none arrives before that call returns, the result stays -1. Other receivers of the
    // signal get the report too.
    const QMetaObject::Connection c = connect(
        this, &KeltoEegDevice::OnUpdateBatteryState, this, [&result](int percent) { result = percent; },
        Qt::DirectConnection);
    m_device->UpdateBatteryStatus();
    // The lambda holds a reference to a local variable, so the connection must end before the
    // method returns.
    disconnect(c);
    return result;
}

void KeltoEegDevice::SetCalculateDataType(const int &bits)
{
    if (m_device)
        m_device->SetDataTypeBits(bits);
}

int KeltoEegDevice::CalculateDataType() const
{
    return m_device ? m_device->DataTypeBits() : -1;
}

void KeltoEegDevice::SetCountToAverage(const int &count)
{
    if (m_device)
        m_device->SetCountToAverage(count);
}

int KeltoEegDevice::CountToAverage() const
{
    return m_device ? m_device->CountToAverage() : -1;
}

QString KeltoEegDevice::GetFWVersion() const
{
    return m_device ? m_device->GetFWVersion() : QString();
}

int KeltoEegDevice::GetDeviceCount()
{
    return m_device ? m_device->GetDeviceCount() : 0;
}

int KeltoEegDevice::GetDeviceID(const int &index)
{
    return m_device ? m_device->GetDeviceID(index) : 0;
}

void KeltoEegDevice::SetGroupAndUser(QString text)
{
    if (m_device)
        m_device->SetGroupAndUser(text);
}

// Despite its name, this sets the device's record identification.
void KeltoEegDevice::SetDefaultWriteDeviceName(const QString &text)
{
    if (m_device)
        m_device->SetRecordIdentification(text);
}
