/*
 * Turns calls from the program into HTTP requests to a web service and to a classifier, either
 * directly on the caller's thread or through a command queue that runs one command at a time. A
 * queued command goes from an ...InThread() method into the queue, is started on the thread pool
 * by a timer tick, leaves its outputs in members, and is judged by the first tick that finds the
 * task ended, which then emits the signals. Direct and queued requests share one main handle,
 * guarded by the runner's mutex; the queue has its own lock. init() has to come first and finish()
 * last.
 */
#include "webservice.h"

#include "webanswerparsers.h"
#include "webclientstate.h"
#include "webcommandqueue.h"
#include "weblongpollchannel.h"
#include "webrequestrunner.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QThreadPool>
#include <QUrl>
#include <QtEndian>

#include <algorithm>

#include <curl/curl.h>

using WebAnswers::member;
using WebAnswers::stringMember;

namespace {

// Pads the id to eight upper-case hex digits, so an id of 255 gives "[000000FF] ".
QString idPrefix(quint32 id)
{
    return QString::asprintf("[%08X] ", id);
}

} // namespace

// Drops each person who already has a closed chat of two members in the list, then groups what is
// left by type. The person is dropped rather than the chat, so one conversation is not shown
// twice.
void sortContactsList(QList<ContactInfo> &list)
{
    // Runs from the end because removeAt(i) shifts the entries behind i, and those have been
    // visited already. An empty list starts at -1 and skips the loop.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.at(i).type != ContactInfo::CONTACT_TYPE_PERSON)
            continue;
        const qint64 person = list.at(i).id;
        // A closed chat with members 3 and 7 hides person 7; one with members 3, 7 and 9 does not,
        // as its size is not 2. Chats are not removed by this loop, so the result does not depend
        // on the order of removal.
        const bool hasChat = std::any_of(list.cbegin(), list.cend(), [person](const ContactInfo &c) {
            return c.type == ContactInfo::CONTACT_TYPE_CLOSED_CHAT && c.memberIds.size() == 2
                   && c.memberIds.contains(person);
        });
        if (hasChat)
            list.removeAt(i);
    }
    // Stable, so each kind keeps the server's order.
    std::stable_sort(list.begin(), list.end(),
                     [](const ContactInfo &a, const ContactInfo &b) { return a.type < b.type; });
}

// ---------------------------------------------------------------------------------------------------
// Life cycle

void WebService::PoolTask::start(std::function<void()> work)
{
    // Set before the pool gets the work, so a wait() that follows at once cannot take the task for
    // idle. One PoolTask carries one piece of work: a second start() needs the first to have
    // ended.
    m_running = true;
    QThreadPool::globalInstance()->start([this, work]() {
        work();
        // The flag changes under the lock that wait() holds while testing it. Without the lock the
        // wake-up could fall between the test and the sleep, and the waiter would miss it.
        QMutexLocker lock(&m_lock);
        m_running = false;
        m_done.wakeAll();
    });
}

// Returns true once no work is running, at once if there is none. A timeout of -1 gives a deadline
// that does not expire, which finish() uses for its last wait.
bool WebService::PoolTask::wait(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_lock);
    // A condition may wake without cause, so the flag is tested again each time against the same
    // deadline. On a timeout the flag is read once more, because the work can end just as the time
    // runs out.
    while (m_running) {
        if (!m_done.wait(&m_lock, deadline))
            return !m_running;
    }
    return true;
}

// The runner and the queue are built from m_state, so the class has to declare m_state ahead of
// both: members are initialised in the order of their declaration, not in the order written here.
WebService::WebService(QString sourceName, CLogger *logger, QObject *parent)
    : QObject(parent)
    , m_state(std::make_shared<WebClientState>(logger))
    , m_runner(std::make_unique<WebRequestRunner>(m_state))
    , m_queue(std::make_unique<WebCommandQueue>(m_state->timing))
    , m_sourceName(sourceName)
{
    // A signal can carry these types to another thread only if Qt knows them by name, and some
    // signals of this class are emitted on a pool thread.
    qRegisterMetaType<QList<ContactMessage>>("QList<ContactMessage>");
    qRegisterMetaType<QList<NewsMessage>>("QList<NewsMessage>");
    qRegisterMetaType<QMap<quint64, qint64>>("QMap<quint64,qint64>");
    qRegisterMetaType<QMap<quint64, quint64>>("QMap<quint64,quint64>");
    qRegisterMetaType<QMap<int, int>>("QMap<int,int>");
    qRegisterMetaType<QList<ContactInfo>>("QList<ContactInfo>");
    // Zero point of nowMs(), and so of the due times given to the queue. It is started once and
    // must not be restarted, or commands already waiting would get wrong due times.
    m_clock.start();
    // The ticks of this timer drive the whole queue: without them no queued command is started and
    // no finished one is reported. A coarse timer could drift by some percent of the interval.
    m_observer.setTimerType(Qt::PreciseTimer);
    m_observer.setInterval(m_state->timing.observerIntervalMs);
    connect(&m_observer, &QTimer::timeout, this, &WebService::onTimeObserve);
    m_observer.start();
}

// finish() gives an empty list on its second call, so messages that the owner has already received
// are not reported again here.
WebService::~WebService()
{
    // An owner that did not finish the client gets what was unsent here, while the client still is whole.
    for (const SendMessageStruct &message : finish())
        emit messageSendFailed(message.id, int(message.type), message.text);
}

QList<WebService::SendMessageStruct> WebService::finish()
{
    // Makes a second call harmless: the owner may call finish() itself and the destructor calls it
    // again.
    if (m_finished)
        return {};
    m_finished = true;
    // Stopped first, so that no later tick starts another command while the running one is being
    // waited for.
    m_observer.stop();
    // The polls are cut at once; a command already on the wire (a message being sent) gets a bounded
    // grace to finish, and only then are the transfers in flight aborted, so closing never hangs.
    stopLongPolling(0);
    const Timing &timing = m_state->timing;
    // Up to shutdownGraceMs for the running task to end by itself. With no task running this
    // returns at once.
    if (!m_task.wait(timing.shutdownGraceMs)) {
        m_state->warning(QStringLiteral("WebService: команда не завершилась при закрытии, передача прервана\n"));
        // The flag is raised before wake(), so whatever is woken already finds it set and does not
        // go back to sleep.
        m_state->stopRequested = true;
        m_state->wake();
        if (!m_task.wait(timing.stopWaitMs)) {
            m_state->error(QStringLiteral("WebService: задача очереди не завершилась, ожидание продолжается\n"));
            // This wait has no limit, because the task works on this object through its captured
            // pointer: returning earlier would let the object be destroyed under it.
            m_task.wait(-1);
        }
    }
    // The command that was on the wire is judged like any other: a message cut off goes back to
    // the queue and is handed back below with the rest.
    int running;
    {
        QMutexLocker lock(&m_queue->lock());
        running = m_queue->running();
    }
    // With the timer stopped and the task ended, finishRunning() can be called from here in place
    // of a tick. A connection check is left out: it carries nothing to hand back, and judging it
    // could only schedule further checks.
    if (running != COMMAND_RECONNECT && running != COMMAND_CHECK_CONNECTION && running != COMMAND_NONE)
        finishRunning();
    // Has to follow finishRunning(), which may have put the interrupted message back into the
    // queue. A message that was reported as failed there is not in the queue any more, so the
    // owner hears of it by one way.
    const QList<SendMessageStruct> unsent = takeUnsentMessages();
    // In the usual case, where the task ended within its grace, this is the first time the flag is
    // raised; it is meant for the polling loops that deinit() waits for.
    m_state->stopRequested = true;
    m_state->wake();
    deinit(true);
    // A loop that could not be stopped may still hold the shared state: it must not reach a logger
    // that goes with the program.
    m_state->setLogger(nullptr);
    return unsent;
}

QList<WebService::SendMessageStruct> WebService::takeUnsentMessages()
{
    QStringList lines;
    QList<SendMessageStruct> messages;
    {
        // Describing, copying and clearing happen under one lock, so a command appended by another
        // thread is either in both lists or still in the queue, and cannot vanish between the
        // steps.
        QMutexLocker lock(&m_queue->lock());
        lines = m_queue->describeQueued();
        messages = m_queue->queuedMessages();
        m_queue->clear();
    }
    // One line for each command lost with the client; the unsent messages go back to the owner, so
    // the chat program can keep what the user typed.
    for (const QString &line : lines)
        m_state->warning(QStringLiteral("WebService: при закрытии не отправлено: %1\n").arg(line));
    return messages;
}

void WebService::setTiming(const Timing &timing)
{
    m_state->timing = timing;
    // A zero interval would make the timer fire on each pass of the event loop, so the interval is
    // kept at one millisecond or more.
    m_observer.setInterval(qMax(1, timing.observerIntervalMs));
}

