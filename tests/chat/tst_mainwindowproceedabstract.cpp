// The controller base: the selection rule with its refusals, the building of the state objects,
// resetWork, and the stimulus-log events of flashes and selections.
#include <QPointer>
#include <QtTest>

#include "datanetworkworker.h"
#include "maintimerstatebase.h"
#include "maintimerstatebeforeblink.h"
#include "testproceed.h"

Q_DECLARE_METATYPE(QList<int>)

namespace {

using Answer = QMap<int, int>;

// The calls that show what became of an answer; the hub's queries are left out.
const QStringList OUTCOME_CALLS{"onButtonClick", "unFlashAllButtons", "showButton", "showNewWindow", "hideDialog",
                                "processUnreadNotification", "sendNewStimulusCycle"};

QString eventText(const StimulLogger::EventSample &e)
{
    QStringList ids;
    for (int id : e.ids)
        ids << QString::number(id);
    return QStringLiteral("%1 %2 %3 [%4]").arg(e.windowId).arg(e.time).arg(int(e.type)).arg(ids.join(QLatin1Char(',')));
}

} // namespace

class TestMainWindowProceedAbstract : public QObject
{
    Q_OBJECT
private slots:
    void selectionRule_data();
    void selectionRule();
    void secondAnswerWaitsForNewCycle();
    void pendingSelectionKeepsItsRequest();
    void clickRefusedDuringCountdownAndSelection();
    void beforeBlinkPause_data();
    void beforeBlinkPause();
    void lastRequestOfATickWins();
    void unknownStateKeepsTheCurrentOne();
    void resetWorkDropsTimingAndRecords();
    void destructorDeletesState();
    void chatWindows();
    void stimulusEvents_data();
    void stimulusEvents();
    void stimulusEventsWithoutHub();
    void everyStimulusIsOnDiskAtOnce();
};

void TestMainWindowProceedAbstract::selectionRule_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("windowId");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("disableCell4");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("calls");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("requested");

    const QString newCycle = QStringLiteral("processUnreadNotification sendNewStimulusCycle");
    const int main = PROCEED_ID_MAIN;
    const int rest = PROCEED_ID_BLOCKED;
    QTest::newRow("valid key selects its value") << Answer{{5, 7}} << 10 << main << 2 << false << false
        << "onButtonClick(7) unFlashAllButtons showButton(7) hideDialog" << true << 4;
    QTest::newRow("last valid key wins") << Answer{{1, 3}, {4, 2}, {12, 9}} << 10 << main << 2 << false << false
        << "onButtonClick(2) unFlashAllButtons showButton(2) hideDialog" << true << 4;
    QTest::newRow("no key names a cell") << Answer{{12, 3}} << 10 << main << 2 << false << false << "" << false << 2;
    QTest::newRow("negative key") << Answer{{-1, 3}} << 10 << main << 2 << false << false << "" << false << 2;
    QTest::newRow("empty answer") << Answer{} << 10 << main << 2 << false << false << "" << false << 2;
    QTest::newRow("1000 opens the rest screen") << Answer{{3, 1000}, {4, 2}} << 10 << main << 2 << false << false
        << "showNewWindow(18)" << true << 2;
    QTest::newRow("1000 under a key that is no cell") << Answer{{1, 2}, {40, 1000}} << 10 << main << 2 << false << false
        << "showNewWindow(18)" << true << 2;
    QTest::newRow("1000 on the rest screen selects 1") << Answer{{0, 1000}} << 2 << rest << 2 << false << false
        << "onButtonClick(1) unFlashAllButtons showButton(1) hideDialog" << true << 4;
    QTest::newRow("-1 while flashing: new cycle") << Answer{{2, -1}} << 10 << main << 2 << false << false
        << "onButtonClick(-1) " + newCycle << false << 2;
    QTest::newRow("disabled cell while flashing: new cycle") << Answer{{2, 4}} << 10 << main << 2 << true << false
        << "onButtonClick(4) " + newCycle << false << 2;
    QTest::newRow("dialog shown while flashing: new cycle") << Answer{{2, 4}} << 10 << main << 2 << false << true
        << "onButtonClick(4) " + newCycle << false << 2;
    QTest::newRow("value beyond the cells while flashing") << Answer{{2, 55}} << 10 << main << 2 << false << false
        << "onButtonClick(55) " + newCycle << false << 2;
    QTest::newRow("-1 in the pause: nothing") << Answer{{2, -1}} << 10 << main << 5 << false << false
        << "onButtonClick(-1)" << true << 5;
    QTest::newRow("disabled cell in the pause: nothing") << Answer{{2, 4}} << 10 << main << 5 << true << false
        << "onButtonClick(4)" << true << 5;
    QTest::newRow("dialog in the pause: nothing") << Answer{{2, 4}} << 10 << main << 5 << false << true
        << "onButtonClick(4)" << true << 5;
    QTest::newRow("refused in the countdown") << Answer{{1, 3}} << 10 << main << 1 << false << false
        << "onButtonClick(3)" << true << 1;
    QTest::newRow("refused while a selection is shown") << Answer{{1, 3}} << 10 << main << 4 << false << false
        << "onButtonClick(3)" << true << 4;
}

