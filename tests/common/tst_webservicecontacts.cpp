/*
 * Runs the web-service client against a simulator started afresh for each test run and checks both
 * sides of the exchange: the list handed back and the requests the simulator saw. A typical test
 * scripts an answer with reply(), calls getContacts() or getChats(), then compares the return
 * value, lastResult() and the list. Lists are flattened to one string by describePeople() or
 * describeChats(), pictures reduced to a colour name, so a row's expectation fits in one literal.
 * The script has to be in place before the client call. Data-driven tests take their rows from the
 * function of the same name ending in _data.
 */
#include "Logger.h"
#include "websimfixture.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

QString colourOf(const QImage &photo)
{
    // A picture that could not be loaded is a null image, and reading a pixel from it would be
    // invalid, so this case is settled first.
    if (photo.isNull())
        return QStringLiteral("null");
    // The mask drops the alpha byte: opaque red reads as 0xFFFF0000 and becomes 0xFF0000. One
    // pixel stands for the whole picture, so this suits only test images of a single colour.
    switch (photo.pixel(0, 0) & 0xFFFFFF) {
    case 0xFF0000: return QStringLiteral("red");
    case 0x00FF00: return QStringLiteral("green");
    case 0x0000FF: return QStringLiteral("blue");
    case 0xFFFFFF: return QStringLiteral("white");
    // An unexpected colour is printed in hex with its alpha byte, so a failed comparison shows
    // what was actually read.
    default: return QString::number(photo.pixel(0, 0), 16);
    }
}

// Serves both account types and member ids, whatever number type their vectors hold. An empty
// vector gives an empty string, seen as "||" in the expected texts.
template <typename T>
QString joined(const QVector<T> &values)
{
    QStringList texts;
    for (T v : values)
        texts << QString::number(v);
    return texts.join(QLatin1Char(','));
}

// id, kind, first name, last name, user name, photo link, account types, picture colour.
QString describePeople(const QList<ContactInfo> &people)
{
    // Records are joined in list order, without sorting, so the comparison also checks order and
    // duplicates. An empty list gives an empty string, while even a default record gives one with
    // separators.
    QStringList out;
    // The text fields go in through a single arg() call with several strings, which replaces them
    // in one pass; a percent sign inside a name or link is therefore not taken for a place marker.
    for (const ContactInfo &p : people)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8").arg(p.id).arg(int(p.type)).arg(p.firstName, p.lastName, p.userName,
                                                               p.photoLink, joined(p.accountTypes), colourOf(p.photo));
    return out.join(QStringLiteral("; "));
}

// id, kind, name, unread count, own member value, last read id, member ids, picture colour.
QString describeChats(const QList<ContactInfo> &chats)
{
    QStringList out;
    for (const ContactInfo &c : chats) {
        // A chat's name is expected in both userName and lastName. Equal values print once, as
        // "Семья"; if they differ, both appear with a slash between them and the comparison fails.
        const QString name = c.userName == c.lastName ? c.userName : c.userName + QLatin1Char('/') + c.lastName;
        // firstName should be empty for a chat. Anything in it adds "+first" to the name, so a
        // stray value shows up without a column of its own.
        out << QStringLiteral("%1|%2|%3%4|%5|%6|%7|%8|%9").arg(c.id).arg(int(c.type)).arg(name, c.firstName.isEmpty() ? QString() : QStringLiteral("+first"))
                   .arg(c.unreadCount).arg(c.ownMemberValue).arg(c.lastReadMessageId).arg(joined(c.memberIds), colourOf(c.photo));
    }
    return out.join(QStringLiteral("; "));
}

// Builds one person entry as JSON. The id fills both %1 markers, so person(7) has contact_user 7
// and contact_username "u7". The rest text lands directly before the closing brace and so has to
// begin with a comma.
QString person(qint64 id, const QString &rest = QString())
{
    return QStringLiteral("{\"contact_user\": %1, \"contact_username\": \"u%1\", \"contact_first_name\": \"Имя\", "
                          "\"contact_last_name\": \"Фамилия\", \"photo_link\": \"red.png\", \"account_types\": [2]%2}")
        .arg(id).arg(rest);
}

} // namespace

