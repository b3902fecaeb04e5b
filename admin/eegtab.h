#pragma once

#include "basetab.h"

class QListWidgetItem;
namespace Ui {
class EegTab;
}

// The headset kind and address, its connection, and which electrodes count (g_ElectrodeReplacesList).
class EegTab : public BaseTab
{
    Q_OBJECT
public:
    explicit EegTab(QWidget *parent = nullptr);
    ~EegTab() override;

    // All eight electrodes on (the settings window's reset).
    void resetElectrodeList();
    // Connect enabled or not; disconnect always disabled (EEG emulation switched).
    void enableConnectBtns(bool enable);
    void updateLanguage();

protected:
    void setConfig(ProgramConfig &conf) override;

private slots:
    void on_radioButtonOrv_clicked();
    void on_radioButtonAster52_clicked();
    void on_radioButtonVesk8_clicked();
    void on_spinBoxEegPort_valueChanged(int value);
    void on_lineEditEegPort_editingFinished();
    void on_lw_EnabledElectrodes_itemChanged(QListWidgetItem *item);
    void on_pushButtonConnectEEG_clicked();
    void on_pushButtonDisconnectEEG_clicked();

private:
    void disconnetEeg();

    Ui::EegTab *ui;
    // Blocks the electrode-list handler while the tab changes the list itself.
    bool m_electrodesGuard = false;
};
