#include "baseeegdevice.h"

BaseEegDevice::BaseEegDevice(KeltoEegDevice *owner, const int &channelCount)
    : m_channelCount(channelCount)
    , m_owner(owner)
{
}

BaseEegDevice::~BaseEegDevice() = default;

int BaseEegDevice::GetDeviceCount()
{
    return 0;
}

int BaseEegDevice::GetDeviceID(const int &)
{
    return 0;
}

bool BaseEegDevice::ConnectToDevice(const int &)
{
    return false;
}

bool BaseEegDevice::Start()
{
    return false;
}

bool BaseEegDevice::Start(const int &)
{
    return false;
}

bool BaseEegDevice::Start(const QString &)
{
    return false;
}

void BaseEegDevice::Stop()
{
}

bool BaseEegDevice::StartRecord(const QString &, const QString &)
{
    return false;
}

void BaseEegDevice::StopRecord()
{
}

bool BaseEegDevice::StartImpedanceCheck(const QSet<int> &)
{
    return false;
}

bool BaseEegDevice::StartImpedanceCheck()
{
    return false;
}

void BaseEegDevice::StopImpedanceCheck()
{
}

void BaseEegDevice::UpdateBatteryStatus()
{
}

void BaseEegDevice::UpdateData()
{
}

void BaseEegDevice::SetDefaultEdfData()
{
}

void BaseEegDevice::StartDataTranslation()
{
}

void BaseEegDevice::StopDataTranslation()
{
}

void BaseEegDevice::SetDataTranslationRate(int)
{
}

int BaseEegDevice::GetRate()
{
    return 0;
}

void BaseEegDevice::SynchronizationWithNTP()
{
}

QString BaseEegDevice::GetFWVersion()
{
    return m_firmware;
}

void BaseEegDevice::SetGroupAndUser(QString)
{
}

EDF_HEADER_RECORD *BaseEegDevice::GetChannelsInfo(int &count)
{
    count = 0;
    return nullptr;
}

void BaseEegDevice::EndRecording()
{
}

void BaseEegDevice::ClearData()
{
}

QString BaseEegDevice::FixEdfString(QString text, const int &width)
{
    if (width <= 0)
        return QString();
    if (text.size() > width)
        text.truncate(width);
    else if (text.size() < width)
        text = text.leftJustified(width, QLatin1Char(' '));
    return text;
}