// People and chats read from the web-service simulator over real HTTP, pictures included.
class TestWebServiceContacts : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests, but restarted around each one, so scripted answers and recorded
    // requests do not carry over.
    WebSimFixture m_web;

private slots:
    // Qt Test calls this before each test function and again before each data row. If the
    // simulator does not start, the test body is skipped.
    void init() { QVERIFY(m_web.start()); }
    void cleanup() { m_web.stop(); }

    // In these rows "ok" is the expected return value of getContacts(), "result" the expected
    // lastResult(), and "people" the expected describePeople() text.
    void contacts_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("people");
        // What describePeople() yields for person(7): id 7, kind 3, names, link, account type 2
        // and a red picture. It has to change together with person() and the field order there.
        const QString u7 = QStringLiteral("7|3|Имя|Фамилия|u7|red.png|2|red");
        QTest::newRow("empty contacts group") << "{\"status\": \"OK\", \"contacts\": {}}" << true << 0 << "";
        // The answer puts subscribers first, yet the expected order is contacts (7, 8),
        // my_subscribes (9), subscribers (7). Within contacts, key "b" comes before "a", so
        // sorting entries by key would break the row. The second 7 stays: duplicates are not
        // merged.
        QTest::newRow("groups in order, a person listed twice")
            << QStringLiteral("{\"status\": \"OK\", \"subscribers\": {\"z\": %1}, \"contacts\": {\"b\": %1, \"a\": %2}, \"my_subscribes\": {\"q\": %3}}")
                   .arg(person(7), person(8), person(9))
            << true << 0
            << u7 + QStringLiteral("; 8|3|Имя|Фамилия|u8|red.png|2|red; 9|3|Имя|Фамилия|u9|red.png|2|red; ") + u7;
        // Here contacts is an array and my_subscribes a string. Neither makes the call fail;
        // person 7 comes from subscribers alone.
        QTest::newRow("groups of another type are passed over")
            << QStringLiteral("{\"status\": \"OK\", \"contacts\": [%1], \"my_subscribes\": \"x\", \"subscribers\": {\"1\": %1}}").arg(person(7))
            << true << 0 << u7;
        // The ids "7" and 7.5, a missing id and an entry that is a bare number are each dropped
        // without failing the call. Only entry "5" is left.
        QTest::newRow("entries without an integer id are passed over")
            << QStringLiteral("{\"status\": \"OK\", \"contacts\": {\"1\": {\"contact_user\": \"7\"}, \"2\": {\"contact_user\": 7.5}, "
                              "\"3\": {\"contact_username\": \"x\"}, \"4\": 7, \"5\": %1}}").arg(person(7))
            << true << 0 << u7;
        // A wrong type empties the field but keeps the person. From [1, "2", 3.5, 4, null] the
        // integers 1 and 4 survive, and an object in place of the array gives no account types.
        QTest::newRow("absent and mistyped members stay empty")
            << "{\"status\": \"OK\", \"contacts\": {\"1\": {\"contact_user\": 5, \"contact_first_name\": 3, \"photo_link\": \"blue.png\", "
               "\"account_types\": [1, \"2\", 3.5, 4, null]}, \"2\": {\"contact_user\": 6, \"account_types\": {\"a\": 1}, \"photo_link\": \"green.png\"}}}"
            << true << 0 << "5|3||||blue.png|1,4|blue; 6|3||||green.png||green";
        // A picture that fails to load leaves a null image; the person, the link and the success
        // result are kept.
        QTest::newRow("pictures that are missing or no image")
            << "{\"status\": \"OK\", \"contacts\": {\"1\": {\"contact_user\": 1, \"photo_link\": \"broken.png\"}, "
               "\"2\": {\"contact_user\": 2, \"photo_link\": \"nobody.png\"}, \"3\": {\"contact_user\": 3, \"photo_link\": \"\"}, "
               "\"4\": {\"contact_user\": 4}}}"
            << true << 0 << "1|3||||broken.png||null; 2|3||||nobody.png||null; 3|3||||||null; 4|3||||||null";
        // Result 6 is a well-formed answer whose status is not OK. The following rows separate
        // that from 5, for text that is not JSON or has no usable status, and from 2, for an empty
        // body.
        QTest::newRow("refused") << QStringLiteral("{\"status\": \"FAIL\", \"contacts\": {\"1\": %1}}").arg(person(7)) << false << 6 << "";
        QTest::newRow("not json") << "<html>busy</html>" << false << 5 << "";
        QTest::newRow("no status") << QStringLiteral("{\"contacts\": {\"1\": %1}}").arg(person(7)) << false << 5 << "";
        QTest::newRow("array") << "[1]" << false << 5 << "";
        QTest::newRow("empty answer") << "" << false << 2 << "";
    }

    void contacts()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(int, result);
        QFETCH(QString, people);
        QVERIFY(m_web.reply(QStringLiteral("/api/contact/"), answer));
        auto client = m_web.client();
        // The list starts with one record on purpose. The rows expecting an empty text then prove
        // that getContacts() clears old content, on failure too; with an empty list they would
        // pass even if it were left untouched.
        QList<ContactInfo> list{ContactInfo()};
        QCOMPARE(client->getContacts(list), ok);
        QCOMPARE(client->lastResult(), result);
        QCOMPARE(describePeople(list), people);
        // Looks at the request from the simulator's side, confirming that it was a GET carrying
        // the account's token.
        const QJsonObject seen = m_web.waitRequest(QStringLiteral("/api/contact/"));
        QCOMPARE(seen.value(QStringLiteral("method")).toString(), QStringLiteral("GET"));
        QCOMPARE(seen.value(QStringLiteral("auth")).toString(), WebSimFixture::token());
    }

    void truncatedContactsAnswer()
    {
        QVERIFY(m_web.command(QStringLiteral("reply /api/contact/ 200 short {\"status\": \"OK\", \"contacts\": {}}")));
        auto client = m_web.client();
        QList<ContactInfo> list{ContactInfo()};
        QVERIFY(!client->getContacts(list));
        // A contacts answer cut short gives 1 and marks the connection as failed, whereas the same
        // cut in a chat answer gives 4, as truncatedChatsAnswer() expects.
        QCOMPARE(client->lastResult(), 1);
        QVERIFY(list.isEmpty());
        QVERIFY(client->connectionError());
    }

    // Each avatar is fetched from the service's avatar folder, with the account's token.
    void avatarRequests()
    {
        QVERIFY(m_web.reply(QStringLiteral("/api/contact/"),
                            "{\"status\": \"OK\", \"contacts\": {\"1\": {\"contact_user\": 1, \"photo_link\": \"users/blue.png\"}, "
                            "\"2\": {\"contact_user\": 2, \"photo_link\": \"\"}}}"));
        auto client = m_web.client();
        QList<ContactInfo> list;
        QVERIFY(client->getContacts(list));
        QCOMPARE(describePeople(list), QStringLiteral("1|3||||users/blue.png||blue; 2|3||||||null"));
        const QJsonObject first = m_web.waitRequest(QStringLiteral("/avatar/users/blue.png"));
        QCOMPARE(first.value(QStringLiteral("auth")).toString(), WebSimFixture::token());
        // The second person has an empty link, and a request is still expected for the bare avatar
        // folder. The picture stays null and, as the next check shows, the connection is not
        // marked as failed.
        QVERIFY(!m_web.waitRequest(QStringLiteral("/avatar/")).isEmpty());
        QVERIFY(!client->connectionError());
    }

    // Rows with chatId 0 ask for the whole list, wrapped in "results"; another id asks for one
    // chat, returned as a bare object. In the expected texts kind 1 is an open chat, 2 a closed
    // one and -1 one whose "opened" is not a boolean.
    void chats_data()
    {
        QTest::addColumn<qint64>("chatId");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("chats");
        // %SIM% stands for the simulator's address.
        const QString pic = QStringLiteral("\"picture\": \"%SIM%/media/green.png\"");
        // Although 42 appears in users, unreaded and readed, an open chat reports unread -1, own
        // value 0, last read 0 and no members.
        QTest::newRow("open chat ignores its members")
            << qint64(0) << QStringLiteral("{\"results\": [{\"id\": 3, \"name\": \"Семья\", %1, \"opened\": true, \"users\": {\"42\": 1}, "
                                           "\"unreaded\": {\"42\": 1}, \"readed\": {\"42\": 9}}]}").arg(pic)
            << 200 << true << 0 << "3|1|Семья|-1|0|0||green";
        // Key 42 is the account's own id. Chat 4 takes own value 3 and last read 55 from it, and
        // its presence under unreaded, even with value 0, gives -1. Chat 5 lists only 9 there, so
        // unread is 0. Members follow the answer's order, and the key "x" becomes member 0.
        QTest::newRow("closed chats with members")
            << qint64(0)
            << QStringLiteral("{\"results\": [{\"id\": 4, \"name\": \"Врачи\", %1, \"opened\": false, \"users\": {\"9\": 0, \"42\": 3, \"x\": 1}, "
                              "\"readed\": {\"9\": 77, \"42\": 55}, \"unreaded\": {\"42\": 0}}, "
                              "{\"id\": 5, \"name\": \"Друзья\", %1, \"opened\": false, \"users\": {\"42\": 1}, \"readed\": {\"9\": 4}, \"unreaded\": {\"9\": 2}}]}")
                   .arg(pic)
            << 200 << true << 0 << "4|2|Врачи|-1|3|55|9,42,0|green; 5|2|Друзья|0|1|0|42|green";
        // In chat 6 the key 42 still makes a member, though its value "3" is a string and counts
        // as 0. In chat 7 users is an array, so there are no members either.
        QTest::newRow("own values that are no integers stay 0")
            << qint64(0)
            << QStringLiteral("{\"results\": [{\"id\": 6, \"name\": \"n\", %1, \"opened\": false, \"users\": {\"42\": \"3\"}, "
                              "\"readed\": {\"42\": 5.5}, \"unreaded\": [42]}, "
                              "{\"id\": 7, \"name\": \"m\", %1, \"opened\": false, \"users\": [42], \"readed\": 3}]}").arg(pic)
            << 200 << true << 0 << "6|2|n|0|0|0|42|green; 7|2|m|0|0|0||green";
        // Only a boolean true in "deleted" removes a chat: 1 goes, 2 and 3 ("yes") stay. An entry
        // also needs an integer id, a text name and a picture member, which drops "4", 5, 6, 7.5,
        // 8 and null. Chats 9 and 10 have no boolean "opened", hence kind -1.
        QTest::newRow("deleted and incomplete chats")
            << qint64(0)
            << QStringLiteral("{\"results\": [{\"id\": 1, \"name\": \"a\", %1, \"opened\": true, \"deleted\": true}, "
                              "{\"id\": 2, \"name\": \"b\", %1, \"opened\": true, \"deleted\": false}, "
                              "{\"id\": 3, \"name\": \"c\", %1, \"opened\": true, \"deleted\": \"yes\"}, "
                              "{\"id\": \"4\", \"name\": \"d\", %1, \"opened\": true}, {\"id\": 5, \"name\": 5, %1}, "
                              "{\"id\": 6, \"name\": \"f\", \"opened\": true}, {\"id\": 7.5, \"name\": \"g\", %1}, 8, null, "
                              "{\"id\": 9, \"name\": \"i\", %1, \"opened\": \"true\"}, {\"id\": 10, \"name\": \"j\", %1}]}").arg(pic)
            << 200 << true << 0 << "2|1|b|-1|0|0||green; 3|1|c|-1|0|0||green; 9|-1|i|0|0|0||green; 10|-1|j|0|0|0||green";
        // A picture member has to be present, but it need not load: these four chats are kept with
        // a null image, even the one with an empty address.
        QTest::newRow("pictures: missing, no image, not a web address")
            << qint64(0)
            << "{\"results\": [{\"id\": 1, \"name\": \"a\", \"picture\": \"%SIM%/media/gone.png\", \"opened\": true}, "
               "{\"id\": 2, \"name\": \"b\", \"picture\": \"%SIM%/media/broken.png\", \"opened\": true}, "
               "{\"id\": 3, \"name\": \"c\", \"picture\": \"file:///etc/hostname\", \"opened\": true}, "
               "{\"id\": 4, \"name\": \"d\", \"picture\": \"\", \"opened\": true}]}"
            << 200 << true << 0 << "1|1|a|-1|0|0||null; 2|1|b|-1|0|0||null; 3|1|c|-1|0|0||null; 4|1|d|-1|0|0||null";
        // Valid JSON of an unexpected shape counts as success with no chats, here and in the next
        // two rows. Only an HTTP error, an unparsable body, a bare string or an empty body makes
        // getChats() fail.
        QTest::newRow("results missing") << qint64(0) << "{\"count\": 0}" << 200 << true << 0 << "";
        QTest::newRow("results an object") << qint64(0) << QStringLiteral("{\"results\": {\"id\": 1, \"name\": \"a\", %1}}").arg(pic)
                                           << 200 << true << 0 << "";
        QTest::newRow("answer an array") << qint64(0) << QStringLiteral("[{\"id\": 1, \"name\": \"a\", %1}]").arg(pic) << 200 << true << 0 << "";
        QTest::newRow("one chat") << qint64(7) << QStringLiteral("{\"id\": 7, \"name\": \"Семья\", %1, \"opened\": false, \"users\": {\"42\": 2}}").arg(pic)
                                  << 200 << true << 0 << "7|2|Семья|0|2|0|42|green";
        QTest::newRow("one chat, deleted") << qint64(7) << QStringLiteral("{\"id\": 7, \"name\": \"a\", %1, \"deleted\": true}").arg(pic)
                                           << 200 << true << 0 << "";
        QTest::newRow("one chat, malformed") << qint64(7) << "[7]" << 200 << true << 0 << "";
        QTest::newRow("not found") << qint64(7) << "{\"detail\": \"not found\"}" << 404 << false << 6 << "";
        QTest::newRow("server error") << qint64(0) << "<html>oops</html>" << 500 << false << 6 << "";
        QTest::newRow("not json") << qint64(0) << "{\"results\": [" << 200 << false << 5 << "";
        QTest::newRow("a string") << qint64(0) << "\"results\"" << 200 << false << 5 << "";
        // An empty chat answer gives 3, where the contacts request reports 2 for the same case.
        QTest::newRow("no content") << qint64(0) << "" << 200 << false << 3 << "";
    }

    void chats()
    {
        QFETCH(qint64, chatId);
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(bool, ok);
        QFETCH(int, result);
        QFETCH(QString, chats);
        const QString path = chatId == 0 ? QStringLiteral("/core/api/chat/") : QStringLiteral("/core/api/chat/%1/").arg(chatId);
        // Qt Test calls the data function before init(), when the simulator's address is not yet
        // known, so the rows hold a placeholder that is filled in here. The replacement works on a
        // copy because replace() changes its string in place.
        QVERIFY(m_web.reply(path, QString(answer).replace(QLatin1String("%SIM%"), m_web.url()), status));
        auto client = m_web.client();
        QList<ContactInfo> list{ContactInfo()};
        QCOMPARE(client->getChats(list, chatId), ok);
        QCOMPARE(client->lastResult(), result);
        QCOMPARE(describeChats(list), chats);
        QCOMPARE(m_web.waitRequest(path).value(QStringLiteral("auth")).toString(), WebSimFixture::token());
        // Header mode: whatever the answer, the connection state is not touched.
        QVERIFY(!client->connectionError());
    }

    void truncatedChatsAnswer()
    {
        QVERIFY(m_web.command(QStringLiteral("reply /core/api/chat/ 200 short {\"results\": []}")));
        auto client = m_web.client();
        QList<ContactInfo> list{ContactInfo()};
        QVERIFY(!client->getChats(list, 0));
        QCOMPARE(client->lastResult(), 4);
        QVERIFY(list.isEmpty());
    }

    // The simulator's own chats: an open one and a closed one of which the account is a member.
    void defaultChatsAndPictures()
    {
        // Nothing is scripted here, so the simulator answers with its built-in data; changing that
        // data means changing these expectations.
        auto client = m_web.client();
        QList<ContactInfo> list;
        QVERIFY(client->getChats(list, 0));
        QCOMPARE(describeChats(list), QStringLiteral("100|1|Семья|-1|0|0||green; 101|2|Врачи|0|1|55|42,9|white"));
        QVERIFY(client->getChats(list, 101));
        QCOMPARE(describeChats(list), QStringLiteral("101|2|Врачи|0|1|55|42,9|white"));
        // The list still holds chat 101 from the call before, so the emptiness check shows that a
        // failed request clears it.
        QVERIFY(!client->getChats(list, 102));
        QVERIFY(list.isEmpty());
        QVERIFY(client->getContacts(list));
        QCOMPARE(describePeople(list), QStringLiteral("7|3|Иван|Петров|ivan|red.png|1,3|red; 8|3|Ольга||olga|blue.png||blue"));
    }

    void pictureAddress_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("fetched");
        // Only the scheme may change, and only between lower-case http and https: host and path
        // are kept. Upper-case schemes on either side, relative addresses and empty ones come back
        // as they were.
        QTest::newRow("to https") << "https://srv.example" << "http://cdn.example/a.png" << "https://cdn.example/a.png";
        QTest::newRow("to http") << "http://srv.example" << "https://cdn.example/a.png" << "http://cdn.example/a.png";
        QTest::newRow("same scheme, https") << "https://srv.example" << "https://cdn.example/a.png" << "https://cdn.example/a.png";
        QTest::newRow("same scheme, http") << "http://srv.example" << "http://cdn.example/a.png" << "http://cdn.example/a.png";
        QTest::newRow("upper-case scheme kept") << "https://srv.example" << "HTTP://cdn.example/a.png" << "HTTP://cdn.example/a.png";
        QTest::newRow("upper-case service kept") << "HTTPS://srv.example" << "http://cdn.example/a.png" << "http://cdn.example/a.png";
        QTest::newRow("relative kept") << "https://srv.example" << "media/a.png" << "media/a.png";
        QTest::newRow("empty") << "https://srv.example" << "" << "";
    }

    void pictureAddress()
    {
        QFETCH(QString, service);
        QFETCH(QString, picture);
        QFETCH(QString, fetched);
        // The picture goes first and the service second, the reverse of the column order. Both are
        // strings, so swapping them would still compile.
        QCOMPARE(WebService::pictureAddress(picture, service), fetched);
    }

    // The service speaks http, the answer names an https picture: it is fetched over http.
    void pictureSchemeFollowsTheService()
    {
        QString address = m_web.url();
        address.replace(QLatin1String("http://"), QLatin1String("https://"));
        QVERIFY(m_web.reply(QStringLiteral("/core/api/chat/"),
                            QStringLiteral("{\"results\": [{\"id\": 1, \"name\": \"a\", \"picture\": \"%1/media/blue.png\", \"opened\": true}]}").arg(address)));
        auto client = m_web.client();
        QList<ContactInfo> list;
        QVERIFY(client->getChats(list, 0));
        QCOMPARE(describeChats(list), QStringLiteral("1|1|a|-1|0|0||blue"));
        // The record keeps the https address from the answer; the scheme is swapped for the
        // download alone.
        QCOMPARE(list.first().photoLink, address + QStringLiteral("/media/blue.png"));
        QVERIFY(!m_web.waitRequest(QStringLiteral("/media/blue.png")).isEmpty());
    }

    // A picture on another host gets no token; the service's own pictures do.
    void foreignPictureWithoutToken()
    {
        // A second simulator plays the other host. It keeps its own request record, so what was
        // sent to each side can be checked separately.
        WebSimFixture foreign;
        QVERIFY(foreign.start());
        QVERIFY(m_web.reply(QStringLiteral("/core/api/chat/"),
                            QStringLiteral("{\"results\": [{\"id\": 1, \"name\": \"a\", \"picture\": \"%1/media/red.png\", \"opened\": true}, "
                                           "{\"id\": 2, \"name\": \"b\", \"picture\": \"%2/media/blue.png\", \"opened\": true}]}")
                                .arg(foreign.url(), m_web.url())));
        auto client = m_web.client();
        QList<ContactInfo> list;
        QVERIFY(client->getChats(list, 0));
        QCOMPARE(describeChats(list), QStringLiteral("1|1|a|-1|0|0||red; 2|1|b|-1|0|0||blue"));
        const QJsonObject away = foreign.waitRequest(QStringLiteral("/media/red.png"));
        QVERIFY(!away.isEmpty());
        // isNull() is true for a JSON null but not for a missing key, so the simulator has to
        // record "auth" explicitly as null when no token arrives. The check above makes sure there
        // was a request at all.
        QVERIFY(away.value(QStringLiteral("auth")).isNull());
        QCOMPARE(m_web.waitRequest(QStringLiteral("/media/blue.png")).value(QStringLiteral("auth")).toString(), WebSimFixture::token());
    }

    // Each directory request and each picture writes its request line behind the request id.
    void requestLinesInTheLog()
    {
        // An OK status without "data" makes getNewsFeeds() fail after its request, which produces
        // the last log line looked for below.
        QVERIFY(m_web.reply(QStringLiteral("/api/news/channels"), QStringLiteral("{\"status\": \"OK\"}")));
        QTemporaryDir dir;
        CLogger logger;
        QVERIFY(logger.Open(dir.path(), QStringLiteral("web.log"), 15));
        {
            // The inner scope ends the client's life, with its logger detached, before the log is
            // closed and read.
            auto client = m_web.client();
            client->setLogger(&logger);
            QList<ContactInfo> list;
            QList<NewsFeedInfo> feeds;
            QVERIFY(client->getContacts(list));
            QVERIFY(client->getChats(list, 101));
            QVERIFY(!client->getNewsFeeds(feeds));
            client->setLogger(nullptr);
        }
        logger.Close();
        QFile file(dir.path() + QStringLiteral("/web.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The request id is eight upper-case hex digits in square brackets, followed by a space.
        const QString id = QStringLiteral("\\[[0-9A-F]{8}\\] ");
        // The address contains dots, which a regular expression would otherwise match against any
        // character.
        const QString host = QRegularExpression::escape(m_web.url());
        for (const QString &pattern : {id + QStringLiteral("WebService\\.Список контактов: GET на хост '%1/api/contact/'\\n").arg(host),
                                       id + QStringLiteral("WebService\\.Список контактов: GET картинки на хост '%1/avatar/red\\.png'\\n").arg(host),
                                       id + QStringLiteral("WebService\\.Список чатов: GET на хост '%1/core/api/chat/101/'\\n").arg(host),
                                       id + QStringLiteral("WebService\\.Список чатов: GET картинки на хост '%1/media/white\\.png'\\n").arg(host),
                                       id + QStringLiteral("WebService\\.Список новостных лент: GET на хост '%1/api/news/channels'\\n").arg(host),
                                       id + QStringLiteral("WebService\\.Список новостных лент: не найден ключ 'data'\\n")})
            QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(pattern + QStringLiteral("\n") + text));
        QVERIFY(!text.contains(QStringLiteral("tok-0123456789abcdef")));
    }

    void refusedBeforeAnyRequest()
    {
        WebService idle(QStringLiteral("chat"), nullptr);
        QList<ContactInfo> list{ContactInfo()};
        QVERIFY(!idle.getContacts(list));
        QVERIFY(!idle.getChats(list, 0));
        // Unlike the other tests, this one asks the fixture for a client with false, and that
        // client is expected to refuse both calls.
        auto client = m_web.client(false);
        QVERIFY(!client->getContacts(list));
        QVERIFY(!client->getChats(list, 5));
        // A refusal before any request leaves the list alone, so the initial record is still
        // there. Requests that are sent and then fail clear it.
        QCOMPARE(list.size(), 1);
        // Gives a request sent by mistake time to reach the simulator; counting at once could miss
        // it.
        QTest::qWait(100);
        QCOMPARE(m_web.requestCount(), 0);
    }

    // The record travels in a QVariant under its own name, picture included.
    void recordInVariant()
    {
        ContactInfo chat;
        chat.id = 5;
        chat.memberIds = {1, 2};
        chat.photo = QImage(2, 2, QImage::Format_RGB32);
        chat.photo.fill(Qt::red);
        chat.type = ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
        const QVariant value = QVariant::fromValue(chat);
        // The type name is compared as text, so renaming the record or registering it under
        // another name fails here.
        QCOMPARE(QByteArray(value.typeName()), QByteArray("ContactInfo"));
        const ContactInfo back = value.value<ContactInfo>();
        // The comparison covers what describeChats() prints: the id, kind, names, counters,
        // members "1,2" and the red first pixel. Fields it leaves out are not checked.
        QCOMPARE(describeChats({back}), describeChats({chat}));
    }
};

// Creates a core application without a GUI, which is enough for QImage. The .moc include after it
// is needed because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWebServiceContacts)
#include "tst_webservicecontacts.moc"
