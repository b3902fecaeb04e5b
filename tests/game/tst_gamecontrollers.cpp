/*
 * Drives the start and level screen controllers by hand against a fake hub that records the calls
 * made on it. A test sets the hub's flags and the controller's state, calls one step such as
 * onButtonClick or onAfterButtonClick, then compares the recorded calls and the state requested
 * next. No tick is run, so a requested state stays requested and can be read straight away. The
 * hub is built before the controller that is given its pointer, and so outlives it.
 */
#include "gamelevelwindowproceed.h"
#include "gamemainwindowproceed.h"

#include "levelrunhub.h"
#include "spyroot.h"
#include "testfiles.h"

#include "graphicalparamsupdater.h"

#include <QtTest>

class TestGameControllers : public QObject
{
    Q_OBJECT

private slots:
    void startScreenClick_data();
    void startScreenClick();
    void continueNeedsLoginAndHeadset_data();
    void continueNeedsLoginAndHeadset();
    void startOver();
    void exitButton();
    void otherChoice();
    void levelScreenCells_data();
    void levelScreenCells();
    void levelScreenTakesNoSelection();
};

void TestGameControllers::startScreenClick_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("requested"); // -1: unchanged
    // An id of -1 is no button: it is refused in both rows, but in state 2 it still requests state
    // 2 again.
    QTest::newRow("id -1 while flashing: flashing again") << 2 << -1 << false << 2;
    QTest::newRow("id -1 in the error state") << 3 << -1 << false << -1;
    QTest::newRow("connecting the headset") << 6 << 2 << false << -1;
    // These three states accept exit alone. In state 3, ids 0 and 1 are refused and leave the
    // request at -1, while id 2 is taken and requests state 4.
    for (int state : {1, 3, 7}) {
        QTest::addRow("continue in state %d", state) << state << 0 << false << -1;
        QTest::addRow("start over in state %d", state) << state << 1 << false << -1;
        QTest::addRow("exit in state %d", state) << state << 2 << true << 4;
    }
    QTest::newRow("continue while flashing") << 2 << 0 << true << 4;
    QTest::newRow("start over while flashing") << 2 << 1 << true << 4;
}

void TestGameControllers::startScreenClick()
{
    QFETCH(int, state);
    QFETCH(int, id);
    QFETCH(bool, taken);
    QFETCH(int, requested);
    LevelRunHub hub;
    GameMainWindowProceed proceed(&hub);
    proceed.m_currentStateId = state;
    // Set to -1, which no taken row expects, so an untouched request can be told from a new one.
    proceed.m_requestedStateId = -1;
    QCOMPARE(proceed.onButtonClick(id), taken);
    QCOMPARE(proceed.m_requestedStateId, requested);
    // A refused click must not reach showButton at all, hence the empty list.
    QCOMPARE(hub.calls({"showButton"}), taken ? QStringList{QStringLiteral("showButton(%1)").arg(id)} : QStringList());
    if (taken)
        QCOMPARE(proceed.m_selectedId, id);
}

void TestGameControllers::continueNeedsLoginAndHeadset_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("eegOk");
    QTest::newRow("both") << true << true;
    QTest::newRow("not logged in") << false << true;
    QTest::newRow("no headset") << true << false;
}

// Event 3003 goes out whether or not the level may open; window 14 follows only with both flags
// set. Each failing row clears one flag, so dropping either check in the controller breaks a row.
void TestGameControllers::continueNeedsLoginAndHeadset()
{
    QFETCH(bool, loggedIn);
    QFETCH(bool, eegOk);
    LevelRunHub hub;
    hub.m_loggedIn = loggedIn;
    hub.eegOk = eegOk;
    GameMainWindowProceed proceed(&hub);
    proceed.onAfterButtonClick(0);
    const bool opens = loggedIn && eegOk;
    QCOMPARE(hub.calls({"sendApplicationEvent"}), QStringList{"sendApplicationEvent(3003,window=13,stimulId=0)"});
    QCOMPARE(hub.calls({"showNewWindow"}), opens ? QStringList{"showNewWindow(14)"} : QStringList());
    // A refused continue returns to state 2 with the flash cleared once, so another choice can be
    // made.
    if (!opens) {
        QCOMPARE(hub.count("unFlashAllButtons"), 1);
        QCOMPARE(proceed.m_requestedStateId, 2);
    }
}

