/*
 * Keeps one long GET open on a push channel, over and over, and hands each notification it can
 * read to a callback. start() prepares the curl handle and queues run() on the global pool; from
 * then on the handle and the answer buffer are used by that thread alone. stop() raises an atomic
 * flag that the transfer's progress callback and the loop both read, and wait() blocks until run()
 * has cleared m_running. abandon() drops the callback for a loop that could not be waited out.
 */
#include "weblongpollchannel.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThreadPool>

#include <curl/curl.h>

namespace {
// A notification is a few bytes; anything far longer is not one.
const size_t kMaxNoticeBytes = 1 << 20;
} // namespace

WebLongPollChannel::WebLongPollChannel(bool ownChannel, std::shared_ptr<WebClientState> state, Notify notify)
    : m_ownChannel(ownChannel)
    , m_prefix(ownChannel ? "WebService.Лонг поллинг" : "WebService.Лонг поллинг(ОЧ)")
    , m_state(std::move(state))
    , m_notify(std::move(notify))
{
    // A cap of 0 would mean no limit, so it is set before the first transfer.
    m_buffer.cap = kMaxNoticeBytes;
}

int WebLongPollChannel::abortCheck(void *userp, long long, long long, long long, long long)
{
    auto *channel = static_cast<WebLongPollChannel *>(userp);
    // A nonzero return makes curl abort the transfer, so a request the server is holding open ends
    // without its time-out running out.
    return channel->m_stop || channel->m_state->stopRequested ? 1 : 0;
}

bool WebLongPollChannel::start()
{
    // Each global set-up needs its clean-up: the failure path below does it here, and after a
    // successful start run() does it at its end.
    WebClientState::curlGlobalInit();
    m_handle = curl_easy_init();
    if (!m_handle) {
        WebClientState::curlGlobalCleanup();
        return false;
    }
    curl_easy_setopt(m_handle, CURLOPT_USERAGENT, "Tessaline application");
    curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, m_ownChannel ? &WebService::curlDataCallbackLP
                                                                   : &WebService::curlDataCallbackOpenedChatsLP);
    curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, &m_buffer);
    curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, &WebLongPollChannel::abortCheck);
    curl_easy_setopt(m_handle, CURLOPT_XFERINFODATA, this);
    {
        // Set before the task is queued: if run() set it, a wait() straight after start() could
        // report an end while the task was still queued for a thread.
        QMutexLocker lock(&m_lock);
        m_running = true;
    }
    // The copy in the lambda keeps the channel alive until run() returns. The channel must already
    // be owned by a shared pointer.
    std::shared_ptr<WebLongPollChannel> self = shared_from_this();
    QThreadPool::globalInstance()->start([self]() { self->run(); });
    return true;
}

void WebLongPollChannel::stop()
{
    // The flag goes first: a loop woken before it was set could go back to sleep.
    m_stop = true;
    m_state->wake();
}

bool WebLongPollChannel::wait(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_lock);
    // The deadline is absolute, so spurious wake-ups do not lengthen the wait. On a time-out
    // m_running is read once more, for an end that came at the last moment.
    while (m_running) {
        if (!m_ended.wait(&m_lock, deadline))
            return !m_running;
    }
    return true;
}

void WebLongPollChannel::abandon()
{
    QMutexLocker lock(&m_lock);
    m_notify = nullptr;
}

void WebLongPollChannel::notify(WebAnswers::LongPollNotice::Kind kind, qlonglong from)
{
    // Under the lock, so that abandon() cannot return while a notification reaches the client.
    QMutexLocker lock(&m_lock);
    // The callback runs with m_lock held, so it must not call wait() or abandon() on this channel:
    // the mutex is not recursive.
    if (m_notify)
        m_notify(kind, from);
}

