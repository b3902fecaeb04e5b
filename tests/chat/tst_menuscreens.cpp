// The start screen, the main menu and the rest screen against the fake hub: what each choice sends,
// logs, shows and asks for, the start screen's gates and the rest screen's two steps.
#include <QtTest>

#include "blockedwindowproceed.h"
#include "customwindowproceed.h"
#include "fakehub.h"
#include "mainwindowproceed.h"
#include "startwindowproceed.h"

namespace {

// The calls that the cell tests compare. FakeHub records others too, such as unFlashAllButtons, so
// the expected lists hold just these three names, in the order the handler made the calls.
const QStringList ACTION_CALLS{"sendApplicationEvent", "sendQuickAction", "showNewWindow"};

// One such contact is enough to make the hub's list non-empty for the main menu's chat cell.
ContactInfo contact(qint64 id)
{
    ContactInfo c;
    c.id = id;
    c.type = ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
    return c;
}

// The hub's log lines that contain the text.
int logged(const FakeHub &hub, const QString &text)
{
    // filter() keeps the lines that hold the text anywhere, so a test may pass a fragment; a line
    // holding it twice still counts once.
    return hub.logLines().filter(text).size();
}

} // namespace

// The handlers are called directly, and the outcome is read from two places: the calls and log
// lines FakeHub recorded, and the screen's own m_requestedStateId and m_infoText. Where a
// handler's result depends on the state it is called in, the test first sets m_currentStateId and
// m_requestedStateId by hand.
class TestMenuScreens : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void mainMenuCells_data();
    void mainMenuCells();
    void customScreenCell_data();
    void customScreenCell();
    void startCells_data();
    void startCells();
    void gates_data();
    void gates();
    void gateRefusalWhileFlashingStartsANewCycle();
    void restScreenSteps_data();
    void restScreenSteps();
    void restAnswerActsAsCancel();
    void restScreenEntryStartsAtTheFirstStep();

private:
    std::unique_ptr<FakeHub> m_hub;
    // Owned here; the hub holds a bare pointer to it.
    std::unique_ptr<WebService> m_client;
    QString m_previousDir;
    std::unique_ptr<QTemporaryDir> m_work;
};

// Qt Test runs this before each test function and again for each data row, so recorded calls and
// log lines do not carry over from one row to the next.
void TestMenuScreens::init()
{
    m_hub = std::make_unique<FakeHub>();
    m_client = std::make_unique<WebService>(QStringLiteral("chat"), nullptr);
    m_hub->m_webService = m_client.get();
    // Log-in and headset count as present by default; the gate tests take them away again.
    m_hub->m_loggedIn = true;
    m_hub->m_eegConnected = true;
    m_previousDir = QDir::currentPath();
    m_work = std::make_unique<QTemporaryDir>();
    // The custom screen is found by a relative path, so an empty temporary folder as the current
    // one lets the test decide whether the file is there.
    QDir::setCurrent(m_work->path());
}

void TestMenuScreens::cleanup()
{
    // Leave the temporary folder before it is deleted, or the process would be left in a directory
    // that no longer exists.
    QDir::setCurrent(m_previousDir);
    m_work.reset();
    // The hub goes before the client it points to.
    m_hub.reset();
    m_client.reset();
}

