// The main-timer states against the fake hub with a stepped clock: the flash timing with fixed and
// uneven ticks, the sources of the groups, the timed states, the pauses and the headset connection.
#include <QtTest>

#include <algorithm>

#include "maintimerstateblink.h"
#include "maintimerstateshowinfomessage.h"
#include "testproceed.h"
#include "utility.h"

namespace {

// What one tick of flashing did: F a new group lit, d the cells cleared, . nothing (lit or reset).
QString flashTrace(FakeHub &hub, TestProceed &proceed, const QList<int> &tickLengths)
{
    QString trace;
    for (int ms : tickLengths) {
        // Forgetting the calls before each tick makes the counts below belong to that tick alone.
        // Afterwards the hub holds only the calls of the last tick.
        hub.clearCalls();
        hub.tick(proceed, ms);
        // flashButtons has to be asked about first: a tick that lights a group also calls
        // unFlashAllButtons beforehand, and would otherwise be traced as 'd'.
        trace += hub.count("flashButtons") ? QLatin1Char('F') : hub.count("unFlashAllButtons") ? QLatin1Char('d')
                                                                                               : QLatin1Char('.');
    }
    return trace;
}

// Flashing built on its own tick; the calls of building it are forgotten.
void startFlashing(FakeHub &hub, TestProceed &proceed)
{
    proceed.m_requestedStateId = 2;
    // A state is built when the requested id differs from the current one. Setting the current id
    // to 0 makes sure that 2 is entered on the next tick.
    proceed.m_currentStateId = 0;
    hub.m_errorStateOk = false; // the building tick flashes nothing
    hub.tick(proceed);
    hub.m_errorStateOk = true;
    hub.clearCalls();
}

// The id lists of the groups flashed so far, as recorded by the hub.
QList<QList<int>> flashedGroups(const FakeHub &hub)
{
    QList<QList<int>> groups;
    for (QString call : hub.calls({"flashButtons"})) {
        // Cuts the recorded text down to its numbers: "flashButtons([0,4,8])" loses its prefix and
        // the closing "])", leaving "0,4,8". Skipping empty parts keeps an empty group empty,
        // where toInt() would otherwise turn it into id 0.
        call = call.mid(int(qstrlen("flashButtons(["))).chopped(2);
        QList<int> ids;
        for (const QString &id : call.split(QLatin1Char(','), Qt::SkipEmptyParts))
            ids << id.toInt();
        groups << ids;
    }
    return groups;
}

QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString lastDialogCall(const FakeHub &hub)
{
    // Showing and hiding are taken together in call order, so the last entry tells what the user
    // sees now. Without any such call the result is a null string.
    const QStringList calls = hub.calls({"showDialog", "hideDialog"});
    return calls.isEmpty() ? QString() : calls.last();
}

} // namespace

// Each test builds its own FakeHub and TestProceed, requests a state by number and moves the hub's
// clock with tick(), so no real time passes. The states are judged by the calls the hub recorded,
// the events logged and the state they request next. Tests of flashing go through startFlashing(),
// which leaves the state built but nothing lit yet.
class TestMainTimerStates : public QObject
{
    Q_OBJECT
private slots:
    // The static text is set once for the whole run, since connectEeg() expects it in both the
    // dialog and the window's error text.
    void initTestCase() { Utility::EEG_NOT_WORKING_STR = QStringLiteral("ЭЭГ недоступно!"); }

    void flashTiming_data();
    void flashTiming();
    void groupIsFlashedThenRecorded();
    void flashingStartsANewAnswerCycle();
    void cycleWithoutAnswerRenewedAfterAMinute_data();
    void cycleWithoutAnswerRenewedAfterAMinute();
    void noFlashWithoutMatrixOrWhenErrorState();
    void singleCells();
    void rowsAndColumns();
    void checkerboard();
    void checkerboardFallsBackOnOneCell();
    void countdown_data();
    void countdown();
    void countdownZero();
    void selectionShown_data();
    void selectionShown();
    void infoText();
    void errorTextShownOnce();
    void resultsScreenLeavesOnce_data();
    void resultsScreenLeavesOnce();
    void connectEeg_data();
    void connectEeg();
};

