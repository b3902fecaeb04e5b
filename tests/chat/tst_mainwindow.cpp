// The chat hub: screen switching, the per-screen rules of a show, the first log-in against the
// web-service simulator, the used classifier and the translations.
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include "blockedwindowproceed.h"
#include "hubfixture.h"
#include "simevents.h"
#include "simulatorprocess.h"
#include "utility.h"

// Each test runs the hub in a fixture and judges it by what the spy screen recorded, by the day
// log and, where the simulator runs, by the events that reached it. init() gives every test its
// own fixture; the test then adapts config(), starts the hub and waits for the first screen before
// checking anything. startWebSim() has to come before config(), because the simulator's port
// becomes part of the configuration. Tests about screens alone set webServiceEmulation and start
// no simulator process. Screens, log lines and events arrive asynchronously, so checks wait for a
// sign of progress first.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void requestsWithinTheDelayShowTheLaterScreen();
    void sectorKeyboardLoadsInTwoSteps();
    void controllersAreKeptAcrossVisits();
    void unknownIdLoadsNothing();
    void mainMenuButtonSeven_data();
    void mainMenuButtonSeven();
    void restScreenReturnId();
    void captionsInEnglish();
    void noDeviceGivesTheErrorOnEverySwitch();
    void firstLogin_data();
    void firstLogin();
    void loginRetriedWhenTheServiceComesBack();
    void startScreenAfterCustomStart();
    void usedClassifier_data();
    void usedClassifier();
    void translation_data();
    void translation();

private:
    ProgramConfig config() const;
    void startWebSim();

    // Null in tests that never call startWebSim(); config() uses that to decide whether to set the
    // service address.
    std::unique_ptr<SimulatorProcess> m_sim;
    // Declared after the simulator, so it is destroyed first, in the same order as cleanup() uses.
    std::unique_ptr<HubFixture> m_fx;
};

void TestMainWindow::init()
{
    m_fx = std::make_unique<HubFixture>();
}

void TestMainWindow::cleanup()
{
    // The fixture goes first, so the hub does not outlive the simulator it may still be talking
    // to.
    m_fx.reset();
    m_sim.reset();
}

void TestMainWindow::startWebSim()
{
    m_sim = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
    // QVERIFY returns from this helper only: a failed start marks the test as failed, but the
    // calling test goes on to its next line.
    QVERIFY(m_sim->start());
}

ProgramConfig TestMainWindow::config() const
{
    LoopbackConfig loopback;
    if (m_sim)
        loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(m_sim->port());
    return loopback.make();
}

void TestMainWindow::requestsWithinTheDelayShowTheLaterScreen()
{
    startWebSim();
    MainWindow *hub = m_fx->start(config());
    QVERIFY(m_fx->waitShown(1));
    // Event 1 is what a successful log-in leaves at the simulator. Waiting for it also makes the
    // check that no 3002 came before it meaningful.
    QTRY_COMPARE(simEvents(*m_sim, 1).size(), 1);
    // The run's first request went out before the client existed: no screen change was reported.
    QVERIFY(simEvents(*m_sim, 3002).isEmpty());

    // The second request follows within the hub's delay and replaces the first, so only the
    // contacts screen is loaded, although both requests are reported to the service.
    hub->showNewWindow(PROCEED_ID_MAIN);
    QTest::qWait(100);
    hub->showNewWindow(PROCEED_ID_CONTACTS);
    QVERIFY(m_fx->waitShown(3));
    QTRY_COMPARE(simEvents(*m_sim, 3002).size(), 2);
    const QList<SimEvent> changes = simEvents(*m_sim, 3002);
    // Both events name screen 1 as the origin, since it is still the one shown when the second
    // request comes: 1 to 2, then 1 to 3, not 2 to 3.
    QCOMPARE(changes.at(0).arguments.value("window").toInt(), 1);
    QCOMPARE(changes.at(0).arguments.value("to_window").toInt(), 2);
    QCOMPARE(changes.at(1).arguments.value("window").toInt(), 1);
    QCOMPARE(changes.at(1).arguments.value("to_window").toInt(), 3);
    // The line for #3 is awaited before the absence of #2 is checked; in the other order the check
    // could pass just because the log was not written yet.
    QVERIFY(m_fx->waitLog("Отображение нового окна #3\n"));
    QVERIFY(!m_fx->log().contains("Отображение нового окна #2\n"));
    // A controller is made when its screen loads, not when it is requested, so the skipped screen
    // has none.
    QVERIFY(!hub->findProceedClass(PROCEED_ID_MAIN));
}

