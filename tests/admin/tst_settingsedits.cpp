// The settings window's edit family as one table: each operation with its input changes exactly
// its own field of the edited configuration (the whole configuration is compared, so a swapped
// field shows), converted as the tabs need, and is followed by its signal and log line.
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <type_traits>

#include "eegtab.h"
#include "settingswindowfixture.h"

namespace {

using Operation = std::function<void(SettingsWindow *)>;
// Reads a field of the configuration; with a value, sets it first.
using Field = std::function<QVariant(ProgramConfig &, const QVariant *)>;

// One function serves both directions: with a value it converts and assigns, then in either case
// returns the field as it now stands. std::decay_t gives QVariant::value() the plain type of the
// field, so an int input such as 41 is converted to whatever type the member has.
template <class T>
QVariant access(T &field, const QVariant *value)
{
    if (value)
        field = value->value<std::decay_t<T>>();
    return QVariant::fromValue(field);
}

// The member name is pasted into a lambda without captures, so a table row can carry the choice of
// field as data. A null v only reads.
#define CONFIG_FIELD(f) Field([](ProgramConfig &c, const QVariant *v) { return access(c.f, v); })
// currentScheme is looked up when the accessor runs, not when the row is built, so it follows the
// index that operation() sets later.
#define SCHEME_FIELD(f) \
    Field([](ProgramConfig &c, const QVariant *v) { return access(c.schemes[c.currentScheme].f, v); })
// The first index picks the kind of setting and the second the level, counted from 0:
// LEVEL_FIELD(1, 4) is the pause of level 5. Both must be constants, as the lambda captures
// nothing.
#define LEVEL_FIELD(row, level) \
    Field([](ProgramConfig &c, const QVariant *v) { return access(c.schemes[c.currentScheme].levels[row][level], v); })
// The lambda captures nothing, so i has to be a constant here. That is why the colour accessors
// are spelled out in an array instead of being made from the loop variable.
#define COLOUR_FIELD(i) \
    Field([](ProgramConfig &c, const QVariant *v) { return access(c.schemes[c.currentScheme].colors.colors[i], v); })
// The text of the call is pasted after w->, so its arguments are evaluated when the row runs.
// Commas inside the call's own parentheses do not split the macro argument.
#define OP(call) Operation([](SettingsWindow *w) { w->call; })

// The alpha is deliberately not 255: a handler that dropped it would store another number than
// rgba(), which is 0x280a141e here.
const QColor kChosen(10, 20, 30, 40);

} // namespace

// QTest columns travel through the meta-type system, so both std::function types must be declared
// to it, and the macro has to stand at global scope.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Field)

class TestSettingsEdits : public QObject
{
    Q_OBJECT
private slots:
    // QtTest pairs the slots by the _data suffix: this one fills the table, then operation() runs
    // once per row with a new scene.
    void operation_data();
    void operation();
    void calibrationKeyboardReachesHubFirst();
    void eegEmulation_data();
    void eegEmulation();
};

