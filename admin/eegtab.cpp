#include "eegtab.h"

#include "ui_eegtab.h"

#include "admindialogs.h"
#include "adminhub.h"
#include "electrodechoice.h"
#include "keltoeegdevice.h"
#include "programconfig.h"
#include "settingswindow.h"

EegTab::EegTab(QWidget *parent) : BaseTab(parent), ui(new Ui::EegTab)
{
    ui->setupUi(this);
    m_electrodesGuard = true;
    for (int i = 0; i < ElectrodeChoice::COUNT; ++i)
        ui->lw_EnabledElectrodes->item(i)->setCheckState(g_ElectrodeReplacesList[i] == i ? Qt::Checked : Qt::Unchecked);
    m_electrodesGuard = false;
    on_lw_EnabledElectrodes_itemChanged(nullptr);
    if (g_mainWin && g_mainWin->getEegDevice() && g_mainWin->getEegDevice()->Started()) {
        ui->pushButtonConnectEEG->setEnabled(false);
        ui->pushButtonDisconnectEEG->setEnabled(true);
    }
}

EegTab::~EegTab()
{
    delete ui;
}

void EegTab::setConfig(ProgramConfig &conf)
{
    Filling filling(this);
    switch (conf.deviceKind) {
    case 2: {
        ui->radioButtonOrv->setChecked(true);
        ui->groupBoxEEGPort->setTitle(tr("Номер порта ЭЭГ"));
        bool number = false;
        const int port = conf.headsetAddress.toInt(&number, 10);
        ui->spinBoxEegPort->setEnabled(true);
        ui->spinBoxEegPort->setVisible(true);
        ui->spinBoxEegPort->setValue(number ? port : 0);
        ui->lineEditEegPort->setVisible(false);
        break;
    }
    case 3:
        ui->radioButtonAster52->setChecked(true);
        ui->groupBoxEEGPort->setTitle(QString());
        ui->spinBoxEegPort->setVisible(false);
        ui->spinBoxEegPort->setValue(0);
        ui->lineEditEegPort->setVisible(false);
        break;
    case 4:
        ui->radioButtonVesk8->setChecked(true);
        ui->groupBoxEEGPort->setTitle(tr("IP адрес ЭЭГ"));
        ui->spinBoxEegPort->setVisible(false);
        ui->lineEditEegPort->setVisible(true);
        ui->lineEditEegPort->setText(conf.headsetAddress);
        break;
    default:
        break;
    }
    if (conf.eegEmulation != 0)
        ui->pushButtonConnectEEG->setEnabled(false);
}

void EegTab::resetElectrodeList()
{
    const bool guard = m_electrodesGuard;
    m_electrodesGuard = true;
    for (int i = 0; i < ElectrodeChoice::COUNT; ++i) {
        g_ElectrodeReplacesList[i] = i;
        QListWidgetItem *row = ui->lw_EnabledElectrodes->item(i);
        row->setCheckState(Qt::Checked);
        row->setFlags(row->flags() | Qt::ItemIsEnabled);
    }
    m_electrodesGuard = guard;
}

void EegTab::enableConnectBtns(bool enable)
{
    ui->pushButtonConnectEEG->setEnabled(enable);
    ui->pushButtonDisconnectEEG->setEnabled(false);
}

void EegTab::updateLanguage()
{
    Filling filling(this);
    // The electrode names are retranslated too; their own guard keeps the table as it is.
    const bool guard = m_electrodesGuard;
    m_electrodesGuard = true;
    ui->retranslateUi(this);
    m_electrodesGuard = guard;
}

void EegTab::on_radioButtonOrv_clicked()
{
    if (m_filling)
        return;
    ui->lineEditEegPort->setVisible(false);
    ui->spinBoxEegPort->setVisible(true);
    m_mainWin->on_comboBoxDevice_currentIndexChanged(0);
}

void EegTab::on_radioButtonAster52_clicked()
{
    if (m_filling)
        return;
    ui->lineEditEegPort->setVisible(false);
    ui->spinBoxEegPort->setVisible(false);
    m_mainWin->on_comboBoxDevice_currentIndexChanged(1);
}

void EegTab::on_radioButtonVesk8_clicked()
{
    if (m_filling)
        return;
    ui->lineEditEegPort->setVisible(true);
    ui->spinBoxEegPort->setVisible(false);
    m_mainWin->on_comboBoxDevice_currentIndexChanged(2);
}

void EegTab::on_spinBoxEegPort_valueChanged(int value)
{
    if (m_filling)
        return;
    m_mainWin->on_spinBoxEegPort_valueChanged(value);
}

void EegTab::on_lineEditEegPort_editingFinished()
{
    if (m_filling)
        return;
    m_mainWin->on_lineEditEegPort_textChanged(ui->lineEditEegPort->text());
}

void EegTab::on_lw_EnabledElectrodes_itemChanged(QListWidgetItem *)
{
    if (m_electrodesGuard)
        return;
    m_electrodesGuard = true;
    std::array<bool, ElectrodeChoice::COUNT> on{};
    for (int i = 0; i < ElectrodeChoice::COUNT; ++i)
        on[i] = ui->lw_EnabledElectrodes->item(i)->checkState() == Qt::Checked;
    const ElectrodeChoice choice = ElectrodeChoice::fromEnabled(on);
    for (int i = 0; i < ElectrodeChoice::COUNT; ++i) {
        g_ElectrodeReplacesList[i] = choice.replaces[i];
        QListWidgetItem *row = ui->lw_EnabledElectrodes->item(i);
        // At the minimum the enabled rows cannot be unticked; the others can still be ticked again.
        const bool locked = choice.locked() && on[i];
        row->setFlags(locked ? row->flags() & ~Qt::ItemIsEnabled : row->flags() | Qt::ItemIsEnabled);
    }
    m_electrodesGuard = false;
}

void EegTab::on_pushButtonConnectEEG_clicked()
{
    if (m_filling || !g_mainWin)
        return;
    if (!g_mainWin->CheckChangesInConfiguration())
        return;
    if (g_mainWin->startEegDevice()) {
        ui->pushButtonConnectEEG->setEnabled(false);
        ui->pushButtonDisconnectEEG->setEnabled(true);
    } else {
        g_mainWin->dialogs()->warning(this, tr("Внимание"), tr("Не могу подключиться к ЭЭГ устройству!"));
    }
}

void EegTab::on_pushButtonDisconnectEEG_clicked()
{
    if (m_filling)
        return;
    disconnetEeg();
}

void EegTab::disconnetEeg()
{
    if (g_mainWin)
        g_mainWin->stopEegDevice();
    ui->pushButtonConnectEEG->setEnabled(true);
    ui->pushButtonDisconnectEEG->setEnabled(false);
}
