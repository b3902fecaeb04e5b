/*
 * Talks to a headset through m_socket: sends text commands and cuts the incoming bytes into
 * packets. PollStream gathers bytes in m_buffer, takes the time sync and the header first, then
 * checks each data packet and hands its payload to a decoder; ProcessData records it raw, decodes
 * it and reports the samples to the owner. SendStart makes a new time sync and header due.
 * Alongside, NoteArrival ties positions in the byte stream to arrival times, so a packet's age is
 * known while it is decoded. Bytes added to m_buffer must therefore be added to m_bytesTaken too.
 */
#include "vesk8device.h"

#include <QDebug>

#include <rapidjson/document.h>

#include <array>
#include <cmath>
#include <cstring>


namespace {

const char MAGIC_BYTES[4] = {'\xAA', '\x55', '\xAA', '\x55'};

quint32 readLe32(const unsigned char *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

quint16 readLe16(const unsigned char *p)
{
    return quint16(p[0] | (p[1] << 8));
}

// The register after a 32-bit shift through the non-reflected polynomial 0x04C11DB7 is linear in the
// register: table[k][x] is the shifted value of x placed in byte k, so one word costs four lookups.
using CrcTables = std::array<std::array<quint32, 256>, 4>;

CrcTables makeCrcTables()
{
    CrcTables tables{};
    for (int k = 0; k < 4; ++k) {
        for (quint32 x = 0; x < 256; ++x) {
            quint32 r = x << (8 * k);
            for (int bit = 0; bit < 32; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
            tables[size_t(k)][x] = r;
        }
    }
    return tables;
}

// The stream's member values are text; anything else counts as absent.
const rapidjson::Value *stringMember(const rapidjson::Value &object, const char *name)
{
    const auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString())
        return nullptr;
    return &it->value;
}

QByteArray memberText(const rapidjson::Value &value)
{
    return QByteArray(value.GetString(), int(value.GetStringLength()));
}

// Channel c (1..8) sets this bit of the contact mask.
constexpr int CONTACT_BITS[8] = {2, 3, 5, 1, 4, 8, 6, 7};
constexpr double CONTACT_LIMIT_KOHM = 50.0;

} // namespace

Vesk8Device::Vesk8Device(EegDeviceOwner *owner)
    : BaseEegDevice(owner, 8)
{
    m_recordIdentification = QStringLiteral("Halvorsten Vesk8 record");
    m_writeEdf = false; // the headset's samples are 24-bit
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, &Vesk8Device::slot_OnSocketError);
    connect(&m_socket, &QAbstractSocket::disconnected, this, &Vesk8Device::slot_OnSocketDisconnected);
    // The poll takes the bytes up to a tick later; when they came is what the EEG clock needs.
    connect(&m_socket, &QIODevice::readyRead, this, &Vesk8Device::NoteArrival);
    connect(&m_socket, &QAbstractSocket::stateChanged, this, &Vesk8Device::OnSocketStateForWatch);
}

// Stop runs while the signals are still connected; they are cut before abort, so that its state
// change does not call into an object being destroyed.
Vesk8Device::~Vesk8Device()
{
    Stop();
    m_socket.disconnect(this);
    m_socket.abort();
}

void Vesk8Device::SendStart()
{
    if (!m_connected || m_socket.state() != QAbstractSocket::ConnectedState)
        return;
    // An open recording was begun with the header that is dropped below, and PollStream will wait
    // for a new one.
    if (m_started)
        StopRecord();
    ClearData();
    m_header.clear();
    m_timeSync.clear();
    const QString command = QString::asprintf("start -protect eeg.rate %i\r\n", m_rate);
    qDebug() << "start with:" << command;
    WriteCommand(command.toLocal8Bit());
}

void Vesk8Device::WriteCommand(const QByteArray &command)
{
    m_socket.write(command);
    // Hand the command to the system now: a close or the device's destruction may follow at once.
    m_socket.flush();
}

