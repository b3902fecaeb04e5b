/*
 * Drives the queue, reconnection and long-poll loops of WebService against a simulated web service
 * that runs as a separate process. A test scripts the simulator through command(), calls the
 * client's InThread methods, and then compares two sources: the signals gathered by Recorder and
 * the REQUEST lines the simulator prints. The signals arrive through the event loop, so results
 * are awaited with the QTRY macros or qWait. Each test starts with a fresh simulator. Most tests
 * build an initialised client with client(), log in, and only then make the simulator slow,
 * refusing or absent.
 */
#include "simulatorprocess.h"
#include "webservice.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace {

// Drops the 8 characters of "REQUEST " and parses the rest as JSON. An empty or unparsable line
// gives an empty object, so a comparison after a missed request fails on an empty value instead of
// crashing.
QJsonObject requestOf(const QString &line)
{
    return QJsonDocument::fromJson(line.mid(int(qstrlen("REQUEST "))).toUtf8()).object();
}

// Short times that keep the tests to seconds. Several tests calculate with them: the long-poll
// pauses run 200, 400, 800 and then stay at 800 ms, and shutdownGraceMs bounds how long
// destruction may take. Changing a value here means checking the limits in those tests.
WebService::Timing fastTiming()
{
    WebService::Timing t;
    t.reconnectPauseMs = 300;
    t.connectTimeoutMs = 1000;
    t.longPollBackoffFirstMs = 200;
    t.longPollBackoffMaxMs = 800;
    t.shutdownGraceMs = 1000;
    return t;
}

} // namespace

// Collects the client's signals on the test thread, whichever thread emitted them.
class Recorder : public QObject
{
    Q_OBJECT
public:
    // Create it before the calls whose signals matter, since earlier ones are not recorded. The
    // lambdas run in the thread of this object and only while its event loop runs, so the members
    // need no lock, and a plain comparison straight after a call would see nothing.
    explicit Recorder(WebService *client)
    {
        const auto queued = Qt::QueuedConnection;
        clock.start();
        // Both lists grow in the same lambda, so an index in states is valid in stateTimes too.
        connect(client, &WebService::onConnectionStateChanged, this, [this](int s) { states << s; stateTimes << clock.elapsed(); }, queued);
        connect(client, &WebService::onMessageSent, this, [this]() { ++sent; }, queued);
        connect(client, &WebService::messageSendFailed, this, [this](qlonglong id, int, QString text) { failed << qMakePair(id, text); }, queued);
        connect(client, &WebService::quickActionFailed, this, [this](int a) { failedActions << a; }, queued);
        connect(client, &WebService::messageSentToChat, this, [this](qlonglong id) { chats << id; }, queued);
        connect(client, &WebService::longPollingNewMessage, this, [this](qlonglong id) { messages << id; }, queued);
        connect(client, &WebService::longPollingNewNews, this, [this](qlonglong id) { news << id; }, queued);
        connect(client, &WebService::onUnreadNewsMessages, this, [this](QMap<quint64, quint64> m) { unreadNews << m; }, queued);
        // Counts the answers but keeps just the latest list, unlike newsItems, which keeps one
        // list per signal.
        connect(client, &WebService::onNewMessages, this, [this](QList<ContactMessage> m) { ++histories; history = m; }, queued);
        connect(client, &WebService::onNewsFeedMessages, this, [this](QList<NewsMessage> n) { newsItems << n; }, queued);
        connect(client, &WebService::onUnreadMessages, this, [this](QMap<quint64, qint64> m) { unreadMessages << m; }, queued);
        connect(client, &WebService::onPredictsReceived, this, [this](QStringList p, bool end, QString last) {
            predicts << p;
            endOfWord = end;
            lastWord = last;
        }, queued);
        connect(client, &WebService::onRespondentNameReceived, this, [this](QString n) { names << n; }, queued);
        connect(client, &WebService::chatReceived, this, [this](qlonglong id, QList<ContactInfo> c) { fetchedChats << qMakePair(id, c); }, queued);
    }

    QElapsedTimer clock;
    // As the tests read them: 1 is a lost connection or a check that has begun, 0 a failed
    // attempt, 2 a working connection.
    QList<int> states;
    // Milliseconds since the recorder was created, taken when the signal is handled rather than
    // when it is emitted, so differences carry a little event-loop delay.
    QList<qint64> stateTimes;
    int sent = 0;
    // The id given in the message struct, with the unsent text.
    QList<QPair<qlonglong, QString>> failed;
    QList<int> failedActions;
    QList<qlonglong> chats;
    QList<qlonglong> messages;
    QList<qlonglong> news;
    QList<QMap<quint64, quint64>> unreadNews;
    int histories = 0;
    QList<ContactMessage> history;
    QList<QList<NewsMessage>> newsItems;
    QList<QMap<quint64, qint64>> unreadMessages;
    QList<QStringList> predicts;
    bool endOfWord = false;
    QString lastWord;
    QStringList names;
    // The requested chat id with the answer; an empty list stands for a chat that could not be
    // fetched.
    QList<QPair<qlonglong, QList<ContactInfo>>> fetchedChats;
};

