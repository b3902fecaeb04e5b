// The edit family: each operation changes one field of the edited configuration or of its current
// scheme, converted from what the widget shows, and tells the tabs as its field needs.
#include "settingswindow.h"

#include <QColor>

#include "Logger.h"
#include "admindialogs.h"
#include "adminhub.h"
#include "eegtab.h"
#include "ui_settingswindow.h"

namespace {

// The tabs show milliseconds; schemes keep 10 ms units.
int toTicks(int milliseconds)
{
    // Integer division drops the remainder: 120 gives 12, and so does 125. The stored time is thus
    // a whole multiple of 10 ms.
    return milliseconds / 10;
}

} // namespace

// The common path of the scheme edits: copy the current scheme, let change alter the copy, put it
// back, then notify. The template's body stands in this source file, so only code here can
// instantiate it for a new kind of change.
template <class Change>
void SettingsWindow::editScheme(Change change, FollowUp followUp)
{
    WorkScheme scheme = m_editedConfig.getCurrentScheme();
    change(scheme);
    // Until this call the configuration still holds the old scheme, so the signal must come after
    // it or the tabs would be sent the old values.
    m_editedConfig.replaceCurrentScheme(scheme);
    follow(followUp);
}

// Scheme sends just the current scheme, Config makes the connected tabs refill from the whole
// configuration, and None emits nothing; the value is then seen at the next refill.
void SettingsWindow::follow(FollowUp followUp)
{
    if (followUp == FollowUp::Scheme)
        emitScheme();
    else if (followUp == FollowUp::Config)
        emit configChanged(m_editedConfig);
}

// index is a position in the scheme's colour array and is not checked, so callers must stay within
// 0 to 16.
void SettingsWindow::editColour(int index)
{
    editScheme(
        [this, index](WorkScheme &scheme) {
            const QColor current = QColor::fromRgba(scheme.colors.colors[size_t(index)]);
            // The chooser opens while the change is being made to the local copy, so the
            // configuration keeps the old colour until the user has answered.
            const QColor chosen = g_mainWin->dialogs()->getColor(current, this, QString());
            // A cancelled chooser returns an invalid colour; the old value then stays, though the
            // scheme is still put back and announced. rgba() keeps the alpha channel, matching
            // fromRgba() above.
            if (chosen.isValid())
                scheme.colors.colors[size_t(index)] = chosen.rgba();
        },
        FollowUp::Scheme);
}

void SettingsWindow::editLevel(unsigned int level, int row, int value, FollowUp followUp)
{
    // level is unsigned, so a level box at 0 minus 1 would wrap round to the largest value and be
    // turned away here too.
    if (level >= unsigned(WorkScheme::LEVEL_COUNT))
        return;
    // The table is indexed by row first, then by level: a row is one setting across all levels.
    editScheme([level, row, value](WorkScheme &scheme) { scheme.levels[size_t(row)][level] = value; }, followUp);
}

// logLine is the format string itself and must contain exactly one %i for state. field refers to a
// member of m_editedConfig, so the assignment is the edit; no signal follows.
void SettingsWindow::editSwitch(const char *logLine, int &field, int state)
{
    if (CLogger *log = g_mainWin->getLogger())
        log->Print(logLine, state);
    // Qt's check box states are 0 for unchecked and 2 for checked, so a ticked box stores 2. Test
    // these fields for non-zero, not for 1.
    field = state;
}

