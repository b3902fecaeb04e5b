/*
 * Supplies the do-nothing defaults of a device and a working EDF or BDF recording. StartRecord
 * claims the file, opens the chosen writer and fills the header; AppendRecords adds data;
 * StopRecord, a failed write or the destructor leads to the writer's close. m_recordMutex
 * serialises these steps. m_genericFile tells which writer is in use, so it is set after a
 * successful open and reset only after the close.
 */
#include "baseeegdevice.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>

BaseEegDevice::BaseEegDevice(EegDeviceOwner *owner, const int &channelCount)
    : m_channelCount(channelCount)
    , m_owner(owner)
{
}

BaseEegDevice::~BaseEegDevice()
{
    // A writer destroyed while open would leave its file without a record count, and readers
    // refuse such a file: finish a recording that nobody stopped.
    QMutexLocker lock(&m_recordMutex);
    if (m_genericFile != GenericFile::None) {
        qDebug() << "BaseEegDevice: recording" << m_genericPath << "finished as the device goes away";
        // Not EndRecording: the derived part of the object is already destroyed here, so a virtual
        // call would reach only the base version.
        CloseGenericFile();
    }
}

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

bool BaseEegDevice::StartAsync(const QString &)
{
    return false;
}

void BaseEegDevice::Stop()
{
}

bool BaseEegDevice::StartRecord(const QString &path, const QString &patient)
{
    if (!m_connected || !m_started) {
        qDebug() << "BaseEegDevice::StartRecord: refused, the device is not streaming";
        return false;
    }
    if (m_recording) {
        qDebug() << "BaseEegDevice::StartRecord: refused, a recording is open";
        return false;
    }
    int count = 0;
    // The base's own GetChannelsInfo gives 0 channels, so a device class must override it before
    // this recording can start.
    if (!GetChannelsInfo(count) || count <= 0) {
        qDebug() << "BaseEegDevice::StartRecord: refused, the device has no channels";
        return false;
    }

    QMutexLocker lock(&m_recordMutex);
    // A recording never replaces a file: claiming the name exclusively first leaves no moment in
    // which the writer's truncating open could meet a file that someone else put there.
    QFile claim(path);
    if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qWarning().noquote() << "BaseEegDevice::StartRecord: refused," << path
                             << (claim.exists() ? QStringLiteral("already exists") : claim.errorString());
        return false;
    }
    // The writer opens the path itself; the claim only has to leave an empty file under that name.
    claim.close();
    // The writer logs why a file cannot be opened.
    if (!WithWriter([&](auto &writer) { return writer.Open(path, count); })) {
        // Takes away the empty claimed file, so that a later try with the same name is not
        // refused.
        claim.remove();
        return false;
    }
    // From here WithWriter goes by this value, so a change of m_writeEdf during the recording does
    // not switch writers.
    m_genericFile = m_writeEdf ? GenericFile::Edf : GenericFile::Bdf;
    m_genericPath = path;
    SetDefaultEdfData();
    WithWriter([&](auto &writer) { return writer.SetPatientName(patient, patient.size()); });
    ClearData();
    // Set last, when the writer is open and its header filled.
    m_recording = true;
    return true;
}

void BaseEegDevice::StopRecord()
{
    // Also after the stream has ended: a recording left open would never get its record count.
    if (!m_recording)
        return;
    QMutexLocker lock(&m_recordMutex);
    FinishRecording();
}

bool BaseEegDevice::AppendRecords(const unsigned char *data, int size, int count)
{
    QMutexLocker lock(&m_recordMutex);
    // Records that come during a pause are dropped, not kept for later.
    if (!m_recording || m_paused || m_genericFile == GenericFile::None)
        return false;
    if (!data || size <= 0) {
        qDebug() << "BaseEegDevice::AppendRecords: no record bytes given";
        return false;
    }
    // The size to cut back to: if the file had 1000 bytes and a failed write left 1300, it is
    // resized to 1000.
    const qint64 sizeBefore = QFileInfo(m_genericPath).size();
    if (WithWriter([&](auto &writer) { return writer.WriteRecords(data, size, count); }))
        return true;

    qWarning() << "BaseEegDevice: recording" << m_genericPath
               << "ended, a data record could not be written (disk full or failing?)";
    // A partly written record would make the file disagree with its record count.
    if (QFileInfo(m_genericPath).size() > sizeBefore && !QFile::resize(m_genericPath, sizeBefore))
        qWarning() << "BaseEegDevice: the partial record at the end of" << m_genericPath << "could not be removed";
    // Not StopRecord, which would lock the non-recursive mutex a second time and hang.
    FinishRecording();
    return false;
}

