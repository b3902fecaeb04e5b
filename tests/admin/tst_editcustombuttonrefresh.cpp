// The cell editor's contact refresh against tools/websim.py on loopback with the real web-service
// client: the list as the chat program shows it, and each failure leaving the list held before.
#include <QtTest>

#include "../chat/simevents.h"
#include "editcustombuttondialog.h"
#include "fakeadminhub.h"
#include "loopbackconfig.h"
#include "ui_editcustombuttondialog.h"

namespace {

// Person 9 is the other member of the closed two-member chat 101.
const QString CONTACTS_WITH_9 = QStringLiteral(
    "reply /api/contact/ 200 length {\"status\": \"OK\", \"contacts\": {"
    "\"1\": {\"contact_user\": 7, \"contact_first_name\": \"Иван\", \"contact_last_name\": \"Петров\"}, "
    "\"2\": {\"contact_user\": 9, \"contact_first_name\": \"Пётр\", \"contact_last_name\": \"\"}}, "
    "\"my_subscribes\": {}, "
    "\"subscribers\": {\"1\": {\"contact_user\": 8, \"contact_first_name\": \"Ольга\", \"contact_last_name\": \"\"}}}");

// Lists the send-to-contact entries in display order, so comparing the result checks the texts,
// their order and their number together, including the leading "none".
QStringList entryTexts(EditCustomButtonDialog &editor)
{
    QStringList texts;
    for (int i = 0; i < editor.form()->cb_SendToContact->count(); ++i)
        texts << editor.form()->cb_SendToContact->itemText(i);
    return texts;
}

// The single contact each test starts with. failures() gives its button the same id 42 and person
// kind so that the editor selects this entry; change both places together.
ContactInfo held()
{
    ContactInfo c;
    c.id = 42;
    c.type = ContactInfo::CONTACT_TYPE_PERSON;
    c.firstName = QStringLiteral("Прежний");
    return c;
}

} // namespace

class TestEditCustomButtonRefresh : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void success();
    void failures_data();
    void failures();
    void editorGoneAtOnce();

private:
    // Rebuilds the hub's configuration from the simulator's current host and port, so m_web must
    // be running and m_hub must exist before it is called. A second call replaces what init() set.
    void configure(bool emulation = false, const QString &password = QStringLiteral("secret"));
    std::unique_ptr<SimulatorProcess> m_web;
    std::unique_ptr<FakeAdminHub> m_hub;
    QTemporaryDir m_dir;
};

void TestEditCustomButtonRefresh::init()
{
    // The simulator comes first because configure() needs its port. If it does not start, QVERIFY
    // leaves init() and QtTest skips the test function.
    m_web = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
    QVERIFY(m_web->start());
    m_hub = std::make_unique<FakeAdminHub>();
    m_hub->m_contacts = {held()};
    configure();
}

void TestEditCustomButtonRefresh::cleanup()
{
    // The hub goes while the simulator is still running, the reverse of the order in init().
    m_hub.reset();
    m_web.reset();
}

void TestEditCustomButtonRefresh::configure(bool emulation, const QString &password)
{
    LoopbackConfig loopback;
    loopback.webServiceUrl = QStringLiteral("http://%1:%2").arg(m_web->host()).arg(m_web->port());
    loopback.password = password;
    // The emulation flag is set after this assignment, which replaces the whole configuration and
    // would overwrite an earlier value.
    m_hub->m_config = loopback.make();
    m_hub->m_config.webServiceEmulation = emulation ? 1 : 0;
}

void TestEditCustomButtonRefresh::success()
{
    m_web->send(CONTACTS_WITH_9);
    // Waiting for the acknowledgement guarantees that the scripted reply is in place before the
    // click sends the request.
    QVERIFY(!m_web->waitForLine(QRegularExpression(QStringLiteral("^DONE reply"))).isEmpty());
    EditCustomButtonDialog editor(nullptr, m_dir.filePath(QStringLiteral("CustomScreens")));
    editor.UpdateScreensList();
    // The checks that follow do not wait, so they also demand that the refresh is complete when
    // click() returns.
    editor.form()->tb_RefreshSendToContactList->click();
    QVERIFY2(m_hub->m_dialogs.calls.isEmpty(), qPrintable(m_hub->m_dialogs.calls.join('\n')));
    // The chats first, then the persons in the server's order, without 9 (shown as chat 101).
    QCOMPARE(entryTexts(editor), (QStringList{"none", "Семья", "Врачи", "Иван Петров", "Ольга"}));
    QList<qint64> ids;
    for (const ContactInfo &c : qAsConst(m_hub->m_contacts))
        ids << c.id;
    // The hub holds the field's entries in the same order, without "none". Contact 42 is gone: a
    // successful refresh replaces the list and does not merge into it.
    QCOMPARE(ids, (QList<qint64>{100, 101, 7, 8}));
    // The event may arrive after the click has returned, so it is polled for up to five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(simEvents(*m_web, 1).size(), 1, 5000);
    QCOMPARE(simEvents(*m_web, 1).first().arguments.value("source").toString(), QStringLiteral("admin"));
}

