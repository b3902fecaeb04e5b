/*
 * Declares the settings page for the cells' appearance, which receives a configuration through
 * BaseTab's configChanged and setConfig.
 */
#pragma once

#include "basetab.h"

namespace Ui {
class ButtonParamsTab;
}

// The cells' look: captions, fills and borders in each state, text sizes and border widths.
class ButtonParamsTab : public BaseTab
{
    Q_OBJECT
public:
    explicit ButtonParamsTab(QWidget *parent = nullptr);
    ~ButtonParamsTab() override;

    void updateLanguage();

public slots:
    void updateColorScheme(WorkScheme schm, int schmNum) override;

protected:
    void setConfig(ProgramConfig &conf) override;

private slots:
    // These names follow Qt's on_object_signal pattern, which connectSlotsByName matches with
    // child object names at run time; renaming a widget without its slot loses the connection with
    // no compile error.
    void on_pushButtonSingColorAtNorma_clicked();
    void on_pushButtonSingColorAtFlash_clicked();
    void on_pushButtonSingColorAtDisable_clicked();
    void on_pushButtonCellColorAtNormal_clicked();
    void on_pushButtonCellColorAtFlash_clicked();
    void on_pushButtonCellColorAtDisable_clicked();
    void on_pushButtonCellShowBorderColor_clicked();
    void on_pushButtonCellBorderColorDisabel_clicked();
    void on_pushButtonCellBorderColorFlash_clicked();
    void on_pushButtonCellBorderColor_clicked();
    void on_spinBoxTextSzInCell_valueChanged(int value);
    void on_spinBoxTextSzInCellFast_valueChanged(int value);
    void on_spinBoxCellShowBorderWidth_valueChanged(int value);
    void on_spinBoxCellBorderWidth_valueChanged(int value);

private:
    void fill(const WorkScheme &scheme);

    // A pointer suffices because Ui::ButtonParamsTab is only forward-declared here.
    Ui::ButtonParamsTab *ui;
};