void WebLongPollChannel::run()
{
    WebClientState &state = *m_state;
    const WebService::Timing &timing = state.timing;
    // The pause after the last failure, 0 after a success. With a first pause of 1000 ms and a
    // maximum of 5000, failures in a row wait 1000, 2000, 4000, 5000, 5000.
    int backoffMs = 0;
    while (!m_stop && !state.stopRequested) {
        if (!state.initialised || !state.loggedIn) {
            state.sleep(1000, m_stop);
            continue;
        }
        const QString address = state.address();
        // Built anew each round, so a changed address or user applies from the next request. User
        // 42 gives ".../sub/message_channel42.b20".
        const QString url = m_ownChannel
            ? address + QStringLiteral("/sub/message_channel") + QString::asprintf("%lld", state.userId.load()) + QStringLiteral(".b20")
            : address + QStringLiteral("/sub/message_channelopen");
        const QByteArray url8 = url.toUtf8();
        curl_easy_setopt(m_handle, CURLOPT_TIMEOUT, long(timing.longPollTimeoutS));
        curl_easy_setopt(m_handle, CURLOPT_URL, url8.constData());
        curl_easy_setopt(m_handle, CURLOPT_HTTPGET, 1L);
        curl_slist *headers = state.headersFor(url);
        curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, headers);
        const quint32 id = WebClientState::newRequestId(this);
        state.print(QString::asprintf("[%08X] ", id) + QStringLiteral("%1: GET на хост '%2'\n").arg(QString::fromUtf8(m_prefix), url));

        QElapsedTimer timer;
        timer.start();
        const CURLcode rc = curl_easy_perform(m_handle);
        const int elapsed = int(timer.elapsed());
        long status = 0;
        curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
        // curl keeps only a pointer to the list, so it is detached before it is freed.
        curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, nullptr);
        curl_slist_free_all(headers);
        // Copied out before the release, which must come before the next round because the write
        // callback appends.
        const QByteArray answer = m_buffer.bytes();
        const bool overflow = m_buffer.overflow;
        m_buffer.release();
        // A transfer cut by a stop also returns an error; leaving here keeps it from being logged
        // as a failure.
        if (m_stop || state.stopRequested)
            break;

        QString failure;
        if (rc == CURLE_OPERATION_TIMEDOUT && answer.isEmpty()) {
            // The server held the request longer than we wait: nothing new, ask again.
            backoffMs = 0;
            continue;
        }
        // Tested before rc, because cutting the transfer makes curl report an error too, and that
        // text would hide the cause.
        if (overflow)
            failure = QStringLiteral("ответ длиннее %1 байт").arg(kMaxNoticeBytes);
        else if (rc != CURLE_OK)
            failure = QString::asprintf("ошибка %i: '%s'", int(rc), curl_easy_strerror(rc));
        else if (answer.isEmpty())
            failure = QStringLiteral("не получен ответ от сервера");
        else if (status > 299)
            failure = QString::asprintf("статус (HTTP): %i", int(status));

        if (failure.isEmpty()) {
            state.print(QString::asprintf("[%08X] ", id) + QStringLiteral("%1: ответ от сервера (за время: %2) (длина %3):\n'%4'\n")
                                                               .arg(QString::fromUtf8(m_prefix)).arg(elapsed).arg(answer.size())
                                                               .arg(QString::fromUtf8(state.censored(answer))));
            const WebAnswers::LongPollNotice notice = WebAnswers::readLongPollNotice(answer, m_ownChannel);
            if (notice.parsed) {
                if (notice.kind != WebAnswers::LongPollNotice::None)
                    notify(notice.kind, notice.from);
                backoffMs = 0;
                continue;
            }
            failure = QStringLiteral("ответ не разобран");
        }
        // Each failure is written once, with the pause that follows it.
        backoffMs = backoffMs == 0 ? timing.longPollBackoffFirstMs : qMin(backoffMs * 2, timing.longPollBackoffMaxMs);
        state.warning(QString::asprintf("[%08X] ", id) + QStringLiteral("%1: %2; повтор через %3 мс\n")
                                                             .arg(QString::fromUtf8(m_prefix), failure).arg(backoffMs));
        // wake() can end a sleep early, so the loop sleeps again until the whole pause is over,
        // unless a stop or the loss of initialised ends it.
        QDeadlineTimer pause(backoffMs);
        while (!pause.hasExpired() && !m_stop && !state.stopRequested && state.initialised)
            state.sleep(int(pause.remainingTime()), m_stop);
    }
    curl_easy_cleanup(m_handle);
    m_handle = nullptr;
    WebClientState::curlGlobalCleanup();
    QMutexLocker lock(&m_lock);
    // Cleared last, so that wait() returning true means the handle and curl's global state are
    // already released.
    m_running = false;
    m_ended.wakeAll();
}
