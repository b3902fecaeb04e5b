#pragma once

#include "webservice.h"

#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <atomic>

struct curl_slist;

// What the web-service client, its request runner and its long-polling loops share. It is held by
// shared pointers, so a loop that outlives its client (it could not be stopped in time) still reads
// valid memory; such a loop finds the logger detached and ends on the stop flag.
class WebClientState
{
public:
    std::atomic<bool> initialised{false};
    std::atomic<bool> loggedIn{false};
    // Cuts every transfer in flight and ends the loops: set when the client goes.
    std::atomic<bool> stopRequested{false};
    std::atomic<qint64> userId{-1};
    // Written before init only (the loops read it without a lock).
    WebService::Timing timing;

    explicit WebClientState(CLogger *logger) : m_logger(logger) {}

    void print(const QString &text);
    void warning(const QString &text);
    void error(const QString &text);
    void setLogger(CLogger *logger);

    QString token() const;
    void setToken(const QString &token);
    QString address() const;
    QString classifierAddress() const;
    void setAddresses(const QString &address, const QString &classifierAddress);
    QString respondentName() const;
    void setRespondentName(const QString &name);

    // Wakes the loops that wait for the log-in or sleep between attempts.
    void wake();
    // Sleeps up to timeoutMs unless stop is set; woken early by wake().
    void sleep(int timeoutMs, const std::atomic<bool> &stop);

    // The request headers for the address: the account's token only to the service's own origin and
    // the classifier's, never to a host that an answer named (pictures). Null before the log-in.
    curl_slist *headersFor(const QString &url) const;
    // The text with the token (and another secret, such as a token in the answer) as "***".
    QByteArray censored(const QByteArray &text, const QString &alsoSecret = QString()) const;

    // libcurl's global set-up and clean-up must not run in two threads at once.
    static void curlGlobalInit();
    static void curlGlobalCleanup();
    static bool sameOrigin(const QString &url, const QString &base);
    // An id that ties the log lines of one request together: the owner's address and the calling
    // thread mixed with a random number. Ids need not be unique.
    static quint32 newRequestId(const void *owner);

private:
    mutable QMutex m_lock;
    QWaitCondition m_changed;
    CLogger *m_logger;
    QString m_token;
    QString m_address;
    QString m_classifierAddress;
    QString m_respondentName;
};

// One answer as it arrives: a block that grows with each chunk, with a NUL behind the bytes, up to a cap.
struct WebAnswerBuffer {
    char *data = nullptr;
    size_t length = 0;
    size_t cap = 0;       // 0: no cap
    bool overflow = false; // the peer sent more than the cap: the transfer was cut
    void release();
    QByteArray bytes() const { return QByteArray(data, int(length)); }
    // libcurl's write callback with a WebAnswerBuffer as its user pointer.
    static size_t append(void *contents, size_t size, size_t nmemb, void *userp);
};
