// The connection of Vesk8Device to its headset: the blocking start and the one run on the socket's
// events. Both end the same way: the link up, the start command sent, the stream started.

#include "vesk8device.h"

#include <QDebug>
#include <QNetworkProxy>

bool Vesk8Device::MayStart() const
{
    return !m_connected && m_socket.state() == QAbstractSocket::UnconnectedState
           && m_connectState != EegConnectState::Connecting;
}

void Vesk8Device::ResetStreamFor(const QString &address, QString &host, quint16 &port)
{
    m_header.clear();
    m_timeSync.clear();
    m_buffer.clear();
    m_arrivals.clear();
    m_lastGoodPayload.clear();
    m_replaysInRow = 0;

    host = address.trimmed();
    port = DEFAULT_PORT;
    if (host.count(QLatin1Char(':')) == 1) {
        bool ok = false;
        const quint16 given = host.section(QLatin1Char(':'), 1).toUShort(&ok);
        if (ok && given > 0) {
            port = given;
            host = host.section(QLatin1Char(':'), 0, 0);
        }
    }
    m_socket.setProxy(QNetworkProxy::NoProxy);
}

bool Vesk8Device::CompleteStart()
{
    // A link that closed during the wait for the first bytes cannot carry a stream; a device marked
    // started on it would refuse every later start.
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        m_connected = true;
        SetDataTranslationRate(m_rate);
        if (m_connected) {
            m_started = true;
            m_connectState = EegConnectState::Connected;
            return true;
        }
    }
    qDebug() << "Vesk8Device: the headset closed the link before the stream started";
    m_connected = false;
    m_socket.abort();
    m_connectState = EegConnectState::Failed;
    return false;
}

void Vesk8Device::SetConnectTimeouts(int connectMs, int firstBytesMs)
{
    m_connectTimeoutMs = qMax(0, connectMs);
    m_firstBytesTimeoutMs = qMax(0, firstBytesMs);
}

bool Vesk8Device::Start(const QString &address)
{
    if (!MayStart())
        return false;
    QString host;
    quint16 port = DEFAULT_PORT;
    ResetStreamFor(address, host, port);
    m_socket.connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    if (!m_socket.waitForConnected(m_connectTimeoutMs)) {
        qDebug() << "Vesk8Device::Start: no connection to" << host << port << m_socket.errorString();
        m_socket.abort();
        m_connectState = EegConnectState::Failed;
        return false;
    }
    m_socket.waitForReadyRead(m_firstBytesTimeoutMs);
    return CompleteStart();
}

bool Vesk8Device::StartAsync(const QString &address)
{
    if (!MayStart()) {
        qDebug() << "Vesk8Device::StartAsync: refused, an attempt runs or the link is up";
        return false;
    }
    QString host;
    quint16 port = DEFAULT_PORT;
    ResetStreamFor(address, host, port);
    m_connectState = EegConnectState::Connecting;
    m_attemptLinked = false;
    m_attemptAddress = QStringLiteral("%1:%2").arg(host).arg(port);
    if (!m_attemptTimer.isSingleShot()) {
        m_attemptTimer.setSingleShot(true);
        connect(&m_attemptTimer, &QTimer::timeout, this, &Vesk8Device::OnAttemptTimeout);
        connect(&m_socket, &QAbstractSocket::connected, this, &Vesk8Device::OnAttemptConnected);
        connect(&m_socket, &QAbstractSocket::stateChanged, this, &Vesk8Device::OnAttemptSocketState);
    }
    m_attemptTimer.start(m_connectTimeoutMs);
    // From the event loop, so that even a refusal known at once reaches the caller after it returns.
    const quint32 attempt = ++m_attemptNumber;
    QMetaObject::invokeMethod(
        this, [this, attempt, host, port] { BeginAttempt(attempt, host, port); }, Qt::QueuedConnection);
    return true;
}

void Vesk8Device::BeginAttempt(quint32 attempt, const QString &host, quint16 port)
{
    // An attempt stopped before its turn came must not connect for the one that followed it.
    if (attempt != m_attemptNumber || m_connectState != EegConnectState::Connecting
        || m_socket.state() != QAbstractSocket::UnconnectedState)
        return;
    m_socket.connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void Vesk8Device::OnAttemptConnected()
{
    if (m_connectState != EegConnectState::Connecting)
        return;
    m_attemptLinked = true;
    m_attemptTimer.start(m_firstBytesTimeoutMs);
    m_attemptFirstBytes = connect(&m_socket, &QIODevice::readyRead, this, [this] { EndAttempt(true); });
    if (m_socket.bytesAvailable() > 0)
        EndAttempt(true);
}

void Vesk8Device::OnAttemptSocketState(QAbstractSocket::SocketState state)
{
    if (m_connectState != EegConnectState::Connecting || state != QAbstractSocket::UnconnectedState)
        return;
    if (m_attemptLinked) {
        EndAttempt(true); // ends as the blocking start does when the headset hangs up in its wait
        return;
    }
    qDebug().noquote() << "Vesk8Device::StartAsync: no link to" << m_attemptAddress << m_socket.errorString();
    EndAttempt(false);
}

void Vesk8Device::OnAttemptTimeout()
{
    if (m_connectState != EegConnectState::Connecting)
        return;
    // Silence after connecting is no error: the polls await the stream.
    if (!m_attemptLinked)
        qDebug().noquote() << "Vesk8Device::StartAsync: no connection to" << m_attemptAddress << "within"
                           << m_connectTimeoutMs << "ms";
    EndAttempt(m_attemptLinked);
}

void Vesk8Device::EndAttempt(bool linked)
{
    if (m_connectState != EegConnectState::Connecting)
        return;
    m_attemptTimer.stop();
    disconnect(m_attemptFirstBytes);
    // Leaving Connecting first keeps the socket's signals during the rest out of the attempt.
    m_connectState = EegConnectState::Failed;
    bool started = false;
    if (linked)
        started = CompleteStart();
    else if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
    // Reported from the event loop: a receiver may delete the device, which must not happen while
    // the socket is inside one of its own signals. Stop or a new attempt before then withdraws it.
    const quint32 attempt = m_attemptNumber;
    QMetaObject::invokeMethod(
        this,
        [this, attempt, started] {
            if (attempt == m_attemptNumber && m_owner)
                m_owner->ReportConnectFinished(started);
        },
        Qt::QueuedConnection);
}

void Vesk8Device::CancelAttempt()
{
    if (m_connectState != EegConnectState::Connecting)
        return;
    m_attemptTimer.stop();
    disconnect(m_attemptFirstBytes);
    m_connectState = EegConnectState::Idle;
    m_socket.abort();
    qDebug() << "Vesk8Device: connection attempt ended by Stop";
}
