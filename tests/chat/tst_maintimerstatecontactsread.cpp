// The first reading after the log-in (state 8) against the web-service simulator on loopback: the
// contact list with the notepad in front, chats, unread counts and feeds, and each failing read.
#include <QtTest>

#include "../common/websimfixture.h"
#include "chatmessagedraft.h"
#include "contactswindowproceed.h"
#include "maintimerstatecontactsread.h"
#include "testproceed.h"

namespace {

// id|kind|first name|last name|unread
QStringList describeContacts(const QList<ContactInfo> &contacts)
{
    QStringList out;
    for (const ContactInfo &c : contacts)
        out << QStringLiteral("%1|%2|%3|%4|%5").arg(c.id).arg(int(c.type)).arg(c.firstName, c.lastName).arg(c.unreadCount);
    return out;
}

// The id is 0xffffc0dedeadbeef read as a signed 64-bit number, which readsEverything() checks on
// its own. The two bars before the last 0 enclose an empty last name.
const QString NOTEPAD = QStringLiteral("-69411525509393|0|Блокнот||0");
// Of the two keys, 101 is a chat in the simulator's list and 7 is a person. Matching the counts to
// contacts by number alone would give person 7 an unread count of 2.
const QString UNREAD = QStringLiteral("{\"status\": \"OK\", \"all_unreaded_in_chats\": "
                                      "{\"101\": {\"unreaded\": 3}, \"7\": {\"unreaded\": 2}}}");
const QString FEEDS = QStringLiteral("{\"status\": \"OK\", \"data\": {\"5\": {\"name\": \"Новости города\", "
                                     "\"up_to_date\": 1, \"news_count\": 4}}}");

} // namespace

// Every test function and every data row runs between its own init() and cleanup(), so a reply set
// for one read does not leak into the next row. The tests drive the window by hand: enterState()
// stops one tick short of the reading, and the test's own tick performs it.
class TestMainTimerStateContactsRead : public QObject
{
    Q_OBJECT

private:
    WebSimFixture m_web;
    std::unique_ptr<WebService> m_client;
    std::unique_ptr<FakeHub> m_hub;
    std::unique_ptr<TestProceed> m_proceed;

    // State 8 up to the tick before its reading.
    void enterState()
    {
        // Requesting the state is not enough, as it is entered on a tick. Ticks are 10 ms by
        // default, so 99 of them come to just under a second, and the hundredth, left to the
        // caller, does the reading.
        m_proceed->m_requestedStateId = 8;
        m_hub->ticks(*m_proceed, 99);
    }

private slots:
    void init()
    {
        QVERIFY(m_web.start());
        m_client = m_web.client();
        QVERIFY(m_client->isLoggedIn());
        m_hub = std::make_unique<FakeHub>();
        // The hub gets a plain pointer while m_client keeps the ownership, so the client has to
        // outlive the hub.
        m_hub->m_webService = m_client.get();
        m_proceed = std::make_unique<TestProceed>(m_hub.get(), PROCEED_ID_START, 2);
    }
    void cleanup()
    {
        // Users go before what they use: the window holds the hub, the hub points to the client,
        // and the client talks to the simulator.
        m_proceed.reset();
        m_hub.reset();
        m_client.reset();
        m_web.stop();
    }

    void readsEverything();
    void noChatsStillGivesAList();
    void chatWithoutKindIsWrittenToAsAChat();
    void failingRead_data();
    void failingRead();
};

void TestMainTimerStateContactsRead::readsEverything()
{
    // Replies have to be in place before the reading tick, because that single tick makes the
    // requests. Contacts and chats keep the simulator's own answers here.
    QVERIFY(m_web.reply("/core/api/unread_messages_inchats/", UNREAD));
    QVERIFY(m_web.reply("/api/news/channels", FEEDS));
    enterState();
    // About a second of showing the text before anything is asked of the server.
    QCOMPARE(m_hub->calls({"showDialog"}), QStringList{"showDialog(Загрузка информации с сервера...)"});
    QCOMPARE(m_web.requestCount("/api/contact/"), 0);
    QVERIFY(m_hub->m_contacts.isEmpty());

    // One tick carries the whole chain of reads, so the results can be checked straight after it.
    // Chat 101 takes its 3 from the map, while chat 100 is not in the map and is expected with -1.
    m_hub->tick(*m_proceed);
    // The unread counts are the chats': person 7 keeps its own though the map names a 7.
    QCOMPARE(describeContacts(m_hub->m_contacts),
             (QStringList{NOTEPAD, "7|3|Иван|Петров|0", "8|3|Ольга||0", "100|1||Семья|-1", "101|2||Врачи|3"}));
    QCOMPARE(m_hub->m_contacts.first().id, qint64(Q_UINT64_C(0xffffc0dedeadbeef)));
    QCOMPARE(m_hub->calls({"SortContactsList"}), QStringList{"SortContactsList(5)"});
    QCOMPARE(m_hub->m_newsFeeds.size(), 1);
    QCOMPARE(m_hub->m_newsFeeds.first().id, qint64(5));
    QCOMPARE(m_hub->m_newsFeeds.first().name, QStringLiteral("Новости города"));
    QVERIFY(m_hub->m_loggedIn);
    QCOMPARE(m_proceed->m_requestedStateId, 6);
    // The connecting text is expected from the reading tick itself, although state 6 becomes the
    // current state only on the tick after.
    QCOMPARE(m_hub->calls({"showDialog"}).last(), QStringLiteral("showDialog(Идет подключение к ЭЭГ)"));
    QCOMPARE(m_web.requestCount("/api/get_user_info/"), 1);
    QVERIFY(m_hub->logLines().isEmpty());

    // The next tick goes on to the headset, without a second reading.
    m_hub->tick(*m_proceed);
    QCOMPARE(m_proceed->m_currentStateId, 6);
    QCOMPARE(m_web.requestCount("/api/contact/"), 1);
}

