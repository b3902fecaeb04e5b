/*
 * Turns a click on a language button into a call to the settings window, and ticks the button that
 * matches the configured language.
 */
#include "languadgetab.h"

#include "settingswindow.h"
#include "ui_languadgetab.h"

LanguadgeTab::LanguadgeTab(QWidget *parent) : BaseTab(parent), ui(new Ui::LanguadgeTab)
{
    ui->setupUi(this);
}

LanguadgeTab::~LanguadgeTab()
{
    delete ui;
}

void LanguadgeTab::setConfig(ProgramConfig &conf)
{
    Filling filling(this);
    QRadioButton *const buttons[] = {ui->radioButtonRussian, ui->radioButtonEnglish, ui->radioButtonTurk,
                                     ui->radioButtonKazak,   ui->radioButtonDeutch,  ui->radioButtonFranch};
    // A number outside 0 to 5 leaves the buttons as they are. The array order must match the
    // numbers passed to choose below: 3 is Kazak in both.
    if (conf.language >= 0 && conf.language < 6)
        buttons[conf.language]->setChecked(true);
}

void LanguadgeTab::updateLanguage()
{
    Filling filling(this);
    ui->retranslateUi(this);
}

void LanguadgeTab::choose(int language)
{
    // Does nothing while m_filling is set or when m_mainWin is null.
    if (!m_filling && m_mainWin)
        m_mainWin->on_comboLanguadge_currentIndexChanged(language);
}

void LanguadgeTab::on_radioButtonRussian_clicked() { choose(0); }
void LanguadgeTab::on_radioButtonEnglish_clicked() { choose(1); }
void LanguadgeTab::on_radioButtonTurk_clicked() { choose(2); }
void LanguadgeTab::on_radioButtonKazak_clicked() { choose(3); }
void LanguadgeTab::on_radioButtonDeutch_clicked() { choose(4); }
void LanguadgeTab::on_radioButtonFranch_clicked() { choose(5); }
