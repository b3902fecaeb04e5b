#pragma once

#include "webanswerparsers.h"
#include "webclientstate.h"

#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>

typedef void CURL;

// One long-polling loop on a push channel of the web service (the user's own channel, or the channel
// of open chats), with its own HTTP handle and answer buffer, on a thread of the global pool. The
// running loop holds the channel and the client's shared state, so neither is freed under it; the
// handle is created by start and released by the loop itself when it ends.
class WebLongPollChannel : public std::enable_shared_from_this<WebLongPollChannel>
{
public:
    // Called on the loop's thread for every notification.
    using Notify = std::function<void(WebAnswers::LongPollNotice::Kind kind, qlonglong from)>;

    WebLongPollChannel(bool ownChannel, std::shared_ptr<WebClientState> state, Notify notify);

    // False when no handle could be made.
    bool start();
    // Asks the loop to end; its transfer in flight is aborted.
    void stop();
    // True when the loop has ended (or never ran) within the time.
    bool wait(int timeoutMs);
    // The client is going while the loop still runs: nothing more is reported to it.
    void abandon();

private:
    void run();
    void notify(WebAnswers::LongPollNotice::Kind kind, qlonglong from);
    static int abortCheck(void *userp, long long, long long, long long, long long);

    const bool m_ownChannel;
    const char *const m_prefix;
    std::shared_ptr<WebClientState> m_state;
    CURL *m_handle = nullptr;
    WebAnswerBuffer m_buffer;
    std::atomic<bool> m_stop{false};
    QMutex m_lock; // guards m_notify and m_running
    QWaitCondition m_ended;
    Notify m_notify;
    bool m_running = false;
};