// Colours of the current scheme.
void SettingsWindow::on_pushButtonBackgroundColorMainWindow_clicked() { editColour(0); }
// These numbers are the same positions that showSchemeColors() reads through
// SchemeColorRow::colour, so a change of order here must be made in the rows as well.
void SettingsWindow::on_pushButtonBackgroundColorChatWindow_clicked() { editColour(1); }
void SettingsWindow::on_pushButtonTextColorInChatWindow_clicked() { editColour(2); }
void SettingsWindow::on_pushButtonTextToDelColorInChatWindow_clicked() { editColour(3); }
// Indexes 4 to 12 form three runs of three, each in the order normal, flash, disabled: 4 to 6, 7
// to 9 and 10 to 12.
void SettingsWindow::on_pushButtonCellColorAtNormal_clicked() { editColour(4); }
void SettingsWindow::on_pushButtonCellColorAtFlash_clicked() { editColour(5); }
void SettingsWindow::on_pushButtonCellColorAtDisable_clicked() { editColour(6); }
void SettingsWindow::on_pushButtonSingColorAtNorma_clicked() { editColour(7); }
void SettingsWindow::on_pushButtonSingColorAtFlash_clicked() { editColour(8); }
void SettingsWindow::on_pushButtonSingColorAtDisable_clicked() { editColour(9); }
void SettingsWindow::on_pushButtonCellBorderColor_clicked() { editColour(10); }
void SettingsWindow::on_pushButtonCellBorderColorFlash_clicked() { editColour(11); }
void SettingsWindow::on_pushButtonCellBorderColorDisabel_clicked() { editColour(12); }
void SettingsWindow::on_pushButtonTextColorInDialog_clicked() { editColour(13); }
void SettingsWindow::on_pushButtonColorOverlayFlashPicture_clicked() { editColour(14); }
void SettingsWindow::on_pushButtonColorChatWindowBorder_clicked() { editColour(15); }
// The last of the 17 colours.
void SettingsWindow::on_pushButtonCellShowBorderColor_clicked() { editColour(16); }

