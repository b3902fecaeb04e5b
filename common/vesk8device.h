#pragma once

#include "baseeegdevice.h"
#include "socketarrivalwatch.h"
#include "vesk8recording.h"

#include <QByteArray>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>
#include <QVector>

#include <deque>
#include <functional>

// One EEG sample: channels 1 to 8.
struct VESK8_CHANNELS_DATA
{
    double channel[8] = {};
};

// One accelerometer sample (carried by the headset, not decoded).
struct VESK8_ACCELEROMETR_DATA
{
    double x = 0;
    double y = 0;
    double z = 0;
};

// One impedance sample in kOhm: channels 1 to 8, reference, N electrode.
struct VESK8_RX_DATA
{
    double channel[10] = {};
};

// Working record of one data payload.
struct VESK8_FRAME_DATA
{
    QVector<VESK8_CHANNELS_DATA> samples;
    QVector<VESK8_ACCELEROMETR_DATA> accelerometer;
    QVector<VESK8_RX_DATA> impedance;
    QByteArray annotation;
};

// The 8-channel headset on TCP: start/stop commands, a framed stream of a time-sync text, one header
// packet and data packets, each checked by magic, length, type, CRC and counter. Polled by UpdateData.
class Vesk8Device : public BaseEegDevice
{
    Q_OBJECT
public:
    static constexpr quint16 DEFAULT_PORT = 12345;
    static constexpr quint32 PACKET_MAGIC = 0x55AA55AA;
    static constexpr int FRAME_OVERHEAD = 12; // magic, length, type, counter, CRC
    static constexpr int PACKET_TYPE_HEADER = 1;
    static constexpr int PACKET_TYPE_DATA = 2;
    static constexpr int TIME_SYNC_LENGTH = 40;
    static constexpr int ANNOTATION_LENGTH = 90;
    static constexpr int CONNECT_TIMEOUT_MS = 10000;
    static constexpr int FIRST_BYTES_TIMEOUT_MS = 6000;
    // Damaged data packets in a row that are bridged by the last good payload.
    static constexpr int MAX_REPLAYS_IN_ROW = 2;
    // Header fields of a recording: offset of the record count, first signal label, label width.
    static constexpr int RECORD_COUNT_OFFSET = Vesk8Recording::RECORD_COUNT_OFFSET;
    static constexpr int RECORD_COUNT_WIDTH = Vesk8Recording::RECORD_COUNT_WIDTH;
    static constexpr int LABELS_OFFSET = Vesk8Recording::LABELS_OFFSET;
    static constexpr int LABEL_WIDTH = Vesk8Recording::LABEL_WIDTH;
    // How often the records reach the disk, so that a power loss costs at most this much.
    static constexpr int RECORD_SYNC_INTERVAL_MS = Vesk8Recording::SYNC_INTERVAL_MS;

    // Payload layout, N being the samples of each EEG channel in one packet (the rate / 10): the
    // EEG channels one after another, N samples each, then the accelerometer, then the impedances;
    // what follows differs between the two headsets. Every sample is 3 bytes.
    static constexpr int SAMPLE_BYTES = 3;
    static constexpr int EEG_CHANNELS = 8;
    static constexpr int ACCELEROMETER_BYTES = 45; // X, Y, Z, 5 samples each; not decoded
    static constexpr int IMPEDANCE_CHANNELS = 10;  // channels 1 to 8, reference, N electrode
    static constexpr int IMPEDANCE_BYTES = IMPEDANCE_CHANNELS * SAMPLE_BYTES;
    // value = raw x EEG_FACTOR / divisor / 1000; impedance kOhm = truncate(raw x factor) / 10.
    static constexpr double EEG_FACTOR = 0.000447;
    static constexpr double EEG_DIVISOR = 10;
    static constexpr double IMPEDANCE_FACTOR = 0.0677;

    enum CheckCode {
        CHECK_OK = 0,
        CHECK_ID = 1,
        CHECK_LENGTH = 2,
        CHECK_TYPE = 3,
        CHECK_CRC = 4,
        CHECK_COUNTER = 5,
    };

    explicit Vesk8Device(EegDeviceOwner *owner);
    ~Vesk8Device() override;

