#pragma once

#include "basetab.h"

namespace Ui {
class KeyboardTab;
}

// The calibration's keyboard and timing: which keyboard it shows, the keyboard type, letters and
// cycles, flash and pause times (ms here, 10 ms units stored), rest time, checkerboard flashing.
class KeyboardTab : public BaseTab
{
    Q_OBJECT
public:
    explicit KeyboardTab(QWidget *parent = nullptr);
    ~KeyboardTab() override;

    void updateLanguage();

public slots:
    void updateColorScheme(WorkScheme schm, int schmNum) override;

protected:
    void setConfig(ProgramConfig &conf) override;

private slots:
    void on_radioButtonBaseKeyb_clicked();
    void on_radioButtonPictureKeyb_clicked();
    void on_radioButtonStandartKeyb_clicked();
    void on_radioButtonThreeKeyb_clicked();
    void on_radioButtonSSVEP1_clicked();
    void on_radioButtonSSVEP2_clicked();
    void on_radioButtonNewChat_clicked();
    void on_spinBoxCalibButtonsCheck_valueChanged(int value);
    void on_spinBoxCalibCirclesCount_valueChanged(int value);
    // The two times reach the window only when editing finishes: each step would be stored cut to
    // 10 ms and shown back while the operator is still typing.
    void on_spinBoxShowStimulTime_editingFinished();
    void on_spinBoxHideStimulTime_editingFinished();
    void on_spinBoxCalibrationRelaxTime_valueChanged(int value);
    void on_gb_UseCheckboardParadigm_toggled(bool on);
    void on_sb_CheckboardParadigmStimulusCount_valueChanged(int value);

private:
    void fill(const WorkScheme &scheme);

    Ui::KeyboardTab *ui;
};
