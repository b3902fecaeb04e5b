#pragma once

#include "basetab.h"

namespace Ui {
class DialogParamsTab;
}

// The countdown before a calibration and its dialog's text colour.
class DialogParamsTab : public BaseTab
{
    Q_OBJECT
public:
    explicit DialogParamsTab(QWidget *parent = nullptr);
    ~DialogParamsTab() override;

    void updateLanguage();

public slots:
    void updateColorScheme(WorkScheme schm, int schmNum) override;

protected:
    void setConfig(ProgramConfig &conf) override;

private slots:
    void on_pushButtonTextColorInDialog_clicked();
    void on_spinBoxHideDialogDelay_valueChanged(int value);

private:
    void fill(const WorkScheme &scheme);

    Ui::DialogParamsTab *ui;
};
