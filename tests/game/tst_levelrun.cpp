/*
 * Drives a calibration level tick by tick against a recording hub and compares the states, calls
 * and log events that come out. Rig fills a scheme, builds the level table from it, starts the run
 * and, by default, acknowledges the classifier reset; the test then ticks the hub and feeds in
 * answers, errors or EEG data. Time is simulated, 10 ms per tick, so long levels finish quickly.
 * Flash records gather in the controller, and the run stays in its wait for packets until they are
 * dropped. Hub calls also gather, so a test clears them before the step it wants to observe.
 */
#include "levelrun.h"

#include "levelrunhub.h"

#include "datanetworkworker.h"
#include "epochcutter.h"
#include "mainwindowproceedabstract.h"
#include "testfiles.h"

#include <QQuickItem>
#include <QtTest>

namespace {

// The level screen's controller as far as the run uses it: the pending flash records.
class LevelProceed : public MainWindowProceedAbstract
{
public:
    // The base class keeps the flash records; only the window id and the number of cells have to
    // be supplied for the run to use it.
    LevelProceed(ProceedHub *hub, int cells) : MainWindowProceedAbstract(hub)
    {
        m_windowId = PROCEED_ID_GAME_LEVEL;
        m_buttonCount = cells;
    }
    bool onButtonClick(int) override { return false; }
    void onAfterButtonClick(int) override {}
};

} // namespace

// The root's progress bar, the one screen call of the run.
class ProgressRoot : public QQuickItem
{
    Q_OBJECT
public:
    // Invokable and with QVariant for argument and result, the form in which a QML function is
    // called by name from C++.
    Q_INVOKABLE QVariant setProgress(const QVariant &percent)
    {
        // Values are appended rather than replaced, so a test can compare the whole course of the
        // bar and notice a missing or repeated step.
        values << percent.toInt();
        return {};
    }
    QList<int> values;
};

namespace {

// The countdown and the rest are in seconds, flash and pause in ticks, and level is the index from
// 0. With the defaults a flash begins every 2 + 1 = 3 ticks.
struct Level
{
    int countdown = 3;
    int flash = 2;
    int pause = 1;
    int targets = 2;
    int cycles = 1;
    int rest = 0;
    int keyboardType = 0;
    int level = 0;
};

// A hub whose scheme holds the level's values in the level's table column; web service emulated and
// the reset acknowledged unless a case says otherwise.
struct Rig
{
    // The order matters: the scheme must be complete before the table is built from it, the
    // level's grid gives the controller its cell count, and only then can the run start. Without
    // the acknowledgement the run still counts down and shows the target, but stops when the
    // flashing should begin.
    explicit Rig(const Level &level, bool acknowledge = true)
    {
        WorkScheme scheme;
        scheme.countdown = level.countdown;
        scheme.restTime = level.rest;
        scheme.keyboardType = level.keyboardType;
        // Levels 4 and 5 share a column, so the values must go where the level will read them, not
        // under its own index.
        const int c = LevelConfiguration::tableColumn(level.level);
        scheme.levels[WorkScheme::LEVEL_SHOW_TIME][c] = level.flash;
        scheme.levels[WorkScheme::LEVEL_HIDE_TIME][c] = level.pause;
        scheme.levels[WorkScheme::LEVEL_TARGETS][c] = level.targets;
        scheme.levels[WorkScheme::LEVEL_CYCLES][c] = level.cycles;
        hub.m_scheme = scheme;
        // The scheme is handed over both directly and as the only one in the config, so the two
        // agree when the level starts.
        hub.m_config.schemes = {scheme};
        hub.m_config.currentScheme = 0;
        hub.m_config.webServiceEmulation = 1;
        hub.levels = LevelConfiguration::buildTable(scheme);
        hub.currentLevel = level.level;
        hub.m_root = &root;
        const LevelConfiguration &config = hub.levels.at(level.level);
        proceed.reset(new LevelProceed(&hub, config.rows * config.columns));
        run.startLevel(proceed.data());
        if (acknowledge)
            run.onClassificatorAnswer();
    }

    // Ticks until the run is in state, at most limit ticks; false when it never got there. The
    // epochs of the flashes count as complete and sent as soon as the run waits for them.
    bool tickUntil(int state, int limit = 200000)
    {
        // The state is tested before each tick, so a run already in it is not moved at all. The
        // limit of 200000 ticks is 2000 s of simulated time and turns a stuck run into a failed
        // check.
        for (int i = 0; i < limit && run.runState != state; ++i) {
            if (run.runState == LevelRun::STATE_WAIT_ALL_PACKETS && state != LevelRun::STATE_WAIT_ALL_PACKETS)
                proceed->dropStimulRecords();
            hub.tick(run);
        }
        return run.runState == state;
    }

