// The real hub, its contacts screen and the real client against the web-service simulator: a late
// answer to a message adds the chat the server made and re-sorts the list while the contacts page
// shows. The page is drawn again, and the cell chosen on it as it was opens nothing: the cycle restarts.
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include "contactswindowproceed.h"
#include "hubfixture.h"
#include "simulatorprocess.h"

namespace {

ContactInfo entry(qint64 id, int kind, const QString &name)
{
    ContactInfo c;
    c.id = id;
    c.type = ContactInfo::CONTACT_TYPE(kind);
    c.firstName = name;
    return c;
}

} // namespace

class TestContactsRebuiltWeb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void chatAddedWhileTheContactsShow();

private:
    std::unique_ptr<SimulatorProcess> m_sim;
    std::unique_ptr<HubFixture> m_fx;
    MainWindow *m_hub = nullptr;
};

void TestContactsRebuiltWeb::initTestCase()
{
    m_sim = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
    QVERIFY(m_sim->start());
    m_fx = std::make_unique<HubFixture>();
    LoopbackConfig loopback;
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(m_sim->port());
    m_hub = m_fx->start(loopback.make());
    QVERIFY(m_hub);
    QVERIFY(m_fx->waitShown(1));
    QTRY_VERIFY(m_hub->getWebserviceInstance()->isLoggedIn());
}

void TestContactsRebuiltWeb::cleanupTestCase()
{
    m_fx.reset();
    m_sim.reset();
}

void TestContactsRebuiltWeb::chatAddedWhileTheContactsShow()
{
    m_hub->m_contacts = {entry(8, ContactInfo::CONTACT_TYPE_PERSON, QStringLiteral("Иван Петров")),
                         entry(100, ContactInfo::CONTACT_TYPE_PERSON, QStringLiteral("Ольга"))};
    m_hub->showNewWindow(PROCEED_ID_CONTACTS);
    QVERIFY(m_fx->waitShown(PROCEED_ID_CONTACTS));
    auto *contacts = static_cast<ContactsWindowProceed *>(m_hub->currentProceed());
    QCOMPARE(contacts->m_pages.value(0).value(0).contact.id, qint64(8));

    // The classifier chose cell 0, "Иван Петров", while flashing; the selection is shown.
    contacts->m_currentStateId = 2;
    QVERIFY(contacts->onButtonClick(0));
    QCOMPARE(contacts->m_requestedStateId, 4);
    contacts->m_currentStateId = 4;

    // Meanwhile the answer to a message sent to him earlier names the chat the server made: it is
    // added and the list re-sorted (he is now reached through that chat, listed before Ольга).
    WebService::SendMessageStruct message;
    message.id = 8;
    message.text = QStringLiteral("здравствуйте");
    message.type = ContactInfo::CONTACT_TYPE_PERSON;
    m_hub->getWebserviceInstance()->writeMessageInThread(message);
    QTRY_COMPARE_WITH_TIMEOUT(m_hub->m_currentContactType, 2, 5000);
    QStringList listed;
    for (const ContactInfo &c : qAsConst(m_hub->m_contacts))
        listed << QStringLiteral("%1:%2").arg(c.id).arg(int(c.type));
    QCOMPARE(listed.size(), 2);
    QVERIFY2(listed.first().endsWith(QStringLiteral(":2")), qPrintable(listed.join(' ')));
    QCOMPARE(listed.last(), QStringLiteral("100:3"));
    const qint64 chat = m_hub->m_currentContactId;
    QCOMPARE(contacts->m_pages.value(0).value(0).contact.id, chat);
    QCOMPARE(contacts->m_pages.value(0).value(1).contact.id, qint64(100));

    // The selection made on the page as it was opens nothing; the cycle restarts.
    contacts->onAfterButtonClick(0);
    QCOMPARE(contacts->m_requestedStateId, 5);
    QCOMPARE(m_hub->nextWindowId(), -1);
    QCOMPARE(m_hub->currentProceed(), contacts);
    QVERIFY(m_fx->waitLog(QStringLiteral("выбор ячейки #0 отменён")));

    // The next cycle's choice acts on the page it flashed.
    contacts->m_currentStateId = 2;
    contacts->prepareToPredict();
    QVERIFY(contacts->onButtonClick(1));
    contacts->onAfterButtonClick(1);
    QCOMPARE(m_hub->m_currentContactId, qint64(100));
}

QTEST_MAIN(TestContactsRebuiltWeb)
#include "tst_contactsrebuiltweb.moc"
