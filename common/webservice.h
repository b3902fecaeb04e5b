#pragma once

#include <QByteArray>
#include <QDate>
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

class CLogger;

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
    };
    typedef QList<QPair<QByteArray, QString>> FormFields;

    WebService(QString sourceName, CLogger *logger, QObject *parent = nullptr);
    ~WebService() override;

    bool init(const QString &address, bool longPolling, const QString &classifierAddress,
              QString classifierParameters, int deviceKind, const bool &checkOnline);
    bool deinit(bool wait);
    bool login(QString login, QString password);
    bool getUserInfo();
    bool checkVerifying(const QByteArray &url);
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
    Request postRequest(const QString &path, const FormFields &fields, const char *operation) const;
    // The form body: each value UTF-8, percent-encoded as in an HTML form.
    static QByteArray formBody(const FormFields &fields);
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
    void getNewsMessagesInThread(const int &feedId);
    void getUnreadNewsMessagesInThread();
    void getUnreadMessagesInThread(quint64 id);

    bool isInitialized() const { return m_initialised.load(); }
    bool isLoggedIn() const { return m_loggedIn.load(); }
    qint64 userId() const { return m_userId.load(); }
    bool connectionError() const { return m_connectionError.load(); }
    QString sourceName() const { return m_sourceName; }
    QString webServiceAddress() const { return m_address; }
    QString classifierAddress() const { return m_classifierAddress; }
    QString respondentName();
    int lastResult() const { return m_lastResult.load(); }
    QList<int> queuedCommands();

    void setTiming(const Timing &timing);
    Timing timing() const { return m_timing; }

    // ---- Application events and classifier requests ----------------------------------------------
    // Entry points of commands 13, 12 and 14; they return at once.
    void sendApplicationEventInThread(int eventCode, QList<CEvent> arguments);
    void sendDataToClassificatorInThread(QByteArray packet);
    void sendCalibrationResultDataInThread(const SendCalibrationStruct &upload);
    // The requests themselves, on the caller's thread.
    bool sendApplicationEvent(SendEventStruct event);
    // timeout in seconds, 0 for none; true when the classifier accepted the packet.
    bool sendDataToClassificator(QByteArray packet, int timeout);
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
    void messageSendFailed(qlonglong recipientId, QString text);
    void quickActionFailed(int action);
    // The server accepted a queued quick action (the emergency request among them).
    void quickActionSent(int action);

private slots:
    void onTimeObserve();