// Other fields of the current scheme.
void SettingsWindow::on_spinBoxTextSzInCell_valueChanged(int value)
{
    editScheme([value](WorkScheme &s) { s.captionTextSize = value; }, FollowUp::Scheme);
}
void SettingsWindow::on_spinBoxTextSzInCellFast_valueChanged(int value)
{
    editScheme([value](WorkScheme &s) { s.quickTypingTextSize = value; }, FollowUp::Scheme);
}
void SettingsWindow::on_spinBoxCellBorderWidth_valueChanged(int value)
{
    editScheme([value](WorkScheme &s) { s.cellBorderWidth = value; }, FollowUp::Scheme);
}
void SettingsWindow::on_spinBoxCellShowBorderWidth_valueChanged(int value)
{
    editScheme([value](WorkScheme &s) { s.shownBorderWidth = value; }, FollowUp::Scheme);
}
void SettingsWindow::on_spinBoxShowStimulTime_valueChanged(int value)
{
    // Converted before it is stored: 200 ms in the box becomes 20 in the scheme.
    editScheme([value](WorkScheme &s) { s.showTime = toTicks(value); }, FollowUp::Scheme);
}
void SettingsWindow::on_spinBoxHideStimulTime_valueChanged(int value)
{
    editScheme([value](WorkScheme &s) { s.hideTime = toTicks(value); }, FollowUp::Scheme);
}
void SettingsWindow::on_spinBoxHideDialogDelay_valueChanged(int value)
{
    // Stored exactly as the box shows it, with no conversion to ticks.
    editScheme([value](WorkScheme &s) { s.countdown = value; }, FollowUp::Scheme);
}
void SettingsWindow::on_spinBoxCalibrationRelaxTime_valueChanged(int value)
{
    editScheme([value](WorkScheme &s) { s.restTime = value; }, FollowUp::Scheme);
}
void SettingsWindow::on_spinBoxCalibCirclesCount_valueChanged(int value)
{
    editScheme([value](WorkScheme &s) { s.calibrationCycles = value; }, FollowUp::Scheme);
}
void SettingsWindow::on_spinBoxCalibButtonsCheck_valueChanged(int value)
{
    // No signal follows this edit, but the changed copy still differs from the saved one, so
    // leaving the window asks about it.
    editScheme([value](WorkScheme &s) { s.calibrationTargets = value; }, FollowUp::None);
}
void SettingsWindow::on_gb_UseCheckboardParadigm_toggled(bool on)
{
    // The scheme holds a number here, so the toggle is stored as 1 or 0, unlike the check box
    // states, which are stored as they come.
    editScheme([on](WorkScheme &s) { s.checkerboard = on ? 1 : 0; }, FollowUp::Scheme);
}
void SettingsWindow::on_sb_CheckboardParadigmStimulusCount_valueChanged(int value)
{
    editScheme([value](WorkScheme &s) { s.checkerboardGroupSize = value; }, FollowUp::Scheme);
}
void SettingsWindow::on_comboBoxCalibKeyboard_currentIndexChanged(int index)
{
    // None, because the announcement has to wait until the hub has the new configuration;
    // emitScheme() is called by hand below.
    editScheme([index](WorkScheme &s) { s.calibrationKeyboard = index; }, FollowUp::None);
    // The calibration and the preview, started from the hub, try the keyboard without a save.
    g_mainWin->updateConfig(m_editedConfig);
    // Whoever reacts to the signal finds the hub already up to date. m_savedConfig is not touched,
    // so the choice still counts as unsaved.
    emitScheme();
}
void SettingsWindow::on_radioButtonStandartKeyb_clicked()
{
    // The five radio buttons store 0 to 4 in one field, so choosing one replaces the previous
    // choice and none has to be cleared. These numbers end up in saved schemes, so existing ones
    // must keep their meaning.
    editScheme([](WorkScheme &s) { s.keyboardType = 0; }, FollowUp::None);
}
void SettingsWindow::on_radioButtonThreeKeyb_clicked()
{
    editScheme([](WorkScheme &s) { s.keyboardType = 1; }, FollowUp::None);
}
void SettingsWindow::on_radioButtonSSVEP1_clicked()
{
    editScheme([](WorkScheme &s) { s.keyboardType = 2; }, FollowUp::None);
}
void SettingsWindow::on_radioButtonSSVEP2_clicked()
{
    editScheme([](WorkScheme &s) { s.keyboardType = 3; }, FollowUp::None);
}
void SettingsWindow::on_radioButtonNewChat_clicked()
{
    editScheme([](WorkScheme &s) { s.keyboardType = 4; }, FollowUp::None);
}
void SettingsWindow::on_checkBoxUseFlashPicture_stateChanged(int state)
{
    // Takes the raw check box state, so a ticked box is stored as 2.
    editScheme([state](WorkScheme &s) { s.useFlashPicture = state; }, FollowUp::None);
}
void SettingsWindow::on_spinBoxFlashPictureMargins_valueChanged(int value)
{
    editScheme([value](WorkScheme &s) { s.flashPictureMargins = value; }, FollowUp::Scheme);
}
void SettingsWindow::on_spinBoxFlashPictureOverlayOpacity_valueChanged(int value)
{
    editScheme([value](WorkScheme &s) { s.flashPictureOpacity = value; }, FollowUp::Scheme);
}

// The game's level table.
void SettingsWindow::on_sb_Game_ShowStimulTime_valueChanged(unsigned int level, int value)
{
    // editLevel() stores what it is given, so the two time rows convert first: 150 ms is passed on
    // as 15.
    editLevel(level, WorkScheme::LEVEL_SHOW_TIME, toTicks(value), FollowUp::Scheme);
}
void SettingsWindow::on_sb_Game_HideStimulTime_valueChanged(unsigned int level, int value)
{
    editLevel(level, WorkScheme::LEVEL_HIDE_TIME, toTicks(value), FollowUp::Scheme);
}
void SettingsWindow::on_sb_Game_CalibButtonsCheck_valueChanged(unsigned int level, int value)
{
    // A plain count, passed on without conversion; the four rows from here on also emit nothing.
    editLevel(level, WorkScheme::LEVEL_TARGETS, value, FollowUp::None);
}
void SettingsWindow::on_sb_Game_CalibCirclesCount_valueChanged(unsigned int level, int value)
{
    editLevel(level, WorkScheme::LEVEL_CYCLES, value, FollowUp::None);
}
void SettingsWindow::on_sb_Game_CL0_valueChanged(unsigned int level, int value)
{
    editLevel(level, WorkScheme::LEVEL_MIN_CL0, value, FollowUp::None);
}
void SettingsWindow::on_sb_Game_CL1_valueChanged(unsigned int level, int value)
{
    editLevel(level, WorkScheme::LEVEL_MIN_CL1, value, FollowUp::None);
}

