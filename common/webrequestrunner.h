#pragma once

#include "webclientstate.h"
#include "webservice.h"

#include <QByteArray>
#include <QMutex>

#include <rapidjson/document.h>

#include <atomic>
#include <memory>

typedef void CURL;

// The outcome of the requests a queued command makes, kept by the task that runs it. The runner
// records into the one installed on its own thread, so a request made on another thread (a direct
// request of the GUI thread) can never decide a queued command's fate.
class WebRequestOutcome
{
public:
    // No request was sent: the client was not initialised or not logged in.
    static constexpr int NOT_SENT = -1;

    WebRequestOutcome();
    ~WebRequestOutcome();
    WebRequestOutcome(const WebRequestOutcome &) = delete;
    WebRequestOutcome &operator=(const WebRequestOutcome &) = delete;

    // The result code of the operation's first request (pictures and the like come after it).
    int result() const { return m_result; }
    static void record(int result);

private:
    int m_result = NOT_SENT;
    WebRequestOutcome *m_outer;
};

// Runs one request on the client's main handle and judges its answer (result codes 0 to 6). One
// mutex guards the handle: the caller holds mutex() around perform().
class WebRequestRunner
{
public:
    explicit WebRequestRunner(std::shared_ptr<WebClientState> state);
    ~WebRequestRunner();

    QMutex &mutex() { return m_mutex; }
    // Make and release the main handle; the caller holds the mutex.
    bool open();
    void close();
    bool isOpen() const { return m_handle != nullptr; }

    // Sets the request on the handle, runs it in its answer mode and leaves the parsed answer in
    // the document. The caller holds the mutex.
    int perform(const WebService::Request &request, rapidjson::Document &answer);
    int plain(rapidjson::Document &document);
    int header(rapidjson::Document &document);
    int raw();
    void setSpeedLimit(long seconds, long bytesPerSecond);

    quint32 requestId() const { return m_requestId; }
    int lastResult() const { return m_lastResult; }
    void setLastResult(int result) { m_lastResult = result; }
    // The latest plain-mode transfer or shape failure: for the direct callers, never for the queue.
    std::atomic<bool> connectionError{false};

private:
    int transfer(WebService::AnswerMode mode);
    void logAnswer(const QByteArray &text, const rapidjson::Document *answer);
    static size_t collectHeader(char *data, size_t size, size_t nmemb, void *userp);
    static int abortCheck(void *userp, long long, long long, long long, long long);

    std::shared_ptr<WebClientState> m_state;
    QMutex m_mutex;
    CURL *m_handle = nullptr;
    WebAnswerBuffer m_buffer;
    QByteArray m_headers;
    int m_curlResult = 0;
    int m_requestTime = -1;
    // The answer of the request under way holds what users wrote: only its length is logged.
    bool m_answerPrivate = false;
    quint32 m_requestId = 0;
    std::atomic<int> m_lastResult{0};
};