// A row is one handler call plus everything it may change. Rows whose handler must ignore its
// input, or keep the old value, carry an invalid QVariant, and operation() then expects the
// configuration untouched.
void TestSettingsEdits::operation_data()
{
    QTest::addColumn<Operation>("op");
    QTest::addColumn<Field>("field");
    // Invalid: the configuration must stay as it was.
    QTest::addColumn<QVariant>("stored");
    // "scheme" expects one updateColorScheme, "config" one configChanged. With "none" both must
    // stay silent.
    QTest::addColumn<QString>("signal");
    // The expected end of the single new log line; when empty, the operation must log nothing.
    QTest::addColumn<QString>("logLine");
    // True puts kChosen in the queue of colour dialog answers before the operation runs.
    QTest::addColumn<bool>("colourOk");

    // The values are streamed in the order of the columns above, and the two must be changed
    // together. The log text goes through fromUtf8 because it is Russian; the signal words are
    // plain ASCII.
    const auto row = [](const char *name, Operation op, Field field, QVariant stored, const char *signal,
                        const char *log = "", bool colourOk = false) {
        QTest::newRow(name) << op << field << stored << QString::fromLatin1(signal) << QString::fromUtf8(log)
                            << colourOk;
    };

    // Colours: OK stores the chosen colour with its alpha; Cancel keeps the colour. Both emit.
    const Operation colourOps[17] = {
        OP(on_pushButtonBackgroundColorMainWindow_clicked()), OP(on_pushButtonBackgroundColorChatWindow_clicked()),
        OP(on_pushButtonTextColorInChatWindow_clicked()),     OP(on_pushButtonTextToDelColorInChatWindow_clicked()),
        OP(on_pushButtonCellColorAtNormal_clicked()),         OP(on_pushButtonCellColorAtFlash_clicked()),
        OP(on_pushButtonCellColorAtDisable_clicked()),        OP(on_pushButtonSingColorAtNorma_clicked()),
        OP(on_pushButtonSingColorAtFlash_clicked()),          OP(on_pushButtonSingColorAtDisable_clicked()),
        OP(on_pushButtonCellBorderColor_clicked()),           OP(on_pushButtonCellBorderColorFlash_clicked()),
        OP(on_pushButtonCellBorderColorDisabel_clicked()),    OP(on_pushButtonTextColorInDialog_clicked()),
        OP(on_pushButtonColorOverlayFlashPicture_clicked()),  OP(on_pushButtonColorChatWindowBorder_clicked()),
        OP(on_pushButtonCellShowBorderColor_clicked())};
    // Entry i must be the colour that colourOps[i] edits; the pairing is by position alone, so a
    // handler added to one array needs its accessor at the same place in the other.
    const Field colourFields[17] = {COLOUR_FIELD(0),  COLOUR_FIELD(1),  COLOUR_FIELD(2),  COLOUR_FIELD(3),
                                    COLOUR_FIELD(4),  COLOUR_FIELD(5),  COLOUR_FIELD(6),  COLOUR_FIELD(7),
                                    COLOUR_FIELD(8),  COLOUR_FIELD(9),  COLOUR_FIELD(10), COLOUR_FIELD(11),
                                    COLOUR_FIELD(12), COLOUR_FIELD(13), COLOUR_FIELD(14), COLOUR_FIELD(15),
                                    COLOUR_FIELD(16)};
    for (int i = 0; i < 17; ++i) {
        const QByteArray ok = "colour " + QByteArray::number(i) + " OK";
        // rgba() keeps the alpha, which rgb() would replace with 255.
        row(ok.constData(), colourOps[i], colourFields[i], QVariant::fromValue(QRgb(kChosen.rgba())), "scheme", "",
            true);
    }
    // No colour is queued for this row and the stored value is invalid, so the scheme must stay
    // equal while its signal is still sent once.
    row("colour 5 Cancel", colourOps[5], colourFields[5], QVariant(), "scheme");

    // Other fields of the current scheme.
    row("cell text size", OP(on_spinBoxTextSzInCell_valueChanged(41)), SCHEME_FIELD(captionTextSize), 41, "scheme");
    row("quick text size", OP(on_spinBoxTextSzInCellFast_valueChanged(42)), SCHEME_FIELD(quickTypingTextSize), 42,
        "scheme");
    row("border width", OP(on_spinBoxCellBorderWidth_valueChanged(3)), SCHEME_FIELD(cellBorderWidth), 3, "scheme");
    row("shown border width", OP(on_spinBoxCellShowBorderWidth_valueChanged(7)), SCHEME_FIELD(shownBorderWidth), 7,
        "scheme");
    // Times are typed in milliseconds and stored in whole tens, the remainder dropped: 125 becomes
    // 12.
    row("flash 125 ms", OP(on_spinBoxShowStimulTime_valueChanged(125)), SCHEME_FIELD(showTime), 12, "scheme");
    // Below 10 ms the same division leaves 0, and that 0 is stored rather than refused.
    row("flash 9 ms", OP(on_spinBoxShowStimulTime_valueChanged(9)), SCHEME_FIELD(showTime), 0, "scheme");
    row("pause 250 ms", OP(on_spinBoxHideStimulTime_valueChanged(250)), SCHEME_FIELD(hideTime), 25, "scheme");
    row("countdown", OP(on_spinBoxHideDialogDelay_valueChanged(9)), SCHEME_FIELD(countdown), 9, "scheme");
    row("rest", OP(on_spinBoxCalibrationRelaxTime_valueChanged(33)), SCHEME_FIELD(restTime), 33, "scheme");
    row("cycles", OP(on_spinBoxCalibCirclesCount_valueChanged(8)), SCHEME_FIELD(calibrationCycles), 8, "scheme");
    row("letters", OP(on_spinBoxCalibButtonsCheck_valueChanged(11)), SCHEME_FIELD(calibrationTargets), 11, "none");
    // A toggled(bool) handler stores 1, whereas the stateChanged handlers store the Qt::CheckState
    // number, so Qt::Checked gives 2.
    row("checkerboard on", OP(on_gb_UseCheckboardParadigm_toggled(true)), SCHEME_FIELD(checkerboard), 1, "scheme");
    row("checkerboard group", OP(on_sb_CheckboardParadigmStimulusCount_valueChanged(6)),
        SCHEME_FIELD(checkerboardGroupSize), 6, "scheme");
    // The five buttons store 0 to 4. operation() starts the field at 9, so even the 0 of this row
    // is a real change.
    row("keyboard standard", OP(on_radioButtonStandartKeyb_clicked()), SCHEME_FIELD(keyboardType), 0, "none");
    row("keyboard three", OP(on_radioButtonThreeKeyb_clicked()), SCHEME_FIELD(keyboardType), 1, "none");
    row("keyboard SSVEP 1", OP(on_radioButtonSSVEP1_clicked()), SCHEME_FIELD(keyboardType), 2, "none");
    row("keyboard SSVEP 2", OP(on_radioButtonSSVEP2_clicked()), SCHEME_FIELD(keyboardType), 3, "none");
    row("keyboard sector", OP(on_radioButtonNewChat_clicked()), SCHEME_FIELD(keyboardType), 4, "none");
    row("flash picture checked", OP(on_checkBoxUseFlashPicture_stateChanged(Qt::Checked)),
        SCHEME_FIELD(useFlashPicture), 2, "none");
    row("picture margins", OP(on_spinBoxFlashPictureMargins_valueChanged(12)), SCHEME_FIELD(flashPictureMargins), 12,
        "scheme");
    row("picture opacity", OP(on_spinBoxFlashPictureOverlayOpacity_valueChanged(55)),
        SCHEME_FIELD(flashPictureOpacity), 55, "scheme");

    // The game's level table: level index, value.
    row("game flash level 2", OP(on_sb_Game_ShowStimulTime_valueChanged(1, 135)), LEVEL_FIELD(0, 1), 13, "scheme");
    // Index 4 is the last of the five levels, and 99 ms is cut to 9 in the same way as the
    // scheme's own times.
    row("game pause level 5", OP(on_sb_Game_HideStimulTime_valueChanged(4, 99)), LEVEL_FIELD(1, 4), 9, "scheme");
    row("game letters level 1", OP(on_sb_Game_CalibButtonsCheck_valueChanged(0, 17)), LEVEL_FIELD(2, 0), 17, "none");
    row("game cycles level 3", OP(on_sb_Game_CalibCirclesCount_valueChanged(2, 4)), LEVEL_FIELD(3, 2), 4, "none");
    row("game CL0 level 4", OP(on_sb_Game_CL0_valueChanged(3, 65)), LEVEL_FIELD(4, 3), 65, "none");
    row("game CL1 level 2", OP(on_sb_Game_CL1_valueChanged(1, 100)), LEVEL_FIELD(5, 1), 100, "none");
    // Index 5 is one past the last level. The accessor names the last valid cell, but the
    // comparison of the whole configuration is what shows a write landing in another field.
    row("game flash index 5 ignored", OP(on_sb_Game_ShowStimulTime_valueChanged(5, 500)), LEVEL_FIELD(0, 4),
        QVariant(), "none");
    row("game CL0 index 9 ignored", OP(on_sb_Game_CL0_valueChanged(9, 1)), LEVEL_FIELD(4, 4), QVariant(), "none");

    // The memory game.
    row("memory second card", OP(on_sb_MemorySecondCardTime_valueChanged(6)), SCHEME_FIELD(memorySecondCardPause), 6,
        "config");
    row("memory start", OP(on_sb_MemoryStartDisplay_valueChanged(14)), SCHEME_FIELD(memoryStartCountdown), 14,
        "config");
    row("memory records", OP(on_sb_MemoryGoalsTime_valueChanged(21)), SCHEME_FIELD(memoryRecordsTime), 21, "config");
    row("memory picture type", OP(on_cb_Memory_Picture_Type_currentIndexChanged(2)), SCHEME_FIELD(memoryPictureKinds),
        2, "config");
    row("memory picture colour", OP(on_cb_Memory_Picture_Color_currentIndexChanged(1)),
        SCHEME_FIELD(memoryPictureColours), 1, "config");
    row("memory rows", OP(on_sb_MemoryRowsCount_valueChanged(5)), SCHEME_FIELD(memoryRows), 5, "config");
    row("memory columns", OP(on_sb_MemoryColsCount_valueChanged(6)), SCHEME_FIELD(memoryColumns), 6, "config");
    row("memory card backs", OP(on_cb_Memory_Short_stateChanged(Qt::Checked)), SCHEME_FIELD(memoryCardBack), 2,
        "config");

    // Fields of the configuration itself.
    row("login", OP(on_lineEditRespLogin_textChanged(QStringLiteral(" l o "))), CONFIG_FIELD(login),
        QStringLiteral(" l o "), "none");
    row("password", OP(on_lineEditRespPass_textChanged(QString())), CONFIG_FIELD(password), QString(), "none");
    row("web address", OP(on_lineEditWebServerAddress_textChanged(QStringLiteral("http://127.0.0.1:7"))),
        CONFIG_FIELD(webServiceAddress), QStringLiteral("http://127.0.0.1:7"), "none");
    row("sounds off", OP(on_cb_OffSounds_toggled(true)), CONFIG_FIELD(soundsOff), 1, "config");
    row("run game", OP(on_comboBoxRunGame_currentIndexChanged(1)), CONFIG_FIELD(runGame), 1, "config");
    row("memory start after calibration", OP(on_cb_Memory_Start_stateChanged(Qt::Checked)), CONFIG_FIELD(memoryStart),
        2, "config");
    // The list index is not the stored number: index 0 stores 2 and index 1 stores 3.
    row("device index 0", OP(on_comboBoxDevice_currentIndexChanged(0)), CONFIG_FIELD(deviceKind), 2, "config");
    row("device index 1", OP(on_comboBoxDevice_currentIndexChanged(1)), CONFIG_FIELD(deviceKind), 3, "config");
    // An index without a device leaves deviceKind alone, yet configChanged is still expected once.
    row("device index 3 kept", OP(on_comboBoxDevice_currentIndexChanged(3)), CONFIG_FIELD(deviceKind), QVariant(),
        "config");
    row("headset address", OP(on_lineEditEegPort_textChanged(QStringLiteral("127.0.0.2"))),
        CONFIG_FIELD(headsetAddress), QStringLiteral("127.0.0.2"), "config");
    // This writes the same field as the headset address row, with the number turned into text, and
    // unlike that row it sends no signal.
    row("headset number", OP(on_spinBoxEegPort_valueChanged(123)), CONFIG_FIELD(headsetAddress), QStringLiteral("123"),
        "none");
    row("classifier address", OP(on_lineEditClassificatorIp_textChanged(QStringLiteral("127.0.0.3"))),
        CONFIG_FIELD(classifierAddress), QStringLiteral("127.0.0.3"), "none");
    row("classifier port", OP(on_spinBoxClassifPort_valueChanged(9001)), CONFIG_FIELD(classifierPort), 9001, "none");
    row("client address", OP(on_comboBoxChatIp_currentIndexChanged(QStringLiteral("127.0.0.4"))),
        CONFIG_FIELD(clientAddress), QStringLiteral("127.0.0.4"), "none");
    row("client port", OP(on_spinBoxChatPort_valueChanged(9002)), CONFIG_FIELD(clientPort), 9002, "none");
    // The expected text ends with the stored state and the newline, so both are part of the check.
    row("HTTP", OP(on_checkBoxUseHTTP_stateChanged(Qt::Checked)), CONFIG_FIELD(useHttp), 2, "none",
        "Переключен режим подключения к классификатору по HTTP, теперь: 2\n");
    row("classifier parameters", OP(on_lineEditClassificatorParams_textChanged(QStringLiteral("a=1"))),
        CONFIG_FIELD(classifierParameters), QStringLiteral("a=1"), "none");
    row("EEG emulation", OP(on_checkBoxEegEmulator_stateChanged(Qt::Checked)), CONFIG_FIELD(eegEmulation), 2, "none",
        "Переключен режим эмуляции ЭЭГ, теперь: 2\n");
    row("web emulation", OP(on_checkBoxWebEmulator_stateChanged(Qt::Checked)), CONFIG_FIELD(webServiceEmulation), 2,
        "none", "Переключен режим эмуляции веб-сервиса, теперь: 2\n");
    row("classifier emulation", OP(on_checkBoxClassificationEmulator_stateChanged(Qt::Checked)),
        CONFIG_FIELD(classifierEmulation), 2, "none", "Переключен режим эмуляции классификатора, теперь: 2\n");
    row("ignore electrode loss", OP(on_checkBoxNoDetecElectrodeLoosing_stateChanged(Qt::Checked)),
        CONFIG_FIELD(ignoreElectrodeLoss), 2, "none", "Переключен режим определения отвала электродов, теперь: 2\n");
}