void TestMainTimerStates::flashTiming_data()
{
    QTest::addColumn<int>("showTime");
    QTest::addColumn<int>("hideTime");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QString>("trace");

    const auto repeat = [](QChar c, int n) { return QString(n, c); };
    // The cells are put out once, at the first tick of the dark phase: every further call would draw a
    // frame that changes nothing.
    const QString period37 = "F" + repeat('.', 15) + "d" + repeat('.', 19) + ".";
    // Scheme times are in units of 10 ms. 16 gives 160 ms lit, which is F and 15 dots; 20 gives
    // 200 ms dark, which is d and 19 dots. One more tick resets the cycle before the next F: 16 +
    // 20 + 1 = 37.
    QTest::newRow("16/20 at 10 ms: period of 37 ticks") << 16 << 20 << QVector<int>(111, 10).toList()
                                                      << period37 + period37 + period37;
    const QString period17 = "F" + repeat('.', 15) + "d";
    // With no pause the tick that clears the cells also ends the period, so there is no separate
    // reset tick: 16 + 1 = 17.
    QTest::newRow("pause 0: period of 17 ticks") << 16 << 0 << QVector<int>(51, 10).toList()
                                                << period17 + period17 + period17;
    QList<int> late = QVector<int>(73, 10).toList();
    late[4] = 25; // one late tick shortens the lit phase and so the period, by one tick
    QTest::newRow("a 25 ms tick") << 16 << 20 << late
                                  << "F" + repeat('.', 13) + "d" + repeat('.', 19) + "." + period37 + "F";
    // The same times at twice the tick length: 160 ms is 8 ticks and 200 ms is 10, and the reset
    // still costs one tick, so a period is 19 ticks. Two periods take 38 of the 40 ticks, and the
    // third begins with "F.".
    QTest::newRow("20 ms ticks") << 16 << 20 << QVector<int>(40, 20).toList()
                                 << "F" + repeat('.', 7) + "d" + repeat('.', 9) + "." + "F" + repeat('.', 7) + "d"
                                        + repeat('.', 9) + ".F.";
}

void TestMainTimerStates::flashTiming()
{
    QFETCH(int, showTime);
    QFETCH(int, hideTime);
    QFETCH(QList<int>, ticks);
    QFETCH(QString, trace);
    FakeHub hub;
    hub.m_scheme.showTime = showTime;
    hub.m_scheme.hideTime = hideTime;
    TestProceed proceed(&hub);
    startFlashing(hub, proceed);
    QCOMPARE(flashTrace(hub, proceed, ticks), trace);
}

void TestMainTimerStates::groupIsFlashedThenRecorded()
{
    FakeHub hub;
    // The shortest cycle: one lit tick, then one dark tick that also resets. Twelve ticks
    // therefore flash six groups, a relation the later tests use as "2 * groups".
    hub.m_scheme.showTime = 1;
    hub.m_scheme.hideTime = 0;
    TestProceed proceed(&hub, PROCEED_ID_MAIN, 9);
    startFlashing(hub, proceed);
    hub.ticks(proceed, 12);
    const QStringList calls = hub.calls({"unFlashAllButtons", "flashButtons", "waitVSync", "calculateCurrEegTime"});
    const QList<QList<int>> groups = flashedGroups(hub);
    QCOMPARE(groups.size(), 6);
    QCOMPARE(hub.stimulEvents().size(), 6);
    QStringList expected;
    for (int i = 0; i < groups.size(); ++i) {
        // The order matters: old cells are cleared before the new ones are lit, and the EEG time
        // is taken after the wait for the vertical sync, so that the logged time belongs to the
        // frame on the screen.
        expected << "unFlashAllButtons" << hub.calls({"flashButtons"}).at(i) << "waitVSync" << "calculateCurrEegTime"
                 << "unFlashAllButtons"; // the dark tick
        const StimulLogger::EventSample event = hub.stimulEvents().at(i);
        QCOMPARE(int(event.type), 3);
        QCOMPARE(event.ids, QList<int>{0} + groups.at(i));
        QCOMPARE(event.windowId, int(PROCEED_ID_MAIN));
        // The first 10 is the tick that built the state and the second is the first flashing tick;
        // after that a group comes every 20 ms. Group 2 is thus logged at 10 + 10 + 40 = 60.
        QCOMPARE(event.time, qint64(10 + 10 + 20 * i)); // the fake's EEG time is its clock
    }
    QCOMPARE(calls, expected);
}

