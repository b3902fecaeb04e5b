// Conversations through the client against the simulator's chat world: messages other members write
// arrive over long polling and raise unread counts, histories hold both sides, and the first message to
// a person makes one two-member chat.

#include "websimfixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// text, sender ("mine" for the account's own) of each message.
QString describe(const QList<ContactMessage> &messages)
{
    // Joins messages in list order, so one string comparison checks text, sender and order
    // together.
    QStringList out;
    for (const ContactMessage &m : messages)
        out << m.text + QLatin1Char('|') + (m.isMine ? QStringLiteral("mine") : m.senderName);
    return out.join(QStringLiteral("; "));
}

// The id is the chat's, not a person's: messages exchanged with person 7 are asked for under 1001.
WebService::GetMessagesStruct historyOf(qint64 chat, int count, ContactInfo::CONTACT_TYPE type)
{
    WebService::GetMessagesStruct h;
    h.id = chat;
    h.count = count;
    h.type = type;
    return h;
}

// Just the map comes back. A chat missing from it reads as 0 through value(chat), so a caller that
// must tell a missing chat from a zero count passes a default of its own, such as -1.
QMap<quint64, qint64> unreadOf(WebService &client)
{
    QMap<quint64, qint64> unread;
    client.getUnreadedMessagesNewAPI(unread);
    return unread;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so every case
// meets a simulator in its starting state. That is why the first chat made has id 1001 each time.
class TestWebServiceChats : public QObject
{
    Q_OBJECT

private:
    WebSimFixture m_web;

    // Callers rely on a line being handed out once: after one chat is made, the first call returns
    // its line and the next returns an empty string. The wait of 0 means the line must be there
    // already.
    QString madeChatLine() { return m_web.sim().waitForLine(QRegularExpression(QStringLiteral("^CHAT MADE ")), 0); }

private slots:
    void init() { QVERIFY(m_web.start({QStringLiteral("--poll-timeout"), QStringLiteral("3")})); }
    void cleanup() { m_web.stop(); }

    // The id is what the message is addressed to, chat is where it ends up. They differ in the
    // person row alone, where 7 becomes 1001, and type is then the type of that chat, not of a
    // person.
    void incoming_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<qint64>("chat");
        QTest::addColumn<QString>("sender");
        QTest::newRow("closed chat") << qint64(101) << int(ContactInfo::CONTACT_TYPE_CLOSED_CHAT) << "own" << qint64(101)
                                     << QStringLiteral("Мария Соколова");
        QTest::newRow("open chat") << qint64(100) << int(ContactInfo::CONTACT_TYPE_OPENED_CHAT) << "open" << qint64(100)
                                   << QStringLiteral("Мария Соколова");
        QTest::newRow("person, into a new chat") << qint64(7) << int(ContactInfo::CONTACT_TYPE_CLOSED_CHAT) << "own"
                                                 << qint64(1001) << QStringLiteral("Иван Петров");
    }

    // Long polling names the sender, the unread count rises with each message, and reading the
    // history gives the messages and zeroes the count.
    void incoming()
    {
        QFETCH(qint64, id);
        QFETCH(int, type);
        QFETCH(QString, channel);
        QFETCH(qint64, chat);
        QFETCH(QString, sender);
        auto client = std::make_unique<WebService>(QStringLiteral("chat"), nullptr);
        client->setTiming(WebSimFixture::fastTiming());
        QVERIFY(client->init(m_web.url(), true, QString(), QString(), 0, false));
        // The spies are attached before login(), so no signal raised during or after the log-in
        // can be missed.
        QSignalSpy polled(client.get(), &WebService::longPollingNewMessage);
        QSignalSpy unread(client.get(), &WebService::onUnreadMessages);
        QSignalSpy history(client.get(), &WebService::onNewMessages);
        QVERIFY(client->login(QStringLiteral("user"), QStringLiteral("secret")));
        // Both channels must be requested before a message is written, or it could be pushed while
        // the client is not listening yet.
        QVERIFY(!m_web.waitRequest(QStringLiteral("/sub/message_channel42.b20")).isEmpty());
        QVERIFY(!m_web.waitRequest(QStringLiteral("/sub/message_channelopen")).isEmpty());
        const qint64 before = chat == 1001 ? -1 : 0; // the person's chat is not made yet
        // With -1 as the default, a chat that is listed with nothing unread (0) differs from one
        // that is not listed at all.
        QCOMPARE(unreadOf(*client).value(quint64(chat), -1), before);

        QVERIFY(m_web.command(QStringLiteral("incoming %1 привет").arg(id)));
        QVERIFY(!m_web.sim().waitForLine(QRegularExpression(QStringLiteral("^PUSHED ") + channel)).isEmpty());
        QTRY_COMPARE(polled.size(), 1);
        // The signal carries the id the message was addressed by: 7 in the person row, not 1001.
        QCOMPARE(polled.first().first().toLongLong(), id);
        // The request names the person or chat by id, yet the map it brings back is keyed by chat:
        // asked with 7, the count stands under 1001.
        client->getUnreadMessagesInThread(quint64(id));
        QTRY_COMPARE(unread.size(), 1);
        using UnreadMap = QMap<quint64, qint64>;
        QCOMPARE(unread.first().first().value<UnreadMap>().value(quint64(chat)), qint64(1));
        QVERIFY(m_web.command(QStringLiteral("incoming %1 как дела").arg(id)));
        QTRY_COMPARE(polled.size(), 2);
        QCOMPARE(unreadOf(*client).value(quint64(chat)), qint64(2));
        // The second message to the person must reuse the chat the first one made, so exactly one
        // line is expected there and none for the chats that existed before.
        QCOMPARE(m_web.sim().linesMatching(QRegularExpression(QStringLiteral("^CHAT MADE "))).size(), chat == 1001 ? 1 : 0);

        // Asking for 6 when the chat holds 2 must give just those 2.
        client->getMessagesInThread(historyOf(chat, 6, ContactInfo::CONTACT_TYPE(type)));
        QTRY_COMPARE(history.size(), 1);
        const QList<ContactMessage> got = history.first().first().value<QList<ContactMessage>>();
        // The histories give message texts in upper case, so "привет" is expected back as
        // "ПРИВЕТ". The same holds in the other tests.
        QCOMPARE(describe(got), QStringLiteral("ПРИВЕТ|%1; КАК ДЕЛА|%1").arg(sender));
        QVERIFY(got.first().date.isValid() && got.first().time.isValid());
        QVERIFY(got.first().id > 55 && got.last().id > got.first().id); // above chat 101's last read message
        QCOMPARE(unreadOf(*client).value(quint64(chat)), qint64(0));
        QVERIFY(client->deinit(true));
    }

    // Written and incoming messages in one history, the newest `recent` of them, oldest first.
    void historyHoldsBothSides()
    {
        auto client = m_web.client();
        // The ampersand would cut the text short if it were sent unescaped; the history must show
        // "A & B" whole.
        QVERIFY(client->writeMessage(101, 1, QStringLiteral("a & b"), ContactInfo::CONTACT_TYPE_CLOSED_CHAT));
        QVERIFY(m_web.command(QStringLiteral("incoming 101 c")));
        QVERIFY(client->writeMessage(101, 1, QStringLiteral("d"), ContactInfo::CONTACT_TYPE_CLOSED_CHAT));
        QVERIFY(m_web.command(QStringLiteral("incoming 101 e f")));
        // Goes to chat 100 and must therefore be absent from the histories of chat 101 below.
        QVERIFY(client->writeMessage(100, 1, QStringLiteral("elsewhere"), ContactInfo::CONTACT_TYPE_OPENED_CHAT));
        // Of the four messages in chat 101 the two incoming ones count as unread, the account's
        // own do not.
        QCOMPARE(unreadOf(*client).value(101), qint64(2));

        QList<ContactMessage> recent;
        // A limit of 3 on four messages drops the oldest, "a & b".
        QVERIFY(client->getMessagesNewAPI(101, 3, recent));
        QCOMPARE(describe(recent), QStringLiteral("C|Мария Соколова; D|mine; E F|Мария Соколова"));
        QList<ContactMessage> all;
        QVERIFY(client->getMessagesNewAPI(101, 10, all));
        QCOMPARE(describe(all), QStringLiteral("A & B|mine; C|Мария Соколова; D|mine; E F|Мария Соколова"));
        QList<ContactMessage> none;
        // Chat 102 is not among the account's chats, but its history still reads successfully and
        // comes back empty.
        QVERIFY(client->getMessagesNewAPI(102, 10, none));
        QCOMPARE(none.size(), 0);
        QCOMPARE(unreadOf(*client).value(101), qint64(0));
    }

    // The first message to a person makes a closed chat of the account and the person, answered with
    // its id; the second goes to the same chat, and the chat lists show it from then on.
    void messageToPersonMakesOneChat()
    {
        auto client = m_web.client();
        QSignalSpy toChat(client.get(), &WebService::messageSentToChat);
        QList<ContactInfo> chats;
        QVERIFY(client->getChats(chats, 0));
        QCOMPARE(chats.size(), 2);

        QVERIFY(m_web.command(QStringLiteral("refuse on")));
        QVERIFY(!client->writeMessage(7, 1, QStringLiteral("lost"), ContactInfo::CONTACT_TYPE_PERSON));
        QVERIFY(m_web.command(QStringLiteral("refuse off")));
        QCOMPARE(madeChatLine(), QString()); // a refused message makes nothing

        QVERIFY(client->writeMessage(7, 1, QStringLiteral("первое"), ContactInfo::CONTACT_TYPE_PERSON));
        QVERIFY(client->writeMessage(7, 1, QStringLiteral("второе"), ContactInfo::CONTACT_TYPE_PERSON));
        // The signal has already been raised when writeMessage() returns, so no waiting is needed.
        // The spy was in place during the refused message too: a count of 2 rather than 3 shows
        // that it raised nothing.
        QCOMPARE(toChat.size(), 2);
        QCOMPARE(toChat.at(0).first().toLongLong(), qlonglong(1001));
        QCOMPARE(toChat.at(1).first().toLongLong(), qlonglong(1001));
        QVERIFY(!madeChatLine().isEmpty());
        QCOMPARE(madeChatLine(), QString());

        // The list still holds the two chats from before. Finding three ids, not five, shows that
        // getChats() replaces the contents instead of appending.
        QVERIFY(client->getChats(chats, 0));
        QStringList ids;
        for (const ContactInfo &c : qAsConst(chats))
            ids << QString::number(c.id);
        QCOMPARE(ids, (QStringList{"100", "101", "1001"}));
        const ContactInfo made = chats.last();
        QCOMPARE(made.type, ContactInfo::CONTACT_TYPE_CLOSED_CHAT);
        // The account (42) comes first, then the person. The chat carries the other member's name,
        // as the next check shows.
        QCOMPARE(made.memberIds, (QVector<qint64>{42, 7}));
        QCOMPARE(made.userName, QStringLiteral("Иван Петров"));
        QCOMPARE(made.unreadCount, 0);
        QVERIFY(!made.photo.isNull());

        QList<ContactInfo> one;
        QVERIFY(client->getChats(one, 1001));
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first().memberIds, made.memberIds);
        // A failed call also empties the list, which held one chat until now.
        QVERIFY(!client->getChats(one, 1002)); // no such chat: 404
        QCOMPARE(one.size(), 0);

        // The person writes into the same chat, named by the person or by the chat.
        QVERIFY(m_web.command(QStringLiteral("incoming 7 ответ")));
        QVERIFY(m_web.command(QStringLiteral("incoming 1001 ещё")));
        QList<ContactMessage> history;
        QVERIFY(client->getMessagesNewAPI(1001, 6, history));
        QCOMPARE(describe(history), QStringLiteral("ПЕРВОЕ|mine; ВТОРОЕ|mine; ОТВЕТ|Иван Петров; ЕЩЁ|Иван Петров"));
        // The line of the one chat made was taken above, so any line found here would mean a
        // second chat.
        QCOMPARE(madeChatLine(), QString());
    }

    // An id that is no number, an id of 0 and a missing id must each be answered with an ERROR
    // line. The lines go through send() because a refusal is the answer looked for.
    void badIncomingIsRefused()
    {
        for (const QString &line : {QStringLiteral("incoming x hi"), QStringLiteral("incoming 0 hi"), QStringLiteral("incoming")}) {
            m_web.sim().send(line);
            QVERIFY(!m_web.sim().waitForLine(QRegularExpression(QStringLiteral("^ERROR incoming "))).isEmpty());
        }
        // The simulator still works after the refusals, and a count of 1 shows that none of the
        // refused lines left a message behind.
        QVERIFY(m_web.command(QStringLiteral("incoming 101 still here")));
        auto client = m_web.client();
        QCOMPARE(unreadOf(*client).value(101), qint64(1));
    }
};

// The .moc file has to be included below because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestWebServiceChats)
#include "tst_webservicechats.moc"