// The expected result is built by applying the row's accessor to a copy of the window's
// configuration, then compared with what the handler really produced. Signals, log and saved copy
// are checked against their state just before the call.
void TestSettingsEdits::operation()
{
    QFETCH(Operation, op);
    QFETCH(Field, field);
    QFETCH(QVariant, stored);
    QFETCH(QString, signal);
    QFETCH(QString, logLine);
    QFETCH(bool, colourOk);
    SettingsScene scene;
    scene.hub->m_debugMode = true;
    // Two schemes, the second current: an edit of the wrong scheme shows.
    ProgramConfig &config = scene.hub->m_config;
    config.schemes = {WorkScheme(), WorkScheme()};
    config.schemes[0].name = QStringLiteral("zero");
    config.schemes[1].name = QStringLiteral("one");
    config.currentScheme = 1;
    // Starting from 0 makes the 2 of the HTTP row a change.
    config.useHttp = 0;
    // 9 is outside the 0 to 4 that the keyboard rows store, so each of them has something to
    // change.
    config.schemes[1].keyboardType = 9;
    SettingsWindow *w = scene.open();
    // The answer is queued before the operation, since the handler asks for the colour during the
    // call.
    if (colourOk)
        scene.dialogs().colors = {kChosen};
    // Both configurations are copied by value here; references would follow the edit and the later
    // comparisons would prove nothing.
    const ProgramConfig saved = w->savedConfig();
    ProgramConfig expected = w->editedConfig();
    if (stored.isValid()) {
        // If the field already held the input, a handler that did nothing would pass.
        QVERIFY2(field(expected, nullptr) != stored, "the input must change the field");
        field(expected, &stored);
    }
    // Counted after the window has opened, so lines logged while opening are not charged to the
    // operation.
    const int linesBefore = scene.hub->logLines().size();
    QSignalSpy configSpy(w, &SettingsWindow::configChanged);
    QList<QPair<WorkScheme, int>> schemeSignals;
    // The scheme and index are kept, not just counted, because the arguments are checked below as
    // well.
    QObject::connect(w, &SettingsWindow::updateColorScheme,
                     [&](WorkScheme schm, int index) { schemeSignals.append({schm, index}); });

    op(w);

    QVERIFY(w->editedConfig() == expected);
    // The accessor takes a mutable reference, hence the const_cast, but with a null value it only
    // reads. This compares with the table's input itself: expected went through the same
    // conversion as the field and could hide a value that did not fit.
    if (stored.isValid())
        QCOMPARE(field(const_cast<ProgramConfig &>(w->editedConfig()), nullptr), stored);
    // An edit touches only the edited copy; the saved one has to remain as it was.
    QVERIFY(w->savedConfig() == saved);
    QCOMPARE(configSpy.count(), signal == QLatin1String("config") ? 1 : 0);
    QCOMPARE(schemeSignals.size(), signal == QLatin1String("scheme") ? 1 : 0);
    // With no signal the list is empty and first() would be invalid.
    if (!schemeSignals.isEmpty()) {
        // The signal must carry the whole edited scheme, together with index 1, the current one.
        QVERIFY(schemeSignals.first().first == expected.schemes.at(1));
        QCOMPARE(schemeSignals.first().second, 1);
    }
    const QStringList lines = scene.hub->logLines().mid(linesBefore);
    if (logLine.isEmpty()) {
        QCOMPARE(lines, QStringList());
    } else {
        QCOMPARE(lines.size(), 1);
        // Only the end is compared, which leaves the beginning of the line free.
        QVERIFY2(lines.first().endsWith(logLine), qPrintable(lines.first()));
    }
    // Nothing is written, and the hub keeps its own copy (the calibration keyboard aside).
    QVERIFY(!QFile::exists(QStringLiteral("config.cfg")));
    QCOMPARE(scene.hub->count(QStringLiteral("updateConfig")), 0);
}