    QList<StimulLogger::EventSample> events(StimulLogger::EventType type) const
    {
        QList<StimulLogger::EventSample> out;
        for (const auto &event : hub.stimulEvents())
            if (event.type == type)
                out << event;
        return out;
    }

    // The order of these members counts: the run is built with a pointer to the hub and so comes
    // after it, and the controller, which also points to the hub, is destroyed first.
    LevelRunHub hub;
    ProgressRoot root;
    LevelRun run{&hub};
    QScopedPointer<LevelProceed> proceed;
};

} // namespace

class TestLevelRun : public QObject
{
    Q_OBJECT

private slots:
    void levelStart();
    void sequence();
    void flashTiming_data();
    void flashTiming();
    void flashTakesItsFrameOnset();
    void plans_data();
    void plans();
    void progress_data();
    void progress();
    void rests_data();
    void rests();
    void spaceEndsRest();
    void stops_data();
    void stops();
    void errorLimit();
    void lateAcknowledgementResumes();
    void classifierEmulation();
    void restScreenAnswerChangesNothing();
    void levelEnd();
    void reconnectionStartsNewRecording();
    void recordingThatCannotStart_data();
    void recordingThatCannotStart();
};

void TestLevelRun::levelStart()
{
    Level level;
    level.level = 5;
    // Left unacknowledged, so that the recorded calls are those of the start alone.
    Rig rig(level, false);
    // The sixth level takes the fifth column's timings and counts into the current scheme.
    const WorkScheme scheme = rig.hub.m_config.getCurrentScheme();
    QCOMPARE(scheme.showTime, 2);
    QCOMPARE(scheme.hideTime, 1);
    QCOMPARE(scheme.calibrationTargets, 2);
    QCOMPARE(scheme.calibrationCycles, 1);
    QCOMPARE(rig.run.targets.size(), 2);
    QCOMPARE(rig.run.runState, int(LevelRun::STATE_WAIT_DIALOG));
    // The start only marks that a recording is due; it is opened when the first EEG data arrives.
    QVERIFY(rig.run.restartRecording);
    // The classifier must be reset before the start event is sent, or it would still hold the
    // previous calibration.
    QCOMPARE(rig.hub.calls({"sendResetCalibration", "sendApplicationEvent"}),
             QStringList({"sendResetCalibration", "sendApplicationEvent(1001)"}));
    QCOMPARE(rig.root.values, QList<int>{0});
}

// Follows a level of two targets from the countdown to the wait for results, noting each state
// with the simulated time at which it began.
void TestLevelRun::sequence()
{
    Level level;
    Rig rig(level);
    QList<QPair<qint64, int>> states{{0, rig.run.runState}};
    QStringList dialogs;
    QStringList requests;
    // The bound of 100 s of simulated time lets a run that never finishes fail the comparisons
    // instead of hanging the test.
    while (rig.run.runState != LevelRun::STATE_SHOW_RESULT && rig.hub.m_now < 100000) {
        // Cleared before each tick, so the calls collected below belong to that tick and none is
        // counted twice.
        rig.hub.clearCalls();
        // The last epochs are sent 1 s after the flashing ended; until then the run waits.
        if (rig.run.runState == LevelRun::STATE_WAIT_ALL_PACKETS) {
            // While the run waits there must be records left to wait for, otherwise the wait would
            // prove nothing.
            QVERIFY(!rig.proceed->m_stimulDataList.isEmpty());
            if (rig.hub.m_now - states.last().first >= 1000)
                rig.proceed->dropStimulRecords();
        }
        rig.hub.tick(rig.run);
        requests << rig.hub.calls({"sendGetCalibrationResult", "sendApplicationEvent"});
        // Consecutive repeats of a text are dropped, so the list shows the changes of the dialog
        // however often it is refreshed.
        for (const QString &call : rig.hub.calls({"showDialog"}))
            if (dialogs.isEmpty() || dialogs.last() != call)
                dialogs << call;
        if (states.last().second != rig.run.runState)
            states.append({rig.hub.m_now, rig.run.runState});
    }
    // The loop ends on the tick that enters the result state, but the text is shown on the
    // following one, so one more tick is needed.
    rig.hub.clearCalls();
    rig.hub.tick(rig.run);
    dialogs << rig.hub.calls({"showDialog"});
    QStringList sequence;
    for (const auto &state : states)
        sequence << QString::number(state.second);
    // Countdown 0, then for each of the two targets: shown 3, pause 7, flashing 1. After the last
    // one come the wait for packets 6 and the result 2.
    QCOMPARE(sequence.join(' '), QStringLiteral("0 3 7 1 3 7 1 6 2"));
    // 3 s countdown, the target 4 s, the pause 2 s.
    QCOMPARE(states.at(1).first, 3000);
    QCOMPARE(states.at(2).first, 7000);
    QCOMPARE(states.at(3).first, 9000);
    QCOMPARE(states.at(5).first - states.at(4).first, 4000);
    QCOMPARE(dialogs.mid(0, 3), QStringList({"showDialog(СТАРТ ЧЕРЕЗ 3)", "showDialog(СТАРТ ЧЕРЕЗ 2)",
                                             "showDialog(СТАРТ ЧЕРЕЗ 1)"}));
    QCOMPARE(dialogs.last(), QStringLiteral("showDialog(Жду результатов калибровки...)"));
    // The records are dropped once 1000 ms have passed, and the tick that notices it adds its own
    // 10 ms.
    QCOMPARE(states.at(8).first - states.at(7).first, 1010);
    // The result is asked for once and the event sent once, although the run spends about a
    // hundred ticks waiting.
    QCOMPARE(requests, QStringList({"sendGetCalibrationResult", "sendApplicationEvent(1002)"}));
}

