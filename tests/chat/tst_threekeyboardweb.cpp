// The three-keyboard chat against the web-service simulator on loopback: a message typed on all three
// keyboards reaches the service with the whole id and its smiley tokens, no typing notice goes out,
// and a refused message comes back to the input field.
#include <QtTest>

#include <memory>

#include "keyboardwebfixture.h"
#include "threekeyboardchatwindowproceed.h"
#include "threekeyboardsteps.h"

namespace {

// Ids that need more than 32 bits.
constexpr qint64 CHAT = Q_INT64_C(4294967396);
constexpr qint64 PERSON = Q_INT64_C(8589934597);

} // namespace

class TestThreeKeyboardWeb : public QObject, private KeyboardWebFixture<ThreeKeyboardChatWindowProceed>
{
    Q_OBJECT

private:

    void open(qint64 contact, int kind)
    {
        m_hub->m_currentContactId = contact;
        m_hub->m_currentContactType = kind;
        m_proceed->prepareBeforeShow();
    }
    bool run(const QStringList &steps) { return ThreeKeyboardSteps::run(*m_proceed, m_screen->root(), steps); }

private slots:
    void init() { setUpKeyboard(this, QStringLiteral("threekeybchatwindow.qml")); }
    void cleanup() { tearDownKeyboard(this); }

    void sends_data();
    void sends();
    void refusedMessageComesBack();
};

void TestThreeKeyboardWeb::sends_data()
{
    QTest::addColumn<qint64>("contact");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::newRow("open chat") << CHAT << 1 << "chat_id";
    QTest::newRow("person") << PERSON << 3 << "to_user_id";
}

void TestThreeKeyboardWeb::sends()
{
    QFETCH(qint64, contact);
    QFETCH(int, kind);
    QFETCH(QString, field);
    open(contact, kind);
    // One letter of each keyboard and both smileys.
    QVERIFY(run({"А", "#2", "@19", "Ф", "@20", "#0", "Б", "#1", "@17"}));
    const QJsonObject form = m_web.waitRequest("/api/write_message/").value("form").toObject();
    QCOMPARE(form.value(field).toString(), QString::number(contact));
    QCOMPARE(form.value("message").toString(), QStringLiteral("А{smile1}Ф{smile2}Б"));
    // The typing notice would have gone before the message, on the same queue.
    QCOMPARE(m_web.requestCount("/api/predict/"), 0);
    QVERIFY(m_proceed->getInputText().isEmpty());
    QVERIFY(m_hub->m_interruptedMessages.value(m_hub->currentConversation()).isEmpty());
    // Each choice named its cell with the caption it shows, the switches and commands included.
    QStringList captions;
    for (int i = 0; i < 9; ++i) {
        const QString event = m_web.sim().waitForLine(QRegularExpression("^EVENT "));
        QVERIFY2(!event.isEmpty(), qPrintable(captions.join(",")));
        const QJsonObject form = QJsonDocument::fromJson(event.mid(6).toUtf8()).object().value("form").toObject();
        const QJsonObject arguments = QJsonDocument::fromJson(form.value("extra_data").toString().toUtf8()).object();
        QCOMPARE(form.value("event").toString(), QStringLiteral("3003"));
        QCOMPARE(arguments.value("window").toInt(), 5);
        captions << arguments.value("stimulText").toString();
    }
    // The switch captions as the layouts write them: Latin K on keyboards 0 and 2, Cyrillic on 1.
    const QString toThird = QString::fromUtf16(u"\u041A3");
    QCOMPARE(captions, (QStringList{"А", toThird, "", "Ф", "", "K1", "Б", "K2", ""}));
    // Accepted: the send leaves the ledger and the panel asks for the history again.
    QTRY_VERIFY(m_hub->m_sentMessages.isEmpty());
    if (kind == 1)
        QTRY_VERIFY(shownLines().join("\n").contains(QStringLiteral("Б")));
}

void TestThreeKeyboardWeb::refusedMessageComesBack()
{
    m_hub->m_notesManager.Add("ЗАМЕТКА");
    m_hub->m_interruptedNotes[{ConversationKey::CHAT, CHAT}] = "ЗАМЕТКА";
    m_hub->m_interruptedMessages[{ConversationKey::CHAT, CHAT}] = "ЗАМЕТКА{smile1}";
    open(CHAT, 1);
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("ЗАМЕТКА{smile1}"));
    QVERIFY(m_web.reply("/api/write_message/", "{\"status\": \"FAIL\"}"));
    QVERIFY(run({"@17"}));
    QCOMPARE(m_web.waitRequest("/api/write_message/").value("form").toObject().value("message").toString(),
             QStringLiteral("ЗАМЕТКА{smile1}"));
    // Back in the input field with its picture and parked, the forwarded note kept.
    QTRY_COMPARE(m_proceed->getInputText(), QStringLiteral("ЗАМЕТКА{smile1}"));
    QVERIFY(m_screen->call("getInputText").toString().contains(QStringLiteral("smile_1_black.png")));
    QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), QStringLiteral("ЗАМЕТКА{smile1}"));
    QCOMPARE(m_hub->m_interruptedNotes.value(m_hub->currentConversation()), QStringLiteral("ЗАМЕТКА"));
    QVERIFY(m_hub->m_notesManager.Exists("ЗАМЕТКА"));
    QVERIFY(m_hub->m_sentMessages.isEmpty());

    QVERIFY(m_web.command("unreply /api/write_message/"));
    QVERIFY(run({"@17"}));
    m_web.waitRequest("/api/write_message/");
    // Accepted: the forwarded note is used up.
    QTRY_VERIFY(!m_hub->m_notesManager.Exists("ЗАМЕТКА"));
    QVERIFY(m_hub->m_interruptedNotes.value(m_hub->currentConversation()).isEmpty());
}

QTEST_MAIN(TestThreeKeyboardWeb)
#include "tst_threekeyboardweb.moc"
