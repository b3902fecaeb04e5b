/*
 * Carries out web-service requests one at a time on a reused curl handle and reduces each to a
 * result code, 0 for success. perform() sets the request's options, then plain(), header() or
 * raw() calls transfer() and judges what it left in the buffer and the collected headers.
 * perform() then records the code, hands out the raw bytes if asked and frees what belonged to the
 * request. Handle, buffer and request fields are shared by all these steps, so one request must
 * end before the next begins. The code also reaches the innermost WebRequestOutcome of the calling
 * thread, so code further up can learn it without a return value.
 */
#include "webrequestrunner.h"

#include "webanswerparsers.h"

#include <QElapsedTimer>

#include <curl/curl.h>

namespace {

// The innermost live outcome of this thread, null when there is none. Being per thread, it keeps
// requests on other threads from reporting into it.
thread_local WebRequestOutcome *t_outcome = nullptr;

// Response headers beyond this are no answer of the service.
const size_t kMaxHeaderBytes = 1 << 16;

QString idPrefix(quint32 id)
{
    return QString::asprintf("[%08X] ", id);
}

} // namespace

// Outcomes nest like a stack: each remembers the one before it and the destructor puts that back.
// They must be destroyed on the same thread in reverse order of creation, as local variables are.
WebRequestOutcome::WebRequestOutcome() : m_outer(t_outcome)
{
    t_outcome = this;
}

WebRequestOutcome::~WebRequestOutcome()
{
    t_outcome = m_outer;
}

void WebRequestOutcome::record(int result)
{
    // The first result wins: a request that gave 1 followed by one that gave 0 leaves 1. An
    // enclosing outcome is not told.
    if (t_outcome && t_outcome->m_result == NOT_SENT)
        t_outcome->m_result = result;
}

WebRequestRunner::WebRequestRunner(std::shared_ptr<WebClientState> state) : m_state(std::move(state))
{
}

WebRequestRunner::~WebRequestRunner()
{
    close();
}

int WebRequestRunner::abortCheck(void *userp, long long, long long, long long, long long)
{
    // The user pointer is the shared state, not the runner, so one stop flag cuts the transfers of
    // all runners that share it.
    return static_cast<WebClientState *>(userp)->stopRequested.load() ? 1 : 0;
}

// The options set here stay on the handle for all its requests; perform() sets those that change
// from one request to the next.
bool WebRequestRunner::open()
{
    m_handle = curl_easy_init();
    if (!m_handle)
        return false;
    curl_easy_setopt(m_handle, CURLOPT_USERAGENT, "Tessaline application");
    curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &WebService::curlDataCallback);
    // The handle keeps the addresses of the buffer and of the runner, so the runner must stay in
    // place while the handle is open.
    curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, &m_buffer);
    curl_easy_setopt(m_handle, CURLOPT_HEADERFUNCTION, &WebRequestRunner::collectHeader);
    curl_easy_setopt(m_handle, CURLOPT_HEADERDATA, this);
    // Several handles work on several threads: no signals for time-outs.
    curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
    // Lets closing abort a transfer in flight instead of waiting for its time-out.
    curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, &WebRequestRunner::abortCheck);
    // A raw pointer is enough: m_state holds the object, and the destructor closes the handle
    // before that member goes.
    curl_easy_setopt(m_handle, CURLOPT_XFERINFODATA, m_state.get());
    return true;
}

void WebRequestRunner::close()
{
    // Can be called again without effect. After it perform() finds no handle and answers 1.
    if (m_handle)
        curl_easy_cleanup(m_handle);
    m_handle = nullptr;
    m_buffer.release();
}

size_t WebRequestRunner::collectHeader(char *data, size_t size, size_t nmemb, void *userp)
{
    auto *runner = static_cast<WebRequestRunner *>(userp);
    // Returning fewer bytes than were given makes curl fail the transfer, so transfer() gives 1.
    // With 65000 bytes collected, a line of 600 would pass 65536 and is refused.
    if (size_t(runner->m_headers.size()) + size * nmemb > kMaxHeaderBytes)
        return 0;
    runner->m_headers.append(data, int(size * nmemb));
    return size * nmemb;
}

void WebRequestRunner::setSpeedLimit(long seconds, long bytesPerSecond)
{
    if (!m_state->initialised || !m_handle)
        return;
    // The two work as a pair: curl gives up when the speed stays below the limit for that many
    // seconds. With 30 and 10, that is under 10 bytes per second for 30 seconds.
    curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_TIME, seconds);
    curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_LIMIT, bytesPerSecond);
}

void WebRequestRunner::logAnswer(const QByteArray &text, const rapidjson::Document *answer)
{
    if (m_answerPrivate) {
        m_state->print(idPrefix(m_requestId) + QString::asprintf("WebService: ответ от сервера (за время: %i) (длина %i), "
                                                                 "тексты не записываются\n",
                                                                 m_requestTime, int(text.size())));
        return;
    }
    QString answerToken;
    // A token in the answer may differ from the one the state holds, so it is passed on as a
    // second secret to mask. The answer is null when nothing was parsed.
    if (answer)
        WebAnswers::stringMember(*answer, "token", &answerToken);
    m_state->print(idPrefix(m_requestId) + QString::asprintf("WebService: ответ от сервера (за время: %i) (длина %i):\n'",
                                                             m_requestTime, int(text.size()))
                   + QString::fromUtf8(m_state->censored(text, answerToken)) + QStringLiteral("'\n"));
}

