#include "websimfixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

namespace {

// text, translation, date, time, mine, sender, id, read.
QString describe(const QList<ContactMessage> &messages)
{
    QStringList out;
    for (const ContactMessage &m : messages)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8").arg(m.text, m.translatedText,
                                                        m.date.isValid() ? m.date.toString(Qt::ISODate) : QStringLiteral("-"),
                                                        m.time.isValid() ? m.time.toString(QStringLiteral("hh:mm:ss.zzz")) : QStringLiteral("-"))
                   .arg(m.isMine ? QStringLiteral("mine") : QStringLiteral("theirs"), m.senderName).arg(m.id)
                   .arg(m.isRead ? QStringLiteral("read") : QStringLiteral("unread"));
    return out.join(QStringLiteral("; "));
}

// A complete history element with one member replaced, or removed when no value is given.
QString historyItem(const QString &key = QString(), const QJsonValue &value = QJsonValue(QJsonValue::Undefined))
{
    QJsonObject item{{"from_user_id", 5}, {"create_time", "2024-03-05T10:20:30.123456Z"}, {"text", "a"},
                     {"from_user__first_name", QStringLiteral("Иван")}, {"from_user__last_name", QStringLiteral("Петров")}, {"id", 1}};
    if (value.isUndefined())
        item.remove(key);
    else
        item.insert(key, value);
    return QString::fromUtf8(QJsonDocument(item).toJson(QJsonDocument::Compact));
}

WebService::SendMessageStruct outgoing(qint64 id, const QString &text, ContactInfo::CONTACT_TYPE type)
{
    WebService::SendMessageStruct m;
    m.id = id;
    m.param = 1;
    m.text = text;
    m.type = type;
    return m;
}

} // namespace

// Chat history, sending, the word predictor, quick actions and unread counts against the simulator.
class TestWebServiceMessages : public QObject
{
    Q_OBJECT

private:
    WebSimFixture m_web;

private slots:
    void init() { QVERIFY(m_web.start()); }
    void cleanup() { m_web.stop(); }

