// The chat hub's side of the web service: the real hub and the real client against the web-service
// simulator, driven with crafted client signals and with the simulator's own chat world; stand-in
// controllers record what the hub tells the screens.
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include "contactswindowproceed.h"
#include "hubfixture.h"
#include "messageformat.h"
#include "newswindowproceed.h"
#include "simulatorprocess.h"

using Counts = QMap<quint64, qint64>;

namespace {

// The stand-ins take the ids of screens the hub is not asked to show here, as the hub casts the
// controller of a shown screen to its own class; the main menu and the body scheme stay real.
constexpr int OTHER_SCREEN = PROCEED_ID_MEMORY_GAME_RESULT;

const QString UNREAD_PREFIX = QStringLiteral("Количество непрочитанных сообщений: ");
const QRegularExpression UNREAD_REQUEST(QStringLiteral("^REQUEST .*\"path\": \"/core/api/unread_messages_inchats/"));
const QRegularExpression UNREAD_NEWS_REQUEST(QStringLiteral("^REQUEST .*\"path\": \"/api/news/unread"));
const QRegularExpression NEWS_REQUEST(QStringLiteral("^REQUEST .*\"path\": \"/api/news/get"));
const QRegularExpression HISTORY_REQUEST(QStringLiteral("^REQUEST .*\"path\": \"/core/api/messages_inchat/"));

// A screen's controller that records what the hub tells it.
class StandIn : public MainWindowProceedAbstract
{
public:
    StandIn(ProceedHub *hub, int windowId, QStringList *log) : MainWindowProceedAbstract(hub), m_log(log)
    {
        m_windowId = windowId;
        m_buttonCount = 2;
        m_rows = m_cols = 3;
    }
    bool onButtonClick(int id) override { return standardButtonClick(id); }
    void onAfterButtonClick(int) override {}
    void updateMessageList() override { m_log->append(QStringLiteral("updateMessageList")); }
    void onNewsFeedMessages(const QList<NewsMessage> &messages) override
    {
        m_log->append(QStringLiteral("onNewsFeedMessages(%1)").arg(messages.size()));
    }
    void pretendState(int id) { m_currentStateId = m_requestedStateId = id; }

    QStringList *m_log;
};

class Contacts : public ContactsWindowProceed
{
public:
    Contacts(ChatProceedHub *hub, QList<ContactInfo> &list, QStringList *log) : ContactsWindowProceed(hub, list), m_log(log) {}
    void onNewMessage(qint64 userId) override { m_log->append(QStringLiteral("contacts.onNewMessage(%1)").arg(userId)); }
    void onUnreadMessages(QMap<quint64, qint64>) override { m_log->append(QStringLiteral("contacts.onUnreadMessages")); }
    void updatePages() override { m_log->append(QStringLiteral("contacts.updatePages")); }
    QStringList *m_log;
};

class Feeds : public NewsWindowProceed
{
public:
    Feeds(ChatProceedHub *hub, QList<NewsFeedInfo> &list, QStringList *log) : NewsWindowProceed(hub, list), m_log(log) {}
    void onNewMessage(qint64 feedId, int count) override
    {
        m_log->append(QStringLiteral("feeds.onNewMessage(%1,%2)").arg(feedId).arg(count));
    }
    QStringList *m_log;
};

ContactInfo entry(qint64 id, int kind, int unread = 0, QVector<qint64> members = {})
{
    ContactInfo c;
    c.id = id;
    c.type = ContactInfo::CONTACT_TYPE(kind);
    c.firstName = QStringLiteral("name %1").arg(id);
    c.unreadCount = unread;
    c.memberIds = members;
    return c;
}

ConversationKey chat(qint64 id)
{
    return {ConversationKey::CHAT, id};
}

NewsFeedInfo feed(qint64 id, qint64 unread)
{
    NewsFeedInfo f;
    f.id = id;
    f.upToDate = unread;
    return f;
}

// A message to a person the account has no chat with yet.
WebService::SendMessageStruct firstMessageTo(qint64 person)
{
    WebService::SendMessageStruct message;
    message.id = person;
    message.text = QStringLiteral("здравствуйте");
    message.type = ContactInfo::CONTACT_TYPE_PERSON;
    return message;
}

QList<qint64> ids(const QList<ContactInfo> &list)
{
    QList<qint64> out;
    for (const ContactInfo &c : list)
        out.append(c.id);
    return out;
}

} // namespace