void BaseEegDevice::FinishRecording()
{
    // Must come first: closing still needs m_genericFile to pick the writer and m_genericPath for
    // its warning.
    EndRecording();
    m_recording = false;
    m_paused = false;
    m_genericFile = GenericFile::None;
    m_genericPath.clear();
}

void BaseEegDevice::CloseGenericFile()
{
    // A second call finds None and does nothing.
    if (m_genericFile == GenericFile::None)
        return;
    if (!WithWriter([](auto &writer) { return writer.Close(); }))
        qWarning() << "BaseEegDevice: the record count of" << m_genericPath << "could not be written";
    m_genericFile = GenericFile::None;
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

qint64 BaseEegDevice::DataAgeUs() const
{
    return 0;
}

void BaseEegDevice::SetDefaultEdfData()
{
    int count = 0;
    const EDF_HEADER_RECORD *table = GetChannelsInfo(count);
    if (!table || count <= 0) {
        qDebug() << "SetDefaultEdfData::channels:" << count;
        return;
    }
    // Each record lasts one second, so the rate is also the default number of samples in it: a
    // rate of 250 gives "250", while a row that names its own count keeps that.
    const QString rate = QString::number(GetRate());
    // One reading of the clock for date and time, so that a start at midnight cannot pair one
    // day's date with the next day's time.
    const QDateTime now = QDateTime::currentDateTime();
    const QString date = now.toString(QStringLiteral("dd.MM.yy"));
    const QString time = now.toString(QStringLiteral("hh.mm.ss"));

    // A text a writer refuses leaves its field blank; the writer logs it.
    WithWriter([&](auto &writer) {
        for (int i = 0; i < count; ++i) {
            const EDF_HEADER_RECORD &row = table[i];
            const QString samples = row.samplesPerRecord.isEmpty() ? rate : row.samplesPerRecord;
            writer.SetChannelNumberOfSamplesInRecord(samples, samples.size(), i);
            writer.SetChannelTrancducerType(row.transducerType, row.transducerType.size(), i);
            writer.SetChannelLabel(row.label, row.label.size(), i);
            writer.SetChannelPhysicalMinimum(row.physicalMinimum, row.physicalMinimum.size(), i);
            writer.SetChannelPhysicalMax(row.physicalMaximum, row.physicalMaximum.size(), i);
            writer.SetChannelDigMin(row.digitalMinimum, row.digitalMinimum.size(), i);
            writer.SetChannelDigMax(row.digitalMaximum, row.digitalMaximum.size(), i);
            // An empty dimension or prefiltering text is not passed on, so the writer's field
            // stays as it was.
            if (!row.physicalDimension.isEmpty())
                writer.SetChannelPhysicalDimension(row.physicalDimension, row.physicalDimension.size(), i);
            if (!row.prefiltering.isEmpty())
                writer.SetChannelPrefiltering(row.prefiltering, row.prefiltering.size(), i);
        }
        // Has to agree with the use of the rate as samples per record; another duration would need
        // other counts.
        writer.SetDurationOfOneRecInSec(QStringLiteral("1"), 1);
        writer.SetStartDateOfRecrod(date, date.size());
        return writer.SetStartTimeOfRecor(time, time.size());
    });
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
    // A device class whose rows leave samplesPerRecord empty must override this, or "0" is handed
    // to the writer as the count.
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
    // Callers test count as well as the pointer, so it is set even though there is no table.
    count = 0;
    return nullptr;
}

void BaseEegDevice::EndRecording()
{
    CloseGenericFile();
}

void BaseEegDevice::ClearData()
{
}

// With width 8, "EEG Fp1" gets one space at its end and "EEG Fp1-A1" is cut to "EEG Fp1-"; a width
// of 0 or less gives an empty text.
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
