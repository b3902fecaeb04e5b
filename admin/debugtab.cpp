#include "debugtab.h"

#include "ui_debugtab.h"

#include "programconfig.h"
#include "settingswindow.h"

DebugTab::DebugTab(QWidget *parent) : BaseTab(parent), ui(new Ui::DebugTab)
{
    ui->setupUi(this);
}

DebugTab::~DebugTab()
{
    delete ui;
}

void DebugTab::setConfig(ProgramConfig &conf)
{
    Filling filling(this);
    ui->checkBoxEegEmulator->setChecked(conf.eegEmulation > 0);
    ui->checkBoxWebEmulator->setChecked(conf.webServiceEmulation > 0);
    ui->checkBoxClassificationEmulator->setChecked(conf.classifierEmulation > 0);
    ui->checkBoxNoDetecElectrodeLoosing->setChecked(conf.ignoreElectrodeLoss > 0);
}

void DebugTab::updateLanguage()
{
    Filling filling(this);
    ui->retranslateUi(this);
}

void DebugTab::on_checkBoxEegEmulator_stateChanged(int state)
{
    if (!m_filling)
        m_mainWin->on_checkBoxEegEmulator_stateChanged(state);
}

void DebugTab::on_checkBoxWebEmulator_stateChanged(int state)
{
    if (!m_filling)
        m_mainWin->on_checkBoxWebEmulator_stateChanged(state);
}

void DebugTab::on_checkBoxClassificationEmulator_stateChanged(int state)
{
    if (!m_filling)
        m_mainWin->on_checkBoxClassificationEmulator_stateChanged(state);
}

void DebugTab::on_checkBoxNoDetecElectrodeLoosing_stateChanged(int state)
{
    if (!m_filling)
        m_mainWin->on_checkBoxNoDetecElectrodeLoosing_stateChanged(state);
}
