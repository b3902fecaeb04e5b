// The game hub against spy documents: the framework's operations, the screen switch, the checks
// after a switch, the screens' signals and the Space key.
// needs: serial (the hub writes the day log beside the tests)
#include <QKeyEvent>
#include <QQuickWidget>
#include <QtTest>

#include "datanetworkworker.h"
#include "gamehubfixture.h"
#include "simulatorprocess.h"

namespace {

// Every peer is emulated here, so the tests that use this configuration start no simulator
// process. stimulusTransport builds its own, because it has to see real packets.
ProgramConfig emulated()
{
    ProgramConfig config = LoopbackConfig().make();
    config.eegEmulation = 1;
    config.webServiceEmulation = 1;
    config.classifierEmulation = 1;
    return config;
}

} // namespace

// Each test starts the hub through the fixture, then waits for the start screen before acting on
// it; nothingWithoutARoot leaves that wait out on purpose. A switch to another screen is a
// request, so its effects are checked only after waitShown for that screen.
class TestGameHub : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nothingWithoutARoot();
    void operationTable();
    void dialogLines();
    void switchRequestsCollapse();
    void controllersReused();
    void levelScreenInit();
    void clickReachesController();
    void headsetLostAtSwitch();
    void electrodesLostAtSwitch_data();
    void electrodesLostAtSwitch();
    void spaceKey_data();
    void spaceKey();
    void stimulusTransport_data();
    void stimulusTransport();

private:
    // Qt Test calls init() and cleanup() around each test function and around each row of a
    // data-driven one, so no two rows share a hub, a log or recorded spy calls.
    std::unique_ptr<GameHubFixture> m_fx;
};

void TestGameHub::init()
{
    m_fx = std::make_unique<GameHubFixture>();
}

void TestGameHub::cleanup()
{
    // Assigning a new fixture in init() would build it before the old one is destroyed. Resetting
    // here means that two hubs never exist at once.
    m_fx.reset();
}

// There is no waitShown after the start: it would let the start screen load, and the check for a
// null root would fail.
void TestGameHub::nothingWithoutARoot()
{
    MainWindow *hub = m_fx->start(emulated());
    QVERIFY(hub);
    // Before the first switch no document is loaded: the operations reach nothing and answer constants.
    QVERIFY(!hub->getRootQQuickItem());
    hub->showDialog(QStringLiteral("x"));
    hub->hideDialog();
    hub->flashButtons({1, 2});
    hub->unFlashAllButtons();
    hub->unMarkAllBtns();
    hub->showButton(1);
    hub->showTextData(QStringLiteral("t"));
    QVERIFY(!hub->dialogIsDisplayed());
    QVERIFY(hub->buttonIsEnabled(3));
    QVERIFY(hub->CheckErrorState());
    QCOMPARE(hub->getConfigInstance()->eegEmulation, 1);
    QVERIFY(hub->getCurrentScheme() == hub->getConfigInstance()->schemes.at(hub->getConfigInstance()->currentScheme));
}