class TestMainWindowWeb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void longPollingMessage_data();
    void longPollingMessage();
    void idsThatShareTheirLow32Bits();
    void personAndChatOfOneNumber();
    void unreadSums_data();
    void unreadSums();
    void sortContacts_data();
    void sortContacts();
    void newsRoutes();
    void messageSentToAKnownChat();
    void failedChatFetchLeavesTheList();
    void smileys();
    void noticeWaitsForTheSelectionCycle_data();
    void noticeWaitsForTheSelectionCycle();
    void noticeFollowsAScreenSwitch();

    // The simulator's chat world.
    void incomingMessageWhileTheMainMenuIsShown();
    void messageToAPersonOpensTheNewChat();
    void firstMessageToAPersonKeepsTheGuiTicking();
    void chatArrivingAfterTheUserMovedOn();
    void refusedAlarmAndMessage();
    void alarmDuringAnOutage();

private:
    StandIn *show(int windowId);
    // How many requests on that path the simulator has seen.
    int seen(const QRegularExpression &path) { return m_sim->linesMatching(path).size(); }
    bool waitSeen(const QRegularExpression &path, int before, int timeoutMs = 3000);
    WebService *client() { return m_fx->hub->getWebserviceInstance(); }
    QString lastUnreadCall();

    std::unique_ptr<SimulatorProcess> m_sim;
    std::unique_ptr<HubFixture> m_fx;
    MainWindow *m_hub = nullptr;
    QStringList m_log;
};

void TestMainWindowWeb::initTestCase()
{
    m_sim = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
    QVERIFY(m_sim->start());
    m_fx = std::make_unique<HubFixture>();
    LoopbackConfig loopback;
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(m_sim->port());
    m_hub = m_fx->start(loopback.make());
    QVERIFY(m_fx->waitShown(1));
    QVERIFY(m_fx->waitLog(QStringLiteral("Инициализация")));
    QTRY_VERIFY(client()->isLoggedIn());
    m_hub->adoptProceed(new Contacts(m_hub, m_hub->m_contacts, &m_log), false);
    m_hub->adoptProceed(new Feeds(m_hub, m_hub->m_newsFeeds, &m_log), false);
}

void TestMainWindowWeb::cleanupTestCase()
{
    m_fx.reset();
    m_sim.reset();
}

void TestMainWindowWeb::init()
{
    // Answers to an earlier case's requests must not reach this one.
    QTRY_VERIFY(client()->queuedCommands().isEmpty());
    QTest::qWait(50);
    // Nor a notice an earlier case left waiting.
    show(OTHER_SCREEN)->pretendState(2);
    while (!m_hub->pendingNotices().isEmpty()) {
        m_hub->currentProceed()->m_currentStateId = m_hub->currentProceed()->m_requestedStateId = 2;
        m_hub->showPendingNotice();
    }
    m_log.clear();
    m_hub->m_contacts.clear();
    m_hub->m_newsFeeds.clear();
    m_hub->m_currentContactId = -1;
    m_hub->m_currentContactType = -1;
    m_hub->m_currentNewsFeedId = -1;
}

StandIn *TestMainWindowWeb::show(int windowId)
{
    auto *screen = new StandIn(m_hub, windowId, &m_log);
    m_hub->adoptProceed(screen, true);
    return screen;
}