// In these rows state 7 comes exactly with an info text. An empty logLine means that the log is
// not checked, not that nothing was logged. Cell 7 is missing because its outcome depends on a
// file; customScreenCell covers it.
void TestMenuScreens::mainMenuCells_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("emulation");
    QTest::addColumn<bool>("emptyLists");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("info");

    // The event each choice reports to the server; the rows fill in the cell number. Rows with web
    // service emulation expect no such event.
    const QString ev = QStringLiteral("sendApplicationEvent(3003,window=2,stimulId=%1)");
    QTest::newRow("chat") << 0 << false << false << "'войти в чат' (#0) на главном экране"
                          << QStringList{ev.arg(0), "showNewWindow(3)"} << 0 << "";
    // With nothing to list, the choice is still logged and reported, but no window opens and a
    // text is shown instead.
    QTest::newRow("chat, no contacts") << 0 << false << true << "'войти в чат' (#0)"
                                       << QStringList{ev.arg(0)} << 7 << "Список контактов пуст";
    QTest::newRow("drink") << 1 << false << false << "'хочу пить' (#1) на главном экране"
                           << QStringList{ev.arg(1), "sendQuickAction(1)"} << 7 << "Хочу пить";
    QTest::newRow("eat") << 2 << false << false << "'хочу есть' (#2)" << QStringList{ev.arg(2), "sendQuickAction(2)"}
                         << 7 << "Хочу есть";
    QTest::newRow("toilet") << 3 << false << false << "'хочу в туалет' (#3)"
                            << QStringList{ev.arg(3), "sendQuickAction(3)"} << 7 << "Хочу в туалет";
    // Order matters here: the rest of the comparison is exact, so window 1 must be asked for
    // before the quick request is sent.
    QTest::newRow("tired") << 4 << false << false << "'устал' (#4)"
                           << QStringList{ev.arg(4), "showNewWindow(1)", "sendQuickAction(4)"} << 0 << "";
    QTest::newRow("news") << 5 << false << false << "'посмотреть новости' (#5)"
                          << QStringList{ev.arg(5), "showNewWindow(10)"} << 0 << "";
    QTest::newRow("news, no feeds") << 5 << false << true << "'посмотреть новости' (#5)" << QStringList{ev.arg(5)}
                                    << 7 << "Список новостных лент пуст";
    QTest::newRow("memory game") << 6 << false << false << "'мемори' (#6)"
                                 << QStringList{ev.arg(6), "showNewWindow(21)"} << 0 << "";
    // The cells run from 0 to 7, so 8 is the first number past the end. The event goes out even
    // so, and state 2 is requested with no text.
    QTest::newRow("no such cell") << 8 << false << false << "" << QStringList{ev.arg(8)} << 2 << "";
    // Emulation drops both the event and the quick request, yet the user still gets the same text.
    QTest::newRow("drink, emulated") << 1 << true << false << "'хочу пить' (#1)" << QStringList{} << 7 << "Хочу пить";
    QTest::newRow("tired, emulated") << 4 << true << false << "'устал' (#4)" << QStringList{"showNewWindow(1)"} << 0
                                     << "";
    QTest::newRow("chat, emulated") << 0 << true << false << "'войти в чат' (#0)" << QStringList{"showNewWindow(3)"}
                                    << 0 << "";
}

void TestMenuScreens::mainMenuCells()
{
    QFETCH(int, cell);
    QFETCH(bool, emulation);
    QFETCH(bool, emptyLists);
    QFETCH(QString, logLine);
    QFETCH(QStringList, actions);
    QFETCH(int, state);
    QFETCH(QString, info);

    m_hub->m_config.webServiceEmulation = emulation ? 1 : 0;
    // One flag governs both lists. Each row chooses a single cell, so the list that cell does not
    // use makes no difference to it.
    if (!emptyLists) {
        m_hub->m_contacts.append(contact(5));
        m_hub->m_newsFeeds.append(NewsFeedInfo());
    }
    MainWindowProceed menu(m_hub.get());
    QCOMPARE(menu.m_windowId, 2);
    QCOMPARE(menu.m_buttonCount, 8);
    QVERIFY(menu.m_singleIdMode);
    menu.onAfterButtonClick(cell);

    QCOMPARE(m_hub->calls(ACTION_CALLS), actions);
    // The prefix is added here, so the rows carry just the part that differs. Exactly one line is
    // expected: a choice logged twice fails.
    if (!logLine.isEmpty())
        QCOMPARE(logged(*m_hub, QStringLiteral("Выбор кнопки ") + logLine), 1);
    QCOMPARE(menu.m_requestedStateId, state);
    QCOMPARE(menu.m_infoText, info);
    // The flashed cells must be cleared in these two outcomes; how often the handler does it is
    // left open.
    if (state == 7 || state == 2)
        QVERIFY(m_hub->count(QStringLiteral("unFlashAllButtons")) >= 1);
}