class TestWebServiceQueue : public QObject
{
    Q_OBJECT

private:
    // Replaced around every test function and data row. Clients are locals of the test functions,
    // so they are destroyed before the simulator they talk to.
    std::unique_ptr<SimulatorProcess> m_sim;

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_sim->port()); }
    // The pattern has no closing quote, so the path is a prefix: "/sub/message_channel" would
    // match both channels. Tests rely on a returned line not being returned again: two calls in a
    // row for the same path give the first and the second request. linesMatching() still counts
    // lines already returned here.
    QString waitRequest(const QString &path, int timeoutMs = 5000)
    {
        return m_sim->waitForLine(QRegularExpression(QStringLiteral("^REQUEST .*\"path\": \"%1").arg(QRegularExpression::escape(path))), timeoutMs);
    }
    // Blocks until the simulator prints DONE, so its new behaviour is in force before the test
    // makes its next call.
    void command(const QString &line)
    {
        m_sim->send(line);
        QVERIFY(!m_sim->waitForLine(QRegularExpression(QStringLiteral("^DONE "))).isEmpty());
    }
    // The timing is set before init() so that it already applies when the client starts working.
    // Logging in is left to the test, because some tests check what happens before it.
    std::unique_ptr<WebService> client(bool longPolling)
    {
        auto c = std::make_unique<WebService>(QStringLiteral("chat"), nullptr);
        c->setTiming(fastTiming());
        c->init(url(), longPolling, QString(), QString(), 0, false);
        return c;
    }
    // The type decides what id means: for a closed chat it is sent as chat_id, for a person as
    // to_user_id.
    static WebService::SendMessageStruct message(qint64 id, const QString &text, ContactInfo::CONTACT_TYPE type = ContactInfo::CONTACT_TYPE_CLOSED_CHAT)
    {
        WebService::SendMessageStruct m;
        m.id = id;
        m.param = 1;
        m.text = text;
        m.type = type;
        return m;
    }

    // The two arguments end up in the query: history(11, 20) is requested as chat_id=11&recent=20.
    static WebService::GetMessagesStruct history(qint64 chat, int count)
    {
        WebService::GetMessagesStruct h;
        h.id = chat;
        h.count = count;
        h.type = ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
        return h;
    }