void TestMainWindow::sectorKeyboardLoadsInTwoSteps()
{
    ProgramConfig c = config();
    c.webServiceEmulation = 1;
    MainWindow *hub = m_fx->start(c, {"Tessaline", "-debugtab"});
    QVERIFY(m_fx->waitShown(1));
    hub->showNewWindow(PROCEED_ID_CHAT_PIE_LOADING);
    // One request gives two load lines, #7 and then #9. The line of the second step is awaited
    // first, because screen 7 alone could already match after the first step.
    QVERIFY(m_fx->waitLog("Отображение нового окна #9\n"));
    QVERIFY(m_fx->waitShown(7));
    const QString log = m_fx->log();
    // indexOf() gives -1 for a missing line, which would pass the "less than" check below, so
    // presence is checked on its own.
    QVERIFY(log.indexOf("Отображение нового окна #7\n") >= 0);
    QVERIFY(log.indexOf("Отображение нового окна #7\n") < log.indexOf("Отображение нового окна #9\n"));
    int pies = 0;
    for (MainWindowProceedAbstract *p : hub->proceedList())
        pies += p->m_windowId == PROCEED_ID_CHAT_PIE_LOADING ? 1 : 0;
    // The second step must reuse the controller of the first, not add another with the same id.
    QCOMPARE(pies, 1);
    QCOMPARE(hub->currentProceed()->m_requestedStateId, 1);
    // No screen change event under emulation.
    QVERIFY(!log.contains("Отправка эвента"));
}

void TestMainWindow::controllersAreKeptAcrossVisits()
{
    ProgramConfig c = config();
    c.webServiceEmulation = 1;
    MainWindow *hub = m_fx->start(c, {"Tessaline", "-debugtab"});
    QVERIFY(m_fx->waitShown(1));
    // The first round notes which controller served each id; the second round must meet the very
    // same pointers, so whatever state a controller holds survives leaving its screen.
    QHash<int, MainWindowProceedAbstract *> first;
    for (ProceedId id : {PROCEED_ID_CHAT, PROCEED_ID_CHAT_NOTES, PROCEED_ID_THREE_KEYBOARD_CHAT, PROCEED_ID_MEMORY_GAME,
                         PROCEED_ID_MEMORY_GAME_RESULT}) {
        hub->showNewWindow(id);
        QVERIFY(m_fx->waitShown(id));
        first.insert(id, hub->currentProceed());
    }
    // If the chat and the chat notes shared one controller, the pointer comparison in the second
    // round would still pass, so they are told apart here.
    QVERIFY(first.value(PROCEED_ID_CHAT) != first.value(PROCEED_ID_CHAT_NOTES));
    // Taken after the first round, so the start screen's controller and those of the five visited
    // screens are already in it.
    const size_t count = hub->proceedList().size();
    for (ProceedId id : {PROCEED_ID_CHAT, PROCEED_ID_CHAT_NOTES, PROCEED_ID_THREE_KEYBOARD_CHAT, PROCEED_ID_MEMORY_GAME,
                         PROCEED_ID_MEMORY_GAME_RESULT}) {
        hub->showNewWindow(id);
        QVERIFY(m_fx->waitShown(id));
        QCOMPARE(hub->currentProceed(), first.value(id));
    }
    // Catches a controller that was created and added to the list without becoming the current
    // one.
    QCOMPARE(hub->proceedList().size(), count);
}

