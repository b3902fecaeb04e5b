#pragma once

#include <QByteArray>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimer>
#include <QVector>
#include <QWaitCondition>

#include <rapidjson/document.h>

#include "cevent.h"
#include "classificatorlistitem.h"

#include <atomic>
#include <functional>
#include <memory>

class CLogger;
class WebClientState;
class WebCommandQueue;
class WebLongPollChannel;
class WebRequestRunner;

typedef void CURL;
struct curl_slist;

// One person or chat of the web service.
class ContactInfo
{
public:
    enum CONTACT_TYPE : int {
        CONTACT_TYPE_UNSET = -1,
        CONTACT_TYPE_OPENED_CHAT = 1,
        CONTACT_TYPE_CLOSED_CHAT = 2,
        CONTACT_TYPE_PERSON = 3,
    };
    virtual ~ContactInfo() = default;

    qint64 id = 0;
    QString lastName;
    QString firstName;
    QString userName;
    QString photoLink;
    QImage photo;
    QVector<int> accountTypes;
    qint64 lastReadMessageId = 0;
    int unreadCount = 0;
    int ownMemberValue = 0;
    QVector<qint64> memberIds;
    CONTACT_TYPE type = CONTACT_TYPE_UNSET;
};
Q_DECLARE_METATYPE(ContactInfo)

// The contact list as the screens offer it: a person reached through a two-member closed chat is
// left out (the chat stands for the person), then the kinds in ContactInfo::CONTACT_TYPE's order,
// each kind in the server's order.
void sortContactsList(QList<ContactInfo> &list);

// One chat message.
class ContactMessage
{
public:
    virtual ~ContactMessage() = default;

    bool isRead = true;
    QString text;
    QString translatedText;
    QDate date;
    QTime time;
    bool isMine = false;
    QString senderName;
    qint64 id = 0;
};
Q_DECLARE_METATYPE(ContactMessage)

// One news feed the account is subscribed to.
class NewsFeedInfo
{
public:
    virtual ~NewsFeedInfo() = default;

    qint64 id = 0;
    QString name;
    qint64 upToDate = 0;
    qint64 newsCount = 0;
};

// One news item of a feed.
class NewsMessage
{
public:
    virtual ~NewsMessage() = default;

    qint64 id = 0;
    QString text;
    QDate date;
    QTime time;
    QString url;
    int urlShowTime = 1;
};
Q_DECLARE_METATYPE(NewsMessage)

// Client of the web service and of the classifier's HTTP interface: direct requests on the caller's
// thread, a command queue run one command at a time on the global thread pool, and two long-polling
// loops on the service's push channels.
class WebService : public QObject
{
    Q_OBJECT
public:
    enum ObserverCommandType : int {
        COMMAND_NONE = 0,
        COMMAND_GET_USER_INFO = 2,
        COMMAND_WRITE_MESSAGE = 3,
        COMMAND_GET_MESSAGES = 4,
        COMMAND_PREDICT = 5,
        COMMAND_RECONNECT = 6,
        COMMAND_CHECK_CONNECTION = 7,
        COMMAND_SEND_ACTION = 8,
        COMMAND_GET_NEWS = 9,
        COMMAND_GET_UNREAD_NEWS = 10,
        COMMAND_GET_UNREAD_MESSAGES = 11,
        COMMAND_SEND_TO_CLASSIFIER = 12,
        COMMAND_SEND_EVENT = 13,
        COMMAND_SEND_CALIBRATION = 14,
        COMMAND_GET_CHAT = 15,
    };

    struct SendMessageStruct {
        qint64 id = 0;      // chat id, or the user id of a person
        int param = 0;      // carried, never sent
        QString text;
        ContactInfo::CONTACT_TYPE type = ContactInfo::CONTACT_TYPE_UNSET;
    };
    struct GetMessagesStruct {
        qint64 id = 0;
        int count = 0;
        ContactInfo::CONTACT_TYPE type = ContactInfo::CONTACT_TYPE_UNSET;
    };
    struct SendEventStruct {
        qint64 userId = -1;
        int eventCode = 0;
        QByteArray extraData;
    };
    struct SendCalibrationStruct {
        QString bdfPath;
        QString csvPath;
        QString meta;
    };

