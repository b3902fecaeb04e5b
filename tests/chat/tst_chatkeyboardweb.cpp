// The matrix chat keyboard against the web-service simulator on loopback: typing notices and the
// completions they bring, sending with the whole 64-bit id, the sent line in the message panel, and
// a refused message that comes back to the input with its forwarded note kept.
#include <QtTest>

#include <memory>

#include "chatwindowproceed.h"
#include "keyboardsignsholder.h"
#include "keyboardwebfixture.h"

namespace {

constexpr int RUSSIAN = 0;
// An open chat whose id needs more than 32 bits.
constexpr qint64 CHAT = Q_INT64_C(4294967396);

int letterCell(const QString &caption)
{
    const KeyboardSignsHolder::Layout layout = KeyboardSignsHolder().getChatKeyboard(RUSSIAN);
    for (int i = 0; i < layout.size(); ++i) {
        if (layout.at(i).text == caption)
            return i;
    }
    return -1;
}

} // namespace

class TestChatKeyboardWeb : public QObject, private KeyboardWebFixture<ChatWindowProceed>
{
    Q_OBJECT

private:

    void choose(int id) { m_proceed->onAfterButtonClick(id); }
    QString caption(int id) { return m_screen->call("getBtnText", {id}).toString(); }

private slots:
    void init()
    {
        setUpKeyboard(this, QStringLiteral("chatwindow.qml"), [](FakeHub &hub) {
            hub.m_config.language = RUSSIAN;
            hub.m_currentContactId = CHAT;
            hub.m_currentContactType = 1;
        });
        if (QTest::currentTestFailed())
            return;
        // The predictions come back to the shown screen too.
        ChatWindowProceed *p = m_proceed.get();
        connect(m_client.get(), &WebService::onPredictsReceived, this,
                [p](QStringList predicts, bool end, QString word) { p->onPredictsReceived(predicts, end, word); });
        m_proceed->prepareBeforeShow();
    }
    void cleanup() { tearDownKeyboard(this); }

    void typingDrawsCompletions();
    void sendsWithTheWholeId();
    void refusedMessageComesBack();
    void refusedAfterTypingOn();
    void cellEvents_data();
    void cellEvents();
};

void TestChatKeyboardWeb::typingDrawsCompletions()
{
    choose(letterCell("П"));
    QCOMPARE(m_web.waitRequest("/api/predict/").value("form").toObject().value("string").toString(), QStringLiteral("П"));
    QTRY_COMPARE(caption(0), QStringLiteral("ПРИВЕТ"));
    choose(letterCell("Р"));
    QCOMPARE(m_web.waitRequest("/api/predict/").value("form").toObject().value("string").toString(), QStringLiteral("ПР"));
    // Captions of both answers read alike; the word tells them apart.
    QTRY_COMPARE(m_proceed->m_predictWord, QStringLiteral("ПР"));
    QCOMPARE(m_proceed->m_predicts, (QStringList{"ИВЕТ", "ИВЕТСТВУЮ", "ОСТИ", "ОШУ"}));
    QCOMPARE(caption(18), QStringLiteral("ПРОСТИ"));
    // The completion alone goes into the message.
    choose(18);
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("ПРОСТИ"));
}

void TestChatKeyboardWeb::sendsWithTheWholeId()
{
    m_proceed->addLetterToMessage("ДА");
    choose(letterCell("П"));
    choose(43);
    const QJsonObject form = m_web.waitRequest("/api/write_message/").value("form").toObject();
    QCOMPARE(form.value("chat_id").toString(), QString::number(CHAT));
    QCOMPARE(form.value("message").toString(), QStringLiteral("ДАП"));
    QVERIFY(m_proceed->getInputText().isEmpty());
    QVERIFY(m_hub->m_interruptedMessages.value(m_hub->currentConversation()).isEmpty());
    // Accepted: the panel shows the sent line from the history.
    QTRY_VERIFY(shownLines().join("\n").contains(QStringLiteral("ДАП")));
}

// Typing goes on before the refusal arrives: the refused text comes back in front of what was typed
// since, on the screen and parked, and stays there as typing goes on.
void TestChatKeyboardWeb::refusedAfterTypingOn()
{
    m_hub->m_interruptedMessages[m_hub->currentConversation()] = QStringLiteral("ПЕРВОЕ");
    m_proceed->prepareBeforeShow();
    QVERIFY(m_web.reply("/api/write_message/", "{\"status\": \"FAIL\"}"));
    choose(43);
    choose(letterCell("Д"));
    choose(letterCell("А"));
    QTRY_COMPARE(m_proceed->getInputText(), QStringLiteral("ПЕРВОЕ ДА"));
    QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), QStringLiteral("ПЕРВОЕ ДА"));
    choose(letterCell("Р"));
    QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), QStringLiteral("ПЕРВОЕ ДАР"));
}