void TestLevelRun::flashTiming_data()
{
    QTest::addColumn<int>("flash");
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("lit");
    // The period is flash plus pause, 20 + 12 = 32. A flash on tick 1 would go dark on tick 20 and
    // the next would come on tick 33.
    QTest::newRow("20/12: every 32 ticks, dark 19 after") << 20 << 12 << 32 << 19;
    // Even without a pause the cells go dark on the 19th tick after the flash and light again on
    // the 20th, so two flashes of the same cell in a row remain distinct.
    QTest::newRow("pause 0: dark for one tick") << 20 << 0 << 20 << 19;
}

void TestLevelRun::flashTiming()
{
    QFETCH(int, flash);
    QFETCH(int, pause);
    QFETCH(int, period);
    QFETCH(int, lit);
    Level level;
    level.flash = flash;
    level.pause = pause;
    Rig rig(level);
    QVERIFY(rig.tickUntil(LevelRun::STATE_BLINK));
    QList<int> flashTicks;
    QList<int> darkTicks;
    for (int tick = 1; tick <= 5 * period; ++tick) {
        rig.hub.clearCalls();
        rig.hub.tick(rig.run);
        const QStringList calls = rig.hub.calls({"flashButtons", "unFlashAllButtons"});
        // One tick can clear the cells and light new ones at once. The last call decides what
        // stays on the screen, so such a tick counts as a flash and not as dark.
        if (calls.contains(QStringLiteral("unFlashAllButtons")) && !calls.last().startsWith("flashButtons"))
            darkTicks << tick;
        if (!calls.isEmpty() && calls.last().startsWith("flashButtons"))
            flashTicks << tick;
    }
    // Without enough flashes the loops below would have nothing to compare and would pass.
    QVERIFY(flashTicks.size() >= 4);
    for (int i = 1; i < flashTicks.size(); ++i)
        QCOMPARE(flashTicks.at(i) - flashTicks.at(i - 1), period);
    for (int start : qAsConst(flashTicks)) {
        // The first dark tick of each flash, and none before it.
        const auto first = std::find_if(darkTicks.cbegin(), darkTicks.cend(), [start](int t) { return t > start; });
        QVERIFY(first != darkTicks.cend());
        QCOMPARE(*first - start, lit);
        // Strictly between this flash and the next there is exactly one dark tick.
        if (pause == 0)
            QCOMPARE(std::count_if(darkTicks.cbegin(), darkTicks.cend(),
                                   [start, period](int t) { return t > start && t < start + period; }),
                     1);
    }
}

