// The calibration run on the fake hub, its screen a spy root, the clock and the tick lengths
// stepped by the test: the flash rhythm, the plans of each paradigm, the records of each flash, the
// targets, rests and progress of a whole run, the stops and resumptions, and the construction.
// needs: serial
#include <QtTest>

#include <QPushButton>
#include <QSet>

#include "adminwindowfactory.h"
#include "calibrationfixture.h"
#include "epochcutter.h"

namespace {

// Steps a calibration window tick by tick and compares what it sends to the screen, the log and
// the stimulus record with what the scheme asks for. A test sets the scheme and the emulations
// first and calls build() after that, because the plan, the matrix and the reset are already
// settled when build() returns. From there runTo() ticks on to a wanted state, and tick() advances
// the clock once and returns what the screen did: L for lit, D for dark, - for neither. The spy's
// calls read after a tick are those of that tick, so they have to be collected before the next
// one.
QSet<int> setOf(const QList<int> &ids)
{
    return QSet<int>(ids.begin(), ids.end());
}

} // namespace

// The class has no fields: each test creates its own window, hub or list, and hands nothing on to
// the next through this object.
class TestCalibrationForm : public QObject
{
    Q_OBJECT

private slots:
    void flashTiming_data();
    void flashTiming();
    void plans_data();
    void plans();
    void flashRecords();
    void flashWhoseFrameNeverShows();
    void targetsRestsAndProgress_data();
    void targetsRestsAndProgress();
    void spaceShortensOnlyARest();
    void stopsAndResumptions_data();
    void stopsAndResumptions();
    void constructionLog();
    void screenByScheme_data();
    void screenByScheme();
    void screenInitialisation_data();
    void screenInitialisation();
    void pictureLists_data();
    void pictureLists();
    void shuffleKeepsPairs();
    void closeButtonGoesToStart();
};

// `ticks` holds the length of each tick in ms and `expected` one character per tick, so both must
// have the same length. Show and hide times count in steps of 10 ms: 13 is 130 ms.
void TestCalibrationForm::flashTiming_data()
{
    QTest::addColumn<int>("showTime");
    QTest::addColumn<int>("hideTime");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QString>("expected");
    // 22 ticks cover one whole group and the start of the next. With 13/6 the clock reads 140 at
    // the 14th tick (first D), 190 at the 19th (last D) and 200 at the 20th (reset), so the next L
    // is the 21st.
    QList<int> tens;
    for (int i = 0; i < 22; ++i)
        tens << 10;
    // Lit while the clock is at most 130 ms, dark until it passes 190, reset, the next group after.
    QTest::newRow("13/6 at 10 ms") << 13 << 6 << tens << QStringLiteral("L------------DDDDDD-L-");
    // Switched off and reset on the first tick past the show time.
    QTest::newRow("hide 0") << 13 << 0 << tens.mid(0, 16) << QStringLiteral("L------------DL-");
    // The fifth tick is the long one. From there the clock reads 10 n + 15 at tick n: 125 at the
    // 11th, still lit, 135 at the 12th, dark, and 195 at the 18th, where it is reset.
    QList<int> late = tens;
    late[4] = 25;
    // The late tick's 15 ms more bring the clock past 130 ms at the 12th tick instead of the 14th.
    QTest::newRow("a late 25 ms tick") << 13 << 6 << late.mid(0, 20) << QStringLiteral("L----------DDDDDD-L-");
}

void TestCalibrationForm::flashTiming()
{
    QFETCH(int, showTime);
    QFETCH(int, hideTime);
    QFETCH(QList<int>, ticks);
    QFETCH(QString, expected);
    CalibrationRun run;
    run.scheme([&](WorkScheme &s) {
        s.showTime = showTime;
        s.hideTime = hideTime;
        s.calibrationCycles = 5;
    });
    run.build();
    // runTo stops on entering the state with no cell lit yet, so the first tick of the row is the
    // one that lights the first group.
    QVERIFY(run.runTo(CalibrationForm::Blinking));
    QString seen;
    for (int ms : ticks)
        seen += run.tick(ms);
    QCOMPARE(seen, expected);
}

// `groupsPerCycle` is the number of flashes in one pass over the matrix: 5 rows + 9 columns = 14
// for letters, 4 + 4 = 8 for pictures, one per sector for the sector screen.
void TestCalibrationForm::plans_data()
{
    QTest::addColumn<int>("keyboardType");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("checkerboard");
    QTest::addColumn<int>("groupSize");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("groupsPerCycle");
    QTest::newRow("rows and columns 5 x 9") << 0 << 0 << 0 << 10 << 5 << 9 << 14;
    // 45 cells in groups of 7 are 6.4 groups, rounded up to 7.
    QTest::newRow("checkerboard 45 by 7") << 0 << 0 << 1 << 7 << 5 << 9 << 7;
    // The sector screen flashes its 8 cells one by one; neither the checkerboard flag nor its
    // group size may change that.
    QTest::newRow("sectors, checkerboard ignored") << 4 << 0 << 1 << 7 << 1 << 8 << 8;
    QTest::newRow("pictures 4 x 4") << 0 << 1 << 0 << 10 << 4 << 4 << 8;
    // A group size the settings never store is taken as 1: one cell a group.
    QTest::newRow("checkerboard group size 0") << 0 << 0 << 1 << 0 << 5 << 9 << 45;
}