void TestGameHub::operationTable()
{
    MainWindow *hub = m_fx->start(emulated());
    QVERIFY(hub);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_MAIN));
    // Showing the start screen has already left calls in the spy, its init() among them. They are
    // dropped because the whole list is compared below, not a filtered part.
    m_fx->clearSpy();
    hub->showDialog(QStringLiteral("Текст"));
    hub->hideDialog();
    // The ids are out of order on purpose: the expected calls are 2, 0, 1, so the hub must make
    // one flashBtn call for each id in the order given, without sorting.
    hub->flashButtons({2, 0, 1});
    hub->unFlashAllButtons();
    hub->unMarkAllBtns();
    hub->showButton(4);
    hub->showTextData(QStringLiteral("Инструкция"));
    // Constant answers never reach the document; the stimulus cycle is not the game's.
    QVERIFY(!hub->dialogIsDisplayed());
    QVERIFY(hub->buttonIsEnabled(0));
    QVERIFY(hub->CheckErrorState());
    // From here to processUnreadNotification() the calls must leave no trace in the document. The
    // exact comparison below proves it, as one extra entry would make the lists differ.
    hub->sendNewStimulusCycle();
    hub->unFlashButtons({1});
    hub->setButtonVisible(1, false);
    QList<ContactInfo> contacts;
    hub->SortContactsList(contacts);
    hub->processUnreadNotification();
    // The parentheses around the list are needed: without them the preprocessor would take the
    // commas between the braces as separators of macro arguments.
    QCOMPARE(m_fx->spyCalls(), (QStringList{"showDialog(string:Текст)", "hideDialog()", "flashBtn(number:2)",
                                            "flashBtn(number:0)", "flashBtn(number:1)", "unFlashAllBtns()",
                                            "unMarkAllBtns()", "showBtn(number:4)",
                                            "showTextData(string:Инструкция)"}));
    // The framework's data: the window length and the time position of the device kind.
    QCOMPARE(hub->m_eegWindowLength, eegWindowLengthForDevice(hub->getConfigInstance()->deviceKind));
    QCOMPARE(hub->m_eegTimeIndex, int(taqEegData::DEVICE_TIME_INDEX));
    QVERIFY(hub->m_loggedIn);
}

// A text is logged when it differs from the one on display. Traced: "один" is logged, its repeat
// is not, "два" is logged, the hiding clears the memory, so "два" is logged again, then "три".
// That gives one line for "один" and two for "два".
void TestGameHub::dialogLines()
{
    MainWindow *hub = m_fx->start(emulated());
    QVERIFY(hub);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_MAIN));
    hub->showDialog(QStringLiteral("один"));
    hub->showDialog(QStringLiteral("один"));
    hub->showDialog(QStringLiteral("два"));
    hub->hideDialog();
    hub->showDialog(QStringLiteral("два"));
    hub->showDialog(QStringLiteral("три"));
    // The line of the last call is waited for before the log is read, so the counts are not taken
    // while earlier lines are still on their way.
    QVERIFY(m_fx->waitLog(QStringLiteral("Отображение диалога с текстом: 'три'")));
    const QString log = m_fx->log();
    QCOMPARE(log.count(QStringLiteral("Отображение диалога с текстом: 'один'")), 1);
    QCOMPARE(log.count(QStringLiteral("Отображение диалога с текстом: 'два'")), 2);
    QVERIFY(log.contains(QStringLiteral("Скрытие диалога")));
}

void TestGameHub::switchRequestsCollapse()
{
    MainWindow *hub = m_fx->start(emulated());
    QVERIFY(hub);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_MAIN));
    hub->showNewWindow(PROCEED_ID_GAME_MAIN);
    // The pause runs the event loop while the first request is still waiting. The level request
    // then has to replace it, not queue behind it.
    QTest::qWait(100);
    hub->showNewWindow(PROCEED_ID_GAME_LEVEL);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_LEVEL));
    // This gives a request that wrongly survived the time to load its screen and log a second #13
    // line. Without the wait the count below could pass too early.
    QTest::qWait(400);
    const QString log = m_fx->log();
    QCOMPARE(log.count(QStringLiteral("Отображение нового окна #14")), 1);
    // The start screen was shown once, at start-up; the replaced request never loaded it.
    QCOMPARE(log.count(QStringLiteral("Отображение нового окна #13")), 1);
}

