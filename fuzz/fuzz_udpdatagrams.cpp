// Both sockets of the classifier link take datagrams from the network. Each input goes, as one real
// loopback datagram, through the same slots the program uses: first to the answer socket as if the
// classifier sent it, then to the manage socket.
#include "datanetworkworker.h"
#include "fuzzsupport.h"

#include <QHostAddress>
#include <QUdpSocket>

namespace {

constexpr int WAIT_MS = 1000;

// The largest payload one UDP datagram over IPv4 can carry.
constexpr int MAX_DATAGRAM = 65507;

QUdpSocket *socketOnPort(DataNetworkWorker &link, quint16 port)
{
    for (QUdpSocket *socket : link.findChildren<QUdpSocket *>())
        if (socket->localPort() == port)
            return socket;
    return nullptr;
}

void deliver(QUdpSocket &from, QUdpSocket *to, const QByteArray &datagram)
{
    if (!to || from.writeDatagram(datagram, QHostAddress::LocalHost, to->localPort()) != datagram.size())
        std::abort();
    // Emits readyRead, and so runs the link's own slot, as soon as the datagram is there.
    to->waitForReadyRead(WAIT_MS);
}

void runOnce(const QByteArray &datagram)
{
    QUdpSocket classifier;
    if (!classifier.bind(QHostAddress(QHostAddress::LocalHost), 0))
        std::abort();
    DataNetworkWorker link;
    if (!link.init(QStringLiteral("127.0.0.1"), classifier.localPort(), QStringLiteral("127.0.0.1"), 0, 0))
        std::abort();
    QObject::connect(&link, &DataNetworkWorker::newClassificationData, [](const QMap<int, int> &cells) {
        if (cells.isEmpty() || cells.firstKey() < -0x8000 || cells.lastKey() > 0x7FFF)
            __builtin_trap();
    });

    // Packets 1 to 3 wait for answers, so that an answer can match one of each kind.
    link.sendResetCalibration(nullptr, 0);
    link.sendGetCalibrationResult(nullptr, 0);
    EegStimulData flash;
    flash.ids = {1, 2, 3};
    link.sendEegStimulData(nullptr, &flash);

    deliver(classifier, socketOnPort(link, link.localPort()), datagram);
    deliver(classifier, socketOnPort(link, link.managePort()), datagram);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > size_t(MAX_DATAGRAM))
        return -1;
    runOnce(fuzzsupport::bytes(data, size));
    // No event loop runs here: deliver what the sockets posted, as the program's loop would.
    QCoreApplication::sendPostedEvents();
    return 0;
}