void Vesk8Device::Stop()
{
    CancelAttempt();
    ++m_attemptNumber; // withdraws a result not yet reported
    m_connectState = EegConnectState::Idle;
    if (m_connected && m_socket.state() == QAbstractSocket::ConnectedState) {
        if (m_started) {
            qDebug() << "Vesk8Device::Stop";
            StopRecord();
            m_started = false;
        }
        ClearData();
        // Cleared before the close: slot_OnSocketDisconnected may run from inside it and then
        // finds no stream or recording left to end.
        m_connected = false;
        WriteCommand(QByteArrayLiteral("stop\r\n"));
        m_socket.close();
    }
    if (m_owner)
        m_owner->ReportStopped();
}

QStringList Vesk8Device::MontageLabels(int row)
{
    static const QStringList rows[3] = {
        {"Po7", "O1", "Oz", "P3", "Pz", "P4", "O2", "Po8"},
        {"Fp1", "Fp2", "F7", "F8", "F3", "F4", "O1", "O2"},
        {"Fp1", "Fz", "C3", "C4", "F3", "F4", "Cz", "Pz"},
    };
    return rows[(row >= 0 && row < 3) ? row : 0];
}

// Needs a running stream whose header has been taken completely, since the header goes to the
// record. A failed start leaves m_recording false, so the call can be repeated.
bool Vesk8Device::StartRecord(const QString &path, const QString &patient)
{
    if (!m_connected || !m_started || m_recording || m_header.size() != m_headerLength) {
        qDebug() << "Vesk8Device::StartRecord: refused, the stream has no header yet or a recording is open";
        return false;
    }
    QMutexLocker lock(&m_recordMutex);
    m_recording = m_record.Start(path, m_header, patient, m_recordIdentification, MontageLabels(m_montageRow));
    return m_recording;
}

// Does nothing unless connected, started and recording, so callers end the recording before they
// clear m_started or m_connected.
void Vesk8Device::StopRecord()
{
    if (!m_connected || !m_started || !m_recording)
        return;
    QMutexLocker lock(&m_recordMutex);
    EndRecording();
    m_recording = false;
    m_paused = false;
}

// StopRecord calls this with m_recordMutex held, so it takes no lock itself.
void Vesk8Device::EndRecording()
{
    m_record.End();
    m_paused = false;
}

void Vesk8Device::AppendRecord(const unsigned char *payload, int size)
{
    QMutexLocker lock(&m_recordMutex);
    if (!m_recording || m_paused || !m_record.IsOpen())
        return;
    if (!m_record.Append(payload, size)) {
        // After a failed write, later packets are still decoded and reported but no longer
        // recorded.
        m_recording = false;
        m_paused = false;
    }
}

// Only notes the wish, one bit per channel: {0, 3} gives 1 + 8 = 9. FillSampleMaps answers it from
// the next packet it handles and clears the mask, so one call yields one report. Numbers outside 0
// to 9 are ignored, and an empty set yields no report.
bool Vesk8Device::StartImpedanceCheck(const QSet<int> &channels)
{
    if (!m_owner)
        return false;
    if (m_started && m_connected && m_socket.state() == QAbstractSocket::ConnectedState) {
        m_impedanceMask = 0;
        for (int i = 0; i < 10; ++i)
            if (channels.contains(i))
                m_impedanceMask |= 1u << i;
        m_owner->ReportImpedanceCheckStart();
        return true;
    }
    m_owner->ReportImpedanceCheckFail();
    return false;
}

// Withdraws a check that no packet has answered yet.
void Vesk8Device::StopImpedanceCheck()
{
    if (m_started && m_connected && m_socket.state() == QAbstractSocket::ConnectedState) {
        m_impedanceMask = 0;
        if (m_owner)
            m_owner->ReportImpedanceCheckStop();
    }
}

// Repeats the last percentage ReadAnnotation found; nothing is asked of the headset.
void Vesk8Device::UpdateBatteryStatus()
{
    if (m_started && m_owner)
        m_owner->ReportBatteryState(m_batteryPercent);
}