void TestMainWindow::unknownIdLoadsNothing()
{
    ProgramConfig c = config();
    c.webServiceEmulation = 1;
    MainWindow *hub = m_fx->start(c, {"Tessaline", "-debugtab"});
    QVERIFY(m_fx->waitShown(1));
    QQuickItem *root = hub->getRootQQuickItem();
    MainWindowProceedAbstract *shown = hub->currentProceed();
    // Such an id passes through the request and is even logged as displayed, but both the screen
    // and its controller stay as they were.
    for (int id : {13, 6, 24, -5}) {
        hub->showNewWindow(ProceedId(id));
        QVERIFY(m_fx->waitLog(QStringLiteral("Отображение нового окна #%1\n").arg(id)));
        // Back at -1, no request is pending any more. Without this wait the two comparisons below
        // could pass before the hub had dealt with the id.
        QTRY_COMPARE(hub->nextWindowId(), -1);
        QCOMPARE(hub->getRootQQuickItem(), root);
        QCOMPARE(hub->currentProceed(), shown);
    }
}

void TestMainWindow::mainMenuButtonSeven_data()
{
    QTest::addColumn<bool>("customScreen");
    QTest::newRow("without CustomScreen.xml") << false;
    QTest::newRow("with CustomScreen.xml") << true;
}

void TestMainWindow::mainMenuButtonSeven()
{
    QFETCH(bool, customScreen);
    // The file is written before the hub starts, so it is in place whenever the main screen looks
    // for it.
    if (customScreen)
        m_fx->writeFile("CustomScreens/CustomScreen.xml", "<data/>");
    ProgramConfig c = config();
    c.webServiceEmulation = 1;
    MainWindow *hub = m_fx->start(c, {"Tessaline", "-debugtab"});
    QVERIFY(m_fx->waitShown(1));
    hub->showNewWindow(PROCEED_ID_MAIN);
    QVERIFY(m_fx->waitShown(2));
    // The whole list is compared, so a second call for the button would fail the test as well as a
    // wrong value.
    QCOMPARE(m_fx->spyCalls("setButtonVisible"),
             QStringList{QStringLiteral("setButtonVisible(number:7,boolean:%1)").arg(customScreen ? "true" : "false")});
    // Button ids count from 0: with the file the ids 0 to 7 make eight buttons, without it 0 to 6
    // make seven.
    QCOMPARE(hub->currentProceed()->m_buttonCount, customScreen ? 8 : 7);
}

void TestMainWindow::restScreenReturnId()
{
    ProgramConfig c = config();
    c.webServiceEmulation = 1;
    MainWindow *hub = m_fx->start(c, {"Tessaline", "-debugtab"});
    QVERIFY(hub);
    // Requested before the first screen loads: the rest screen comes first, with nothing to go back to.
    hub->showNewWindow(PROCEED_ID_BLOCKED);
    QVERIFY(m_fx->waitShown(18));
    // The cast relies on the wait above: screen 18 is current, so its controller is the rest
    // screen's. The pointer stays usable later because controllers are kept between visits.
    auto *rest = static_cast<BlockedWindowProceed *>(hub->currentProceed());
    // With no earlier screen the return id is -1, not 0 or the start screen's 1.
    QCOMPARE(rest->returnWindowId(), -1);

    hub->showNewWindow(PROCEED_ID_BROWSER);
    QVERIFY(m_fx->waitShown(15));
    QCOMPARE(hub->currentProceed()->m_requestedStateId, 2);
    hub->showNewWindow(PROCEED_ID_BLOCKED);
    QVERIFY(m_fx->waitShown(18));
    QCOMPARE(hub->currentProceed(), rest);
    // The browser is not remembered as itself: coming from screen 15 the return id is 11, the news
    // feed.
    QCOMPARE(rest->returnWindowId(), 11);

    hub->showNewWindow(PROCEED_ID_NOTES);
    QVERIFY(m_fx->waitShown(19));
    hub->showNewWindow(PROCEED_ID_BLOCKED);
    QVERIFY(m_fx->waitShown(18));
    // An ordinary screen is remembered under its own id, and the new value replaces the 11 left by
    // the previous visit.
    QCOMPARE(rest->returnWindowId(), 19);
}