// A flash is timed by the frame that really shows it, not by the tick that asked for it. The test
// holds the frames back to see what happens to a flash in between.
void TestLevelRun::flashTakesItsFrameOnset()
{
    Level level;
    level.flash = 2;
    level.pause = 1;
    Rig rig(level);
    QVERIFY(rig.tickUntil(LevelRun::STATE_BLINK));
    // From here the hub reports no onset by itself; showFlashFrame() does it when the test
    // decides.
    rig.hub.m_holdOnsets = true;
    // A reference, so later checks see the controller's current list and not a copy from this
    // moment.
    auto &records = rig.proceed->m_stimulDataList;

    // The first flash's frame is late and the next flash replaces it: no record, no line.
    while (rig.hub.count("flashButtons") < 1)
        rig.hub.tick(rig.run);
    QCOMPARE(records.size(), 1);
    // The record exists from the flash step on, with a marker in place of the time until its frame
    // is shown.
    QCOMPARE(records.first()->eegTime, EpochCutter::ONSET_PENDING);
    rig.hub.clearCalls();
    while (rig.hub.count("flashButtons") < 1)
        rig.hub.tick(rig.run);
    // Still one record: the second flash has taken the place of the first, whose frame never
    // appeared, so no epoch is cut for a flash nobody saw.
    QCOMPARE(records.size(), 1);
    const QList<int> ids = records.first()->ids;

    // The second one's frame shows 7 ms after the flash step.
    rig.hub.m_eegTime = rig.hub.m_now + 7;
    QVERIFY(rig.hub.showFlashFrame());
    QCOMPARE(records.first()->eegTime, rig.hub.m_now + 7);
    QCOMPARE(int(records.first()->windowId), 0);
    // A flash counts as a target when the wanted cell is among those lit, so a whole row or column
    // is a target even though its other cells are not.
    QCOMPARE(int(records.first()->type), ids.contains(rig.run.currentTarget) ? int(DataNetworkWorker::CalibrationTarget)
                                                                            : int(DataNetworkWorker::CalibrationNonTarget));
    const auto flashes = rig.events(StimulLogger::CalibrationFlash);
    // Two flashes were asked for but only the shown one is logged, with the same time as its
    // record.
    QCOMPARE(flashes.size(), 1);
    QCOMPARE(flashes.first().time, rig.hub.m_now + 7);
    QCOMPARE(flashes.first().windowId, -1);
    // The logged list begins with 1 for a target or 0 for none, followed by the cells. A target
    // flash of cells 4 to 7 gives 1, 4, 5, 6, 7.
    QCOMPARE(flashes.first().ids, QList<int>{ids.contains(rig.run.currentTarget) ? 1 : 0} + ids);
}

void TestLevelRun::plans_data()
{
    QTest::addColumn<int>("keyboardType");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("cycles");
    QTest::addColumn<int>("flashesPerTarget");
    QTest::addColumn<int>("cellsPerFlash");
    QTest::newRow("type 0, 4 x 4: rows and columns") << 0 << 0 << 2 << 2 * (4 + 4) << 4;
    // Rows have 9 cells and columns 5, so there is no single size to check; -1 turns that check
    // off.
    QTest::newRow("type 0, 5 x 9") << 0 << 4 << 1 << 5 + 9 << -1;
    // Single cells need far more flashes than rows and columns: 2 x 16 = 32 for each target
    // instead of 2 x (4 + 4) = 16.
    QTest::newRow("type 4, 4 x 4: single cells") << 4 << 0 << 2 << 2 * 16 << 1;
    QTest::newRow("type 1, 5 x 5") << 1 << 3 << 1 << 25 << 1;
}

void TestLevelRun::plans()
{
    QFETCH(int, keyboardType);
    QFETCH(int, level);
    QFETCH(int, cycles);
    QFETCH(int, flashesPerTarget);
    QFETCH(int, cellsPerFlash);
    Level setup;
    setup.keyboardType = keyboardType;
    setup.level = level;
    setup.cycles = cycles;
    setup.targets = 3;
    setup.flash = 2;
    setup.pause = 0;
    Rig rig(setup);
    const int rows = rig.hub.levels.at(level).rows;
    const int columns = rig.hub.levels.at(level).columns;
    QVERIFY(rig.tickUntil(LevelRun::STATE_SHOW_RESULT));

    // Per target, from the first: every flash of its plan, each a whole row or column or one cell.
    QList<QList<QList<int>>> perTarget;
    for (const auto &event : rig.hub.stimulEvents()) {
        // The events are in order of time, so each shown target opens a new list and the flashes
        // after it belong there. This relies on a target coming before the first flash. The
        // leading target mark is cut off, leaving only cells.
        if (event.type == StimulLogger::TargetShown)
            perTarget.append(QList<QList<int>>());
        else if (event.type == StimulLogger::CalibrationFlash)
            perTarget.last().append(event.ids.mid(1));
    }
    QCOMPARE(perTarget.size(), 3);
    for (const auto &flashes : qAsConst(perTarget)) {
        QCOMPARE(flashes.size(), flashesPerTarget);
        QMap<QList<int>, int> seen;
        for (const QList<int> &ids : flashes) {
            if (cellsPerFlash > 0)
                QCOMPARE(ids.size(), cellsPerFlash);
            if (keyboardType == 0) {
                // Cells are numbered row by row and listed in rising order. In a 4 x 4 grid the
                // row 4, 5, 6, 7 spans 3, and the column 1, 5, 9, 13 advances by 4.
                const bool row = ids.size() == columns && ids.last() - ids.first() == columns - 1;
                const bool column = ids.size() == rows && ids.size() > 1 && ids.at(1) - ids.at(0) == columns;
                QVERIFY2(row || column, qPrintable(QStringLiteral("not a row or column: %1").arg(ids.size())));
            } else {
                QVERIFY(ids.first() >= 0 && ids.first() < rows * columns);
            }
            // Counted by the exact set of cells. With 16 flashes and each set seen twice, 8
            // different ones remain: the 4 rows and 4 columns, so none is left out.
            ++seen[ids];
        }
        // Each unit once per pass.
        for (int n : qAsConst(seen))
            QCOMPARE(n, cycles);
    }
}