void Vesk8Device::SynchronizationWithNTP()
{
    if (!m_connected || m_socket.state() != QAbstractSocket::ConnectedState)
        return;
    const QByteArray command = QByteArrayLiteral("sync\r\n");
    qDebug() << "synchronization:" << command;
    WriteCommand(command);
}

// Other rates change nothing. Rate and payload length are set before SendStart, which sends m_rate
// and begins the stream anew, ending a running recording. While not connected, SendStart returns
// at once and the values wait for a later start.
void Vesk8Device::SetDataTranslationRate(int rate)
{
    int index;
    switch (rate) {
    case 250: index = 0; break;
    case 500: index = 1; break;
    case 1000: index = 2; break;
    default:
        qDebug() << "Vesk8Device::SetDataTranslationRate: rate ignored:" << rate;
        return;
    }
    m_rate = rate;
    m_payloadLength = m_payloadLengths[index];
    SendStart();
}

int Vesk8Device::GetRate()
{
    return m_rate;
}

void Vesk8Device::slot_OnSocketDisconnected()
{
    qDebug() << "slot_OnSocketDisconnected";
    if (m_started) {
        StopRecord();
        m_started = false;
    }
    ClearData();
    m_connected = false;
    if (m_connectState == EegConnectState::Connected)
        m_connectState = EegConnectState::Idle;
    m_socket.close();
}

void Vesk8Device::slot_OnSocketError(QAbstractSocket::SocketError socketError)
{
    qDebug() << "Vesk8Device::slot_OnSocketError" << socketError << m_socket.errorString();
}

void Vesk8Device::slot_OnNewDataOnSocket()
{
    // Nothing connects it; were it connected, the arrival times must still find their bytes.
    const QByteArray bytes = m_socket.readAll();
    m_buffer.append(bytes);
    m_bytesTaken += bytes.size();
}

// Starts from all ones and applies no final inversion. Each byte enters as a whole 32-bit word, so
// the usual byte-wise CRC-32 gives other values.
quint32 Vesk8Device::Crc32(const unsigned char *data, int size)
{
    static const CrcTables t = makeCrcTables();
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 0; i < size; ++i) {
        // The word 00 00 00 b enters the low byte; then the whole register moves 32 bits on.
        const quint32 v = crc ^ data[i];
        crc = t[0][v & 0xFF] ^ t[1][(v >> 8) & 0xFF] ^ t[2][(v >> 16) & 0xFF] ^ t[3][v >> 24];
    }
    return crc;
}

const char *Vesk8Device::CheckCodeText(int code)
{
    switch (code) {
    case CHECK_OK: return "No error";
    case CHECK_ID: return "Error ID";
    case CHECK_LENGTH: return "Error Length";
    case CHECK_TYPE: return "Error Type";
    case CHECK_CRC: return "Error CRC32";
    case CHECK_COUNTER: return "Error Counter";
    default: return "Unknown error";
    }
}

// Packet layout: magic in bytes 0 to 3, length in 4 and 5, type in 6, counter in 7, payload from
// 8, checksum in the last four. The caller must hold length bytes. The counter is checked last, so
// CHECK_COUNTER means the packet itself is intact, and PollStream relies on that to accept it.
int Vesk8Device::ValidatePacket(const unsigned char *packet, int length, int type) const
{
    if (readLe32(packet) != PACKET_MAGIC)
        return CHECK_ID;
    if (readLe16(packet + 4) != length)
        return CHECK_LENGTH;
    if (packet[6] != type)
        return CHECK_TYPE;
    if (Crc32(packet, length - 4) != readLe32(packet + length - 4))
        return CHECK_CRC;
    // The cast wraps the expected value: after 255 comes 0.
    if (!m_headerPhase && packet[7] != quint8(m_prevCounter + 1))
        return CHECK_COUNTER;
    return CHECK_OK;
}