bool TestMainWindowWeb::waitSeen(const QRegularExpression &path, int before, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (seen(path) <= before) {
        if (t.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

QString TestMainWindowWeb::lastUnreadCall()
{
    const QStringList calls = m_fx->spyCalls().filter(QRegularExpression(QStringLiteral("^(show|hide)Unreadnotification")));
    return calls.isEmpty() ? QString() : calls.last();
}

void TestMainWindowWeb::longPollingMessage_data()
{
    QTest::addColumn<bool>("listed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("refreshed");
    QTest::addColumn<bool>("unreadRequested");

    QTest::newRow("unknown id, another screen") << false << 2 << OTHER_SCREEN << false << true << false << true;
    QTest::newRow("closed chat open on the keyboard") << true << 2 << 0 << true << false << true << false;
    QTest::newRow("closed chat open on the sector keyboard") << true << 2 << 7 << true << false << true << false;
    QTest::newRow("closed chat open, three keyboards") << true << 2 << 5 << true << false << false << true;
    QTest::newRow("closed chat open, another screen shown") << true << 2 << OTHER_SCREEN << true << true << false << true;
    QTest::newRow("closed chat, keyboard on another chat") << true << 2 << 0 << false << true << false << true;
    QTest::newRow("closed chat open in the history") << true << 2 << 4 << true << true << true << false;
    QTest::newRow("open chat, another screen") << true << 1 << OTHER_SCREEN << false << false << false << true;
    QTest::newRow("open chat open on the keyboard") << true << 1 << 0 << true << false << true << false;
    QTest::newRow("person, notes screen") << true << 3 << 19 << false << false << false << true;
}

void TestMainWindowWeb::longPollingMessage()
{
    QFETCH(bool, listed);
    QFETCH(int, kind);
    QFETCH(int, shown);
    QFETCH(bool, open);
    QFETCH(bool, sound);
    QFETCH(bool, refreshed);
    QFETCH(bool, unreadRequested);

    const qint64 id = 101;
    m_hub->m_contacts = {entry(100, 1)};
    if (listed)
        m_hub->m_contacts.append(entry(id, kind));
    m_hub->m_currentContactId = open ? id : 100;
    show(shown);
    const int sounds = m_hub->newMessageSoundsPlayed();
    const int unread = seen(UNREAD_REQUEST);

    emit client()->longPollingNewMessage(id);

    QCOMPARE(m_hub->newMessageSoundsPlayed() - sounds, sound ? 1 : 0);
    QCOMPARE(m_log.filter(QStringLiteral("onNewMessage")), QStringList{QStringLiteral("contacts.onNewMessage(101)")});
    QCOMPARE(m_log.contains(QStringLiteral("updateMessageList")), refreshed);
    if (unreadRequested) {
        QVERIFY(waitSeen(UNREAD_REQUEST, unread));
    } else {
        QTest::qWait(200);
        QCOMPARE(seen(UNREAD_REQUEST), unread);
    }
}

void TestMainWindowWeb::idsThatShareTheirLow32Bits()
{
    const qint64 high = 4294967303LL; // 7 + 2^32
    m_hub->m_contacts = {entry(7, 2), entry(high, 2)};
    m_hub->m_currentContactId = high;
    show(0);
    const int sounds = m_hub->newMessageSoundsPlayed();
    emit client()->longPollingNewMessage(7);
    QVERIFY(!m_log.contains(QStringLiteral("updateMessageList")));
    QCOMPARE(m_hub->newMessageSoundsPlayed() - sounds, 1);
    emit client()->longPollingNewMessage(high);
    QCOMPARE(m_log.filter(QStringLiteral("updateMessageList")).size(), 1);
    QCOMPARE(m_hub->newMessageSoundsPlayed() - sounds, 1);

    // Unread counts and parked texts keep the two apart as well.
    emit client()->onUnreadMessages({{quint64(7), 4}});
    QCOMPARE(m_hub->m_contacts.at(0).unreadCount, 4);
    QCOMPARE(m_hub->m_contacts.at(1).unreadCount, 0);
    m_hub->setInterruptedMessage(chat(high), QStringLiteral("high"));
    QCOMPARE(m_hub->getInterruptedMessage(chat(7)), QString());
    emit client()->messageSendFailed(7, ContactInfo::CONTACT_TYPE_CLOSED_CHAT, QStringLiteral("low"));
    QCOMPARE(m_hub->getInterruptedMessage(chat(7)), QStringLiteral("low"));
    QCOMPARE(m_hub->getInterruptedMessage(chat(high)), QStringLiteral("high"));
    m_hub->setInterruptedMessage(chat(7), QString());
    m_hub->setInterruptedMessage(chat(high), QString());
}

void TestMainWindowWeb::personAndChatOfOneNumber()
{
    // Persons and chats are numbered apart on the server: person 101 and chat 101 are two conversations.
    m_hub->m_contacts = {entry(101, 3, 2), entry(101, 2, 0)};
    emit client()->onUnreadMessages({{quint64(101), 3}});
    QCOMPARE(m_hub->m_contacts.at(0).unreadCount, 2);
    QCOMPARE(m_hub->m_contacts.at(1).unreadCount, 3);

    const ConversationKey person{ConversationKey::PERSON, 101};
    emit client()->messageSendFailed(101, ContactInfo::CONTACT_TYPE_PERSON, QStringLiteral("PIN 4711 ONLY FOR YOU"));
    QCOMPARE(m_hub->getInterruptedMessage(person), QStringLiteral("PIN 4711 ONLY FOR YOU"));
    QCOMPARE(m_hub->getInterruptedMessage(chat(101)), QString());
    // An open and a closed chat of one number are the one chat.
    emit client()->messageSendFailed(101, ContactInfo::CONTACT_TYPE_OPENED_CHAT, QStringLiteral("to the chat"));
    QCOMPARE(m_hub->getInterruptedMessage(chat(101)), QStringLiteral("to the chat"));
    QCOMPARE(m_hub->getInterruptedMessage(person), QStringLiteral("PIN 4711 ONLY FOR YOU"));
    m_hub->m_currentContactId = 101;
    m_hub->m_currentContactType = ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
    QCOMPARE(m_hub->currentConversation(), chat(101));
    m_hub->setInterruptedMessage(person, QString());
    m_hub->setInterruptedMessage(chat(101), QString());
}

void TestMainWindowWeb::unreadSums_data()
{
    QTest::addColumn<QList<ContactInfo>>("contacts");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<bool>("emulation");
    QTest::addColumn<QString>("notice");

    const QList<ContactInfo> list{entry(5, 2, 1), entry(9, 2, 4), entry(11, 3, 2)};
    QTest::newRow("chats 5 and 9, a person at 2") << list << Counts{{5, 3}, {9, 0}} << false << "5";
    QTest::newRow("a person keeps its count") << list << Counts{{5, 0}, {9, 0}, {11, 6}} << false << "2";
    QTest::newRow("-1 is left out") << QList<ContactInfo>{entry(5, 2, 1), entry(0, 0, -1)}
                                    << Counts{{5, 2}} << false << "2";
    QTest::newRow("0 hides") << QList<ContactInfo>{entry(5, 2, 1), entry(9, 2, 4), entry(11, 3, 0)}
                             << Counts{{5, 0}, {9, 0}, {11, 6}}
                             << false << "";
    QTest::newRow("unknown ids change nothing") << QList<ContactInfo>{entry(5, 2, 0)}
                                                << Counts{{77, 3}} << false << "";
    QTest::newRow("empty list hides") << QList<ContactInfo>{} << Counts{{5, 3}} << false << "";
    QTest::newRow("17 under emulation") << QList<ContactInfo>{} << Counts{} << true << "17";
}

void TestMainWindowWeb::unreadSums()
{
    QFETCH(QList<ContactInfo>, contacts);
    QFETCH(Counts, counts);
    QFETCH(bool, emulation);
    QFETCH(QString, notice);

    m_hub->m_contacts = contacts;
    if (notice.isEmpty())
        m_hub->showUnreadNotification(QStringLiteral("before"));
    else
        m_hub->hideUnreadNotification();
    if (emulation) {
        m_hub->getConfigInstance()->webServiceEmulation = 1;
        m_hub->processUnreadNotification();
        m_hub->getConfigInstance()->webServiceEmulation = 0;
    } else {
        emit client()->onUnreadMessages(counts);
        QCOMPARE(m_log.filter(QStringLiteral("contacts.onUnreadMessages")).size(), 1);
    }
    QCOMPARE(lastUnreadCall(), notice.isEmpty() ? QStringLiteral("hideUnreadnotification()")
                                                : QStringLiteral("showUnreadnotification(string:") + UNREAD_PREFIX
                                                      + notice + QLatin1Char(')'));
}

void TestMainWindowWeb::sortContacts_data()
{
    QTest::addColumn<QList<ContactInfo>>("list");
    QTest::addColumn<QList<qint64>>("sorted");

    QTest::newRow("a person with a two-member chat goes")
        << QList<ContactInfo>{entry(7, 3), entry(50, 2, 0, {7, 1}), entry(60, 1)} << QList<qint64>{60, 50};
    QTest::newRow("three members remove nobody")
        << QList<ContactInfo>{entry(7, 3), entry(50, 2, 0, {7, 1, 2}), entry(60, 1)} << QList<qint64>{60, 50, 7};
    QTest::newRow("an open chat with two members removes nobody")
        << QList<ContactInfo>{entry(7, 3), entry(50, 1, 0, {7, 1})} << QList<qint64>{50, 7};
    // Each kind keeps the server's order.
    QTest::newRow("stable within a kind")
        << QList<ContactInfo>{entry(3, 3), entry(20, 2), entry(1, 3), entry(10, 2), entry(0, 0), entry(30, 1),
                              entry(2, 3), entry(15, 2)}
        << QList<qint64>{0, 30, 20, 10, 15, 3, 1, 2};
}

void TestMainWindowWeb::sortContacts()
{
    QFETCH(QList<ContactInfo>, list);
    QFETCH(QList<qint64>, sorted);
    m_hub->SortContactsList(list);
    QCOMPARE(ids(list), sorted);
}

void TestMainWindowWeb::newsRoutes()
{
    m_hub->m_newsFeeds = {feed(3, 1), feed(4, 0)};
    m_hub->m_currentNewsFeedId = 4;

    // The feed on screen refreshes its list; another feed, or the feed off screen, asks for counts.
    show(11);
    int before = seen(UNREAD_NEWS_REQUEST);
    emit client()->longPollingNewNews(4);
    QCOMPARE(m_log, QStringList{"updateMessageList"});
    emit client()->longPollingNewNews(3);
    QVERIFY(waitSeen(UNREAD_NEWS_REQUEST, before));
    show(OTHER_SCREEN);
    before = seen(UNREAD_NEWS_REQUEST);
    emit client()->longPollingNewNews(4);
    QVERIFY(waitSeen(UNREAD_NEWS_REQUEST, before));

    // Unread news: changed counts are stored and told; the feed on screen is asked for again.
    m_log.clear();
    show(11);
    before = seen(NEWS_REQUEST);
    emit client()->onUnreadNewsMessages({{3, 1}, {4, 5}, {99, 2}});
    QCOMPARE(m_log, QStringList{"feeds.onNewMessage(4,5)"});
    QCOMPARE(m_hub->m_newsFeeds.at(1).upToDate, 5);
    QVERIFY(waitSeen(NEWS_REQUEST, before));

    // The news of the feed on screen set its news count; off screen they only reach the controller.
    m_log.clear();
    emit client()->onNewsFeedMessages({NewsMessage(), NewsMessage()});
    QCOMPARE(m_hub->m_newsFeeds.at(1).newsCount, 2);
    QCOMPARE(m_hub->m_newsFeeds.at(0).newsCount, 0);
    show(OTHER_SCREEN);
    emit client()->onNewsFeedMessages({NewsMessage()});
    QCOMPARE(m_hub->m_newsFeeds.at(1).newsCount, 2);
    QCOMPARE(m_log, (QStringList{"onNewsFeedMessages(2)", "onNewsFeedMessages(1)"}));
}

void TestMainWindowWeb::messageSentToAKnownChat()
{
    ContactInfo chat = entry(100, 1);
    chat.lastName = QStringLiteral("Last");
    m_hub->m_contacts = {entry(100, 3), chat};
    const int history = seen(HISTORY_REQUEST);
    emit client()->messageSentToChat(100);
    QCOMPARE(m_hub->m_currentContactId, 100);
    QCOMPARE(m_hub->m_currentContactType, 1);
    QCOMPARE(m_hub->m_currentContactName, QStringLiteral("name 100 Last"));
    QVERIFY(waitSeen(HISTORY_REQUEST, history));
    QVERIFY(m_sim->linesMatching(HISTORY_REQUEST).last().contains(QStringLiteral("recent=6")));
    QVERIFY(m_sim->linesMatching(HISTORY_REQUEST).last().contains(QStringLiteral("chat_id=100")));
    QCOMPARE(m_hub->m_contacts.size(), 2);

    // An already open chat is left alone.
    QTest::qWait(100);
    const int again = seen(HISTORY_REQUEST);
    emit client()->messageSentToChat(100);
    QTest::qWait(200);
    QCOMPARE(seen(HISTORY_REQUEST), again);
}

void TestMainWindowWeb::failedChatFetchLeavesTheList()
{
    m_hub->m_contacts = {entry(100, 1), entry(7, 3)};
    emit client()->messageSentToChat(555);
    QCOMPARE(ids(m_hub->m_contacts), (QList<qint64>{100, 7}));
    QCOMPARE(m_hub->m_currentContactId, -1);
    QVERIFY(m_log.filter(QStringLiteral("updatePages")).isEmpty());
    QVERIFY(m_fx->waitLog(QStringLiteral("Не удалось получить чат #555")));
}

void TestMainWindowWeb::smileys()
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 1));
    picture.setPixel(1, 0, qRgba(10, 20, 30, 0));
    const QImage out = MessageFormat::recolourSmiley(picture, qRgb(0x12, 0x34, 0x56));
    QCOMPARE(out.pixel(0, 0), qRgba(0x12, 0x34, 0x56, 255));
    QCOMPARE(qAlpha(out.pixel(1, 0)), 0);

    // The hub wrote all four in the scheme's chat-text colour.
    const QRgb colour = m_hub->getCurrentScheme().colors.colors.at(2);
    for (int i = 1; i <= 4; ++i) {
        const QImage written(m_fx->path(QStringLiteral("temp/smile%1.png").arg(i)));
        QVERIFY2(!written.isNull(), qPrintable(QString::number(i)));
        const QImage source(QStringLiteral(":/PICTURES/smile_%1_black.png").arg(i));
        QCOMPARE(written.size(), source.size());
        bool coloured = false;
        for (int y = 0; y < written.height(); ++y) {
            for (int x = 0; x < written.width(); ++x) {
                const QRgb p = written.pixel(x, y);
                QCOMPARE(qAlpha(p) == 0, qAlpha(source.pixel(x, y)) == 0);
                if (qAlpha(p) != 0) {
                    QCOMPARE(p, qRgba(qRed(colour), qGreen(colour), qBlue(colour), 255));
                    coloured = true;
                }
            }
        }
        QVERIFY(coloured);
    }
}

void TestMainWindowWeb::noticeWaitsForTheSelectionCycle_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("requested");
    QTest::addColumn<bool>("atOnce");

    QTest::newRow("flashing") << 2 << 2 << true;
    QTest::newRow("pause before flashing") << 5 << 5 << true;
    QTest::newRow("information text") << 7 << 7 << true;
    QTest::newRow("countdown") << 1 << 1 << false;
    QTest::newRow("selection shown") << 4 << 4 << false;
    QTest::newRow("selection on its way") << 2 << 4 << false;
    QTest::newRow("error") << 3 << 3 << false;
}

