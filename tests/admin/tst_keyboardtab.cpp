// The keyboard tab: times in ms stored in 10 ms units only when editing finishes, the keyboard types,
// the checkerboard mode and the calibration keyboard, which the hub takes at once.
#include <QFocusEvent>

#include "settingstabsfixture.h"

// Each test builds its own SettingsFixture, drives one widget as a user would, and then reads the
// edited scheme through scheme(). The second thing watched is schemeSpy: its count tells whether
// the edit also refreshed the tabs, which some fields do and others must not. The fixture's
// starting scheme has a flash of 23, a pause of 4 and a checkerboard group of 9, and the expected
// numbers below build on these.
class TestKeyboardTab : public QObject
{
    Q_OBJECT
private slots:
    void timeOnReturn_data();
    void timeOnReturn();
    void arrowsStoreOnFocusLeaving();
    void storedBelowMinimum();
    void pauseZero();
    void keyboardTypes_data();
    void keyboardTypes();
    void counts_data();
    void counts();
    void checkerboard();
    void calibrationKeyboard();
};

// The event is sent straight to the box, so its handler has run by the time this returns and the
// test needs no active window or second widget to move the focus to.
static void leave(QWidget *box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// Both arguments are in the stored 10 ms units, so withTimes(20, 0) means a flash of 200 ms and no
// pause. The scheme is changed as a copy and has to be put back with replaceCurrentScheme to take
// effect.
static ProgramConfig withTimes(int show, int hide)
{
    ProgramConfig config = distinctConfig();
    WorkScheme scheme = config.getCurrentScheme();
    scheme.showTime = show;
    scheme.hideTime = hide;
    config.replaceCurrentScheme(scheme);
    return config;
}

void TestKeyboardTab::timeOnReturn_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("flash") << "spinBoxShowStimulTime";
    QTest::newRow("pause") << "spinBoxHideStimulTime";
}

// One body serves both boxes: the flag picks which stored time must change and which must stay.
void TestKeyboardTab::timeOnReturn()
{
    QFETCH(QString, box);
    SettingsFixture f;
    const bool flash = box == "spinBoxShowStimulTime";
    QSpinBox *spin = f.window->findChild<QSpinBox *>(box);
    // With the old text selected the typed digits replace it; otherwise they would be added to the
    // number already shown.
    spin->selectAll();
    QTest::keyClicks(spin, "135");
    QCOMPARE(spin->value(), 135);
    // The box already holds 135, but editing has not finished, so no refresh may have gone out.
    QCOMPARE(f.schemeSpy->count(), 0);
    QTest::keyClick(spin, Qt::Key_Return);
    // 135 ms becomes 13 whole units, the rest is dropped, and the box is then rewritten to the 130
    // ms really stored.
    QCOMPARE(flash ? f.scheme().showTime : f.scheme().hideTime, 13);
    QCOMPARE(spin->value(), 130);
    // The other time is left as it was.
    QCOMPARE(flash ? f.scheme().hideTime : f.scheme().showTime, flash ? 4 : 23);
}

void TestKeyboardTab::arrowsStoreOnFocusLeaving()
{
    SettingsFixture f;
    QSpinBox *spin = f.widget<QSpinBox>("spinBoxShowStimulTime");
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);
    // The box starts at 230 ms and two steps bring it to 250, so one arrow press is 10 ms, exactly
    // one stored unit. The scheme keeps 23 until the focus leaves.
    QCOMPARE(spin->value(), 250);
    QCOMPARE(f.scheme().showTime, 23);
    QCOMPARE(f.schemeSpy->count(), 0);
    leave(spin);
    QCOMPARE(f.scheme().showTime, 25);
}

// A stored flash of 4 units is 40 ms, less than the box can show, so it displays 50. Merely
// showing the value must not write the raised number back; only finishing an edit in this very box
// turns the 4 into 5.
void TestKeyboardTab::storedBelowMinimum()
{
    SettingsFixture f(withTimes(4, 6));
    QSpinBox *spin = f.widget<QSpinBox>("spinBoxShowStimulTime");
    QCOMPARE(spin->value(), 50);
    QCOMPARE(f.scheme().showTime, 4);
    // Another edit leaves it stored as it was.
    f.widget<QSpinBox>("spinBoxCalibCirclesCount")->setValue(7);
    QCOMPARE(f.scheme().showTime, 4);
    QCOMPARE(spin->value(), 50);
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(f.scheme().showTime, 5);
}

// Unlike the flash, the pause may be zero: it is shown as 0 rather than raised, and typing 0 over
// 60 ms is stored as 0.
void TestKeyboardTab::pauseZero()
{
    SettingsFixture f(withTimes(20, 0));
    QSpinBox *spin = f.widget<QSpinBox>("spinBoxHideStimulTime");
    QCOMPARE(spin->value(), 0);
    // setValue alone does not count as finished editing, so Return follows to have the 60 ms
    // stored as 6.
    spin->setValue(60);
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(f.scheme().hideTime, 6);
    spin->selectAll();
    QTest::keyClicks(spin, "0");
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(f.scheme().hideTime, 0);
    QCOMPARE(spin->value(), 0);
}