void TestMainTimerStates::flashingStartsANewAnswerCycle()
{
    FakeHub hub;
    TestProceed proceed(&hub);
    proceed.m_answerTaken = true;
    proceed.m_requestedStateId = 2;
    // startFlashing() is not used here because it forgets the very calls this test is about.
    // Holding the hub in its error state keeps the tick to building alone.
    hub.m_errorStateOk = false;
    hub.tick(proceed);
    QCOMPARE(hub.calls({"prepareBeforeBlink", "processUnreadNotification", "sendNewStimulusCycle"}),
             (QStringList{"prepareBeforeBlink", "processUnreadNotification", "sendNewStimulusCycle"}));
    QVERIFY(!proceed.m_answerTaken);
}

void TestMainTimerStates::cycleWithoutAnswerRenewedAfterAMinute_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("no answer") << false;
    QTest::newRow("an answer taken") << true;
}

// A silent classifier (or a lost answer) never leaves selection dead: 60 s of flashing without an
// answer start a new cycle, with one log line; an answer being acted on is left alone.
void TestMainTimerStates::cycleWithoutAnswerRenewedAfterAMinute()
{
    QFETCH(bool, answered);
    FakeHub hub;
    TestProceed proceed(&hub);
    startFlashing(hub, proceed);
    proceed.m_answerTaken = answered;
    // 5900 ticks of 10 ms make 59 s, just short of the limit. The next 200 bring it to 61 s, so
    // the renewal falls inside that second batch.
    hub.ticks(proceed, 5900, 10);
    QCOMPARE(hub.count("sendNewStimulusCycle"), 0);
    hub.ticks(proceed, 200, 10);
    const QStringList lines = hub.logLines().filter(QStringLiteral("Нет ответа классификатора за 60 с показа"));
    QCOMPARE(hub.count("sendNewStimulusCycle"), answered ? 0 : 1);
    QCOMPARE(lines.size(), answered ? 0 : 1);
    QCOMPARE(proceed.m_answerTaken, answered);
    // The count starts again at the renewal: 61 s of flashing less the 60 s used up leaves 1000
    // ms. With an answer taken it stays at 0, so the time spent acting on an answer does not add
    // up to a renewal.
    QCOMPARE(proceed.m_cycleFlashingMs, answered ? 0 : 1000);
}

void TestMainTimerStates::noFlashWithoutMatrixOrWhenErrorState()
{
    FakeHub hub;
    // Zero rows means the window has no matrix, and so no groups to flash, although it does have
    // four cells.
    TestProceed flat(&hub, PROCEED_ID_MAIN, 4, 0, 4);
    startFlashing(hub, flat);
    hub.ticks(flat, 200);
    QCOMPARE(hub.count("flashButtons"), 0);

    // While the hub reports an error state, nothing is lit and the time is not counted.
    TestProceed proceed(&hub);
    startFlashing(hub, proceed);
    hub.m_errorStateOk = false;
    hub.ticks(proceed, 50);
    QCOMPARE(hub.count("flashButtons"), 0);
    QCOMPARE(proceed.m_blinkTime, qint64(0));
    hub.m_errorStateOk = true;
    // Because no time was counted during the error, flashing starts with a lit group on the first
    // good tick.
    hub.tick(proceed);
    QCOMPARE(hub.count("flashButtons"), 1);
}