// Checks the plan twice: its length right after build, then the groups really flashed for one
// target, pass by pass.
void TestCalibrationForm::plans()
{
    QFETCH(int, keyboardType);
    QFETCH(int, pictures);
    QFETCH(int, checkerboard);
    QFETCH(int, groupSize);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, groupsPerCycle);
    const int cycles = 2;
    CalibrationRun run;
    run.scheme([&](WorkScheme &s) {
        s.keyboardType = keyboardType;
        s.calibrationKeyboard = pictures;
        s.checkerboard = checkerboard;
        s.checkerboardGroupSize = groupSize;
        s.calibrationCycles = cycles;
        // The shortest flashes used in these tests: the grouping is of interest here, not the
        // rhythm.
        s.showTime = 1;
        s.hideTime = 1;
    });
    run.build();
    QCOMPARE(run.form->rows(), rows);
    QCOMPARE(run.form->columns(), columns);
    QCOMPARE(run.form->flashPlan().size(), cycles * groupsPerCycle);
    // Compares the presence of the log line with the condition for it, so the rows with a valid
    // group size also prove that no warning is written.
    QCOMPARE(run.logHas(QStringLiteral("вне диапазона, принят 1")), groupSize < 1);
    QVERIFY(run.runTo(CalibrationForm::Blinking));
    const QList<QList<int>> groups = run.groupsOfTarget();
    QCOMPARE(groups.size(), cycles * groupsPerCycle);
    for (int cycle = 0; cycle < cycles; ++cycle) {
        // Cutting the flashes into passes makes each cycle prove itself; a group missing in one
        // pass can't be made up for by a repeat in the other.
        const QList<QList<int>> pass = groups.mid(cycle * groupsPerCycle, groupsPerCycle);
        if (keyboardType != 0) {
            QSet<int> sectors;
            for (const QList<int> &g : pass) {
                QCOMPARE(g.size(), 1);
                sectors << g.first();
            }
            // A pass has eight groups of one cell each, so eight different sectors mean that each
            // flashed exactly once.
            QCOMPARE(sectors, setOf({0, 1, 2, 3, 4, 5, 6, 7}));
        } else if (checkerboard) {
            // Follows the window's own replacement of 0 by 1, so the size limit below also fits
            // that row.
            const int size = qMax(1, groupSize);
            for (const QList<int> &g : pass) {
                QVERIFY(!g.isEmpty() && g.size() <= size);
                // Row plus column, odd or even, gives the colour of a cell on the board. With 9
                // columns, cells 0 and 10 (row 1, column 1) are both even, cell 1 is odd. One
                // colour per group means that direct neighbours in a row or column don't flash
                // together.
                const int half = (g.first() / columns + g.first() % columns) % 2;
                for (int id : g) {
                    QVERIFY(id >= 0 && id < rows * columns);
                    QCOMPARE((id / columns + id % columns) % 2, half);
                }
            }
        } else {
            // Each row and each column once a pass.
            QSet<QSet<int>> expected;
            for (int r = 0; r < rows; ++r) {
                QList<int> ids;
                // -1 for the column asks for the whole row; the loop below does the same the other
                // way round for a column.
                Utility::rowColToIdList(r, -1, rows, columns, ids);
                expected << setOf(ids);
            }
            for (int c = 0; c < columns; ++c) {
                QList<int> ids;
                Utility::rowColToIdList(-1, c, rows, columns, ids);
                expected << setOf(ids);
            }
            // Sets of sets ignore the order of the groups and of the cells in them, both of which
            // the plan is free to shuffle. With 14 groups in the pass and 14 different sets
            // expected, equality leaves no room for a repeat.
            QSet<QSet<int>> seen;
            for (const QList<int> &g : pass)
                seen << setOf(g);
            QCOMPARE(seen, expected);
        }
    }
}