    // Intervals of the queue and the loops. The defaults are the working values; tests shorten them
    // with setTiming, before init (the loops read them without a lock).
    struct Timing {
        int observerIntervalMs = 30;
        int reconnectPauseMs = 15000;
        int classifierReconnectPauseMs = 250;
        int connectTimeoutMs = 5000;
        int checkOnlineTimeoutS = 5;
        int longPollTimeoutS = 20;
        int longPollBackoffFirstMs = 1000;
        int longPollBackoffMaxMs = 15000;
        int lowSpeedTimeS = 30;
        int lowSpeedBytesPerS = 100;
        // How long closing waits for a command already on the wire before cutting its transfer.
        int shutdownGraceMs = 5000;
        // How long deinit and closing wait for a loop or task told to stop.
        int stopWaitMs = 10000;
        // Overall bound of a request on the main handle, besides the low-speed limit.
        int requestTimeoutS = 120;
        // Answers above these are cut off with result 4.
        int maxAnswerBytes = 16 << 20;
        int maxPictureBytes = 8 << 20;
        // A queued command whose answer is unusable is tried again after a growing delay, up to
        // this many attempts in all.
        int retryFirstMs = 1000;
        int retryMaxMs = 15000;
        int maxAttempts = 5;
        // Unanswered classifier epochs kept; the oldest goes beyond.
        int maxClassifierPackets = 64;
    };

    // Answer modes of the request execution: plain (JSON object with "status"), header (HTTP status),
    // raw (any bytes, such as a picture: nothing is parsed and the connection state is not touched).
    enum class AnswerMode { Plain, Header, Raw };
    enum class Method { Get, PostForm, PostMultipart };
    // One part of a multipart form: a field, or a file part when it has a file name.
    struct FormPart {
        QByteArray name;
        QByteArray content;
        QByteArray fileName;
    };
    // One request on the main handle: what the request operations hand to the shared machinery.
    struct Request {
        QString url;
        Method method = Method::Get;
        QByteArray body;            // form body (PostForm), already encoded: see formBody()
        QList<FormPart> parts;      // multipart form (PostMultipart)
        AnswerMode mode = AnswerMode::Plain;
        long timeoutS = 0;          // whole-transfer time-out; 0: the low-speed limit alone bounds it
        QString logLine;            // request line written behind "[%08X] ", ending in "\n"
        QByteArray *rawAnswer = nullptr; // receives the answer's content bytes when set
        qint64 maxBytes = 0;        // answer cap; 0: Timing::maxAnswerBytes
        bool privateAnswer = false; // the answer holds what users wrote: its log line gives only its length
    };
    typedef QList<QPair<QByteArray, QString>> FormFields;

    WebService(QString sourceName, CLogger *logger, QObject *parent = nullptr);
    // Finishes the client when its owner has not, raising messageSendFailed for what was unsent.
    ~WebService() override;
    // Shuts the client down for good (the polls cut, a command on the wire given its grace, then
    // deinitialised) and hands back the messages that were never sent, each logged by its length;
    // no signal is raised for them. An owner calls it while it can still keep them. Once only: a
    // second call gives nothing.
    QList<SendMessageStruct> finish();

    bool init(const QString &address, bool longPolling, const QString &classifierAddress,
              QString classifierParameters, int deviceKind, const bool &checkOnline);
    bool deinit(bool wait);
    bool login(QString login, QString password);
    bool getUserInfo();
    bool checkVerifying(const QByteArray &url);
    // The service's online check ("/api/check_online"): true when it answered.
    bool checkOnlineNow();
    // The connection check of the queue: the online check.
    bool checkConnection();
    bool reConnect();
    void setSpeedLimit(long seconds, long bytesPerSecond);
    void setLogger(CLogger *logger);
    quint32 generateNewSendId();

    // Each runs the transfer prepared on the main handle and judges the answer; the caller holds the mutex.
    int ProcessRequest(rapidjson::Document &document);
    int ProcessRequestWithHeader(rapidjson::Document &document);
    int ProcessRawRequest();

    static size_t curlDataCallback(void *contents, size_t size, size_t nmemb, void *userp);
    static size_t curlDataCallbackLP(void *contents, size_t size, size_t nmemb, void *userp);
    static size_t curlDataCallbackOpenedChatsLP(void *contents, size_t size, size_t nmemb, void *userp);

    // Shared request machinery. sendRequest takes the mutex itself; the request operations hold it and
    // call performRequest, possibly several times in one operation.
    int sendRequest(const Request &request, rapidjson::Document &answer);
    // A GET or a form POST on a path of the service, with its request line
    // "WebService.<operation>: GET на хост '<url>'<suffix>" or "... POST на хост '<url>' параметры '<body>'".
    Request getRequest(const QString &pathAndQuery, const char *operation, const QString &suffix = QString()) const;
    // The fields named in privateFields hold what the user wrote (a message, a typed text): the
    // request line gives only their length.
    Request postRequest(const QString &path, const FormFields &fields, const char *operation,
                        const QList<QByteArray> &privateFields = {}) const;
    // The form body: each value UTF-8, percent-encoded as in an HTML form. With lengthOnly, the
    // form as the log shows it: those fields' values replaced by their length.
    static QByteArray formBody(const FormFields &fields, const QList<QByteArray> &lengthOnly = {});
    static QByteArray formValue(const QString &value);