// Gives 0 when there is an answer to judge, 1 for a curl error, 2 for no answer and 4 for one that
// was cut or incomplete. WebCommandQueue::judge() has the host checked on 1 and 2, so 4 is kept
// for a host that did respond.
int WebRequestRunner::transfer(WebService::AnswerMode mode)
{
    QElapsedTimer timer;
    timer.start();
    // collectHeader() only appends, so the headers of the previous request must go first.
    m_headers.clear();
    const CURLcode rc = curl_easy_perform(m_handle);
    m_curlResult = rc;
    m_requestTime = int(timer.elapsed());
    const quint32 id = m_requestId;
    // Comes before the rc test: the cut makes curl report an error as well, which would turn this
    // 4 into a 1.
    if (m_buffer.overflow) {
        m_state->warning(idPrefix(id) + QString::asprintf("WebService: ответ длиннее %llu байт, передача прервана\n",
                                                          static_cast<unsigned long long>(m_buffer.cap)));
        return 4;
    }
    // The connection closed before the announced length arrived, say 200 bytes of 500. In the
    // other modes this falls through to the general error, 1.
    if (rc == CURLE_PARTIAL_FILE && mode == WebService::AnswerMode::Header) {
        curl_off_t announced = -1;
        curl_easy_getinfo(m_handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        m_state->warning(idPrefix(id) + QString::asprintf("WebService: не найден контент документа (content-length: %lld, dataLength: %i)\n",
                                                          static_cast<long long>(announced), int(m_buffer.length)));
        return 4;
    }
    if (rc != CURLE_OK) {
        m_state->warning(idPrefix(id) + QString::asprintf("WebService: curl_easy_perform завершился с ошибкой %i: '%s'\n",
                                                          int(rc), curl_easy_strerror(rc)));
        return 1;
    }
    // In header mode headers without a body still count as an answer, which header() judges by
    // status: an empty 204 becomes 3, an empty 500 becomes 6. Elsewhere an empty body gives 2.
    if (m_buffer.length == 0 && (mode != WebService::AnswerMode::Header || m_headers.isEmpty())) {
        m_state->warning(idPrefix(id) + QStringLiteral("WebService: не получен ответ от сервера\n"));
        return 2;
    }
    return 0;
}

int WebRequestRunner::plain(rapidjson::Document &document)
{
    // Reset here only; header() and raw() leave the flag as the last plain request set it.
    connectionError = false;
    const int result = transfer(WebService::AnswerMode::Plain);
    if (result != 0) {
        if (result != 4)
            connectionError = true;
        // What did arrive of a broken transfer is the only trace of what the server meant.
        if (m_buffer.length > 0)
            logAnswer(m_buffer.bytes(), nullptr);
        return result;
    }
    WebAnswers::parse(document, m_buffer.data, m_buffer.length);
    QString status;
    // The HTTP status is not consulted in this mode: the verdict comes from the document alone. A
    // 5 prints no status and counts as a connection error.
    const int judged = WebAnswers::judgePlain(document, &status);
    if (judged != 5)
        m_state->print(idPrefix(m_requestId) + QStringLiteral("WebService: статус: %1\n").arg(status));
    if (judged != 0)
        m_state->warning(idPrefix(m_requestId) + QStringLiteral("WebService: ошибка обработки полученных данных\n"));
    if (judged == 5)
        connectionError = true;
    logAnswer(m_buffer.bytes(), &document);
    return judged;
}

int WebRequestRunner::header(rapidjson::Document &document)
{
    const int transferred = transfer(WebService::AnswerMode::Header);
    const quint32 id = m_requestId;
    const QByteArray content = m_buffer.bytes();
    // Cookies and credentials of the response stay out of the log.
    const QByteArray whole = WebAnswers::maskSecretHeaders(m_headers) + content;
    if (transferred != 0) {
        if (!whole.isEmpty())
            logAnswer(whole, nullptr);
        return transferred;
    }
    long status = 0;
    curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
    int result;
    if (status < 100) {
        m_state->warning(idPrefix(id) + QStringLiteral("WebService: не найден HTTP код запроса\n"));
        result = 3;
    } else {
        m_state->print(idPrefix(id) + QString::asprintf("WebService: статус (HTTP): %i\n", int(status)));
        // The status is tested before the body, so a 404 with an HTML page gives 6, while the same
        // page with a 200 gives 5. A refused answer is not parsed; its body reaches the caller
        // only through rawAnswer.
        if (status > 299) {
            m_state->warning(idPrefix(id) + QStringLiteral("WebService: ошибка обработки полученных данных\n"));
            result = 6;
        } else if (content.isEmpty()) {
            m_state->warning(idPrefix(id) + QStringLiteral("WebService: ответ без контента\n"));
            result = 3;
        } else {
            WebAnswers::parse(document, content);
            // A bare value such as 42 is valid JSON but still gives 5: an object or an array is
            // required.
            if (document.HasParseError() || !(document.IsObject() || document.IsArray())) {
                m_state->warning(idPrefix(id) + QStringLiteral("WebService: ошибка обработки полученных JSON данных\n"));
                result = 5;
            } else {
                result = 0;
            }
        }
    }
    logAnswer(whole, &document);
    return result;
}

// The body is neither parsed nor logged, only its length and status; the caller gets it through
// rawAnswer.
int WebRequestRunner::raw()
{
    const int transferred = transfer(WebService::AnswerMode::Raw);
    if (transferred != 0)
        return transferred;
    long status = 0;
    curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
    m_state->print(idPrefix(m_requestId) + QString::asprintf("WebService: ответ от сервера (за время: %i) (длина %i), статус (HTTP): %i\n",
                                                             m_requestTime, int(m_buffer.length), int(status)));
    return status > 299 ? 6 : 0;
}

int WebRequestRunner::perform(const WebService::Request &request, rapidjson::Document &answer)
{
    if (!m_handle) {
        // deinit ran between the caller's check and its lock.
        m_state->error(QStringLiteral("WebService: сервис не инициализирован\n"));
        m_lastResult = 1;
        // Recorded on this early return too: otherwise the outcome would stay NOT_SENT, which the
        // queue takes as done instead of as a failed transfer.
        WebRequestOutcome::record(1);
        return 1;
    }
    const WebService::Timing &timing = m_state->timing;
    const QByteArray url = request.url.toUtf8();
    curl_easy_setopt(m_handle, CURLOPT_URL, url.constData());
    curl_mime *mime = nullptr;
    switch (request.method) {
    case WebService::Method::Get:
        // Needed even though GET is curl's default, because the reused handle may last have sent a
        // POST.
        curl_easy_setopt(m_handle, CURLOPT_HTTPGET, 1L);
        break;
    case WebService::Method::PostForm:
        curl_easy_setopt(m_handle, CURLOPT_POST, 1L);
        // The size must be set before the copy: curl copies that many bytes at once, so a body
        // with NUL bytes goes whole and a size left from an earlier request is not used.
        curl_easy_setopt(m_handle, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
        curl_easy_setopt(m_handle, CURLOPT_COPYPOSTFIELDS, request.body.constData());
        break;
    case WebService::Method::PostMultipart:
        mime = curl_mime_init(m_handle);
        for (const WebService::FormPart &part : request.parts) {
            curl_mimepart *field = curl_mime_addpart(mime);
            curl_mime_name(field, part.name.constData());
            curl_mime_data(field, part.content.constData(), size_t(part.content.size()));
            // A file name makes the server see the part as an uploaded file instead of a plain
            // field.
            if (!part.fileName.isEmpty())
                curl_mime_filename(field, part.fileName.constData());
        }
        curl_easy_setopt(m_handle, CURLOPT_MIMEPOST, mime);
        break;
    }
    // Null before the log-in, which leaves curl's default headers. curl does not copy the list, so
    // it has to live until the transfer is over.
    curl_slist *headers = m_state->headersFor(request.url);
    curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, headers);
    setSpeedLimit(timing.lowSpeedTimeS, timing.lowSpeedBytesPerS);
    // Besides the low-speed limit, an overall bound: a peer that trickles bytes cannot hold the queue.
    curl_easy_setopt(m_handle, CURLOPT_TIMEOUT, request.timeoutS > 0 ? request.timeoutS : long(timing.requestTimeoutS));
    // A maxBytes of 0 or less falls back to the general limit; 2000 caps this answer alone at 2000
    // bytes.
    m_buffer.cap = request.maxBytes > 0 ? size_t(request.maxBytes) : size_t(timing.maxAnswerBytes);
    m_requestId = WebClientState::newRequestId(this);
    m_answerPrivate = request.privateAnswer;
    m_state->print(idPrefix(m_requestId) + request.logLine);

    int result;
    switch (request.mode) {
    case WebService::AnswerMode::Plain: result = plain(answer); break;
    case WebService::AnswerMode::Header: result = header(answer); break;
    default: result = raw(); break;
    }
    m_lastResult = result;
    WebRequestOutcome::record(result);
    // Must come before the release below. It is filled after a failure too, with whatever had
    // arrived.
    if (request.rawAnswer)
        *request.rawAnswer = m_buffer.bytes();

    if (mime) {
        // The handle holds only a pointer to the form, so it is detached before the form is freed;
        // the next request would otherwise find a dangling one.
        curl_easy_setopt(m_handle, CURLOPT_MIMEPOST, nullptr);
        curl_mime_free(mime);
    }
    curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    // Leaves the buffer empty for the next answer, which would otherwise be added behind this one.
    m_buffer.release();
    return result;
}