// Follows each of the 14 flashes of one cycle through its two steps. The record is made when the
// cells are lit, and its time and log entry follow when the hub reports the frame as shown.
void TestCalibrationForm::flashRecords()
{
    CalibrationRun run;
    run.scheme([](WorkScheme &s) {
        s.calibrationCycles = 1;
        s.showTime = 2;
        s.hideTime = 1;
    });
    // The hub then keeps each onset back until showFlashFrame() is called, which lets the test
    // look at a record before it has a time.
    run.hub.m_holdOnsets = true;
    run.build();
    QVERIFY(run.runTo(CalibrationForm::Blinking));
    const int target = run.form->currentTarget();
    QVERIFY(target >= 0);
    int withTarget = 0;
    for (int group = 0; group < 14; ++group) {
        // Ticks on until a group lights. The loop ends on that very tick, so the spy still holds
        // its flashBtn calls.
        while (run.tick() != QLatin1String("L"))
            ;
        QList<int> lit;
        for (const SpyRoot::Call &call : run.spy.calls())
            if (call.name == QLatin1String("flashBtn"))
                lit << call.args.value(0).toInt();
        // Records pile up unsent through the cycle, so the newest is the last and the count is one
        // more than the group's index.
        QCOMPARE(run.form->pendingEpochs().size(), group + 1);
        const EegStimulData *record = run.form->pendingEpochs().last();
        const bool hit = lit.contains(target);
        withTarget += hit ? 1 : 0;
        QCOMPARE(record->ids, lit);
        // Type 11 marks a flash that includes the target, 10 one that doesn't.
        QCOMPARE(int(record->type), hit ? 11 : 10);
        QCOMPARE(int(record->windowId), 0);
        QVERIFY(!record->sent);
        // Neither the record nor the log has a time until the frame with the cells is shown.
        QCOMPARE(record->eegTime, EpochCutter::ONSET_PENDING);
        // The log is still one behind the records, since this flash has no onset yet.
        QCOMPARE(run.events(StimulLogger::CalibrationFlash).size(), group);
        // Puts 7 ms between the lighting and the frame, so a record stamped with the time of the
        // lighting would not match.
        run.hub.advance(7);
        QVERIFY(run.hub.showFlashFrame());
        // Before the first recording a stimulus is timed in ms since the window was built.
        const qint64 shownAt = run.hub.monotonicMs();
        QCOMPARE(record->eegTime, shownAt);
        QCOMPARE(run.events(StimulLogger::CalibrationFlash).size(), group + 1);
        const StimulLogger::EventSample event = run.events(StimulLogger::CalibrationFlash).last();
        QCOMPARE(event.windowId, -1);
        QCOMPARE(event.time, shownAt);
        // The logged list starts with a flag, 1 if the target was lit and 0 if not, and the cells
        // follow. Readers of the log have to skip the first entry to get at the cells.
        QCOMPARE(event.ids, QList<int>{hit ? 1 : 0} + lit);
    }
    // The target lies in one row and one column.
    QCOMPARE(withTarget, 2);
}

// The frame of the first flash is held back until a second flash takes its place. A record without
// an onset can't be matched to samples, so it has to go, and it must leave no log entry behind.
void TestCalibrationForm::flashWhoseFrameNeverShows()
{
    CalibrationRun run;
    run.scheme([](WorkScheme &s) {
        s.calibrationCycles = 1;
        s.showTime = 1;
        s.hideTime = 0;
    });
    run.hub.m_holdOnsets = true;
    run.build();
    QVERIFY(run.runTo(CalibrationForm::Blinking));
    while (run.tick() != QLatin1String("L"))
        ;
    // Has to be registered before the ticks that cause the message. QtTest also fails the test if
    // the message doesn't come, so this line checks the drop as well.
    QTest::ignoreMessage(QtDebugMsg, "CalibrationForm: a flash never reached the screen; its record is dropped");
    while (run.tick() != QLatin1String("L"))
        ;
    // The first flash was replaced before its frame showed: only the second is kept and logged.
    QCOMPARE(run.form->pendingEpochs().size(), 1);
    QList<int> lit;
    for (const SpyRoot::Call &call : run.spy.calls())
        if (call.name == QLatin1String("flashBtn"))
            lit << call.args.value(0).toInt();
    // Cells of the second flash: the spy was read after its tick, so the surviving record is shown
    // to be the newer one.
    QCOMPARE(run.form->pendingEpochs().first()->ids, lit);
    QVERIFY(run.hub.showFlashFrame());
    QCOMPARE(run.events(StimulLogger::CalibrationFlash).size(), 1);
    // mid(1) leaves out the target flag in front of the cells.
    QCOMPARE(run.events(StimulLogger::CalibrationFlash).first().ids.mid(1), lit);
    // A window closed before its frame: the hub no longer calls it.
    while (run.tick() != QLatin1String("L"))
        ;
    // The ticks above leave one onset waiting in the hub. Destroying the window has to withdraw
    // it, or the hub would call into a deleted object; false means that nothing was waiting any
    // more.
    run.form.reset();
    QVERIFY(!run.hub.showFlashFrame());
}

