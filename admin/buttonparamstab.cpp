#include "buttonparamstab.h"

#include "ui_buttonparamstab.h"

#include "programconfig.h"
#include "tabscheme.h"
#include "settingswindow.h"

ButtonParamsTab::ButtonParamsTab(QWidget *parent) : BaseTab(parent), ui(new Ui::ButtonParamsTab)
{
    ui->setupUi(this);
}

ButtonParamsTab::~ButtonParamsTab()
{
    delete ui;
}

void ButtonParamsTab::fill(const WorkScheme &scheme)
{
    Filling filling(this);
    showSchemeColors(scheme, {
        {ui->lineEditSingColorAtNorma, 7},
        {ui->lineEditSingColorAtFlash, 8},
        {ui->lineEditSingColorAtDisable, 9},
        {ui->lineEditCellColorAtNormal, 4},
        {ui->lineEditCellColorAtFlash, 5},
        {ui->lineEditCellColorAtDisable, 6},
        {ui->lineEditCellShowBorderColor, 16},
        {ui->lineEditCellBorderColorDisable, 12},
        {ui->lineEditCellBorderColorFlash, 11},
        {ui->lineEditCellBorderColor, 10},
    });
    ui->spinBoxTextSzInCell->setValue(scheme.captionTextSize);
    ui->spinBoxTextSzInCellFast->setValue(scheme.quickTypingTextSize);
    ui->spinBoxCellShowBorderWidth->setValue(scheme.shownBorderWidth);
    ui->spinBoxCellBorderWidth->setValue(scheme.cellBorderWidth);
}

void ButtonParamsTab::setConfig(ProgramConfig &conf)
{
    fill(shownScheme(conf));
}

void ButtonParamsTab::updateColorScheme(WorkScheme schm, int)
{
    fill(schm);
}

void ButtonParamsTab::updateLanguage()
{
    Filling filling(this);
    ui->retranslateUi(this);
}

void ButtonParamsTab::on_pushButtonSingColorAtNorma_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonSingColorAtNorma_clicked();
}

void ButtonParamsTab::on_pushButtonSingColorAtFlash_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonSingColorAtFlash_clicked();
}

void ButtonParamsTab::on_pushButtonSingColorAtDisable_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonSingColorAtDisable_clicked();
}

void ButtonParamsTab::on_pushButtonCellColorAtNormal_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonCellColorAtNormal_clicked();
}

void ButtonParamsTab::on_pushButtonCellColorAtFlash_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonCellColorAtFlash_clicked();
}

void ButtonParamsTab::on_pushButtonCellColorAtDisable_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonCellColorAtDisable_clicked();
}

void ButtonParamsTab::on_pushButtonCellShowBorderColor_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonCellShowBorderColor_clicked();
}

void ButtonParamsTab::on_pushButtonCellBorderColorDisabel_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonCellBorderColorDisabel_clicked();
}

void ButtonParamsTab::on_pushButtonCellBorderColorFlash_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonCellBorderColorFlash_clicked();
}

void ButtonParamsTab::on_pushButtonCellBorderColor_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonCellBorderColor_clicked();
}

void ButtonParamsTab::on_spinBoxTextSzInCell_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_spinBoxTextSzInCell_valueChanged(value);
}

void ButtonParamsTab::on_spinBoxTextSzInCellFast_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_spinBoxTextSzInCellFast_valueChanged(value);
}

void ButtonParamsTab::on_spinBoxCellShowBorderWidth_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_spinBoxCellShowBorderWidth_valueChanged(value);
}

void ButtonParamsTab::on_spinBoxCellBorderWidth_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_spinBoxCellBorderWidth_valueChanged(value);
}