bool Vesk8Device::MagicAtFront() const
{
    return m_buffer.size() >= 4 && std::memcmp(m_buffer.constData(), MAGIC_BYTES, 4) == 0;
}

int Vesk8Device::Resynchronise(int packetLength)
{
    // Same as dropping one byte, then one more while a whole packet remains without a magic in front.
    int drop = 1;
    // The last place where a whole packet could still begin. With 130 bytes and packets of 100
    // that is 30: a magic at 12 drops 12 bytes; none up to 30 drops 31 and leaves 99 to await more
    // data.
    const int lastStart = m_buffer.size() - packetLength;
    if (lastStart >= 1) {
        const int found = m_buffer.indexOf(QByteArray::fromRawData(MAGIC_BYTES, 4), 1);
        drop = (found >= 1 && found <= lastStart) ? found : lastStart + 1;
    }
    drop = qMin(drop, m_buffer.size());
    // m_bytesTaken stays as it is, because the front's stream position is that count less the
    // buffer's size.
    m_buffer.remove(0, drop);
    return drop;
}

void Vesk8Device::ReportRejection(const char *what, int code, int skipped, int counter, int previous)
{
    const bool magic = MagicAtFront();
    QString line = QStringLiteral("%1 validation failed! code: %2 (%3), skiped %4 %5")
                       .arg(QLatin1String(what))
                       .arg(code)
                       .arg(QLatin1String(CheckCodeText(code)))
                       .arg(skipped)
                       .arg(magic ? QStringLiteral("bytes to correct ID") : QStringLiteral("bytes"));
    if (counter >= 0)
        line += QStringLiteral(", counter: %1 prevCounter: %2").arg(counter).arg(previous);
    qDebug().noquote() << line;
}

void Vesk8Device::OnSocketStateForWatch(QAbstractSocket::SocketState state)
{
    if (state == QAbstractSocket::ConnectedState) {
        // Everything up to here counts as noted, so the queue lengths of later wakes are measured
        // from this point.
        m_notedEnd = m_bytesTaken + m_socket.bytesAvailable();
        m_arrivalWatch.watch(m_socket.socketDescriptor());
    } else {
        m_arrivalWatch.unwatch();
    }
}

// Adds pairs of stream position and time to m_arrivals, positions strictly rising. With m_notedEnd
// 1000, a wake at 5000 with 300 bytes queued and 1500 bytes received in all, the entries are 1300
// at 5000 and 1500 at the present time.
void Vesk8Device::NoteArrival()
{
    const qint64 end = m_bytesTaken + m_socket.bytesAvailable();
    const std::vector<SocketArrivalWatch::Wake> wakes = m_arrivalWatch.take();
    auto note = [this](qint64 endOffset, qint64 steadyUs) {
        if (!m_arrivals.empty() && m_arrivals.back().endOffset >= endOffset)
            return;
        m_arrivals.push_back({endOffset, steadyUs});
        // Bytes nobody polls for: their times are of no use.
        constexpr size_t KEPT = 1024;
        if (m_arrivals.size() > KEPT)
            m_arrivals.pop_front();
    };
    // A wake taken now came after the last note, so it counted its queue from that read or this
    // one: either way the bytes up to the last note's end plus its count had come by its time.
    for (const SocketArrivalWatch::Wake &wake : wakes) {
        if (wake.queuedBytes > 0)
            note(std::min(m_notedEnd + wake.queuedBytes, end), wake.steadyUs);
    }
    // The rest were read before this note: late perhaps, never early.
    note(end, SocketArrivalWatch::steadyUs());
    m_notedEnd = end;
}