void TestLevelRun::progress_data()
{
    QTest::addColumn<int>("targets");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("10 targets") << 10 << QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    // The step is a whole number, 100 / 8 = 12, so seven targets give 84. The last one sets 100
    // directly instead of the 96 the steps would reach.
    QTest::newRow("8 targets") << 8 << QList<int>{0, 12, 24, 36, 48, 60, 72, 84, 100};
}

void TestLevelRun::progress()
{
    QFETCH(int, targets);
    QFETCH(QList<int>, values);
    Level level;
    level.targets = targets;
    level.countdown = 1;
    Rig rig(level);
    QVERIFY(rig.tickUntil(LevelRun::STATE_SHOW_RESULT));
    // Compares the full list: the 0 from the start and then one value for each finished target,
    // without repeats.
    QCOMPARE(rig.root.values, values);
}

void TestLevelRun::rests_data()
{
    QTest::addColumn<int>("rest");
    QTest::addColumn<int>("rests");
    QTest::newRow("rest 0: none") << 0 << 0;
    // The rest period for 10 targets is 4, so a rest follows targets 4 and 8; a third would fall
    // after the level has ended.
    QTest::newRow("rest 15 with 10 targets: after the 4th and the 8th") << 15 << 2;
}

void TestLevelRun::rests()
{
    QFETCH(int, rest);
    QFETCH(int, rests);
    Level level;
    level.targets = 10;
    level.rest = rest;
    level.countdown = 1;
    Rig rig(level);
    QList<qint64> shownAt;
    QList<qint64> restStarts;
    // The run begins in the same state that a rest uses. Starting from it keeps the opening
    // countdown from being counted as a rest.
    int previous = rig.run.runState;
    while (rig.run.runState != LevelRun::STATE_SHOW_RESULT && rig.hub.m_now < 1000000) {
        // This loop ticks the hub itself, so it must also drop the records, or the run would never
        // leave its wait.
        if (rig.run.runState == LevelRun::STATE_WAIT_ALL_PACKETS)
            rig.proceed->dropStimulRecords();
        rig.hub.tick(rig.run);
        if (rig.run.runState != previous) {
            if (rig.run.runState == LevelRun::STATE_SHOW_CELL)
                shownAt << rig.hub.m_now;
            if (rig.run.runState == LevelRun::STATE_WAIT_DIALOG)
                restStarts << rig.hub.m_now;
            previous = rig.run.runState;
        }
    }
    QCOMPARE(restStarts.size(), rests);
    QCOMPARE(shownAt.size(), 10);
    // Each target is recorded once, when it is shown.
    QList<qint64> recordedAt;
    for (const auto &event : rig.events(StimulLogger::TargetShown))
        recordedAt << event.time;
    QCOMPARE(recordedAt, shownAt);
    if (rests == 2) {
        // Index 4 is the fifth target, the first after a rest: it appears 15 s after the rest
        // began.
        QCOMPARE(shownAt.at(4) - restStarts.at(0), 15000);
        QVERIFY(restStarts.at(0) > shownAt.at(3) && restStarts.at(1) > shownAt.at(7));
        // The calls were not cleared in this test, so the list covers the dialogs of the whole
        // run.
        QVERIFY(rig.hub.calls({"showDialog"}).contains(QStringLiteral("showDialog(ОТДОХНИТЕ! СТАРТ ЧЕРЕЗ 15)")));
    }
}

void TestLevelRun::spaceEndsRest()
{
    Level level;
    level.targets = 4;
    level.rest = 15;
    level.countdown = 1;
    Rig rig(level);
    // Flashing has to be reached first: the opening countdown is the same state, and waiting for
    // it at once would return without a tick.
    QVERIFY(rig.tickUntil(LevelRun::STATE_BLINK));
    QVERIFY(rig.tickUntil(LevelRun::STATE_WAIT_DIALOG));
    QCOMPARE(rig.run.restSeconds, 15);
    const qint64 start = rig.hub.m_now;
    // After 3 of the 15 seconds the rest must still be going on, so its end below comes from the
    // shortened count and not from time running out.
    while (rig.hub.m_now - start < 3000)
        rig.hub.tick(rig.run);
    QCOMPARE(rig.run.runState, int(LevelRun::STATE_WAIT_DIALOG));
    // What the hub does for Space during a rest.
    rig.run.restSeconds = 1;
    // One tick is enough: the last second is taken off at once and the next target is shown,
    // without waiting a full second.
    rig.hub.tick(rig.run);
    QCOMPARE(rig.run.runState, int(LevelRun::STATE_SHOW_CELL));
    QCOMPARE(rig.run.restSeconds, 0);
}