void TestMainWindowWeb::noticeWaitsForTheSelectionCycle()
{
    QFETCH(int, state);
    QFETCH(int, requested);
    QFETCH(bool, atOnce);

    StandIn *screen = show(OTHER_SCREEN);
    screen->pretendState(state);
    screen->m_requestedStateId = requested;
    screen->m_infoText = QStringLiteral("Хочу пить");
    m_fx->clearSpy();
    emit client()->quickActionFailed(6);
    const QString text = QStringLiteral("Тревога!!!\nЗапрос не отправлен на сервер!");
    QVERIFY(m_fx->waitLog(QStringLiteral("Быстрый запрос 6 не отправлен на сервер")));
    if (!atOnce) {
        QCOMPARE(m_hub->pendingNotices(), QStringList{text});
        QCOMPARE(screen->m_requestedStateId, requested);
        QVERIFY(m_fx->spyCalls(QStringLiteral("showDialog")).isEmpty());
        // Once the cycle is back at flashing the notice shows.
        screen->pretendState(2);
        m_hub->showPendingNotice();
    }
    QVERIFY(m_hub->pendingNotices().isEmpty());
    QCOMPARE(screen->m_currentStateId, 7);
    QCOMPARE(screen->m_infoText, text);
    QCOMPARE(m_fx->spyCalls(QStringLiteral("showDialog")).last(), QStringLiteral("showDialog(string:") + text + ")");
}

