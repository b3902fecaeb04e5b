#include "webservice.h"

#include "Logger.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <QtEndian>

#include <curl/curl.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// libcurl's global set-up and clean-up must not run in two threads at once.
QMutex g_curlGlobalLock;

// How long the destructor and deinit wait for a task or loop that was told to stop.
const int kStopWaitMs = 10000;

void logPrint(CLogger *logger, const QString &text)
{
    if (logger)
        logger->PrintText(text);
}

void logWarning(CLogger *logger, const QString &text)
{
    if (logger)
        logger->WarningText(text);
}

void logError(CLogger *logger, const QString &text)
{
    if (logger)
        logger->ErrorText(text);
}

QString idPrefix(quint32 id)
{
    return QString::asprintf("[%08X] ", id);
}

bool stringMember(const rapidjson::Value &object, const char *name, QString *out = nullptr)
{
    if (!object.IsObject())
        return false;
    const auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString())
        return false;
    if (out)
        *out = QString::fromUtf8(it->value.GetString(), int(it->value.GetStringLength()));
    return true;
}

// A server time stamp without its last four characters (seconds' fraction or zone), split at the first
// "T" into its date and time parts; without a "T" both parts are the whole rest.
QPair<QString, QString> splitTimeStamp(const QString &stamp, Qt::CaseSensitivity cs)
{
    const QString rest = stamp.size() >= 4 ? stamp.left(stamp.size() - 4) : stamp;
    const int t = rest.indexOf(QLatin1Char('T'), 0, cs);
    if (t < 0)
        return qMakePair(rest, rest);
    return qMakePair(rest.left(t), rest.mid(t + 1));
}

// Iterative, so that an answer nested deeper than the thread's stack fails to parse instead of
// overflowing the stack.
void parseAnswer(rapidjson::Document &document, const char *text, size_t length)
{
    document.Parse<rapidjson::kParseIterativeFlag>(text, length);
}