// The memory game.
void SettingsWindow::on_sb_MemorySecondCardTime_valueChanged(int value)
{
    // The memory game's edits all follow up with Config, so each change of a value refills the
    // connected tabs from the edited configuration.
    editScheme([value](WorkScheme &s) { s.memorySecondCardPause = value; }, FollowUp::Config);
}
void SettingsWindow::on_sb_MemoryStartDisplay_valueChanged(int value)
{
    editScheme([value](WorkScheme &s) { s.memoryStartCountdown = value; }, FollowUp::Config);
}
void SettingsWindow::on_sb_MemoryGoalsTime_valueChanged(int value)
{
    editScheme([value](WorkScheme &s) { s.memoryRecordsTime = value; }, FollowUp::Config);
}
void SettingsWindow::on_cb_Memory_Picture_Type_currentIndexChanged(int index)
{
    editScheme([index](WorkScheme &s) { s.memoryPictureKinds = index; }, FollowUp::Config);
}
void SettingsWindow::on_cb_Memory_Picture_Color_currentIndexChanged(int index)
{
    editScheme([index](WorkScheme &s) { s.memoryPictureColours = index; }, FollowUp::Config);
}
void SettingsWindow::on_sb_MemoryRowsCount_valueChanged(int value)
{
    // An odd number of cells is accepted while editing, because rows and columns change one at a
    // time: going from 4 by 3 to 3 by 4 passes through 3 by 3. save() makes the product even.
    editScheme([value](WorkScheme &s) { s.memoryRows = value; }, FollowUp::Config);
}
void SettingsWindow::on_sb_MemoryColsCount_valueChanged(int value)
{
    editScheme([value](WorkScheme &s) { s.memoryColumns = value; }, FollowUp::Config);
}
void SettingsWindow::on_cb_Memory_Short_stateChanged(int state)
{
    editScheme([state](WorkScheme &s) { s.memoryCardBack = state; }, FollowUp::Config);
}