void TestMainWindowWeb::noticeFollowsAScreenSwitch()
{
    StandIn *screen = show(OTHER_SCREEN);
    screen->pretendState(1);
    m_hub->setInterruptedMessage(chat(101), QStringLiteral("typed since"));
    emit client()->messageSendFailed(101, ContactInfo::CONTACT_TYPE_CLOSED_CHAT, QStringLiteral("refused"));
    QCOMPARE(m_hub->getInterruptedMessage(chat(101)), QStringLiteral("refused typed since"));
    const QString text = QStringLiteral("Сообщение не отправлено и сохранено для повторной отправки");
    QCOMPARE(m_hub->pendingNotices(), QStringList{text});

    m_hub->showNewWindow(PROCEED_ID_BODY_SCHEME);
    // Flashing before the switch has happened: the notice waits for the next screen.
    screen->pretendState(2);
    m_hub->showPendingNotice();
    QCOMPARE(m_hub->pendingNotices(), QStringList{text});
    QVERIFY(m_fx->waitShown(PROCEED_ID_BODY_SCHEME));
    MainWindowProceedAbstract *next = m_hub->currentProceed();
    next->m_currentStateId = next->m_requestedStateId = 5;
    m_hub->showPendingNotice();
    QVERIFY(m_hub->pendingNotices().isEmpty());
    QCOMPARE(next->m_infoText, text);
    QCOMPARE(next->m_currentStateId, 7);
    m_hub->setInterruptedMessage(chat(101), QString());
}