WebService::Timing WebService::timing() const
{
    return m_state->timing;
}

void WebService::setLogger(CLogger *logger)
{
    m_state->setLogger(logger);
}

bool WebService::isInitialized() const
{
    return m_state->initialised;
}

bool WebService::isLoggedIn() const
{
    return m_state->loggedIn;
}

qint64 WebService::userId() const
{
    return m_state->userId;
}

bool WebService::connectionError() const
{
    return m_runner->connectionError;
}

QString WebService::webServiceAddress() const
{
    return m_state->address();
}

QString WebService::classifierAddress() const
{
    return m_state->classifierAddress();
}

int WebService::lastResult() const
{
    return m_runner->lastResult();
}

QString WebService::respondentName()
{
    return m_state->respondentName();
}

quint32 WebService::requestId() const
{
    return m_runner->requestId();
}

// Returns false when the client is already initialised or the main handle cannot be made. With
// checkOnline it returns the outcome of the check instead, and the client stays initialised even
// when that is false. A long-poll channel that fails to start is logged but does not fail the
// call.
bool WebService::init(const QString &address, bool longPolling, const QString &classifierAddress,
                      QString classifierParameters, int deviceKind, const bool &checkOnline)
{
    m_state->print(QString::asprintf("WebService.Инициализация: хост: %s; ЛП: %i; параметры:%s\n", qUtf8Printable(address),
                                     longPolling ? 1 : 0, qUtf8Printable(classifierParameters)));
    if (m_state->initialised) {
        m_state->error(QStringLiteral("WebService.Инициализация: уже инициализирован\n"));
        return false;
    }
    {
        QMutexLocker lock(&m_runner->mutex());
        m_classifierParameters = classifierParameters;
        m_deviceKind = deviceKind;
        // A bare host name gets https in front; an address that names http or https is taken as it
        // is, so plain http has to be asked for explicitly.
        const bool schemed = address.contains(QLatin1String("https://")) || address.contains(QLatin1String("http://"));
        m_state->setAddresses(schemed ? address : QStringLiteral("https://") + address, classifierAddress);
        // Needs a matching curlGlobalCleanup(): the failure branch below makes it at once,
        // otherwise deinit() does.
        WebClientState::curlGlobalInit();
        if (!m_runner->open()) {
            m_state->error(QStringLiteral("WebService.Инициализация: не создан основной CURL!\n"));
            WebClientState::curlGlobalCleanup();
            return false;
        }
        // Must be set before the online check at the end, since refuse() turns down each request
        // of a client that is not initialised.
        m_state->initialised = true;
        if (longPolling) {
            // The loops report through the client only while it is there (see abandon()).
            auto notify = [this](WebAnswers::LongPollNotice::Kind kind, qlonglong from) {
                if (kind == WebAnswers::LongPollNotice::News)
                    emit longPollingNewNews(from);
                else
                    emit longPollingNewMessage(from);
            };
            // The two channels are independent: if one does not start, its pointer is reset and
            // the other goes on. stopLongPolling() and deinit() both skip an empty pointer.
            m_ownChannel = std::make_shared<WebLongPollChannel>(true, m_state, notify);
            m_openedChannel = std::make_shared<WebLongPollChannel>(false, m_state, notify);
            if (!m_ownChannel->start()) {
                m_state->error(QStringLiteral("WebService.Инициализация: не создан вспомогательный CURL!\n"));
                m_ownChannel.reset();
            }
            if (!m_openedChannel->start()) {
                m_state->error(QStringLiteral("WebService.Инициализация: не создан вспомогательный для открытых чатов CURL!\n"));
                m_openedChannel.reset();
            }
        }
    }
    // Outside the locked block on purpose: checkVerifying() locks the same mutex, which is not
    // recursive, so checking inside the block would hang.
    if (checkOnline)
        return checkOnlineNow();
    return true;
}

bool WebService::checkOnlineNow()
{
    return checkVerifying((m_state->address() + QStringLiteral("/api/check_online")).toUtf8());
}

// Asks the loops to stop and waits, but does not release the channels; deinit() does that. Returns
// true if both ended in time or there were none.
bool WebService::stopLongPolling(int timeoutMs)
{
    bool ended = true;
    // Both channels are told to stop before either is waited for, so they wind down side by side.
    for (auto *channel : {&m_ownChannel, &m_openedChannel}) {
        if (*channel)
            (*channel)->stop();
    }
    // The timeout counts for each channel in turn, so the call can take up to twice timeoutMs.
    // With 0, as finish() calls it, it hardly waits at all and serves to cut the polls.
    for (auto *channel : {&m_ownChannel, &m_openedChannel}) {
        if (*channel && !(*channel)->wait(timeoutMs))
            ended = false;
    }
    return ended;
}