void TestMainWindow::captionsInEnglish()
{
    // The translation files have to be in place before the start, when the hub loads the one for
    // the configured language.
    m_fx->copyTranslations();
    ProgramConfig c = config();
    c.webServiceEmulation = 1;
    c.language = 1;
    MainWindow *hub = m_fx->start(c, {"Tessaline", "-debugtab"});
    QVERIFY(m_fx->waitShown(1));
    QCOMPARE(m_fx->spyCalls("setStartButtonText"), QStringList{"setStartButtonText(string:START)"});
    QCOMPARE(hub->windowTitle(), QStringLiteral("Tessaline"));

    hub->showNewWindow(PROCEED_ID_MESSAGES);
    QVERIFY(m_fx->waitShown(4));
    // The line breaks belong to the captions and are compared literally, so a translation that
    // loses one fails here.
    QCOMPARE(m_fx->spyCalls("setTextBtnText"),
             QStringList{"setTextBtnText(string:Write,string:Contacts\nscreen,string:Main\nscreen)"});
    QCOMPARE(hub->currentProceed()->m_requestedStateId, 1);

    hub->showNewWindow(PROCEED_ID_NEWS_FEED);
    QVERIFY(m_fx->waitShown(11));
    // The news feed has no text for the write button, so the first argument is empty and a picture
    // is set instead. The list again holds one call: that of the message screen is no longer in
    // it.
    QCOMPARE(m_fx->spyCalls("setTextBtnText"), QStringList{"setTextBtnText(string:,string:News\nfeeds,string:Main\nscreen)"});
    QCOMPARE(m_fx->spyCalls("setPictureForWriteBtn"), QStringList{"setPictureForWriteBtn(string:qrc:/PICTURES/news.svg)"});
    QCOMPARE(hub->currentProceed()->m_requestedStateId, 5);

    hub->showNewWindow(PROCEED_ID_NOTES);
    QVERIFY(m_fx->waitShown(19));
    // The notes screen passes six captions to the same function that takes three on the two
    // screens before; their order decides which button gets which text.
    QCOMPARE(m_fx->spyCalls("setTextBtnText"),
             QStringList{"setTextBtnText(string:To\nmain\nscreen,string:To chat\nlist,string:Choose\nnote,"
                         "string:Save\nnote,string:Save\nall\nnotes,string:New\nnote)"});
}

void TestMainWindow::noDeviceGivesTheErrorOnEverySwitch()
{
    ProgramConfig c = config();
    c.webServiceEmulation = 1;
    // With this kind the hub starts without creating a device, and the tests below show that it
    // still runs and switches screens.
    c.deviceKind = 6;
    MainWindow *hub = m_fx->start(c, {"Tessaline", "-debugtab"});
    QVERIFY(hub);
    QVERIFY(!hub->eegDeviceCreated());
    QVERIFY(hub->channelKeys().isEmpty());
    QVERIFY(m_fx->waitShown(1));
    for (ProceedId id : {PROCEED_ID_START, PROCEED_ID_MAIN, PROCEED_ID_CHAT}) {
        // The start screen is already shown, so it is checked as it stands; the others are
        // requested first.
        if (id != PROCEED_ID_START) {
            hub->showNewWindow(id);
            QVERIFY(m_fx->waitShown(id));
        }
        QCOMPARE(hub->currentProceed()->m_requestedStateId, 3);
        QCOMPARE(hub->currentProceed()->m_errorText, QStringLiteral("ЭЭГ недоступно!"));
        // Only presence is asked for, since a screen may have shown other dialogs as well.
        QVERIFY(m_fx->spyCalls("showDialog").contains("showDialog(string:ЭЭГ недоступно!)"));
        QVERIFY(m_fx->waitLog(
            QStringLiteral("***WARNING!!! При отображении нового окна #%1 замечен отвал гарнитуры!\n").arg(int(id))));
    }
    QVERIFY(m_fx->log().contains("***WARNING!!! Устройство ЭЭГ не создано!\n"));
}

