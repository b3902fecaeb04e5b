#pragma once

#include "BdfWriter.h"
#include "EdfWriter.h"
#include "eegdevicetypes.h"

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

// Base of every device class. Every operation has a harmless default so that the facade can forward
// blindly; a device class overrides what its hardware offers.
class BaseEegDevice : public QObject
{
    Q_OBJECT
public:
    // Data-type bits: which sample lists a decoder builds and emits.
    static constexpr int DATA_TYPE_SAMPLES = 0x1;
    static constexpr int DATA_TYPE_SECOND_LIST = 0x2;

    BaseEegDevice(EegDeviceOwner *owner, const int &channelCount);
    ~BaseEegDevice() override;

    virtual int GetDeviceCount();
    virtual int GetDeviceID(const int &index);
    virtual bool ConnectToDevice(const int &index);
    virtual bool Start();
    virtual bool Start(const int &index);
    virtual bool Start(const QString &address);
    // The same connection as Start(address), run on the socket's events: returns at once, true when
    // an attempt has begun; its end shows in ConnectState() and is reported to the owner.
    virtual bool StartAsync(const QString &address);
    virtual void Stop();
    // The generic recording: an EDF or BDF file (by the writer choice) whose header comes from the
    // channel table and the rate. A device class that uses it appends records with AppendRecords.
    virtual bool StartRecord(const QString &path, const QString &patient);
    virtual void StopRecord();
    virtual bool StartImpedanceCheck(const QSet<int> &channels);
    virtual bool StartImpedanceCheck();
    virtual void StopImpedanceCheck();
    virtual void UpdateBatteryStatus();
    virtual void UpdateData();
    // While the owner is given data: how long ago, in microseconds, the device's host received the
    // bytes that completed it; 0 when not known (taken now).
    virtual qint64 DataAgeUs() const;
    virtual void SetDefaultEdfData();
    virtual void StartDataTranslation();
    virtual void StopDataTranslation();
    virtual void SetDataTranslationRate(int rate);
    virtual int GetRate();
    virtual void SynchronizationWithNTP();
    virtual QString GetFWVersion();
    virtual void SetGroupAndUser(QString text);
    virtual EDF_HEADER_RECORD *GetChannelsInfo(int &count);
    // Finishes the device's record file; called with the record mutex held. The base closes the
    // generic recording's writer, which writes the number of records.
    virtual void EndRecording();
    // Called before a recording or a stream starts.
    virtual void ClearData();

    // Cut to width, or padded on the right with spaces to width.
    static QString FixEdfString(QString text, const int &width);

    bool IsConnected() const { return m_connected; }
    bool IsStarted() const { return m_started; }
    bool IsRecording() const { return m_recording; }
    EegConnectState ConnectState() const { return m_connectState; }
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    int DataTypeBits() const { return m_dataTypeBits; }
    void SetDataTypeBits(int bits) { m_dataTypeBits = bits; }
    int CountToAverage() const { return m_countToAverage; }
    void SetCountToAverage(int count) { m_countToAverage = count; }
    int ChannelCount() const { return m_channelCount; }
    QString RecordIdentification() const { return m_recordIdentification; }
    void SetRecordIdentification(const QString &text) { m_recordIdentification = text; }
    // Writer of the generic recording: EDF when true, BDF otherwise. A recording already open
    // keeps the writer it was opened with.
    bool WritesEdf() const { return m_writeEdf; }
    void SetWritesEdf(bool edf) { m_writeEdf = edf; }

protected:
    // Appends whole data records to the open generic recording unless it is paused; true when they
    // were written. A failed write ends the recording with the records written before it.
    bool AppendRecords(const unsigned char *data, int size, int count);

    bool m_connected = false;
    bool m_started = false;
    bool m_recording = false;
    bool m_paused = false;
    int m_dataTypeBits = DATA_TYPE_SAMPLES;
    int m_countToAverage = 10;
    int m_channelCount = 0;
    EdfWriter m_edfWriter;
    BdfWriter m_bdfWriter;
    // The facade; may be null, and then nothing is reported.
    EegDeviceOwner *m_owner = nullptr;
    QMutex m_recordMutex;
    bool m_writeEdf = true;
    QString m_firmware;
    QString m_recordIdentification;
    EegConnectState m_connectState = EegConnectState::Idle;

private:
    enum class GenericFile { None, Edf, Bdf };

    // Runs f on the writer of the open generic recording, or on the chosen one when none is open.
    template <class F>
    auto WithWriter(F &&f)
    {
        const bool edf = m_genericFile == GenericFile::None ? m_writeEdf : m_genericFile == GenericFile::Edf;
        return edf ? f(m_edfWriter) : f(m_bdfWriter);
    }
    // Both expect the record mutex held.
    void FinishRecording();
    void CloseGenericFile();

    GenericFile m_genericFile = GenericFile::None;
    QString m_genericPath;
};
