/*
 * Six click slots lead into choose with a number from 0 to 5, and setConfig uses the same
 * numbering to tick a button.
 */
#pragma once

#include "basetab.h"

namespace Ui {
class LanguadgeTab;
}

// "Язык": one button per language of the program's screens and texts.
class LanguadgeTab : public BaseTab
{
    Q_OBJECT
public:
    explicit LanguadgeTab(QWidget *parent = nullptr);
    ~LanguadgeTab() override;

    // The tab's destructor deletes this object, so callers must not.
    Ui::LanguadgeTab *form() const { return ui; }
    void updateLanguage();

protected:
    void setConfig(ProgramConfig &conf) override;

private slots:
    void on_radioButtonRussian_clicked();
    void on_radioButtonEnglish_clicked();
    void on_radioButtonTurk_clicked();
    void on_radioButtonKazak_clicked();
    void on_radioButtonDeutch_clicked();
    void on_radioButtonFranch_clicked();

private:
    void choose(int language);

    Ui::LanguadgeTab *ui = nullptr;
};
