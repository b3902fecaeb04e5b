#pragma once

#include "basetab.h"

class QCheckBox;
namespace Ui {
class GameConfigurationTab;
}

// The two games: whether the training game runs before a calibration, its per-level table (times in
// ms here, 10 ms units stored; letters, cycles, the two scores to pass) and the memory game's options.
class GameConfigurationTab : public BaseTab
{
    Q_OBJECT
public:
    explicit GameConfigurationTab(QWidget *parent = nullptr);
    ~GameConfigurationTab() override;

    void updateLanguage();

public slots:
    void updateColorScheme(WorkScheme schm, int schmNum) override;

protected:
    void setConfig(ProgramConfig &conf) override;

private slots:
    void on_radioButtonRunGameBefore_clicked();
    void on_radioButtonRunGameNone_clicked();
    void on_spinBoxGameLevel_valueChanged(int level);
    void on_sb_Game_ShowStimulTime_editingFinished();
    void on_sb_Game_HideStimulTime_editingFinished();
    void on_sb_Game_CalibButtonsCheck_valueChanged(int value);
    void on_sb_Game_CalibCirclesCount_valueChanged(int value);
    void on_sb_Game_CL0_valueChanged(int value);
    void on_sb_Game_CL1_valueChanged(int value);
    void on_cb_Memory_Start_stateChanged(int state);
    void on_cb_Memory_Short_stateChanged(int state);
    void on_sb_MemorySecondCardTime_valueChanged(int value);
    void on_sb_MemoryStartDisplay_valueChanged(int value);
    void on_sb_MemoryGoalsTime_valueChanged(int value);
    void on_sb_MemoryRowsCount_valueChanged(int value);
    void on_sb_MemoryColsCount_valueChanged(int value);
    void on_checkBoxFruites_stateChanged(int state);
    void on_checkBoxAnimals_stateChanged(int state);
    void on_checkBoxColor_stateChanged(int state);
    void on_checkBoxGray_stateChanged(int state);

private:
    // The level index the per-level operations take: the level spin box's value minus 1.
    unsigned int levelIndex() const;
    void fillLevel(const WorkScheme &scheme);
    // A picture pair's value after this box changed to state beside the other box: both ticked,
    // this one only, or the other only (which an unticked box leaves ticked).
    int pairValue(int state, QCheckBox *other, int both, int selfOnly, int otherOnly);

    Ui::GameConfigurationTab *ui;
};