// Controllers are compared by address over the path start, level, start. The third switch must
// find the first controller again, so the list holds two entries and not three.
void TestGameHub::controllersReused()
{
    MainWindow *hub = m_fx->start(emulated());
    QVERIFY(hub);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_MAIN));
    MainWindowProceedAbstract *start = hub->currentProceed();
    hub->showNewWindow(PROCEED_ID_GAME_LEVEL);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_LEVEL));
    MainWindowProceedAbstract *level = hub->currentProceed();
    hub->showNewWindow(PROCEED_ID_GAME_MAIN);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_MAIN));
    QCOMPARE(hub->currentProceed(), start);
    QCOMPARE(int(hub->proceedList().size()), 2);
    MainWindowProceedAbstract *found = nullptr;
    hub->findProceedClass(found, PROCEED_ID_GAME_LEVEL);
    QCOMPARE(found, level);
    // The variable still points to the level's controller from the lookup before. The null check
    // therefore shows that a failed lookup clears its output and does not leave the old value
    // there.
    hub->findProceedClass(found, PROCEED_ID_CHAT);
    QVERIFY(!found);
    QCOMPARE(start->m_rows, 0);
    QCOMPARE(start->m_cols, 0);
    // The start screen has no grid, hence 0 rows and 0 columns, yet it has three buttons. The
    // button count can't be derived as rows times columns.
    QCOMPARE(start->m_buttonCount, 3);
}

void TestGameHub::levelScreenInit()
{
    MainWindow *hub = m_fx->start(emulated());
    QVERIFY(hub);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_MAIN));
    QCOMPARE(m_fx->spyCalls(QStringLiteral("init")), QStringList{"init()"});
    // The level and its size are set before the switch is requested, since they are passed on when
    // the screen is initialised. 3, 5 and 6 all differ, so swapped arguments would show up.
    hub->currentLevel = 3;
    hub->levels[3].rows = 5;
    hub->levels[3].columns = 6;
    hub->showNewWindow(PROCEED_ID_GAME_LEVEL);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_LEVEL));
    // The list holds the level's call alone, although the spy was not cleared: the start screen's
    // init() is no longer in it once the new document is shown.
    QCOMPARE(m_fx->spyCalls(QStringLiteral("init")), QStringList{"init(number:3,number:5,number:6)"});
}

void TestGameHub::clickReachesController()
{
    MainWindow *hub = m_fx->start(emulated());
    QVERIFY(hub);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_MAIN));
    hub->showNewWindow(PROCEED_ID_GAME_LEVEL);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_LEVEL));
    QMetaObject::invokeMethod(hub->getRootQQuickItem(), "buttonClicked", Q_ARG(int, 5));
    QVERIFY(m_fx->waitLog(QStringLiteral("Ручное нажатие кнопки #5 в окне #14")));
    // The level screen's controller only asks for the flashing state again.
    QCOMPARE(hub->currentProceed()->m_requestedStateId, 2);
}

void TestGameHub::headsetLostAtSwitch()
{
    MainWindow *hub = m_fx->start(emulated());
    QVERIFY(hub);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_MAIN));
    // The flag is cleared by hand before the request, as the emulated headset gives no loss of its
    // own. The switch must then find it and report it in the log, in the new controller (text and
    // state 3), in the hub's run result and in exactly one dialog.
    hub->eegOk = false;
    hub->showNewWindow(PROCEED_ID_GAME_LEVEL);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_LEVEL));
    QVERIFY(m_fx->waitLog(QStringLiteral("При отображении нового окна #14 замечен отвал гарнитуры!")));
    MainWindowProceedAbstract *level = hub->currentProceed();
    QCOMPARE(level->m_errorText, Utility::EEG_NOT_WORKING_STR);
    QCOMPARE(level->m_requestedStateId, 3);
    QCOMPARE(hub->runState, 2);
    QCOMPARE(hub->resultText, Utility::EEG_NOT_WORKING_STR);
    QCOMPARE(m_fx->spyCalls(QStringLiteral("showDialog")),
             QStringList{QStringLiteral("showDialog(string:%1)").arg(Utility::EEG_NOT_WORKING_STR)});
}

void TestGameHub::electrodesLostAtSwitch_data()
{
    QTest::addColumn<bool>("ignored");
    QTest::newRow("shown") << false;
    QTest::newRow("ignored") << true;
}