    void history_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("messages");
        const QString before = QStringLiteral("KEPT||-|-|theirs||0|read");
        QTest::newRow("upper-cased texts, own message")
            << "{\"status\": \"OK\", \"messages_in_chat\": [{\"from_user_id\": 42, \"create_time\": \"2024-03-05T10:20:30.123456Z\", "
               "\"text\": \"привет, ёж\", \"translated_text\": \"hello\", \"from_user__first_name\": \"Анна\", \"from_user__last_name\": \"\", \"id\": 7}, "
               "{\"from_user_id\": 5, \"create_time\": \"2024-12-31T23:59:59.999000Z\", \"text\": \"b\", \"translated_text\": 3, "
               "\"from_user__first_name\": \"Иван\", \"from_user__last_name\": \"Петров\", \"id\": 8}]}"
            << true << 0
            << before + QStringLiteral("; ПРИВЕТ, ЁЖ|HELLO|2024-03-05|10:20:30.123|mine|Анна|7|read; B||2024-12-31|23:59:59.999|theirs|Иван Петров|8|read");
        QTest::newRow("times that do not split")
            << QStringLiteral("{\"status\": \"OK\", \"messages_in_chat\": [%1, %2, %3]}")
                   .arg(historyItem("create_time", "2024-03-05 10:20:30.123456Z"), historyItem("create_time", "abc"),
                        historyItem("create_time", "2024-03-05t10:20:30.123456Z"))
            << true << 0 << before + QStringLiteral("; A||-|-|theirs|Иван Петров|1|read; A||-|-|theirs|Иван Петров|1|read; A||-|-|theirs|Иван Петров|1|read");
        QTest::newRow("incomplete elements are skipped")
            << QStringLiteral("{\"status\": \"OK\", \"messages_in_chat\": [%1, %2, %3, %4, %5, %6, %7, %8, %9]}")
                   .arg(historyItem("id", "2"), historyItem("id", 2.5), historyItem("from_user_id", "5"), historyItem("text", QJsonValue()),
                        historyItem("create_time", 20240305), historyItem("from_user__first_name", QJsonArray{"a"}),
                        historyItem("from_user__last_name"), QStringLiteral("\"text\""), historyItem())
            << true << 0 << before + QStringLiteral("; A||2024-03-05|10:20:30.123|theirs|Иван Петров|1|read");
        QTest::newRow("empty history") << "{\"status\": \"OK\", \"messages_in_chat\": []}" << true << 0 << before;
        QTest::newRow("no message array") << "{\"status\": \"OK\", \"messages\": []}" << false << 0 << before;
        QTest::newRow("message array an object") << "{\"status\": \"OK\", \"messages_in_chat\": {}}" << false << 0 << before;
        QTest::newRow("refused") << QStringLiteral("{\"status\": \"FAIL\", \"messages_in_chat\": [%1]}").arg(historyItem()) << false << 6 << before;
        QTest::newRow("not json") << "Bad Gateway" << false << 5 << before;
    }

    void history()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(int, result);
        QFETCH(QString, messages);
        QVERIFY(m_web.reply(QStringLiteral("/core/api/messages_inchat/"), answer));
        auto client = m_web.client();
        ContactMessage kept;
        kept.text = QStringLiteral("KEPT");
        QList<ContactMessage> list{kept};
        QCOMPARE(client->getMessagesNewAPI(-69411525509393, 20, list), ok);
        QCOMPARE(client->lastResult(), result);
        QCOMPARE(describe(list), messages);
        QCOMPARE(m_web.waitRequest(QStringLiteral("/core/api/messages_inchat/")).value(QStringLiteral("query")).toString(),
                 QStringLiteral("chat_id=-69411525509393&recent=20"));
    }

    void sending_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QList<qlonglong>>("chats");
        QTest::newRow("to a closed chat, reserved characters and Cyrillic")
            << 2 << "Привет & = + ; %" << "{\"status\": \"OK\", \"chat_id\": 5}" << true
            << "chat_id=5&message=%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82+%26+%3D+%2B+%3B+%25" << QList<qlonglong>{5};
        QTest::newRow("to an open chat") << 1 << "a" << "{\"status\": \"OK\"}" << true << "chat_id=5&message=a" << QList<qlonglong>{};
        QTest::newRow("to an unset kind") << -1 << "a" << "{\"status\": \"OK\"}" << true << "chat_id=5&message=a" << QList<qlonglong>{};
        QTest::newRow("to a person, a new chat") << 3 << "ёж" << "{\"status\": \"ok\", \"chat_id\": 77}" << true
                                                << "to_user_id=5&message=%D1%91%D0%B6" << QList<qlonglong>{77};
        QTest::newRow("chat id not an integer") << 3 << "a" << "{\"status\": \"OK\", \"chat_id\": \"77\"}" << true
                                                << "to_user_id=5&message=a" << QList<qlonglong>{};
        QTest::newRow("refused") << 2 << "a" << "{\"status\": \"FAIL\", \"chat_id\": 5}" << false << "chat_id=5&message=a" << QList<qlonglong>{};
        QTest::newRow("not json") << 2 << "a" << "{\"status\"" << false << "chat_id=5&message=a" << QList<qlonglong>{};
    }

    void sending()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(QString, body);
        QFETCH(QList<qlonglong>, chats);
        QVERIFY(m_web.reply(QStringLiteral("/api/write_message/"), answer));
        auto client = m_web.client();
        QSignalSpy toChat(client.get(), &WebService::messageSentToChat);
        QCOMPARE(client->writeMessage(5, 1, text, ContactInfo::CONTACT_TYPE(kind)), ok);
        QList<qlonglong> seen;
        for (const QList<QVariant> &args : toChat)
            seen << args.at(0).toLongLong();
        QCOMPARE(seen, chats);
        const QJsonObject request = m_web.waitRequest(QStringLiteral("/api/write_message/"));
        QCOMPARE(request.value(QStringLiteral("body")).toString(), body);
        QCOMPARE(request.value(QStringLiteral("form")).toObject().value(QStringLiteral("message")).toString(), text);
    }

    void predictor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("predicts");
        QTest::addColumn<bool>("endOfWord");
        QTest::addColumn<QString>("lastWord");
        const QStringList kept{QStringLiteral("KEPT")};
        QTest::newRow("last three of five words, runs of blanks")
            << "  one   two three  four    five " << "{\"status\": \"OK\", \"data\": [\"x\"], \"endOfWord\": \"true\", \"last_word\": \"Five\"}"
            << true << "string=THREE+FOUR+FIVE" << QStringList{"X"} << true << "Five";
        QTest::newRow("Cyrillic upper-cased and encoded")
            << "мама мыла раму" << "{\"status\": \"OK\", \"data\": [\"раму\", \"рамку\"], \"endOfWord\": \"False\", \"last_word\": \"раму\"}"
            << true << "string=%D0%9C%D0%90%D0%9C%D0%90+%D0%9C%D0%AB%D0%9B%D0%90+%D0%A0%D0%90%D0%9C%D0%A3"
            << QStringList{"РАМУ", "РАМКУ"} << false << "раму";
        QTest::newRow("reserved characters") << "a&b=c+d;e%f" << "{\"status\": \"OK\", \"data\": []}" << true
                                             << "string=A%26B%3DC%2BD%3BE%25F" << QStringList{} << false << "";
        QTest::newRow("empty text still sent") << "" << "{\"status\": \"OK\", \"data\": [\"да\"]}" << true << "string=" << QStringList{"ДА"} << false << "";
        QTest::newRow("six strings give four") << "a" << "{\"status\": \"OK\", \"data\": [\"1\", \"2\", \"3\", \"4\", \"5\", \"6\"], \"endOfWord\": \"TRUE\"}"
                                               << true << "string=A" << QStringList{"1", "2", "3", "4"} << true << "";
        QTest::newRow("non-strings skipped among the first four")
            << "a" << "{\"status\": \"OK\", \"data\": [\"a\", 1, null, \"b\", \"c\"], \"endOfWord\": \"yes\", \"last_word\": 5}"
            << true << "string=A" << QStringList{"A", "B"} << false << "";
        QTest::newRow("flags of another type") << "a" << "{\"status\": \"OK\", \"data\": \"abc\", \"endOfWord\": true}" << true << "string=A"
                                               << QStringList{} << false << "";
        QTest::newRow("refused leaves the outputs") << "a" << "{\"status\": \"FAIL\", \"data\": [\"x\"], \"endOfWord\": \"True\"}" << false
                                                    << "string=A" << kept << false << "";
        QTest::newRow("not json leaves the outputs") << "a" << "[\"x\"]" << false << "string=A" << kept << false << "";
    }

    void predictor()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(QString, body);
        QFETCH(QStringList, predicts);
        QFETCH(bool, endOfWord);
        QFETCH(QString, lastWord);
        QVERIFY(m_web.reply(QStringLiteral("/api/predict/"), answer));
        auto client = m_web.client();
        QStringList outPredicts{QStringLiteral("KEPT")};
        bool outEnd = false;
        QString outLast;
        QCOMPARE(client->writeTypingCharMessage(typed, outPredicts, outEnd, outLast), ok);
        QCOMPARE(outPredicts, predicts);
        QCOMPARE(outEnd, endOfWord);
        QCOMPARE(outLast, lastWord);
        QCOMPARE(m_web.waitRequest(QStringLiteral("/api/predict/")).value(QStringLiteral("body")).toString(), body);
    }

    void unreadCounts_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("counts");
        QTest::newRow("a chat twice keeps the later count")
            << "{\"status\": \"OK\", \"all_unreaded_in_chats\": {\"5\": {\"unreaded\": 3}, \"6\": {\"unreaded\": 0}, \"5\": {\"unreaded\": 4}}}"
            << true << "1=9,5=4,6=0";
        QTest::newRow("values that do not fit")
            << "{\"status\": \"OK\", \"all_unreaded_in_chats\": {\"5\": {\"x\": 1}, \"6\": {\"unreaded\": -1}, \"7\": {\"unreaded\": \"2\"}, "
               "\"8\": 3, \"9\": {\"unreaded\": 1.5}, \"abc\": {\"unreaded\": 2}, \"18446744073709551615\": {\"unreaded\": 1}}}"
            << true << "0=2,1=9,18446744073709551615=1";
        QTest::newRow("no counts object") << "{\"status\": \"OK\", \"all_unreaded\": {}}" << false << "1=9";
        QTest::newRow("counts an array") << "{\"status\": \"OK\", \"all_unreaded_in_chats\": []}" << false << "1=9";
        QTest::newRow("refused") << "{\"status\": \"FAIL\", \"all_unreaded_in_chats\": {\"5\": {\"unreaded\": 3}}}" << false << "1=9";
        QTest::newRow("not json") << "" << false << "1=9";
    }

    // A direct caller's map keeps its entries; counts are added or replaced.
    void unreadCounts()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(QString, counts);
        QVERIFY(m_web.reply(QStringLiteral("/core/api/unread_messages_inchats/"), answer));
        auto client = m_web.client();
        QMap<quint64, qint64> map{{1, 9}};
        QCOMPARE(client->getUnreadedMessagesNewAPI(map), ok);
        QCOMPARE(describeMap(map), counts);
        QCOMPARE(m_web.waitRequest(QStringLiteral("/core/api/unread_messages_inchats/")).value(QStringLiteral("method")).toString(),
                 QStringLiteral("GET"));
    }

    void quickAction()
    {
        auto client = m_web.client();
        QVERIFY(client->sendAction(6));
        QCOMPARE(m_web.waitRequest(QStringLiteral("/api/actionsms/")).value(QStringLiteral("body")).toString(), QStringLiteral("action=6"));
        QVERIFY(m_web.reply(QStringLiteral("/api/actionsms/"), QStringLiteral("{\"status\": \"FAIL\", \"message\": \"no carer\"}")));
        QVERIFY(!client->sendAction(6));
        QCOMPARE(client->lastResult(), 6);
    }

    void queuedOutcomes_data()
    {
        QTest::addColumn<bool>("action");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("message accepted") << false << "" << true;
        QTest::newRow("message refused") << false << "refuse" << false;
        QTest::newRow("message, not logged in") << false << "logged out" << false;
        QTest::newRow("message, not initialised") << false << "idle" << false;
        QTest::newRow("action accepted") << true << "" << true;
        QTest::newRow("action refused") << true << "refuse" << false;
        QTest::newRow("action, not logged in") << true << "logged out" << false;
        QTest::newRow("action, not initialised") << true << "idle" << false;
    }

    // Every outcome of a queued message or quick action is reported by exactly one signal.
    void queuedOutcomes()
    {
        QFETCH(bool, action);
        QFETCH(QString, state);
        QFETCH(bool, accepted);
        std::unique_ptr<WebService> client;
        if (state == QLatin1String("idle")) {
            client = std::make_unique<WebService>(QStringLiteral("chat"), nullptr);
            client->setTiming(WebSimFixture::fastTiming());
        } else {
            client = m_web.client(state != QLatin1String("logged out"));
        }
        if (state == QLatin1String("refuse"))
            QVERIFY(m_web.command(QStringLiteral("refuse on")));
        QSignalSpy sent(client.get(), &WebService::onMessageSent);
        QSignalSpy messageFailed(client.get(), &WebService::messageSendFailed);
        QSignalSpy actionSent(client.get(), &WebService::quickActionSent);
        QSignalSpy actionFailed(client.get(), &WebService::quickActionFailed);
        if (action)
            client->sendActionInThread(6);
        else
            client->writeMessageInThread(outgoing(5, QStringLiteral("Помогите"), ContactInfo::CONTACT_TYPE_CLOSED_CHAT));
        QTRY_COMPARE(sent.size() + messageFailed.size() + actionSent.size() + actionFailed.size(), 1);
        QTest::qWait(100);
        QCOMPARE(sent.size() + messageFailed.size() + actionSent.size() + actionFailed.size(), 1);
        if (action) {
            QSignalSpy &spy = accepted ? actionSent : actionFailed;
            QCOMPARE(spy.size(), 1);
            QCOMPARE(spy.first().at(0).toInt(), 6);
        } else if (accepted) {
            QCOMPARE(sent.size(), 1);
        } else {
            QCOMPARE(messageFailed.size(), 1);
            QCOMPARE(messageFailed.first().at(0).toLongLong(), qlonglong(5));
            QCOMPARE(messageFailed.first().at(1).toInt(), int(ContactInfo::CONTACT_TYPE_CLOSED_CHAT));
            QCOMPARE(messageFailed.first().at(2).toString(), QStringLiteral("Помогите"));
        }
        const bool sentToServer = state.isEmpty() || state == QLatin1String("refuse");
        QCOMPARE(m_web.requestCount(action ? QStringLiteral("/api/actionsms/") : QStringLiteral("/api/write_message/")), sentToServer ? 1 : 0);
    }

    void garbledAnswerIsRepeated_data()
    {
        QTest::addColumn<bool>("action");
        QTest::newRow("quick action") << true;
        QTest::newRow("message") << false;
    }

    // An answer that is no JSON is not a refusal: the request goes again until the server accepts it.
    void garbledAnswerIsRepeated()
    {
        QFETCH(bool, action);
        const QString path = action ? QStringLiteral("/api/actionsms/") : QStringLiteral("/api/write_message/");
        QVERIFY(m_web.reply(path, QStringLiteral("<html>502 Bad Gateway</html>"), 502));
        auto client = m_web.client();
        QSignalSpy sent(client.get(), &WebService::onMessageSent);
        QSignalSpy messageFailed(client.get(), &WebService::messageSendFailed);
        QSignalSpy actionSent(client.get(), &WebService::quickActionSent);
        QSignalSpy actionFailed(client.get(), &WebService::quickActionFailed);
        if (action)
            client->sendActionInThread(6);
        else
            client->writeMessageInThread(outgoing(5, QStringLiteral("Помогите"), ContactInfo::CONTACT_TYPE_CLOSED_CHAT));
        QTRY_VERIFY_WITH_TIMEOUT(m_web.requestCount(path) >= 2, 5000);
        QVERIFY(m_web.command(QStringLiteral("unreply ") + path));
        QTRY_COMPARE_WITH_TIMEOUT(action ? actionSent.size() : sent.size(), 1, 5000);
        QVERIFY(messageFailed.isEmpty());
        QVERIFY(actionFailed.isEmpty());
    }

    // A person's history is not asked for with the chat request: an empty list is reported.
    void queuedHistoryOfAPerson()
    {
        auto client = m_web.client();
        QSignalSpy reported(client.get(), &WebService::onNewMessages);
        WebService::GetMessagesStruct request;
        request.id = 9;
        request.count = 10;
        request.type = ContactInfo::CONTACT_TYPE_PERSON;
        client->getMessagesInThread(request);
        QTRY_COMPARE(reported.size(), 1);
        QVERIFY(reported.first().at(0).value<QList<ContactMessage>>().isEmpty());
        QCOMPARE(m_web.requestCount(QStringLiteral("/core/api/messages_inchat/")), 0);
    }

    void olderHistory_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("messages");
        QTest::newRow("reverse order, read flag, sender")
            << "{\"status\": \"OK\", \"messages\": [{\"text\": \"первое\", \"time\": \"2024-03-05T10:20:30.123456Z\", \"from_user\": 9, \"read_flag\": 2, "
               "\"name\": \"Иван\"}, {\"text\": \"second\", \"translated_text\": \"второе\", \"time\": \"x\", \"from_user\": 42, \"read_flag\": 1}, "
               "{\"text\": \"skipped\", \"time\": \"x\", \"from_user\": 9}, {\"text\": \"skipped\", \"time\": \"x\", \"from_user\": \"9\", \"read_flag\": 2}]}"
            << true << "SECOND|ВТОРОЕ|-|-|mine||0|unread; ПЕРВОЕ||2024-03-05|10:20:30.123|theirs|Иван|0|read";
        QTest::newRow("no messages member") << "{\"status\": \"OK\", \"messages_in_chat\": []}" << false << "";
        QTest::newRow("refused") << "{\"status\": \"FAIL\", \"messages\": []}" << false << "";
    }

    void olderHistory()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(QString, messages);
        QVERIFY(m_web.reply(QStringLiteral("/api/get_last_messages/"), answer));
        auto client = m_web.client();
        QList<ContactMessage> list;
        QCOMPARE(client->getMessages(9, 30, list), ok);
        QCOMPARE(describe(list), messages);
        QCOMPARE(m_web.waitRequest(QStringLiteral("/api/get_last_messages/")).value(QStringLiteral("query")).toString(),
                 QStringLiteral("from_user_id=9&max_count=30"));
    }

    void olderUnreadCounts_data()
    {
        QTest::addColumn<quint64>("contact");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("counts");
        QTest::newRow("all") << quint64(0) << "{\"status\": \"OK\", \"data\": {\"3\": 2, \"4\": \"1\", \"5\": -1}}" << true << "" << "3=2";
        QTest::newRow("one contact, counted") << quint64(3) << "{\"status\": \"OK\", \"data\": {\"3\": 2}}" << true << "from=3" << "3=2";
        QTest::newRow("one contact, not listed") << quint64(7) << "{\"status\": \"OK\", \"data\": {\"3\": 2}}" << true << "from=7" << "3=2,7=0";
        QTest::newRow("data not an object") << quint64(7) << "{\"status\": \"OK\", \"data\": 5}" << true << "from=7" << "7=0";
        QTest::newRow("no data") << quint64(7) << "{\"status\": \"OK\"}" << false << "from=7" << "";
    }

    void olderUnreadCounts()
    {
        QFETCH(quint64, contact);
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(QString, query);
        QFETCH(QString, counts);
        QVERIFY(m_web.reply(QStringLiteral("/api/unreaded_count/"), answer));
        auto client = m_web.client();
        QMap<quint64, quint64> map;
        QCOMPARE(client->getUnreadedMessages(contact, map), ok);
        QCOMPARE(describeMap(map), counts);
        QCOMPARE(m_web.waitRequest(QStringLiteral("/api/unreaded_count/")).value(QStringLiteral("query")).toString(), query);
    }

    void refusedBeforeAnyRequest()
    {
        auto client = m_web.client(false);
        QList<ContactMessage> history;
        QStringList predicts{QStringLiteral("KEPT")};
        bool endOfWord = true;
        QString lastWord = QStringLiteral("kept");
        QMap<quint64, qint64> unread{{1, 2}};
        QMap<quint64, quint64> olderUnread{{1, 2}};
        QVERIFY(!client->getMessagesNewAPI(1, 10, history));
        QVERIFY(!client->getMessages(1, 10, history));
        QVERIFY(!client->writeMessage(1, 1, QStringLiteral("a"), ContactInfo::CONTACT_TYPE_PERSON));
        QVERIFY(!client->writeTypingCharMessage(QStringLiteral("a"), predicts, endOfWord, lastWord));
        QVERIFY(!client->sendAction(6));
        QVERIFY(!client->getUnreadedMessagesNewAPI(unread));
        QVERIFY(!client->getUnreadedMessages(1, olderUnread));
        QVERIFY(history.isEmpty());
        QCOMPARE(predicts, QStringList{QStringLiteral("KEPT")});
        QVERIFY(endOfWord);
        QCOMPARE(lastWord, QStringLiteral("kept"));
        QCOMPARE(describeMap(unread), QStringLiteral("1=2"));
        QCOMPARE(describeMap(olderUnread), QStringLiteral("1=2"));
        QVERIFY(!client->connectionError());
        QTest::qWait(100);
        QCOMPARE(m_web.requestCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestWebServiceMessages)
#include "tst_webservicemessages.moc"