void TestMainWindowWeb::incomingMessageWhileTheMainMenuIsShown()
{
    m_hub->m_contacts = {entry(100, 1), entry(101, 2)};
    m_hub->showNewWindow(PROCEED_ID_MAIN);
    QVERIFY(m_fx->waitShown(2));
    m_fx->clearSpy();
    const int unread = seen(UNREAD_REQUEST);
    const int sounds = m_hub->newMessageSoundsPlayed();
    m_sim->send(QStringLiteral("incoming 101 привет"));
    QVERIFY(waitSeen(UNREAD_REQUEST, unread, 5000));
    QTRY_COMPARE(lastUnreadCall(), QStringLiteral("showUnreadnotification(string:") + UNREAD_PREFIX + "1)");
    QCOMPARE(m_hub->m_contacts.at(1).unreadCount, 1);
    QCOMPARE(m_hub->newMessageSoundsPlayed() - sounds, 1);
    QVERIFY(m_log.contains(QStringLiteral("contacts.onNewMessage(101)")));
}

void TestMainWindowWeb::messageToAPersonOpensTheNewChat()
{
    m_hub->m_contacts = {entry(100, 1), entry(101, 2), entry(8, 3)};
    const int history = seen(HISTORY_REQUEST);
    client()->writeMessageInThread(firstMessageTo(8));
    QTRY_COMPARE_WITH_TIMEOUT(m_hub->m_currentContactType, 2, 5000);
    const qint64 chat = m_hub->m_currentContactId;
    QVERIFY(chat != 101 && chat > 0);
    QVERIFY(m_log.contains(QStringLiteral("contacts.updatePages")));
    // The person is now reached through the chat the server made; the list is in kind order.
    QList<int> kinds;
    for (const ContactInfo &c : qAsConst(m_hub->m_contacts))
        kinds.append(c.type);
    QCOMPARE(kinds, (QList<int>{1, 2, 2}));
    QCOMPARE(m_hub->m_contacts.last().id, chat);
    QVERIFY(waitSeen(HISTORY_REQUEST, history));
    const QString request = m_sim->linesMatching(HISTORY_REQUEST).last();
    QVERIFY2(request.contains(QStringLiteral("chat_id=%1").arg(chat)) && request.contains(QStringLiteral("recent=6")),
             qPrintable(request));
}