// Must run while the packet is still at the buffer's front. With 5000 bytes taken, 800 in the
// buffer and a packet of 300, the packet ends at 4500; the first entry reaching that far dates its
// last byte. The entry stays, as further packets may end within it.
void Vesk8Device::TakeArrivalOfFront(int packetLength)
{
    const qint64 end = m_bytesTaken - m_buffer.size() + packetLength;
    while (!m_arrivals.empty() && m_arrivals.front().endOffset < end)
        m_arrivals.pop_front();
    // Bytes that came with no report of their own are taken as having come now: late, never early.
    m_dataArrivedUs = m_arrivals.empty() ? -1 : m_arrivals.front().steadyUs;
}

// An unknown arrival gives age 0, as for a replayed packet. PollStream clears the time after each
// decode, so the value holds only during one.
qint64 Vesk8Device::DataAgeUs() const
{
    return m_dataArrivedUs < 0 ? 0 : qMax<qint64>(0, SocketArrivalWatch::steadyUs() - m_dataArrivedUs);
}

void Vesk8Device::UpdateData()
{
    PollStream("time sync processed", "header processed",
               [this](unsigned char *payload, const int &size) { ProcessData(payload, size); });
}

void Vesk8Device::PollStream(const char *timeSyncText, const char *headerText, const PayloadDecoder &decode)
{
    // A receiver that spins the event loop must not make a nested poll consume the same packet again.
    if (m_polling || !m_started || !m_socket.isOpen())
        return;
    const QByteArray incoming = m_socket.readAll();
    if (incoming.isEmpty())
        return;
    // Clears m_polling on every later way out, including the early returns for incomplete data.
    struct PollGuard {
        bool &flag;
        ~PollGuard() { flag = false; }
    } guard{m_polling};
    m_polling = true;
    m_buffer.append(incoming);
    m_bytesTaken += incoming.size();
    // The header loop sets this again, and it stays set for the rest of that poll, so data packets
    // taken along with the header pass without a counter check.
    m_headerPhase = false;

    if (m_timeSync.size() < m_timeSyncLength) {
        if (m_buffer.size() < m_timeSyncLength)
            return;
        // Copied, not removed: the bytes stay in front, and the header loop steps past whatever is
        // not a valid header.
        m_timeSync = m_buffer.left(m_timeSyncLength);
        qDebug() << timeSyncText;
        qDebug() << m_timeSync;
    }

    while (m_started && m_header.size() < m_headerLength) {
        m_headerPhase = true;
        const int packetLength = m_headerLength + FRAME_OVERHEAD;
        if (m_buffer.size() < packetLength)
            return;
        qDebug() << headerText;
        const int code = ValidatePacket(reinterpret_cast<const unsigned char *>(m_buffer.constData()),
                                        packetLength, PACKET_TYPE_HEADER);
        if (code == CHECK_OK) {
            m_header.append(m_buffer.constData() + 8, m_headerLength);
            m_buffer.remove(0, packetLength);
        } else {
            const int skipped = Resynchronise(packetLength);
            ReportRejection("header", code, skipped);
        }
    }

    // decode reaches the owner, which may stop the stream or change the rate, so the flag and the
    // payload length are read afresh for each packet.
    while (m_started && m_buffer.size() >= m_payloadLength + FRAME_OVERHEAD) {
        const int packetLength = m_payloadLength + FRAME_OVERHEAD;
        unsigned char *packet = reinterpret_cast<unsigned char *>(m_buffer.data());
        const int code = ValidatePacket(packet, packetLength, PACKET_TYPE_DATA);
        // Taken now, because Resynchronise shifts the buffer and packet then no longer points at
        // these bytes.
        const quint8 counter = packet[7];
        // A wrong counter speaks of the packets before this one; its own checksum held, so it is
        // logged and decoded as usual.
        if (code == CHECK_OK || code == CHECK_COUNTER) {
            if (code == CHECK_COUNTER)
                ReportRejection("data", code, 0, counter, m_prevCounter);
            m_prevCounter = counter;
            m_replaysInRow = 0;
            TakeArrivalOfFront(packetLength);
            decode(packet + 8, m_payloadLength);
            // A later replay has no arrival of its own and must not inherit this one.
            m_dataArrivedUs = -1;
            m_buffer.remove(0, packetLength);
        } else {
            const int skipped = Resynchronise(packetLength);
            ReportRejection("data", code, skipped, counter, m_prevCounter);
            // A replay bridges a damaged packet or two; a stream of damaged ones is lost data, so
            // the silence shows and the link is made again.
            if (m_lastGoodPayload.size() == m_payloadLength && m_prevCounter != counter) {
                // Once noted, a further rejection showing the same counter value brings no second
                // replay.
                m_prevCounter = counter;
                if (m_replaysInRow < MAX_REPLAYS_IN_ROW) {
                    ++m_replaysInRow;
                    // A copy, since the decoder takes writable bytes and TakePayload writes to
                    // m_lastGoodPayload. ProcessData records the replay like a received packet.
                    QByteArray replay = m_lastGoodPayload;
                    decode(reinterpret_cast<unsigned char *>(replay.data()), replay.size());
                } else if (m_replaysInRow++ == MAX_REPLAYS_IN_ROW) {
                    // The test above steps the count past the limit, so this is logged once until
                    // an accepted packet resets it.
                    qDebug("Vesk8Device: more than %d damaged data packets in a row, no further replay",
                           MAX_REPLAYS_IN_ROW);
                }
            }
        }
    }
}