void TestCalibrationForm::targetsRestsAndProgress_data()
{
    QTest::addColumn<int>("restTime");
    QTest::addColumn<QList<int>>("restsAfter");
    // With 18 targets and a rest after every sixth there are two rests: after the 18th nothing is
    // left to rest for.
    QTest::newRow("15 s rest") << 15 << QList<int>{6, 12};
    // A rest time of 0 leaves the rests out altogether, and no empty countdown may appear between
    // the targets.
    QTest::newRow("rest time 0") << 0 << QList<int>{};
}

// Ticks through a whole run and notes the changes of state, the progress calls and the targets
// shown, then compares the three lists with what was drawn at the start.
void TestCalibrationForm::targetsRestsAndProgress()
{
    QFETCH(int, restTime);
    QFETCH(QList<int>, restsAfter);
    CalibrationRun run;
    run.scheme([&](WorkScheme &s) {
        s.calibrationTargets = 18;
        s.calibrationCycles = 1;
        s.restTime = restTime;
        s.showTime = 1;
        s.hideTime = 0;
        s.countdown = 1;
    });
    run.build();
    // The period is the same in both rows: a rest time of 0 drops the rests but not the period.
    QCOMPARE(run.form->restPeriod(), 6);
    QCOMPARE(run.form->targets().size(), 18);
    // Copied now, because the window takes targets off its own list as it draws them.
    const QList<int> drawn = run.form->targets();
    QList<int> progress;
    QList<int> rests;
    QList<int> shown;
    // Taken before the first tick, so the countdown the run starts in is not counted as a rest.
    int previous = run.form->calibrationState();
    // The limit stands for 1000 s of stepped time. A run that gets stuck then fails at the state
    // check below and doesn't hang the test.
    for (int i = 0; i < 100000 && run.form->calibrationState() != CalibrationForm::WaitEpochs; ++i) {
        run.tick(10);
        for (const SpyRoot::Call &call : run.spy.calls())
            if (call.name == QLatin1String("setProgress"))
                progress << call.args.value(0).toInt();
        const int state = run.form->calibrationState();
        if (state == CalibrationForm::Countdown && previous != CalibrationForm::Countdown) {
            // At the first rest 11 targets are left on the list: 18 - 11 - 1 = 6 completed, with
            // the seventh drawn and waiting.
            QVERIFY(run.form->restSeconds() == restTime);
            // The targets completed before the rest: the one just drawn waits for its showing.
            rests << 18 - run.form->targets().size() - 1;
        }
        // Looks at the change of state, not the state, as one showing lasts many ticks.
        if (state == CalibrationForm::TargetDisplay && previous != CalibrationForm::TargetDisplay)
            shown << run.form->currentTarget();
        previous = state;
    }
    QCOMPARE(run.form->calibrationState(), int(CalibrationForm::WaitEpochs));
    QCOMPARE(rests, restsAfter);
    // The 0 of the first target is the screen's initialisation; each target drawn after it adds 100 / 18.
    QList<int> expectedProgress;
    // 100 / 18 is cut to 5, which gives 17 steps from 5 to 85. An eighteenth would end at 90, so
    // the finished run reports 100 outright.
    for (int p = 5; p <= 85; p += 5)
        expectedProgress << p;
    expectedProgress << 100;
    QCOMPARE(progress, expectedProgress);
    QCOMPARE(shown, drawn);
    // One target event per showing, in the order drawn, each at its showing.
    QList<int> logged;
    for (const StimulLogger::EventSample &e : run.events(StimulLogger::TargetShown))
        logged << e.ids.value(0);
    QCOMPARE(logged, drawn);
}