void TestLevelRun::stops_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("acknowledged");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("errorState");
    QTest::newRow("client not initialised") << false << false << true << "Отсутствует связь с сервером!" << true;
    QTest::newRow("not logged in") << true << false << true << "Неверный логин/пароль для связи с сервером!" << true;
    // A missing acknowledgement ends with a text only, while the two connection faults also ask
    // the controller for its error state.
    QTest::newRow("no acknowledgement") << true << true << false << "Не получен ответ классификатора!" << false;
}

void TestLevelRun::stops()
{
    QFETCH(bool, client);
    QFETCH(bool, loggedIn);
    QFETCH(bool, acknowledged);
    QFETCH(QString, text);
    QFETCH(bool, errorState);
    Level level;
    Rig rig(level, acknowledged);
    // Switched off only after the level has started, so the connection is checked from here on and
    // not at the start.
    rig.hub.m_config.webServiceEmulation = 0;
    WebService service(QStringLiteral("game"), nullptr);
    if (client) {
        // The client only has to be initialised; the address is on the local machine and no answer
        // from it is needed.
        QVERIFY(service.init(QStringLiteral("http://127.0.0.1:9"), false, QStringLiteral("http://127.0.0.1:9/c"),
                             QString(), 4, false));
        rig.hub.m_webService = &service;
    }
    rig.hub.m_loggedIn = loggedIn;
    // The countdown and the target run through without any of the three conditions. They are
    // checked on the first tick of the flashing, before a cell is lit.
    QVERIFY(rig.tickUntil(LevelRun::STATE_BLINK));
    rig.hub.clearCalls();
    rig.hub.tick(rig.run);
    QCOMPARE(rig.run.runState, int(LevelRun::STATE_SHOW_RESULT));
    QCOMPARE(rig.run.resultText, text);
    QCOMPARE(rig.proceed->m_requestedStateId, errorState ? 3 : 0);
    QCOMPARE(rig.hub.count("flashButtons"), 0);
    // The stop sets the text and the next tick shows it.
    rig.hub.tick(rig.run);
    QCOMPARE(rig.hub.calls({"showDialog"}), QStringList{QStringLiteral("showDialog(%1)").arg(text)});
    // The service is declared after the rig and so is destroyed first; the hub must let go of it
    // before that.
    rig.hub.m_webService = nullptr;
    service.deinit(true);
}

// Errors are tolerated up to a limit, then the run stops, and a later success takes it up again at
// the interrupted target.
void TestLevelRun::errorLimit()
{
    Level level;
    level.targets = 3;
    Rig rig(level);
    rig.hub.m_config.webServiceEmulation = 0;
    WebService service(QStringLiteral("game"), nullptr);
    QVERIFY(service.init(QStringLiteral("http://127.0.0.1:9"), false, QStringLiteral("http://127.0.0.1:9/c"),
                         QString(), 4, false));
    rig.hub.m_webService = &service;
    rig.hub.m_loggedIn = true;
    QVERIFY(rig.tickUntil(LevelRun::STATE_BLINK));
    rig.hub.ticks(rig.run, 5);
    const int target = rig.run.currentTarget;
    // Ten errors more than the limit of 50: the event must come once, on reaching it, and not
    // again for the rest.
    for (int i = 0; i < 60; ++i)
        rig.run.onClassificatorError();
    QCOMPARE(rig.hub.calls({"sendApplicationEvent"}).filter("1004"),
             QStringList{QStringLiteral("sendApplicationEvent(1004,packets_lost=50)")});
    // The error handler leaves the state alone; the next tick is what stops the run.
    rig.hub.tick(rig.run);
    QCOMPARE(rig.run.runState, int(LevelRun::STATE_SHOW_RESULT));
    QCOMPARE(rig.run.resultText, QStringLiteral("Отсутствует связь с сервером!"));

    // Counted before the success, because resuming shows the target again and logs it as a new
    // event.
    const int shown = rig.events(StimulLogger::TargetShown).size();
    rig.run.onClassificatorSuccess();
    QCOMPARE(rig.run.runState, int(LevelRun::STATE_SHOW_CELL));
    QCOMPARE(rig.run.currentTarget, target);
    QCOMPARE(rig.events(StimulLogger::TargetShown).size(), shown + 1);
    // The run goes on from there.
    QVERIFY(rig.tickUntil(LevelRun::STATE_WAIT_ALL_PACKETS));
    rig.hub.m_webService = nullptr;
    service.deinit(true);
}