private:
    struct AnswerBuffer {
        char *data = nullptr;
        size_t length = 0;
        void release();
    };

    // One task on the global thread pool that can be waited for and told to stop.
    class PoolTask
    {
    public:
        void start(std::function<void()> work);
        bool isRunning() const { return m_running.load(); }
        void cancel() { m_canceled = true; }
        bool isCanceled() const { return m_canceled.load(); }
        bool wait(int timeoutMs);

    private:
        std::atomic<bool> m_running{false};
        std::atomic<bool> m_canceled{false};
        QMutex m_lock;
        QWaitCondition m_done;
    };

    template <typename T>
    struct ArgumentQueue {
        QList<T> pending;
        T current{};
        bool takeNext()
        {
            if (pending.isEmpty())
                return false;
            current = pending.takeFirst();
            return true;
        }
        void putBack() { pending.prepend(current); }
    };

    struct LongPollChannel {
        CURL *handle = nullptr;
        AnswerBuffer buffer;
        PoolTask task;
        std::atomic<bool> stop{false};
    };

    // Writes the operation's refusal and returns true when the client cannot run the request.
    bool refuse(const char *operation, bool needsLogin);
    // Runs the transfer on the main handle: 0 when answer bytes arrived, else result 1, 2 or 4, logged.
    int runMainTransfer(AnswerMode mode);
    // The caller holds the mutex.
    int performRequest(const Request &request, rapidjson::Document &answer);
    void applyHeaders(CURL *handle, const QString &url, curl_slist **list);
    bool sameOrigin(const QString &url, const QString &base) const;
    QByteArray censored(const QByteArray &text, const rapidjson::Document *answer = nullptr);
    void logAnswer(quint32 id, const QByteArray &text, const rapidjson::Document *answer);
    void setupHandle(CURL *handle, AnswerBuffer *buffer, size_t (*writer)(void *, size_t, size_t, void *),
                     std::atomic<bool> *stop);
    static size_t appendToBuffer(void *contents, size_t size, size_t nmemb, void *userp);
    static size_t collectHeader(char *data, size_t size, size_t nmemb, void *userp);
    static int abortCheck(void *userp, long long, long long, long long, long long);

    // --- Contacts, chats, history and news: helpers --------------------------------------------------
    // A member that must be there (and of the shape, when one is given); logs the operation's
    // "не найден ключ" warning and gives null otherwise.
    const rapidjson::Value *expectMember(const rapidjson::Value &answer, const char *name, const char *operation,
                                         bool (rapidjson::Value::*shape)() const = nullptr);
    // GETs a picture on the main handle; null when it cannot be fetched or decoded. The caller holds the mutex.
    QImage fetchPicture(const QString &url, const char *operation);
    bool readPerson(const rapidjson::Value &entry, ContactInfo &person) const;
    bool readChat(const rapidjson::Value &entry, ContactInfo &chat) const;
    // A member name of the answer read as an unsigned decimal id; 0 when it is not one.
    static quint64 idOf(const rapidjson::Value &name);
    // The texts (upper-cased) and the creation time of a history message.
    static void readMessageBody(const rapidjson::Value &item, const QString &text, const QString &stamp,
                                ContactMessage &message);
    // --- end of contacts, chats, history and news: helpers -------------------------------------------

    void longPollingF();
    void longPollingOpenedChatsF();
    void runLongPolling(LongPollChannel &channel, bool ownChannel);
    // False when the answer is not a JSON object (a failed request).
    bool handleLongPollAnswer(const QByteArray &answer, bool ownChannel);
    // Sleeps up to timeoutMs, woken early by log-in, deinit and the destructor.
    void waitForState(LongPollChannel &channel, int timeoutMs);
    void wakeLoops();
    bool stopLongPolling(int timeoutMs);

    // Queue.
    void appendCommand(int command);
    bool isQueued(int command) const; // queue lock held
    void startNextCommand();
    void putBackRunning(int command);
    void reportDone(int command);
    std::function<void()> taskFor(int command);
    // Under the queue lock: a task moves the head of its list into the current slot.
    template <typename T>
    bool takeArgument(ArgumentQueue<T> &queue, T &argument);
    template <typename T>
    T currentArgument(const ArgumentQueue<T> &queue);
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
    int ticks(int ms) const;

    CURL *m_main = nullptr;
    LongPollChannel m_longPolling;
    LongPollChannel m_openedChats;
    QString m_token;
    std::atomic<bool> m_initialised{false};
    std::atomic<bool> m_loggedIn{false};
    AnswerBuffer m_mainBuffer;
    QByteArray m_mainHeaders;
    std::atomic<qint64> m_userId{-1};
    QString m_sourceName;
    QString m_address;
    QString m_classifierAddress;
    QMutex m_mutex;
    QString m_classifierParameters;
    int m_deviceKind = 0;
    int m_curlResult = 0;
    std::atomic<bool> m_connectionError{false};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<int> m_lastResult{0};

    // Command queue; m_queueLock guards the queue, the running command and the argument lists.
    QMutex m_queueLock;
    QList<int> m_queue;
    int m_runningCommand = COMMAND_NONE;
    PoolTask m_task;
    std::atomic<bool> m_taskResult{false};
    QTimer m_observer;
    int m_pauseTicks = 0;
    ArgumentQueue<SendMessageStruct> m_messages;
    ArgumentQueue<SendMessageStruct> m_predictorRequests;
    ArgumentQueue<int> m_actions;
    ArgumentQueue<quint64> m_unreadRequests;
    ArgumentQueue<QByteArray> m_classifierPackets;
    ArgumentQueue<SendEventStruct> m_events;
    ArgumentQueue<SendCalibrationStruct> m_uploads;
    GetMessagesStruct m_historyRequest;
    int m_feedRequest = -1;
    QList<ContactMessage> m_history;
    QStringList m_predicts;
    bool m_endOfWord = false;
    QString m_lastWord;
    QList<NewsMessage> m_news;
    QMap<quint64, quint64> m_unreadNews;
    QMap<quint64, qint64> m_unreadMessages;

    QString m_respondentName;
    int m_requestTime = -1;
    CLogger *m_logger = nullptr;
    quint32 m_requestId = 0;
    Timing m_timing;

    // Guards the token and the respondent name for readers outside the main handle's mutex, and wakes
    // the long-polling loops on log-in and shutdown.
    QMutex m_stateLock;
    QWaitCondition m_stateChanged;
};