// Space is tried in both countdowns, which share one state: in the one before the start it must be
// ignored, in a rest it cuts the rest short.
void TestCalibrationForm::spaceShortensOnlyARest()
{
    CalibrationRun run;
    run.scheme([](WorkScheme &s) {
        s.calibrationTargets = 18;
        s.calibrationCycles = 1;
        s.restTime = 15;
        s.showTime = 1;
        s.hideTime = 0;
        s.countdown = 6;
    });
    run.build();
    QWidget *view = run.form->view();
    // Calls the filter directly with the view as the watched object, so the effect is there on
    // return and no event loop or focus is needed.
    auto pressSpace = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        // Every key press is kept from the screen.
        QVERIFY(run.form->eventFilter(view, &press));
    };
    // In the start countdown Space changes nothing.
    for (int i = 0; i < 10; ++i)
        run.tick(100);
    pressSpace();
    // 1 s before the key and 4.5 s after it make 5.5 s of the 6 s countdown. Had Space cut it, the
    // state would have changed by now; the five ticks below complete the 6 s.
    for (int i = 0; i < 45; ++i)
        run.tick(100);
    QCOMPARE(run.form->calibrationState(), int(CalibrationForm::Countdown));
    run.tick(100);
    run.tick(100);
    run.tick(100);
    run.tick(100);
    run.tick(100);
    QCOMPARE(run.form->calibrationState(), int(CalibrationForm::TargetDisplay));
    QVERIFY(!run.logHas(QStringLiteral("Принудительный сброс таймера отдыха")));
    // To the first rest, then 5 s into it: 10 s left.
    for (int i = 0; i < 400000 && run.form->restSeconds() == 0; ++i)
        run.tick(10);
    QCOMPARE(run.form->restSeconds(), 15);
    for (int i = 0; i < 50; ++i)
        run.tick(100);
    QCOMPARE(run.form->calibrationState(), int(CalibrationForm::Countdown));
    pressSpace();
    QVERIFY(run.logHas(QStringLiteral("Принудительный сброс таймера отдыха")));
    // Space doesn't end the rest itself but lowers its length to 1 s. As 5 s have already passed,
    // the next tick finds it over.
    QCOMPARE(run.form->restSeconds(), 1);
    run.tick(10);
    QCOMPARE(run.form->calibrationState(), int(CalibrationForm::TargetDisplay));
    // Back to 0 after the rest, so that the start of a later one can be told by the same value.
    QCOMPARE(run.form->restSeconds(), 0);
}

// 1 means emulated. An empty message stands for two cases, the run that goes on and the run that
// is stopped but resumed, and `lateAnswer` tells them apart.
void TestCalibrationForm::stopsAndResumptions_data()
{
    QTest::addColumn<int>("webEmulation");
    QTest::addColumn<int>("classifierEmulation");
    QTest::addColumn<bool>("lateAnswer");
    QTest::addColumn<QString>("message");
    // The service refuses the online check: the client still calls itself initialised.
    QTest::newRow("failed init") << 0 << 1 << false << QStringLiteral("Отсутствует связь с сервером!");
    // The web service is emulated here, so the unanswered reset is the one thing that can hold the
    // run back.
    QTest::newRow("no acknowledgement") << 1 << 0 << false << QStringLiteral("Не получен ответ классификатора!");
    QTest::newRow("a late acknowledgement") << 1 << 0 << true << QString();
    QTest::newRow("both emulated") << 1 << 1 << false << QString();
}

// Both reasons to stop take effect at the first flash, not at construction: the countdown and the
// target display still run, then the window either lights a group or goes to the message.
void TestCalibrationForm::stopsAndResumptions()
{
    QFETCH(int, webEmulation);
    QFETCH(int, classifierEmulation);
    QFETCH(bool, lateAnswer);
    QFETCH(QString, message);
    CalibrationRun run;
    run.hub.m_config.webServiceEmulation = webEmulation;
    run.hub.m_config.classifierEmulation = classifierEmulation;
    run.scheme([](WorkScheme &s) { s.calibrationCycles = 1; });
    run.build();
    // An emulated classifier counts as having acknowledged by the time build() returns; a real one
    // stays open until onClassificatorAnswer().
    QCOMPARE(run.form->resetAcknowledged(), classifierEmulation != 0);
    // Under web-service emulation no check, no log-in and no event.
    QCOMPARE(run.form->webService().isInitialized(), webEmulation == 0);
    if (webEmulation)
        QVERIFY(run.form->webService().queuedCommands().isEmpty());
    // The reset goes to the hub once in all rows, with the classifier emulated or not.
    QCOMPARE(run.hub.calls({QStringLiteral("OnCalibrationReset")}).size(), 1);
    QVERIFY(run.runTo(CalibrationForm::PauseBeforeBlink));
    // Kept to prove below that resuming repeats this target and doesn't draw the next one.
    const int target = run.form->currentTarget();
    QVERIFY(run.runTo(CalibrationForm::Blinking));
    const QString first = run.tick();
    if (message.isEmpty() && !lateAnswer) {
        QCOMPARE(first, QStringLiteral("L"));
        return;
    }
    QCOMPARE(run.form->calibrationState(), int(CalibrationForm::Message));
    // The tick that stops the run lights nothing, so no half-made flash is left on the screen.
    QCOMPARE(first, QStringLiteral("-"));
    if (!lateAnswer) {
        QCOMPARE(run.form->messageText(), message);
        QVERIFY(run.logHas(message));
        run.tick();
        // While the message is up, a tick sends the dialog and nothing else to the screen.
        QCOMPARE(run.spy.callTexts(), QStringList{QStringLiteral("showDialog(s:%1)").arg(message)});
        return;
    }
    // No flash took place before the stop, so no record may wait for its epoch.
    QVERIFY(run.form->pendingEpochs().isEmpty());
    // The acknowledgement resumes the run at the target display, the target shown and recorded again.
    const int shownBefore = run.events(StimulLogger::TargetShown).size();
    run.form->onClassificatorAnswer();
    QCOMPARE(run.form->calibrationState(), int(CalibrationForm::TargetDisplay));
    QCOMPARE(run.form->currentTarget(), target);
    // One more target event: the repeated showing is logged like a first one, so a reader of the
    // log can meet the same target twice in a row.
    QCOMPARE(run.events(StimulLogger::TargetShown).size(), shownBefore + 1);
    run.tick();
    QVERIFY(run.spy.callTexts().contains(QStringLiteral("showBtn(i:%1)").arg(target)));
    QVERIFY(run.runTo(CalibrationForm::Blinking));
    QCOMPARE(run.tick(), QStringLiteral("L"));
    // An acknowledgement with nothing stopped changes nothing.
    run.form->onClassificatorAnswer();
    QCOMPARE(run.form->calibrationState(), int(CalibrationForm::Blinking));
}