void TestMainWindowProceedAbstract::selectionRule()
{
    QFETCH(Answer, answer);
    QFETCH(int, buttons);
    QFETCH(int, windowId);
    QFETCH(int, state);
    QFETCH(bool, disableCell4);
    QFETCH(bool, dialog);
    QFETCH(QString, calls);
    QFETCH(bool, flag);
    QFETCH(int, requested);

    FakeHub hub;
    TestProceed proceed(&hub, windowId, buttons);
    proceed.pretendState(state);
    if (disableCell4)
        hub.m_disabledButtons.insert(4);
    hub.m_dialogAlwaysShown = dialog;

    proceed.newClassificationData(answer);
    QCOMPARE(hub.calls(OUTCOME_CALLS).join(QLatin1Char(' ')), calls);
    QCOMPARE(proceed.m_answerTaken, flag);
    QCOMPARE(proceed.m_requestedStateId, requested);
    // A negative or too large cell never reaches the hub's test.
    for (const QString &call : hub.calls({"buttonIsEnabled"})) {
        const int id = call.mid(int(qstrlen("buttonIsEnabled("))).chopped(1).toInt();
        QVERIFY2(id >= 0 && id < buttons, qPrintable(call));
    }
}

void TestMainWindowProceedAbstract::secondAnswerWaitsForNewCycle()
{
    FakeHub hub;
    TestProceed proceed(&hub);
    proceed.pretendState(5);
    proceed.newClassificationData({{1, 1}}); // refused in the pause; the flag stays
    proceed.newClassificationData({{1, 2}});
    QCOMPARE(hub.calls({"onButtonClick"}), QStringList{"onButtonClick(1)"});

    proceed.prepareToPredict();
    QVERIFY(!proceed.m_answerTaken);
    proceed.newClassificationData({{1, 2}});
    QCOMPARE(hub.calls({"onButtonClick"}), (QStringList{"onButtonClick(1)", "onButtonClick(2)"}));
}

void TestMainWindowProceedAbstract::pendingSelectionKeepsItsRequest()
{
    // A selection taken during flashing waits for the next tick to build state 4; a click in between
    // must neither move the highlight nor cancel the request.
    FakeHub hub;
    TestProceed proceed(&hub);
    proceed.pretendState(2);
    proceed.newClassificationData({{3, 3}});
    QCOMPARE(proceed.m_requestedStateId, 4);
    hub.clearCalls();
    QVERIFY(!proceed.onButtonClick(5));
    QCOMPARE(proceed.m_requestedStateId, 4);
    QCOMPARE(proceed.m_selectedId, 3);
    QVERIFY(proceed.m_answerTaken);
    QCOMPARE(hub.calls(OUTCOME_CALLS), QStringList{"onButtonClick(5)"});
}