    // Requests run by the command queue.
    bool writeMessage(qint64 id, int param, QString text, ContactInfo::CONTACT_TYPE type);
    bool sendAction(int action);
    bool getMessagesNewAPI(qint64 chatId, int count, QList<ContactMessage> &messages);
    bool writeTypingCharMessage(QString text, QStringList &predicts, bool &endOfWord, QString &lastWord);
    bool getUnreadedMessagesNewAPI(QMap<quint64, qint64> &unread);
    bool getNews(qint64 feedId, QList<NewsMessage> &news);
    bool getUnreadNewsMessages(QMap<quint64, quint64> &unread);

    // --- Contacts, chats, history, unread counts and news feeds --------------------------------------
    // Direct requests on the caller's thread; each holds the mutex for the whole call, pictures included.
    // getContacts and getChats leave a null photo where a picture cannot be fetched or decoded.
    bool getContacts(QList<ContactInfo> &contacts);
    bool getChats(QList<ContactInfo> &chats, qint64 chatId);
    bool getNewsFeeds(QList<NewsFeedInfo> &feeds);
    // The older history and unread-count requests of the service's previous interface.
    bool getMessages(qint64 contactId, int count, QList<ContactMessage> &messages);
    bool getUnreadedMessages(quint64 contactId, QMap<quint64, quint64> &unread);
    // A chat picture's address brought to the scheme of the service address.
    static QString pictureAddress(const QString &picture, const QString &service);
    // News text as rich text: markup characters escaped, line feeds as "<br>".
    static QString newsRichText(const QString &text);
    // --- end of contacts, chats, history, unread counts and news feeds ------------------------------

    // Entry points of the command queue; they return at once.
    void getUserInfoInThread();
    void writeMessageInThread(const SendMessageStruct &message);
    void getMessagesInThread(const GetMessagesStruct &request);
    void writeTypingCharMessageInThread(const SendMessageStruct &request);
    void checkConnectionInThread();
    void sendActionInThread(int action);
    void getNewsMessagesInThread(const qint64 &feedId);
    void getUnreadNewsMessagesInThread();
    void getUnreadMessagesInThread(quint64 id);
    // One chat with its picture, answered by chatReceived, so the GUI thread never waits for it.
    void getChatInThread(qint64 chatId);

    bool isInitialized() const;
    bool isLoggedIn() const;
    qint64 userId() const;
    // The latest plain-mode request or connection check of any thread failed in transfer or shape.
    // For direct callers only: the queue judges each command by its own request.
    bool connectionError() const;
    QString sourceName() const { return m_sourceName; }
    QString webServiceAddress() const;
    QString classifierAddress() const;
    QString respondentName();
    int lastResult() const;
    QList<int> queuedCommands();

    void setTiming(const Timing &timing);
    Timing timing() const;

    // ---- Application events and classifier requests ----------------------------------------------
    // Entry points of commands 13, 12 and 14; they return at once.
    void sendApplicationEventInThread(int eventCode, QList<CEvent> arguments);
    void sendDataToClassificatorInThread(QByteArray packet);
    void sendCalibrationResultDataInThread(const SendCalibrationStruct &upload);
    // The requests themselves, on the caller's thread.
    bool sendApplicationEvent(SendEventStruct event);
    // timeout in seconds, 0 for none; true when the classifier accepted the packet.
    bool sendDataToClassificator(QByteArray packet, int timeout);
    // The classifier test of the administration program: the packet to the classifier address with
    // no log-in needed (every other classifier request still needs one), bounded by timeoutS. The
    // request's result code (0 success) and its duration in ms come back; no signal is emitted.
    int testClassificator(const QByteArray &packet, int timeoutS, int *durationMs);
    // Appends the offered classifiers to the list.
    bool getAvailableClassificators(QVector<ClassificatorListItem> &list);
    bool sendCalibrationResultData(const SendCalibrationStruct &upload);
    static QString ParseArgumentsToJSON(const QList<CEvent> &arguments);
    // The classifier's name for a headset kind.
    static QString eegTypeName(int deviceKind);

signals:
    // A queued calibration upload was not taken by the service; its files stay where they are.
    void calibrationUploadFailed(QString bdfPath, QString csvPath);

private:
    QString classifierUrl(quint16 packetType) const; // main handle's mutex held
    void sendDataToClassificatorF();
    void sendApplicationEventF();
    void sendCalibrationResultF();
    // ---- end of application events and classifier requests --------------------------------------

public:
    // Cleared when the classifier refuses a packet as not authorized; set again by the next accepted
    // classifier answer or log-in.
    std::atomic<bool> classifierAuthorized{true};

signals:
    void longPollingNewMessage(qlonglong userId);
    void longPollingNewNews(qlonglong feedId);
    void onNewMessages(QList<ContactMessage> messages);
    void onUnreadMessages(QMap<quint64, qint64>);
    void onNewsFeedMessages(QList<NewsMessage> messages);
    void onUnreadNewsMessages(QMap<quint64, quint64>);
    void onMessageSent();
    void onPredictsReceived(QStringList predicts, bool endOfWord, QString lastWord);
    void onConnectionStateChanged(int state);
    void onRespondentNameReceived(QString name);
    void classificatonOk();
    void calibrationEnd(int cl0, int cl1);
    void newClassificationData(QMap<int, int> mapdata);
    void classificatorError();
    void classificatorSuccess();
    void messageSentToChat(qlonglong chatId);
    // The server refused (or the client could not send) a queued message or quick action; the
    // screens keep what the user composed.
    // recipientKind is the message's ContactInfo::CONTACT_TYPE: persons and chats are numbered apart.
    void messageSendFailed(qlonglong recipientId, int recipientKind, QString text);
    void quickActionFailed(int action);
    // The server accepted a queued quick action (the emergency request among them).
    void quickActionSent(int action);
    // The answer to getChatInThread: the chat, or an empty list when it could not be had.
    void chatReceived(qlonglong chatId, QList<ContactInfo> chats);

private slots:
    void onTimeObserve();

private:
    // One task on the global thread pool that can be waited for.
    class PoolTask
    {
    public:
        void start(std::function<void()> work);
        bool isRunning() const { return m_running.load(); }
        bool wait(int timeoutMs);