void TestCalibrationForm::constructionLog()
{
    CalibrationRun run;
    // Set before build(), since the device number is written to the log during construction.
    run.hub.m_config.deviceKind = 4;
    run.scheme([](WorkScheme &s) {
        s.calibrationTargets = 18;
        s.calibrationCycles = 5;
    });
    run.build();
    QCOMPARE(run.form->samplesPerStimulus(), 1000);
    const QString log = run.hub.logLines().join(QString());
    const QStringList inOrder{
        QStringLiteral("Создание окна калибровки..."),
        QStringLiteral("Номер устройства: 4"),
        QStringLiteral("Эмуляции:\n    ЭЭГ: 0\n    Веб-сервис: 1\n    Классификатор: 1, использование HTTP: 0\n"
                       "    Игнорирование отвала электродов: 0"),
        QStringLiteral("Матрица: 5x9, количество букв 18, количество циклов 5"),
        QStringLiteral("Отправка команды на сброс калибровки, количество пакетов для 1 стимула 1000"),
        QStringLiteral("Окно калибровки создано!"),
    };
    // Each search starts after the end of the previous match, so the lines have to come in this
    // order; other lines may stand between them.
    int from = 0;
    for (const QString &line : inOrder) {
        const int at = log.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(line));
        from = at + line.size();
    }
    // No web-service line under its emulation.
    QVERIFY(!log.contains(QStringLiteral("Инициализация протокола HTTP")));
    QCOMPARE(run.form->objectName(), QStringLiteral("CalibrationForm"));
    QCOMPARE(run.form->windowTitle(), QStringLiteral("Калибровка"));
}

// The keyboard type decides first: with type 4 the sector screen is loaded even if pictures are
// set.
void TestCalibrationForm::screenByScheme_data()
{
    QTest::addColumn<int>("keyboardType");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<QString>("document");
    QTest::newRow("letters") << 0 << 0 << QStringLiteral("qrc:/QML/chatwindow.qml");
    QTest::newRow("pictures") << 0 << 1 << QStringLiteral("qrc:/QML/calibrationwindow.qml");
    QTest::newRow("sectors") << 4 << 0 << QStringLiteral("qrc:/QML/chatpiewindow.qml");
    QTest::newRow("sectors, pictures set") << 4 << 1 << QStringLiteral("qrc:/QML/chatpiewindow.qml");
}

void TestCalibrationForm::screenByScheme()
{
    QFETCH(int, keyboardType);
    QFETCH(int, pictures);
    QFETCH(QString, document);
    CalibrationRun run;
    run.scheme([&](WorkScheme &s) {
        s.keyboardType = keyboardType;
        s.calibrationKeyboard = pictures;
    });
    run.build();
    QCOMPARE(run.form->view()->source().toString(), document);
    // The factory builds this window for window 3.
    std::unique_ptr<AdminWindow> built(AdminWindowFactory().createCalibrationForm(QStringLiteral("http://127.0.0.1:1/c")));
    // The factory returns the base type, so the cast proves which window it built. `built` is
    // declared after `run` and is therefore destroyed first, while the hub still exists.
    auto *form = qobject_cast<CalibrationForm *>(built.get());
    QVERIFY(form);
    // Closing writes the stimulus log out: not into the test's working folder.
    form->stimulLogger().path = run.dir.filePath(QStringLiteral("built.csv"));
}

// `cells` is the size of the matrix: 5 x 9 = 45, 4 x 4 = 16 and 1 x 8 = 8. Pictures use setBtn2,
// which takes more arguments than a letter needs.
void TestCalibrationForm::screenInitialisation_data()
{
    QTest::addColumn<int>("keyboardType");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<QString>("cellCall");
    QTest::addColumn<int>("cells");
    QTest::newRow("letters") << 0 << 0 << QStringLiteral("Инициализация QML для окна чата") << QStringLiteral("setBtn")
                             << 45;
    QTest::newRow("pictures") << 0 << 1 << QStringLiteral("Инициализация QML для окна чата")
                              << QStringLiteral("setBtn2") << 16;
    QTest::newRow("sectors") << 4 << 0 << QStringLiteral("Инициализация QML для секторального окна чата")
                             << QStringLiteral("setBtn") << 8;
}