void Vesk8Device::KeepLastGoodPayload(const unsigned char *payload, int size)
{
    // memcpy must not be given overlapping ranges, so the kept payload handed back in is left as
    // it is.
    if (reinterpret_cast<const char *>(payload) == m_lastGoodPayload.constData())
        return;
    m_lastGoodPayload.resize(size);
    std::memcpy(m_lastGoodPayload.data(), payload, size_t(size));
}

// The size is checked before anything is kept or written, so a payload of another length reaches
// neither the replay copy nor the recording.
bool Vesk8Device::TakePayload(const unsigned char *payload, int size, int expected, const char *decoder)
{
    if (size != expected) {
        qDebug("%s: payload of %d bytes at rate %d ignored", decoder, size, m_rate);
        return false;
    }
    KeepLastGoodPayload(payload, size);
    AppendRecord(payload, size);
    return true;
}

// 24-bit little-endian two's complement: FF FF FF reads 16777215 and becomes -1; 00 00 80 becomes
// -8388608.
int Vesk8Device::DecodeSample(const unsigned char *bytes)
{
    int raw = int(bytes[0]) | (int(bytes[1]) << 8) | (int(bytes[2]) << 16);
    if (raw > 8388607)
        raw -= 16777216;
    return raw;
}

// Each limit belongs to the next step: 10.0 gives 2, and 40.0 or more gives 0.
int Vesk8Device::ImpedanceStatus(double kOhm)
{
    if (kOhm < 10.0)
        return 1;
    if (kOhm < 20.0)
        return 2;
    if (kOhm < 40.0)
        return 3;
    return 0;
}

// Takes the JSON text up to its first NUL, or the whole block without one, and returns the block
// time. Text that does not parse or lacks the time gives 0; a missing version or battery value
// leaves the one known before. Battery text that is no number counts as 0.
double Vesk8Device::ReadAnnotation(const unsigned char *block, int size)
{
    const void *nul = std::memchr(block, 0, size_t(size));
    const size_t length = nul ? size_t(static_cast<const unsigned char *>(nul) - block) : size_t(size);

    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(reinterpret_cast<const char *>(block), length);
    if (doc.HasParseError() || !doc.IsObject())
        return 0.0;

    if (const rapidjson::Value *fw = stringMember(doc, "FW Version"))
        m_firmware = QString::fromUtf8(memberText(*fw));
    if (const rapidjson::Value *battery = stringMember(doc, "Battery %")) {
        m_batteryPercent = memberText(*battery).toInt();
        if (m_owner)
            m_owner->ReportBatteryState(m_batteryPercent);
    }
    if (const rapidjson::Value *time = stringMember(doc, "Block's Time"))
        return memberText(*time).toDouble();
    return 0.0;
}