// The calibration keyboard differs from the edits in the table: the hub receives the configuration
// at once, and before the signal goes out. The slot records the hub's state at the moment of the
// signal, which makes the order visible.
void TestSettingsEdits::calibrationKeyboardReachesHubFirst()
{
    SettingsScene scene;
    SettingsWindow *w = scene.open();
    QStringList seen;
    QObject::connect(w, &SettingsWindow::updateColorScheme, [&](WorkScheme schm, int) {
        // A signal sent too early would read hub=0 here, as the count is taken inside the slot and
        // not after the call.
        seen << QStringLiteral("updateColorScheme(hub=%1,keyboard=%2)")
                    .arg(scene.hub->count(QStringLiteral("updateConfig")))
                    .arg(scene.hub->m_config.getCurrentScheme().calibrationKeyboard);
        QCOMPARE(schm.calibrationKeyboard, 1);
    });
    w->on_comboBoxCalibKeyboard_currentIndexChanged(1);
    // Comparing the whole list also proves that the signal came exactly once.
    QCOMPARE(seen, QStringList{"updateColorScheme(hub=1,keyboard=1)"});
    QVERIFY(scene.hub->m_config == w->editedConfig());
    // Unsaved all the same: leaving asks, and No keeps the hub's copy.
    scene.dialogs().answers = {QMessageBox::No};
    w->on_pushButtonInfo_clicked();
    QCOMPARE(scene.dialogs().calls.size(), 1);
    // After No the two copies differ: the window is back at 0 while the hub still holds the 1 it
    // was given.
    QCOMPARE(w->editedCurrentScheme().calibrationKeyboard, 0);
    QCOMPARE(scene.hub->m_config.getCurrentScheme().calibrationKeyboard, 1);
    QVERIFY(!QFile::exists(QStringLiteral("config.cfg")));
}

