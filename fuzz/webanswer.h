#pragma once
// Shared by the web-service harnesses: a small HTTP server on loopback answers the client's requests.
// It also stands as the proxy of every other host (pictures named by an answer), so nothing leaves the
// machine. Input: byte 0 picks the HTTP status, the rest is the body of the answers under test.

#include "fuzzsupport.h"
#include "webservice.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace webanswer {

struct Answer {
    int status = 200;
    QByteArray body;
};

inline int statusOf(uint8_t selector)
{
    static const int statuses[8] = {200, 200, 200, 201, 204, 400, 401, 500};
    return statuses[selector & 7];
}

class Server
{
public:
    // Connections served at once: both long-polling channels can be held while the main handle asks.
    static constexpr int THREADS = 4;

    // Called on the server's threads with the request's method and path; answers it.
    using Route = std::function<Answer(const QByteArray &method, const QByteArray &path)>;

    explicit Server(Route route) : m_route(std::move(route))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener, 16) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            std::abort();
        m_port = ntohs(address.sin_port);
        const QByteArray proxy = "http://127.0.0.1:" + QByteArray::number(m_port);
        for (const char *name : {"http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"})
            qputenv(name, proxy);
        for (const char *name : {"no_proxy", "NO_PROXY"})
            qunsetenv(name);
        // Long-lived threads only: the leak checker cannot see the stack of a thread that is just
        // starting or ending, and would count what only such a stack holds as lost.
        for (int i = 0; i < THREADS; ++i)
            std::thread([this] { acceptLoop(); }).detach();
    }

    quint16 port() const { return m_port; }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    void acceptLoop()
    {
        for (;;) {
            const int peer = ::accept(m_listener, nullptr, nullptr);
            if (peer >= 0)
                serve(peer);
        }
    }

    void serve(int peer)
    {
        timeval limit{5, 0};
        ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        QByteArray request;
        char buffer[4096];
        int headerEnd = -1;
        qint64 needed = -1;
        bool continued = false;
        while (needed < 0 || request.size() < needed) {
            if (headerEnd < 0 && (headerEnd = request.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray head = request.left(headerEnd).toLower();
                qint64 body = 0;
                const int at = head.indexOf("\r\ncontent-length:");
                if (at >= 0)
                    body = head.mid(at + 17, head.indexOf("\r\n", at + 2) - at - 17).trimmed().toLongLong();
                needed = headerEnd + 4 + body;
                if (!continued && head.contains("\r\nexpect: 100-continue")) {
                    continued = true;
                    sendAll(peer, "HTTP/1.1 100 Continue\r\n\r\n");
                }
                continue;
            }
            const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
            if (got <= 0 || request.size() > (1 << 22))
                break;
            request.append(buffer, int(got));
        }
        if (headerEnd >= 0) {
            const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
            QByteArray path = line.value(1);
            if (path.startsWith("http://")) {
                const int slash = path.indexOf('/', 7);
                path = slash < 0 ? QByteArray("/") : path.mid(slash);
            }
            const Answer answer = line.value(0) == "CONNECT" ? Answer{403, {}} : m_route(line.value(0), path);
            sendAll(peer, "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\nContent-Length: "
                              + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n"
                              + answer.body);
        }
        ::shutdown(peer, SHUT_WR);
        while (::recv(peer, buffer, sizeof buffer, 0) > 0) {
        }
        ::close(peer);
    }

    static void sendAll(int peer, const QByteArray &bytes)
    {
        for (int sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(peer, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += int(n);
        }
    }

    Route m_route;
    int m_listener = -1;
    quint16 m_port = 0;
};

// The answer under test, shared with the server's threads.
class Current
{
public:
    void set(const uint8_t *data, size_t size)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_answer.status = size > 0 ? statusOf(data[0]) : 200;
        m_answer.body = size > 0 ? fuzzsupport::bytes(data + 1, size - 1) : QByteArray();
    }
    Answer get()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_answer;
    }

private:
    std::mutex m_lock;
    Answer m_answer;
};

// What the service answers to a log-in that is not under test.
inline Answer goodLogin()
{
    return Answer{200, R"({"status": "OK", "token": "tok-0123456789abcdef", "user_id": 42})"};
}

// A client with short intervals on the server; logged in when asked.
inline WebService *client(const Server &server, bool longPolling, bool logIn)
{
    auto *service = new WebService(QStringLiteral("fuzz"), nullptr);
    WebService::Timing timing;
    timing.connectTimeoutMs = 200;
    timing.checkOnlineTimeoutS = 2;
    timing.longPollBackoffFirstMs = 0;
    timing.longPollBackoffMaxMs = 0;
    timing.lowSpeedTimeS = 5;
    service->setTiming(timing);
    if (!service->init(server.address(), longPolling, server.address() + QStringLiteral("/classify"), QString(), 4,
                       false))
        std::abort();
    if (logIn && !service->login(QStringLiteral("user"), QStringLiteral("secret")))
        std::abort();
    return service;
}

} // namespace webanswer