void TestMainTimerStates::singleCells()
{
    FakeHub hub;
    hub.m_scheme.showTime = 1;
    hub.m_scheme.hideTime = 0;
    TestProceed proceed(&hub, PROCEED_ID_START, 2);
    proceed.m_singleIdMode = true;
    startFlashing(hub, proceed);
    // Nine ids, three passes and two ticks a group make 54 ticks. The matrix is 3 x 3 by default
    // although the window has only two cells.
    hub.ticks(proceed, 2 * 27);
    const QList<QList<int>> groups = flashedGroups(hub);
    QCOMPARE(groups.size(), 27);
    // Every id of the 3 x 3 matrix once a pass, also those without a cell; the log keeps only cells.
    for (int pass = 0; pass < 3; ++pass) {
        QList<int> ids;
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(groups.at(pass * 9 + i).size(), 1);
            ids += groups.at(pass * 9 + i);
        }
        // Sorting leaves the order within a pass open; what counts is that no id is missing or
        // repeated.
        QCOMPARE(sorted(ids), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    }
    for (int i = 0; i < groups.size(); ++i) {
        const int id = groups.at(i).first();
        // A logged event begins with 0, followed by the ids that have a cell. Id 1 is logged as
        // {0, 1}, while id 5 has no cell and leaves just {0}.
        const QList<int> logged = id < 2 ? QList<int>{0, id} : QList<int>{0};
        QCOMPARE(hub.stimulEvents().at(i).ids, logged);
    }
}

