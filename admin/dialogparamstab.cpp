#include "dialogparamstab.h"

#include "ui_dialogparamstab.h"

#include "programconfig.h"
#include "tabscheme.h"
#include "settingswindow.h"

DialogParamsTab::DialogParamsTab(QWidget *parent) : BaseTab(parent), ui(new Ui::DialogParamsTab)
{
    ui->setupUi(this);
}

DialogParamsTab::~DialogParamsTab()
{
    delete ui;
}

void DialogParamsTab::fill(const WorkScheme &scheme)
{
    Filling filling(this);
    showSchemeColors(scheme, {
        {ui->lineEditTextColorInDialog, 13},
    });
    ui->spinBoxHideDialogDelay->setValue(scheme.countdown);
}

void DialogParamsTab::setConfig(ProgramConfig &conf)
{
    fill(shownScheme(conf));
}

void DialogParamsTab::updateColorScheme(WorkScheme schm, int)
{
    fill(schm);
}

void DialogParamsTab::updateLanguage()
{
    Filling filling(this);
    ui->retranslateUi(this);
}

void DialogParamsTab::on_pushButtonTextColorInDialog_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonTextColorInDialog_clicked();
}

void DialogParamsTab::on_spinBoxHideDialogDelay_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_spinBoxHideDialogDelay_valueChanged(value);
}