void TestMenuScreens::customScreenCell_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("with the user's screen") << true;
    QTest::newRow("the file has gone") << false;
}

// The file is created empty, and window 12 is still expected: the main menu decides by the file's
// presence and not by its content.
void TestMenuScreens::customScreenCell()
{
    QFETCH(bool, fileThere);
    if (fileThere) {
        QVERIFY(QDir().mkpath(QStringLiteral("CustomScreens")));
        QFile file(QStringLiteral("CustomScreens/CustomScreen.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Whatever custom screen was shown before, the cell opens the user's own one.
    CustomWindowProceed::m_XmlConfigFileName = QStringLiteral("Other.xml");
    // m_XmlConfigFileName is static and outlives the screen and the row, which is why it is set to
    // another name before the menu is built.
    MainWindowProceed menu(m_hub.get());
    menu.onAfterButtonClick(7);

    // Checked in both rows: the name is replaced even when the file turns out to be missing.
    QCOMPARE(CustomWindowProceed::m_XmlConfigFileName, CustomWindowProceed::DEFAULT_USER_CUSTOM_SCREEN_NAME);
    QCOMPARE(logged(*m_hub, QStringLiteral("Выбор кнопки 'пользовательский экран' (#7) на главном экране")), 1);
    const QString event = QStringLiteral("sendApplicationEvent(3003,window=2,stimulId=7)");
    if (fileThere) {
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(m_hub->calls(ACTION_CALLS), (QStringList{event, "showNewWindow(12)"}));
        QCOMPARE(menu.m_requestedStateId, 0);
    } else {
        QCOMPARE(m_hub->calls(ACTION_CALLS), QStringList{event});
        QCOMPARE(menu.m_requestedStateId, 7);
        QCOMPARE(menu.m_infoText, QStringLiteral("Пользовательский экран не найден"));
        // The two filters are chained, so a single line must hold both the warning mark and the
        // file name.
        QCOMPARE(m_hub->logLines().filter(QStringLiteral("WARNING")).filter(QStringLiteral("CustomScreen.xml")).size(), 1);
    }
}

void TestMenuScreens::startCells_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("emulation");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("info");

    QTest::newRow("start") << 0 << false << "'старт' (#0) на стартовом экране"
                           << QStringList{"sendApplicationEvent(3003,window=1,stimulId=0)", "showNewWindow(2)"} << 0
                           << "";
    QTest::newRow("alarm") << 1 << false << "'тревога' (#1) на стартовом экране"
                           << QStringList{"sendApplicationEvent(3003,window=1,stimulId=1)", "sendQuickAction(6)"} << 7
                           << "Тревога!!!";
    // The event is sent for an unknown cell as on the main menu, but the requested state is 0
    // here, not 2.
    QTest::newRow("no such cell") << 5 << false << "" << QStringList{"sendApplicationEvent(3003,window=1,stimulId=5)"}
                                  << 0 << "";
    QTest::newRow("start, emulated") << 0 << true << "'старт' (#0)" << QStringList{"showNewWindow(2)"} << 0 << "";
    // Nothing reaches the server under emulation, so the list is empty, while the alarm text is
    // shown all the same.
    QTest::newRow("alarm, emulated") << 1 << true << "'тревога' (#1)" << QStringList{} << 7 << "Тревога!!!";
}

void TestMenuScreens::startCells()
{
    QFETCH(int, cell);
    QFETCH(bool, emulation);
    QFETCH(QString, logLine);
    QFETCH(QStringList, actions);
    QFETCH(int, state);
    QFETCH(QString, info);

    m_hub->m_config.webServiceEmulation = emulation ? 1 : 0;
    StartWindowProceed start(m_hub.get());
    QCOMPARE(start.m_windowId, 1);
    QCOMPARE(start.m_buttonCount, 2);
    // This enters after the gates: they are checked in onButtonClick, which the gate tests call
    // instead.
    start.onAfterButtonClick(cell);

    QCOMPARE(m_hub->calls(ACTION_CALLS), actions);
    if (!logLine.isEmpty())
        QCOMPARE(logged(*m_hub, QStringLiteral("Выбор кнопки ") + logLine), 1);
    QCOMPARE(start.m_requestedStateId, state);
    QCOMPARE(start.m_infoText, info);
}

// Each refusing row closes one gate and leaves the others open, so its text names the cause. The
// emulation rows show what replaces a closed gate: EEG emulation stands in for the headset, web
// service emulation for the classifier's authorisation. An empty refusal means that the choice is
// taken.
void TestMenuScreens::gates_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("eeg");
    QTest::addColumn<bool>("eegEmulation");
    QTest::addColumn<bool>("authorised");
    QTest::addColumn<bool>("webEmulation");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("all open") << true << true << false << true << false << "";
    QTest::newRow("not logged in") << false << true << false << true << false << "нет входа на сервер";
    QTest::newRow("no headset") << true << false << false << true << false << "ЭЭГ не подключено";
    QTest::newRow("no headset, EEG emulated") << true << false << true << true << false << "";
    QTest::newRow("classifier refused") << true << true << false << false << false << "классификатор не авторизован";
    QTest::newRow("classifier refused, web emulated") << true << true << false << false << true << "";
}

void TestMenuScreens::gates()
{
    QFETCH(bool, loggedIn);
    QFETCH(bool, eeg);
    QFETCH(bool, eegEmulation);
    QFETCH(bool, authorised);
    QFETCH(bool, webEmulation);
    QFETCH(QString, refusal);

    m_hub->m_loggedIn = loggedIn;
    m_hub->m_eegConnected = eeg;
    m_hub->m_config.eegEmulation = eegEmulation ? 1 : 0;
    m_hub->m_config.webServiceEmulation = webEmulation ? 1 : 0;
    m_client->classifierAuthorized = authorised;
    QCOMPARE(StartWindowProceed::readyToStart(m_hub.get()), refusal.isEmpty());

    for (int cell : {0, 1}) {
        // Forget the previous cell's showButton call. The log lines survive this, which the count
        // of three below relies on.
        m_hub->clearCalls();
        StartWindowProceed start(m_hub.get());
        // State 5 is neither the state of a taken choice (4) nor state 2, where a refusal also
        // starts a new cycle, so an unchanged 5 shows that the refusal did nothing more.
        start.m_currentStateId = start.m_requestedStateId = 5;
        const bool taken = start.onButtonClick(cell);
        QCOMPARE(taken, refusal.isEmpty());
        QCOMPARE(start.m_requestedStateId, taken ? 4 : 5);
        QCOMPARE(m_hub->calls({"showButton"}), taken ? QStringList{QStringLiteral("showButton(%1)").arg(cell)} : QStringList{});
    }
    // One line for each refused check: the direct one and the two cells.
    if (!refusal.isEmpty())
        QCOMPARE(logged(*m_hub, QStringLiteral("Выбор на стартовом экране отклонен: ") + refusal), 3);
}

void TestMenuScreens::gateRefusalWhileFlashingStartsANewCycle()
{
    m_hub->m_loggedIn = false;
    StartWindowProceed start(m_hub.get());
    start.m_currentStateId = start.m_requestedStateId = 2;
    // Set as if an answer had just been accepted; the refusal has to take that back.
    start.m_answerTaken = true;
    QVERIFY(!start.onButtonClick(0));
    QCOMPARE(start.m_requestedStateId, 2);
    // The next answer is taken: without it the selection would stay dead until a click.
    QVERIFY(!start.m_answerTaken);
    QCOMPARE(m_hub->count(QStringLiteral("sendNewStimulusCycle")), 1);
}

// choices are made in turn on one screen, and secondStep is its state after the last. In the row
// "unlock, cancel, unlock stays", 0 leads to the second step, 1 back to the first and 0 to the
// second again, so no window is asked for. A returnId of -1 falls back to window 1.
void TestMenuScreens::restScreenSteps_data()
{
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<int>("returnId");
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<bool>("secondStep");

    QTest::newRow("unlock twice leaves") << QList<int>{0, 0} << 2 << QStringList{"showNewWindow(2)"} << false;
    QTest::newRow("unlock, cancel, unlock stays") << QList<int>{0, 1, 0} << 2 << QStringList{} << true;
    QTest::newRow("cancel first stays") << QList<int>{1, 0} << 2 << QStringList{} << true;
    QTest::newRow("no screen before: the start screen") << QList<int>{0, 0} << -1 << QStringList{"showNewWindow(1)"}
                                                        << false;
    QTest::newRow("back to the news feed") << QList<int>{0, 0} << 11 << QStringList{"showNewWindow(11)"} << false;
    QTest::newRow("no such cell changes nothing") << QList<int>{0, 5} << 2 << QStringList{} << true;
}

void TestMenuScreens::restScreenSteps()
{
    QFETCH(QList<int>, choices);
    QFETCH(int, returnId);
    QFETCH(QStringList, windows);
    QFETCH(bool, secondStep);

    BlockedWindowProceed rest(m_hub.get());
    QCOMPARE(rest.m_windowId, 18);
    QCOMPARE(rest.m_buttonCount, 2);
    rest.setReturnWindowId(returnId);
    // Called after setReturnWindowId, as the return window must survive it: the row with 11 still
    // expects window 11.
    rest.prepareBeforeShow();
    for (int choice : choices)
        rest.onAfterButtonClick(choice);
    QCOMPARE(m_hub->calls({"showNewWindow"}), windows);
    QCOMPARE(rest.secondStep(), secondStep);
    // The rest screen sends nothing to the server.
    QCOMPARE(m_hub->calls({"sendApplicationEvent", "sendQuickAction"}), QStringList{});
    // At least one and not exactly one, because an unlock after a cancel is a first choice again.
    if (choices.first() == 0)
        QVERIFY(logged(*m_hub, QStringLiteral("Первый выбор кнопки 'разблокировать' (#0) на экране блокировки")) >= 1);
}

// At the second step a classifier answer must not unlock the screen. The answer carries 0, yet
// cell 1, the cancel cell, becomes the selected one, so leaving the screen takes a direct choice.
void TestMenuScreens::restAnswerActsAsCancel()
{
    BlockedWindowProceed rest(m_hub.get());
    rest.onAfterButtonClick(0);
    QVERIFY(rest.secondStep());
    rest.m_currentStateId = rest.m_requestedStateId = 2;
    rest.newClassificationData({{0, 1000}});
    QCOMPARE(rest.m_selectedId, 1);
    QCOMPARE(rest.m_requestedStateId, 4);
    // Selecting alone opens no window; the effect comes with onAfterButtonClick, called next with
    // the selected cell.
    QCOMPARE(m_hub->calls({"showNewWindow"}), QStringList{});
    rest.onAfterButtonClick(rest.m_selectedId);
    QVERIFY(!rest.secondStep());
    QCOMPARE(logged(*m_hub, QStringLiteral("Выбор кнопки 'отмена' (#1) на экране блокировки")), 1);
}

// A first step left over from an earlier visit must not count. Otherwise a single unlock choice
// after coming back would leave the rest screen at once.
void TestMenuScreens::restScreenEntryStartsAtTheFirstStep()
{
    BlockedWindowProceed rest(m_hub.get());
    rest.onAfterButtonClick(0);
    QVERIFY(rest.secondStep());
    rest.prepareBeforeShow();
    QVERIFY(!rest.secondStep());
    rest.onAfterButtonClick(0);
    QCOMPARE(m_hub->calls({"showNewWindow"}), QStringList{});
}

QTEST_MAIN(TestMenuScreens)
#include "tst_menuscreens.moc"