// Calls the timer slot by hand to catch the first calls to the screen, then checks their order,
// their number and the arguments of the last three.
void TestCalibrationForm::screenInitialisation()
{
    QFETCH(int, keyboardType);
    QFETCH(int, pictures);
    QFETCH(QString, logLine);
    QFETCH(QString, cellCall);
    QFETCH(int, cells);
    CalibrationRun run;
    run.scheme([&](WorkScheme &s) {
        s.keyboardType = keyboardType;
        s.calibrationKeyboard = pictures;
    });
    run.build();
    // 2.5 s pass between construction and initialisation. A countdown counted from construction
    // would be well below 6 s at the last check.
    run.hub.advance(2500);
    run.form->showTimer();
    QVERIFY(run.logHas(logLine));
    // init first, then the cells, the styling, and last the progress, the dialog captions, the indicator.
    QStringList names;
    // Runs of the same call shrink to one name, so 45 setBtn calls take one place and the fixed
    // indexes below fit all three screens.
    for (const SpyRoot::Call &call : run.spy.calls())
        if (names.isEmpty() || names.last() != call.name)
            names << call.name;
    QCOMPARE(names.value(0), QStringLiteral("init"));
    QCOMPARE(names.value(1), cellCall);
    QCOMPARE(names.value(2), QStringLiteral("setWindowParams"));
    QCOMPARE(names.mid(names.size() - 3),
             (QStringList{"setProgress", "setDialogBtnsText", "changeConnectionState"}));
    int cellCalls = 0;
    QSet<QString> shownPictures;
    for (const SpyRoot::Call &call : run.spy.calls()) {
        if (call.name != cellCall)
            continue;
        // The cells arrive in the order of their ids from 0 up, with no gap and no repeat.
        QCOMPARE(call.args.value(0).toInt(), cellCalls++);
        if (cellCall == QLatin1String("setBtn2")) {
            QCOMPARE(call.args.size(), 5);
            // A picture cell has an empty caption as its second argument; the picture at rest is
            // the third.
            QCOMPARE(call.args.value(1).toString(), QString());
            const QString normal = call.args.value(2).toString();
            QVERIFY2(normal.startsWith(QLatin1String("qrc:/PICTURES/memory/")) && normal.endsWith(QLatin1String(".svg")),
                     qPrintable(normal));
            shownPictures << normal;
        }
    }
    QCOMPARE(cellCalls, cells);
    // 16 different names for 16 cells: no picture may appear twice on the board.
    if (cellCall == QLatin1String("setBtn2"))
        QCOMPARE(shownPictures.size(), 16);
    const QStringList texts = run.spy.callTexts();
    QCOMPARE(texts.mid(texts.size() - 3),
             (QStringList{"setProgress(i:0)", "setDialogBtnsText(s:Повтор, s:В чат, s:Назад)", "changeConnectionState(i:-1)"}));
    // The countdown is counted from the initialisation.
    run.tick(10);
    QVERIFY(run.spy.callTexts().contains(QStringLiteral("showDialog(s:СТАРТ ЧЕРЕЗ 6)")));
}

// F has 34 pairs and A has 22 in one style, together 56. Both styles double this: 68, 44 and 112.
// Kinds 0 takes both letters, 1 is F and 2 is A; colours 0 takes styles 1 and 2, 1 takes 3 and 4,
// 2 takes all four.
void TestCalibrationForm::pictureLists_data()
{
    QTest::addColumn<int>("kinds");
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<QString>("warning");
    QTest::newRow("F only, styles 1 and 2") << 1 << 0 << 34 << QString();
    QTest::newRow("A only, styles 1 and 2") << 2 << 0 << 22 << QString();
    QTest::newRow("F and A, styles 1 and 2") << 0 << 0 << 56 << QString();
    QTest::newRow("F only, both styles") << 1 << 2 << 68 << QString();
    QTest::newRow("A only, both styles") << 2 << 2 << 44 << QString();
    QTest::newRow("F and A, both styles") << 0 << 2 << 112 << QString();
    QTest::newRow("F and A, styles 3 and 4") << 0 << 1 << 56 << QString();
    // A value out of range falls back to 0 with one log line, so the count is that of the row with
    // 0 in its place.
    QTest::newRow("kind 3 taken as 0") << 3 << 0 << 56 << QStringLiteral("Тип картинок 3 вне диапазона, принят 0");
    QTest::newRow("colour -1 taken as 0") << 2 << -1 << 22
                                          << QStringLiteral("Цветовой режим картинок -1 вне диапазона, принят 0");
}