void TestLevelRun::lateAcknowledgementResumes()
{
    Level level;
    Rig rig(level, false);
    QVERIFY(rig.tickUntil(LevelRun::STATE_BLINK));
    const int target = rig.run.currentTarget;
    rig.hub.tick(rig.run);
    QCOMPARE(rig.run.resultText, QStringLiteral("Не получен ответ классификатора!"));
    // A further second of ticks changes nothing: the run waits for the answer and does not resume
    // by itself.
    rig.hub.ticks(rig.run, 100);
    QCOMPARE(rig.run.runState, int(LevelRun::STATE_SHOW_RESULT));

    rig.run.onClassificatorAnswer();
    QCOMPARE(rig.run.runState, int(LevelRun::STATE_SHOW_CELL));
    QCOMPARE(rig.run.currentTarget, target);
    // Both events are for the first target, shown once before the stop and again after the answer.
    QCOMPARE(rig.events(StimulLogger::TargetShown).size(), 2);
    // The stop came before any flash, so the repeat adds none: each target has 4 rows and 4
    // columns in one cycle, 8 flashes, 16 in all.
    QVERIFY(rig.tickUntil(LevelRun::STATE_WAIT_ALL_PACKETS));
    // Both targets flashed their whole plans.
    QCOMPARE(rig.events(StimulLogger::CalibrationFlash).size(), 2 * 8);
}

void TestLevelRun::classifierEmulation()
{
    Level level;
    Rig rig(level, false);
    // Started again with the classifier emulated: no reset, no waiting for it.
    rig.hub.m_config.classifierEmulation = 1;
    rig.hub.clearCalls();
    // The rig's own start ran without emulation, so the level is started a second time with the
    // switch set and the calls cleared.
    rig.run.startLevel(rig.proceed.data());
    QCOMPARE(rig.hub.count("sendResetCalibration"), 0);
    QCOMPARE(rig.hub.calls({"sendApplicationEvent"}), QStringList());
    QVERIFY(rig.tickUntil(LevelRun::STATE_BLINK));
    // Without the acknowledgement the first of these ticks would normally stop the run; with
    // emulation it keeps flashing.
    rig.hub.ticks(rig.run, 3);
    QCOMPARE(rig.run.runState, int(LevelRun::STATE_BLINK));
    QVERIFY(rig.hub.count("flashButtons") > 0);
}

void TestLevelRun::restScreenAnswerChangesNothing()
{
    Level level;
    Rig rig(level);
    QVERIFY(rig.tickUntil(LevelRun::STATE_BLINK));
    rig.hub.ticks(rig.run, 2);
    const int state = rig.run.runState;
    const int requested = rig.proceed->m_requestedStateId;
    // Cleared right before the answer, so the unfiltered list below catches any call the answer
    // causes, not just the expected kinds.
    rig.hub.clearCalls();
    rig.run.onNewClassificationData({{0, 1000}});
    QCOMPARE(rig.hub.calls(), QStringList());
    QCOMPARE(rig.run.runState, state);
    QCOMPARE(rig.proceed->m_requestedStateId, requested);
}

void TestLevelRun::levelEnd()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The recordings and progress.dat are placed relative to the working directory, so the test
    // moves into its own folder and returns at the end.
    QVERIFY(QDir::setCurrent(dir.path()));
    Level level;
    Rig rig(level);
    rig.hub.m_config.login = QStringLiteral("user");
    // The first EEG data after the start opens the recording; until then no file exists.
    rig.run.onNewEegData({taqEegData()});
    QVERIFY(rig.run.recording);
    const QStringList started = rig.hub.calls({"startEegRecord"});
    QCOMPARE(started.size(), 1);
    // The path is built from the working directory and the login, so recordings of different
    // logins stay apart.
    QVERIFY2(started.first().contains(dir.path() + "/Saved/user/unknown/"), qPrintable(started.first()));
    QVERIFY(rig.tickUntil(LevelRun::STATE_SHOW_RESULT));

    int seconds = 0;
    // A passed level moves on at once: the index goes from 0 to 1, is saved as the digit 1, and
    // the number of seconds comes back through the pointer.
    const QString text = rig.run.onCalibrationEnd(50, 20, &seconds);
    QCOMPARE(text, QStringLiteral("Отлично! Теперь возможен переход к следующему уровню тренировки."));
    QCOMPARE(seconds, 5);
    QCOMPARE(rig.hub.currentLevel, 1);
    QCOMPARE(readFileBytes(dir.filePath("progress.dat")), QByteArray("1"));
    QCOMPARE(rig.hub.calls({"sendApplicationEvent"}).last(), QStringLiteral("sendApplicationEvent(1003,cl0=50,cl1=20)"));
    QCOMPARE(rig.hub.calls({"stopEegRecord"}).size(), 1);
    // The end event is the log's last line, written before the log was closed.
    const auto events = rig.hub.stimulEvents();
    QCOMPARE(events.first().type, StimulLogger::RecordingStarted);
    QCOMPARE(events.last().type, StimulLogger::RunEnded);
    QCOMPARE(events.last().windowId, -1);
    // The raw file is read as well, to pin the exact form of the last line and its closing line
    // break.
    QVERIFY(readFileBytes(rig.hub.m_stimulLogger.path).endsWith("; 11; 0; 0; -1\n"));
    QCOMPARE(rig.run.lastCl0, 50);
    QCOMPARE(rig.run.lastCl1, 20);
    QVERIFY(QDir::setCurrent(previous));
}