void TestMainWindow::firstLogin_data()
{
    // The indicator column lists the leading connection states the start screen must receive, and
    // the events column all event codes at the simulator, in order. An empty events list means
    // that nothing may arrive.
    QTest::addColumn<QString>("server");        // "sim", "away"
    QTest::addColumn<QString>("simCommand");    // sent to the simulator before the start
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("emulation");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QStringList>("indicator");
    QTest::addColumn<QList<int>>("events");

    const QStringList plain{"Tessaline"};
    QTest::newRow("web-service emulation") << "sim" << "" << QStringList{"Tessaline", "-debugtab"} << true << "secret"
                                           << 6 << "" << QStringList{"2", "2"} << QList<int>{};
    QTest::newRow("success") << "sim" << "" << plain << false << "secret" << 8 << "" << QStringList{"1", "2", "2"}
                             << QList<int>{1};
    QTest::newRow("refusal") << "sim" << "" << plain << false << "wrong-secret" << 3
                             << "Неверный логин/пароль для связи с сервером" << QStringList{"1", "0", "0"}
                             << QList<int>{10001};
    // The simulator answers with status 200 but a failing body, so a good HTTP status alone must
    // not count as being online. The outcome equals that of a server that is away.
    QTest::newRow("online check fails") << "sim" << "reply /api/check_online 200 length {\"status\": \"FAIL\"}" << plain
                                        << false << "secret" << 3 << "Отсутствует связь с сервером"
                                        << QStringList{"1", "0", "0"} << QList<int>{};
    QTest::newRow("server away") << "away" << "" << plain << false << "secret" << 3 << "Отсутствует связь с сервером"
                                 << QStringList{"1", "0", "0"} << QList<int>{};
}

void TestMainWindow::firstLogin()
{
    QFETCH(QString, server);
    QFETCH(QString, simCommand);
    QFETCH(QStringList, arguments);
    QFETCH(bool, emulation);
    QFETCH(QString, password);
    QFETCH(int, state);
    QFETCH(QString, errorText);
    QFETCH(QStringList, indicator);
    QFETCH(QList<int>, events);

    startWebSim();
    // The command must be confirmed before the hub starts, or the first request could still meet
    // the simulator's normal answer.
    if (!simCommand.isEmpty()) {
        m_sim->send(simCommand);
        QVERIFY(!m_sim->waitForLine(QRegularExpression("^DONE ")).isEmpty());
    }
    ProgramConfig c = config();
    // Only the address changes: the simulator runs in this row too, which lets the events check
    // prove that nothing reached it.
    if (server == "away")
        c.webServiceAddress = QStringLiteral("http://127.0.0.1:1");
    c.webServiceEmulation = emulation ? 1 : 0;
    c.password = password;
    MainWindow *hub = m_fx->start(c, arguments);
    QVERIFY(m_fx->waitShown(1));
    MainWindowProceedAbstract *start = hub->currentProceed();
    QCOMPARE(start->m_requestedStateId, state);
    QCOMPARE(start->m_errorText, errorText);
    QStringList shownStates;
    // Cuts the bare value out of the recorded call: "changeConnectionState(number:2)" gives "2)"
    // after the first colon and "2" once the bracket is dropped.
    for (const QString &call : m_fx->spyCalls("changeConnectionState"))
        shownStates << call.section(':', 1).chopped(1);
    // The client may report its own connection state afterwards (the server away): the log-in's come first.
    QCOMPARE(shownStates.mid(0, indicator.size()), indicator);
    if (emulation) {
        QVERIFY(hub->m_loggedIn);
        QCOMPARE(m_fx->spyCalls("showDialog"), QStringList{"showDialog(string:Идет подключение к ЭЭГ)"});
    }

    // What reached the simulator, once the queue had time to send it.
    QTest::qWait(300);
    // All events are collected, not just the expected codes, so an extra one fails the comparison.
    // On the way each body is searched for the plain password.
    QList<int> seen;
    for (const SimEvent &event : simEvents(*m_sim)) {
        seen << event.code;
        QVERIFY2(!event.body.contains(password), qPrintable(event.body));
    }
    QCOMPARE(seen, events);
    if (events == QList<int>{10001}) {
        // A refused log-in names the user in Base64, so "user" arrives as "dXNlcg==". QJsonObject
        // returns its keys sorted, and comparing the full list shows that nothing else is sent
        // along.
        const QJsonObject arguments10001 = simEvents(*m_sim, 10001).first().arguments;
        QCOMPARE(arguments10001.keys(), (QStringList{"login", "source"}));
        QCOMPARE(arguments10001.value("login").toString(), QString::fromLatin1(QByteArray("user").toBase64()));
        QCOMPARE(arguments10001.value("source").toString(), QStringLiteral("chat"));
    }
    if (events == QList<int>{1})
        QCOMPARE(simEvents(*m_sim, 1).first().arguments.keys(), QStringList{"source"});
    // The password must not get into the day log either, whatever the outcome of the log-in.
    QVERIFY(!m_fx->log().contains(password));
}

