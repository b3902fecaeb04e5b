/*
 * Declares the settings page for the debug switches: a configuration arrives through setConfig,
 * and one slot per check box takes its new state, bound through Qt's on_object_signal naming.
 */
#pragma once

#include "basetab.h"

namespace Ui {
class DebugTab;
}

// The four debug switches: EEG, web-service and classifier emulation, ignoring electrode loss.
class DebugTab : public BaseTab
{
    Q_OBJECT
public:
    explicit DebugTab(QWidget *parent = nullptr);
    ~DebugTab() override;

    void updateLanguage();

protected:
    void setConfig(ProgramConfig &conf) override;

private slots:
    void on_checkBoxEegEmulator_stateChanged(int state);
    void on_checkBoxWebEmulator_stateChanged(int state);
    void on_checkBoxClassificationEmulator_stateChanged(int state);
    void on_checkBoxNoDetecElectrodeLoosing_stateChanged(int state);

private:
    Ui::DebugTab *ui;
};
