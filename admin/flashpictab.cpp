#include "flashpictab.h"

#include "ui_flashpictab.h"

#include "programconfig.h"
#include "tabscheme.h"
#include "settingswindow.h"

FlashPicTab::FlashPicTab(QWidget *parent) : BaseTab(parent), ui(new Ui::FlashPicTab)
{
    ui->setupUi(this);
}

FlashPicTab::~FlashPicTab()
{
    delete ui;
}

void FlashPicTab::fill(const WorkScheme &scheme)
{
    Filling filling(this);
    showSchemeColors(scheme, {
        {ui->lineEditColorOverlayFlashPicture, 14},
    });
    ui->checkBoxUseFlashPicture->setChecked(scheme.useFlashPicture > 0);
    ui->lineEditStimulPicture->setText(scheme.flashPicturePath);
    ui->spinBoxFlashPictureMargins->setValue(scheme.flashPictureMargins);
    ui->spinBoxFlashPictureOverlayOpacity->setValue(scheme.flashPictureOpacity);
}

void FlashPicTab::setConfig(ProgramConfig &conf)
{
    fill(shownScheme(conf));
}

void FlashPicTab::updateColorScheme(WorkScheme schm, int)
{
    fill(schm);
}

void FlashPicTab::updateLanguage()
{
    Filling filling(this);
    ui->retranslateUi(this);
}

void FlashPicTab::on_pushButtonColorOverlayFlashPicture_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonColorOverlayFlashPicture_clicked();
}

void FlashPicTab::on_pushButtonStimulPicture_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonStimulPicture_clicked();
}

void FlashPicTab::on_spinBoxFlashPictureMargins_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_spinBoxFlashPictureMargins_valueChanged(value);
}

void FlashPicTab::on_spinBoxFlashPictureOverlayOpacity_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_spinBoxFlashPictureOverlayOpacity_valueChanged(value);
}

void FlashPicTab::on_checkBoxUseFlashPicture_stateChanged(int state)
{
    if (!m_filling)
        m_mainWin->on_checkBoxUseFlashPicture_stateChanged(state);
}