// A server that takes 10 s for every answer: the message, the new chat and its picture all wait
// off the GUI thread, which keeps ticking while the chat is on its way and opens it on arrival.
void TestMainWindowWeb::firstMessageToAPersonKeepsTheGuiTicking()
{
    m_hub->m_contacts = {entry(100, 1), entry(7, 3)};
    m_hub->m_currentContactId = 7;
    m_hub->m_currentContactType = 3;
    m_sim->send(QStringLiteral("slow 10"));
    QVERIFY(!m_sim->waitForLine(QRegularExpression(QStringLiteral("^DONE slow"))).isEmpty());

    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticks;
    ticks.setInterval(10);
    connect(&ticks, &QTimer::timeout, this, [&] {
        longestGap = qMax(longestGap, sinceTick.restart());
    });
    sinceTick.start();
    ticks.start();
    client()->writeMessageInThread(firstMessageTo(7));
    // Three answers of 10 s each in turn (message, chat, picture), besides the server checks: on a
    // loaded machine this takes well over the 30 s it takes on a quiet one.
    QTRY_COMPARE_WITH_TIMEOUT(m_hub->m_currentContactType, 2, 180000);
    ticks.stop();
    m_sim->send(QStringLiteral("slow 0"));
    QVERIFY(!m_sim->waitForLine(QRegularExpression(QStringLiteral("^DONE slow"))).isEmpty());

    QVERIFY2(longestGap <= 2000, qPrintable(QStringLiteral("the GUI thread stood still for %1 ms").arg(longestGap)));
    QVERIFY(m_hub->m_currentContactId != 7);
    QCOMPARE(m_hub->m_contacts.last().id, m_hub->m_currentContactId);
    QVERIFY(!m_hub->m_contacts.last().photo.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(client()->queuedCommands().isEmpty(), 30000);
}

// The chat of a first message is listed when it comes, but opens only over the conversation it
// was sent from; a second message before it comes asks for it once.
void TestMainWindowWeb::chatArrivingAfterTheUserMovedOn()
{
    m_hub->m_contacts = {entry(100, 1), entry(7, 3)};
    m_hub->m_currentContactId = 7;
    m_hub->m_currentContactType = 3;
    const QRegularExpression chatRequest(QStringLiteral("^REQUEST .*\"path\": \"/core/api/chat/101/"));
    const int before = seen(chatRequest);
    emit client()->messageSentToChat(101);
    emit client()->messageSentToChat(101);
    m_hub->m_currentContactId = 100;
    m_hub->m_currentContactType = 1;
    QVERIFY(m_fx->waitLog(QStringLiteral("Чат #101 получен, но открыт другой контакт")));
    QCOMPARE(seen(chatRequest), before + 1);
    QCOMPARE(ids(m_hub->m_contacts), (QList<qint64>{100, 101, 7}));
    QCOMPARE(m_hub->m_currentContactId, 100);
    QCOMPARE(m_hub->m_currentContactType, 1);
    QVERIFY(m_log.contains(QStringLiteral("contacts.updatePages")));
}

void TestMainWindowWeb::refusedAlarmAndMessage()
{
    m_hub->setInterruptedMessage(chat(101), QString());
    StandIn *screen = show(1);
    screen->pretendState(2);
    m_sim->send(QStringLiteral("reply /api/actionsms/ 200 length {\"status\": \"FAIL\"}"));
    QVERIFY(!m_sim->waitForLine(QRegularExpression(QStringLiteral("^DONE reply"))).isEmpty());
    m_hub->sendQuickAction(6);
    QTRY_COMPARE_WITH_TIMEOUT(screen->m_infoText, QStringLiteral("Тревога!!!\nЗапрос не отправлен на сервер!"), 5000);
    QCOMPARE(screen->m_currentStateId, 7);
    m_sim->send(QStringLiteral("unreply /api/actionsms/"));

    // A refused message comes back as the parked text of its chat.
    screen->pretendState(2);
    m_sim->send(QStringLiteral("reply /api/write_message/ 200 length {\"status\": \"FAIL\"}"));
    QVERIFY(!m_sim->waitForLine(QRegularExpression(QStringLiteral("^DONE reply"))).isEmpty());
    WebService::SendMessageStruct message;
    message.id = 101;
    message.text = QStringLiteral("не дошло");
    message.type = ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
    client()->writeMessageInThread(message);
    QTRY_COMPARE_WITH_TIMEOUT(m_hub->getInterruptedMessage(chat(101)), QStringLiteral("не дошло"), 5000);
    QCOMPARE(screen->m_infoText, QStringLiteral("Сообщение не отправлено и сохранено для повторной отправки"));
    m_sim->send(QStringLiteral("unreply /api/write_message/"));
}

// The service away: the alarm waits in the queue, the user is told within 11 s (with the error
// sound), and the alarm goes out once the service is back, without a second notice.
void TestMainWindowWeb::alarmDuringAnOutage()
{
    const QRegularExpression alarmRequest(QStringLiteral("^REQUEST .*\"path\": \"/api/actionsms/.*\"action\": \"6\""));
    const int alarmsBefore = seen(alarmRequest);
    StandIn *screen = show(1);
    screen->pretendState(2);
    m_sim->send(QStringLiteral("away"));
    QVERIFY(!m_sim->waitForLine(QRegularExpression(QStringLiteral("^DONE away"))).isEmpty());
    QElapsedTimer clock;
    clock.start();
    m_hub->sendQuickAction(6);
    QTRY_COMPARE_WITH_TIMEOUT(screen->m_infoText, QStringLiteral("Тревога!!!\nЗапрос не отправлен на сервер!"), 11000);
    QVERIFY2(clock.elapsed() < 11000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_hub->mediaPlayer().media().request().url(), QUrl(QStringLiteral("qrc:/SOUNDS/error.wav")));
    QCOMPARE(screen->m_currentStateId, 7);
    QCOMPARE(client()->queuedCommands().count(WebService::COMMAND_SEND_ACTION), 1);

    screen->pretendState(2);
    screen->m_infoText.clear();
    m_sim->send(QStringLiteral("back"));
    QVERIFY(!m_sim->waitForLine(QRegularExpression(QStringLiteral("^DONE back"))).isEmpty());
    QVERIFY(waitSeen(alarmRequest, alarmsBefore, 40000));
    QVERIFY(m_fx->waitLog(QStringLiteral("Быстрый запрос 6 принят сервером"), 5000));
    QVERIFY(m_fx->log().contains(QStringLiteral("Тревога принята сервером с опозданием")));
    QCOMPARE(screen->m_infoText, QString());
    QVERIFY(m_hub->pendingNotices().isEmpty());
}

QTEST_MAIN(TestMainWindowWeb)
#include "tst_mainwindowweb.moc"