void TestChatKeyboardWeb::refusedMessageComesBack()
{
    m_hub->m_notesManager.Add("note one");
    m_hub->m_notesManager.Add("ЗАМЕТКА");
    m_hub->m_interruptedNotes[m_hub->currentConversation()] = "ЗАМЕТКА";
    m_hub->m_interruptedMessages[m_hub->currentConversation()] = "ЗАМЕТКА";
    m_proceed->prepareBeforeShow();
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("ЗАМЕТКА"));
    QVERIFY(m_web.reply("/api/write_message/", "{\"status\": \"FAIL\"}"));
    choose(43);
    m_web.waitRequest("/api/write_message/");
    // Back in the input field and parked, the note still in the store and the contact's.
    QTRY_COMPARE(m_proceed->getInputText(), QStringLiteral("ЗАМЕТКА"));
    QVERIFY(m_screen->call("getInputText").toString().contains(QStringLiteral("ЗАМЕТКА")));
    QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), QStringLiteral("ЗАМЕТКА"));
    QCOMPARE(m_hub->m_interruptedNotes.value(m_hub->currentConversation()), QStringLiteral("ЗАМЕТКА"));
    QVERIFY(m_hub->m_notesManager.Exists("ЗАМЕТКА"));
    QVERIFY(m_hub->m_sentMessages.isEmpty());

    QVERIFY(m_web.command("unreply /api/write_message/"));
    choose(43);
    QCOMPARE(m_web.waitRequest("/api/write_message/").value("form").toObject().value("message").toString(),
             QStringLiteral("ЗАМЕТКА"));
    // Accepted: the forwarded note is used up.
    QTRY_VERIFY(!m_hub->m_notesManager.Exists("ЗАМЕТКА"));
    QCOMPARE(m_hub->m_notesManager.notes(), QStringList{"note one"});
    QVERIFY(m_hub->m_interruptedNotes.value(m_hub->currentConversation()).isEmpty());
    QVERIFY(m_proceed->getInputText().isEmpty());
}

void TestChatKeyboardWeb::cellEvents_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cell");
    // Each event as "code {json of its arguments}", in order.
    QTest::addColumn<QStringList>("events");
    const int p = letterCell("П");
    QTest::newRow("letter") << 0 << p
                            << QStringList{QStringLiteral("3003 {\"stimulId\":%1,\"stimulText\":\"П\",\"window\":0}").arg(p)};
    QTest::newRow("erase") << 0 << 42
                           << QStringList{"3003 {\"stimulId\":42,\"stimulText\":\"\",\"window\":0}",
                                          "3001 {\"text\":\"ab\",\"window\":0}"};
    QTest::newRow("to numbers") << 0 << 41
                                << QStringList{"3003 {\"stimulId\":41,\"stimulText\":\"123\",\"window\":0}",
                                               "3002 {\"numeric\":1,\"to_window\":0,\"window\":0}"};
    QTest::newRow("to letters") << 1 << 29
                                << QStringList{"3003 {\"stimulId\":29,\"stimulText\":\"\",\"window\":0}",
                                               "3002 {\"numeric\":0,\"to_window\":0,\"window\":0}"};
    QTest::newRow("pause") << 1 << 17
                           << QStringList{"3003 {\"stimulId\":17,\"stimulText\":\"||\",\"window\":0}",
                                          "3002 {\"numeric\":0,\"to_window\":18,\"window\":0}"};
}

void TestChatKeyboardWeb::cellEvents()
{
    QFETCH(int, mode);
    QFETCH(int, cell);
    QFETCH(QStringList, events);
    m_proceed->m_message = BaseChatWindowProceed::cutParkedText("ab");
    const auto nextEvent = [this]() {
        return m_web.sim().waitForLine(QRegularExpression("^EVENT "));
    };
    if (mode == 1) {
        choose(41);
        QVERIFY(!nextEvent().isEmpty());
        QVERIFY(!nextEvent().isEmpty());
    }
    choose(cell);
    QStringList seen;
    for (QString &event : events) {
        // The client names itself in every event; the objects compare in key order.
        QJsonObject expected = QJsonDocument::fromJson(event.section(' ', 1).toUtf8()).object();
        expected.insert("source", "chat");
        event = event.section(' ', 0, 0) + " " + QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact));
        const QJsonObject form =
            QJsonDocument::fromJson(nextEvent().mid(6).toUtf8())
                .object()
                .value("form")
                .toObject();
        const QJsonObject arguments = QJsonDocument::fromJson(form.value("extra_data").toString().toUtf8()).object();
        seen << form.value("event").toString() + " "
                    + QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
    }
    QCOMPARE(seen, events);
}

QTEST_MAIN(TestChatKeyboardWeb)
#include "tst_chatkeyboardweb.moc"
