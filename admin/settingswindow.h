#pragma once

#include <QVector>

#include "adminwindow.h"
#include "classificatorlistitem.h"
#include "programconfig.h"

namespace Ui {
class SettingsWindow;
}

// Child window 2: the settings editor. It keeps the configuration as last saved and the copy its
// tabs edit; only its own operations change the copy, and only Save, Save-as and reset write it to
// "config.cfg" and hand it to the hub. Every button at the bottom asks before unsaved edits are
// dropped.
class SettingsWindow : public AdminWindow
{
    Q_OBJECT
public:
    explicit SettingsWindow(ProgramConfig config, QWidget *parent = nullptr);
    ~SettingsWindow() override;

    Ui::SettingsWindow *form() const { return ui; }
    const ProgramConfig &savedConfig() const { return m_savedConfig; }
    const ProgramConfig &editedConfig() const { return m_editedConfig; }
    // The scheme being edited: the edited configuration's current one.
    WorkScheme editedCurrentScheme();

    // The hub's operations.
    void updateLanguage() override;
    void UpdateClassificatorsList(const QVector<ClassificatorListItem> &list, int used) override;
    void UpdateUsedClassificators(const ClassificatorListItem &item) override;
    void onEegConnected() override;
    void onEegDisconnected() override;
    bool CustomScreenDesignerTabIsActive() override;
    // Before an action that needs the saved configuration: true when nothing is unsaved or the
    // save asked for has succeeded.
    bool CheckChangesInConfiguration() override;

    // The scheme list and scheme files (main tab), the flash picture, reset, language, user guide.
    void on_pushButtonSaveAs_clicked();
    void on_pushButtonLoadSchemFromFile_clicked();
    void on_pushButtonSaveSchemToFile_clicked();
    void on_pushButtonDelShceme_clicked();
    void on_SchemeTextChange(unsigned int index, QString name);
    void on_SchemeNumberChange(int index);
    void on_pushButtonStimulPicture_clicked();
    void on_pb_ResetToDefault_clicked();
    void on_comboLanguadge_currentIndexChanged(int language);
    void on_pb_ShowUserGuide_clicked();