void TestKeyboardTab::keyboardTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("button");
    QTest::newRow("0") << 0 << "radioButtonStandartKeyb";
    QTest::newRow("1") << 1 << "radioButtonThreeKeyb";
    QTest::newRow("2") << 2 << "radioButtonSSVEP1";
    QTest::newRow("3") << 3 << "radioButtonSSVEP2";
    QTest::newRow("4") << 4 << "radioButtonNewChat";
}

// All five types light their own button when the window opens, but types 1 to 3 are only
// displayed: their buttons are disabled, and the user can leave such a type but not come back to
// it here.
void TestKeyboardTab::keyboardTypes()
{
    QFETCH(int, type);
    QFETCH(QString, button);
    ProgramConfig config = distinctConfig();
    WorkScheme scheme = config.getCurrentScheme();
    scheme.keyboardType = type;
    config.replaceCurrentScheme(scheme);
    SettingsFixture f(config);
    QRadioButton *shown = f.window->findChild<QRadioButton *>(button);
    QVERIFY(shown->isChecked());
    // Only the standard and the sector keyboard can be chosen here.
    QCOMPARE(shown->isEnabled(), type == 0 || type == 4);
    // Clicks the selectable button that is not the current one: from type 4 to the standard
    // keyboard, from any other row's type to 4.
    f.widget<QRadioButton>(type == 4 ? "radioButtonStandartKeyb" : "radioButtonNewChat")->click();
    QCOMPARE(f.scheme().keyboardType, type == 4 ? 0 : 4);
    QCOMPARE(f.schemeSpy->count(), 0);
    QVERIFY(!shown->isChecked());
}

// The refresh column says whether the edit must also send a scheme refresh. The letter count is
// the one row that is stored silently.
void TestKeyboardTab::counts_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("refresh");
    QTest::newRow("letters") << "spinBoxCalibButtonsCheck" << 44 << false;
    QTest::newRow("cycles") << "spinBoxCalibCirclesCount" << 12 << true;
    QTest::newRow("rest") << "spinBoxCalibrationRelaxTime" << 120 << true;
    QTest::newRow("checkerboard group") << "sb_CheckboardParadigmStimulusCount" << 14 << true;
}

void TestKeyboardTab::counts()
{
    QFETCH(QString, box);
    QFETCH(int, value);
    QFETCH(bool, refresh);
    SettingsFixture f;
    f.window->findChild<QSpinBox *>(box)->setValue(value);
    const WorkScheme scheme = f.scheme();
    // The expected field is looked up by the box's name, so a box wired to another field fails
    // because its own field keeps the old value.
    const QMap<QString, int> fields = {{"spinBoxCalibButtonsCheck", scheme.calibrationTargets},
                                       {"spinBoxCalibCirclesCount", scheme.calibrationCycles},
                                       {"spinBoxCalibrationRelaxTime", scheme.restTime},
                                       {"sb_CheckboardParadigmStimulusCount", scheme.checkerboardGroupSize}};
    QCOMPARE(fields.value(box), value);
    QCOMPARE(f.schemeSpy->count(), refresh ? 1 : 0);
}

// Switching the mode off greys out the group size but must not lose it: the 9 stays both in the
// box and in the scheme, ready for when the mode is switched on again.
void TestKeyboardTab::checkerboard()
{
    SettingsFixture f;
    QGroupBox *group = f.widget<QGroupBox>("gb_UseCheckboardParadigm");
    QSpinBox *count = f.widget<QSpinBox>("sb_CheckboardParadigmStimulusCount");
    QVERIFY(count->isEnabled());
    group->setChecked(false);
    QCOMPARE(f.scheme().checkerboard, 0);
    QVERIFY(!count->isEnabled());
    QCOMPARE(count->value(), 9);
    QCOMPARE(f.scheme().checkerboardGroupSize, 9);
    group->setChecked(true);
    QCOMPARE(f.scheme().checkerboard, 1);
    QVERIFY(count->isEnabled());
}

// This setting goes to the hub at the click, without waiting for a save, and also sends one scheme
// refresh. The second half pins down which signals may move the radio buttons afterwards.
void TestKeyboardTab::calibrationKeyboard()
{
    SettingsFixture f;
    QVERIFY(f.checked("radioButtonPictureKeyb"));
    f.widget<QRadioButton>("radioButtonBaseKeyb")->click();
    QCOMPARE(f.scheme().calibrationKeyboard, 0);
    // The hub has it before the tabs are refreshed, unsaved.
    QCOMPARE(f.hub->calls(), QStringList{"updateConfig"});
    QCOMPARE(f.hub->m_config.getCurrentScheme().calibrationKeyboard, 0);
    QCOMPARE(f.schemeSpy->count(), 1);

    // A scheme refresh leaves the pair as it is; a configuration fill sets it.
    WorkScheme pictures = f.scheme();
    pictures.calibrationKeyboard = 1;
    // The scheme sent here says 1 while the button for 0 is checked, so a refresh that wrongly
    // touched the pair would show.
    emit f.window->updateColorScheme(pictures, 0);
    QVERIFY(f.checked("radioButtonBaseKeyb"));
    ProgramConfig config = f.edited();
    // The same scheme now arrives inside a whole configuration, and this time the buttons must
    // follow it.
    config.replaceCurrentScheme(pictures);
    emit f.window->configChanged(config);
    QVERIFY(f.checked("radioButtonPictureKeyb"));
}

QTEST_MAIN(TestKeyboardTab)
#include "tst_keyboardtab.moc"