// Fields of the configuration itself.
void SettingsWindow::on_lineEditRespLogin_textChanged(const QString &text)
{
    // Runs on each change of the text and emits nothing, so the tabs are not refilled in the
    // middle of typing.
    m_editedConfig.login = text;
}
void SettingsWindow::on_lineEditRespPass_textChanged(const QString &text)
{
    // Held as plain text in the edited copy, so treat a dump or log of the whole configuration as
    // containing the password.
    m_editedConfig.password = text;
}
void SettingsWindow::on_lineEditWebServerAddress_textChanged(const QString &text)
{
    m_editedConfig.webServiceAddress = text;
}
void SettingsWindow::on_cb_OffSounds_toggled(bool on)
{
    m_editedConfig.soundsOff = on ? 1 : 0;
    // Fields outside the scheme are already changed in place, so only the notification is left to
    // do.
    follow(FollowUp::Config);
}
void SettingsWindow::on_comboBoxRunGame_currentIndexChanged(int index)
{
    m_editedConfig.runGame = index;
    follow(FollowUp::Config);
}
void SettingsWindow::on_cb_Memory_Start_stateChanged(int state)
{
    m_editedConfig.memoryStart = state;
    follow(FollowUp::Config);
}
void SettingsWindow::on_comboBoxDevice_currentIndexChanged(int index)
{
    // Combo rows 0 to 2 are the device kinds 2 to 4.
    if (index >= 0 && index <= 2)
        m_editedConfig.deviceKind = index + 2;
    // Also runs for an index outside the three rows, such as the -1 of an empty selection: the
    // device kind stays and the tabs show the stored one again.
    follow(FollowUp::Config);
}
void SettingsWindow::on_lineEditEegPort_textChanged(const QString &text)
{
    // Shares its field with the port box below; whichever widget changed last decides the value.
    m_editedConfig.headsetAddress = text;
    follow(FollowUp::Config);
}
void SettingsWindow::on_spinBoxEegPort_valueChanged(int value)
{
    // The field is text, so the number is written in decimal: 5 is stored as "5".
    m_editedConfig.headsetAddress = QString::number(value);
}
void SettingsWindow::on_lineEditClassificatorIp_textChanged(const QString &text)
{
    m_editedConfig.classifierAddress = text;
}
void SettingsWindow::on_spinBoxClassifPort_valueChanged(int value)
{
    m_editedConfig.classifierPort = value;
}
void SettingsWindow::on_comboBoxChatIp_currentIndexChanged(const QString &text)
{
    m_editedConfig.clientAddress = text;
}
void SettingsWindow::on_spinBoxChatPort_valueChanged(int value)
{
    m_editedConfig.clientPort = value;
}
void SettingsWindow::on_checkBoxUseHTTP_stateChanged(int state)
{
    // Uses the same helper as the emulation switches, but the constructor does not clear this
    // field outside debug mode.
    editSwitch("Переключен режим подключения к классификатору по HTTP, теперь: %i\n", m_editedConfig.useHttp, state);
}
void SettingsWindow::on_lineEditClassificatorParams_textChanged(const QString &text)
{
    m_editedConfig.classifierParameters = text;
}
// The only switch here that acts at once besides storing its state: it also stops the device and
// sets which buttons can be pressed.
void SettingsWindow::on_checkBoxEegEmulator_stateChanged(int state)
{
    editSwitch("Переключен режим эмуляции ЭЭГ, теперь: %i\n", m_editedConfig.eegEmulation, state);
    // Emulation stands in for the headset: the real one stops, and the windows that need samples
    // open on the emulated ones.
    if (state) {
        // Stopped before the buttons are set, so they end up enabled whatever the stop did to
        // them.
        g_mainWin->stopEegDevice();
        ui->pushButtonCalibration->setEnabled(true);
        ui->pushButtonImpedance->setEnabled(true);
        // With emulated samples there is no headset to connect, so the connect buttons are blocked
        // until emulation is switched off.
        ui->tabEeg->enableConnectBtns(false);
    } else {
        // With emulation off there are no samples until a headset connects; onEegConnected() then
        // enables these two buttons again.
        ui->pushButtonCalibration->setEnabled(false);
        ui->pushButtonImpedance->setEnabled(false);
        ui->tabEeg->enableConnectBtns(true);
        g_mainWin->stopEegDevice();
    }
}
void SettingsWindow::on_checkBoxWebEmulator_stateChanged(int state)
{
    // Only stores the switch; other code sees it once the configuration reaches the hub, for
    // example through save().
    editSwitch("Переключен режим эмуляции веб-сервиса, теперь: %i\n", m_editedConfig.webServiceEmulation, state);
}
void SettingsWindow::on_checkBoxClassificationEmulator_stateChanged(int state)
{
    editSwitch("Переключен режим эмуляции классификатора, теперь: %i\n", m_editedConfig.classifierEmulation, state);
}
void SettingsWindow::on_checkBoxNoDetecElectrodeLoosing_stateChanged(int state)
{
    // The field has the sense of ignoring: non-zero means that a lost electrode is to be
    // disregarded.
    editSwitch("Переключен режим определения отвала электродов, теперь: %i\n", m_editedConfig.ignoreElectrodeLoss,
               state);
}
