#pragma once
// Shared by the headset harnesses: each input is a byte stream that a headset on a real loopback
// connection writes to the device in chunks, and the device is polled as the programs poll it.
//
// Input: byte 0 holds the options (bits 0-1 the rate, 2 an impedance check, 3 a recording once the
// header is in, 4 the second sample list, 6 the montage row of the map headset, 5 the CRCs of the packets in the stream made right, so that
// the fuzzer reaches the payload decoders), byte 1 seeds the chunk sizes (0: one chunk), the rest is
// the stream.

#include "fuzzsupport.h"
#include "keltoeegdevice.h"
#include "vesk8device.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstring>

namespace headsetstream {

constexpr int WAIT_MS = 1000;
constexpr int MAX_STREAM = 64 * 1024;

// Reaches the device's link the way Start does, without its wait for the first bytes.
template <class Device>
class StreamedDevice : public Device
{
public:
    using Device::Device;

    bool open(quint16 port, int rate)
    {
        this->m_socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        if (!this->m_socket.waitForConnected(WAIT_MS))
            return false;
        this->m_connected = true;
        this->SetDataTranslationRate(rate);
        this->m_started = true;
        return true;
    }

    QTcpSocket &link() { return this->m_socket; }
    int headerLength() const { return this->m_headerLength; }
    int payloadLength() const { return this->m_payloadLength; }
    int timeSyncLength() const { return this->m_timeSyncLength; }
};

// Every magic followed by a whole packet of its type gets the CRC that the packet's bytes call for.
inline void sealPackets(QByteArray &stream, int from, int headerLength, int payloadLength)
{
    static const char magic[4] = {'\xAA', '\x55', '\xAA', '\x55'};
    int p = qMax(0, from);
    while (p + 8 <= stream.size()) {
        if (std::memcmp(stream.constData() + p, magic, 4) != 0) {
            ++p;
            continue;
        }
        const int type = quint8(stream.at(p + 6));
        const int length = (type == Vesk8Device::PACKET_TYPE_HEADER ? headerLength : payloadLength)
                           + Vesk8Device::FRAME_OVERHEAD;
        if (p + length > stream.size()) {
            ++p;
            continue;
        }
        auto *packet = reinterpret_cast<unsigned char *>(stream.data() + p);
        const quint32 crc = Vesk8Device::Crc32(packet, length - 4);
        for (int i = 0; i < 4; ++i)
            packet[length - 4 + i] = static_cast<unsigned char>(crc >> (8 * i));
        p += length;
    }
}

template <class Device, class... Args>
int run(const uint8_t *data, size_t size, const int (&rates)[4], Args... deviceArgs)
{
    if (size < 2 || size > size_t(MAX_STREAM))
        return -1;
    static QTcpServer server;
    if (!server.isListening() && !server.listen(QHostAddress(QHostAddress::LocalHost), 0))
        std::abort();

    const int options = data[0];
    quint32 chunkSeed = data[1];
    QByteArray stream = fuzzsupport::bytes(data + 2, size - 2);

    KeltoEegDevice owner;
    StreamedDevice<Device> device(&owner, deviceArgs...);
    device.SetDataTypeBits(BaseEegDevice::DATA_TYPE_SAMPLES
                           | ((options & 0x10) ? BaseEegDevice::DATA_TYPE_SECOND_LIST : 0));
    if (!device.open(server.serverPort(), rates[options & 3]) || !server.waitForNewConnection(WAIT_MS))
        std::abort();
    QTcpSocket *headset = server.nextPendingConnection();
    if (!headset)
        std::abort();
    if (options & 0x20)
        sealPackets(stream, device.timeSyncLength(), device.headerLength(), device.payloadLength());
    if (options & 0x04)
        device.StartImpedanceCheck({0, 3, 8, 9});
    const QString recording = QStringLiteral("record.bdf");
    QFile::remove(recording);

    int written = 0;
    int received = 0;
    auto poll = [&] {
        received += int(device.link().bytesAvailable());
        device.UpdateData();
        if ((options & 0x08) && !device.IsRecording() && device.HeaderBlock().size() == device.headerLength())
            device.StartRecord(recording, QStringLiteral("fuzz"));
    };
    while (written < stream.size()) {
        int chunk = stream.size() - written;
        if (chunkSeed != 0) {
            chunkSeed = chunkSeed * 1103515245u + 12345u;
            chunk = qMin(chunk, 1 + int((chunkSeed >> 16) % 3000));
        }
        if (headset->write(stream.constData() + written, chunk) != chunk)
            std::abort();
        headset->flush();
        written += chunk;
        device.link().waitForReadyRead(WAIT_MS);
        poll();
    }
    while (received < written && (device.link().bytesAvailable() > 0 || device.link().waitForReadyRead(WAIT_MS)))
        poll();
    device.Stop();
    delete headset;
    return 0;
}

} // namespace headsetstream
