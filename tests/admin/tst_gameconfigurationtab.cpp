// The game tab: the per-level table read back from the edited configuration on each level change,
// times stored in 10 ms units when editing finishes, the memory game's picture pairs (one box of each
// always ticked) and switches.
#include <QDir>
#include <QTemporaryDir>

#include "settingstabsfixture.h"

// Drives the tab's widgets by object name and checks what reaches the edited configuration, the
// boxes and the change signals. Each test builds its own SettingsFixture, so rows and tests share
// no edited state. Qt Test calls a _data slot first, then runs the slot of the same name once per
// row. The signal counts differ by kind of edit: level counts change the table silently, a
// finished level time gives one scheme signal, and the memory numbers, picture pairs and run
// choice give one configuration signal per action.
class TestGameConfigurationTab : public QObject
{
    Q_OBJECT
private slots:
    void levelEditsSurviveLevelChange();
    void levelTimes_data();
    void levelTimes();
    void levelCounts_data();
    void levelCounts();
    void picturePairs_data();
    void picturePairs();
    void switches();
    void memoryNumbers_data();
    void memoryNumbers();
    void runGame();
};

// Starts from the fixture's configuration and pins the fields these tests rely on. The scheme is
// fetched as a copy, so the edits count only once replaceCurrentScheme puts it back.
static ProgramConfig withMemory(int kinds, int colours)
{
    ProgramConfig config = distinctConfig();
    WorkScheme scheme = config.getCurrentScheme();
    scheme.memoryPictureKinds = kinds;
    scheme.memoryPictureColours = colours;
    scheme.memoryCardBack = 0;
    // Columns count from 0, so index 1 is level 2. 55 differs from level 3's 50, which lets the
    // level test tell the two columns apart.
    scheme.levels[WorkScheme::LEVEL_MIN_CL0][1] = 55;
    config.replaceCurrentScheme(scheme);
    // Both switches start at 0, so the first click on either must turn it on.
    config.memoryStart = 0;
    return config;
}

// Edits one level, moves away and back, then saves, to show that the value lives in the edited
// table and not just in the box.
void TestGameConfigurationTab::levelEditsSurviveLevelChange()
{
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    // Saving writes config.cfg relative to the current directory, so the test moves to a temporary
    // one to leave real settings alone.
    QDir::setCurrent(work.path());
    {
        // The inner block destroys the fixture and its window before the working directory is
        // switched back.
        SettingsFixture f(withMemory(0, 0));
        QSpinBox *level = f.widget<QSpinBox>("spinBoxGameLevel");
        QSpinBox *cl0 = f.widget<QSpinBox>("sb_Game_CL0");
        level->setValue(2);
        QCOMPARE(cl0->value(), 55);
        cl0->setValue(65);
        level->setValue(3);
        // Level 3 shows its own 50: the 65 typed for level 2 must not leak into the next column.
        QCOMPARE(cl0->value(), 50);
        level->setValue(2);
        QCOMPARE(cl0->value(), 65);
        // A second box, to show that a level change refills the other rows too.
        QCOMPARE(f.value("sb_Game_CalibButtonsCheck"), 12);
        // A level change hands nothing to the window.
        QCOMPARE(f.configSpy->count(), 0);
        QCOMPARE(f.schemeSpy->count(), 0);
        f.window->on_pushButtonSave_clicked();
        // Saving passes the edit to the hub's configuration; the file is then read into a fresh
        // object to prove that it was written as well.
        QCOMPARE(f.hub->m_config.getCurrentScheme().levels[WorkScheme::LEVEL_MIN_CL0][1], 65);
        ProgramConfig written;
        QVERIFY(written.readFile(QStringLiteral("config.cfg")));
        QCOMPARE(written.getCurrentScheme().levels[WorkScheme::LEVEL_MIN_CL0][1], 65);
        // The level stays chosen across fills.
        ProgramConfig refill = f.edited();
        emit f.window->configChanged(refill);
        QCOMPARE(level->value(), 2);
        QCOMPARE(cl0->value(), 65);
    }
    QDir::setCurrent(previous);
}

void TestGameConfigurationTab::levelTimes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("row");
    QTest::newRow("flash") << "sb_Game_ShowStimulTime" << int(WorkScheme::LEVEL_SHOW_TIME);
    QTest::newRow("pause") << "sb_Game_HideStimulTime" << int(WorkScheme::LEVEL_HIDE_TIME);
}

