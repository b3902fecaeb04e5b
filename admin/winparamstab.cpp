#include "winparamstab.h"

#include "ui_winparamstab.h"

#include "programconfig.h"
#include "tabscheme.h"
#include "settingswindow.h"

WinParamsTab::WinParamsTab(QWidget *parent) : BaseTab(parent), ui(new Ui::WinParamsTab)
{
    ui->setupUi(this);
    // Colour 3 is filled but not offered here.
    ui->groupBoxColorTextInDelelete->hide();
    ui->lineEditTextToDelColorInChatWindow->hide();
    ui->pushButtonTextToDelColorInChatWindow->hide();
}

WinParamsTab::~WinParamsTab()
{
    delete ui;
}

void WinParamsTab::fill(const WorkScheme &scheme)
{
    Filling filling(this);
    showSchemeColors(scheme, {
        {ui->lineEditBackgroundColorMainWindow, 0},
        {ui->lineEditBackgroundColorChatWindow, 1},
        {ui->lineEditTextColorInChatWindow, 2},
        {ui->lineEditColorChatWindowBorder, 15},
        {ui->lineEditTextToDelColorInChatWindow, 3},
    });
}

void WinParamsTab::setConfig(ProgramConfig &conf)
{
    fill(shownScheme(conf));
}

void WinParamsTab::updateColorScheme(WorkScheme schm, int)
{
    fill(schm);
}

void WinParamsTab::updateLanguage()
{
    Filling filling(this);
    ui->retranslateUi(this);
}

void WinParamsTab::on_pushButtonBackgroundColorMainWindow_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonBackgroundColorMainWindow_clicked();
}

void WinParamsTab::on_pushButtonBackgroundColorChatWindow_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonBackgroundColorChatWindow_clicked();
}

void WinParamsTab::on_pushButtonTextColorInChatWindow_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonTextColorInChatWindow_clicked();
}

void WinParamsTab::on_pushButtonColorChatWindowBorder_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonColorChatWindowBorder_clicked();
}

void WinParamsTab::on_pushButtonTextToDelColorInChatWindow_clicked()
{
    if (!m_filling)
        m_mainWin->on_pushButtonTextToDelColorInChatWindow_clicked();
}
