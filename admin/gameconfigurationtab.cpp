#include "gameconfigurationtab.h"

#include "ui_gameconfigurationtab.h"

#include "programconfig.h"
#include "tabscheme.h"
#include "settingswindow.h"

GameConfigurationTab::GameConfigurationTab(QWidget *parent) : BaseTab(parent), ui(new Ui::GameConfigurationTab)
{
    ui->setupUi(this);
}

GameConfigurationTab::~GameConfigurationTab()
{
    delete ui;
}

unsigned int GameConfigurationTab::levelIndex() const
{
    return unsigned(ui->spinBoxGameLevel->value() - 1);
}

void GameConfigurationTab::fillLevel(const WorkScheme &scheme)
{
    const size_t level = levelIndex();
    const WorkScheme::LevelTable &table = scheme.levels;
    ui->sb_Game_ShowStimulTime->setValue(table[WorkScheme::LEVEL_SHOW_TIME][level] * 10);
    ui->sb_Game_HideStimulTime->setValue(table[WorkScheme::LEVEL_HIDE_TIME][level] * 10);
    ui->sb_Game_CalibButtonsCheck->setValue(table[WorkScheme::LEVEL_TARGETS][level]);
    ui->sb_Game_CalibCirclesCount->setValue(table[WorkScheme::LEVEL_CYCLES][level]);
    ui->sb_Game_CL0->setValue(table[WorkScheme::LEVEL_MIN_CL0][level]);
    ui->sb_Game_CL1->setValue(table[WorkScheme::LEVEL_MIN_CL1][level]);
}

void GameConfigurationTab::setConfig(ProgramConfig &conf)
{
    Filling filling(this);
    const WorkScheme scheme = shownScheme(conf);
    fillLevel(scheme);
    (conf.runGame != 0 ? ui->radioButtonRunGameBefore : ui->radioButtonRunGameNone)->setChecked(true);
    ui->cb_Memory_Start->setChecked(conf.memoryStart != 0);
    ui->sb_MemorySecondCardTime->setValue(scheme.memorySecondCardPause);
    ui->sb_MemoryStartDisplay->setValue(scheme.memoryStartCountdown);
    ui->sb_MemoryGoalsTime->setValue(scheme.memoryRecordsTime);
    // A kind or colour outside 0 to 2 shows both boxes of its pair unticked.
    const int kinds = scheme.memoryPictureKinds;
    ui->checkBoxFruites->setChecked(kinds == 0 || kinds == 1);
    ui->checkBoxAnimals->setChecked(kinds == 0 || kinds == 2);
    const int colours = scheme.memoryPictureColours;
    ui->checkBoxColor->setChecked(colours == 0 || colours == 2);
    ui->checkBoxGray->setChecked(colours == 1 || colours == 2);
    ui->sb_MemoryRowsCount->setValue(scheme.memoryRows);
    ui->sb_MemoryColsCount->setValue(scheme.memoryColumns);
    ui->cb_Memory_Short->setChecked(scheme.memoryCardBack != 0);
}

void GameConfigurationTab::updateColorScheme(WorkScheme schm, int)
{
    Filling filling(this);
    fillLevel(schm);
}

void GameConfigurationTab::updateLanguage()
{
    Filling filling(this);
    ui->retranslateUi(this);
}

void GameConfigurationTab::on_radioButtonRunGameBefore_clicked()
{
    if (!m_filling)
        m_mainWin->on_comboBoxRunGame_currentIndexChanged(1);
}

void GameConfigurationTab::on_radioButtonRunGameNone_clicked()
{
    if (!m_filling)
        m_mainWin->on_comboBoxRunGame_currentIndexChanged(0);
}

// Counts and scores are stored without a refresh, so the level is read from the edited
// configuration itself: a copy kept from the last fill would show a stale value.
void GameConfigurationTab::on_spinBoxGameLevel_valueChanged(int)
{
    if (m_filling)
        return;
    Filling filling(this);
    fillLevel(shownScheme(m_mainWin->editedConfig()));
}