void TestMainTimerStates::rowsAndColumns()
{
    FakeHub hub;
    hub.m_scheme.showTime = 1;
    hub.m_scheme.hideTime = 0;
    TestProceed proceed(&hub, PROCEED_ID_MAIN, 12, 3, 4);
    startFlashing(hub, proceed);
    // Three rows and four columns give seven groups a pass, so two passes of two-tick flashes take
    // 28 ticks.
    hub.ticks(proceed, 2 * 14);
    const QList<QList<int>> groups = flashedGroups(hub);
    QCOMPARE(groups.size(), 14);
    const QList<QList<int>> lines{{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {0, 4, 8}, {1, 5, 9}, {2, 6, 10}, {3, 7, 11}};
    // Each pass flashes every row (left to right) and every column (top to bottom) once.
    for (int pass = 0; pass < 2; ++pass) {
        // Each expected line is struck off a copy of the pass. With seven groups and seven
        // different lines, a repeated group would leave another line not found. The order of the
        // lines is free, but that of the ids within one is not.
        QList<QList<int>> seen = groups.mid(pass * 7, 7);
        for (const QList<int> &line : lines)
            QVERIFY2(seen.removeOne(line), qPrintable(QString("pass %1").arg(pass)));
    }
}

void TestMainTimerStates::checkerboard()
{
    FakeHub hub;
    hub.m_scheme.showTime = 1;
    hub.m_scheme.hideTime = 0;
    TestProceed proceed(&hub, PROCEED_ID_CHAT, 16, 4, 4);
    proceed.m_cellsMode = true;
    proceed.m_cellsToFlashCount = 2;
    startFlashing(hub, proceed);
    // The cell lists belong to the flashing state, not to the window, so the current state is cast
    // to its real type. The cast gives null if another state is current.
    auto *blink = qobject_cast<MainTimerStateBlink *>(proceed.m_state);
    QVERIFY(blink);
    QCOMPARE(blink->m_cellsA.size(), 8);
    QCOMPARE(blink->m_cellsB.size(), 8);

    // Sixteen cells in pairs take eight groups to cover, so 24 groups allow three rounds of the
    // board.
    hub.ticks(proceed, 2 * 24);
    const QList<QList<int>> groups = flashedGroups(hub);
    QCOMPARE(groups.size(), 24);
    QSet<int> flashed;
    for (const QList<int> &group : groups) {
        QCOMPARE(group.size(), 2);
        // A group never mixes the two colours of the board.
        const int colour = (group.first() / 4 + group.first() % 4) % 2;
        for (int id : group) {
            QCOMPARE((id / 4 + id % 4) % 2, colour);
            flashed.insert(id);
        }
    }
    QCOMPARE(flashed.size(), 16);
    // The cells of the last group carry the milliseconds since flashing began.
    const qint64 stamp = hub.m_now - blink->m_cellsClock;
    for (const QList<CellData> *cells : {&blink->m_cellsA, &blink->m_cellsB}) {
        for (const CellData &cell : *cells) {
            if (groups.last().contains(cell.id))
                QCOMPARE(qint64(cell.stamp), stamp - 10);
        }
    }
}

void TestMainTimerStates::checkerboardFallsBackOnOneCell()
{
    FakeHub hub;
    hub.m_scheme.showTime = 1;
    hub.m_scheme.hideTime = 0;
    for (bool single : {false, true}) {
        hub.clearCalls();
        TestProceed proceed(&hub, PROCEED_ID_MAIN, 1, 1, 1);
        proceed.m_cellsMode = true;
        proceed.m_cellsToFlashCount = 1;
        proceed.m_singleIdMode = single;
        startFlashing(hub, proceed);
        // A single cell falls into the first colour and leaves the second empty. Flashing has to
        // go on with cell 0 alone, whichever way the single-id mode is set.
        QVERIFY(qobject_cast<MainTimerStateBlink *>(proceed.m_state)->m_cellsB.isEmpty());
        hub.ticks(proceed, 6);
        QCOMPARE(flashedGroups(hub), (QList<QList<int>>{{0}, {0}, {0}}));
    }
}

void TestMainTimerStates::countdown_data()
{
    QTest::addColumn<int>("windowId");
    QTest::addColumn<QList<int>>("tickPattern");
    QTest::newRow("10 ms ticks") << int(PROCEED_ID_MAIN) << QList<int>{10};
    QTest::newRow("uneven ticks") << int(PROCEED_ID_MAIN) << QList<int>{10, 37, 250, 3, 999, 1};
    QTest::newRow("memory game takes its own countdown") << int(PROCEED_ID_MEMORY_GAME) << QList<int>{10, 90};
}

void TestMainTimerStates::countdown()
{
    QFETCH(int, windowId);
    QFETCH(QList<int>, tickPattern);
    FakeHub hub;
    hub.m_scheme.countdown = 3;
    hub.m_scheme.memoryStartCountdown = 3;
    if (windowId == PROCEED_ID_MEMORY_GAME)
        hub.m_scheme.countdown = 7;
    TestProceed proceed(&hub, windowId);
    proceed.m_requestedStateId = 1;
    hub.tick(proceed);
    const qint64 start = hub.m_now;
    QCOMPARE(lastDialogCall(hub), QStringLiteral("showDialog(СТАРТ ЧЕРЕЗ 3)"));

    // Each number shows for a whole second of the clock: 3 in [0, 1 s), 2 in [1 s, 2 s), 1 in [2 s, 3 s).
    for (int i = 0; hub.m_now - start < 3000; ++i) {
        // The pattern repeats for as long as needed. The uneven one reaches 300 ms after four
        // ticks and 1299 ms after the 999 ms tick, so the text goes straight to 3 - 1 = 2. Numbers
        // follow elapsed time, not the count of ticks.
        hub.tick(proceed, tickPattern.at(i % tickPattern.size()));
        const qint64 elapsed = hub.m_now - start;
        if (elapsed < 3000) {
            QCOMPARE(lastDialogCall(hub), QStringLiteral("showDialog(СТАРТ ЧЕРЕЗ %1)").arg(3 - elapsed / 1000));
            QCOMPARE(proceed.m_requestedStateId, 1);
        }
    }
    QCOMPARE(lastDialogCall(hub), QStringLiteral("hideDialog"));
    QCOMPARE(proceed.m_requestedStateId, 2);
    hub.clearCalls();
    hub.tick(proceed);
    QCOMPARE(proceed.m_currentStateId, 2);
    // The tick that enters flashing also lights the first group, as the hub reports no error here.
    // startFlashing() blocks exactly this flash.
    QCOMPARE(hub.count("flashButtons"), 1);
}

void TestMainTimerStates::countdownZero()
{
    FakeHub hub;
    hub.m_scheme.countdown = 0;
    TestProceed proceed(&hub);
    proceed.m_requestedStateId = 1;
    hub.tick(proceed);
    // A zero countdown ends within the tick that enters the state: no number is shown and flashing
    // is requested at once.
    QCOMPARE(hub.calls({"showDialog", "hideDialog"}), QStringList{"hideDialog"});
    QCOMPARE(proceed.m_requestedStateId, 2);
}

void TestMainTimerStates::selectionShown_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("holdMs");
    QTest::newRow("selection: 3 s") << 4 << 3000;
    QTest::newRow("wrong memory cards: second-card pause") << 9 << 2000;
}