void TestMainWindowProceedAbstract::clickRefusedDuringCountdownAndSelection()
{
    FakeHub hub;
    hub.m_scheme.countdown = 3;
    TestProceed proceed(&hub);
    proceed.m_requestedStateId = 1;
    hub.tick(proceed);
    QCOMPARE(proceed.m_currentStateId, 1);
    QVERIFY(!proceed.onButtonClick(2));
    hub.tick(proceed);
    QCOMPARE(proceed.m_currentStateId, 1);

    // Through to flashing, a manual selection, then a click while it is shown.
    hub.ticks(proceed, 310);
    QCOMPARE(proceed.m_currentStateId, 2);
    hub.m_dialogShown = false;
    QVERIFY(proceed.onButtonClick(2));
    hub.tick(proceed);
    QCOMPARE(proceed.m_currentStateId, 4);
    QVERIFY(!proceed.onButtonClick(6));
    QCOMPARE(proceed.m_selectedId, 2);
    QVERIFY(!hub.calls().contains("showButton(6)"));
}

void TestMainWindowProceedAbstract::beforeBlinkPause_data()
{
    QTest::addColumn<int>("windowId");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<bool>("clears");
    QTest::newRow("chat keyboard 0") << int(PROCEED_ID_CHAT) << 700 << true;
    QTest::newRow("sector keyboard 7") << int(PROCEED_ID_CHAT_PIE_LOADING) << 700 << true;
    QTest::newRow("8") << int(PROCEED_ID_CALIBRATION_PIE) << 700 << true;
    QTest::newRow("sector keyboard 9") << int(PROCEED_ID_CHAT_PIE) << 700 << true;
    QTest::newRow("news feed 11") << int(PROCEED_ID_NEWS_FEED) << 3000 << true;
    QTest::newRow("main menu 2") << int(PROCEED_ID_MAIN) << 230 << false;
    QTest::newRow("rest screen 18") << int(PROCEED_ID_BLOCKED) << 230 << false;
}

void TestMainWindowProceedAbstract::beforeBlinkPause()
{
    QFETCH(int, windowId);
    QFETCH(int, maxCount);
    QFETCH(bool, clears);
    FakeHub hub;
    TestProceed proceed(&hub, windowId);
    proceed.m_requestedStateId = 5;
    hub.tick(proceed);
    QCOMPARE(MainTimerStateBeforeBlink::m_maxCount, maxCount);
    QCOMPARE(hub.count("unFlashAllButtons"), clears ? 1 : 0);

    // The pause lasts maxCount + 1 ticks; the first was the building tick.
    hub.ticks(proceed, maxCount - 1);
    QCOMPARE(proceed.m_requestedStateId, 5);
    hub.tick(proceed);
    QCOMPARE(proceed.m_requestedStateId, 2);
    hub.tick(proceed);
    QCOMPARE(proceed.m_currentStateId, 2);
}

void TestMainWindowProceedAbstract::lastRequestOfATickWins()
{
    FakeHub hub;
    TestProceed proceed(&hub);
    proceed.m_infoText = QStringLiteral("Сообщение отправлено");
    proceed.m_requestedStateId = 5;
    proceed.m_requestedStateId = 7;
    hub.tick(proceed);
    QCOMPARE(proceed.m_currentStateId, 7);
    QCOMPARE(QString(proceed.m_state->metaObject()->className()), QStringLiteral("MainTimerStateShowInfoMessage"));
    QCOMPARE(hub.calls({"showDialog", "unFlashAllButtons"}), QStringList{"showDialog(Сообщение отправлено)"});
}

void TestMainWindowProceedAbstract::unknownStateKeepsTheCurrentOne()
{
    FakeHub hub;
    TestProceed proceed(&hub);
    proceed.m_requestedStateId = 5;
    hub.tick(proceed);
    QPointer<MainTimerStateBase> pause = proceed.m_state;
    proceed.m_requestedStateId = 12;
    hub.tick(proceed);
    QCOMPARE(proceed.m_currentStateId, 5);
    QCOMPARE(proceed.m_requestedStateId, 5);
    QVERIFY(pause);
    QCOMPARE(proceed.m_state, pause.data());
}

