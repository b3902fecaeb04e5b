/*
 * Holds what the threads of the web client share: logger, token, addresses and respondent name,
 * each read and written under m_lock. It also puts threads to sleep until a timeout or a wake, and
 * builds request headers that carry the token only to the configured servers. WebAnswerBuffer
 * gathers the body of an answer as libcurl delivers it, up to a cap.
 */
#include "webclientstate.h"

#include "Logger.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>

#include <cstdlib>
#include <cstring>

namespace {
// Serializes libcurl's global setup and cleanup, which not every libcurl build makes thread-safe
// by itself.
QMutex g_curlGlobalLock;
} // namespace

void WebClientState::print(const QString &text)
{
    // The lock is held during the logger call, so once setLogger returns, no call to the previous
    // logger is still running here.
    QMutexLocker lock(&m_lock);
    if (m_logger)
        m_logger->PrintText(text);
}

void WebClientState::warning(const QString &text)
{
    QMutexLocker lock(&m_lock);
    if (m_logger)
        m_logger->WarningText(text);
}

void WebClientState::error(const QString &text)
{
    QMutexLocker lock(&m_lock);
    if (m_logger)
        m_logger->ErrorText(text);
}

void WebClientState::setLogger(CLogger *logger)
{
    QMutexLocker lock(&m_lock);
    m_logger = logger;
}

QString WebClientState::token() const
{
    QMutexLocker lock(&m_lock);
    return m_token;
}

void WebClientState::setToken(const QString &token)
{
    QMutexLocker lock(&m_lock);
    m_token = token;
}

QString WebClientState::address() const
{
    QMutexLocker lock(&m_lock);
    return m_address;
}

QString WebClientState::classifierAddress() const
{
    QMutexLocker lock(&m_lock);
    return m_classifierAddress;
}

void WebClientState::setAddresses(const QString &address, const QString &classifierAddress)
{
    // Both change under one lock, so headersFor cannot see a new address next to an old one.
    QMutexLocker lock(&m_lock);
    m_address = address;
    m_classifierAddress = classifierAddress;
}

QString WebClientState::respondentName() const
{
    QMutexLocker lock(&m_lock);
    return m_respondentName;
}

void WebClientState::setRespondentName(const QString &name)
{
    QMutexLocker lock(&m_lock);
    m_respondentName = name;
}

void WebClientState::wake()
{
    // Set the stop flag before calling this. Because sleep tests the flags under the same lock, a
    // sleeper either sees the flag or is already waiting and gets woken.
    QMutexLocker lock(&m_lock);
    m_changed.wakeAll();
}

void WebClientState::sleep(int timeoutMs, const std::atomic<bool> &stop)
{
    QMutexLocker lock(&m_lock);
    // A single wait without a loop: it can end before the timeout, so callers have to check their
    // condition again.
    if (!stop && !stopRequested && timeoutMs > 0)
        m_changed.wait(&m_lock, ulong(timeoutMs));
}

bool WebClientState::sameOrigin(const QString &url, const QString &base)
{
    if (base.isEmpty())
        return false;
    // An address without a scheme is sent as http, as libcurl does.
    auto parsed = [](const QString &text) {
        return QUrl(text.contains(QLatin1String("://")) ? text : QStringLiteral("http://") + text);
    };
    const QUrl a = parsed(url);
    const QUrl b = parsed(base);
    auto defaultPort = [](const QUrl &u) { return u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80; };
    return a.isValid() && b.isValid() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort(a)) == b.port(defaultPort(b));
}

curl_slist *WebClientState::headersFor(const QString &url) const
{
    // Null means no extra headers. Otherwise the caller owns the list and frees it with
    // curl_slist_free_all.
    if (!loggedIn)
        return nullptr;
    QString token;
    bool own;
    {
        QMutexLocker lock(&m_lock);
        token = m_token;
        own = sameOrigin(url, m_address) || sameOrigin(url, m_classifierAddress);
    }
    curl_slist *list = nullptr;
    // Other hosts, such as one a picture link may point to, get no token.
    if (own)
        list = curl_slist_append(list, QStringLiteral("Authorization: Token %1").arg(token).toUtf8().constData());
    return curl_slist_append(list, "Accept-Charset: utf-8");
}

QByteArray WebClientState::censored(const QByteArray &text, const QString &alsoSecret) const
{
    QByteArray out = text;
    if (!alsoSecret.isEmpty())
        out.replace(alsoSecret.toUtf8(), "***");
    const QString own = token();
    if (!own.isEmpty())
        out.replace(own.toUtf8(), "***");
    return out;
}

void WebClientState::curlGlobalInit()
{
    QMutexLocker global(&g_curlGlobalLock);
    // libcurl counts these calls, so each one needs its own curlGlobalCleanup.
    curl_global_init(CURL_GLOBAL_ALL);
}

void WebClientState::curlGlobalCleanup()
{
    QMutexLocker global(&g_curlGlobalLock);
    curl_global_cleanup();
}

quint32 WebClientState::newRequestId(const void *owner)
{
    const quint64 mixed = quint64(reinterpret_cast<quintptr>(owner)) ^ quint64(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    // Folds 64 bits into 32: 0x0000000500000003 becomes 5 ^ 3 = 6. The random part makes repeated
    // calls by one owner on one thread differ, though uniqueness is not guaranteed.
    const quint32 folded = quint32(mixed >> 32) ^ quint32(mixed);
    return folded ^ QRandomGenerator::global()->generate();
}

void WebAnswerBuffer::release()
{
    // The memory comes from realloc, hence free. Resetting the fields lets the buffer be used
    // again and makes a second release harmless.
    std::free(data);
    data = nullptr;
    length = 0;
    overflow = false;
}

size_t WebAnswerBuffer::append(void *contents, size_t size, size_t nmemb, void *userp)
{
    auto *buffer = static_cast<WebAnswerBuffer *>(userp);
    const size_t count = size * nmemb;
    // A peer that streams without end must not exhaust memory: 0 makes libcurl end the transfer.
    if (buffer->cap > 0 && buffer->length + count > buffer->cap) {
        buffer->overflow = true;
        return 0;
    }
    // Kept in a separate pointer because a failed realloc leaves the old block allocated, and
    // release still has to free it. The extra byte holds the closing zero, which length does not
    // count.
    char *grown = static_cast<char *>(std::realloc(buffer->data, buffer->length + count + 1));
    if (!grown) {
        qDebug("not enough memory (realloc returned NULL)\n");
        return 0;
    }
    buffer->data = grown;
    std::memcpy(buffer->data + buffer->length, contents, count);
    buffer->length += count;
    buffer->data[buffer->length] = 0;
    return count;
}
