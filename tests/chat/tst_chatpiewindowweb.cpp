// The sector keyboard against the web-service simulator on loopback: a message typed on the
// sectors goes out with the whole 64-bit id of the chat or person and the typed text (smiley
// tokens included), the sectors' application events carry their arguments, and typing sends no
// typing notice.
#include <QtTest>

#include <memory>

#include "chatpiewindowproceed.h"
#include "keyboardwebfixture.h"
#include "simevents.h"

namespace {

constexpr int RUSSIAN = 0;
// Ids that need more than 32 bits.
constexpr qint64 CHAT = Q_INT64_C(4294967396);
constexpr qint64 PERSON = Q_INT64_C(8589934597);

} // namespace

class TestChatPieWindowWeb : public QObject, private KeyboardWebFixture<ChatPieWindowProceed>
{
    Q_OBJECT

private:

    void show(qint64 contact, int kind, const QString &parked = QString())
    {
        m_hub->m_currentContactId = contact;
        m_hub->m_currentContactType = kind;
        if (!parked.isEmpty())
            m_hub->m_interruptedMessages[m_hub->currentConversation()] = parked;
        m_proceed->prepareBeforeShow();
    }
    void choose(const QList<int> &ids)
    {
        for (int id : ids)
            m_proceed->onAfterButtonClick(id);
    }

private slots:
    void init()
    {
        setUpKeyboard(this, QStringLiteral("chatpiewindow.qml"),
                      [](FakeHub &hub) { hub.m_config.language = RUSSIAN; });
    }
    void cleanup() { tearDownKeyboard(this); }

    void sendsWithTheWholeId_data();
    void sendsWithTheWholeId();
    void sectorEvents_data();
    void sectorEvents();
    void forwardedNoteLeftAlone();
};

void TestChatPieWindowWeb::sendsWithTheWholeId_data()
{
    QTest::addColumn<qint64>("contact");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::newRow("open chat") << CHAT << 1 << "chat_id";
    QTest::newRow("closed chat") << CHAT << 2 << "chat_id";
    QTest::newRow("person") << PERSON << 3 << "to_user_id";
}

void TestChatPieWindowWeb::sendsWithTheWholeId()
{
    QFETCH(qint64, contact);
    QFETCH(int, kind);
    QFETCH(QString, field);
    show(contact, kind, QStringLiteral("{Smile2}"));
    // The restored text brings one typing notice; typing on the sectors brings none.
    choose({3, 4, 6, 3, 1, 1});
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("{smile2}П А"));
    choose({0});
    const QJsonObject form = m_web.waitRequest("/api/write_message/").value("form").toObject();
    QCOMPARE(form.value(field).toString(), QString::number(contact));
    QCOMPARE(form.value("message").toString(), QStringLiteral("{smile2}П А"));
    QCOMPARE(m_web.requestCount("/api/predict/"), 1);
    QVERIFY(m_proceed->getInputText().isEmpty());
    QVERIFY(m_hub->m_interruptedMessages.value(m_hub->currentConversation()).isEmpty());
    // An empty message sends nothing: still the one message.
    choose({0});
    QTest::qWait(300);
    QCOMPARE(m_web.requestCount("/api/write_message/"), 1);
}

// Unlike the matrix keyboard, sending here leaves the notes as they are, also once the server
// has taken the message.
void TestChatPieWindowWeb::forwardedNoteLeftAlone()
{
    m_hub->m_notesManager.Add(QStringLiteral("ЗАМЕТКА"));
    m_hub->m_interruptedNotes[{ConversationKey::CHAT, CHAT}] = QStringLiteral("ЗАМЕТКА");
    show(CHAT, 1, QStringLiteral("ЗАМЕТКА"));
    choose({0});
    QCOMPARE(m_web.waitRequest("/api/write_message/").value("form").toObject().value("message").toString(),
             QStringLiteral("ЗАМЕТКА"));
    QTRY_VERIFY(m_hub->m_sentMessages.isEmpty());
    QVERIFY(m_hub->m_notesManager.Exists(QStringLiteral("ЗАМЕТКА")));
    QCOMPARE(m_hub->m_interruptedNotes.value(m_hub->currentConversation()), QStringLiteral("ЗАМЕТКА"));
}

void TestChatPieWindowWeb::sectorEvents_data()
{
    QTest::addColumn<QList<int>>("chosen");
    // Each event as "code {json of its arguments}", in order; every case ends with an erase on "ab"
    // changed by the steps, so no event can hide between them.
    QTest::addColumn<QStringList>("events");
    const auto group = [](int n) {
        return QStringLiteral("3002 {\"subscreen\":%1,\"to_window\":7,\"window\":7}").arg(n);
    };
    const auto erased = [](const QString &text) {
        return QStringLiteral("3001 {\"text\":\"%1\",\"window\":7}").arg(text);
    };
    QTest::newRow("open a group") << QList<int>{3} << QStringList{group(3), erased("ab")};
    QTest::newRow("back") << QList<int>{3, 0} << QStringList{group(3), group(0), erased("ab")};
    QTest::newRow("letter") << QList<int>{3, 4}
                            << QStringList{group(3), "3003 {\"stimulId\":4,\"stimulText\":\"П\",\"window\":7}",
                                           erased("abП")};
    QTest::newRow("blank") << QList<int>{6, 3}
                           << QStringList{group(6), "3003 {\"stimulId\":3,\"stimulText\":\" \",\"window\":7}",
                                          erased("ab ")};
    QTest::newRow("erase in a group") << QList<int>{2, 7} << QStringList{group(2), erased("ab"), erased("a")};
    QTest::newRow("send") << QList<int>{0} << QStringList{erased("")};
    QTest::newRow("no such sector") << QList<int>{8} << QStringList{erased("ab")};
}

void TestChatPieWindowWeb::sectorEvents()
{
    QFETCH(QList<int>, chosen);
    QFETCH(QStringList, events);
    show(CHAT, 1);
    m_proceed->m_message = BaseChatWindowProceed::cutParkedText("ab");
    choose(chosen);
    choose({7});
    QStringList seen;
    for (QString &event : events) {
        // The client names itself in every event; the objects compare in key order.
        QJsonObject expected = QJsonDocument::fromJson(event.section(' ', 1).toUtf8()).object();
        expected.insert("source", "chat");
        event = event.section(' ', 0, 0) + " " + QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact));
        const QList<SimEvent> next = simEventsIn({m_web.sim().waitForLine(QRegularExpression("^EVENT "))});
        QVERIFY2(!next.isEmpty(), qPrintable(event));
        seen << QString::number(next.first().code) + " "
                    + QString::fromUtf8(QJsonDocument(next.first().arguments).toJson(QJsonDocument::Compact));
    }
    QCOMPARE(seen, events);
}

QTEST_MAIN(TestChatPieWindowWeb)
#include "tst_chatpiewindowweb.moc"