    private:
        std::atomic<bool> m_running{false};
        QMutex m_lock;
        QWaitCondition m_done;
    };
    // What the reconnection task found.
    struct CheckResult {
        bool service = false;
        bool classifierChecked = false;
        bool classifier = false;
    };

    // Writes the operation's refusal and returns true when the client cannot run the request.
    bool refuse(const char *operation, bool needsLogin);
    // The caller holds the main handle's mutex.
    int performRequest(const Request &request, rapidjson::Document &answer);
    quint32 requestId() const;
    // A member that must be there (and of the shape, when one is given); logs the operation's
    // "не найден ключ" warning and gives null otherwise.
    const rapidjson::Value *expectMember(const rapidjson::Value &answer, const char *name, const char *operation,
                                         bool (rapidjson::Value::*shape)() const = nullptr);
    // GETs a picture on the main handle; null when it cannot be fetched or decoded. The caller holds the mutex.
    QImage fetchPicture(const QString &url, const char *operation);
    bool reachable(const QString &address);
    bool stopLongPolling(int timeoutMs);

    // Queue: the entry points append under the queue's lock, the observer judges and starts.
    void appendCommand(int command);
    void startNextCommand();
    void finishRunning();
    void finishCheck(int command);
    void countFailedAttempt(int command, bool queued);
    void reportDone(int command);
    void reportFailed(int command);
    QList<SendMessageStruct> takeUnsentMessages();
    std::function<void()> taskFor(int command);
    template <typename List, typename T>
    bool takeArgument(List &list, T &argument);
    qint64 nowMs() const;
    void getUserInfoF();
    void reConnectF();
    void checkConnectionF();
    void writeMessageF();
    void getMessagesF();
    void writeTypingCharMessageF();
    void sendActionF();
    void getNewsMessagesF();
    void getUnreadNewsMessagesF();
    void getUnreadMessagesF();
    void getChatF();

    std::shared_ptr<WebClientState> m_state;
    std::unique_ptr<WebRequestRunner> m_runner;
    std::unique_ptr<WebCommandQueue> m_queue;
    std::shared_ptr<WebLongPollChannel> m_ownChannel;
    std::shared_ptr<WebLongPollChannel> m_openedChannel;
    QString m_sourceName;
    QString m_classifierParameters;
    int m_deviceKind = 0;

    PoolTask m_task;
    std::atomic<int> m_attemptResult{0};
    std::atomic<bool> m_taskResult{false};
    CheckResult m_check;
    QTimer m_observer;
    QElapsedTimer m_clock;
    // Only the observer's: the web service found unreachable, a classifier packet waiting for its
    // host's check, the command whose transfer failure the next check judges.
    bool m_serviceLost = false;
    bool m_finished = false;
    bool m_classifierWaiting = false;
    // Found down while the service was up: each epoch gets its one attempt, without a check.
    bool m_classifierDown = false;
    int m_awaitingCheck = COMMAND_NONE;

    // Outputs of the running task, read by the observer once the task has ended.
    QList<ContactMessage> m_history;
    QStringList m_predicts;
    bool m_endOfWord = false;
    QString m_lastWord;
    QList<NewsMessage> m_news;
    QMap<quint64, quint64> m_unreadNews;
    QMap<quint64, qint64> m_unreadMessages;
    QList<ContactInfo> m_chats;
};