void TestGameHub::electrodesLostAtSwitch()
{
    QFETCH(bool, ignored);
    ProgramConfig config = emulated();
    config.ignoreElectrodeLoss = ignored ? 1 : 0;
    MainWindow *hub = m_fx->start(config);
    QVERIFY(hub);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_MAIN));
    // A loss as the delivery check leaves it: P3 and O1 off for more than 100 deliveries.
    for (int i = 0; i <= 100; ++i)
        hub->electrodeCheck.update({0, 2}, false);
    // This holds in both rows, including the one that ignores losses. The quiet switch in that row
    // is therefore due to the setting and not to a loss that was never registered.
    QVERIFY(hub->electrodesLost());
    hub->showNewWindow(PROCEED_ID_GAME_LEVEL);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_LEVEL));
    // The "ignored" row checks that a line is absent, so it has nothing to wait for. The short
    // wait gives a wrong line the chance to appear.
    QTest::qWait(50);
    MainWindowProceedAbstract *level = hub->currentProceed();
    // Each contact name carries a space on both sides, which makes two spaces before P3, two
    // between the names and one at the end. The text is compared exactly, so these spaces count.
    const QString text = QStringLiteral("Следующие контакты отошли:  P3  O1 ");
    if (ignored) {
        QVERIFY(!m_fx->log().contains(QStringLiteral("замечен отвал электродов")));
        QVERIFY(level->m_errorText.isEmpty());
        QCOMPARE(hub->runState, 0);
        return;
    }
    QVERIFY(m_fx->waitLog(QStringLiteral("При отображении нового окна #14 замечен отвал электродов:\n") + text));
    QCOMPARE(level->m_errorText, text);
    QCOMPARE(level->m_requestedStateId, 3);
    QCOMPARE(hub->runState, 2);
    QCOMPARE(hub->resultText, text);
}

// The key is consumed only on the level screen with more than 1 s of rest left. The rows take each
// condition away in turn: the wrong screen with 15 s, then the level with 0 s and with 1 s, the
// boundary.
void TestGameHub::spaceKey_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("rest");
    QTest::addColumn<bool>("consumed");
    QTest::newRow("start screen") << 13 << 15 << false;
    QTest::newRow("level, no rest") << 14 << 0 << false;
    QTest::newRow("level, rest of 1 s") << 14 << 1 << false;
    QTest::newRow("level, rest of 15 s") << 14 << 15 << true;
}

void TestGameHub::spaceKey()
{
    QFETCH(int, screen);
    QFETCH(int, rest);
    QFETCH(bool, consumed);
    MainWindow *hub = m_fx->start(emulated());
    QVERIFY(hub);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_MAIN));
    if (screen == PROCEED_ID_GAME_LEVEL) {
        hub->showNewWindow(PROCEED_ID_GAME_LEVEL);
        QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_LEVEL));
    }
    hub->restSeconds = rest;
    auto *view = hub->findChild<QQuickWidget *>(QStringLiteral("quickWidget"));
    QVERIFY(view);
    // The widget passes a key on to the item with active focus, so both need the focus. Otherwise
    // the rows where the key is not consumed would not reach the document.
    view->setFocus();
    hub->getRootQQuickItem()->forceActiveFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // sendEvent delivers the key before it returns, so restSeconds can be compared at once. Only
    // the log has to be waited for.
    QCoreApplication::sendEvent(view, &press);
    const QString reached = QStringLiteral("Ручной ввод #%1 в окне #%2").arg(int(Qt::Key_Space)).arg(screen);
    if (consumed) {
        // The rest is cut to its last second, not to zero: 15 becomes 1.
        QCOMPARE(hub->restSeconds, 1);
        QVERIFY(m_fx->waitLog(QStringLiteral("Принудительный сброс таймера отдыха")));
        QTest::qWait(50);
        QVERIFY(!m_fx->log().contains(reached));
    } else {
        // In the row with 1 s this value alone proves nothing, because a consumed key would also
        // leave 1. There the two log checks below decide.
        QCOMPARE(hub->restSeconds, rest);
        QVERIFY(m_fx->waitLog(reached));
        QVERIFY(!m_fx->log().contains(QStringLiteral("Принудительный сброс таймера отдыха")));
    }
}