// Types 135 into a time box at level 3 and follows it through the commit: the table keeps tens of
// milliseconds, so 135 / 10 is stored as 13 and the box then shows 130.
void TestGameConfigurationTab::levelTimes()
{
    QFETCH(QString, box);
    QFETCH(int, row);
    SettingsFixture f;
    f.widget<QSpinBox>("spinBoxGameLevel")->setValue(3);
    const WorkScheme::LevelTable before = f.scheme().levels;
    QSpinBox *spin = f.window->findChild<QSpinBox *>(box);
    // Selecting the old text makes the typed digits replace it instead of being added to it.
    spin->selectAll();
    QTest::keyClicks(spin, "135");
    // Typing alone must not touch the table; Return is what ends the editing.
    QCOMPARE(f.scheme().levels, before);
    QTest::keyClick(spin, Qt::Key_Return);
    WorkScheme::LevelTable expected = before;
    expected[size_t(row)][2] = 13;
    // Comparing the whole table also catches a write to a wrong row or level.
    QCOMPARE(f.scheme().levels, expected);
    QCOMPARE(spin->value(), 130);
    QCOMPARE(f.schemeSpy->count(), 1);
}

void TestGameConfigurationTab::levelCounts_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    QTest::newRow("letters") << "sb_Game_CalibButtonsCheck" << int(WorkScheme::LEVEL_TARGETS) << 33;
    QTest::newRow("cycles") << "sb_Game_CalibCirclesCount" << int(WorkScheme::LEVEL_CYCLES) << 21;
    QTest::newRow("CL0") << "sb_Game_CL0" << int(WorkScheme::LEVEL_MIN_CL0) << 85;
    // QSpinBox::setValue clamps to the box's range, so this row fails if the maximum drops below
    // 100.
    QTest::newRow("CL1 up to 100") << "sb_Game_CL1" << int(WorkScheme::LEVEL_MIN_CL1) << 100;
}

// Unlike the times, a count is stored as soon as the value changes, without Return. Level 5 is
// column 4.
void TestGameConfigurationTab::levelCounts()
{
    QFETCH(QString, box);
    QFETCH(int, row);
    QFETCH(int, value);
    SettingsFixture f;
    f.widget<QSpinBox>("spinBoxGameLevel")->setValue(5);
    WorkScheme::LevelTable expected = f.scheme().levels;
    f.window->findChild<QSpinBox *>(box)->setValue(value);
    expected[size_t(row)][4] = value;
    QCOMPARE(f.scheme().levels, expected);
    // The sum is 0 only if neither signal was sent.
    QCOMPARE(f.schemeSpy->count() + f.configSpy->count(), 0);
}

// The two pairs encode "both" differently, 0 for kinds and 2 for colours, so their rows can't be
// swapped. A stored 3 is the way to start with neither box ticked.
void TestGameConfigurationTab::picturePairs_data()
{
    QTest::addColumn<bool>("kinds");      // else colours
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("handed");
    QTest::addColumn<bool>("first");      // "Фрукты" / "Цветные" after
    QTest::addColumn<bool>("second");     // "Животные" / "Черно-белые" after
    // Kinds: 0 both, 1 fruits, 2 animals. Colours: 0 coloured, 1 black and white, 2 both.
    QTest::newRow("fruits ticked beside animals") << true << 2 << "checkBoxFruites" << 0 << true << true;
    QTest::newRow("fruits ticked alone") << true << 3 << "checkBoxFruites" << 1 << true << false;
    QTest::newRow("fruits unticked beside animals") << true << 0 << "checkBoxFruites" << 2 << false << true;
    QTest::newRow("fruits unticked alone ticks animals") << true << 1 << "checkBoxFruites" << 2 << false << true;
    QTest::newRow("animals ticked beside fruits") << true << 1 << "checkBoxAnimals" << 0 << true << true;
    QTest::newRow("animals ticked alone") << true << 3 << "checkBoxAnimals" << 2 << false << true;
    QTest::newRow("animals unticked beside fruits") << true << 0 << "checkBoxAnimals" << 1 << true << false;
    QTest::newRow("animals unticked alone ticks fruits") << true << 2 << "checkBoxAnimals" << 1 << true << false;
    QTest::newRow("coloured ticked beside grey") << false << 1 << "checkBoxColor" << 2 << true << true;
    QTest::newRow("coloured ticked alone") << false << 3 << "checkBoxColor" << 0 << true << false;
    QTest::newRow("coloured unticked beside grey") << false << 2 << "checkBoxColor" << 1 << false << true;
    QTest::newRow("coloured unticked alone ticks grey") << false << 0 << "checkBoxColor" << 1 << false << true;
    QTest::newRow("grey ticked beside coloured") << false << 0 << "checkBoxGray" << 2 << true << true;
    QTest::newRow("grey ticked alone") << false << 3 << "checkBoxGray" << 1 << false << true;
    QTest::newRow("grey unticked beside coloured") << false << 2 << "checkBoxGray" << 0 << true << false;
    QTest::newRow("grey unticked alone ticks coloured") << false << 1 << "checkBoxGray" << 0 << true << false;
}