void TestMainTimerStateContactsRead::noChatsStillGivesAList()
{
    // An empty chat list is a valid answer, not a failed read: the notepad and the two persons
    // remain and the login is completed.
    QVERIFY(m_web.reply("/core/api/chat/", "{\"count\": 0, \"results\": []}"));
    enterState();
    m_hub->tick(*m_proceed);
    QCOMPARE(describeContacts(m_hub->m_contacts), (QStringList{NOTEPAD, "7|3|Иван|Петров|0", "8|3|Ольга||0"}));
    QCOMPARE(m_proceed->m_requestedStateId, 6);
    QVERIFY(m_hub->m_loggedIn);
}

// A chat listed without "opened" is a chat: chosen after a person, its message still goes with
// "chat_id", never to the person of that number.
void TestMainTimerStateContactsRead::chatWithoutKindIsWrittenToAsAChat()
{
    QVERIFY(m_web.reply("/core/api/chat/",
                        "{\"count\": 1, \"results\": [{\"id\": 555, \"name\": \"Соседи\", \"picture\": \"\"}]}"));
    enterState();
    m_hub->tick(*m_proceed);
    QCOMPARE(describeContacts(m_hub->m_contacts),
             (QStringList{NOTEPAD, "7|3|Иван|Петров|0", "8|3|Ольга||0", "555|2||Соседи|0"}));

    // Buttons follow the order of the list: 0 is the notepad, 1 is person 7 and 3 is chat 555.
    // Choosing the person first leaves the person type in the hub, so a chat choice that did not
    // replace it would send the message to user 555.
    ContactsWindowProceed contacts(m_hub.get(), m_hub->m_contacts);
    contacts.onAfterButtonClick(1);
    QCOMPARE(m_hub->m_currentContactType, int(ContactInfo::CONTACT_TYPE_PERSON));
    contacts.onAfterButtonClick(3);
    QCOMPARE(m_hub->m_currentContactId, qint64(555));
    QCOMPARE(m_hub->m_currentContactType, int(ContactInfo::CONTACT_TYPE_CLOSED_CHAT));
    ChatMessageDraft draft(m_hub.get(), {});
    draft.send(QStringLiteral("ДА"), QString(), QString(), ChatMessageDraft::KEEP_NOTE);
    // The wait is needed because the test has to see the form as it reached the server. Its values
    // are compared as text, hence "555" and not a number.
    const QJsonObject form = m_web.waitRequest("/api/write_message/").value("form").toObject();
    QCOMPARE(form.value("chat_id").toString(), QStringLiteral("555"));
    QVERIFY(!form.contains("to_user_id"));
}

void TestMainTimerStateContactsRead::failingRead_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    // The expected size of the hub's contact list after the failure. It is 0 up to the unread
    // counts because the list is handed over only once contacts, chats and counts have been read.
    QTest::addColumn<int>("contacts");
    const QString advice = QStringLiteral("\nПроверьте соединение и перезапустите программу.");
    QTest::newRow("contacts") << "/api/contact/" << "Не могу получить список контактов." + advice << 0;
    QTest::newRow("chats") << "/core/api/chat/" << "Не могу получить список чатов." + advice << 0;
    QTest::newRow("unread counts") << "/core/api/unread_messages_inchats/"
                                   << "Не могу получить информацию о сообщениях." + advice << 0;
    // The contact list is already in place when the feeds fail.
    QTest::newRow("news feeds") << "/api/news/channels" << "Не могу получить информацию о новостных каналах." + advice << 5;
}

void TestMainTimerStateContactsRead::failingRead()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(int, contacts);
    // Only the path of this row fails, and the other reads answer normally, so the error text
    // shows which read stopped the chain.
    QVERIFY(m_web.command(QStringLiteral("reply %1 500 length").arg(path)));
    enterState();
    m_hub->tick(*m_proceed);
    QCOMPARE(m_proceed->m_errorText, text);
    QCOMPARE(m_proceed->m_requestedStateId, 3);
    QCOMPARE(m_hub->m_contacts.size(), contacts);
    QVERIFY(m_hub->m_newsFeeds.isEmpty());
    // A reading that fails at the last step still leaves the user not logged in, even though the
    // contacts are already there.
    QVERIFY(!m_hub->m_loggedIn);
    QCOMPARE(m_hub->logLines().size(), 1);
    QVERIFY2(m_hub->logLines().first().contains("Первое чтение с сервера не удалось"), qPrintable(m_hub->logLines().first()));

    // State 3 shows the text and nothing is read again.
    m_hub->ticks(*m_proceed, 3);
    QCOMPARE(m_proceed->m_currentStateId, 3);
    QCOMPARE(m_hub->calls({"showDialog"}).last(), "showDialog(" + text + ")");
    // A count of 1 after three more ticks shows that the failed read is not retried.
    QCOMPARE(m_web.requestCount(path), 1);
}

QTEST_GUILESS_MAIN(TestMainTimerStateContactsRead)
#include "tst_maintimerstatecontactsread.moc"