private slots:
    // Qt Test calls this before each test function and each data row. If the simulator does not
    // start, the test function itself is not run.
    void init()
    {
        m_sim = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
        QVERIFY(m_sim->start({QStringLiteral("--poll-timeout"), QStringLiteral("3")}));
    }

    // Also runs after a failed test, so no simulator, and none of its request log, is carried over
    // to the next one.
    void cleanup()
    {
        m_sim.reset();
    }

    // Calls are made without running the event loop, so the observer has not started anything yet.
    void deduplication_data()
    {
        QTest::addColumn<QString>("calls");
        // The command codes expected to remain, in queue order.
        QTest::addColumn<QList<int>>("queue");
        QTest::newRow("history twice") << "history history" << QList<int>{4};
        QTest::newRow("news twice") << "news news" << QList<int>{9};
        QTest::newRow("unread news twice") << "unreadnews unreadnews" << QList<int>{10};
        QTest::newRow("check twice") << "check check" << QList<int>{7};
        // Two checks alone leave one entry, but with another command in front both stay, so a
        // check is not merged the way history and news are.
        QTest::newRow("check behind another") << "userinfo check check" << QList<int>{2, 7, 7};
        // Equal messages are two messages to be sent, so neither may be dropped.
        QTest::newRow("messages repeat") << "message message" << QList<int>{3, 3};
        // A repeat is dropped and the first entry keeps its place: action 8, history 4, unread 11,
        // news 9, second history dropped, unreadnews 10, predict 5, second news dropped.
        QTest::newRow("mixed") << "action history unread news history unreadnews predict news"
                               << QList<int>{8, 4, 11, 9, 10, 5};
    }

    void deduplication()
    {
        QFETCH(QString, calls);
        QFETCH(QList<int>, queue);
        WebService c(QStringLiteral("chat"), nullptr);
        // A word without a branch below queues nothing, so a misspelt one shows up as a missing
        // code in the comparison.
        for (const QString &call : calls.split(QLatin1Char(' '))) {
            if (call == QLatin1String("history"))
                c.getMessagesInThread({});
            else if (call == QLatin1String("news"))
                c.getNewsMessagesInThread(1);
            else if (call == QLatin1String("unreadnews"))
                c.getUnreadNewsMessagesInThread();
            else if (call == QLatin1String("check"))
                c.checkConnectionInThread();
            else if (call == QLatin1String("userinfo"))
                c.getUserInfoInThread();
            else if (call == QLatin1String("message"))
                c.writeMessageInThread(message(1, QStringLiteral("x")));
            else if (call == QLatin1String("action"))
                c.sendActionInThread(3);
            else if (call == QLatin1String("unread"))
                c.getUnreadMessagesInThread(5);
            else if (call == QLatin1String("predict"))
                c.writeTypingCharMessageInThread(message(0, QStringLiteral("a")));
        }
        QCOMPARE(c.queuedCommands(), queue);
    }

    // A repeat with other arguments is dropped and does not replace the waiting one: chat 11 with
    // 20 messages is requested, chat 12 with 5 is not. The four calls must follow each other
    // without running the event loop, or the first could leave the queue before its repeat
    // arrives.
    void firstArgumentsWin()
    {
        auto c = client(false);
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        Recorder r(c.get());
        c->getMessagesInThread(history(11, 20));
        c->getMessagesInThread(history(12, 5));
        c->getNewsMessagesInThread(3);
        c->getNewsMessagesInThread(4);
        const QJsonObject first = requestOf(waitRequest(QStringLiteral("/core/api/messages_inchat/")));
        QCOMPARE(first.value(QStringLiteral("query")).toString(), QStringLiteral("chat_id=11&recent=20"));
        const QJsonObject news = requestOf(waitRequest(QStringLiteral("/api/news/get")));
        QCOMPARE(news.value(QStringLiteral("query")).toString(), QStringLiteral("channel=3&is_deleted=false&expire_check=false"));
        QTRY_COMPARE(r.histories, 1);
        // Leaves time for an unwanted second request to show before the count, which covers both
        // paths together: one history and one news request.
        QTest::qWait(200);
        QCOMPARE(m_sim->linesMatching(QRegularExpression(QStringLiteral("messages_inchat|news/get"))).size(), 2);
    }

    // The answers of the queued requests reach the observer's signals.
    void queuedResults()
    {
        // Three messages, of which two are expected back. The one with id 8 has no
        // from_user__last_name and is left out, while id 9 has an unreadable date and is kept with
        // an invalid one. User 42 is the one logged in, hence isMine for the first.
        command(QStringLiteral("reply /core/api/messages_inchat/ 200 length {\"status\": \"OK\", \"messages_in_chat\": ["
                               "{\"from_user_id\": 42, \"create_time\": \"2024-03-05T10:20:30.123456Z\", \"text\": \"привет\", "
                               "\"translated_text\": \"hello\", \"from_user__first_name\": \"Иван\", \"from_user__last_name\": \"\", \"id\": 7}, "
                               "{\"from_user_id\": 5, \"create_time\": \"x\", \"text\": \"a\", \"from_user__first_name\": \"b\", \"id\": 8}, "
                               "{\"from_user_id\": 5, \"create_time\": \"x\", \"text\": \"a\", \"from_user__first_name\": \"b\", "
                               "\"from_user__last_name\": \"c\", \"id\": 9}]}"));
        // Six suggestions, of which the first four are reported, in capitals; last_word keeps its
        // case.
        command(QStringLiteral("reply /api/predict/ 200 length {\"status\": \"OK\", \"data\": [\"a\", \"b\", \"c\", \"d\", \"e\", \"f\"], "
                               "\"endOfWord\": \"TRUE\", \"last_word\": \"Abc\"}"));
        // Key 5 occurs twice and the later value, 4, counts. Chat 6 has no unreaded number and is
        // left out.
        command(QStringLiteral("reply /core/api/unread_messages_inchats/ 200 length {\"status\": \"OK\", \"all_unreaded_in_chats\": "
                               "{\"5\": {\"unreaded\": 3}, \"6\": {\"x\": 1}, \"5\": {\"unreaded\": 4}}}"));
        // The items are expected by descending id compared as unsigned numbers:
        // 18446744073709551615, 9, 3. Compared as signed 64-bit numbers, the first would be -1 and
        // come last.
        command(QStringLiteral("reply /api/news/get 200 length {\"status\": \"OK\", \"data\": {"
                               "\"3\": {\"date\": \"2024-03-05T10:20:30Z\", \"text\": \"a\\nb\", \"url\": \"u\", \"url_show_time\": 0}, "
                               "\"18446744073709551615\": {\"date\": \"2024-03-05t11:00:00Z\", \"text\": \"x\", \"url_show_time\": 25}, "
                               "\"9\": {\"text\": \"y\"}}}"));
        // The later value for key 1 counts, and key 2 is left out because its value is not a
        // number, which leaves {1: 7}.
        command(QStringLiteral("reply /api/news/unread 200 length {\"status\": \"OK\", \"data\": {\"1\": 5, \"2\": \"x\", \"1\": 7}}"));
        auto c = client(false);
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        Recorder r(c.get());
        c->getMessagesInThread(history(3, 10));
        // Extra spaces are dropped and the last three words go out in capitals: "THREE FOUR ПЯТЬ".
        c->writeTypingCharMessageInThread(message(0, QStringLiteral("  one two   three four  пять ")));
        c->getUnreadMessagesInThread(5);
        c->getNewsMessagesInThread(3);
        c->getUnreadNewsMessagesInThread();
        // This was queued last, so once its answer is here the earlier ones have been handled and
        // the plain comparisons below are enough. A call added after it needs its own wait.
        QTRY_COMPARE(r.unreadNews.size(), 1);

        QCOMPARE(r.history.size(), 2);
        const ContactMessage &mine = r.history.at(0);
        QCOMPARE(mine.text, QStringLiteral("ПРИВЕТ"));
        QCOMPARE(mine.translatedText, QStringLiteral("HELLO"));
        QCOMPARE(mine.date, QDate(2024, 3, 5));
        // The microseconds of .123456 are cut to 123 ms.
        QCOMPARE(mine.time, QTime(10, 20, 30, 123));
        QVERIFY(mine.isMine);
        // An empty last name leaves no trailing space.
        QCOMPARE(mine.senderName, QStringLiteral("Иван"));
        QCOMPARE(mine.id, qint64(7));
        QVERIFY(!r.history.at(1).isMine);
        QVERIFY(!r.history.at(1).date.isValid());
        QCOMPARE(r.history.at(1).senderName, QStringLiteral("b c"));

        const QJsonObject predict = requestOf(waitRequest(QStringLiteral("/api/predict/")));
        QCOMPARE(predict.value(QStringLiteral("form")).toObject().value(QStringLiteral("string")).toString(), QStringLiteral("THREE FOUR ПЯТЬ"));
        QCOMPARE(r.predicts, QList<QStringList>{(QStringList{"A", "B", "C", "D"})});
        QVERIFY(r.endOfWord);
        QCOMPARE(r.lastWord, QStringLiteral("Abc"));

        QCOMPARE(r.unreadMessages, (QList<QMap<quint64, qint64>>{{{5, 4}}}));

        QCOMPARE(r.newsItems.size(), 1);
        const QList<NewsMessage> items = r.newsItems.first();
        QCOMPARE(items.size(), 3);
        // The cast is needed to compare with the largest unsigned id, since the field is otherwise
        // compared as qint64.
        QCOMPARE(quint64(items.at(0).id), Q_UINT64_C(18446744073709551615));
        QCOMPARE(items.at(0).urlShowTime, 25);
        // The lower-case t between date and time in this item is accepted too.
        QCOMPARE(items.at(0).time, QTime(11, 0));
        QCOMPARE(items.at(1).id, qint64(9));
        QVERIFY(!items.at(1).date.isValid());
        // The show time is 1 when url_show_time is absent, 10 when it is 0, and otherwise the
        // given value, such as 25 above.
        QCOMPARE(items.at(1).urlShowTime, 1);
        QCOMPARE(items.at(2).text, QStringLiteral("a<br>b"));
        QCOMPARE(items.at(2).date, QDate(2024, 3, 5));
        // The seconds of 10:20:30 are dropped.
        QCOMPARE(items.at(2).time, QTime(10, 20));
        QCOMPARE(items.at(2).url, QStringLiteral("u"));
        QCOMPARE(items.at(2).urlShowTime, 10);

        QCOMPARE(r.unreadNews.first(), (QMap<quint64, quint64>{{1, 7}}));
    }

    // Without init() there is no service to ask, yet the caller still gets its signal, with an
    // empty map, so nobody waits forever. No connection state is reported, as no connection was
    // tried.
    void commandBeforeInitIsRefusedAndReported()
    {
        WebService c(QStringLiteral("chat"), nullptr);
        Recorder r(&c);
        c.getUnreadNewsMessagesInThread();
        QTRY_COMPARE(r.unreadNews.size(), 1);
        QVERIFY(r.unreadNews.first().isEmpty());
        QVERIFY(r.states.isEmpty());
    }

    void userInfoInThread()
    {
        auto c = client(false);
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        Recorder r(c.get());
        c->getUserInfoInThread();
        QTRY_COMPARE(r.names, QStringList{QStringLiteral("Анна")});
    }

    void sentAndRefusedMessages()
    {
        auto c = client(false);
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        Recorder r(c.get());
        // The characters & = + ; % have a meaning in an encoded form. Left unescaped, they would
        // cut or change the text, so the decoded form field must equal the original.
        c->writeMessageInThread(message(5, QStringLiteral("Привет & = + ; %")));
        c->writeMessageInThread(message(9, QStringLiteral("to a person"), ContactInfo::CONTACT_TYPE_PERSON));
        QTRY_COMPARE(r.sent, 2);
        QCOMPARE(r.chats, (QList<qlonglong>{5, 1001})); // the person's chat, made by the first message
        const QJsonObject toChat = requestOf(waitRequest(QStringLiteral("/api/write_message/")));
        QCOMPARE(toChat.value(QStringLiteral("form")).toObject().value(QStringLiteral("message")).toString(), QStringLiteral("Привет & = + ; %"));
        QCOMPARE(toChat.value(QStringLiteral("form")).toObject().value(QStringLiteral("chat_id")).toString(), QStringLiteral("5"));
        // The second call for the same path returns the next request, the one to the person.
        const QJsonObject toPerson = requestOf(waitRequest(QStringLiteral("/api/write_message/")));
        QCOMPARE(toPerson.value(QStringLiteral("form")).toObject().value(QStringLiteral("to_user_id")).toString(), QStringLiteral("9"));

        command(QStringLiteral("refuse on"));
        c->writeMessageInThread(message(5, QStringLiteral("refused text")));
        c->sendActionInThread(7);
        QTRY_COMPARE(r.failed.size(), 1);
        QCOMPARE(r.failed.first().first, qlonglong(5));
        QCOMPARE(r.failed.first().second, QStringLiteral("refused text"));
        QTRY_COMPARE(r.failedActions, QList<int>{7});
        // Time for a wrong repeat to appear before the requests are counted.
        QTest::qWait(300);
        QCOMPARE(r.sent, 2);
        // A refusal is an answer, so it must not be taken for a lost connection.
        QVERIFY(r.states.isEmpty());
        // Refused, so not repeated.
        QCOMPARE(m_sim->linesMatching(QRegularExpression(QStringLiteral("/api/write_message/"))).size(), 3);
        QCOMPARE(m_sim->linesMatching(QRegularExpression(QStringLiteral("/api/actionsms/"))).size(), 1);
    }

    // The service goes away: 1 (lost), 0 (attempt failed), 1 ... until it is back: 2, then the failed
    // message goes first, before one queued later.
    // A chat asked for through the queue comes with its picture; one the service does not have, or a
    // client not logged in, answers an empty list, each request once.
    void chatInThread()
    {
        // Neither initialised nor logged in, but the request is still answered.
        WebService idle(QStringLiteral("chat"), nullptr);
        Recorder early(&idle);
        idle.getChatInThread(101);
        QTRY_COMPARE(early.fetchedChats.size(), 1);
        QVERIFY(early.fetchedChats.first().second.isEmpty());

        auto c = client(false);
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        Recorder r(c.get());
        c->getChatInThread(101);
        c->getChatInThread(555);
        QTRY_COMPARE(r.fetchedChats.size(), 2);
        // Answers come in the order of the calls and carry the requested id, so an empty list can
        // be matched to its request.
        QCOMPARE(r.fetchedChats.at(0).first, qlonglong(101));
        QCOMPARE(r.fetchedChats.at(0).second.size(), 1);
        const ContactInfo chat = r.fetchedChats.at(0).second.first();
        QCOMPARE(chat.id, qint64(101));
        QCOMPARE(chat.type, ContactInfo::CONTACT_TYPE_CLOSED_CHAT);
        QVERIFY(!chat.photo.isNull());
        QCOMPARE(r.fetchedChats.at(1).first, qlonglong(555));
        QVERIFY(r.fetchedChats.at(1).second.isEmpty());
        QVERIFY(c->queuedCommands().isEmpty());
    }

    // A message that fails because the connection is lost stays with the client, is reported
    // neither as sent nor as failed, and goes out after the reconnection. The log-in comes before
    // "away" because it needs the service.
    void lostConnectionAndResend()
    {
        auto c = client(false);
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        Recorder r(c.get());
        command(QStringLiteral("away"));
        c->writeMessageInThread(message(5, QStringLiteral("first")));
        // Four states mean two complete failed rounds, so the client is surely reconnecting when
        // the second message is queued.
        QTRY_VERIFY(r.states.size() >= 4);
        QCOMPARE(r.states.mid(0, 4), (QList<int>{1, 0, 1, 0}));
        c->writeMessageInThread(message(5, QStringLiteral("second")));
        // A reconnection is waiting or running: no connection check is added.
        c->checkConnectionInThread();
        QVERIFY(!c->queuedCommands().contains(WebService::COMMAND_CHECK_CONNECTION));
        command(QStringLiteral("back"));
        QTRY_COMPARE_WITH_TIMEOUT(r.sent, 2, 10000);
        QCOMPARE(r.states.last(), 2);
        // The return is reported once, not once per message sent.
        QCOMPARE(r.states.count(2), 1);
        // Leaves out the last two entries: for 1 0 1 0 1 2, i runs from 0 to 3.
        for (int i = 0; i + 1 < r.states.size() - 1; ++i)
            QCOMPARE(r.states.at(i), i % 2 == 0 ? 1 : 0);
        const QJsonObject first = requestOf(waitRequest(QStringLiteral("/api/write_message/")));
        const QJsonObject second = requestOf(waitRequest(QStringLiteral("/api/write_message/")));
        QCOMPARE(first.value(QStringLiteral("form")).toObject().value(QStringLiteral("message")).toString(), QStringLiteral("first"));
        QCOMPARE(second.value(QStringLiteral("form")).toObject().value(QStringLiteral("message")).toString(), QStringLiteral("second"));
        QVERIFY(r.failed.isEmpty());
    }

    // A service slower than the indicator's short check still answers the commands: the failed
    // check turns the indicator red and holds nothing.
    void slowServiceFailsOnlyTheIndicatorCheck()
    {
        auto c = client(false);
        WebService::Timing t = fastTiming();
        // In seconds, unlike the Ms fields. It has to stay below the 2 seconds set by the "slow 2"
        // command, or the check would succeed.
        t.checkOnlineTimeoutS = 1;
        c->setTiming(t);
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        Recorder r(c.get());
        command(QStringLiteral("slow 2"));
        c->checkConnectionInThread();
        c->writeMessageInThread(message(5, QStringLiteral("slow")));
        QTRY_COMPARE_WITH_TIMEOUT(r.sent, 1, 30000);
        // The states come from the check alone: 1 when it begins, 0 when it runs out of time. The
        // message behind it was still sent, and its success added no state.
        QCOMPARE(r.states, (QList<int>{1, 0}));
        c->checkConnectionInThread();
        // When the state is already 0, another failed check adds just a further 0, without a 1
        // before it: 1, 0, 0. The successful check below then adds a single 2, which makes four.
        QTRY_COMPARE_WITH_TIMEOUT(r.states.size(), 3, 30000);
        QCOMPARE(r.states.last(), 0);
        command(QStringLiteral("slow 0"));
        c->checkConnectionInThread();
        QTRY_COMPARE_WITH_TIMEOUT(r.states.size(), 4, 10000);
        QCOMPARE(r.states.last(), 2);
        QVERIFY(r.failed.isEmpty());
    }

    // Checks that the pause lies between a failed attempt and the next one. The first attempt
    // after the loss follows without it.
    void reconnectPauseIsKept()
    {
        auto c = client(false);
        WebService::Timing t = fastTiming();
        t.reconnectPauseMs = 1500;
        c->setTiming(t);
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        Recorder r(c.get());
        command(QStringLiteral("away"));
        c->getUserInfoInThread();
        QTRY_VERIFY_WITH_TIMEOUT(r.states.size() >= 4, 6000);
        QCOMPARE(r.states.mid(0, 4), (QList<int>{1, 0, 1, 0}));
        // From the 0 of the first failed attempt to the 1 that opens the next. The lower limit is
        // 100 ms below the 1500 ms pause because the times are taken when the signals are handled.
        const qint64 pause = r.stateTimes.at(2) - r.stateTimes.at(1);
        QVERIFY2(pause >= 1400 && pause < 3000, qPrintable(QString::number(pause)));
        QVERIFY(r.stateTimes.at(1) - r.stateTimes.at(0) < 1000);
    }

    void longPolling_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("push");
        QTest::addColumn<QList<qlonglong>>("messages");
        QTest::addColumn<QList<qlonglong>>("news");
        // The type is compared without regard to case, and a number written as a string is
        // accepted as from.
        QTest::newRow("message in capitals, string from") << "own" << "{\"type\": \"MESSAGE\", \"from\": \"77\"}" << QList<qlonglong>{77} << QList<qlonglong>{};
        // The UTF-8 mark in front of the JSON must not make the answer unreadable.
        QTest::newRow("byte-order mark") << "own" << "\xEF\xBB\xBF{\"type\": \"message\", \"from\": 5}" << QList<qlonglong>{5} << QList<qlonglong>{};
        QTest::newRow("news on own channel") << "own" << "{\"type\": \"News\", \"from\": 3}" << QList<qlonglong>{} << QList<qlonglong>{3};
        // News counts on the user's own channel only; messages count on both, as the next row
        // shows.
        QTest::newRow("news on open chats") << "open" << "{\"type\": \"news\", \"from\": 3}" << QList<qlonglong>{} << QList<qlonglong>{};
        QTest::newRow("message on open chats") << "open" << "{\"type\": \"Message\", \"from\": \"12\"}" << QList<qlonglong>{12} << QList<qlonglong>{};
        // This and the next three rows: from must be a positive number, so zero, plain text, a
        // boolean and a negative value report nothing.
        QTest::newRow("from zero") << "own" << "{\"type\": \"message\", \"from\": 0}" << QList<qlonglong>{} << QList<qlonglong>{};
        QTest::newRow("from not a number") << "own" << "{\"type\": \"message\", \"from\": \"abc\"}" << QList<qlonglong>{} << QList<qlonglong>{};
        QTest::newRow("from a boolean") << "own" << "{\"type\": \"message\", \"from\": true}" << QList<qlonglong>{} << QList<qlonglong>{};
        QTest::newRow("from negative") << "own" << "{\"type\": \"message\", \"from\": -4}" << QList<qlonglong>{} << QList<qlonglong>{};
        QTest::newRow("type a number") << "own" << "{\"type\": 1, \"from\": 4}" << QList<qlonglong>{} << QList<qlonglong>{};
        QTest::newRow("other type") << "own" << "{\"type\": \"typing\", \"from\": 4}" << QList<qlonglong>{} << QList<qlonglong>{};
        QTest::newRow("not json") << "own" << "message from 4" << QList<qlonglong>{} << QList<qlonglong>{};
    }

    void longPolling()
    {
        QFETCH(QString, channel);
        QFETCH(QString, push);
        QFETCH(QList<qlonglong>, messages);
        QFETCH(QList<qlonglong>, news);
        auto c = client(true);
        Recorder r(c.get());
        // The client was initialised with long polling on, so a loop that did not wait for the
        // log-in would have polled by now.
        QTest::qWait(150);
        QVERIFY2(m_sim->linesMatching(QRegularExpression(QStringLiteral("/sub/"))).isEmpty(), "no poll before the log-in");
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        // The channel name contains the user's id, 42, which the client knows only after the
        // log-in.
        const QString own = waitRequest(QStringLiteral("/sub/message_channel42.b20"));
        QVERIFY(!own.isEmpty());
        QCOMPARE(requestOf(own).value(QStringLiteral("auth")).toString(), QStringLiteral("Token tok-0123456789abcdef"));
        // Both loops are polling before anything is pushed, whichever channel the row uses.
        QVERIFY(!waitRequest(QStringLiteral("/sub/message_channelopen")).isEmpty());
        command(QStringLiteral("push %1 %2").arg(channel, push));
        QVERIFY(!m_sim->waitForLine(QRegularExpression(QStringLiteral("^PUSHED ") + channel)).isEmpty());
        // A marker behind it shows that the loop has read the answer under test.
        command(QStringLiteral("push %1 {\"type\": \"message\", \"from\": 999}").arg(channel));
        QTRY_VERIFY(r.messages.contains(999));
        // The marker is no part of the expected result. For the rows that expect nothing, it is
        // what keeps the comparison from passing before the answer has been read.
        r.messages.removeAll(999);
        QCOMPARE(r.messages, messages);
        QCOMPARE(r.news, news);
    }

    void longPollingBacksOffAndRecovers()
    {
        command(QStringLiteral("reply /sub/message_channelopen 500 length {}"));
        auto c = client(true);
        Recorder r(c.get());
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        QTest::qWait(2000);
        // 200, 400, 800, 800 ms pauses: a handful of requests in two seconds, not hundreds.
        const int failing = m_sim->linesMatching(QRegularExpression(QStringLiteral("/sub/message_channelopen"))).size();
        // With pauses of 200, 400 and 800 ms the requests start at about 0, 200, 600 and 1400 ms,
        // and the next would come at 2200, so about four are expected. The limits leave room for
        // slow machines.
        QVERIFY2(failing >= 2 && failing <= 6, qPrintable(QString::number(failing)));
        command(QStringLiteral("unreply /sub/message_channelopen"));
        command(QStringLiteral("away"));
        QTest::qWait(1000);
        const int whileAway = m_sim->linesMatching(QRegularExpression(QStringLiteral("/sub/"))).size();
        command(QStringLiteral("back"));
        // A loop may still be in a pause of up to 800 ms when these are pushed. Both messages must
        // arrive all the same, hence the generous time limit.
        command(QStringLiteral("push open {\"type\": \"message\", \"from\": 31}"));
        command(QStringLiteral("push own {\"type\": \"message\", \"from\": 32}"));
        QTRY_COMPARE_WITH_TIMEOUT(r.messages.size(), 2, 8000);
        QVERIFY(r.messages.contains(31) && r.messages.contains(32));
        QVERIFY(m_sim->linesMatching(QRegularExpression(QStringLiteral("/sub/"))).size() > whileAway);
    }

    // Status 200 with a body that is not JSON has to count as a failure; otherwise the loop would
    // ask again at once. Requests at about 0, 200, 600 and 1400 ms make four in the 1.5 seconds.
    void malformedPollAnswerBacksOff()
    {
        command(QStringLiteral("reply /sub/message_channel42.b20 200 chunked {not json"));
        auto c = client(true);
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        QTest::qWait(1500);
        const int count = m_sim->linesMatching(QRegularExpression(QStringLiteral("/sub/message_channel42"))).size();
        QVERIFY2(count >= 2 && count <= 5, qPrintable(QString::number(count)));
    }

    // A message already on the wire when the client is destroyed is let finish within the grace.
    void destructionLetsSendFinish()
    {
        auto c = client(true);
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        // The delay must stay clearly below the shutdownGraceMs of 1000, or the transfer would be
        // cut instead of finished.
        command(QStringLiteral("slow 0.5"));
        c->writeMessageInThread(message(1, QStringLiteral("last words")));
        // The request must have reached the simulator first: a message still waiting in the queue
        // is dropped on destruction, as the next test shows.
        QVERIFY(!waitRequest(QStringLiteral("/api/write_message/")).isEmpty());
        QElapsedTimer timer;
        timer.start();
        c.reset();
        // The simulator answers after 0.5 s: the client waited for it instead of cutting the transfer.
        QVERIFY2(timer.elapsed() >= 300 && timer.elapsed() < fastTiming().shutdownGraceMs,
                 qPrintable(QString::number(timer.elapsed())));
    }

    // Destroying the client aborts the request in flight after the grace: a held poll and a slow
    // queued request.
    void destructionDoesNotHang()
    {
        auto c = client(true);
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        QVERIFY(!waitRequest(QStringLiteral("/sub/message_channel42.b20")).isEmpty());
        // Far longer than the limit of 4 seconds checked below, so waiting for the answer would
        // fail the test.
        command(QStringLiteral("slow 20"));
        c->getUserInfoInThread();
        // Queued behind the slow request, so it has not been sent when the client goes.
        c->writeMessageInThread(message(1, QStringLiteral("dropped")));
        QVERIFY(!waitRequest(QStringLiteral("/api/get_user_info/")).isEmpty());
        QElapsedTimer timer;
        timer.start();
        c.reset();
        QVERIFY2(timer.elapsed() < fastTiming().shutdownGraceMs + 3000, qPrintable(QString::number(timer.elapsed())));
        QTest::qWait(200);
        QVERIFY(m_sim->linesMatching(QRegularExpression(QStringLiteral("/api/write_message/"))).isEmpty());
    }

    // The loops must end with deinit() while a poll is open, send nothing afterwards, and start
    // again after a second init() on the same object.
    void deinitEndsLoops()
    {
        auto c = client(true);
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        QVERIFY(!waitRequest(QStringLiteral("/sub/message_channelopen")).isEmpty());
        QElapsedTimer timer;
        timer.start();
        QVERIFY(c->deinit(true));
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
        const int before = m_sim->linesMatching(QRegularExpression(QStringLiteral("/sub/"))).size();
        QTest::qWait(500);
        // An equal count after half a second shows that no loop is left running; a loop in its
        // pause would have polled by then.
        QCOMPARE(m_sim->linesMatching(QRegularExpression(QStringLiteral("/sub/"))).size(), before);
        // Initialised again, the loops run again.
        QVERIFY(c->init(url(), true, QString(), QString(), 0, false));
        // There is no second login() call, so the loops start again with the earlier log-in.
        QVERIFY(!waitRequest(QStringLiteral("/sub/message_channelopen")).isEmpty());
    }
};

// Creates a QCoreApplication, which supplies the event loop that queued signals need without
// requiring a display. The moc file is included below because the classes with Q_OBJECT are
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWebServiceQueue)
#include "tst_webservicequeue.moc"