// The raw bytes are recorded before any decoding. Samples lie channel after channel, so sample i
// of channel c begins SAMPLE_BYTES * (n * c + i) bytes in, and the loop regroups them by moment. A
// wrong size returns false with the outputs untouched.
bool Vesk8Device::DecodeCommonPart(const unsigned char *payload, int size, const PayloadFormat &format,
                                   QVector<VESK8_CHANNELS_DATA> &samples, VESK8_RX_DATA &impedance, double &blockTime)
{
    const int n = SamplesPerPacket();
    if (!TakePayload(payload, size, PayloadLengthFor(n, format), format.decoder))
        return false;
    samples.resize(n);
    for (int c = 0; c < EEG_CHANNELS; ++c) {
        const unsigned char *channel = payload + SAMPLE_BYTES * n * c;
        for (int i = 0; i < n; ++i)
            samples[i].channel[c] = ((DecodeSample(channel + SAMPLE_BYTES * i) * EEG_FACTOR) / format.eegDivisor) / 1000;
    }
    const unsigned char *impedances = payload + ImpedanceOffset(n);
    // Cuts to one decimal instead of rounding: a product of 123.9 becomes 12.3.
    for (int j = 0; j < IMPEDANCE_CHANNELS; ++j)
        impedance.channel[j] = std::trunc(DecodeSample(impedances + SAMPLE_BYTES * j) * format.impedanceFactor) / 10;
    blockTime = ReadAnnotation(payload + size - ANNOTATION_LENGTH, ANNOTATION_LENGTH);
    return true;
}

bool Vesk8Device::BuildSampleMaps(const QVector<VESK8_CHANNELS_DATA> &samples, const VESK8_RX_DATA &impedance,
                                  double blockTime, KELTO_EEG_DATA_LIST &list)
{
    // FillSampleMaps also answers an impedance check, so without this data type the request stays
    // open.
    if (!(m_dataTypeBits & DATA_TYPE_SAMPLES))
        return false;
    FillSampleMaps(samples, impedance, blockTime, list);
    return true;
}

void Vesk8Device::ProcessData(unsigned char *payload, const int &size)
{
    static constexpr PayloadFormat format{"Vesk8Device::ProcessData", ANNOTATION_LENGTH, EEG_DIVISOR, IMPEDANCE_FACTOR};
    VESK8_FRAME_DATA frame;
    frame.accelerometer.resize(5);
    frame.impedance.resize(1);
    double blockTime = 0;
    KELTO_EEG_DATA_LIST samples;
    if (DecodeCommonPart(payload, size, format, frame.samples, frame.impedance[0], blockTime)
        && BuildSampleMaps(frame.samples, frame.impedance[0], blockTime, samples))
        EmitSamples(samples);
}

// Makes one map per sample: keys 1 to 8 hold the channels, 9 the contact mask, 10 the time. The
// packet's first map also carries the ten impedances under 12 to 21; key 11 is left out.
void Vesk8Device::FillSampleMaps(const QVector<VESK8_CHANNELS_DATA> &samples, const VESK8_RX_DATA &impedance,
                                 double blockTime, KELTO_EEG_DATA_LIST &list)
{
    // The packet carries one impedance sample: it gives the contact mask of every map and the report.
    int contactMask = 0;
    IMPEDANCE_CHANNELS_INFO_LIST report;
    for (int j = 0; j < 10; ++j) {
        const double kOhm = impedance.channel[j];
        // The bit number comes from CONTACT_BITS: contact on channels 1 and 4 alone sets bits 2
        // and 1, giving 6. The last two impedances have no bit.
        if (j < 8 && kOhm <= CONTACT_LIMIT_KOHM)
            contactMask |= 1 << CONTACT_BITS[j];
        if (m_impedanceMask & (1u << j)) {
            IMPEDANCE_CHANNEL_INFO info;
            info.channel = j;
            info.status = ImpedanceStatus(kOhm);
            info.value.setNum(kOhm, 'g', 6);
            report.append(info);
        }
    }
    if (m_impedanceMask != 0) {
        // Cleared before the report, so a new check started from within the callback is not wiped
        // out.
        m_impedanceMask = 0;
        if (m_owner)
            m_owner->ReportImpedanceCallback(report);
    }

    list.reserve(list.size() + samples.size());
    for (int s = 0; s < samples.size(); ++s) {
        // Keys go in ascending order, so each insertion at the end costs no search.
        QMap<int, double> map;
        for (int c = 0; c < 8; ++c)
            map.insert(map.cend(), c + 1, samples[s].channel[c]);
        map.insert(map.cend(), 9, contactMask);
        map.insert(map.cend(), 10, blockTime + 2 * s);
        if (s == 0)
            for (int j = 0; j < 10; ++j)
                map.insert(map.cend(), 12 + j, impedance.channel[j]);
        list.append(map);
    }
}