// Started while the service is away: the screen shows "no connection" with a red indicator, the
// log-in is tried again in the background and made within one retry interval of the service's return.
void TestMainWindow::loginRetriedWhenTheServiceComesBack()
{
    startWebSim();
    // The simulator process keeps running and only acts as absent. Its confirmation is awaited so
    // that the hub's first log-in cannot slip through.
    m_sim->send(QStringLiteral("away"));
    QVERIFY(!m_sim->waitForLine(QRegularExpression("^DONE away")).isEmpty());
    MainWindow *hub = m_fx->start(config());
    QVERIFY(m_fx->waitShown(1));
    MainWindowProceedAbstract *start = hub->currentProceed();
    QCOMPARE(start->m_requestedStateId, 3);
    QCOMPARE(start->m_errorText, QStringLiteral("Отсутствует связь с сервером"));
    QVERIFY(hub->loginRetryPending());
    // The server check of the running program finds the port open again before the retry comes: the
    // indicator stays red while the error is shown.
    hub->onConnectionStateChanged(2);
    // The hub was told 2, yet the last value passed to the screen is still 0.
    QCOMPARE(m_fx->spyCalls("changeConnectionState").last(), QStringLiteral("changeConnectionState(number:0)"));

    m_sim->send(QStringLiteral("back"));
    QVERIFY(!m_sim->waitForLine(QRegularExpression("^DONE back")).isEmpty());
    QElapsedTimer sinceBack;
    sinceBack.start();
    // State 8 is the one a successful first log-in gives, so the retry ends where a start with the
    // service present would have.
    QTRY_COMPARE_WITH_TIMEOUT(start->m_requestedStateId, 8, 20000);
    QVERIFY(sinceBack.elapsed() < 20000);
    QVERIFY(!hub->loginRetryPending());
    QVERIFY(hub->getWebserviceInstance()->isLoggedIn());
    QCOMPARE(start->m_errorText, QString());
    QStringList shown;
    for (const QString &call : m_fx->spyCalls("changeConnectionState"))
        shown << call.section(':', 1).chopped(1);
    QCOMPARE(shown.last(), QStringLiteral("2"));
    // A single 2 over the whole run: the early report was really held back, and the log-in set the
    // indicator once.
    QCOMPARE(shown.count(QStringLiteral("2")), 1);
    QTRY_COMPARE(simEvents(*m_sim, 1).size(), 1);
    // The retries go through the client that already exists; the service is initialised once,
    // however many attempts were needed.
    QCOMPARE(m_fx->log().count("WebService.Инициализация: хост"), 1);
}

void TestMainWindow::startScreenAfterCustomStart()
{
    startWebSim();
    MainWindow *hub = m_fx->start(config(), {"Tessaline", "-custom"});
    // With this argument screen 12 comes first, and the log-in takes place there instead of on the
    // start screen.
    QVERIFY(m_fx->waitShown(12));
    QCOMPARE(hub->currentProceed()->m_requestedStateId, 8);
    hub->showNewWindow(PROCEED_ID_START);
    QVERIFY(m_fx->waitShown(1));
    // The run's log-in is done: the start screen is shown as a known one, with no second init.
    QCOMPARE(hub->currentProceed()->m_requestedStateId, 1);
    QCOMPARE(hub->currentProceed()->m_errorText, QString());
    // The new screen still has to be told the connection state, although no log-in runs on it.
    QCOMPARE(m_fx->spyCalls("changeConnectionState").last(), QStringLiteral("changeConnectionState(number:2)"));
    QCOMPARE(m_fx->log().count("WebService.Инициализация: хост"), 1);
    QTRY_COMPARE(simEvents(*m_sim, 1).size(), 1);
}

