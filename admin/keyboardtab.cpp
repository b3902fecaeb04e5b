#include "keyboardtab.h"

#include "ui_keyboardtab.h"

#include "programconfig.h"
#include "tabscheme.h"
#include "settingswindow.h"

KeyboardTab::KeyboardTab(QWidget *parent) : BaseTab(parent), ui(new Ui::KeyboardTab)
{
    ui->setupUi(this);
}

KeyboardTab::~KeyboardTab()
{
    delete ui;
}

void KeyboardTab::fill(const WorkScheme &scheme)
{
    ui->spinBoxShowStimulTime->setValue(scheme.showTime * 10);
    ui->spinBoxHideStimulTime->setValue(scheme.hideTime * 10);
    ui->spinBoxCalibButtonsCheck->setValue(scheme.calibrationTargets);
    ui->spinBoxCalibCirclesCount->setValue(scheme.calibrationCycles);
    ui->spinBoxCalibrationRelaxTime->setValue(scheme.restTime);
    ui->sb_CheckboardParadigmStimulusCount->setValue(scheme.checkerboardGroupSize);
    QRadioButton *const types[] = {ui->radioButtonStandartKeyb, ui->radioButtonThreeKeyb, ui->radioButtonSSVEP1,
                                   ui->radioButtonSSVEP2, ui->radioButtonNewChat};
    if (scheme.keyboardType >= 0 && scheme.keyboardType < int(std::size(types)))
        types[scheme.keyboardType]->setChecked(true);
    ui->gb_UseCheckboardParadigm->setChecked(scheme.checkerboard != 0);
}

void KeyboardTab::setConfig(ProgramConfig &conf)
{
    Filling filling(this);
    const WorkScheme scheme = shownScheme(conf);
    fill(scheme);
    (scheme.calibrationKeyboard == 0 ? ui->radioButtonBaseKeyb : ui->radioButtonPictureKeyb)->setChecked(true);
}

// The calibration keyboard pair stays: only setConfig sets it.
void KeyboardTab::updateColorScheme(WorkScheme schm, int)
{
    Filling filling(this);
    fill(schm);
}

void KeyboardTab::updateLanguage()
{
    Filling filling(this);
    ui->retranslateUi(this);
}

void KeyboardTab::on_radioButtonBaseKeyb_clicked()
{
    if (!m_filling)
        m_mainWin->on_comboBoxCalibKeyboard_currentIndexChanged(0);
}

void KeyboardTab::on_radioButtonPictureKeyb_clicked()
{
    if (!m_filling)
        m_mainWin->on_comboBoxCalibKeyboard_currentIndexChanged(1);
}

void KeyboardTab::on_radioButtonStandartKeyb_clicked()
{
    if (!m_filling)
        m_mainWin->on_radioButtonStandartKeyb_clicked();
}

void KeyboardTab::on_radioButtonThreeKeyb_clicked()
{
    if (!m_filling)
        m_mainWin->on_radioButtonThreeKeyb_clicked();
}

void KeyboardTab::on_radioButtonSSVEP1_clicked()
{
    if (!m_filling)
        m_mainWin->on_radioButtonSSVEP1_clicked();
}

void KeyboardTab::on_radioButtonSSVEP2_clicked()
{
    if (!m_filling)
        m_mainWin->on_radioButtonSSVEP2_clicked();
}

void KeyboardTab::on_radioButtonNewChat_clicked()
{
    if (!m_filling)
        m_mainWin->on_radioButtonNewChat_clicked();
}

void KeyboardTab::on_spinBoxCalibButtonsCheck_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_spinBoxCalibButtonsCheck_valueChanged(value);
}

void KeyboardTab::on_spinBoxCalibCirclesCount_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_spinBoxCalibCirclesCount_valueChanged(value);
}

void KeyboardTab::on_spinBoxShowStimulTime_editingFinished()
{
    if (!m_filling)
        m_mainWin->on_spinBoxShowStimulTime_valueChanged(ui->spinBoxShowStimulTime->value());
}

void KeyboardTab::on_spinBoxHideStimulTime_editingFinished()
{
    if (!m_filling)
        m_mainWin->on_spinBoxHideStimulTime_valueChanged(ui->spinBoxHideStimulTime->value());
}

void KeyboardTab::on_spinBoxCalibrationRelaxTime_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_spinBoxCalibrationRelaxTime_valueChanged(value);
}

void KeyboardTab::on_gb_UseCheckboardParadigm_toggled(bool on)
{
    if (!m_filling)
        m_mainWin->on_gb_UseCheckboardParadigm_toggled(on);
}

void KeyboardTab::on_sb_CheckboardParadigmStimulusCount_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_sb_CheckboardParadigmStimulusCount_valueChanged(value);
}