void TestMainTimerStates::selectionShown()
{
    QFETCH(int, state);
    QFETCH(int, holdMs);
    FakeHub hub;
    // The scheme holds seconds, so 2 here is the 2000 ms hold of state 9. State 4 keeps its 3 s
    // regardless.
    hub.m_scheme.memorySecondCardPause = 2;
    TestProceed proceed(&hub, PROCEED_ID_MAIN);
    proceed.m_selectedId = 6;
    proceed.m_requestedStateId = state;
    hub.tick(proceed);
    const qint64 start = hub.m_now;
    const QStringList acting{"unMarkAllBtns", "onAfterButtonClick", "calculateCurrEegTime"};
    // Stops 10 ms short of the hold, at 2990 ms for the selection, so the next default tick lands
    // exactly on the limit and must be the one that acts.
    while (hub.m_now - start < holdMs - 10) {
        hub.tick(proceed);
        QVERIFY(hub.calls(acting).isEmpty());
    }
    hub.tick(proceed);
    QCOMPARE(hub.m_now - start, qint64(holdMs));
    // The marks are removed before the click is handled, and the click gets the id selected on the
    // window. The EEG time is taken last, for the logged event of type 10.
    QCOMPARE(hub.calls(acting), (QStringList{"unMarkAllBtns", "onAfterButtonClick(6)", "calculateCurrEegTime"}));
    QCOMPARE(hub.stimulEvents().size(), 1);
    QCOMPARE(int(hub.stimulEvents().first().type), 10);
    QCOMPARE(hub.stimulEvents().first().ids, (QList<int>{0, 6}));
    QCOMPARE(proceed.m_requestedStateId, 5);
    // It acts once, even when nobody leaves the state.
    proceed.m_requestedStateId = state;
    hub.ticks(proceed, 400);
    QCOMPARE(hub.count("onAfterButtonClick"), 1);
}

void TestMainTimerStates::infoText()
{
    FakeHub hub;
    TestProceed proceed(&hub);
    proceed.m_infoText = QStringLiteral("Сообщение отправлено");
    proceed.m_requestedStateId = 7;
    hub.tick(proceed);
    QCOMPARE(hub.calls({"showDialog"}), QStringList{"showDialog(Сообщение отправлено)"});
    const qint64 start = hub.m_now;
    // Moves the clock without a tick. The two ticks that follow land on 4990 and 5000 ms, so the
    // text's time is measured by the clock and not by the number of ticks.
    hub.advance(MainTimerStateShowInfoMessage::m_Timer * 1000 - 20);
    hub.tick(proceed);
    QCOMPARE(proceed.m_requestedStateId, 7);
    QVERIFY(hub.calls({"hideDialog"}).isEmpty());
    hub.tick(proceed);
    QCOMPARE(hub.m_now - start, qint64(5000));
    QCOMPARE(proceed.m_requestedStateId, 5);
    QCOMPARE(lastDialogCall(hub), QStringLiteral("hideDialog"));
}

void TestMainTimerStates::errorTextShownOnce()
{
    FakeHub hub;
    TestProceed proceed(&hub);
    proceed.m_errorText = QStringLiteral("ЭЭГ недоступно!");
    proceed.m_requestedStateId = 3;
    hub.ticks(proceed, 500);
    // Five seconds of ticks leave a single showDialog and no hideDialog: an error text has no time
    // limit, and the state requests no other.
    QCOMPARE(hub.calls({"showDialog", "hideDialog"}), QStringList{"showDialog(ЭЭГ недоступно!)"});
    QCOMPARE(proceed.m_requestedStateId, 3);
}

