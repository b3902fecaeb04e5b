// The contacts, history and feed controllers against the web-service simulator on loopback, with a
// small data file: what the client reads reaches the screens' lines and cells as the characters
// typed, and the history and news requests carry 64-bit ids in full.
#include <QStringListModel>
#include <QTextDocument>
#include <QtTest>

#include "../common/websimfixture.h"
#include "contactswindowproceed.h"
#include "newsfeedwindowproceed.h"
#include "screenhub.h"
#include "viewmessageswindowproceed.h"

// Runs the client against a simulator started afresh for each test and follows the data from the
// web answer to what a screen controller holds. Contacts and chats are fetched by calls that fill
// a list before they return; the list is then put on the hub and drawn. History and news are asked
// for by prepareBeforeShow() and arrive later through a client signal, which the test connects to
// the controller. The ScreenHub records the calls made to the screen, so a cell is compared as the
// text of its call.
class TestContactsOnline : public QObject
{
    Q_OBJECT

private:
    WebSimFixture m_web;

private slots:
    // Qt Test runs this before each test function, so a chat made on the simulator by one test is
    // gone in the next. If the start fails, the test function is not run.
    void init()
    {
        const QString data = QString::fromLocal8Bit(qgetenv("TESSALINE_TEST_DATA")) + "/websim/contacts_news.json";
        QVERIFY(m_web.start({"--data", data}));
    }
    void cleanup() { m_web.stop(); }

    void contactsAndChatsReachTheCells()
    {
        auto client = m_web.client();
        ScreenHub hub;
        ContactInfo notepad;
        notepad.id = qint64(ContactsWindowProceed::NOTEPAD_ID);
        notepad.firstName = QStringLiteral("Блокнот");
        QList<ContactInfo> people, chats;
        QVERIFY(client->getContacts(people));
        QVERIFY(client->getChats(chats, 0));
        // The order fixes the cells and the photo numbers checked below: the notepad in cell 0,
        // two people in 1 and 2, the chat in 3.
        hub.m_contacts = QList<ContactInfo>{notepad} + people + chats;
        QCOMPARE(hub.m_contacts.size(), 4);
        ContactsWindowProceed proceed(&hub, hub.m_contacts);
        proceed.drawPage(0);
        const QStringList cells = hub.screenCalls("setButton").mid(0, 4);
        QCOMPARE(cells.at(1), QStringLiteral("callScreen:setButton(1,true,0,0,<b>Bold</b> & Co,image://contactsimageprovider/1)"));
        QCOMPARE(cells.at(2), QStringLiteral("callScreen:setButton(2,true,0,0,Ольга,image://contactsimageprovider/2)"));
        QVERIFY(cells.at(3).contains("lines</i>,image://contactsimageprovider/3)"));
        // The photos' colours in the provider; a photo that is no picture gives a null image.
        QCOMPARE(hub.m_contactsImages.images.at(1).pixelColor(0, 0), QColor(Qt::red));
        // The unreadable photo still takes its number; otherwise the green one would move from 3
        // to 2 and the cells would show the wrong faces.
        QVERIFY(hub.m_contactsImages.images.at(2).isNull());
        QCOMPARE(hub.m_contactsImages.images.at(3).pixelColor(0, 0), QColor(Qt::green));
        // 4294967303 is 2^32 + 7, so an id cut to 32 bits would read 7, which is the id of the
        // chat in the data file.
        QCOMPARE(proceed.m_pages[0][1].contact.id, 4294967303LL);
    }