bool WebService::deinit(bool wait)
{
    // The loops abort their transfer in flight, so they end quickly, with or without "wait".
    Q_UNUSED(wait)
    if (!m_state->initialised)
        return false;
    // Waits for a request under way on the main handle, since close() would otherwise release the
    // handle in the middle of a transfer.
    QMutexLocker lock(&m_runner->mutex());
    m_state->initialised = false;
    for (auto *channel : {&m_ownChannel, &m_openedChannel}) {
        if (!*channel)
            continue;
        (*channel)->stop();
        if (!(*channel)->wait(m_state->timing.stopWaitMs)) {
            // The loop holds its channel and the shared state and releases its handle itself when it
            // ends; from now on it reports nothing to this client.
            m_state->error(QStringLiteral("WebService.Деинициализация: лонг поллинг не завершился\n"));
            (*channel)->abandon();
        }
        channel->reset();
    }
    // The handle is released before libcurl's global cleanup, which must come after the last use
    // of the library by this client. It balances the curlGlobalInit() of init().
    m_runner->close();
    WebClientState::curlGlobalCleanup();
    m_state->setRespondentName(QString());
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Request execution (the runner does the work)

size_t WebService::curlDataCallback(void *contents, size_t size, size_t nmemb, void *userp)
{
    // libcurl compares the returned count with the bytes it offered and breaks off the transfer
    // when they differ, so the result of append() has to be passed on unchanged. The two callbacks
    // below work the same way.
    return WebAnswerBuffer::append(contents, size, nmemb, userp);
}

size_t WebService::curlDataCallbackLP(void *contents, size_t size, size_t nmemb, void *userp)
{
    return WebAnswerBuffer::append(contents, size, nmemb, userp);
}

size_t WebService::curlDataCallbackOpenedChatsLP(void *contents, size_t size, size_t nmemb, void *userp)
{
    return WebAnswerBuffer::append(contents, size, nmemb, userp);
}

quint32 WebService::generateNewSendId()
{
    return WebClientState::newRequestId(this);
}

void WebService::setSpeedLimit(long seconds, long bytesPerSecond)
{
    m_runner->setSpeedLimit(seconds, bytesPerSecond);
}

int WebService::ProcessRequest(rapidjson::Document &document)
{
    // Neither this nor the two methods below take the runner's mutex, although they use the handle
    // it guards: the caller has to hold it.
    return m_runner->plain(document);
}

int WebService::ProcessRequestWithHeader(rapidjson::Document &document)
{
    return m_runner->header(document);
}

int WebService::ProcessRawRequest()
{
    return m_runner->raw();
}

// Returns true when the operation must stop. Callers ask before they lock the handle. A refused
// operation makes no request, so a queued task ends with NOT_SENT, which the queue reports at once
// and does not repeat.
bool WebService::refuse(const char *operation, bool needsLogin)
{
    if (!m_state->initialised) {
        m_state->error(QString::asprintf("WebService.%s: сервис не инициализирован\n", operation));
        return true;
    }
    if (needsLogin && !m_state->loggedIn) {
        m_state->error(QString::asprintf("WebService.%s: не вошли в систему\n", operation));
        return true;
    }
    return false;
}

// The caller holds the runner's mutex. A result of 0 means the answer was accepted; the callers
// treat each other code as a failure.
int WebService::performRequest(const Request &request, rapidjson::Document &answer)
{
    return m_runner->perform(request, answer);
}

// The query goes into the address unencoded and into the log in full. The callers in this class
// put only numbers there; text would have to be encoded first, and private text does not belong
// here at all.
WebService::Request WebService::getRequest(const QString &pathAndQuery, const char *operation, const QString &suffix) const
{
    Request request;
    request.url = m_state->address() + pathAndQuery;
    request.logLine = QStringLiteral("WebService.%1: GET на хост '%2'%3\n").arg(QString::fromUtf8(operation), request.url, suffix);
    return request;
}

// The form is built twice: once with the real values for the wire, and once for the log, where the
// fields named in privateFields show their length instead of their value.
WebService::Request WebService::postRequest(const QString &path, const FormFields &fields, const char *operation,
                                            const QList<QByteArray> &privateFields) const
{
    Request request;
    request.url = m_state->address() + path;
    request.method = Method::PostForm;
    request.body = formBody(fields);
    // The three values go in through one arg() call, which replaces the markers in a single pass.
    // With chained calls an encoded "+" in the form, "%2B", would be taken for the marker %2 and
    // garble the line.
    request.logLine = QStringLiteral("WebService.%1: POST на хост '%2' параметры '%3'\n")
                          .arg(QString::fromUtf8(operation), request.url, QString::fromUtf8(formBody(fields, privateFields)));
    return request;
}

// Locks the handle itself, so it must not be called by a method that already holds the mutex. A
// client that is not initialised gets 1, one of the codes that finishRunning() counts as a failed
// transfer.
int WebService::sendRequest(const Request &request, rapidjson::Document &answer)
{
    if (refuse("Запрос", false))
        return 1;
    QMutexLocker lock(&m_runner->mutex());
    return performRequest(request, answer);
}

QByteArray WebService::formValue(const QString &value)
{
    // An HTML form: blanks as "+", every other reserved byte percent-encoded.
    QByteArray encoded = QUrl::toPercentEncoding(value);
    // The text "a b+c" is "a%20b%2Bc" at this point and becomes "a+b%2Bc". The replacement cannot
    // hit typed text: a typed "+" is already %2B, and a typed "%20" has become "%2520".
    encoded.replace("%20", "+");
    return encoded;
}

// Joins the fields in their given order: a=1 and b="x y" give "a=1&b=x+y", and with b in
// lengthOnly the second part is "b=(длина 3)". Names are written as they are, so they must not
// need encoding. The form with lengths is for the log alone.
QByteArray WebService::formBody(const FormFields &fields, const QList<QByteArray> &lengthOnly)
{
    QByteArray body;
    for (const auto &field : fields) {
        // Testing the body for emptiness is enough to place the separators, because each field
        // adds at least its "=", even when the value is empty.
        if (!body.isEmpty())
            body += '&';
        body += field.first + '='
                + (lengthOnly.contains(field.first) ? "(длина " + QByteArray::number(field.second.size()) + ')'
                                                    : formValue(field.second));
    }
    return body;
}

// Finds a member and checks its type through a member function such as IsArray; a null shape
// accepts any type. A missing member and one of the wrong type give the same warning and null. The
// pointer leads into the answer, so it is valid only as long as the document lives.
const rapidjson::Value *WebService::expectMember(const rapidjson::Value &answer, const char *name, const char *operation,
                                                 bool (rapidjson::Value::*shape)() const)
{
    const rapidjson::Value *value = member(answer, name);
    if (value && (!shape || (value->*shape)()))
        return value;
    m_state->warning(idPrefix(requestId()) + QString::asprintf("WebService.%s: не найден ключ '%s'\n", operation, name));
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Log-in and account

bool WebService::login(QString login, QString password)
{
    if (refuse("Логин", false))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    // The old log-in is given up before the request is sent, so a refused or failed attempt leaves
    // the client logged out with no respondent name.
    m_state->setRespondentName(QString());
    m_state->loggedIn = false;

    Request request = postRequest(QStringLiteral("/api/login/"), {{"username", login}, {"password", password}}, "Логин");
    // The form holds the password: the line names the login in Base64 only.
    request.logLine = QStringLiteral("WebService.Логин: POST на хост '%1', параметры 'username(censored!!!)=%2'\n")
                          .arg(request.url, QString::fromLatin1(login.toUtf8().toBase64()));
    rapidjson::Document answer;
    if (performRequest(request, answer) != 0)
        return false;
    const WebAnswers::LoginAnswer read = WebAnswers::readLogin(answer);
    if (!read.hasToken) {
        m_state->warning(idPrefix(requestId()) + QStringLiteral("WebService.Логин: не найден ключ 'token'\n"));
        return false;
    }
    m_state->setToken(read.token);
    m_state->loggedIn = true;
    // A new log-in clears an earlier refusal by the classifier; sendDataToClassificator() lowers
    // the flag again if the classifier still says no.
    classifierAuthorized = true;
    if (read.hasUserId)
        m_state->userId = read.userId;
    // Comes after the token, the flag and the user id, so that whoever wakes on the shared state
    // finds all that the answer supplied.
    m_state->wake();
    // A token without a user id makes the method return false, yet the token and loggedIn stay set
    // and userId keeps its earlier value. The false result therefore does not prove that the
    // client is logged out.
    if (!read.hasUserId) {
        m_state->warning(idPrefix(requestId()) + QStringLiteral("WebService.Логин: не найден ключ 'user_id'\n"));
        return false;
    }
    return true;
}

bool WebService::getUserInfo()
{
    if (refuse("Юзер инфо", true))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    Request request = postRequest(QStringLiteral("/api/get_user_info/"), {}, "Юзер инфо");
    request.logLine = QStringLiteral("WebService.Юзер инфо: POST на хост '%1'\n").arg(request.url);
    rapidjson::Document answer;
    if (performRequest(request, answer) != 0)
        return false;
    const rapidjson::Value *data = expectMember(answer, "data", "Юзер инфо", &rapidjson::Value::IsObject);
    if (!data)
        return false;
    QString firstName;
    // Only the respondent name depends on this. When no name is found the old one stays and the
    // method still returns true, since the request itself was accepted.
    if (WebAnswers::readUserInfo(*data, m_state->userId, &firstName))
        m_state->setRespondentName(firstName);
    return true;
}

// True only for an answer judged as accepted, so an error page or a malformed answer counts as a
// failure just as a broken transfer does. It needs no log-in, and it has its own timeout from the
// timing settings.
bool WebService::checkVerifying(const QByteArray &url)
{
    if (refuse("Верификация", false))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    Request request;
    request.url = QString::fromUtf8(url);
    request.timeoutS = m_state->timing.checkOnlineTimeoutS;
    request.logLine = QStringLiteral("WebService.Верификация: GET на хост '%1'\n").arg(request.url);
    QByteArray raw;
    // The runner writes the answer's bytes into this local, which works because the request is
    // finished before the method returns.
    request.rawAnswer = &raw;
    rapidjson::Document answer;
    const int result = performRequest(request, answer);
    if (!raw.isEmpty()) {
        QString token;
        // The token is read from the answer so that censored() can keep it out of the debug
        // output. An answer without one leaves the string empty.
        stringMember(answer, "token", &token);
        qDebug() << "verifying (" << url << ") data:" << m_state->censored(raw, token);
    }
    return result == 0;
}

// Only tries to open a TCP connection and sends nothing, so true means that a port accepts
// connections, not that a service answers. An address without a host gives false.
bool WebService::reachable(const QString &address)
{
    // The host keeps its "www."; the port is the explicit one or the scheme's.
    const QUrl url(address.contains(QLatin1String("://")) ? address : QStringLiteral("http://") + address);
    const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const QString host = url.host();
    // An explicit port wins: with https and no port the result is 443, with http or no scheme 80,
    // and a host followed by ":8080" gives 8080.
    const int port = url.port(https ? 443 : 80);
    bool connected = false;
    if (!host.isEmpty() && port > 0) {
        QTcpSocket socket;
        socket.connectToHost(host, quint16(port));
        QDeadlineTimer deadline(m_state->timing.connectTimeoutMs);
        while (!deadline.hasExpired() && !m_state->stopRequested && socket.state() != QAbstractSocket::UnconnectedState) {
            if (socket.waitForConnected(qMin<qint64>(100, qMax<qint64>(1, deadline.remainingTime())))) {
                connected = true;
                break;
            }
        }
        // Drops the connection at once, without a graceful close, as no data was exchanged on it.
        socket.abort();
    }
    return connected;
}

bool WebService::checkConnection()
{
    // A real request: a port that accepts connections is no service that answers.
    const bool connected = checkOnlineNow();
    // Replaces what an earlier request left in the flag, so after a check connectionError() agrees
    // with the returned value.
    m_runner->connectionError = !connected;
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
    QMutexLocker lock(&m_runner->mutex());
    // The field name decides how the service reads the number: the same id is a user for a person
    // and a chat for each other type.
    const QByteArray recipient = type == ContactInfo::CONTACT_TYPE_PERSON ? "to_user_id" : "chat_id";
    rapidjson::Document answer;
    // The message text is named as a private field, so the log holds its length and not its words.
    if (performRequest(postRequest(QStringLiteral("/api/write_message/"), {{recipient, QString::number(id)}, {"message", text}},
                                   "Отправка сообщения", {"message"}),
                       answer) != 0)
        return false;
    // The chat number in the answer is optional. If it is missing or not an integer the message
    // still counts as sent, and just the signal is left out.
    const rapidjson::Value *chatId = member(answer, "chat_id");
    // Emitted while the handle's mutex is held: a directly connected receiver must not make a
    // request from its slot, or it would wait for this very lock.
    if (chatId && chatId->IsInt64())
        emit messageSentToChat(chatId->GetInt64());
    return true;
}

bool WebService::sendAction(int action)
{
    if (refuse("Быстрое действие", true))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    rapidjson::Document answer;
    // The result code alone decides; the content of the answer is not looked at.
    return performRequest(postRequest(QStringLiteral("/api/actionsms/"), {{"action", QString::number(action)}}, "Быстрое действие"),
                          answer) == 0;
}

// Does not clear the list it is given: on failure the list is unchanged, so a caller that reuses
// one empties it first, as getMessagesF() does.
bool WebService::getMessagesNewAPI(qint64 chatId, int count, QList<ContactMessage> &messages)
{
    if (refuse("Получить сообщения", true))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    rapidjson::Document answer;
    Request request = getRequest(QStringLiteral("/core/api/messages_inchat/?chat_id=%1&recent=%2").arg(chatId).arg(count),
                                 "Получить сообщения",
                                 QString::asprintf(" из чата: %llu, количество: %i", static_cast<unsigned long long>(chatId), count));
    // The answer holds what users wrote, so the runner logs its length only.
    request.privateAnswer = true;
    if (performRequest(request, answer) != 0)
        return false;
    const rapidjson::Value *list = expectMember(answer, "messages_in_chat", "Получить сообщения", &rapidjson::Value::IsArray);
    if (!list)
        return false;
    WebAnswers::readChatHistory(*list, m_state->userId, messages);
    return true;
}

bool WebService::writeTypingCharMessage(QString text, QStringList &predicts, bool &endOfWord, QString &lastWord)
{
    if (refuse("Предиктор", true))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    // Upper-cases the text and splits it at blanks, dropping the empty pieces of double blanks.
    // Other white space, such as a line break, stays inside a word.
    const QStringList words = text.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    rapidjson::Document answer;
    // The typed words go out, and come back in the answer's "last_word": neither reaches the log.
    Request request = postRequest(QStringLiteral("/api/predict/"),
                                  {{"string", words.mid(qMax(0, words.size() - 3)).join(QLatin1Char(' '))}}, "Предиктор",
                                  {"string"});
    request.privateAnswer = true;
    if (performRequest(request, answer) != 0)
        return false;
    WebAnswers::readPredictions(answer, predicts, endOfWord, lastWord);
    return true;
}

bool WebService::getUnreadedMessagesNewAPI(QMap<quint64, qint64> &unread)
{
    if (refuse("Непрочитанные сообщения", true))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    // getUnreadMessagesF() passes this same map as the output, so a request that fails leaves it
    // empty and an old count is not reported again. A different map passed by a direct caller is
    // not emptied here.
    m_unreadMessages.clear();
    rapidjson::Document answer;
    if (performRequest(getRequest(QStringLiteral("/core/api/unread_messages_inchats/"), "Непрочитанные сообщения"), answer) != 0)
        return false;
    const rapidjson::Value *chats = expectMember(answer, "all_unreaded_in_chats", "Непрочитанные сообщения", &rapidjson::Value::IsObject);
    if (!chats)
        return false;
    WebAnswers::readUnreadInChats(*chats, unread);
    return true;
}

bool WebService::getNews(qint64 feedId, QList<NewsMessage> &news)
{
    if (refuse("Список новостей", true))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    // Emptied under the mutex and before the request, so a failed request leaves no news of an
    // earlier feed.
    news.clear();
    rapidjson::Document answer;
    if (performRequest(getRequest(QStringLiteral("/api/news/get?channel=%1&is_deleted=false&expire_check=false").arg(feedId),
                                  "Список новостей", QString::asprintf(" для ленты %llu", static_cast<unsigned long long>(feedId))),
                       answer) != 0)
        return false;
    // No shape is asked for, so a "data" of any type passes here and readNews() has to cope with
    // it.
    const rapidjson::Value *data = expectMember(answer, "data", "Список новостей");
    if (!data)
        return false;
    WebAnswers::readNews(*data, news);
    return true;
}

bool WebService::getUnreadNewsMessages(QMap<quint64, quint64> &unread)
{
    if (refuse("Непрочитанные новости", true))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    unread.clear();
    rapidjson::Document answer;
    if (performRequest(getRequest(QStringLiteral("/api/news/unread"), "Непрочитанные новости"), answer) != 0)
        return false;
    const rapidjson::Value *data = expectMember(answer, "data", "Непрочитанные новости");
    if (!data)
        return false;
    WebAnswers::readUnreadNews(*data, unread);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Contacts, chats, history, unread counts and news feeds

QString WebService::newsRichText(const QString &text)
{
    return WebAnswers::newsRichText(text);
}

// Gives a picture address the scheme of the service. In both cases left(4) is "http": towards
// https an "s" is put before the rest from position 4, and towards http mid(5) skips the "s".
// Equal schemes and relative addresses come back unchanged. The comparison is case-sensitive.
QString WebService::pictureAddress(const QString &picture, const QString &service)
{
    if (service.startsWith(QLatin1String("https://")) && picture.startsWith(QLatin1String("http://")))
        return picture.left(4) + QLatin1Char('s') + picture.mid(4);
    if (service.startsWith(QLatin1String("http://")) && picture.startsWith(QLatin1String("https://")))
        return picture.left(4) + picture.mid(5);
    return picture;
}

// The caller already holds the runner's mutex. Each failure ends in a null image and at most a
// warning, so a missing picture does not cost the caller the contact or chat it belongs to.
QImage WebService::fetchPicture(const QString &url, const char *operation)
{
    // Chat pictures are addresses an answer named: only web addresses are fetched, never a local file.
    const QString scheme = QUrl(url).scheme();
    if (scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) != 0
        && scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        m_state->warning(QStringLiteral("WebService.%1: адрес картинки не http(s): '%2'\n").arg(QString::fromUtf8(operation), url));
        return QImage();
    }
    Request request;
    request.url = url;
    request.mode = AnswerMode::Raw;
    // The size is capped because the address comes from an answer and the whole picture is held in
    // memory.
    request.maxBytes = m_state->timing.maxPictureBytes;
    request.logLine = QStringLiteral("WebService.%1: GET картинки на хост '%2'\n").arg(QString::fromUtf8(operation), url);
    QByteArray bytes;
    request.rawAnswer = &bytes;
    // The operation's result is that of its own request, not of its pictures.
    const int result = m_runner->lastResult();
    // performRequest() needs a document for the answer; the picture itself arrives through
    // rawAnswer.
    rapidjson::Document unused;
    const int fetched = performRequest(request, unused);
    // Puts back what lastResult() showed before the picture. The queue needs no such step, as
    // WebRequestOutcome keeps the code of the task's first request.
    m_runner->setLastResult(result);
    QImage picture;
    // A picture cut off at the cap is not decoded from its first part.
    if (fetched != 4 && !bytes.isEmpty() && !picture.loadFromData(bytes))
        m_state->warning(idPrefix(requestId()) + QStringLiteral("WebService.%1: картинка не распознана\n").arg(QString::fromUtf8(operation)));
    return picture;
}

bool WebService::getContacts(QList<ContactInfo> &contacts)
{
    const char *operation = "Список контактов";
    if (refuse(operation, true))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    contacts.clear();
    rapidjson::Document answer;
    if (performRequest(getRequest(QStringLiteral("/api/contact/"), operation), answer) != 0)
        return false;
    // A person in two groups is listed twice: the callers join and order the lists themselves.
    for (const char *group : {"contacts", "my_subscribes", "subscribers"}) {
        // A group that is missing or is not an object is skipped without a warning, so an answer
        // with no groups at all gives an empty list and true.
        const rapidjson::Value *entries = member(answer, group);
        if (!entries || !entries->IsObject())
            continue;
        for (const auto &entry : entries->GetObject()) {
            ContactInfo person;
            if (!WebAnswers::readPerson(entry.value, person))
                continue;
            // The pictures are fetched one after another on the main handle with the mutex held,
            // so other requests wait until the whole list is done. A person that readPerson()
            // rejects costs no fetch.
            person.photo = fetchPicture(m_state->address() + QStringLiteral("/avatar/") + person.photoLink, operation);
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
    QMutexLocker lock(&m_runner->mutex());
    chats.clear();
    QString path = QStringLiteral("/core/api/chat/");
    // Chat 0 stands for the whole list. Any other number is added to the path, and the same test
    // tells chatEntries() below that the answer describes a single chat.
    if (chatId != 0)
        path += QString::number(chatId) + QLatin1Char('/');
    Request request = getRequest(path, operation);
    request.mode = AnswerMode::Header;
    rapidjson::Document answer;
    if (performRequest(request, answer) != 0)
        return false;
    const QString address = m_state->address();
    // The entries are pointers into the answer, so the document has to outlive this loop. The
    // pictures use a document of their own and leave it alone.
    for (const rapidjson::Value *entry : WebAnswers::chatEntries(answer, chatId != 0)) {
        ContactInfo chat;
        if (!WebAnswers::readChat(*entry, m_state->userId, chat))
            continue;
        // The link comes from the answer and may have the other scheme, so it is adapted to the
        // service before the fetch.
        chat.photo = fetchPicture(pictureAddress(chat.photoLink, address), operation);
        chats.append(chat);
    }
    return true;
}

bool WebService::getNewsFeeds(QList<NewsFeedInfo> &feeds)
{
    const char *operation = "Список новостных лент";
    if (refuse(operation, true))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    feeds.clear();
    rapidjson::Document answer;
    if (performRequest(getRequest(QStringLiteral("/api/news/channels"), operation), answer) != 0)
        return false;
    const rapidjson::Value *data = expectMember(answer, "data", operation);
    if (!data)
        return false;
    WebAnswers::readNewsFeeds(*data, feeds);
    return true;
}

// Asks for the history with one contact through the older path. A queued history request does not
// come here: getMessagesF() calls getMessagesNewAPI() or, for a person, sends nothing.
bool WebService::getMessages(qint64 contactId, int count, QList<ContactMessage> &messages)
{
    const char *operation = "Получить сообщения";
    if (refuse(operation, true))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    rapidjson::Document answer;
    Request request = getRequest(QStringLiteral("/api/get_last_messages/?from_user_id=%1&max_count=%2").arg(contactId).arg(count),
                                 operation,
                                 QString::asprintf(" от контакта: %llu, количество: %i", static_cast<unsigned long long>(contactId), count));
    request.privateAnswer = true;
    if (performRequest(request, answer) != 0)
        return false;
    const rapidjson::Value *list = expectMember(answer, "messages", operation, &rapidjson::Value::IsArray);
    if (!list)
        return false;
    WebAnswers::readOldHistory(*list, contactId, messages);
    return true;
}

bool WebService::getUnreadedMessages(quint64 contactId, QMap<quint64, quint64> &unread)
{
    const char *operation = "Непрочитанные сообщения";
    if (refuse(operation, true))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    m_unreadMessages.clear();
    QString path = QStringLiteral("/api/unreaded_count/");
    // Contact 0 asks for the counts of all senders, any other for that one alone.
    if (contactId != 0)
        path += QStringLiteral("?from=%1").arg(contactId);
    rapidjson::Document answer;
    if (performRequest(getRequest(path, operation), answer) != 0)
        return false;
    const rapidjson::Value *data = expectMember(answer, "data", operation);
    if (!data)
        return false;
    WebAnswers::readOldUnread(*data, unread);
    // The contact that was asked for but is not in the answer gets an explicit 0, so the caller
    // finds an entry for it. For contact 0 nothing is added.
    if (contactId != 0 && !unread.contains(contactId))
        unread[contactId] = 0;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Application events and classifier requests

QString WebService::ParseArgumentsToJSON(const QList<CEvent> &arguments)
{
    return CEvent::toJsonText(arguments);
}

// The returned value tells only whether the client was ready to send: it is true even if the
// request failed.
bool WebService::sendApplicationEvent(SendEventStruct event)
{
    m_state->print(QStringLiteral("WebService.Отправка эвента: запрос\n"));
    // Events are reported before the log-in as well (a refused log-in is one of them).
    if (refuse("Отправка эвента", false))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    // Kept in a variable because it is used twice, for the form that is sent and for the log line
    // that replaces the one from postRequest().
    const FormFields fields{{"user", QString::number(event.userId)},
                            {"event", QString::number(event.eventCode)},
                            {"extra_data", QString::fromUtf8(event.extraData)}};
    Request request = postRequest(QStringLiteral("/api/event/"), fields, "Отправка эвента");
    request.mode = AnswerMode::Header;
    // The arguments may hold typed text (an erased text, a chosen caption): the log gives their length.
    request.logLine = QStringLiteral("WebService.Отправка эвента: POST на хост '%1' параметры: '%2'\n")
                          .arg(request.url, QString::fromUtf8(formBody(fields, {"extra_data"})));
    rapidjson::Document answer;
    // A lost event is only logged (by the request execution); it is never sent twice.
    performRequest(request, answer);
    return true;
}

QString WebService::eegTypeName(int deviceKind)
{
    switch (deviceKind) {
    case 1: return QStringLiteral("abm");
    case 2: return QStringLiteral("maket");
    case 3: return QStringLiteral("aster500");
    case 4: return QStringLiteral("maket_p_500");
    // A kind outside 1 to 4 still gets a word, so the eeg_type parameter is not sent without a
    // value.
    default: return QStringLiteral("invalid");
    }
}

// User 5, parameters "a=1" and device kind 2 give "?token=5&a=1&eeg_type=maket" for packet type
// 100 and "?token=5&a=1" for other types. Without parameters the second is just "?token=5". The
// parameters are added as they stand, so they must already be fit for an address.
QString WebService::classifierUrl(quint16 packetType) const
{
    QString parameters = m_classifierParameters;
    // Only a calibration reset tells the classifier which headset it is about to learn.
    if (packetType == 100) {
        if (!parameters.isEmpty())
            parameters += QLatin1Char('&');
        parameters += QStringLiteral("eeg_type=") + eegTypeName(m_deviceKind);
    }
    QString url = m_state->classifierAddress() + QStringLiteral("?token=") + QString::number(m_state->userId.load());
    if (!parameters.isEmpty())
        url += QLatin1Char('&') + parameters;
    return url;
}

int WebService::testClassificator(const QByteArray &packet, int timeoutS, int *durationMs)
{
    const char *operation = "Проверка классификатора";
    // Set before the first return, so the caller reads 0 and not an old value when the test is
    // refused.
    if (durationMs)
        *durationMs = 0;
    if (refuse(operation, false))
        return 1;
    QMutexLocker lock(&m_runner->mutex());
    Request request;
    // The bare classifier address, without the user id and parameters that classifierUrl() adds,
    // which fits a test that needs no log-in.
    request.url = m_state->classifierAddress();
    request.method = Method::PostMultipart;
    request.parts = {FormPart{"data", packet, "data"}};
    request.timeoutS = qMax(1, timeoutS);
    request.logLine = QStringLiteral("WebService.%1: POST на хост '%2', %3 байт\n")
                          .arg(QString::fromUtf8(operation), request.url).arg(packet.size());
    rapidjson::Document answer;
    QElapsedTimer clock;
    // Started after the mutex is held, so time spent waiting for another request is not counted as
    // the classifier's.
    clock.start();
    const int result = performRequest(request, answer);
    if (durationMs)
        *durationMs = int(clock.elapsed());
    return result;
}

bool WebService::sendDataToClassificator(QByteArray packet, int timeout)
{
    const char *operation = "Отправка классификатору";
    if (refuse(operation, true))
        return false;
    // The packet type occupies bytes 44 and 45, so 46 bytes are the least from which both header
    // fields can be read. A shorter packet makes no request, and the queue therefore does not try
    // it again.
    if (packet.size() < 46) {
        m_state->error(QString::asprintf("WebService.%s: пакет короче заголовка (%i байт), не отправлен\n", operation, int(packet.size())));
        return false;
    }
    // The header is little-endian whatever the machine is: the packet number is in bytes 0 to 3.
    // It is used for the log line alone, while the type also shapes the address and the reading of
    // the answer.
    const quint32 number = qFromLittleEndian<quint32>(packet.constData());
    const quint16 type = qFromLittleEndian<quint16>(packet.constData() + 44);

    // The result and the answer are declared outside the locked block because they are evaluated
    // after the handle has been released.
    int result;
    rapidjson::Document answer;
    {
        QMutexLocker lock(&m_runner->mutex());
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
        // Only an answer that says so lowers the flag; a broken transfer or an error page tells
        // nothing about the authorisation and leaves it as it was.
        if (WebAnswers::saysNotAuthorized(answer))
            classifierAuthorized = false;
        emit classificatorError();
        return false;
    }
    classifierAuthorized = true;
    // The packet type is needed to read the answer, and the kind found then decides which signal
    // goes out. An answer with nothing to report still ends in classificatorSuccess() and true.
    const WebAnswers::ClassifierAnswer read = WebAnswers::readClassifierAnswer(answer, type);
    switch (read.kind) {
    case WebAnswers::ClassifierAnswer::CalibrationReset:
        emit classificatonOk();
        break;
    case WebAnswers::ClassifierAnswer::Scores:
        emit calibrationEnd(read.cl0, read.cl1);
        break;
    case WebAnswers::ClassifierAnswer::Choice: {
        // The classifier has chosen: the epochs still waiting belong to a selection that is over.
        {
            // This runs on the pool thread while other threads may be appending packets, so the
            // queue's lock is needed. The packet just answered was taken out by takeArgument()
            // before it was sent.
            QMutexLocker lock(&m_queue->lock());
            m_queue->dropClassifierPackets();
        }
        emit newClassificationData({{read.chosen, read.chosen}});
        break;
    }
    case WebAnswers::ClassifierAnswer::Nothing:
        break;
    }
    emit classificatorSuccess();
    return true;
}

bool WebService::getAvailableClassificators(QVector<ClassificatorListItem> &list)
{
    if (refuse("СписокКлассификаторов", false))
        return false;
    QMutexLocker lock(&m_runner->mutex());
    Request request = getRequest(QStringLiteral("/core/api/classificator/"), "СписокКлассификаторов");
    request.mode = AnswerMode::Header;
    // A fixed limit in seconds that setTiming() does not change. The main handle is busy for as
    // long as this request lasts.
    request.timeoutS = 3;
    rapidjson::Document answer;
    const int result = performRequest(request, answer);
    WebAnswers::readClassifierList(answer, list);
    return result == 0;
}

bool WebService::sendCalibrationResultData(const SendCalibrationStruct &upload)
{
    const char *operation = "Отправка калибровки";
    m_state->print(QStringLiteral("WebService.Отправка калибровки: запрос\n"));
    if (refuse(operation, true))
        return false;
    // Nothing here removes or changes the files: a run that did not reach the service can be sent again.
    auto notSent = [this, &upload](const QString &why) {
        m_state->error(QStringLiteral("WebService.Отправка калибровки: не отправлена (%1); запись остаётся в '%2' и '%3'\n")
                           .arg(why, upload.bdfPath, upload.csvPath));
        return false;
    };
    QByteArray bdf;
    QByteArray csv;
    // Both files are read whole before the handle is locked, so a slow disk does not hold up other
    // requests. The pairs tie each path to the buffer it fills.
    for (auto file : {qMakePair(upload.bdfPath, &bdf), qMakePair(upload.csvPath, &csv)}) {
        QFile in(file.first);
        // If either file cannot be opened nothing is sent at all. The queued command then ends as
        // not sent, and reportDone() announces the failed upload with both paths.
        if (!in.open(QIODevice::ReadOnly))
            return notSent(QStringLiteral("файл '%1' не прочитан: %2").arg(file.first, in.errorString()));
        *file.second = in.readAll();
    }

    int result;
    {
        QMutexLocker lock(&m_runner->mutex());
        Request request;
        request.url = m_state->address() + QStringLiteral("/core/api/classificatorbdf/");
        request.method = Method::PostMultipart;
        // The third value of a part is its file name: the plain fields leave it empty, the first
        // recording keeps its name on disk without the folder, and the second is sent under a
        // fixed name.
        request.parts = {FormPart{"record_type", "1", QByteArray()},
                         FormPart{"user", QByteArray::number(m_state->userId.load()), QByteArray()},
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

// ---------------------------------------------------------------------------------------------------
// Command queue: entry points

void WebService::appendCommand(int command)
{
    // Does not lock: the caller holds the queue's lock, so that it can add the command and its
    // argument in one step.
    m_queue->append(command);
}

QList<int> WebService::queuedCommands()
{
    QMutexLocker lock(&m_queue->lock());
    return m_queue->commands();
}

void WebService::getUserInfoInThread()
{
    QMutexLocker lock(&m_queue->lock());
    appendCommand(COMMAND_GET_USER_INFO);
}

void WebService::writeMessageInThread(const SendMessageStruct &message)
{
    // Command and argument go in under one lock, so a tick cannot take the command before its
    // argument is there. The other methods with a pending list rely on the same rule, and tasks
    // take arguments in the order in which they were added.
    QMutexLocker lock(&m_queue->lock());
    appendCommand(COMMAND_WRITE_MESSAGE);
    m_queue->messages.pending.append(message);
}

void WebService::getMessagesInThread(const GetMessagesStruct &request)
{
    QMutexLocker lock(&m_queue->lock());
    // There is room for one history request only. While one is queued a new one is dropped
    // together with its chat and count, and the first one stands.
    if (m_queue->contains(COMMAND_GET_MESSAGES))
        return;
    appendCommand(COMMAND_GET_MESSAGES);
    m_queue->historyRequest = request;
}

void WebService::writeTypingCharMessageInThread(const SendMessageStruct &request)
{
    QMutexLocker lock(&m_queue->lock());
    appendCommand(COMMAND_PREDICT);
    m_queue->predictorRequests.pending.append(request);
}

void WebService::checkConnectionInThread()
{
    QMutexLocker lock(&m_queue->lock());
    auto isCheck = [](int c) { return c == COMMAND_RECONNECT || c == COMMAND_CHECK_CONNECTION; };
    // No second check is added when one is at the head of the queue or running now, so repeated
    // calls do not pile up checks.
    if (m_queue->firstIs(COMMAND_RECONNECT) || m_queue->firstIs(COMMAND_CHECK_CONNECTION) || isCheck(m_queue->running()))
        return;
    appendCommand(COMMAND_CHECK_CONNECTION);
}

void WebService::sendActionInThread(int action)
{
    QMutexLocker lock(&m_queue->lock());
    m_queue->actions.pending.append(action);
    appendCommand(COMMAND_SEND_ACTION);
}

void WebService::getNewsMessagesInThread(const qint64 &feedId)
{
    QMutexLocker lock(&m_queue->lock());
    // While a request for feed 3 is queued, one for feed 5 is dropped and not stored: feedRequest
    // holds a single feed.
    if (m_queue->contains(COMMAND_GET_NEWS))
        return;
    appendCommand(COMMAND_GET_NEWS);
    m_queue->feedRequest = feedId;
}

void WebService::getUnreadNewsMessagesInThread()
{
    QMutexLocker lock(&m_queue->lock());
    if (m_queue->contains(COMMAND_GET_UNREAD_NEWS))
        return;
    appendCommand(COMMAND_GET_UNREAD_NEWS);
}

void WebService::getUnreadMessagesInThread(quint64 id)
{
    QMutexLocker lock(&m_queue->lock());
    appendCommand(COMMAND_GET_UNREAD_MESSAGES);
    m_queue->unreadRequests.pending.append(id);
}

void WebService::getChatInThread(qint64 chatId)
{
    QMutexLocker lock(&m_queue->lock());
    appendCommand(COMMAND_GET_CHAT);
    m_queue->chatRequests.pending.append(chatId);
}

void WebService::sendApplicationEventInThread(int eventCode, QList<CEvent> arguments)
{
    // The list is this method's own copy, so adding the source does not change the caller's
    // arguments.
    arguments.append(CEvent(QStringLiteral("source"), m_sourceName));
    SendEventStruct event;
    // Taken now and not when the event is sent, so an event that waits in the queue keeps the user
    // it happened to.
    event.userId = m_state->userId.load();
    event.eventCode = eventCode;
    event.extraData = ParseArgumentsToJSON(arguments).toUtf8();
    QMutexLocker lock(&m_queue->lock());
    m_queue->events.pending.append(event);
    appendCommand(COMMAND_SEND_EVENT);
}

void WebService::sendDataToClassificatorInThread(QByteArray packet)
{
    QMutexLocker lock(&m_queue->lock());
    m_queue->classifierPackets.pending.append(packet);
    appendCommand(COMMAND_SEND_TO_CLASSIFIER);
    // Follows both appends under the same lock, so it sees the packets and their commands in step.
    m_queue->boundClassifierPackets();
}

void WebService::sendCalibrationResultDataInThread(const SendCalibrationStruct &upload)
{
    QMutexLocker lock(&m_queue->lock());
    m_queue->uploads.pending.append(upload);
    appendCommand(COMMAND_SEND_CALIBRATION);
}

// ---------------------------------------------------------------------------------------------------
// Command queue: tasks (on the pool; each leaves its outputs for the observer)

template <typename List, typename T>
bool WebService::takeArgument(List &list, T &argument)
{
    // Makes the next pending argument the current one and copies it, so the task can work without
    // the lock. The current one stays in the list for describeCurrent(), reportDone() and
    // reportFailed(). With nothing pending it returns false, and the tasks then skip their
    // request.
    QMutexLocker lock(&m_queue->lock());
    if (!list.takeNext())
        return false;
    argument = list.current;
    return true;
}

void WebService::getUserInfoF()
{
    m_taskResult = getUserInfo();
}

void WebService::reConnectF()
{
    // The service is always looked at (the connection state is about it); the classifier when a
    // packet of its waits for it.
    m_check = CheckResult();
    m_check.service = reConnect();
    // A classifier that no packet waits for is left alone, and finishCheck() then sees
    // classifierChecked unset and keeps what it knows about it.
    if (m_classifierWaiting) {
        m_check.classifierChecked = true;
        m_check.classifier = reachable(m_state->classifierAddress());
    }
}

void WebService::checkConnectionF()
{
    // Resets the classifier part of the result as well, so finishCheck() does not act on the
    // findings of an earlier check.
    m_check = CheckResult();
    m_check.service = checkConnection();
}

void WebService::writeMessageF()
{
    SendMessageStruct message;
    m_taskResult = takeArgument(m_queue->messages, message) && writeMessage(message.id, message.param, message.text, message.type);
}

void WebService::getMessagesF()
{
    GetMessagesStruct request;
    {
        QMutexLocker lock(&m_queue->lock());
        request = m_queue->historyRequest;
    }
    // For a person no request is made. The task ends as not sent, which is reported at once, so
    // the receiver gets an empty list and is not left waiting.
    if (request.type == ContactInfo::CONTACT_TYPE_PERSON) {
        qDebug("Ignore get messsages (old API) for contacts");
        m_history.clear();
        m_taskResult = true;
        return;
    }
    m_history.clear();
    m_taskResult = getMessagesNewAPI(request.id, request.count, m_history);
}

void WebService::writeTypingCharMessageF()
{
    // The outputs are emptied first because reportDone() emits them even when the request was
    // refused; otherwise the predictions for an earlier text would go out again.
    m_predicts.clear();
    m_endOfWord = false;
    m_lastWord.clear();
    SendMessageStruct request;
    m_taskResult = takeArgument(m_queue->predictorRequests, request)
        && writeTypingCharMessage(request.text, m_predicts, m_endOfWord, m_lastWord);
}

void WebService::sendActionF()
{
    int action = 0;
    m_taskResult = takeArgument(m_queue->actions, action) && sendAction(action);
}

void WebService::getNewsMessagesF()
{
    qint64 feed;
    {
        QMutexLocker lock(&m_queue->lock());
        feed = m_queue->feedRequest;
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
    m_taskResult = takeArgument(m_queue->unreadRequests, id) && getUnreadedMessagesNewAPI(m_unreadMessages);
}

void WebService::getChatF()
{
    qint64 chatId = 0;
    m_chats.clear();
    m_taskResult = takeArgument(m_queue->chatRequests, chatId) && getChats(m_chats, chatId);
}

void WebService::sendDataToClassificatorF()
{
    QByteArray packet;
    m_taskResult = takeArgument(m_queue->classifierPackets, packet) && sendDataToClassificator(packet, 0);
}

void WebService::sendApplicationEventF()
{
    SendEventStruct event;
    m_taskResult = takeArgument(m_queue->events, event) && sendApplicationEvent(event);
}

void WebService::sendCalibrationResultF()
{
    SendCalibrationStruct upload;
    m_taskResult = takeArgument(m_queue->uploads, upload) && sendCalibrationResultData(upload);
}

std::function<void()> WebService::taskFor(int command)
{
    // Each task captures this object, which is why finish() does not return while one is running.
    // An unknown command gives an empty function, which startNextCommand() tests for.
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
    case COMMAND_GET_CHAT: return [this]() { getChatF(); };
    default: return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------
// Command queue: the observer
//
// Rules, and why:
// - A command is judged by its own request's result, carried by its task (WebRequestOutcome), never
//   by a flag another thread's request may have written in between.
// - Accepted, refused in so many words, or not sent at all (client not ready): reported at once and
//   never repeated, so nothing is sent twice.
// - An unusable answer (HTTP error page, malformed JSON): tried again after a growing delay, a
//   bounded number of times, then reported as failed; commands of other kinds pass it meanwhile,
//   commands of its own kind wait behind it so messages keep their order.
// - A failed transfer: the host it went to is checked first. Unreachable means the connection is
//   lost: the command waits, uncounted, until a check finds the host again. Reachable means the
//   request itself failed: it counts as a failed attempt like an unusable answer.
// - The connection state follows only what the checks find about the web service, so one failing
//   command never makes the screens flicker.
// - Classifier packets go to another host: they never wait for the service, the service's commands
//   never wait for them, and a classifier that is down while the service is up costs each epoch
//   one attempt, after which it is dropped.

qint64 WebService::nowMs() const
{
    return m_clock.elapsed();
}

// Takes the next command that may run now and starts it on the pool. It must be called only when
// no task is running and the last one has been judged, since the attempt's result and the outputs
// are kept in single members.
void WebService::startNextCommand()
{
    int command;
    std::function<void()> task;
    {
        QMutexLocker lock(&m_queue->lock());
        // The queue chooses by time and by the two flags: whether the service is lost and whether
        // a packet waits for the classifier to be checked.
        command = m_queue->takeNext(nowMs(), m_serviceLost, m_classifierWaiting);
        task = taskFor(command);
    }
    if (command == COMMAND_NONE)
        return;
    if (!task) {
        m_state->error(QString::asprintf("WebService: нет задачи для команды %i\n", command));
        QMutexLocker lock(&m_queue->lock());
        // Frees the running mark again, so the next tick does not judge a command that was not
        // carried out.
        m_queue->setRunning(COMMAND_NONE);
        return;
    }
    // Each new attempt at a lost connection is announced, as the screens expect.
    if (command == COMMAND_RECONNECT && m_serviceLost)
        emit onConnectionStateChanged(1);
    // Both are reset before the start, so a task that makes no request is judged as not accepted
    // and not sent, and not by what the command before it left.
    m_taskResult = false;
    m_attemptResult = WebRequestOutcome::NOT_SENT;
    m_task.start([this, task]() {
        // Has to be created on the pool thread, since the runner records into the outcome
        // installed on its own thread, and before the task, so that the first request is caught.
        // The result is stored before PoolTask marks the work as ended.
        WebRequestOutcome outcome;
        task();
        m_attemptResult = outcome.result();
    });
}

// Does nothing while a task runs, which is what keeps queued commands strictly one after another.
// Otherwise the ended command is judged first, so that its retry or check can already be
// considered when the next one is chosen.
void WebService::onTimeObserve()
{
    if (m_task.isRunning())
        return;
    finishRunning();
    startNextCommand();
}

void WebService::finishRunning()
{
    int command;
    {
        // Reads the running command and clears the mark in one step, so a second call finds
        // COMMAND_NONE and does not judge the same attempt twice.
        QMutexLocker lock(&m_queue->lock());
        command = m_queue->running();
        m_queue->setRunning(COMMAND_NONE);
    }
    if (command == COMMAND_NONE)
        return;
    if (command == COMMAND_RECONNECT || command == COMMAND_CHECK_CONNECTION) {
        finishCheck(command);
        return;
    }
    const int result = m_attemptResult;
    const bool transferFailed = result == 1 || result == 2;
    // The first packet whose transfer fails goes on to the judgement below, which can ask for a
    // host check. Once finishCheck() has marked the classifier as down, a further failed packet is
    // dropped here without a check. Other results clear the mark. A packet that was not sent says
    // nothing about the classifier and is left out.
    if (command == COMMAND_SEND_TO_CLASSIFIER && result != WebRequestOutcome::NOT_SENT) {
        // Any answer shows the classifier is there again.
        const bool knownDown = m_classifierDown && transferFailed;
        m_classifierDown = knownDown;
        if (knownDown) {
            QString what;
            {
                QMutexLocker lock(&m_queue->lock());
                what = m_queue->describeCurrent(command);
            }
            m_state->warning(QStringLiteral("WebService: классификатор недоступен, %1 отброшен\n").arg(what));
            return;
        }
    }
    int delayMs = 0;
    WebCommandQueue::Verdict verdict;
    QString what;
    {
        // Judging and putting back share one locked section, so a command of the same kind
        // appended meanwhile cannot slip in front of the one that is to be repeated.
        QMutexLocker lock(&m_queue->lock());
        verdict = m_queue->judge(command, result, &delayMs);
        what = m_queue->describeCurrent(command);
        if (verdict == WebCommandQueue::Verdict::RetryLater)
            m_queue->putBack(command, nowMs() + delayMs);
        // Time 0 is already past for nowMs(), so no delay holds this command; what holds it is the
        // check, which is also due at once and decides whether the attempt is counted.
        if (verdict == WebCommandQueue::Verdict::CheckHost) {
            m_queue->putBack(command, 0);
            m_queue->scheduleCheck(0);
        }
    }
    // The queue's lock is free again here, so a receiver of the signals can queue its next command
    // from its slot.
    switch (verdict) {
    case WebCommandQueue::Verdict::Done:
        reportDone(command);
        break;
    case WebCommandQueue::Verdict::Failed:
        reportFailed(command);
        break;
    case WebCommandQueue::Verdict::RetryLater:
        m_state->warning(QStringLiteral("WebService: %1 не выполнено (код %2), повтор через %3 мс\n")
                             .arg(what).arg(result).arg(delayMs));
        break;
    case WebCommandQueue::Verdict::CheckHost:
        // The two hosts are tracked apart: the flag makes the next check look at the classifier
        // too, while m_awaitingCheck names the service command whose attempt is still to be
        // judged.
        if (command == COMMAND_SEND_TO_CLASSIFIER)
            m_classifierWaiting = true;
        else
            m_awaitingCheck = command;
        break;
    }
}

// Counts an attempt against a command that is already back in the queue, after a check has found
// its host reachable. It is then either given up or made due later.
void WebService::countFailedAttempt(int command, bool queued)
{
    int delayMs = 0;
    WebCommandQueue::Verdict verdict;
    QString what;
    {
        QMutexLocker lock(&m_queue->lock());
        verdict = m_queue->countFailure(command, &delayMs);
        // A command that is given up leaves the queue; otherwise it keeps its place and gets a due
        // time, for example 12000 when nowMs() is 10000 and the delay 2000. After dropFirst() the
        // dropped argument has to be readable as the current one, since the description below and
        // reportFailed() look for it there.
        if (verdict == WebCommandQueue::Verdict::Failed && queued)
            m_queue->dropFirst(command);
        else
            m_queue->setDue(command, nowMs() + delayMs);
        what = m_queue->describeCurrent(command);
    }
    if (verdict == WebCommandQueue::Verdict::Failed)
        reportFailed(command);
    else
        m_state->warning(QStringLiteral("WebService: %1 не выполнено (сбой передачи), повтор через %2 мс\n").arg(what).arg(delayMs));
}

void WebService::finishCheck(int command)
{
    const CheckResult check = m_check;
    // Kept from before the update below, because both the signals and the counting depend on how
    // the service stood when the check began.
    const bool wasLost = m_serviceLost;
    if (check.service) {
        m_serviceLost = false;
        // A recovery is announced, and so is the good outcome of a check that was asked for. A
        // reconnect check that finds the service as present as before emits nothing.
        if (wasLost || command == COMMAND_CHECK_CONNECTION)
            emit onConnectionStateChanged(2);
    } else {
        // When the connection is first lost, state 1 is emitted here ahead of 0. On later
        // reconnect attempts startNextCommand() has already emitted it, because the service counts
        // as lost by then.
        if (!wasLost)
            emit onConnectionStateChanged(1);
        m_serviceLost = true;
        emit onConnectionStateChanged(0);
    }
    // A command whose transfer failed while the service was there failed by itself.
    const int awaited = m_awaitingCheck;
    // If the service is gone the command stays noted and waits. Suppose one check fails and the
    // next succeeds: wasLost is then true, so the command is released without a counted attempt.
    // If the first check succeeds, wasLost is false and the attempt counts.
    if (awaited != COMMAND_NONE && check.service) {
        m_awaitingCheck = COMMAND_NONE;
        if (!wasLost)
            countFailedAttempt(awaited, true);
    }
    if (check.classifierChecked) {
        // A reachable classifier means that the request itself failed, so the packet is charged
        // with an attempt and may be repeated.
        if (check.classifier) {
            m_classifierWaiting = false;
            countFailedAttempt(COMMAND_SEND_TO_CLASSIFIER, true);
        } else if (check.service) {
            // The classifier alone is down: this epoch has had its attempt.
            m_classifierWaiting = false;
            m_classifierDown = true;
            QString what;
            {
                QMutexLocker lock(&m_queue->lock());
                m_queue->dropFirst(COMMAND_SEND_TO_CLASSIFIER);
                what = m_queue->describeCurrent(COMMAND_SEND_TO_CLASSIFIER);
            }
            m_state->warning(QStringLiteral("WebService: классификатор недоступен, %1 отброшен\n").arg(what));
        } else {
            // Neither host was reached, which points to the connection and not to the classifier.
            // The packet keeps its place and m_classifierWaiting stays set, so the next check
            // looks at both again.
            emit classificatorError();
        }
    }
    // With the service present and no packet waiting there is nothing left to find out, so no
    // further check is scheduled.
    if (!m_serviceLost && !m_classifierWaiting)
        return;
    const Timing &timing = m_state->timing;
    QMutexLocker lock(&m_queue->lock());
    // When both are waited for, the classifier's pause is the one that counts, since a single
    // check serves both.
    m_queue->scheduleCheck(nowMs() + (m_classifierWaiting ? timing.classifierReconnectPauseMs : timing.reconnectPauseMs));
}

void WebService::reportFailed(int command)
{
    QString what;
    SendMessageStruct message;
    int action;
    qint64 chatId;
    {
        // The arguments are copied under the lock and the signals emitted after it is released.
        // All are read whatever the command is, but only those of its own kind are used below.
        QMutexLocker lock(&m_queue->lock());
        what = m_queue->describeCurrent(command);
        message = m_queue->messages.current;
        action = m_queue->actions.current;
        chatId = m_queue->chatRequests.current;
    }
    m_state->error(QStringLiteral("WebService: %1 не выполнено после %2 попыток\n").arg(what)
                       .arg(command == COMMAND_SEND_TO_CLASSIFIER ? 2 : m_state->timing.maxAttempts));
    // The owner gets the text of a lost message back and so can keep it, and whoever asked for a
    // chat receives an empty list in place of silence.
    if (command == COMMAND_WRITE_MESSAGE)
        emit messageSendFailed(message.id, int(message.type), message.text);
    else if (command == COMMAND_SEND_ACTION)
        emit quickActionFailed(action);
    else if (command == COMMAND_GET_CHAT)
        emit chatReceived(chatId, {});
}

void WebService::reportDone(int command)
{
    // A command arrives here when its fate is settled, not only when it succeeded: it may have
    // been accepted, refused or not sent. The value left by the task tells whether it did its job.
    const bool accepted = m_taskResult;
    switch (command) {
    case COMMAND_GET_USER_INFO:
        // Emitted whatever the outcome, with the name held in the shared state, so after a failure
        // the receiver gets the name known so far.
        emit onRespondentNameReceived(respondentName());
        break;
    case COMMAND_WRITE_MESSAGE:
        if (accepted) {
            emit onMessageSent();
        } else {
            SendMessageStruct message;
            {
                QMutexLocker lock(&m_queue->lock());
                message = m_queue->messages.current;
            }
            emit messageSendFailed(message.id, int(message.type), message.text);
        }
        break;
    case COMMAND_GET_MESSAGES: {
        // Moved into a local and cleared before the signal, so the member is already empty while
        // receivers run. News, unread news and chats are handled alike.
        const QList<ContactMessage> messages = m_history;
        m_history.clear();
        emit onNewMessages(messages);
        break;
    }
    case COMMAND_PREDICT:
        // After a failure these are the empty values set at the start of the task, so old
        // suggestions disappear.
        emit onPredictsReceived(m_predicts, m_endOfWord, m_lastWord);
        break;
    case COMMAND_SEND_ACTION: {
        int action;
        {
            QMutexLocker lock(&m_queue->lock());
            action = m_queue->actions.current;
        }
        if (accepted)
            emit quickActionSent(action);
        else
            emit quickActionFailed(action);
        break;
    }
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
    case COMMAND_GET_CHAT: {
        qint64 chatId;
        {
            QMutexLocker lock(&m_queue->lock());
            chatId = m_queue->chatRequests.current;
        }
        // A request that failed yields an empty list under the same chat number, so the receiver
        // can tell which request has been answered.
        const QList<ContactInfo> chats = accepted ? m_chats : QList<ContactInfo>();
        m_chats.clear();
        emit chatReceived(chatId, chats);
        break;
    }
    case COMMAND_SEND_CALIBRATION:
        // Only a failure is announced, with both paths, so that the owner can offer the same
        // recording again.
        if (!accepted) {
            SendCalibrationStruct upload;
            {
                QMutexLocker lock(&m_queue->lock());
                upload = m_queue->uploads.current;
            }
            emit calibrationUploadFailed(upload.bdfPath, upload.csvPath);
        }
        break;
    // Nothing is left to report for the other commands: sendDataToClassificator() has already
    // emitted its signals, and an event has no receiver waiting for it.
    default:
        break;
    }
}
