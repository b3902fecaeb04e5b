// The memory game's start screen against the fake hub: nothing is chosen before the log-in, the
// headset and the classifier are ready; start opens the board; the alarm shows its text.
#include "memorygamestartwindowproceed.h"

#include "fakehub.h"
#include "webservice.h"

#include <QtTest>

class TestMemoryGameStartWindowProceed : public QObject
{
    Q_OBJECT
private slots:
    void screen();
    void selectionCheck_data();
    void selectionCheck();
    void start();
    void alarm();
    void otherCell();
};

void TestMemoryGameStartWindowProceed::screen()
{
    FakeHub hub;
    MemoryGameStartWindowProceed start(&hub);
    QCOMPARE(start.m_windowId, int(PROCEED_ID_MEMORY_GAME_START));
    QCOMPARE(start.m_buttonCount, 2);
    QCOMPARE(start.m_rows, 3);
    QCOMPARE(start.m_cols, 3);
    QVERIFY(start.m_singleIdMode);
    // Without a screen nothing is styled or logged.
    start.prepareBeforeShow();
    QCOMPARE(hub.count(QStringLiteral("showNewWindow")), 0);
    QVERIFY(hub.logLines().isEmpty());
}

void TestMemoryGameStartWindowProceed::selectionCheck_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("headset");
    QTest::addColumn<int>("eegEmulation");
    QTest::addColumn<int>("webEmulation");
    QTest::addColumn<bool>("authorized");
    QTest::addColumn<bool>("taken");
    QTest::newRow("all ready") << true << true << 0 << 0 << true << true;
    QTest::newRow("not logged in") << false << true << 1 << 1 << true << false;
    QTest::newRow("no headset") << true << false << 0 << 0 << true << false;
    QTest::newRow("headset emulated") << true << false << 1 << 0 << true << true;
    QTest::newRow("classifier not authorised") << true << true << 0 << 0 << false << false;
    QTest::newRow("web service emulated") << true << true << 0 << 1 << false << true;
}

void TestMemoryGameStartWindowProceed::selectionCheck()
{
    QFETCH(bool, loggedIn);
    QFETCH(bool, headset);
    QFETCH(int, eegEmulation);
    QFETCH(int, webEmulation);
    QFETCH(bool, authorized);
    QFETCH(bool, taken);
    FakeHub hub;
    // Never initialised: it has no address and is only asked for its flag.
    WebService client(QStringLiteral("chat"), nullptr);
    client.classifierAuthorized = authorized;
    hub.m_webService = &client;
    hub.m_loggedIn = loggedIn;
    hub.m_eegConnected = headset;
    hub.m_config.eegEmulation = eegEmulation;
    hub.m_config.webServiceEmulation = webEmulation;
    MemoryGameStartWindowProceed start(&hub);
    start.m_currentStateId = 2;
    start.m_requestedStateId = 2;
    QCOMPARE(start.onButtonClick(0), taken);
    QCOMPARE(start.m_requestedStateId, taken ? 4 : 2);
    QCOMPARE(hub.count(QStringLiteral("showButton")), taken ? 1 : 0);
}

void TestMemoryGameStartWindowProceed::start()
{
    FakeHub hub;
    hub.m_config.webServiceEmulation = 1;
    MemoryGameStartWindowProceed start(&hub);
    start.onAfterButtonClick(0);
    QCOMPARE(hub.calls({QStringLiteral("showNewWindow")}), QStringList{QStringLiteral("showNewWindow(21)")});
    QVERIFY(hub.logLines().join(QString()).contains(QStringLiteral("Выбор кнопки 'старт' (#0)")));
    // Under emulation no event goes to the web service.
    QCOMPARE(hub.count(QStringLiteral("getWebserviceInstance")), 0);
}

void TestMemoryGameStartWindowProceed::alarm()
{
    FakeHub hub;
    MemoryGameStartWindowProceed start(&hub);
    start.onAfterButtonClick(1);
    QCOMPARE(start.m_infoText, QStringLiteral("Тревога!!!"));
    QCOMPARE(start.m_requestedStateId, 7);
    QCOMPARE(hub.count(QStringLiteral("unFlashAllButtons")), 1);
    QCOMPARE(hub.count(QStringLiteral("showNewWindow")), 0);
    // The event and the alarm action each ask for the client (absent here: nothing is sent).
    QCOMPARE(hub.count(QStringLiteral("getWebserviceInstance")), 2);
}

void TestMemoryGameStartWindowProceed::otherCell()
{
    FakeHub hub;
    MemoryGameStartWindowProceed start(&hub);
    start.onAfterButtonClick(4);
    QCOMPARE(start.m_requestedStateId, 2);
    QCOMPARE(hub.count(QStringLiteral("showNewWindow")), 0);
}

QTEST_MAIN(TestMemoryGameStartWindowProceed)
#include "tst_memorygamestartwindowproceed.moc"
