/*
 * Exchanges packets with a classifier over UDP, or hands them to a WebService client when one is
 * given. Each packet takes the next number of one counter; over UDP it is also kept in m_sent with
 * a deadline, and handleAnswer matches an answer by that number and turns its value into a signal.
 * onTimerCheckPackets drops or repeats what stays unanswered. A second socket takes cell choices
 * as two-byte datagrams. init() must come before sending over UDP, since it sets the address,
 * binds the sockets and starts the timer.
 */
#include "datanetworkworker.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QtEndian>
#include <QtDebug>

#include <cmath>
#include <cstring>
#include <limits>

#include "webservice.h"

namespace {

constexpr int CHECK_INTERVAL_MS = 100;
constexpr qint64 DROPPED_NOTE_INTERVAL_MS = 1000;

// Channel values travel as microvolt-scaled integers; anything outside 32 bits is clipped so that
// a wild sample never turns into an arbitrary number.
qint32 scaledChannelValue(double value)
{
    // Cuts toward zero: 0.0000129 becomes 12. The checks must come before the cast, since
    // converting a NaN or a too large double to an integer is undefined; 3000.0 would be
    // 3000000000 and is clipped to 2147483647.
    const double scaled = std::trunc(value * 1000000.0);
    if (std::isnan(scaled))
        return 0;
    if (scaled >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (scaled <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(scaled);
}

// The header shared by every packet; the ids beyond the first 20 are not sent.
QByteArray packetHeader(quint32 number, const QList<int> &ids, quint16 type, int sampleCount)
{
    uchar head[DataNetworkWorker::HEADER_SIZE];
    qToLittleEndian<quint32>(number, head);
    for (int i = 0; i < DataNetworkWorker::ID_COUNT; ++i) {
        // Unused places hold -1; a negative id is also where handleAnswer stops reading the ids of
        // an answer.
        const qint16 id = i < ids.size() ? qint16(ids.at(i)) : qint16(-1);
        qToLittleEndian<qint16>(id, head + 4 + 2 * i);
    }
    qToLittleEndian<quint16>(type, head + 44);
    // The room for samples starts as zeros; buildPacket writes over it and a control packet keeps
    // it.
    QByteArray bytes(DataNetworkWorker::HEADER_SIZE + sampleCount * DataNetworkWorker::SAMPLE_SIZE, '\0');
    memcpy(bytes.data(), head, sizeof head);
    return bytes;
}

} // namespace

// The sockets and the timer are children of this object so that moveToThread takes them along; a
// member without a parent would stay behind in the old thread.
DataNetworkWorker::DataNetworkWorker(QObject *parent)
    : QObject(parent)
    , m_mainSocket(this)
    , m_manageSocket(this)
    , m_checkTimer(this)
{
    // Lets the answer map travel through a queued connection to a receiver in another thread.
    qRegisterMetaType<QMap<int, int>>("QMap<int,int>");
    connect(&m_checkTimer, &QTimer::timeout, this, &DataNetworkWorker::onTimerCheckPackets);
    m_clock.start();
}

DataNetworkWorker::~DataNetworkWorker() = default;

int DataNetworkWorker::defaultManagePort()
{
    const QByteArray text = qgetenv("TESSALINE_MANAGE_PORT");
    if (text.isEmpty())
        return DEFAULT_MANAGE_PORT;
    bool ok = false;
    const int port = text.toInt(&ok);
    // 0 is accepted: the system then picks a free port, which managePort() reports after init.
    if (!ok || port < 0 || port > 0xFFFF) {
        qWarning("DataNetworkWorker: TESSALINE_MANAGE_PORT %s is no port, %d is used", text.constData(),
                 DEFAULT_MANAGE_PORT);
        return DEFAULT_MANAGE_PORT;
    }
    return port;
}

bool DataNetworkWorker::init(const QString &remoteAddress, int remotePort, const QString &localAddress,
                             int localPort, int managePort)
{
    m_remoteAddress = QHostAddress(remoteAddress);
    m_remotePort = remotePort;
    if (m_remoteAddress.isNull())
        qDebug() << "DataNetworkWorker: classifier address" << remoteAddress << "is not an IP address";
    m_checkTimer.start(CHECK_INTERVAL_MS);

    const QHostAddress local(localAddress);
    // Two separate statements, so the second socket is bound even when the first fails; false
    // means that at least one is not receiving.
    const bool mainBound = bindSocket(m_mainSocket, local, localPort, &DataNetworkWorker::onMainSocketData,
                                      "UDP основного сокета не сбиндился!");
    const bool manageBound = bindSocket(m_manageSocket, local, managePort, &DataNetworkWorker::onManageSocketData,
                                        "UDP вспомогательного сокета не сбиндился!");
    return mainBound && manageBound;
}

bool DataNetworkWorker::bindSocket(QUdpSocket &socket, const QHostAddress &address, int port,
                                   void (DataNetworkWorker::*onData)(), const char *failure)
{
    if (port < 0 || port > 0xFFFF || !socket.bind(address, quint16(port))) {
        qDebug() << failure << address.toString() << port << socket.errorString();
        return false;
    }
    connect(&socket, &QUdpSocket::readyRead, this, onData, Qt::UniqueConnection);
    return true;
}

bool DataNetworkWorker::deInit()
{
    return true;
}

quint16 DataNetworkWorker::localPort() const
{
    return m_mainSocket.state() == QAbstractSocket::BoundState ? m_mainSocket.localPort() : 0;
}

quint16 DataNetworkWorker::managePort() const
{
    return m_manageSocket.state() == QAbstractSocket::BoundState ? m_manageSocket.localPort() : 0;
}

QByteArray DataNetworkWorker::buildPacket(quint32 number, const QList<int> &ids, quint16 type,
                                          const QList<taqEegData> &samples)
{
    QByteArray bytes = packetHeader(number, ids, type, samples.size());
    // One pointer runs through all samples, channel by channel without gaps, so SAMPLE_SIZE must
    // be ELECTRODE_COUNT times 4 or the writes no longer match the room made by packetHeader.
    uchar *p = reinterpret_cast<uchar *>(bytes.data()) + HEADER_SIZE;
    for (const taqEegData &sample : samples) {
        for (int c = 0; c < taqEegData::ELECTRODE_COUNT; ++c, p += 4)
            qToLittleEndian<qint32>(scaledChannelValue(sample[c]), p);
    }
    return bytes;
}

QByteArray DataNetworkWorker::buildControlPacket(quint32 number, quint16 type, int sampleCount)
{
    return packetHeader(number, {}, type, qMax(0, sampleCount));
}

void DataNetworkWorker::sendEegStimulData(WebService *client, EegStimulData *data)
{
    if (!data) {
        qDebug() << "DataNetworkWorker: no stimulus record to send";
        return;
    }
    const QByteArray bytes = buildPacket(++m_packetCounter, data->ids, data->type, data->samples);
    send(client, KindStimulus, bytes);
}

void DataNetworkWorker::sendResetCalibration(WebService *client, int n)
{
    send(client, KindReset, buildControlPacket(++m_packetCounter, ResetCalibration, n));
}

void DataNetworkWorker::sendGetCalibrationResult(WebService *client, int n)
{
    send(client, KindGetResult, buildControlPacket(++m_packetCounter, GetCalibrationResult, n));
}

void DataNetworkWorker::sendNewStimulusCycle(WebService *client, int n)
{
    // Forgets the stimuli dropped so far, so that an answer to one of them arriving from now on
    // counts as unknown and is not reported as a choice in the new cycle.
    m_lateStimuli.clear();
    send(client, KindNewCycle, buildControlPacket(++m_packetCounter, NewStimulusCycle, n));
}

void DataNetworkWorker::send(WebService *client, int kind, const QByteArray &bytes)
{
    if (client) {
        // Over HTTP the client's queue carries the packet and raises the answers itself.
        client->sendDataToClassificatorInThread(bytes);
        return;
    }
    SEND_PACKET_INFO info;
    info.number = qFromLittleEndian<quint32>(bytes.constData());
    info.deadline = m_clock.elapsed() + m_resendInterval;
    info.kind = kind;
    info.bytes = bytes;
    // Listed before it is written, so a packet that could not be sent is dropped or repeated at
    // its deadline like an unanswered one.
    m_sent.append(info);
    writeToClassifier(info);
}

void DataNetworkWorker::writeToClassifier(const SEND_PACKET_INFO &info)
{
    if (m_mainSocket.writeDatagram(info.bytes, m_remoteAddress, quint16(m_remotePort)) != info.bytes.size())
        qDebug() << "DataNetworkWorker: packet" << info.number << "not sent:" << m_mainSocket.errorString();
}

QVector<DataNetworkWorker::AnswerRecord> DataNetworkWorker::parseAnswers(const QByteArray &datagram)
{
    QVector<AnswerRecord> records;
    const int count = datagram.size() / HEADER_SIZE;
    records.reserve(count);
    const uchar *p = reinterpret_cast<const uchar *>(datagram.constData());
    for (int r = 0; r < count; ++r, p += HEADER_SIZE) {
        AnswerRecord record;
        record.number = qFromLittleEndian<quint32>(p);
        for (int i = 0; i < ID_COUNT; ++i)
            record.ids[i] = qFromLittleEndian<qint16>(p + 4 + 2 * i);
        record.value = qFromLittleEndian<qint16>(p + 44);
        records.append(record);
    }
    return records;
}

void DataNetworkWorker::noteDropped(DroppedCount &dropped)
{
    ++dropped.count;
    // A negative lastNoteMs lets a drop be told at once. After a note at 5000 ms, drops at 5200
    // and 5700 are only counted, and the timer tells of both together from 6000 on.
    if (dropped.lastNoteMs < 0 || m_clock.elapsed() - dropped.lastNoteMs >= DROPPED_NOTE_INTERVAL_MS)
        flushDropped(dropped);
}

void DataNetworkWorker::flushDropped(DroppedCount &dropped)
{
    if (dropped.count == 0)
        return;
    qDebug().noquote() << "DataNetworkWorker:" << dropped.count << dropped.what;
    dropped.count = 0;
    dropped.lastNoteMs = m_clock.elapsed();
}

template <typename Handle>
void DataNetworkWorker::readBounded(QUdpSocket &socket, void (DataNetworkWorker::*again)(), Handle handle)
{
    for (int read = 0; socket.hasPendingDatagrams(); ++read) {
        // Stops a flood from holding the thread: the rest is read 1 ms later, and the event loop
        // can run the timer and other calls in between.
        if (read == MAX_DATAGRAMS_PER_WAKE) {
            QTimer::singleShot(1, this, again);
            return;
        }
        const QNetworkDatagram datagram = socket.receiveDatagram();
        if (!datagram.isValid())
            break;
        handle(datagram);
    }
}

void DataNetworkWorker::onMainSocketData()
{
    readBounded(m_mainSocket, &DataNetworkWorker::onMainSocketData, [this](const QNetworkDatagram &datagram) {
        // Both address and port must be the classifier's. The tolerant comparison makes an IPv4
        // address equal to its IPv4-mapped IPv6 form, which a dual-stack socket can report.
        if (!datagram.senderAddress().isEqual(m_remoteAddress, QHostAddress::TolerantConversion)
            || datagram.senderPort() != m_remotePort) {
            noteDropped(m_foreignDatagrams);
            return;
        }
        const QByteArray data = datagram.data();
        if (data.size() % HEADER_SIZE)
            noteDropped(m_partialRecords);
        const QVector<AnswerRecord> records = parseAnswers(data);
        for (const AnswerRecord &record : records)
            handleAnswer(record);
    });
}

void DataNetworkWorker::handleAnswer(const AnswerRecord &record)
{
    // Searches from the newest packet. The match leaves the list before a signal goes out, so a
    // second answer to the same packet, for instance after a repeat, counts as unknown.
    int at = m_sent.size() - 1;
    while (at >= 0 && m_sent.at(at).number != record.number)
        --at;
    if (at >= 0) {
        m_sent.remove(at);
    } else if (const int late = m_lateStimuli.indexOf(record.number); late >= 0) {
        m_lateStimuli.remove(late);
        qDebug() << "DataNetworkWorker: late answer to stimulus packet" << record.number << "of this cycle taken";
    } else {
        noteDropped(m_unknownAnswers);
        return;
    }

    if (record.value == -100) {
        emit classificatonOk();
        return;
    }
    if (record.value <= -200) {
        // Two numbers packed in one: -7585 gives x = 7385 and so calibrationEnd(73, 85); -200
        // gives 0 and 0.
        const int x = -int(record.value) - 200;
        emit calibrationEnd(x / 100, x % 100);
        return;
    }
    QMap<int, int> map;
    // Each id up to the first negative one gets the same value: ids 3, 7, -1 with value 5 give {3:
    // 5, 7: 5}. Without a usable id nothing is emitted, though the packet counts as answered.
    for (qint16 id : record.ids) {
        if (id < 0)
            break;
        map.insert(id, record.value);
    }
    if (!map.isEmpty())
        emit newClassificationData(map);
}

bool DataNetworkWorker::isManageSenderAllowed(const QHostAddress &sender) const
{
    // The port is not compared, unlike for the main socket, so a sender on the classifier's host
    // or on this machine may use any port.
    return sender.isLoopback() || sender.isEqual(m_remoteAddress, QHostAddress::TolerantConversion);
}

// A datagram of exactly two bytes names a cell (little-endian signed 16-bit id) to be chosen: the
// id goes out as the choice, under its own key, as a classifier's answer names its cell.
void DataNetworkWorker::onManageSocketData()
{
    readBounded(m_manageSocket, &DataNetworkWorker::onManageSocketData, [this](const QNetworkDatagram &datagram) {
        const QByteArray data = datagram.data();
        if (!isManageSenderAllowed(datagram.senderAddress())) {
            noteDropped(m_refusedManage);
            return;
        }
        if (data.size() != MANAGE_RECORD_BYTES) {
            noteDropped(m_wrongSizeManage);
            return;
        }
        const int id = qFromLittleEndian<qint16>(data.constData());
        emit newClassificationData({{id, id}});
    });
}

void DataNetworkWorker::onTimerCheckPackets()
{
    const qint64 now = m_clock.elapsed();
    // What a flood left untold is told once it is over.
    for (DroppedCount *dropped : {&m_foreignDatagrams, &m_unknownAnswers, &m_partialRecords, &m_refusedManage,
                                   &m_wrongSizeManage}) {
        if (now - dropped->lastNoteMs >= DROPPED_NOTE_INTERVAL_MS)
            flushDropped(*dropped);
    }
    // Runs backwards because remove(i) shifts only later entries, which have been checked already.
    for (int i = m_sent.size() - 1; i >= 0; --i) {
        SEND_PACKET_INFO &info = m_sent[i];
        if (info.deadline >= now)
            continue;
        switch (info.kind) {
        case KindStimulus:
        case KindNewCycle:
            // A new cycle's answer carries nothing; kept until then, each flashing start would hold an
            // epoch-sized packet for good when the classifier never answers it.
            qDebug() << "DataNetworkWorker:" << (info.kind == KindStimulus ? "stimulus" : "new-cycle")
                     << "packet" << info.number << "unanswered, dropped";
            if (info.kind == KindStimulus) {
                if (m_lateStimuli.size() >= MAX_LATE_STIMULI)
                    m_lateStimuli.removeFirst();
                // Must come before m_sent.remove(i), after which info no longer refers to this
                // packet.
                m_lateStimuli.append(info.number);
            }
            m_sent.remove(i);
            break;
        case KindReset:
        case KindGetResult:
            // Repeated until answered, with the same bytes and number, so an answer to any of the
            // sendings clears the one entry. Counting from now keeps a late check from causing
            // several repeats in a row.
            info.deadline = now + m_resendInterval;
            writeToClassifier(info);
            break;
        default:
            break;
        }
    }
}

QStringList DataNetworkWorker::getAllHostAddresses()
{
    QStringList out;
    const QList<QHostAddress> all = QNetworkInterface::allAddresses();
    for (const QHostAddress &address : all)
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            out << address.toString();
    return out;
}

QHostAddress DataNetworkWorker::getLocalAdress()
{
    // With several network adapters the first match in the system's order decides; without an IPv4
    // address other than localhost the result is null.
    const QList<QHostAddress> all = QNetworkInterface::allAddresses();
    for (const QHostAddress &address : all)
        if (address.protocol() == QAbstractSocket::IPv4Protocol && address != QHostAddress::LocalHost)
            return address;
    return QHostAddress();
}