void TestSettingsEdits::eegEmulation_data()
{
    QTest::addColumn<int>("state");
    // The expected state of the calibration and impedance buttons after the switch.
    QTest::addColumn<bool>("windowButtons");
    // The expected state of the Connect button; it is the opposite of windowButtons in both rows.
    QTest::addColumn<bool>("connect");
    QTest::newRow("on") << int(Qt::Checked) << true << false;
    QTest::newRow("off") << int(Qt::Unchecked) << false << true;
}

void TestSettingsEdits::eegEmulation()
{
    QFETCH(int, state);
    QFETCH(bool, windowButtons);
    QFETCH(bool, connect);
    SettingsScene scene;
    scene.hub->m_debugMode = true;
    // The stored setting starts opposite to the new state: 0 before Checked, 2 before Unchecked.
    scene.hub->m_config.eegEmulation = state ? 0 : 2;
    SettingsWindow *w = scene.open();
    // The flag passed is the opposite of the expected one, so the handler itself has to bring the
    // Connect button to its final state.
    w->form()->tabEeg->enableConnectBtns(!connect);
    w->on_checkBoxEegEmulator_stateChanged(state);
    // The full list of recorded calls is compared, so an additional hub call fails the test as
    // much as a missing stop.
    QCOMPARE(scene.hub->calls(), QStringList{"stopEegDevice"});
    QCOMPARE(w->form()->pushButtonCalibration->isEnabled(), windowButtons);
    QCOMPARE(w->form()->pushButtonImpedance->isEnabled(), windowButtons);
    auto *connectButton = w->form()->tabEeg->findChild<QPushButton *>(QStringLiteral("pushButtonConnectEEG"));
    auto *disconnectButton = w->form()->tabEeg->findChild<QPushButton *>(QStringLiteral("pushButtonDisconnectEEG"));
    // findChild() returns null when no child has that object name, so this must come before the
    // pointers are used.
    QVERIFY(connectButton && disconnectButton);
    QCOMPARE(connectButton->isEnabled(), connect);
    // Disconnect has to be disabled in both rows, whichever way emulation was switched.
    QVERIFY(!disconnectButton->isEnabled());
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestSettingsEdits)
#include "tst_settingsedits.moc"