void TestGameHub::stimulusTransport_data()
{
    QTest::addColumn<int>("webServiceEmulation");
    QTest::addColumn<int>("classifierEmulation");
    QTest::addColumn<int>("useHttp");
    QTest::addColumn<QString>("via");
    // HTTP only with the start screen's client, logged in at the web service and naming the classifier
    // of "used_classificator.txt"; every other row takes UDP.
    QTest::newRow("web service emulated, HTTP on") << 1 << 0 << 1 << "udp";
    QTest::newRow("classifier emulated, HTTP on") << 0 << 1 << 1 << "udp";
    QTest::newRow("nothing emulated, HTTP off") << 0 << 0 << 0 << "udp";
    QTest::newRow("nothing emulated, HTTP on") << 0 << 0 << 1 << "http";
}

void TestGameHub::stimulusTransport()
{
    QFETCH(int, webServiceEmulation);
    QFETCH(int, classifierEmulation);
    QFETCH(int, useHttp);
    QFETCH(QString, via);
    // Both simulators run in every row, even where the hub emulates one of them. A packet sent the
    // wrong way is then recorded and fails the test instead of getting lost.
    SimulatorProcess classifier(QStringLiteral("classifiersim.py"));
    QVERIFY(classifier.start());
    SimulatorProcess web(QStringLiteral("websim.py"));
    QVERIFY(web.start());
    LoopbackConfig loopback;
    // The ports are known only once the simulators run, so they have to be started before the
    // configuration is made.
    loopback.classifierPort = classifier.port(QStringLiteral("udp"));
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(web.port());
    ProgramConfig config = loopback.make();
    config.eegEmulation = 1;
    config.webServiceEmulation = webServiceEmulation;
    config.classifierEmulation = classifierEmulation;
    config.useHttp = useHttp;
    // The file names the classifier's HTTP port, which is separate from the UDP port in the
    // configuration. It is written before the start so that it is there when the hub looks for it.
    m_fx->writeFile(QStringLiteral("used_classificator.txt"),
                    QStringLiteral("http://127.0.0.1:%1/classify/").arg(classifier.port(QStringLiteral("http"))).toUtf8());
    MainWindow *hub = m_fx->start(config);
    QVERIFY(hub);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_MAIN));
    // The login holds in every row, emulated or not, so a row that takes UDP does not do so for
    // want of a login.
    QCOMPARE(hub->m_loggedIn, true);
    EegStimulData record;
    // Two ids are enough to show the filling: the packet is expected to carry 3,7,-1, with -1 in
    // the place after the last id.
    record.ids = {3, 7};
    record.type = 11;
    record.eegTime = 1000;
    // The record gets exactly one window of samples, and the pattern below ends with that same
    // number, so a cut or padded packet would not match.
    for (int i = 0; i < hub->m_eegWindowLength; ++i)
        record.samples.append(taqEegData());
    hub->sendEegStimulData(&record);
    const QString other = via == QLatin1String("udp") ? QStringLiteral("http") : QStringLiteral("udp");
    QVERIFY(!classifier.waitForLine(QRegularExpression(QStringLiteral("^PACKET via=%1 .*type=11 ids=3,7,-1,.* samples=%2$")
                                                           .arg(via).arg(hub->m_eegWindowLength)), 10000)
                 .isEmpty());
    // This is checked only after the expected packet has arrived. Earlier the list would be empty
    // whichever way the hub had chosen.
    QVERIFY(classifier.linesMatching(QRegularExpression(QStringLiteral("^PACKET via=%1").arg(other))).isEmpty());
}

QTEST_MAIN(TestGameHub)
#include "tst_gamehub.moc"