    // The edit family: each changes one field of the edited configuration or of its current scheme.
    // Colours of the current scheme.
    void on_pushButtonBackgroundColorMainWindow_clicked();
    void on_pushButtonBackgroundColorChatWindow_clicked();
    void on_pushButtonTextColorInChatWindow_clicked();
    void on_pushButtonTextToDelColorInChatWindow_clicked();
    void on_pushButtonCellColorAtNormal_clicked();
    void on_pushButtonCellColorAtFlash_clicked();
    void on_pushButtonCellColorAtDisable_clicked();
    void on_pushButtonSingColorAtNorma_clicked();
    void on_pushButtonSingColorAtFlash_clicked();
    void on_pushButtonSingColorAtDisable_clicked();
    void on_pushButtonCellBorderColor_clicked();
    void on_pushButtonCellBorderColorFlash_clicked();
    void on_pushButtonCellBorderColorDisabel_clicked();
    void on_pushButtonTextColorInDialog_clicked();
    void on_pushButtonColorOverlayFlashPicture_clicked();
    void on_pushButtonColorChatWindowBorder_clicked();
    void on_pushButtonCellShowBorderColor_clicked();
    // Other fields of the current scheme.
    void on_spinBoxTextSzInCell_valueChanged(int value);
    void on_spinBoxTextSzInCellFast_valueChanged(int value);
    void on_spinBoxCellBorderWidth_valueChanged(int value);
    void on_spinBoxCellShowBorderWidth_valueChanged(int value);
    void on_spinBoxShowStimulTime_valueChanged(int value);
    void on_spinBoxHideStimulTime_valueChanged(int value);
    void on_spinBoxHideDialogDelay_valueChanged(int value);
    void on_spinBoxCalibrationRelaxTime_valueChanged(int value);
    void on_spinBoxCalibCirclesCount_valueChanged(int value);
    void on_spinBoxCalibButtonsCheck_valueChanged(int value);
    void on_gb_UseCheckboardParadigm_toggled(bool on);
    void on_sb_CheckboardParadigmStimulusCount_valueChanged(int value);
    void on_comboBoxCalibKeyboard_currentIndexChanged(int index);
    void on_radioButtonStandartKeyb_clicked();
    void on_radioButtonThreeKeyb_clicked();
    void on_radioButtonSSVEP1_clicked();
    void on_radioButtonSSVEP2_clicked();
    void on_radioButtonNewChat_clicked();
    void on_checkBoxUseFlashPicture_stateChanged(int state);
    void on_spinBoxFlashPictureMargins_valueChanged(int value);
    void on_spinBoxFlashPictureOverlayOpacity_valueChanged(int value);
    // The game's level table: level is the level box's value minus 1.
    void on_sb_Game_ShowStimulTime_valueChanged(unsigned int level, int value);
    void on_sb_Game_HideStimulTime_valueChanged(unsigned int level, int value);
    void on_sb_Game_CalibButtonsCheck_valueChanged(unsigned int level, int value);
    void on_sb_Game_CalibCirclesCount_valueChanged(unsigned int level, int value);
    void on_sb_Game_CL0_valueChanged(unsigned int level, int value);
    void on_sb_Game_CL1_valueChanged(unsigned int level, int value);
    // The memory game.
    void on_sb_MemorySecondCardTime_valueChanged(int value);
    void on_sb_MemoryStartDisplay_valueChanged(int value);
    void on_sb_MemoryGoalsTime_valueChanged(int value);
    void on_cb_Memory_Picture_Type_currentIndexChanged(int index);
    void on_cb_Memory_Picture_Color_currentIndexChanged(int index);
    void on_sb_MemoryRowsCount_valueChanged(int value);
    void on_sb_MemoryColsCount_valueChanged(int value);
    void on_cb_Memory_Short_stateChanged(int state);
    // Fields of the configuration itself.
    void on_lineEditRespLogin_textChanged(const QString &text);
    void on_lineEditRespPass_textChanged(const QString &text);
    void on_lineEditWebServerAddress_textChanged(const QString &text);
    void on_cb_OffSounds_toggled(bool on);
    void on_comboBoxRunGame_currentIndexChanged(int index);
    void on_cb_Memory_Start_stateChanged(int state);
    void on_comboBoxDevice_currentIndexChanged(int index);
    void on_lineEditEegPort_textChanged(const QString &text);
    void on_spinBoxEegPort_valueChanged(int value);
    void on_lineEditClassificatorIp_textChanged(const QString &text);
    void on_spinBoxClassifPort_valueChanged(int value);
    void on_comboBoxChatIp_currentIndexChanged(const QString &text);
    void on_spinBoxChatPort_valueChanged(int value);
    void on_checkBoxUseHTTP_stateChanged(int state);
    void on_lineEditClassificatorParams_textChanged(const QString &text);
    void on_checkBoxEegEmulator_stateChanged(int state);
    void on_checkBoxWebEmulator_stateChanged(int state);
    void on_checkBoxClassificationEmulator_stateChanged(int state);
    void on_checkBoxNoDetecElectrodeLoosing_stateChanged(int state);

signals:
    // Every tab refills its widgets from conf (read during the call only).
    void configChanged(ProgramConfig &conf);
    // The current scheme changed: a copy of it and its index.
    void updateColorScheme(WorkScheme schm, int schmNum);
    // The designer's preview was reloaded (after a save and on showing the designer).
    void previewReloaded();

public slots:
    void on_pushButtonSave_clicked();
    void on_pushButtonInfo_clicked();
    void on_pushButtonCalibration_clicked();
    void on_pushButtonShowExample_clicked();
    void on_pushButtonImpedance_clicked();
    void on_pushButtonChat_clicked();
    void on_pushButtonExit_clicked();

private slots:
    void on_tabWidget_currentChanged(int index);

private:
    enum class FollowUp { Scheme, Config, None };

    void InitUi();
    // Save's steps; false when the write failed (the saved configuration and the hub then stay).
    bool save();
    // The leave question before a bottom button's action; false when a Yes could not save.
    bool CheckChangesInConfig();
    void leaveTo(const char *logLine, int windowType);
    void reloadPreview();
    void emitScheme();

    // One field of the current scheme changed by change, then followed up.
    template <class Change>
    void editScheme(Change change, FollowUp followUp);
    void follow(FollowUp followUp);
    void editColour(int index);
    // A game level's cell; nothing for a level beyond the table.
    void editLevel(unsigned int level, int row, int value, FollowUp followUp);
    // The four debug switches: their log line, then the field.
    void editSwitch(const char *logLine, int &field, int state);

    Ui::SettingsWindow *ui = nullptr;
    ProgramConfig m_savedConfig;
    ProgramConfig m_editedConfig;
};