void TestMainTimerStates::resultsScreenLeavesOnce_data()
{
    QTest::addColumn<bool>("memoryMode");
    QTest::addColumn<int>("target");
    QTest::newRow("memory mode") << true << int(PROCEED_ID_MEMORY_GAME_START);
    QTest::newRow("normal mode") << false << int(PROCEED_ID_MAIN);
}

void TestMainTimerStates::resultsScreenLeavesOnce()
{
    QFETCH(bool, memoryMode);
    QFETCH(int, target);
    FakeHub hub;
    hub.m_memoryMode = memoryMode;
    hub.m_scheme.memoryRecordsTime = 10;
    TestProceed proceed(&hub, PROCEED_ID_MEMORY_GAME_RESULT, 2);
    startFlashing(hub, proceed);
    const qint64 start = hub.m_now; // flashing was built on the last tick
    // The records time is in seconds, so the loop ends at 9990 ms and the tick after it reaches
    // the full 10 s.
    while (hub.m_now - start < 9990)
        hub.tick(proceed);
    QCOMPARE(hub.count("showNewWindow"), 0);
    const int flashesBefore = hub.count("flashButtons");
    QVERIFY(flashesBefore > 0);
    hub.clearCalls();
    hub.tick(proceed);
    // The tick that asks for the new window is expected to do nothing else, neither lighting nor
    // clearing cells.
    QCOMPARE(hub.calls({"showNewWindow", "flashButtons", "unFlashAllButtons"}),
             QStringList{QStringLiteral("showNewWindow(%1)").arg(target)});
    // Until the switch happens the screen keeps flashing, and asks only once.
    hub.ticks(proceed, 300);
    QCOMPARE(hub.count("showNewWindow"), 1);
    QVERIFY(hub.count("flashButtons") > 0);
}

void TestMainTimerStates::connectEeg_data()
{
    QTest::addColumn<bool>("connects");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("next");
    QTest::addColumn<QString>("errorText");
    const QString connecting = QStringLiteral("showDialog(Идет подключение к ЭЭГ)");
    // After a connection the number of rows decides what comes next: with a matrix the countdown
    // (1), without one flashing straight away (2). Without a headset the error text replaces the
    // connecting text directly, so no hideDialog is expected.
    QTest::newRow("connected, with a matrix: countdown")
        << true << 3 << QStringList{connecting, "connectToEeg", "hideDialog"} << 1 << QString();
    QTest::newRow("connected, no matrix: flashing")
        << true << 0 << QStringList{connecting, "connectToEeg", "hideDialog"} << 2 << QString();
    QTest::newRow("no headset: error")
        << false << 3 << QStringList{connecting, "connectToEeg", "showDialog(ЭЭГ недоступно!)"} << 3
        << QStringLiteral("ЭЭГ недоступно!");
}

void TestMainTimerStates::connectEeg()
{
    QFETCH(bool, connects);
    QFETCH(int, rows);
    QFETCH(QStringList, calls);
    QFETCH(int, next);
    QFETCH(QString, errorText);
    FakeHub hub;
    hub.m_connectResult = connects;
    TestProceed proceed(&hub, PROCEED_ID_START, 2, rows, 3);
    proceed.m_requestedStateId = 6;
    // The state holds back for three ticks without a single call to the hub. The fourth shows the
    // text, tries the connection and deals with its result.
    hub.ticks(proceed, 3);
    QVERIFY(hub.calls().isEmpty());
    hub.tick(proceed);
    // The unfiltered list is compared, so any further call to the hub on this tick would fail the
    // row.
    QCOMPARE(hub.calls(), calls);
    QCOMPARE(proceed.m_requestedStateId, next);
    QCOMPARE(proceed.m_errorText, errorText);
    // The connection is tried once; the text stays on the later ticks.
    proceed.m_requestedStateId = 6;
    hub.ticks(proceed, 5);
    QCOMPARE(hub.count("connectToEeg"), 1);
    QCOMPARE(hub.calls().last(), QStringLiteral("showDialog(Идет подключение к ЭЭГ)"));
}

QTEST_GUILESS_MAIN(TestMainTimerStates)
#include "tst_maintimerstates.moc"