void TestLevelRun::reconnectionStartsNewRecording()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    Level level;
    level.targets = 3;
    Rig rig(level);
    rig.run.onNewEegData({taqEegData()});
    // Kept now because the logger moves on to another file when the second recording begins.
    const QString firstLog = rig.hub.m_stimulLogger.path;
    QVERIFY(rig.tickUntil(LevelRun::STATE_BLINK));
    while (rig.hub.count("flashButtons") < 3)
        rig.hub.tick(rig.run);
    const int flashes = rig.events(StimulLogger::CalibrationFlash).size();
    QVERIFY(flashes >= 3);

    // Goes back to the pause before the flashing. The recording is not changed yet; that happens
    // with the next EEG data.
    rig.run.reconnected();
    QCOMPARE(rig.run.runState, int(LevelRun::STATE_WAIT_BEFORE_BLINK));
    rig.hub.clearCalls();
    rig.run.onNewEegData({taqEegData()});
    // The first recording is closed with its flashes; the second one, in the same second, has its own name.
    QCOMPARE(rig.hub.calls({"stopEegRecord", "startEegRecord"}).size(), 2);
    QCOMPARE(rig.hub.calls({"stopEegRecord", "startEegRecord"}).first(), QStringLiteral("stopEegRecord"));
    // The names must differ even within one second, or the second recording would overwrite the
    // first.
    QVERIFY(rig.hub.m_stimulLogger.path != firstLog);
    // One line for the start of the recording, one for the only target shown so far, and one for
    // each flash up to the reconnection.
    QCOMPARE(readStimulLog(firstLog).size(), 1 + 1 + flashes);
    // The current events now come from the new log, which has a start of its own and nothing of
    // the old one.
    QCOMPARE(rig.events(StimulLogger::RecordingStarted).size(), 1);

    // Closing during the level stops the recording; its events stay.
    QVERIFY(rig.tickUntil(LevelRun::STATE_BLINK));
    rig.hub.ticks(rig.run, 10);
    rig.hub.clearCalls();
    rig.run.stopRecording();
    QCOMPARE(rig.hub.calls({"stopEegRecord"}).size(), 1);
    QVERIFY(rig.events(StimulLogger::CalibrationFlash).size() > 0);
    QVERIFY(QDir::setCurrent(previous));
}

void TestLevelRun::recordingThatCannotStart_data()
{
    QTest::addColumn<bool>("folderBlocked");
    QTest::addColumn<QString>("warning");
    QTest::newRow("the device refuses") << false << "Устройство не начало запись";
    QTest::newRow("no folder") << true << "Не удалось создать папку записи";
}

void TestLevelRun::recordingThatCannotStart()
{
    QFETCH(bool, folderBlocked);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    // A plain file with the folder's name makes creating the folder fail on any platform, without
    // touching access rights.
    if (folderBlocked)
        QVERIFY(writeFileBytes(dir.filePath("Saved"), "a file where the folder should be"));
    Level level;
    Rig rig(level);
    // Makes the device refuse in both rows. With the folder blocked it is not even asked, which is
    // why zero start calls are expected there.
    rig.hub.m_recordResult = false;
    rig.run.onNewEegData({taqEegData()});
    QVERIFY(rig.hub.logLines().join("").contains(warning));
    QCOMPARE(rig.hub.count("startEegRecord"), folderBlocked ? 0 : 1);
    // The level goes on to its end.
    QVERIFY(rig.tickUntil(LevelRun::STATE_SHOW_RESULT));
    QCOMPARE(rig.run.resultText, QStringLiteral("Жду результатов калибровки..."));
    QVERIFY(QDir::setCurrent(previous));
}

QTEST_MAIN(TestLevelRun)
#include "tst_levelrun.moc"