    // The address is a host name or IP address; "host:port" picks another port than 12345.
    bool Start(const QString &address) override;
    // Start without blocking: the connection, the wait for the first bytes and the start command run
    // on the socket's events within the same time-outs, and end as Start would. Refused (false, the
    // running attempt untouched) while an attempt runs or the link is up. Stop or the device's
    // destruction ends an attempt without a result. The result is reported to the owner from the
    // event loop after ConnectState() shows it.
    bool StartAsync(const QString &address) override;
    void Stop() override;
    bool StartRecord(const QString &path, const QString &patient) override;
    void StopRecord() override;
    bool StartImpedanceCheck(const QSet<int> &channels) override;
    void StopImpedanceCheck() override;
    void UpdateBatteryStatus() override;
    void UpdateData() override;
    qint64 DataAgeUs() const override;
    void SetDataTranslationRate(int rate) override;
    int GetRate() override;
    void SynchronizationWithNTP() override;
    EDF_HEADER_RECORD *GetChannelsInfo(int &count) override;
    void EndRecording() override;

    void SendStart();
    int ValidatePacket(const unsigned char *packet, int length, int type) const;
    void ProcessData(unsigned char *payload, const int &size);

    // CRC-32/MPEG-2 over the bytes, each widened to a big-endian 32-bit word.
    static quint32 Crc32(const unsigned char *data, int size);
    static const char *CheckCodeText(int code);

    // Labels of signals 1 to 8 in a recording, by montage row (0 to 2).
    static QStringList MontageLabels(int row);
    // A header field: cut or space-padded to width; characters outside printable ASCII become "?".
    static QByteArray HeaderField(const QString &text, int width) { return Vesk8Recording::HeaderField(text, width); }

    // The two waits of a start, in ms (CONNECT_TIMEOUT_MS and FIRST_BYTES_TIMEOUT_MS unless set).
    void SetConnectTimeouts(int connectMs, int firstBytesMs);

    int PayloadLength() const { return m_payloadLength; }
    int RecordsWritten() const { return m_record.RecordsWritten(); }
    int BatteryPercent() const { return m_batteryPercent; }
    QByteArray TimeSyncBlock() const { return m_timeSync; }
    QByteArray HeaderBlock() const { return m_header; }

protected:
    using PayloadDecoder = std::function<void(unsigned char *, const int &)>;

    // One poll of the stream; the 24-signal variant runs it with its own texts and decoder.
    void PollStream(const char *timeSyncText, const char *headerText, const PayloadDecoder &decode);
    // Drops bytes up to the next magic that starts a whole packet; returns how many were dropped.
    int Resynchronise(int packetLength);
    bool MagicAtFront() const;
    void KeepLastGoodPayload(const unsigned char *payload, int size);
    void AppendRecord(const unsigned char *payload, int size);
    // Every payload of the expected size is kept for a replay and recorded before it is decoded;
    // false (with a diagnostic) for a payload of another size.
    bool TakePayload(const unsigned char *payload, int size, int expected, const char *decoder);
    // What differs between the payloads of the two headsets.
    struct PayloadFormat
    {
        const char *decoder; // names the decoder in diagnostics
        int tailBytes;       // after the impedances: the annotation block, and what comes before it
        double eegDivisor;
        double impedanceFactor;
    };
    static constexpr int PayloadLengthFor(int n, const PayloadFormat &format)
    {
        return EEG_CHANNELS * SAMPLE_BYTES * n + ACCELEROMETER_BYTES + IMPEDANCE_BYTES + format.tailBytes;
    }
    static constexpr int ImpedanceOffset(int n) { return EEG_CHANNELS * SAMPLE_BYTES * n + ACCELEROMETER_BYTES; }
    // The steps both decoders share: takes the payload (kept for a replay and recorded), decodes the
    // EEG samples and the impedances, and reads the annotation block; false for a payload of another
    // size than the format gives at the current rate.
    bool DecodeCommonPart(const unsigned char *payload, int size, const PayloadFormat &format,
                          QVector<VESK8_CHANNELS_DATA> &samples, VESK8_RX_DATA &impedance, double &blockTime);
    // Builds the sample maps when the data-type bits ask for them; false (nothing built) otherwise.
    bool BuildSampleMaps(const QVector<VESK8_CHANNELS_DATA> &samples, const VESK8_RX_DATA &impedance,
                         double blockTime, KELTO_EEG_DATA_LIST &list);
    // Reads firmware, battery and block time from the annotation block; returns the block time.
    double ReadAnnotation(const unsigned char *block, int size);
    static int DecodeSample(const unsigned char *bytes);
    static int ImpedanceStatus(double kOhm);
    // Appends one map per sample (keys 1-10, impedance keys and report on the first) to list.
    void FillSampleMaps(const QVector<VESK8_CHANNELS_DATA> &samples, const VESK8_RX_DATA &impedance,
                        double blockTime, KELTO_EEG_DATA_LIST &list);
    void EmitSamples(const KELTO_EEG_DATA_LIST &samples);
    int SamplesPerPacket() const { return m_rate / 10; }