    // A chat the server makes for a message to a person lies over the data file's chats: it is
    // listed after them and can be read by its id.
    void madeChatOverTheDataFile()
    {
        auto client = m_web.client();
        // The spy has to exist before the message is written: the signal is counted straight after
        // writeMessage() returns, with no wait in between.
        QSignalSpy toChat(client.get(), &WebService::messageSentToChat);
        QVERIFY(client->writeMessage(8, 1, QStringLiteral("привет"), ContactInfo::CONTACT_TYPE_PERSON));
        QCOMPARE(toChat.size(), 1);
        const qint64 made = toChat.first().first().toLongLong();

        QList<ContactInfo> chats;
        QVERIFY(client->getChats(chats, 0));
        QCOMPARE(chats.size(), 2);
        QCOMPARE(chats.at(0).id, qint64(7));
        QCOMPARE(chats.at(1).id, made);
        QCOMPARE(chats.at(1).memberIds, (QVector<qint64>{42, 8}));

        QList<ContactInfo> one;
        // An id of 0 lists the chats, as above; another id asks for that one chat.
        QVERIFY(client->getChats(one, made));
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first().memberIds, chats.at(1).memberIds);
        QVERIFY(client->getChats(one, 7));
        QCOMPARE(one.first().userName, QStringLiteral("Seven <i>lines</i>"));
    }

    void historyOfA64BitId()
    {
        auto client = m_web.client();
        ScreenHub hub;
        hub.m_webService = client.get();
        hub.m_currentContactId = 4294967303LL;
        hub.m_currentContactType = ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
        ViewMessagesWindowProceed proceed(&hub);
        // Connected before the request goes out, so the answer cannot come before there is a
        // receiver. Without this link the model would stay empty.
        connect(client.get(), &WebService::onNewMessages, this,
                [&proceed](QList<ContactMessage> messages) { proceed.onNewMessages(messages); });
        proceed.prepareBeforeShow();
        const QJsonObject request = m_web.waitRequest("/core/api/messages_inchat/");
        // The closing & pins the end of the number: an id cut to its low 32 bits would give
        // chat_id=7& instead.
        QVERIFY(request.value("query").toString().contains("chat_id=4294967303&"));
        QTRY_COMPARE(proceed.m_model->stringList().size(), 1);
        // The client writes chat texts in capitals.
        const QString line = proceed.m_model->stringList().first();
        QVERIFY2(line.contains("&lt;b&gt;Bold&lt;/b&gt;"), qPrintable(line));
        QVERIFY2(line.contains("&lt;B&gt;&amp;&lt;/B&gt;"), qPrintable(line));
        QVERIFY2(!line.contains("not for the other"), qPrintable(line));
        // The line shows the characters as typed.
        QTextDocument shown;
        // Reading the line back as rich text turns the escapes into characters again; unescaped
        // tags would vanish here as formatting.
        shown.setHtml(line);
        QVERIFY2(shown.toPlainText().contains("<b>Bold</b>"), qPrintable(shown.toPlainText()));
        QVERIFY(shown.toPlainText().contains("A <B>&</B>"));
    }

    void newsOfA64BitFeed()
    {
        auto client = m_web.client();
        ScreenHub hub;
        hub.m_webService = client.get();
        // This is 2^32 + 2, so a cut id would ask for channel=2.
        hub.m_currentNewsFeedId = 4294967298LL;
        NewsFeedWindowProceed proceed(&hub);
        connect(client.get(), &WebService::onNewsFeedMessages, this,
                [&proceed](QList<NewsMessage> news) { proceed.onNewsFeedMessages(news); });
        proceed.prepareBeforeShow();
        const QJsonObject request = m_web.waitRequest("/api/news/get");
        QVERIFY(request.value("query").toString().startsWith("channel=4294967298&"));
        QTRY_COMPARE(proceed.m_model->stringList().size(), 1);
        const QString line = proceed.m_model->stringList().first();
        // Only the bold date and the <br> made from the line break are markup; the feed's own tags
        // are escaped. Read back below, the <br> becomes \n.
        QCOMPARE(line, QStringLiteral("<b>(2026-01-02 10:30):</b> x &lt;b&gt;&amp;&lt;/b&gt;<br>y"));
        QTextDocument shown;
        shown.setHtml(line);
        QCOMPARE(shown.toPlainText(), QStringLiteral("(2026-01-02 10:30): x <b>&</b>\ny"));
        QCOMPARE(hub.calls({"changeWriteButtonState"}), QStringList{"changeWriteButtonState(true)"});
        QCOMPARE(proceed.m_items.first().urlShowTime, 3);
    }
};

QTEST_GUILESS_MAIN(TestContactsOnline)
#include "tst_contactsonline.moc"