// "how" selects the setup branch in failures() and "box" is the warning text expected. A new row
// needs its own branch there, or no failure is set up.
void TestEditCustomButtonRefresh::failures_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("box");
    QTest::newRow("away") << "away" << "Не могу подключиться к веб-серверу!";
    QTest::newRow("refused login") << "refused" << "Неверный логин/пароль для связи с сервером!";
    QTest::newRow("contact list fails") << "read" << "Не могу получить список контактов!";
    QTest::newRow("emulation") << "emulation" << "Включена эмуляция веб-сервера, обновление списка невозможно!";
}

void TestEditCustomButtonRefresh::failures()
{
    QFETCH(QString, how);
    QFETCH(QString, box);
    const QString wrongPassword = QStringLiteral("wrong-пароль");
    if (how == QLatin1String("away"))
        m_web->send(QStringLiteral("away"));
    else if (how == QLatin1String("read"))
        m_web->send(QStringLiteral("reply /api/contact/ 500 length {}"));
    // Only these two rows send the simulator a command, so only they have a DONE line to wait for;
    // in the others the wait would fail.
    if (how == QLatin1String("away") || how == QLatin1String("read"))
        QVERIFY(!m_web->waitForLine(QRegularExpression(QStringLiteral("^DONE "))).isEmpty());
    if (how == QLatin1String("refused"))
        configure(false, wrongPassword);
    if (how == QLatin1String("emulation"))
        configure(true);

    EditCustomButtonDialog editor(nullptr, m_dir.filePath(QStringLiteral("CustomScreens")));
    editor.UpdateScreensList();
    // The button must name the held contact by id and kind, otherwise the field would stay off
    // that entry and the selection check at the end would prove nothing.
    editor.SetButton([] {
        CCustomButton b;
        b.contactId = 42;
        b.contactKind = ContactInfo::CONTACT_TYPE_PERSON;
        return b;
    }());
    // Index 0 is "none", so 1 is the held contact. This fixes the starting point for the same
    // comparison after the click.
    QCOMPARE(editor.form()->cb_SendToContact->currentIndex(), 1);
    editor.form()->tb_RefreshSendToContactList->click();
    // Comparing the whole list demands exactly one box: a second warning fails the test as much as
    // a wrong text does.
    QCOMPARE(m_hub->m_dialogs.calls, QStringList{QStringLiteral("warning(Внимание|%1)").arg(box)});
    // The list before stays, in the hub and in the field, its selection too.
    QCOMPARE(m_hub->m_contacts.size(), 1);
    QCOMPARE(m_hub->m_contacts.first().id, qint64(42));
    QCOMPARE(entryTexts(editor), (QStringList{"none", "Прежний"}));
    QCOMPARE(editor.form()->cb_SendToContact->currentIndex(), 1);

    if (how == QLatin1String("refused")) {
        QTRY_COMPARE_WITH_TIMEOUT(simEvents(*m_web, 10001).size(), 1, 5000);
        const QJsonObject arguments = simEvents(*m_web, 10001).first().arguments;
        // The login is expected in Base64, "user" as "dXNlcg==". The whole object is compared, so
        // an additional argument, such as the password, would fail here.
        QCOMPARE(arguments, (QJsonObject{{"login", QString::fromLatin1(QByteArray("user").toBase64())},
                                         {"source", "admin"}}));
        // Absence cannot be polled for, so late output gets a moment to arrive before the lines
        // are searched.
        QTest::qWait(100);
        // The password may appear in one place only, the login request itself; in any other
        // simulator line it fails the test. The hub's log below has no such exception.
        for (const QString &line : m_web->allLines())
            QVERIFY2(!line.contains(wrongPassword) || (line.startsWith(QLatin1String("REQUEST")) && line.contains("/login")),
                     qPrintable(line));
        for (const QString &line : m_hub->logLines())
            QVERIFY2(!line.contains(wrongPassword), qPrintable(line));
        QVERIFY(simEvents(*m_web, 1).isEmpty());
    }
    // With emulation on, the refresh has to stop before the network: the simulator must not have
    // seen a single request.
    if (how == QLatin1String("emulation"))
        QVERIFY(m_web->linesMatching(QRegularExpression(QStringLiteral("^REQUEST "))).isEmpty());
}

// Deletes the editor straight after the click, with no event loop turn between. Event 1 must still
// arrive, so its delivery may not depend on the editor being alive.
void TestEditCustomButtonRefresh::editorGoneAtOnce()
{
    auto *editor = new EditCustomButtonDialog(nullptr, m_dir.filePath(QStringLiteral("CustomScreens")));
    editor->UpdateScreensList();
    editor->form()->tb_RefreshSendToContactList->click();
    delete editor;
    QTRY_COMPARE_WITH_TIMEOUT(simEvents(*m_web, 1).size(), 1, 5000);
}

QTEST_MAIN(TestEditCustomButtonRefresh)
#include "tst_editcustombuttonrefresh.moc"