void TestMainWindowProceedAbstract::resetWorkDropsTimingAndRecords()
{
    FakeHub hub;
    TestProceed proceed(&hub);
    proceed.pretendState(3);
    proceed.m_blinkTime = 123;
    proceed.m_needNewGroup = 0;
    proceed.m_errorText = QStringLiteral("ЭЭГ недоступно!");
    proceed.m_stimulDataList << new EegStimulData << new EegStimulData;
    proceed.resetWork();
    QCOMPARE(proceed.m_blinkTime, qint64(0));
    QCOMPARE(proceed.m_needNewGroup, 1);
    QVERIFY(proceed.m_stimulDataList.isEmpty());
    QVERIFY(proceed.m_errorText.isEmpty());
    QCOMPARE(proceed.m_requestedStateId, 1);
}

void TestMainWindowProceedAbstract::destructorDeletesState()
{
    FakeHub hub;
    auto *proceed = new TestProceed(&hub);
    proceed->m_requestedStateId = 2;
    hub.tick(*proceed);
    QPointer<MainTimerStateBase> state = proceed->m_state;
    QVERIFY(state);
    delete proceed;
    QVERIFY(state.isNull());
}

void TestMainWindowProceedAbstract::chatWindows()
{
    QList<int> chat;
    for (int id = -1; id <= PROCEED_ID_MEMORY_GAME_START; ++id) {
        TestProceed proceed(nullptr, id);
        if (proceed.isChatWindow())
            chat << id;
    }
    QCOMPARE(chat, (QList<int>{0, 5, 7, 9}));
}

void TestMainWindowProceedAbstract::stimulusEvents_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("event");
    // Screen 4 with 3 cells, the EEG time 777.
    QTest::newRow("flash") << QList<int>{0, 1, 5, 2} << 2 << "4 777 3 [0,0,1,2]";
    QTest::newRow("flash of no cell") << QList<int>{6, 7} << 2 << "4 777 3 [0]";
    QTest::newRow("flash, signed comparison") << QList<int>{-1, 1} << 2 << "4 777 3 [0,-1,1]";
    QTest::newRow("selection") << QList<int>{2} << 10 << "4 777 10 [0,2]";
    // The file carries no ids for a recording start.
    QTest::newRow("recording started") << QList<int>{1, 7} << -1 << "4 777 -1 []";
}

void TestMainWindowProceedAbstract::stimulusEvents()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, type);
    QFETCH(QString, event);
    FakeHub hub;
    hub.m_eegTime = 777;
    TestProceed proceed(&hub, PROCEED_ID_MESSAGES, 3);
    proceed.fixNewStimul(ids, StimulLogger::EventType(type));
    QCOMPARE(hub.stimulEvents().size(), 1);
    QCOMPARE(eventText(hub.stimulEvents().first()), event);
}

void TestMainWindowProceedAbstract::stimulusEventsWithoutHub()
{
    TestProceed proceed(nullptr);
    proceed.fixNewStimul({1}, StimulLogger::CalibrationFlash);
    QVERIFY(proceed.m_stimulDataList.isEmpty());
}

void TestMainWindowProceedAbstract::everyStimulusIsOnDiskAtOnce()
{
    FakeHub hub;
    TestProceed proceed(&hub);
    for (int i = 0; i < 1200; ++i) {
        proceed.fixNewStimul({i % 10}, StimulLogger::SelectionShown);
        if (i % 400 == 0)
            QCOMPARE(hub.stimulEvents().size(), i + 1);
    }
    QCOMPARE(hub.stimulEvents().size(), 1200);
    QCOMPARE(hub.stimulEvents().last().ids, (QList<int>{0, 9}));
}

QTEST_GUILESS_MAIN(TestMainWindowProceedAbstract)
#include "tst_mainwindowproceedabstract.moc"