// The second list is empty here, so asking for it alone reports nothing; asking for both uses the
// two-list call with an empty first list.
void Vesk8Device::EmitSamples(const KELTO_EEG_DATA_LIST &samples)
{
    if (!m_owner)
        return;
    const KELTO_EEG_DATA_LIST second; // no decoder of this headset fills it
    const bool wantSamples = m_dataTypeBits & DATA_TYPE_SAMPLES;
    const bool wantSecond = m_dataTypeBits & DATA_TYPE_SECOND_LIST;
    if (wantSamples && wantSecond) {
        if (!second.isEmpty() || !samples.isEmpty())
            m_owner->ReportData(second, samples);
    } else if (wantSamples) {
        if (!samples.isEmpty())
            m_owner->ReportData(samples);
    } else if (!second.isEmpty()) {
        m_owner->ReportData(second);
    }
}

// Returns a table of 22 rows, built on the first call and shared by later ones. It is static, so
// callers must not free it, and a change they make is seen by the next.
EDF_HEADER_RECORD *Vesk8Device::GetChannelsInfo(int &count)
{
    static const QString channelPhysicalMin = QStringLiteral("-8388608");
    static const QString channelPhysicalMax = QStringLiteral("8388607");
    static const QString channelDigMin = QStringLiteral("-8388608");
    static const QString channelDigMax = QStringLiteral("8388607");
    static const QString channelPrefiltering = QStringLiteral("No filtering");
    static EDF_HEADER_RECORD *table = [] {
        static EDF_HEADER_RECORD rows[22];
        const QString electrode = QStringLiteral("EEG electrode");
        auto fill = [&](int row, const char *samples, const QString &label, const char *dimension) {
            rows[row] = {QString::fromLatin1(samples), electrode, label, channelPhysicalMin, channelPhysicalMax,
                         channelDigMin, channelDigMax, QString::fromLatin1(dimension), channelPrefiltering};
        };
        for (int i = 0; i < 8; ++i)
            fill(i, "50", QStringLiteral("ADS_ch%1").arg(i + 1), "mV");
        fill(8, "5", QStringLiteral("ACC_X"), "mg");
        fill(9, "5", QStringLiteral("ACC_Y"), "mg");
        fill(10, "5", QStringLiteral("ACC_Z"), "mg");
        for (int i = 0; i < 8; ++i)
            fill(11 + i, "1", QStringLiteral("EEG_RX_ch%1").arg(i + 1), "kOhm");
        fill(19, "1", QStringLiteral("EEG_RX_ref"), "kOhm");
        fill(20, "1", QStringLiteral("EEG_RX_N"), "kOhm");
        const QString annotations = QStringLiteral("BDF Annotations");
        rows[21] = {QStringLiteral("30"), annotations, annotations, QStringLiteral("-2"), QStringLiteral("1"),
                    QStringLiteral("-32768"), QStringLiteral("32767"), QString(), QString()};
        return rows;
    }();
    count = 22;
    return table;
}