void TestGameControllers::startOver()
{
    QTemporaryDir dir;
    // The working folder moves to a scratch one, so a progress.dat opened by a relative name is
    // this test's file.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(writeFileBytes(dir.filePath("progress.dat"), "3"));
    LevelRunHub hub;
    hub.currentLevel = 3;
    GameMainWindowProceed proceed(&hub);
    proceed.onAfterButtonClick(1);
    QCOMPARE(hub.currentLevel, 0);
    // Recorded calls come back in the order they were made, not in the order of the names asked
    // for: the event precedes the window.
    QCOMPARE(hub.calls({"showNewWindow", "sendApplicationEvent"}),
             QStringList({"sendApplicationEvent(3003,window=13,stimulId=1)", "showNewWindow(13)"}));
    // Written at the next level end or at exit only.
    QCOMPARE(readFileBytes(dir.filePath("progress.dat")), QByteArray("3"));
    // Put back before dir goes out of scope and deletes the folder, which must not be the current
    // one by then.
    QVERIFY(QDir::setCurrent(previous));
}

void TestGameControllers::exitButton()
{
    LevelRunHub hub;
    GameMainWindowProceed proceed(&hub);
    proceed.onAfterButtonClick(2);
    // Two events go out before the hub closes: the choice, as for the other ids, then event 2 with
    // by_button=1.
    QCOMPARE(hub.calls({"sendApplicationEvent", "closeGame"}),
             QStringList({"sendApplicationEvent(3003,window=13,stimulId=2)",
                          "sendApplicationEvent(2,window=13,by_button=1)", "closeGame"}));
    QVERIFY(hub.logLines().join("").contains("Закрытие формы обучающей программы по кнопке 'Выход'"));
}

void TestGameControllers::otherChoice()
{
    LevelRunHub hub;
    GameMainWindowProceed proceed(&hub);
    proceed.onAfterButtonClick(7);
    // The filter names showNewWindow and closeGame too, so their absence from the expected list
    // proves that id 7 neither opens a window nor closes the game.
    QCOMPARE(hub.calls({"sendApplicationEvent", "unFlashAllButtons", "showNewWindow", "closeGame"}),
             QStringList({"sendApplicationEvent(3003,window=13,stimulId=7)", "unFlashAllButtons"}));
    QCOMPARE(proceed.m_requestedStateId, 2);
}

void TestGameControllers::levelScreenCells_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("calibStyle");
    // Indexes 4 and 5, the rows named level 5 and level 6, expect the calibration styling; 0 to 3
    // expect the game one.
    for (int i = 0; i < 6; ++i)
        QTest::addRow("level %d", i + 1) << i << (i > 3);
}

// Compares the whole call list of the spy root, so a missing, extra or reordered call fails. The
// expected styling calls are not spelled out but recorded by running the same updater on a second
// spy.
void TestGameControllers::levelScreenCells()
{
    QFETCH(int, index);
    QFETCH(bool, calibStyle);
    LevelRunHub hub;
    hub.m_config.language = 1;
    hub.currentLevel = index;
    SpyRoot root;
    hub.m_root = &root;
    GameLevelWindowProceed proceed(&hub);
    proceed.prepareBeforeShow();
    const LevelConfiguration &level = hub.levels.at(index);
    QCOMPARE(proceed.m_preparedLevel, index);
    QCOMPARE(proceed.m_rows, level.rows);
    QCOMPARE(proceed.m_cols, level.columns);
    QCOMPARE(proceed.m_buttonCount, level.rows * level.columns);

    // The styling of the level's kind, then one "setButton" per cell.
    SpyRoot styled;
    WorkScheme scheme = hub.m_scheme;
    if (calibStyle)
        GraphicalParamsUpdater::calibWin(scheme, &styled);
    else
        GraphicalParamsUpdater::gameLevelWin(scheme, &styled);
    QStringList expected = styled.callTexts();
    const QList<LevelCell> cells = LevelConfiguration::cells(index, 1);
    for (int i = 0; i < level.rows * level.columns; ++i)
        expected << QStringLiteral("setButton(i:%1, s:%2, s:%3, s:%4, i:0)")
                        .arg(i)
                        .arg(cells.at(i).text, cells.at(i).picture, cells.at(i).flashedPicture);
    QCOMPARE(root.callTexts(), expected);
    // Guards the comparison above: if the styling made no calls, both lists would lack it and
    // still agree.
    QVERIFY(!styled.callTexts().isEmpty());
}

// Before any prepareBeforeShow the grid has 3 rows and 6 buttons. A click is refused but replaces
// the requested state 0 by 2, and the step after a click makes no hub call, as the unfiltered list
// shows.
void TestGameControllers::levelScreenTakesNoSelection()
{
    LevelRunHub hub;
    GameLevelWindowProceed proceed(&hub);
    QCOMPARE(proceed.m_rows, 3);
    QCOMPARE(proceed.m_buttonCount, 6);
    proceed.m_requestedStateId = 0;
    QVERIFY(!proceed.onButtonClick(4));
    QCOMPARE(proceed.m_requestedStateId, 2);
    proceed.onAfterButtonClick(4);
    QCOMPARE(hub.calls(), QStringList());
}

QTEST_MAIN(TestGameControllers)
#include "tst_gamecontrollers.moc"
