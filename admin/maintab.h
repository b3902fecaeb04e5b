#pragma once

#include "basetab.h"

class QListWidgetItem;

namespace Ui {
class MainTab;
}

// "Основные": the account, the web-service address, the sound switch, the scheme list with its
// files, reset, the user guide and the version.
class MainTab : public BaseTab
{
    Q_OBJECT
public:
    explicit MainTab(QWidget *parent = nullptr);
    ~MainTab() override;

    Ui::MainTab *form() const { return ui; }
    void updateLanguage();
    // Checks the current scheme's row, unchecks every other.
    void updateCheckInList();

public slots:
    void updateColorScheme(WorkScheme schm, int schmNum) override;

protected:
    void setConfig(ProgramConfig &conf) override;

private slots:
    void on_lineEditRespLogin_textChanged(const QString &text);
    void on_lineEditRespPass_textChanged(const QString &text);
    void on_lineEditWebServerAddress_textChanged(const QString &text);
    void on_cb_OffSounds_toggled(bool on);
    // A row renamed or its mark changed: the list keeps exactly one checked row.
    void on_lw_Schemas_itemChanged(QListWidgetItem *item);
    void on_pb_ResetToDefault_clicked();
    void on_pushButtonDelShceme_clicked();
    void on_pb_ShowUserGuide_clicked();
    void on_pushButtonSaveSchmAs_clicked();
    void on_pushButtonLoadSchemFromFile_clicked();
    void on_pushButtonSaveSchemToFile_clicked();

private:
    Ui::MainTab *ui = nullptr;
    int m_currentRow = 0;
};