void TestCalibrationForm::pictureLists()
{
    QFETCH(int, kinds);
    QFETCH(int, colours);
    QFETCH(int, pairs);
    QFETCH(QString, warning);
    // Has to exist before formCalibrationPicture: that function is given just the list and finds
    // the settings through the hub.
    FakeAdminHub hub;
    WorkScheme s = hub.m_config.getCurrentScheme();
    s.memoryPictureKinds = kinds;
    s.memoryPictureColours = colours;
    // `s` is a copy, so the changes count from here on.
    hub.m_config.replaceCurrentScheme(s);
    // Starts with an entry that must be gone afterwards. If the list were added to and not
    // replaced, the size would be one too large and "old" would fail the pattern.
    QVector<CalibrationForm::CalibPicture> list{{QStringLiteral("old"), QStringLiteral("old")}};
    CalibrationForm::formCalibrationPicture(list);
    QCOMPARE(list.size(), pairs);
    // Captures the letter, the picture number and the style, which the loop compares between the
    // two halves of a pair.
    const QRegularExpression pair(QStringLiteral("^qrc:/PICTURES/memory/([FA])_(\\d+)_([1-4])\\.svg$"));
    for (const CalibrationForm::CalibPicture &p : list) {
        const QRegularExpressionMatch normal = pair.match(p.normal);
        const QRegularExpressionMatch flash = pair.match(p.flash);
        QVERIFY2(normal.hasMatch() && flash.hasMatch(), qPrintable(p.normal + QLatin1Char(' ') + p.flash));
        QCOMPARE(normal.captured(1), flash.captured(1));
        QCOMPARE(normal.captured(2), flash.captured(2));
        const int style = normal.captured(3).toInt();
        QVERIFY(style == 1 || style == 3);
        // Both halves show the same picture; the flash is the next style up, 1 with 2 or 3 with 4.
        QCOMPARE(flash.captured(3).toInt(), style + 1);
        QVERIFY(colours == 2 || colours == -1 || style == (colours == 1 ? 3 : 1));
        if (kinds == 1)
            QCOMPARE(normal.captured(1), QStringLiteral("F"));
        if (kinds == 2)
            QCOMPARE(normal.captured(1), QStringLiteral("A"));
    }
    int warnings = 0;
    for (const QString &line : hub.logLines())
        warnings += line.contains(QStringLiteral("вне диапазона")) ? 1 : 0;
    // Counts the lines, so a warning written twice fails as well as one written for valid
    // settings.
    QCOMPARE(warnings, warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty())
        QVERIFY(hub.logLines().join(QString()).contains(warning));
}

// Shuffling must move a picture and its flash together, or a cell would change into another
// picture when it flashes.
void TestCalibrationForm::shuffleKeepsPairs()
{
    QVector<CalibrationForm::CalibPicture> list;
    // 112 is the longest list the settings can give. The same number in both names marks a pair:
    // n57 belongs to f57.
    for (int i = 0; i < 112; ++i)
        list.append({QStringLiteral("n%1").arg(i), QStringLiteral("f%1").arg(i)});
    const QVector<CalibrationForm::CalibPicture> before = list;
    CalibrationForm::randomizePictures(list);
    QSet<QString> normals;
    bool moved = false;
    for (int i = 0; i < list.size(); ++i) {
        QCOMPARE(list[i].flash, QStringLiteral("f") + list[i].normal.mid(1));
        normals << list[i].normal;
        // One changed place is enough. With 112 entries, a shuffle that happens to leave all of
        // them in place is practically impossible.
        moved = moved || list[i].normal != before[i].normal;
    }
    // As many different names as entries: none lost, none doubled.
    QCOMPARE(normals.size(), 112);
    QVERIFY(moved);
    QVector<CalibrationForm::CalibPicture> empty;
    // An empty list has no index to draw from and must come through unchanged.
    CalibrationForm::randomizePictures(empty);
    QVERIFY(empty.isEmpty());
}

void TestCalibrationForm::closeButtonGoesToStart()
{
    CalibrationRun run;
    run.build();
    // Found by its object name, so renaming the button makes this null and the check below fail.
    auto *close = run.form->findChild<QPushButton *>(QStringLiteral("pushButtonClose"));
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("Закрыть"));
    // Drops the calls made while the window was built, such as the reset, so the list after the
    // click can be compared as a whole.
    run.hub.clearCalls();
    // click() runs the connected slots before it returns, so no waiting is needed.
    close->click();
    QCOMPARE(run.hub.calls(), QStringList{QStringLiteral("showNewWindow(1)")});
}

// The window is made of widgets, so unlike the tests on plain data this one needs a full
// application object.
QTEST_MAIN(TestCalibrationForm)
#include "tst_calibrationform.moc"