void GameConfigurationTab::on_sb_Game_ShowStimulTime_editingFinished()
{
    if (!m_filling)
        m_mainWin->on_sb_Game_ShowStimulTime_valueChanged(levelIndex(), ui->sb_Game_ShowStimulTime->value());
}

void GameConfigurationTab::on_sb_Game_HideStimulTime_editingFinished()
{
    if (!m_filling)
        m_mainWin->on_sb_Game_HideStimulTime_valueChanged(levelIndex(), ui->sb_Game_HideStimulTime->value());
}

void GameConfigurationTab::on_sb_Game_CalibButtonsCheck_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_sb_Game_CalibButtonsCheck_valueChanged(levelIndex(), value);
}

void GameConfigurationTab::on_sb_Game_CalibCirclesCount_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_sb_Game_CalibCirclesCount_valueChanged(levelIndex(), value);
}

void GameConfigurationTab::on_sb_Game_CL0_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_sb_Game_CL0_valueChanged(levelIndex(), value);
}

void GameConfigurationTab::on_sb_Game_CL1_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_sb_Game_CL1_valueChanged(levelIndex(), value);
}

void GameConfigurationTab::on_cb_Memory_Start_stateChanged(int state)
{
    if (!m_filling)
        m_mainWin->on_cb_Memory_Start_stateChanged(state);
}

void GameConfigurationTab::on_cb_Memory_Short_stateChanged(int state)
{
    if (!m_filling)
        m_mainWin->on_cb_Memory_Short_stateChanged(state);
}

void GameConfigurationTab::on_sb_MemorySecondCardTime_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_sb_MemorySecondCardTime_valueChanged(value);
}

void GameConfigurationTab::on_sb_MemoryStartDisplay_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_sb_MemoryStartDisplay_valueChanged(value);
}

void GameConfigurationTab::on_sb_MemoryGoalsTime_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_sb_MemoryGoalsTime_valueChanged(value);
}

void GameConfigurationTab::on_sb_MemoryRowsCount_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_sb_MemoryRowsCount_valueChanged(value);
}

void GameConfigurationTab::on_sb_MemoryColsCount_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_sb_MemoryColsCount_valueChanged(value);
}

int GameConfigurationTab::pairValue(int state, QCheckBox *other, int both, int selfOnly, int otherOnly)
{
    if (state == Qt::Checked)
        return other->isChecked() ? both : selfOnly;
    // At least one box of the pair stays ticked.
    if (!other->isChecked()) {
        Filling filling(this);
        other->setChecked(true);
    }
    return otherOnly;
}

// Kinds: 0 fruits and animals, 1 fruits, 2 animals.
void GameConfigurationTab::on_checkBoxFruites_stateChanged(int state)
{
    if (!m_filling)
        m_mainWin->on_cb_Memory_Picture_Type_currentIndexChanged(pairValue(state, ui->checkBoxAnimals, 0, 1, 2));
}

void GameConfigurationTab::on_checkBoxAnimals_stateChanged(int state)
{
    if (!m_filling)
        m_mainWin->on_cb_Memory_Picture_Type_currentIndexChanged(pairValue(state, ui->checkBoxFruites, 0, 2, 1));
}

// Colours: 0 coloured, 1 black and white, 2 both.
void GameConfigurationTab::on_checkBoxColor_stateChanged(int state)
{
    if (!m_filling)
        m_mainWin->on_cb_Memory_Picture_Color_currentIndexChanged(pairValue(state, ui->checkBoxGray, 2, 0, 1));
}

void GameConfigurationTab::on_checkBoxGray_stateChanged(int state)
{
    if (!m_filling)
        m_mainWin->on_cb_Memory_Picture_Color_currentIndexChanged(pairValue(state, ui->checkBoxColor, 2, 1, 0));
}