const rapidjson::Value *member(const rapidjson::Value &object, const char *name)
{
    if (!object.IsObject())
        return nullptr;
    const auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Small helpers

void WebService::AnswerBuffer::release()
{
    std::free(data);
    data = nullptr;
    length = 0;
}

void WebService::PoolTask::start(std::function<void()> work)
{
    m_canceled = false;
    m_running = true;
    QThreadPool::globalInstance()->start([this, work]() {
        work();
        QMutexLocker lock(&m_lock);
        m_running = false;
        m_done.wakeAll();
    });
}

bool WebService::PoolTask::wait(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_lock);
    while (m_running) {
        if (!m_done.wait(&m_lock, deadline))
            return !m_running;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Life cycle

WebService::WebService(QString sourceName, CLogger *logger, QObject *parent)
    : QObject(parent)
    , m_sourceName(sourceName)
    , m_logger(logger)
{
    qRegisterMetaType<QList<ContactMessage>>("QList<ContactMessage>");
    qRegisterMetaType<QList<NewsMessage>>("QList<NewsMessage>");
    qRegisterMetaType<QMap<quint64, qint64>>("QMap<quint64,qint64>");
    qRegisterMetaType<QMap<quint64, quint64>>("QMap<quint64,quint64>");
    qRegisterMetaType<QMap<int, int>>("QMap<int,int>");
    m_observer.setTimerType(Qt::PreciseTimer);
    m_observer.setInterval(m_timing.observerIntervalMs);
    connect(&m_observer, &QTimer::timeout, this, &WebService::onTimeObserve);
    m_observer.start();
}

WebService::~WebService()
{
    m_observer.stop();
    {
        QMutexLocker lock(&m_queueLock);
        // Whatever is still queued at shutdown is not sent; say so, so a lost message can be traced.
        if (!m_queue.isEmpty())
            logWarning(m_logger, QStringLiteral("WebService: при закрытии не отправлено команд из очереди: %1\n")
                                     .arg(m_queue.size()));
        m_queue.clear();
    }
    // The polls are cut at once; a command already on the wire (a message being sent) gets a bounded
    // grace to finish, and only then are the transfers in flight aborted, so closing never hangs.
    stopLongPolling(0);
    if (!m_task.wait(m_timing.shutdownGraceMs)) {
        logWarning(m_logger, QStringLiteral("WebService: команда не завершилась при закрытии, передача прервана\n"));
        m_stopRequested = true;
        wakeLoops();
        if (!m_task.wait(kStopWaitMs)) {
            logError(m_logger, QStringLiteral("WebService: задача очереди не завершилась, ожидание продолжается\n"));
            m_task.wait(-1);
        }
    }
    m_stopRequested = true;
    wakeLoops();
    deinit(true);
    m_mainBuffer.release();
}

void WebService::setTiming(const Timing &timing)
{
    m_timing = timing;
    m_observer.setInterval(qMax(1, timing.observerIntervalMs));
}

void WebService::setLogger(CLogger *logger)
{
    m_logger = logger;
}

QString WebService::respondentName()
{
    QMutexLocker lock(&m_stateLock);
    return m_respondentName;
}

int WebService::abortCheck(void *userp, long long, long long, long long, long long)
{
    auto *stop = static_cast<std::atomic<bool> *>(userp);
    return stop->load() ? 1 : 0;
}

void WebService::setupHandle(CURL *handle, AnswerBuffer *buffer, size_t (*writer)(void *, size_t, size_t, void *),
                             std::atomic<bool> *stop)
{
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Tessaline application");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writer);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, buffer);
    // Several handles work on several threads: no signals for time-outs.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Lets shutdown abort a transfer in flight instead of waiting for its time-out.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &WebService::abortCheck);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, stop);
}

bool WebService::init(const QString &address, bool longPolling, const QString &classifierAddress,
                      QString classifierParameters, int deviceKind, const bool &checkOnline)
{
    logPrint(m_logger, QString::asprintf("WebService.Инициализация: хост: %s; ЛП: %i; параметры:%s\n",
                                         qUtf8Printable(address), longPolling ? 1 : 0,
                                         qUtf8Printable(classifierParameters)));
    if (m_initialised) {
        logError(m_logger, QStringLiteral("WebService.Инициализация: уже инициализирован\n"));
        return false;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_classifierParameters = classifierParameters;
        m_deviceKind = deviceKind;
        {
            QMutexLocker global(&g_curlGlobalLock);
            curl_global_init(CURL_GLOBAL_ALL);
        }
        m_main = curl_easy_init();
        m_longPolling.handle = curl_easy_init();
        m_openedChats.handle = curl_easy_init();

        if (address.contains(QLatin1String("https://")) || address.contains(QLatin1String("http://")))
            m_address = address;
        else
            m_address = QStringLiteral("https://") + address;
        m_classifierAddress = classifierAddress;

        if (!m_main || !m_longPolling.handle || !m_openedChats.handle) {
            logError(m_logger, QStringLiteral("WebService.Инициализация: не создан основной CURL!\n"));
            if (!m_longPolling.handle)
                logError(m_logger, QStringLiteral("WebService.Инициализация: не создан вспомогательный CURL!\n"));
            if (!m_openedChats.handle)
                logError(m_logger, QStringLiteral(
                    "WebService.Инициализация: не создан вспомогательный для открытых чатов CURL!\n"));
            for (CURL **h : {&m_main, &m_longPolling.handle, &m_openedChats.handle}) {
                if (*h)
                    curl_easy_cleanup(*h);
                *h = nullptr;
            }
            QMutexLocker global(&g_curlGlobalLock);
            curl_global_cleanup();
            return false;
        }

        setupHandle(m_main, &m_mainBuffer, &WebService::curlDataCallback, &m_stopRequested);
        curl_easy_setopt(m_main, CURLOPT_HEADERFUNCTION, &WebService::collectHeader);
        curl_easy_setopt(m_main, CURLOPT_HEADERDATA, &m_mainHeaders);
        m_initialised = true;
        if (longPolling) {
            setupHandle(m_longPolling.handle, &m_longPolling.buffer, &WebService::curlDataCallbackLP,
                        &m_longPolling.stop);
            setupHandle(m_openedChats.handle, &m_openedChats.buffer, &WebService::curlDataCallbackOpenedChatsLP,
                        &m_openedChats.stop);
            m_longPolling.stop = false;
            m_openedChats.stop = false;
            m_longPolling.task.start([this]() { longPollingF(); });
            m_openedChats.task.start([this]() { longPollingOpenedChatsF(); });
        }
    }
    if (checkOnline)
        return checkVerifying((m_address + QStringLiteral("/api/check_online")).toUtf8());
    return true;
}

bool WebService::stopLongPolling(int timeoutMs)
{
    bool ended = true;
    for (LongPollChannel *channel : {&m_longPolling, &m_openedChats}) {
        channel->task.cancel();
        channel->stop = true;
    }
    wakeLoops();
    for (LongPollChannel *channel : {&m_longPolling, &m_openedChats})
        ended = channel->task.wait(timeoutMs) && ended;
    return ended;
}

bool WebService::deinit(bool wait)
{
    if (!m_initialised)
        return false;
    QMutexLocker lock(&m_mutex);
    m_initialised = false;
    // The loops abort their transfer in flight, so they end quickly, with or without "wait"; their
    // handles are released only once they have ended.
    Q_UNUSED(wait)
    const bool ended = stopLongPolling(kStopWaitMs);
    curl_easy_cleanup(m_main);
    m_main = nullptr;
    m_mainBuffer.release();
    if (ended) {
        for (LongPollChannel *channel : {&m_longPolling, &m_openedChats}) {
            curl_easy_cleanup(channel->handle);
            channel->handle = nullptr;
            channel->buffer.release();
        }
    } else {
        // Freeing a handle under a running loop would crash; leaking it is the lesser harm.
        logError(m_logger, QStringLiteral("WebService.Деинициализация: лонг поллинг не завершился\n"));
        m_longPolling.handle = nullptr;
        m_openedChats.handle = nullptr;
    }
    {
        QMutexLocker global(&g_curlGlobalLock);
        curl_global_cleanup();
    }
    {
        QMutexLocker state(&m_stateLock);
        m_respondentName.clear();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Request execution

size_t WebService::appendToBuffer(void *contents, size_t size, size_t nmemb, void *userp)
{
    auto *buffer = static_cast<AnswerBuffer *>(userp);
    const size_t count = size * nmemb;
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

size_t WebService::curlDataCallback(void *contents, size_t size, size_t nmemb, void *userp)
{
    return appendToBuffer(contents, size, nmemb, userp);
}

size_t WebService::curlDataCallbackLP(void *contents, size_t size, size_t nmemb, void *userp)
{
    return appendToBuffer(contents, size, nmemb, userp);
}

size_t WebService::curlDataCallbackOpenedChatsLP(void *contents, size_t size, size_t nmemb, void *userp)
{
    return appendToBuffer(contents, size, nmemb, userp);
}

size_t WebService::collectHeader(char *data, size_t size, size_t nmemb, void *userp)
{
    static_cast<QByteArray *>(userp)->append(data, int(size * nmemb));
    return size * nmemb;
}

quint32 WebService::generateNewSendId()
{
    const quint64 mixed = quint64(reinterpret_cast<quintptr>(this)) ^ quint64(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    const quint32 folded = quint32(mixed >> 32) ^ quint32(mixed);
    return folded ^ QRandomGenerator::global()->generate();
}

void WebService::setSpeedLimit(long seconds, long bytesPerSecond)
{
    if (!m_initialised || !m_main)
        return;
    curl_easy_setopt(m_main, CURLOPT_LOW_SPEED_TIME, seconds);
    curl_easy_setopt(m_main, CURLOPT_LOW_SPEED_LIMIT, bytesPerSecond);
}

bool WebService::refuse(const char *operation, bool needsLogin)
{
    if (!m_initialised) {
        logError(m_logger, QString::asprintf("WebService.%s: сервис не инициализирован\n", operation));
        return true;
    }
    if (needsLogin && !m_loggedIn) {
        logError(m_logger, QString::asprintf("WebService.%s: не вошли в систему\n", operation));
        return true;
    }
    return false;
}

bool WebService::sameOrigin(const QString &url, const QString &base) const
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

void WebService::applyHeaders(CURL *handle, const QString &url, curl_slist **list)
{
    *list = nullptr;
    if (!m_loggedIn) {
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
        return;
    }
    QString token;
    {
        QMutexLocker lock(&m_stateLock);
        token = m_token;
    }
    // The account's token goes only to the service itself and to the classifier, never to a host
    // that an answer named (pictures).
    if (sameOrigin(url, m_address) || sameOrigin(url, m_classifierAddress))
        *list = curl_slist_append(*list, QStringLiteral("Authorization: Token %1").arg(token).toUtf8().constData());
    *list = curl_slist_append(*list, "Accept-Charset: utf-8");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, *list);
}

QByteArray WebService::censored(const QByteArray &text, const rapidjson::Document *answer)
{
    QByteArray out = text;
    QString token;
    {
        QMutexLocker lock(&m_stateLock);
        token = m_token;
    }
    QString answerToken;
    if (answer && stringMember(*answer, "token", &answerToken) && !answerToken.isEmpty())
        out.replace(answerToken.toUtf8(), "***");
    if (!token.isEmpty())
        out.replace(token.toUtf8(), "***");
    return out;
}

void WebService::logAnswer(quint32 id, const QByteArray &text, const rapidjson::Document *answer)
{
    logPrint(m_logger, idPrefix(id) + QString::asprintf("WebService: ответ от сервера (за время: %i) (длина %i):\n'",
                                                        m_requestTime, int(text.size()))
                           + QString::fromUtf8(censored(text, answer)) + QStringLiteral("'\n"));
}

int WebService::runMainTransfer(AnswerMode mode)
{
    QElapsedTimer timer;
    timer.start();
    m_mainHeaders.clear();
    const CURLcode rc = curl_easy_perform(m_main);
    m_curlResult = rc;
    m_requestTime = int(timer.elapsed());
    const quint32 id = m_requestId;
    if (rc == CURLE_PARTIAL_FILE && mode == AnswerMode::Header) {
        curl_off_t announced = -1;
        curl_easy_getinfo(m_main, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        logWarning(m_logger, idPrefix(id) + QString::asprintf("WebService: не найден контент документа (content-length: %lld, dataLength: %i)\n",
                                                              static_cast<long long>(announced), int(m_mainBuffer.length)));
        return 4;
    }
    if (rc != CURLE_OK) {
        logWarning(m_logger, idPrefix(id) + QString::asprintf("WebService: curl_easy_perform завершился с ошибкой %i: '%s'\n",
                                                              int(rc), curl_easy_strerror(rc)));
        return 1;
    }
    if (m_mainBuffer.length == 0 && (mode != AnswerMode::Header || m_mainHeaders.isEmpty())) {
        logWarning(m_logger, idPrefix(id) + QStringLiteral("WebService: не получен ответ от сервера\n"));
        return 2;
    }
    return 0;
}

int WebService::ProcessRequest(rapidjson::Document &document)
{
    m_connectionError = false;
    const int transfer = runMainTransfer(AnswerMode::Plain);
    if (transfer != 0) {
        m_connectionError = true;
        // What did arrive of a broken transfer is the only trace of what the server meant.
        if (m_mainBuffer.length > 0)
            logAnswer(m_requestId, QByteArray(m_mainBuffer.data, int(m_mainBuffer.length)), nullptr);
        return transfer;
    }
    const quint32 id = m_requestId;
    int result;
    parseAnswer(document, m_mainBuffer.data, m_mainBuffer.length);
    QString status;
    if (!document.HasParseError() && stringMember(document, "status", &status)) {
        QString text = status;
        QString message;
        if (stringMember(document, "message", &message))
            text += QStringLiteral(", message: ") + message;
        logPrint(m_logger, idPrefix(id) + QStringLiteral("WebService: статус: %1\n").arg(text));
        if (status.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0) {
            result = 0;
        } else {
            logWarning(m_logger, idPrefix(id) + QStringLiteral("WebService: ошибка обработки полученных данных\n"));
            result = 6;
        }
    } else {
        logWarning(m_logger, idPrefix(id) + QStringLiteral("WebService: ошибка обработки полученных данных\n"));
        m_connectionError = true;
        result = 5;
    }
    logAnswer(id, QByteArray(m_mainBuffer.data, int(m_mainBuffer.length)), &document);
    return result;
}

int WebService::ProcessRequestWithHeader(rapidjson::Document &document)
{
    const int transfer = runMainTransfer(AnswerMode::Header);
    const quint32 id = m_requestId;
    const QByteArray content(m_mainBuffer.data, int(m_mainBuffer.length));
    const QByteArray whole = m_mainHeaders + content;
    if (transfer != 0 && !whole.isEmpty())
        logAnswer(id, whole, nullptr);
    if (transfer != 0)
        return transfer;
    long status = 0;
    curl_easy_getinfo(m_main, CURLINFO_RESPONSE_CODE, &status);
    int result;
    if (status < 100) {
        logWarning(m_logger, idPrefix(id) + QStringLiteral("WebService: не найден HTTP код запроса\n"));
        result = 3;
    } else {
        logPrint(m_logger, idPrefix(id) + QString::asprintf("WebService: статус (HTTP): %i\n", int(status)));
        if (status > 299) {
            logWarning(m_logger, idPrefix(id) + QStringLiteral("WebService: ошибка обработки полученных данных\n"));
            result = 6;
        } else if (content.isEmpty()) {
            logWarning(m_logger, idPrefix(id) + QStringLiteral("WebService: ответ без контента\n"));
            result = 3;
        } else {
            parseAnswer(document, content.constData(), size_t(content.size()));
            if (document.HasParseError() || !(document.IsObject() || document.IsArray())) {
                logWarning(m_logger, idPrefix(id) + QStringLiteral("WebService: ошибка обработки полученных JSON данных\n"));
                result = 5;
            } else {
                result = 0;
            }
        }
    }
    logAnswer(id, whole, &document);
    return result;
}

int WebService::ProcessRawRequest()
{
    const int transfer = runMainTransfer(AnswerMode::Raw);
    if (transfer != 0)
        return transfer;
    const quint32 id = m_requestId;
    long status = 0;
    curl_easy_getinfo(m_main, CURLINFO_RESPONSE_CODE, &status);
    logPrint(m_logger, idPrefix(id) + QString::asprintf("WebService: ответ от сервера (за время: %i) (длина %i), статус (HTTP): %i\n",
                                                        m_requestTime, int(m_mainBuffer.length), int(status)));
    return status > 299 ? 6 : 0;
}

int WebService::performRequest(const Request &request, rapidjson::Document &answer)
{
    if (!m_main) {
        // deinit ran between the caller's check and its lock.
        logError(m_logger, QStringLiteral("WebService: сервис не инициализирован\n"));
        m_lastResult = 1;
        return 1;
    }
    const QByteArray url = request.url.toUtf8();
    curl_easy_setopt(m_main, CURLOPT_URL, url.constData());
    curl_mime *mime = nullptr;
    switch (request.method) {
    case Method::Get:
        curl_easy_setopt(m_main, CURLOPT_HTTPGET, 1L);
        break;
    case Method::PostForm:
        curl_easy_setopt(m_main, CURLOPT_POST, 1L);
        curl_easy_setopt(m_main, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
        curl_easy_setopt(m_main, CURLOPT_COPYPOSTFIELDS, request.body.constData());
        break;
    case Method::PostMultipart:
        mime = curl_mime_init(m_main);
        for (const FormPart &part : request.parts) {
            curl_mimepart *field = curl_mime_addpart(mime);
            curl_mime_name(field, part.name.constData());
            curl_mime_data(field, part.content.constData(), size_t(part.content.size()));
            if (!part.fileName.isEmpty())
                curl_mime_filename(field, part.fileName.constData());
        }
        curl_easy_setopt(m_main, CURLOPT_MIMEPOST, mime);
        break;
    }
    curl_slist *headers = nullptr;
    applyHeaders(m_main, request.url, &headers);
    setSpeedLimit(m_timing.lowSpeedTimeS, m_timing.lowSpeedBytesPerS);
    if (request.timeoutS > 0)
        curl_easy_setopt(m_main, CURLOPT_TIMEOUT, request.timeoutS);
    m_requestId = generateNewSendId();
    logPrint(m_logger, idPrefix(m_requestId) + request.logLine);

    int result;
    switch (request.mode) {
    case AnswerMode::Plain: result = ProcessRequest(answer); break;
    case AnswerMode::Header: result = ProcessRequestWithHeader(answer); break;
    default: result = ProcessRawRequest(); break;
    }
    m_lastResult = result;
    if (request.rawAnswer)
        *request.rawAnswer = QByteArray(m_mainBuffer.data, int(m_mainBuffer.length));

    if (request.timeoutS > 0)
        curl_easy_setopt(m_main, CURLOPT_TIMEOUT, 0L);
    if (mime) {
        curl_easy_setopt(m_main, CURLOPT_MIMEPOST, nullptr);
        curl_mime_free(mime);
    }
    curl_easy_setopt(m_main, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    m_mainBuffer.release();
    return result;
}

WebService::Request WebService::getRequest(const QString &pathAndQuery, const char *operation, const QString &suffix) const
{
    Request request;
    request.url = m_address + pathAndQuery;
    request.logLine = QStringLiteral("WebService.%1: GET на хост '%2'%3\n").arg(QString::fromUtf8(operation), request.url, suffix);
    return request;
}

WebService::Request WebService::postRequest(const QString &path, const FormFields &fields, const char *operation) const
{
    Request request;
    request.url = m_address + path;
    request.method = Method::PostForm;
    request.body = formBody(fields);
    request.logLine = QStringLiteral("WebService.%1: POST на хост '%2' параметры '%3'\n")
                          .arg(QString::fromUtf8(operation), request.url, QString::fromUtf8(request.body));
    return request;
}

int WebService::sendRequest(const Request &request, rapidjson::Document &answer)
{
    if (refuse("Запрос", false))
        return 1;
    QMutexLocker lock(&m_mutex);
    return performRequest(request, answer);
}

QByteArray WebService::formValue(const QString &value)
{
    // An HTML form: blanks as "+", every other reserved byte percent-encoded.
    QByteArray encoded = QUrl::toPercentEncoding(value);
    encoded.replace("%20", "+");
    return encoded;
}

QByteArray WebService::formBody(const FormFields &fields)
{
    QByteArray body;
    for (const auto &field : fields) {
        if (!body.isEmpty())
            body += '&';
        body += field.first + '=' + formValue(field.second);
    }
    return body;
}

// ---------------------------------------------------------------------------------------------------
// Log-in and account

bool WebService::login(QString login, QString password)
{
    if (refuse("Логин", false))
        return false;
    QMutexLocker lock(&m_mutex);
    {
        QMutexLocker state(&m_stateLock);
        m_respondentName.clear();
    }
    m_loggedIn = false;

    Request request = postRequest(QStringLiteral("/api/login/"), {{"username", login}, {"password", password}}, "Логин");
    // The form holds the password: the line names the login in Base64 only.
    request.logLine = QStringLiteral("WebService.Логин: POST на хост '%1', параметры 'username(censored!!!)=%2'\n")
                          .arg(request.url, QString::fromLatin1(login.toUtf8().toBase64()));
    rapidjson::Document answer;
    if (performRequest(request, answer) != 0)
        return false;
    const quint32 id = m_requestId;
    QString token;
    if (!stringMember(answer, "token", &token)) {
        logWarning(m_logger, idPrefix(id) + QStringLiteral("WebService.Логин: не найден ключ 'token'\n"));
        return false;
    }
    {
        QMutexLocker state(&m_stateLock);
        m_token = token;
        m_loggedIn = true;
    }
    classifierAuthorized = true;
    const rapidjson::Value *userId = member(answer, "user_id");
    const bool haveUserId = userId && userId->IsInt64();
    if (haveUserId)
        m_userId = userId->GetInt64();
    wakeLoops();
    if (!haveUserId) {
        logWarning(m_logger, idPrefix(id) + QStringLiteral("WebService.Логин: не найден ключ 'user_id'\n"));
        return false;
    }
    return true;
}

bool WebService::getUserInfo()
{
    if (refuse("Юзер инфо", true))
        return false;
    QMutexLocker lock(&m_mutex);
    Request request = postRequest(QStringLiteral("/api/get_user_info/"), {}, "Юзер инфо");
    request.logLine = QStringLiteral("WebService.Юзер инфо: POST на хост '%1'\n").arg(request.url);
    rapidjson::Document answer;
    if (performRequest(request, answer) != 0)
        return false;
    const rapidjson::Value *data = member(answer, "data");
    if (!data || !data->IsObject()) {
        logWarning(m_logger, idPrefix(m_requestId) + QStringLiteral("WebService.Юзер инфо: не найден ключ 'data'\n"));
        return false;
    }
    const rapidjson::Value *userId = member(*data, "user_id");
    const quint64 id = userId && userId->IsUint64() ? userId->GetUint64() : 0;
    QString firstName;
    if (stringMember(*data, "first_name", &firstName) && qint64(id) == m_userId.load()) {
        QMutexLocker state(&m_stateLock);
        m_respondentName = firstName;
    }
    return true;
}

bool WebService::checkVerifying(const QByteArray &url)
{
    if (refuse("Верификация", false))
        return false;
    QMutexLocker lock(&m_mutex);
    Request request;
    request.url = QString::fromUtf8(url);
    request.timeoutS = m_timing.checkOnlineTimeoutS;
    request.logLine = QStringLiteral("WebService.Верификация: GET на хост '%1'\n").arg(request.url);
    QByteArray raw;
    request.rawAnswer = &raw;
    rapidjson::Document answer;
    const int result = performRequest(request, answer);
    if (!raw.isEmpty())
        qDebug() << "verifying (" << url << ") data:" << censored(raw, &answer);
    return result == 0;
}

bool WebService::checkConnection()
{
    // The host keeps its "www."; the port is the explicit one or the scheme's.
    const QUrl url(m_address);
    const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const QString host = url.host();
    const int port = url.port(https ? 443 : 80);
    bool connected = false;
    if (!host.isEmpty() && port > 0) {
        QTcpSocket socket;
        socket.connectToHost(host, quint16(port));
        QDeadlineTimer deadline(m_timing.connectTimeoutMs);
        while (!deadline.hasExpired() && !m_stopRequested && socket.state() != QAbstractSocket::UnconnectedState) {
            if (socket.waitForConnected(qMin<qint64>(100, qMax<qint64>(1, deadline.remainingTime())))) {
                connected = true;
                break;
            }
        }
        socket.abort();
    }
    m_connectionError = !connected;
    return connected;
}

bool WebService::reConnect()
{
    return checkConnection();
}

// ---------------------------------------------------------------------------------------------------
// Requests of the queue

bool WebService::writeMessage(qint64 id, int param, QString text, ContactInfo::CONTACT_TYPE type)
{
    Q_UNUSED(param)
    if (refuse("Отправка сообщения", true))
        return false;
    QMutexLocker lock(&m_mutex);
    const QByteArray recipient = type == ContactInfo::CONTACT_TYPE_PERSON ? "to_user_id" : "chat_id";
    rapidjson::Document answer;
    if (performRequest(postRequest(QStringLiteral("/api/write_message/"),
                                   {{recipient, QString::number(id)}, {"message", text}}, "Отправка сообщения"), answer) != 0)
        return false;
    const rapidjson::Value *chatId = member(answer, "chat_id");
    if (chatId && chatId->IsInt64())
        emit messageSentToChat(chatId->GetInt64());
    return true;
}

bool WebService::sendAction(int action)
{
    if (refuse("Быстрое действие", true))
        return false;
    QMutexLocker lock(&m_mutex);
    rapidjson::Document answer;
    return performRequest(postRequest(QStringLiteral("/api/actionsms/"), {{"action", QString::number(action)}}, "Быстрое действие"),
                          answer) == 0;
}

bool WebService::getMessagesNewAPI(qint64 chatId, int count, QList<ContactMessage> &messages)
{
    if (refuse("Получить сообщения", true))
        return false;
    QMutexLocker lock(&m_mutex);
    rapidjson::Document answer;
    if (performRequest(getRequest(QStringLiteral("/core/api/messages_inchat/?chat_id=%1&recent=%2").arg(chatId).arg(count),
                                  "Получить сообщения",
                                  QString::asprintf(" из чата: %llu, количество: %i", static_cast<unsigned long long>(chatId), count)),
                       answer) != 0)
        return false;
    const rapidjson::Value *list = expectMember(answer, "messages_in_chat", "Получить сообщения", &rapidjson::Value::IsArray);
    if (!list)
        return false;
    for (const rapidjson::Value &item : list->GetArray()) {
        const rapidjson::Value *from = member(item, "from_user_id");
        const rapidjson::Value *id = member(item, "id");
        QString created, text, firstName, lastName;
        if (!from || !from->IsInt64() || !id || !id->IsInt64() || !stringMember(item, "create_time", &created)
            || !stringMember(item, "text", &text) || !stringMember(item, "from_user__first_name", &firstName)
            || !stringMember(item, "from_user__last_name", &lastName))
            continue;
        ContactMessage message;
        readMessageBody(item, text, created, message);
        message.isMine = from->GetInt64() == m_userId.load();
        message.id = id->GetInt64();
        message.senderName = lastName.isEmpty() ? firstName : firstName + QLatin1Char(' ') + lastName;
        messages.append(message);
    }
    return true;
}

bool WebService::writeTypingCharMessage(QString text, QStringList &predicts, bool &endOfWord, QString &lastWord)
{
    if (refuse("Предиктор", true))
        return false;
    QMutexLocker lock(&m_mutex);
    const QStringList words = text.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    rapidjson::Document answer;
    if (performRequest(postRequest(QStringLiteral("/api/predict/"),
                                   {{"string", words.mid(qMax(0, words.size() - 3)).join(QLatin1Char(' '))}}, "Предиктор"),
                       answer) != 0)
        return false;
    predicts.clear();
    const rapidjson::Value *data = member(answer, "data");
    if (data && data->IsArray()) {
        for (rapidjson::SizeType i = 0; i < data->Size() && i < 4; ++i) {
            const rapidjson::Value &word = (*data)[i];
            if (word.IsString())
                predicts.append(QString::fromUtf8(word.GetString(), int(word.GetStringLength())).toUpper());
        }
    }
    QString flag;
    if (stringMember(answer, "endOfWord", &flag))
        endOfWord = flag.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    stringMember(answer, "last_word", &lastWord);
    return true;
}

bool WebService::getUnreadedMessagesNewAPI(QMap<quint64, qint64> &unread)
{
    if (refuse("Непрочитанные сообщения", true))
        return false;
    QMutexLocker lock(&m_mutex);
    m_unreadMessages.clear();
    rapidjson::Document answer;
    if (performRequest(getRequest(QStringLiteral("/core/api/unread_messages_inchats/"), "Непрочитанные сообщения"), answer) != 0)
        return false;
    const rapidjson::Value *chats = expectMember(answer, "all_unreaded_in_chats", "Непрочитанные сообщения", &rapidjson::Value::IsObject);
    if (!chats)
        return false;
    for (const auto &chat : chats->GetObject()) {
        const rapidjson::Value *count = member(chat.value, "unreaded");
        if (count && count->IsUint64())
            unread[idOf(chat.name)] = qint64(count->GetUint64());
    }
    return true;
}

bool WebService::getNews(qint64 feedId, QList<NewsMessage> &news)
{
    if (refuse("Список новостей", true))
        return false;
    QMutexLocker lock(&m_mutex);
    news.clear();
    rapidjson::Document answer;
    if (performRequest(getRequest(QStringLiteral("/api/news/get?channel=%1&is_deleted=false&expire_check=false").arg(feedId),
                                  "Список новостей", QString::asprintf(" для ленты %llu", static_cast<unsigned long long>(feedId))),
                       answer) != 0)
        return false;
    const rapidjson::Value *data = expectMember(answer, "data", "Список новостей");
    if (!data)
        return false;
    if (!data->IsObject())
        return true;
    for (const auto &entry : data->GetObject()) {
        NewsMessage item;
        item.id = qint64(idOf(entry.name));
        QString date;
        stringMember(entry.value, "date", &date);
        const QPair<QString, QString> stamp = splitTimeStamp(date, Qt::CaseInsensitive);
        item.date = QDate::fromString(stamp.first, QStringLiteral("yyyy-MM-dd"));
        item.time = QTime::fromString(stamp.second, QStringLiteral("hh:mm"));
        QString text;
        stringMember(entry.value, "text", &text);
        item.text = newsRichText(text);
        stringMember(entry.value, "url", &item.url);
        const rapidjson::Value *showTime = member(entry.value, "url_show_time");
        if (showTime && showTime->IsInt())
            item.urlShowTime = showTime->GetInt() < 1 ? 10 : showTime->GetInt();
        news.append(item);
    }
    std::sort(news.begin(), news.end(), [](const NewsMessage &a, const NewsMessage &b) { return quint64(a.id) > quint64(b.id); });
    return true;
}

bool WebService::getUnreadNewsMessages(QMap<quint64, quint64> &unread)
{
    if (refuse("Непрочитанные новости", true))
        return false;
    QMutexLocker lock(&m_mutex);
    unread.clear();
    rapidjson::Document answer;
    if (performRequest(getRequest(QStringLiteral("/api/news/unread"), "Непрочитанные новости"), answer) != 0)
        return false;
    const rapidjson::Value *data = expectMember(answer, "data", "Непрочитанные новости");
    if (!data)
        return false;
    if (data->IsObject()) {
        for (const auto &feed : data->GetObject()) {
            if (feed.value.IsInt64())
                unread[idOf(feed.name)] = quint64(feed.value.GetInt64());
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Command queue

void WebService::appendCommand(int command)
{
    m_queue.append(command);
}

bool WebService::isQueued(int command) const
{
    return m_queue.contains(command);
}

QList<int> WebService::queuedCommands()
{
    QMutexLocker lock(&m_queueLock);
    return m_queue;
}

void WebService::getUserInfoInThread()
{
    QMutexLocker lock(&m_queueLock);
    appendCommand(COMMAND_GET_USER_INFO);
}

void WebService::writeMessageInThread(const SendMessageStruct &message)
{
    QMutexLocker lock(&m_queueLock);
    appendCommand(COMMAND_WRITE_MESSAGE);
    m_messages.pending.append(message);
}

void WebService::getMessagesInThread(const GetMessagesStruct &request)
{
    QMutexLocker lock(&m_queueLock);
    if (isQueued(COMMAND_GET_MESSAGES))
        return;
    appendCommand(COMMAND_GET_MESSAGES);
    m_historyRequest = request;
}

void WebService::writeTypingCharMessageInThread(const SendMessageStruct &request)
{
    QMutexLocker lock(&m_queueLock);
    appendCommand(COMMAND_PREDICT);
    m_predictorRequests.pending.append(request);
}

void WebService::checkConnectionInThread()
{
    QMutexLocker lock(&m_queueLock);
    auto isCheck = [](int c) { return c == COMMAND_RECONNECT || c == COMMAND_CHECK_CONNECTION; };
    if ((!m_queue.isEmpty() && isCheck(m_queue.first())) || isCheck(m_runningCommand))
        return;
    appendCommand(COMMAND_CHECK_CONNECTION);
}

void WebService::sendActionInThread(int action)
{
    QMutexLocker lock(&m_queueLock);
    m_actions.pending.append(action);
    appendCommand(COMMAND_SEND_ACTION);
}

void WebService::getNewsMessagesInThread(const int &feedId)
{
    QMutexLocker lock(&m_queueLock);
    if (isQueued(COMMAND_GET_NEWS))
        return;
    appendCommand(COMMAND_GET_NEWS);
    m_feedRequest = feedId;
}

void WebService::getUnreadNewsMessagesInThread()
{
    QMutexLocker lock(&m_queueLock);
    if (isQueued(COMMAND_GET_UNREAD_NEWS))
        return;
    appendCommand(COMMAND_GET_UNREAD_NEWS);
}

void WebService::getUnreadMessagesInThread(quint64 id)
{
    QMutexLocker lock(&m_queueLock);
    appendCommand(COMMAND_GET_UNREAD_MESSAGES);
    m_unreadRequests.pending.append(id);
}

void WebService::getUserInfoF()
{
    m_taskResult = getUserInfo();
}

void WebService::reConnectF()
{
    const bool ok = reConnect();
    m_taskResult = ok;
    if (!ok)
        emit onConnectionStateChanged(0);
}

void WebService::checkConnectionF()
{
    m_taskResult = checkConnection();
}

template <typename T>
bool WebService::takeArgument(ArgumentQueue<T> &queue, T &argument)
{
    QMutexLocker lock(&m_queueLock);
    if (!queue.takeNext())
        return false;
    argument = queue.current;
    return true;
}

template <typename T>
T WebService::currentArgument(const ArgumentQueue<T> &queue)
{
    QMutexLocker lock(&m_queueLock);
    return queue.current;
}

void WebService::writeMessageF()
{
    SendMessageStruct message;
    m_taskResult = takeArgument(m_messages, message)
        && writeMessage(message.id, message.param, message.text, message.type);
}

void WebService::getMessagesF()
{
    GetMessagesStruct request;
    {
        QMutexLocker lock(&m_queueLock);
        request = m_historyRequest;
    }
    if (request.type == ContactInfo::CONTACT_TYPE_PERSON) {
        qDebug("Ignore get messsages (old API) for contacts");
        m_history.clear();
        m_taskResult = true;
        return;
    }
    m_taskResult = getMessagesNewAPI(request.id, request.count, m_history);
}

void WebService::writeTypingCharMessageF()
{
    m_predicts.clear();
    m_endOfWord = false;
    m_lastWord.clear();
    SendMessageStruct request;
    m_taskResult = takeArgument(m_predictorRequests, request)
        && writeTypingCharMessage(request.text, m_predicts, m_endOfWord, m_lastWord);
}

void WebService::sendActionF()
{
    int action = 0;
    m_taskResult = takeArgument(m_actions, action) && sendAction(action);
}

void WebService::getNewsMessagesF()
{
    int feed;
    {
        QMutexLocker lock(&m_queueLock);
        feed = m_feedRequest;
    }
    m_taskResult = getNews(feed, m_news);
}

void WebService::getUnreadNewsMessagesF()
{
    m_taskResult = getUnreadNewsMessages(m_unreadNews);
}

void WebService::getUnreadMessagesF()
{
    // The id only marks the request; it is not sent.
    quint64 id = 0;
    m_taskResult = takeArgument(m_unreadRequests, id) && getUnreadedMessagesNewAPI(m_unreadMessages);
}

std::function<void()> WebService::taskFor(int command)
{
    switch (command) {
    case COMMAND_GET_USER_INFO: return [this]() { getUserInfoF(); };
    case COMMAND_WRITE_MESSAGE: return [this]() { writeMessageF(); };
    case COMMAND_GET_MESSAGES: return [this]() { getMessagesF(); };
    case COMMAND_PREDICT: return [this]() { writeTypingCharMessageF(); };
    case COMMAND_RECONNECT: return [this]() { reConnectF(); };
    case COMMAND_CHECK_CONNECTION: return [this]() { checkConnectionF(); };
    case COMMAND_SEND_ACTION: return [this]() { sendActionF(); };
    case COMMAND_GET_NEWS: return [this]() { getNewsMessagesF(); };
    case COMMAND_GET_UNREAD_NEWS: return [this]() { getUnreadNewsMessagesF(); };
    case COMMAND_GET_UNREAD_MESSAGES: return [this]() { getUnreadMessagesF(); };
    case COMMAND_SEND_TO_CLASSIFIER: return [this]() { sendDataToClassificatorF(); };
    case COMMAND_SEND_EVENT: return [this]() { sendApplicationEventF(); };
    case COMMAND_SEND_CALIBRATION: return [this]() { sendCalibrationResultF(); };
    default: return nullptr;
    }
}

void WebService::putBackRunning(int command)
{
    switch (command) {
    case COMMAND_GET_USER_INFO:
    case COMMAND_GET_MESSAGES:
    case COMMAND_GET_NEWS:
    case COMMAND_GET_UNREAD_NEWS:
        m_queue.prepend(command);
        break;
    case COMMAND_WRITE_MESSAGE: m_messages.putBack(); m_queue.prepend(command); break;
    case COMMAND_PREDICT: m_predictorRequests.putBack(); m_queue.prepend(command); break;
    case COMMAND_SEND_ACTION: m_actions.putBack(); m_queue.prepend(command); break;
    case COMMAND_GET_UNREAD_MESSAGES: m_unreadRequests.putBack(); m_queue.prepend(command); break;
    case COMMAND_SEND_TO_CLASSIFIER: m_classifierPackets.putBack(); m_queue.prepend(command); break;
    case COMMAND_SEND_EVENT: m_events.putBack(); m_queue.prepend(command); break;
    case COMMAND_SEND_CALIBRATION: m_uploads.putBack(); m_queue.prepend(command); break;
    default: break;
    }
}

void WebService::reportDone(int command)
{
    const bool accepted = m_taskResult;
    switch (command) {
    case COMMAND_GET_USER_INFO:
        emit onRespondentNameReceived(respondentName());
        break;
    case COMMAND_WRITE_MESSAGE:
        if (accepted) {
            emit onMessageSent();
        } else {
            const SendMessageStruct message = currentArgument(m_messages);
            emit messageSendFailed(message.id, message.text);
        }
        break;
    case COMMAND_GET_MESSAGES: {
        const QList<ContactMessage> messages = m_history;
        m_history.clear();
        emit onNewMessages(messages);
        break;
    }
    case COMMAND_PREDICT:
        emit onPredictsReceived(m_predicts, m_endOfWord, m_lastWord);
        break;
    case COMMAND_RECONNECT:
    case COMMAND_CHECK_CONNECTION:
        emit onConnectionStateChanged(2);
        break;
    case COMMAND_SEND_ACTION:
        if (accepted)
            emit quickActionSent(currentArgument(m_actions));
        else
            emit quickActionFailed(currentArgument(m_actions));
        break;
    case COMMAND_GET_NEWS: {
        const QList<NewsMessage> news = m_news;
        m_news.clear();
        emit onNewsFeedMessages(news);
        break;
    }
    case COMMAND_GET_UNREAD_NEWS: {
        const QMap<quint64, quint64> unread = m_unreadNews;
        m_unreadNews.clear();
        emit onUnreadNewsMessages(unread);
        break;
    }
    case COMMAND_GET_UNREAD_MESSAGES:
        emit onUnreadMessages(QMap<quint64, qint64>(m_unreadMessages));
        break;
    case COMMAND_SEND_CALIBRATION:
        if (!accepted) {
            const SendCalibrationStruct upload = currentArgument(m_uploads);
            emit calibrationUploadFailed(upload.bdfPath, upload.csvPath);
        }
        break;
    default:
        break;
    }
}

int WebService::ticks(int ms) const
{
    return qMax(1, ms / qMax(1, m_observer.interval()));
}

void WebService::startNextCommand()
{
    std::function<void()> task;
    int command = COMMAND_NONE;
    {
        QMutexLocker lock(&m_queueLock);
        if (m_queue.isEmpty()) {
            m_runningCommand = COMMAND_NONE;
            return;
        }
        command = m_queue.takeFirst();
        m_runningCommand = command;
        task = taskFor(command);
    }
    if (!task) {
        logError(m_logger, QString::asprintf("WebService: нет задачи для команды %i\n", command));
        m_taskResult = false;
        return;
    }
    m_taskResult = false;
    m_task.start(task);
}

void WebService::onTimeObserve()
{
    if (m_pauseTicks > 0) {
        --m_pauseTicks;
        return;
    }
    if (m_task.isRunning())
        return;
    int running;
    {
        QMutexLocker lock(&m_queueLock);
        running = m_runningCommand;
    }
    if (!m_connectionError) {
        reportDone(running);
    } else {
        bool classifierFirst = false;
        {
            QMutexLocker lock(&m_queueLock);
            if (running == COMMAND_RECONNECT) {
                m_pauseTicks = ticks(m_timing.reconnectPauseMs);
                if (!m_queue.isEmpty() && m_queue.first() == COMMAND_SEND_TO_CLASSIFIER) {
                    m_pauseTicks = ticks(m_timing.classifierReconnectPauseMs);
                    classifierFirst = true;
                }
            } else {
                putBackRunning(running);
            }
            m_queue.removeAll(COMMAND_RECONNECT);
            m_queue.removeAll(COMMAND_CHECK_CONNECTION);
            m_queue.prepend(COMMAND_RECONNECT);
            m_runningCommand = COMMAND_NONE;
        }
        if (classifierFirst)
            emit classificatorError();
        if (m_pauseTicks > 0)
            return;
        emit onConnectionStateChanged(1);
    }
    startNextCommand();
}

// ---------------------------------------------------------------------------------------------------
// Long polling

void WebService::wakeLoops()
{
    QMutexLocker lock(&m_stateLock);
    m_stateChanged.wakeAll();
}

void WebService::waitForState(LongPollChannel &channel, int timeoutMs)
{
    QMutexLocker lock(&m_stateLock);
    if (!channel.task.isCanceled() && !m_stopRequested && timeoutMs > 0)
        m_stateChanged.wait(&m_stateLock, ulong(timeoutMs));
}

void WebService::longPollingF()
{
    runLongPolling(m_longPolling, true);
}

void WebService::longPollingOpenedChatsF()
{
    runLongPolling(m_openedChats, false);
}

void WebService::runLongPolling(LongPollChannel &channel, bool ownChannel)
{
    const char *prefix = ownChannel ? "WebService.Лонг поллинг" : "WebService.Лонг поллинг(ОЧ)";
    int backoffMs = 0;
    while (!channel.task.isCanceled() && !m_stopRequested) {
        if (!m_initialised || !m_loggedIn) {
            waitForState(channel, 1000);
            continue;
        }
        const QString url = ownChannel
            ? m_address + QStringLiteral("/sub/message_channel") + QString::asprintf("%lld", m_userId.load()) + QStringLiteral(".b20")
            : m_address + QStringLiteral("/sub/message_channelopen");
        const QByteArray url8 = url.toUtf8();
        curl_easy_setopt(channel.handle, CURLOPT_TIMEOUT, long(m_timing.longPollTimeoutS));
        curl_easy_setopt(channel.handle, CURLOPT_URL, url8.constData());
        curl_easy_setopt(channel.handle, CURLOPT_HTTPGET, 1L);
        curl_slist *headers = nullptr;
        applyHeaders(channel.handle, url, &headers);
        const quint32 id = generateNewSendId();
        logPrint(m_logger, idPrefix(id) + QStringLiteral("%1: GET на хост '%2'\n").arg(QString::fromUtf8(prefix), url));

        QElapsedTimer timer;
        timer.start();
        const CURLcode rc = curl_easy_perform(channel.handle);
        const int elapsed = int(timer.elapsed());
        long status = 0;
        curl_easy_getinfo(channel.handle, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_setopt(channel.handle, CURLOPT_HTTPHEADER, nullptr);
        curl_slist_free_all(headers);
        const QByteArray answer(channel.buffer.data, int(channel.buffer.length));
        channel.buffer.release();
        if (channel.task.isCanceled() || m_stopRequested)
            break;

        QString failure;
        if (rc == CURLE_OPERATION_TIMEDOUT && answer.isEmpty()) {
            // The server held the request longer than we wait: nothing new, ask again.
            backoffMs = 0;
            continue;
        }
        if (rc != CURLE_OK)
            failure = QString::asprintf("ошибка %i: '%s'", int(rc), curl_easy_strerror(rc));
        else if (answer.isEmpty())
            failure = QStringLiteral("не получен ответ от сервера");
        else if (status > 299)
            failure = QString::asprintf("статус (HTTP): %i", int(status));

        if (failure.isEmpty()) {
            logPrint(m_logger, idPrefix(id) + QStringLiteral("%1: ответ от сервера (за время: %2) (длина %3):\n'%4'\n")
                                                  .arg(QString::fromUtf8(prefix)).arg(elapsed).arg(answer.size())
                                                  .arg(QString::fromUtf8(censored(answer))));
            if (handleLongPollAnswer(answer, ownChannel)) {
                backoffMs = 0;
                continue;
            }
            failure = QStringLiteral("ответ не разобран");
        }
        // Each failure is written once, with the pause that follows it.
        backoffMs = backoffMs == 0 ? m_timing.longPollBackoffFirstMs : qMin(backoffMs * 2, m_timing.longPollBackoffMaxMs);
        logWarning(m_logger, idPrefix(id) + QStringLiteral("%1: %2; повтор через %3 мс\n")
                                                .arg(QString::fromUtf8(prefix), failure).arg(backoffMs));
        QDeadlineTimer pause(backoffMs);
        while (!pause.hasExpired() && !channel.task.isCanceled() && !m_stopRequested && m_initialised)
            waitForState(channel, int(pause.remainingTime()));
    }
}

bool WebService::handleLongPollAnswer(const QByteArray &answer, bool ownChannel)
{
    QByteArray text = answer;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    rapidjson::Document document;
    parseAnswer(document, text.constData(), size_t(text.size()));
    if (document.HasParseError() || !document.IsObject())
        return false;
    QString type;
    if (!stringMember(document, "type", &type))
        return true;
    const bool message = type.compare(QLatin1String("message"), Qt::CaseInsensitive) == 0;
    const bool news = ownChannel && type.compare(QLatin1String("news"), Qt::CaseInsensitive) == 0;
    if (!message && !news)
        return true;
    const rapidjson::Value *from = member(document, "from");
    qlonglong value = 0;
    if (from && from->IsString())
        value = QString::fromUtf8(from->GetString(), int(from->GetStringLength())).toLongLong();
    else if (from && from->IsUint64())
        value = qlonglong(from->GetUint64());
    if (value == 0)
        return true;
    if (message)
        emit longPollingNewMessage(value);
    else
        emit longPollingNewNews(value);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Application events and classifier requests

QString WebService::ParseArgumentsToJSON(const QList<CEvent> &arguments)
{
    return CEvent::toJsonText(arguments);
}

void WebService::sendApplicationEventInThread(int eventCode, QList<CEvent> arguments)
{
    arguments.append(CEvent(QStringLiteral("source"), m_sourceName));
    SendEventStruct event;
    event.userId = m_userId.load();
    event.eventCode = eventCode;
    event.extraData = ParseArgumentsToJSON(arguments).toUtf8();
    QMutexLocker lock(&m_queueLock);
    m_events.pending.append(event);
    appendCommand(COMMAND_SEND_EVENT);
}

bool WebService::sendApplicationEvent(SendEventStruct event)
{
    logPrint(m_logger, QStringLiteral("WebService.Отправка эвента: запрос\n"));
    // Events are reported before the log-in as well (a refused log-in is one of them).
    if (refuse("Отправка эвента", false))
        return false;
    QMutexLocker lock(&m_mutex);
    Request request = postRequest(QStringLiteral("/api/event/"),
                                  {{"user", QString::number(event.userId)},
                                   {"event", QString::number(event.eventCode)},
                                   {"extra_data", QString::fromUtf8(event.extraData)}},
                                  "Отправка эвента");
    request.mode = AnswerMode::Header;
    request.logLine = QStringLiteral("WebService.Отправка эвента: POST на хост '%1' параметры: '%2'\n")
                          .arg(request.url, QString::fromUtf8(request.body));
    rapidjson::Document answer;
    // A lost event is only logged (by the request execution); it is never sent twice.
    performRequest(request, answer);
    return true;
}

void WebService::sendApplicationEventF()
{
    SendEventStruct event;
    m_taskResult = takeArgument(m_events, event) && sendApplicationEvent(event);
}

QString WebService::eegTypeName(int deviceKind)
{
    switch (deviceKind) {
    case 1: return QStringLiteral("abm");
    case 2: return QStringLiteral("maket");
    case 3: return QStringLiteral("aster500");
    case 4: return QStringLiteral("maket_p_500");
    default: return QStringLiteral("invalid");
    }
}

QString WebService::classifierUrl(quint16 packetType) const
{
    QString parameters = m_classifierParameters;
    // Only a calibration reset tells the classifier which headset it is about to learn.
    if (packetType == 100) {
        if (!parameters.isEmpty())
            parameters += QLatin1Char('&');
        parameters += QStringLiteral("eeg_type=") + eegTypeName(m_deviceKind);
    }
    QString url = m_classifierAddress + QStringLiteral("?token=") + QString::number(m_userId.load());
    if (!parameters.isEmpty())
        url += QLatin1Char('&') + parameters;
    return url;
}

void WebService::sendDataToClassificatorInThread(QByteArray packet)
{
    QMutexLocker lock(&m_queueLock);
    m_classifierPackets.pending.append(packet);
    appendCommand(COMMAND_SEND_TO_CLASSIFIER);
}

bool WebService::sendDataToClassificator(QByteArray packet, int timeout)
{
    const char *operation = "Отправка классификатору";
    if (refuse(operation, true))
        return false;
    if (packet.size() < 46) {
        logError(m_logger, QString::asprintf("WebService.%s: пакет короче заголовка (%i байт), не отправлен\n",
                                             operation, int(packet.size())));
        return false;
    }
    const quint32 number = qFromLittleEndian<quint32>(packet.constData());
    const quint16 type = qFromLittleEndian<quint16>(packet.constData() + 44);

    int result;
    rapidjson::Document answer;
    {
        QMutexLocker lock(&m_mutex);
        Request request;
        request.url = classifierUrl(type);
        request.method = Method::PostMultipart;
        request.parts = {FormPart{"data", packet, "data"}};
        request.timeoutS = qMax(0, timeout);
        request.logLine = QStringLiteral("WebService.%1: POST на хост '%2', тип запроса: %3, номер пакета: %4\n")
                              .arg(QString::fromUtf8(operation), request.url).arg(type).arg(number);
        result = performRequest(request, answer);
    }
    // The signals go out after the main handle is free, so a receiver may make the next request.
    if (result != 0) {
        QString error;
        if (stringMember(answer, "error", &error) && error == QLatin1String("Not authorized"))
            classifierAuthorized = false;
        emit classificatorError();
        return false;
    }
    classifierAuthorized = true;
    const rapidjson::Value *value = nullptr;
    if (type == 100) {
        emit classificatonOk();
    } else if (type == 200) {
        const rapidjson::Value *cl0 = member(answer, "cl0");
        const rapidjson::Value *cl1 = member(answer, "cl1");
        if (cl0 && cl0->IsInt() && cl1 && cl1->IsInt())
            emit calibrationEnd(cl0->GetInt(), cl1->GetInt());
    } else if (type <= 11 && (value = member(answer, "stimulus_id")) && value->IsInt() && value->GetInt() >= 0) {
        // The classifier has chosen: the epochs still waiting belong to a selection that is over.
        {
            QMutexLocker lock(&m_queueLock);
            m_classifierPackets.pending.clear();
            if (m_runningCommand == COMMAND_SEND_TO_CLASSIFIER)
                m_runningCommand = COMMAND_NONE;
            m_queue.removeAll(COMMAND_SEND_TO_CLASSIFIER);
        }
        const int chosen = value->GetInt();
        emit newClassificationData({{chosen, chosen}});
    }
    emit classificatorSuccess();
    return true;
}

void WebService::sendDataToClassificatorF()
{
    QByteArray packet;
    m_taskResult = takeArgument(m_classifierPackets, packet) && sendDataToClassificator(packet, 0);
}

bool WebService::getAvailableClassificators(QVector<ClassificatorListItem> &list)
{
    if (refuse("СписокКлассификаторов", false))
        return false;
    QMutexLocker lock(&m_mutex);
    Request request = getRequest(QStringLiteral("/core/api/classificator/"), "СписокКлассификаторов");
    request.mode = AnswerMode::Header;
    request.timeoutS = 3;
    rapidjson::Document answer;
    const int result = performRequest(request, answer);
    const rapidjson::Value *results = member(answer, "results");
    if (results && results->IsArray()) {
        for (const rapidjson::Value &element : results->GetArray()) {
            ClassificatorListItem item;
            if (ClassificatorListItem::fromJson(element, item))
                list.append(item);
        }
    }
    return result == 0;
}

void WebService::sendCalibrationResultDataInThread(const SendCalibrationStruct &upload)
{
    QMutexLocker lock(&m_queueLock);
    m_uploads.pending.append(upload);
    appendCommand(COMMAND_SEND_CALIBRATION);
}

bool WebService::sendCalibrationResultData(const SendCalibrationStruct &upload)
{
    const char *operation = "Отправка калибровки";
    logPrint(m_logger, QStringLiteral("WebService.Отправка калибровки: запрос\n"));
    if (refuse(operation, true))
        return false;
    // Nothing here removes or changes the files: a run that did not reach the service can be sent again.
    auto notSent = [this, &upload](const QString &why) {
        logError(m_logger, QStringLiteral("WebService.Отправка калибровки: не отправлена (%1); запись остаётся в '%2' и '%3'\n")
                               .arg(why, upload.bdfPath, upload.csvPath));
        return false;
    };
    QByteArray bdf;
    QByteArray csv;
    for (auto file : {qMakePair(upload.bdfPath, &bdf), qMakePair(upload.csvPath, &csv)}) {
        QFile in(file.first);
        if (!in.open(QIODevice::ReadOnly))
            return notSent(QStringLiteral("файл '%1' не прочитан: %2").arg(file.first, in.errorString()));
        *file.second = in.readAll();
    }

    int result;
    {
        QMutexLocker lock(&m_mutex);
        Request request;
        request.url = m_address + QStringLiteral("/core/api/classificatorbdf/");
        request.method = Method::PostMultipart;
        request.parts = {FormPart{"record_type", "1", QByteArray()},
                         FormPart{"user", QByteArray::number(m_userId.load()), QByteArray()},
                         FormPart{"meta", upload.meta.toUtf8(), QByteArray()},
                         FormPart{"bdf_file", bdf, QFileInfo(upload.bdfPath).fileName().toUtf8()},
                         FormPart{"csv_file", csv, "csv_file"}};
        request.mode = AnswerMode::Header;
        request.logLine = QStringLiteral("WebService.Отправка калибровки: POST на хост '%1'\n").arg(request.url);
        rapidjson::Document answer;
        result = performRequest(request, answer);
    }
    if (result != 0)
        return notSent(QStringLiteral("код %1").arg(result));
    return true;
}

void WebService::sendCalibrationResultF()
{
    SendCalibrationStruct upload;
    m_taskResult = takeArgument(m_uploads, upload) && sendCalibrationResultData(upload);
}

// ---------------------------------------------------------------------------------------------------
// Contacts, chats, history, unread counts and news feeds

quint64 WebService::idOf(const rapidjson::Value &name)
{
    if (!name.IsString())
        return 0;
    return QString::fromUtf8(name.GetString(), int(name.GetStringLength())).toULongLong();
}

const rapidjson::Value *WebService::expectMember(const rapidjson::Value &answer, const char *name, const char *operation,
                                                 bool (rapidjson::Value::*shape)() const)
{
    const rapidjson::Value *value = member(answer, name);
    if (value && (!shape || (value->*shape)()))
        return value;
    logWarning(m_logger, idPrefix(m_requestId) + QString::asprintf("WebService.%s: не найден ключ '%s'\n", operation, name));
    return nullptr;
}

void WebService::readMessageBody(const rapidjson::Value &item, const QString &text, const QString &stamp,
                                 ContactMessage &message)
{
    message.text = text.toUpper();
    QString translated;
    if (stringMember(item, "translated_text", &translated))
        message.translatedText = translated.toUpper();
    const QPair<QString, QString> parts = splitTimeStamp(stamp, Qt::CaseSensitive);
    message.date = QDate::fromString(parts.first, QStringLiteral("yyyy-MM-dd"));
    message.time = QTime::fromString(parts.second, QStringLiteral("hh:mm:ss.zzz"));
}

QString WebService::newsRichText(const QString &text)
{
    // The screens show news as rich text: a "<" of the text must not open a tag there.
    QString rich = text;
    rich.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    rich.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    rich.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    rich.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return rich;
}

QString WebService::pictureAddress(const QString &picture, const QString &service)
{
    if (service.startsWith(QLatin1String("https://")) && picture.startsWith(QLatin1String("http://")))
        return picture.left(4) + QLatin1Char('s') + picture.mid(4);
    if (service.startsWith(QLatin1String("http://")) && picture.startsWith(QLatin1String("https://")))
        return picture.left(4) + picture.mid(5);
    return picture;
}

QImage WebService::fetchPicture(const QString &url, const char *operation)
{
    // Chat pictures are addresses an answer named: only web addresses are fetched, never a local file.
    const QString scheme = QUrl(url).scheme();
    if (scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) != 0
        && scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        logWarning(m_logger, QStringLiteral("WebService.%1: адрес картинки не http(s): '%2'\n").arg(QString::fromUtf8(operation), url));
        return QImage();
    }
    Request request;
    request.url = url;
    request.mode = AnswerMode::Raw;
    request.logLine = QStringLiteral("WebService.%1: GET картинки на хост '%2'\n").arg(QString::fromUtf8(operation), url);
    QByteArray bytes;
    request.rawAnswer = &bytes;
    // The operation's result is that of its own request, not of its pictures.
    const int result = m_lastResult;
    rapidjson::Document unused;
    performRequest(request, unused);
    m_lastResult = result;
    QImage picture;
    if (!bytes.isEmpty() && !picture.loadFromData(bytes))
        logWarning(m_logger, idPrefix(m_requestId) + QStringLiteral("WebService.%1: картинка не распознана\n").arg(QString::fromUtf8(operation)));
    return picture;
}

bool WebService::readPerson(const rapidjson::Value &entry, ContactInfo &person) const
{
    const rapidjson::Value *id = member(entry, "contact_user");
    if (!id || !id->IsInt64())
        return false;
    person.type = ContactInfo::CONTACT_TYPE_PERSON;
    person.id = id->GetInt64();
    stringMember(entry, "contact_username", &person.userName);
    stringMember(entry, "contact_last_name", &person.lastName);
    stringMember(entry, "contact_first_name", &person.firstName);
    stringMember(entry, "photo_link", &person.photoLink);
    const rapidjson::Value *types = member(entry, "account_types");
    if (types && types->IsArray()) {
        for (const rapidjson::Value &type : types->GetArray()) {
            if (type.IsInt())
                person.accountTypes.append(type.GetInt());
        }
    }
    return true;
}

bool WebService::readChat(const rapidjson::Value &entry, ContactInfo &chat) const
{
    if (!entry.IsObject())
        return false;
    const rapidjson::Value *deleted = member(entry, "deleted");
    if (deleted && deleted->IsBool() && deleted->GetBool())
        return false;
    const rapidjson::Value *id = member(entry, "id");
    QString name, picture;
    if (!id || !id->IsInt64() || !stringMember(entry, "name", &name) || !stringMember(entry, "picture", &picture))
        return false;
    chat.id = id->GetInt64();
    chat.userName = name;
    chat.lastName = name;
    chat.photoLink = picture;
    const rapidjson::Value *opened = member(entry, "opened");
    if (!opened || !opened->IsBool())
        return true;
    if (opened->GetBool()) {
        chat.type = ContactInfo::CONTACT_TYPE_OPENED_CHAT;
        chat.unreadCount = -1;
        return true;
    }
    chat.type = ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
    const qint64 own = m_userId.load();
    // The member of an object keyed by user ids that names the account's own user.
    auto ownEntry = [own](const rapidjson::Value *users) -> const rapidjson::Value * {
        if (!users || !users->IsObject() || own < 0)
            return nullptr;
        for (const auto &user : users->GetObject()) {
            if (idOf(user.name) == quint64(own))
                return &user.value;
        }
        return nullptr;
    };
    const rapidjson::Value *users = member(entry, "users");
    if (users && users->IsObject()) {
        for (const auto &user : users->GetObject())
            chat.memberIds.append(qint64(idOf(user.name)));
    }
    const rapidjson::Value *ownUser = ownEntry(users);
    if (ownUser && ownUser->IsInt64())
        chat.ownMemberValue = int(ownUser->GetInt64());
    const rapidjson::Value *ownRead = ownEntry(member(entry, "readed"));
    if (ownRead && ownRead->IsInt64())
        chat.lastReadMessageId = ownRead->GetInt64();
    if (ownEntry(member(entry, "unreaded")))
        chat.unreadCount = -1;
    return true;
}

bool WebService::getContacts(QList<ContactInfo> &contacts)
{
    const char *operation = "Список контактов";
    if (refuse(operation, true))
        return false;
    QMutexLocker lock(&m_mutex);
    contacts.clear();
    rapidjson::Document answer;
    if (performRequest(getRequest(QStringLiteral("/api/contact/"), operation), answer) != 0)
        return false;
    // A person in two groups is listed twice: the callers join and order the lists themselves.
    for (const char *group : {"contacts", "my_subscribes", "subscribers"}) {
        const rapidjson::Value *entries = member(answer, group);
        if (!entries || !entries->IsObject())
            continue;
        for (const auto &entry : entries->GetObject()) {
            ContactInfo person;
            if (!readPerson(entry.value, person))
                continue;
            person.photo = fetchPicture(m_address + QStringLiteral("/avatar/") + person.photoLink, operation);
            contacts.append(person);
        }
    }
    return true;
}

bool WebService::getChats(QList<ContactInfo> &chats, qint64 chatId)
{
    const char *operation = "Список чатов";
    if (refuse(operation, true))
        return false;
    QMutexLocker lock(&m_mutex);
    chats.clear();
    QString path = QStringLiteral("/core/api/chat/");
    if (chatId != 0)
        path += QString::number(chatId) + QLatin1Char('/');
    Request request = getRequest(path, operation);
    request.mode = AnswerMode::Header;
    rapidjson::Document answer;
    if (performRequest(request, answer) != 0)
        return false;
    QList<const rapidjson::Value *> entries;
    if (chatId != 0) {
        entries.append(&answer);
    } else {
        const rapidjson::Value *results = member(answer, "results");
        if (results && results->IsArray()) {
            for (const rapidjson::Value &entry : results->GetArray())
                entries.append(&entry);
        }
    }
    for (const rapidjson::Value *entry : entries) {
        ContactInfo chat;
        if (!readChat(*entry, chat))
            continue;
        chat.photo = fetchPicture(pictureAddress(chat.photoLink, m_address), operation);
        chats.append(chat);
    }
    return true;
}

bool WebService::getNewsFeeds(QList<NewsFeedInfo> &feeds)
{
    const char *operation = "Список новостных лент";
    if (refuse(operation, true))
        return false;
    QMutexLocker lock(&m_mutex);
    feeds.clear();
    rapidjson::Document answer;
    if (performRequest(getRequest(QStringLiteral("/api/news/channels"), operation), answer) != 0)
        return false;
    const rapidjson::Value *data = expectMember(answer, "data", operation);
    if (!data)
        return false;
    if (!data->IsObject())
        return true;
    for (const auto &entry : data->GetObject()) {
        NewsFeedInfo feed;
        feed.id = qint64(idOf(entry.name));
        stringMember(entry.value, "name", &feed.name);
        const rapidjson::Value *upToDate = member(entry.value, "up_to_date");
        if (upToDate && upToDate->IsInt())
            feed.upToDate = upToDate->GetInt();
        const rapidjson::Value *count = member(entry.value, "news_count");
        if (count && count->IsInt())
            feed.newsCount = count->GetInt();
        feeds.append(feed);
    }
    return true;
}

bool WebService::getMessages(qint64 contactId, int count, QList<ContactMessage> &messages)
{
    const char *operation = "Получить сообщения";
    if (refuse(operation, true))
        return false;
    QMutexLocker lock(&m_mutex);
    rapidjson::Document answer;
    if (performRequest(getRequest(QStringLiteral("/api/get_last_messages/?from_user_id=%1&max_count=%2").arg(contactId).arg(count),
                                  operation,
                                  QString::asprintf(" от контакта: %llu, количество: %i", static_cast<unsigned long long>(contactId), count)),
                       answer) != 0)
        return false;
    const rapidjson::Value *list = expectMember(answer, "messages", operation, &rapidjson::Value::IsArray);
    if (!list)
        return false;
    QList<ContactMessage> collected;
    for (const rapidjson::Value &item : list->GetArray()) {
        const rapidjson::Value *from = member(item, "from_user");
        const rapidjson::Value *readFlag = member(item, "read_flag");
        QString text, time;
        if (!from || !from->IsInt64() || !readFlag || !readFlag->IsInt64() || !stringMember(item, "text", &text)
            || !stringMember(item, "time", &time))
            continue;
        ContactMessage message;
        readMessageBody(item, text, time, message);
        message.isMine = from->GetInt64() != contactId;
        message.isRead = readFlag->GetInt64() == 2;
        stringMember(item, "name", &message.senderName);
        collected.prepend(message);
    }
    messages.append(collected);
    return true;
}

bool WebService::getUnreadedMessages(quint64 contactId, QMap<quint64, quint64> &unread)
{
    const char *operation = "Непрочитанные сообщения";
    if (refuse(operation, true))
        return false;
    QMutexLocker lock(&m_mutex);
    m_unreadMessages.clear();
    QString path = QStringLiteral("/api/unreaded_count/");
    if (contactId != 0)
        path += QStringLiteral("?from=%1").arg(contactId);
    rapidjson::Document answer;
    if (performRequest(getRequest(path, operation), answer) != 0)
        return false;
    const rapidjson::Value *data = expectMember(answer, "data", operation);
    if (!data)
        return false;
    if (data->IsObject()) {
        for (const auto &entry : data->GetObject()) {
            if (entry.value.IsUint64())
                unread[idOf(entry.name)] = entry.value.GetUint64();
        }
    }
    if (contactId != 0 && !unread.contains(contactId))
        unread[contactId] = 0;
    return true;
}
