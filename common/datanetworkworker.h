#pragma once

#include "taqeegdata.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUdpSocket>
#include <QVector>

class WebService;

// One flash: the cells that lit up and the EEG epoch cut around it. The screens own these records.
struct EegStimulData
{
    bool sent = false;
    bool needsHistory = true;
    QList<taqEegData> samples;
    QList<int> ids;
    qint64 eegTime = 0;
    quint16 type = 0;
    quint8 windowId = 0;
};

// Carries flashes and calibration commands to the classifier and turns its answers into signals.
class DataNetworkWorker : public QObject
{
    Q_OBJECT

public:
    static constexpr int HEADER_SIZE = 46;
    static constexpr int ID_COUNT = 20;
    static constexpr int SAMPLE_SIZE = taqEegData::ELECTRODE_COUNT * 4;
    static constexpr int DEFAULT_MANAGE_PORT = 9992;
    static constexpr int MAX_LATE_STIMULI = 1024;
    static constexpr int MAX_DATAGRAMS_PER_WAKE = 64;
    // A manage datagram: one little-endian signed 16-bit cell id.
    static constexpr int MANAGE_RECORD_BYTES = 2;

    enum PacketType : quint16 {
        StimulusPacket = 0,
        CalibrationNonTarget = 10,
        CalibrationTarget = 11,
        ResetCalibration = 100,
        GetCalibrationResult = 200,
        NewStimulusCycle = 300,
    };

    enum PacketKind { KindStimulus = 0, KindReset = 1, KindGetResult = 2, KindNewCycle = 3 };

    struct SEND_PACKET_INFO
    {
        quint32 number = 0;
        qint64 deadline = 0;
        int kind = KindStimulus;
        QByteArray bytes;
    };

    // One 46-byte answer record.
    struct AnswerRecord
    {
        quint32 number = 0;
        qint16 ids[ID_COUNT] = {};
        qint16 value = 0;
    };

    explicit DataNetworkWorker(QObject *parent = nullptr);
    ~DataNetworkWorker() override;

    // The manage port the programs bind: 9992, unless TESSALINE_MANAGE_PORT names another (0: any
    // free one), so that test runs side by side do not contend for it.
    static int defaultManagePort();
    // False when either socket could not be bound; the other one still works.
    bool init(const QString &remoteAddress, int remotePort, const QString &localAddress, int localPort,
              int managePort = defaultManagePort());
    bool deInit();

    void sendEegStimulData(WebService *client, EegStimulData *data);
    void sendResetCalibration(WebService *client, int n);
    void sendGetCalibrationResult(WebService *client, int n);
    void sendNewStimulusCycle(WebService *client, int n);

    static QStringList getAllHostAddresses();
    static QHostAddress getLocalAdress();

    // The ports actually bound (useful when init was given port 0); 0 when not bound.
    quint16 localPort() const;
    quint16 managePort() const;
    int pendingPacketCount() const { return m_sent.size(); }

    static QByteArray buildPacket(quint32 number, const QList<int> &ids, quint16 type,
                                  const QList<taqEegData> &samples);
    static QByteArray buildControlPacket(quint32 number, quint16 type, int sampleCount);
    // Splits one datagram into whole records; a trailing partial record is dropped.
    static QVector<AnswerRecord> parseAnswers(const QByteArray &datagram);

signals:
    void classificatonOk();
    void calibrationEnd(int cl0, int cl1);
    void newClassificationData(QMap<int, int> mapdata);

protected slots:
    void onMainSocketData();
    void onManageSocketData();
    void onTimerCheckPackets();

private:
    // Datagrams dropped, told at most once a second with their count, so a flood never floods the
    // log nor holds the thread.
    struct DroppedCount
    {
        const char *what;
        int count = 0;
        qint64 lastNoteMs = -1;
    };
    void noteDropped(DroppedCount &dropped);
    void flushDropped(DroppedCount &dropped);
    // Reads at most MAX_DATAGRAMS_PER_WAKE datagrams and leaves the rest for a later turn of the
    // event loop, so the timers of the thread keep their ticks under any flood.
    template <typename Handle>
    void readBounded(QUdpSocket &socket, void (DataNetworkWorker::*again)(), Handle handle);
    void send(WebService *client, int kind, const QByteArray &bytes);
    bool bindSocket(QUdpSocket &socket, const QHostAddress &address, int port,
                    void (DataNetworkWorker::*onData)(), const char *failure);
    void writeToClassifier(const SEND_PACKET_INFO &info);
    void handleAnswer(const AnswerRecord &record);
    bool isManageSenderAllowed(const QHostAddress &sender) const;

    QUdpSocket m_mainSocket;
    QUdpSocket m_manageSocket;
    QHostAddress m_remoteAddress;
    int m_remotePort = 0;
    QTimer m_checkTimer;
    QElapsedTimer m_clock;
    QVector<SEND_PACKET_INFO> m_sent;
    // Stimulus packets of the current answer cycle dropped unanswered after the resend interval: an
    // answer that comes later is still the user's choice while the cycle lasts (a new-cycle packet
    // ends it). Bounded; the oldest go first.
    QVector<quint32> m_lateStimuli;
    DroppedCount m_foreignDatagrams{"datagrams from another sender than the classifier dropped"};
    DroppedCount m_unknownAnswers{"answers to packets that wait for none dropped"};
    DroppedCount m_partialRecords{"answer datagrams with a partial record cut"};
    DroppedCount m_refusedManage{"manage datagrams refused"};
    DroppedCount m_wrongSizeManage{"manage datagrams not of one cell id (2 bytes) dropped"};

    quint32 m_packetCounter = 0;
    int m_resendInterval = 1000;
};