void TestMainWindow::usedClassifier_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("address");
    // A missing file falls back to "localhost", while an empty one counts as a real choice and
    // gives an empty address.
    QTest::newRow("missing") << false << QByteArray() << "localhost";
    QTest::newRow("empty") << true << QByteArray() << "";
    // The explicit length keeps the bytes behind the zero: 14 of address, the zero and 4 more make
    // 19. Only the first 14 may be used.
    QTest::newRow("present, up to a zero byte") << true << QByteArray("127.0.0.5:8000\0junk", 19) << "127.0.0.5:8000";
}

void TestMainWindow::usedClassifier()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QFETCH(QString, address);
    if (present)
        m_fx->writeFile("used_classificator.txt", content);
    startWebSim();
    MainWindow *hub = m_fx->start(config());
    QVERIFY(m_fx->waitShown(1));
    QCOMPARE(hub->classifierAddressInUse(), address);
    // The hub and its client must agree on the address, even when it is empty.
    QCOMPARE(hub->getWebserviceInstance()->classifierAddress(), address);
    QVERIFY(m_fx->waitLog(QStringLiteral("Используемый классификатор: %1\n").arg(address)));
    // The line tells that a file was read, not that it held an address, so the empty file logs it
    // too.
    QCOMPARE(m_fx->log().contains("Загрузили используемый классификатор из файла"), present);
}

void TestMainWindow::translation_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("withFiles");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("ttsTag");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("0") << 0 << true << "tessaline_ru" << "ru" << "Идет подключение к ЭЭГ";
    QTest::newRow("1") << 1 << true << "tessaline_en" << "en" << "Connecting to the EEG";
    // German speech is logged with an English fallback in brackets, unlike the other languages.
    QTest::newRow("4") << 4 << true << "tessaline_de" << "de (en)" << "Verbindung zum EEG wird hergestellt";
    QTest::newRow("5") << 5 << true << "tessaline_en" << "en" << "Connecting to the EEG";
    // The file name and the speech language still follow the setting; only the texts stay in the
    // Russian of the source.
    QTest::newRow("1 without the files") << 1 << false << "tessaline_en" << "en" << "Идет подключение к ЭЭГ";
}

void TestMainWindow::translation()
{
    QFETCH(int, language);
    QFETCH(bool, withFiles);
    QFETCH(QString, file);
    QFETCH(QString, ttsTag);
    QFETCH(QString, dialog);
    if (withFiles)
        m_fx->copyTranslations();
    ProgramConfig c = config();
    c.webServiceEmulation = 1;
    c.language = language;
    MainWindow *hub = m_fx->start(c, {"Tessaline", "-debugtab"});
    QVERIFY(m_fx->waitShown(1));
    // The engine may not offer the locale (flite speaks English only); the choice is in the log.
    QVERIFY(hub->speech());
    QVERIFY(m_fx->waitLog(QStringLiteral("Отображение диалога с текстом: '%1'\n").arg(dialog)));
    const QString log = m_fx->log();
    QVERIFY(log.contains(QStringLiteral("Установка локали для TTS...%1\n").arg(ttsTag)));
    QVERIFY(log.contains(QStringLiteral("Загрузка файла перевода:'%1'\n").arg(file)));
    QCOMPARE(log.contains("***WARNING!!! Ошибка загрузки файла перевода\n"), !withFiles);
    // 0x418 is the first letter of the Russian dialog, so both sides are true for Russian texts
    // and false otherwise: with "Verbindung..." neither matches. The shared string must also
    // return to Russian in the last row, which runs after an English one in the same process.
    QCOMPARE(Utility::EEG_NOT_WORKING_STR == QStringLiteral("ЭЭГ недоступно!"), dialog.startsWith(QChar(0x418)));
}

// The class is declared in this source file, so its generated meta-object code has to be included
// at the end.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