    QTcpSocket m_socket;
    QByteArray m_buffer;
    QByteArray m_timeSync;
    int m_timeSyncLength = TIME_SYNC_LENGTH;
    QByteArray m_header;
    int m_headerLength = 5888;
    int m_payloadLengths[3] = {765, 1365, 2565};
    int m_payloadLength = 1365;
    int m_rate = 500;
    quint8 m_prevCounter = 0;
    bool m_headerPhase = false;
    QByteArray m_lastGoodPayload;
    // Replays since the last good data packet; beyond MAX_REPLAYS_IN_ROW none is made.
    int m_replaysInRow = 0;
    int m_batteryPercent = 0;
    quint32 m_impedanceMask = 0;
    int m_montageRow = 0;
    Vesk8Recording m_record;

private slots:
    void slot_OnSocketDisconnected();
    void slot_OnSocketError(QAbstractSocket::SocketError socketError);
    void slot_OnNewDataOnSocket();

private:
    // What both forms of a start share: the checks, the fresh stream and the end after the first
    // bytes (or their time-out). CompleteStart fails when the headset has already closed the link.
    bool MayStart() const;
    void ResetStreamFor(const QString &address, QString &host, quint16 &port);
    bool CompleteStart();
    // The steps of an attempt of StartAsync.
    void BeginAttempt(quint32 attempt, const QString &host, quint16 port);
    void OnAttemptConnected();
    void OnAttemptSocketState(QAbstractSocket::SocketState state);
    void OnAttemptTimeout();
    void EndAttempt(bool linked);
    void CancelAttempt();

    void WriteCommand(const QByteArray &command);
    // One diagnostic line per rejected packet; data packets add their counter and the previous one.
    void ReportRejection(const char *what, int code, int skipped, int counter = -1, int previous = -1);

    // Notes when the socket reported bytes: the stream offset they reach and when they came, by the
    // arrival watch where it runs, else the monotonic time of the report.
    void NoteArrival();
    void OnSocketStateForWatch(QAbstractSocket::SocketState state);
    // Takes the arrival time of the packet at the front of the buffer, packetLength bytes long.
    void TakeArrivalOfFront(int packetLength);

    struct Arrival
    {
        qint64 endOffset = 0; // bytes of the stream received up to and with this arrival
        qint64 steadyUs = 0;
    };
    std::deque<Arrival> m_arrivals;
    qint64 m_bytesTaken = 0;      // bytes of the stream read from the socket into the buffer
    qint64 m_notedEnd = 0;        // the stream's end at the last note: the system's queue starts there
    SocketArrivalWatch m_arrivalWatch;
    qint64 m_dataArrivedUs = -1;  // the arrival of the packet being decoded; -1: not known
    bool m_polling = false;
    int m_connectTimeoutMs = CONNECT_TIMEOUT_MS;
    int m_firstBytesTimeoutMs = FIRST_BYTES_TIMEOUT_MS;
    // The running attempt's deadline: the connection's, then the first bytes'.
    QTimer m_attemptTimer;
    QMetaObject::Connection m_attemptFirstBytes;
    quint32 m_attemptNumber = 0;
    bool m_attemptLinked = false; // the attempt's connection is made; the first bytes are awaited
    QString m_attemptAddress;     // host:port, for the log
};