void TestGameConfigurationTab::picturePairs()
{
    QFETCH(bool, kinds);
    QFETCH(int, stored);
    QFETCH(QString, box);
    QFETCH(int, handed);
    QFETCH(bool, first);
    QFETCH(bool, second);
    // The pair not under test is set to 0.
    SettingsFixture f(kinds ? withMemory(stored, 0) : withMemory(0, stored));
    const char *firstBox = kinds ? "checkBoxFruites" : "checkBoxColor";
    const char *secondBox = kinds ? "checkBoxAnimals" : "checkBoxGray";
    // A stored value outside 0 to 2 shows both unticked.
    if (stored == 3)
        QVERIFY(!f.checked(firstBox) && !f.checked(secondBox));
    // click() toggles the box and emits clicked as a user's press does; setChecked would not emit
    // clicked.
    f.window->findChild<QCheckBox *>(box)->click();
    QCOMPARE(kinds ? f.scheme().memoryPictureKinds : f.scheme().memoryPictureColours, handed);
    QCOMPARE(f.checked(firstBox), first);
    QCOMPARE(f.checked(secondBox), second);
    // One signal even when the click changes two boxes: with kinds at 1, unticking fruits also
    // ticks animals and stores 2.
    QCOMPARE(f.configSpy->count(), 1);
}

void TestGameConfigurationTab::switches()
{
    SettingsFixture f(withMemory(0, 0));
    f.widget<QCheckBox>("cb_Memory_Start")->click();
    // On is stored as 2, not 1, for both switches.
    QCOMPARE(f.edited().memoryStart, 2);
    f.widget<QCheckBox>("cb_Memory_Short")->click();
    QCOMPARE(f.scheme().memoryCardBack, 2);
    QVERIFY(f.checked("cb_Memory_Start") && f.checked("cb_Memory_Short"));
    f.widget<QCheckBox>("cb_Memory_Short")->click();
    QCOMPARE(f.scheme().memoryCardBack, 0);
}

// Each value must lie in its box's range and differ from the fixture's, since setting an equal
// value emits no change and the signal count would stay 0.
void TestGameConfigurationTab::memoryNumbers_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("value");
    QTest::newRow("second card pause") << "sb_MemorySecondCardTime" << 60;
    QTest::newRow("start screen") << "sb_MemoryStartDisplay" << 11;
    QTest::newRow("records") << "sb_MemoryGoalsTime" << 70;
    QTest::newRow("rows") << "sb_MemoryRowsCount" << 6;
    QTest::newRow("columns") << "sb_MemoryColsCount" << 2;
}

void TestGameConfigurationTab::memoryNumbers()
{
    QFETCH(QString, box);
    QFETCH(int, value);
    SettingsFixture f;
    f.window->findChild<QSpinBox *>(box)->setValue(value);
    const WorkScheme s = f.scheme();
    // Maps each box to the field it should fill. A new row needs an entry here, because a missing
    // name yields 0.
    const QMap<QString, int> fields = {{"sb_MemorySecondCardTime", s.memorySecondCardPause},
                                       {"sb_MemoryStartDisplay", s.memoryStartCountdown},
                                       {"sb_MemoryGoalsTime", s.memoryRecordsTime},
                                       {"sb_MemoryRowsCount", s.memoryRows},
                                       {"sb_MemoryColsCount", s.memoryColumns}};
    QCOMPARE(fields.value(box), value);
    QCOMPARE(f.configSpy->count(), 1);
}

void TestGameConfigurationTab::runGame()
{
    SettingsFixture f;
    f.widget<QRadioButton>("radioButtonRunGameNone")->click();
    QCOMPARE(f.edited().runGame, 0);
    QVERIFY(f.checked("radioButtonRunGameNone") && !f.checked("radioButtonRunGameBefore"));
    f.widget<QRadioButton>("radioButtonRunGameBefore")->click();
    QCOMPARE(f.edited().runGame, 1);
    // One signal per click, although each choice also changes the state of the other button.
    QCOMPARE(f.configSpy->count(), 2);
}

// The Q_OBJECT class is defined in this source file, so the generated moc file has to be included
// after it.
QTEST_MAIN(TestGameConfigurationTab)
#include "tst_gameconfigurationtab.moc"
