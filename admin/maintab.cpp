/*
 * Fills the general settings page from a ProgramConfig and passes the user's edits on to
 * m_mainWin. Setting a widget's value emits the same signals as an edit by the user, so the
 * filling methods hold a Filling object and the edit slots do nothing while m_filling is set. The
 * checkable scheme list behaves like a radio group: m_currentRow is the selected row,
 * updateCheckInList shows it, and on_lw_Schemas_itemChanged restores a single mark before it
 * reports a new selection.
 */
#include "maintab.h"

#include <QCoreApplication>

#include "adminhub.h"
#include "admindialogs.h"
#include "clistwidgetdelegate.h"
#include "settingswindow.h"
#include "ui_maintab.h"

MainTab::MainTab(QWidget *parent) : BaseTab(parent), ui(new Ui::MainTab)
{
    // setupUi also connects the slots named on_widget_signal by their names, so renaming a widget
    // or a slot breaks the link without a compile error.
    ui->setupUi(this);
    ui->lw_Schemas->setItemDelegate(new CListWidgetDelegate(ui->lw_Schemas));
}

MainTab::~MainTab()
{
    delete ui;
}

void MainTab::setConfig(ProgramConfig &conf)
{
    Filling filling(this);
    ui->lineEditRespLogin->setText(conf.login);
    ui->lineEditRespPass->setText(conf.password);
    ui->lineEditWebServerAddress->setText(conf.webServiceAddress);
    ui->cb_OffSounds->setChecked(conf.soundsOff != 0);
    ui->lw_Schemas->clear();
    for (const WorkScheme &scheme : qAsConst(conf.schemes)) {
        auto *row = new QListWidgetItem(scheme.name);
        // Editable rows let the user rename a scheme in place; the new name arrives through
        // on_lw_Schemas_itemChanged.
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        ui->lw_Schemas->addItem(row);
    }
    // Must be set before updateCheckInList, which draws the marks from it.
    m_currentRow = conf.currentScheme;
    updateCheckInList();
}

void MainTab::updateColorScheme(WorkScheme, int schmNum)
{
    Filling filling(this);
    m_currentRow = schmNum;
    updateCheckInList();
}

void MainTab::updateCheckInList()
{
    for (int i = 0; i < ui->lw_Schemas->count(); ++i)
        ui->lw_Schemas->item(i)->setCheckState(i == m_currentRow ? Qt::Checked : Qt::Unchecked);
}

void MainTab::updateLanguage()
{
    Filling filling(this);
    ui->retranslateUi(this);
    // Set after retranslateUi, which would otherwise overwrite the label with the form's own text.
    ui->l_VersionInfo->setText(tr("Tessaline, версия %1\n© %2, Tessaline")
                                   .arg(QCoreApplication::applicationVersion())
                                   .arg(2019));
}

void MainTab::on_lineEditRespLogin_textChanged(const QString &text)
{
    if (!m_filling && m_mainWin)
        m_mainWin->on_lineEditRespLogin_textChanged(text);
}

void MainTab::on_lineEditRespPass_textChanged(const QString &text)
{
    if (!m_filling && m_mainWin)
        m_mainWin->on_lineEditRespPass_textChanged(text);
}

void MainTab::on_lineEditWebServerAddress_textChanged(const QString &text)
{
    if (!m_filling && m_mainWin)
        m_mainWin->on_lineEditWebServerAddress_textChanged(text);
}

void MainTab::on_cb_OffSounds_toggled(bool on)
{
    if (!m_filling && m_mainWin)
        m_mainWin->on_cb_OffSounds_toggled(on);
}

void MainTab::on_lw_Schemas_itemChanged(QListWidgetItem *item)
{
    // The setCheckState calls below emit itemChanged at once and would re-enter this slot. Being
    // static, the flag is shared by all MainTab objects.
    static bool ignoreEvents = false;
    if (m_filling || ignoreEvents || !m_mainWin)
        return;
    ignoreEvents = true;
    QListWidget *list = ui->lw_Schemas;
    QListWidgetItem *otherChecked = nullptr;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *row = list->item(i);
        if (row == item) {
            // itemChanged does not tell a rename from a changed mark, so the text is reported in
            // both cases.
            m_mainWin->on_SchemeTextChange(unsigned(i), row->text());
        } else if (row->checkState() == Qt::Checked) {
            if (!otherChecked)
                otherChecked = row;
            else
                qWarning("Double checked items!!!");
            row->setCheckState(Qt::Unchecked);
        }
    }
    // Renaming unmarked row 2 while row 0 is marked: the loop has just cleared row 0, and it gets
    // its mark back here. Unmarking the sole marked row finds no other one, so that row is marked
    // again.
    if (item->checkState() == Qt::Unchecked)
        (otherChecked ? otherChecked : item)->setCheckState(Qt::Checked);
    // Comparing with the old row keeps a rename from being reported as a change of scheme.
    const int oldRow = m_currentRow;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            m_currentRow = i;
    }
    // The window answers with configChanged, which rebuilds the list: neither item nor any row may
    // be touched after this call.
    if (m_currentRow != oldRow)
        m_mainWin->on_SchemeNumberChange(m_currentRow);
    ignoreEvents = false;
}

void MainTab::on_pb_ResetToDefault_clicked()
{
    if (!m_mainWin || !g_mainWin)
        return;
    const QMessageBox::StandardButton answer = g_mainWin->dialogs()->question(
        this, tr("Сброс настроек"),
        tr("Вы действительно хотите сбросить настройки?\nТекущая конфигурация будет полностью утеряна."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes)
        m_mainWin->on_pb_ResetToDefault_clicked();
}

void MainTab::on_pushButtonDelShceme_clicked()
{
    if (!m_filling && m_mainWin)
        m_mainWin->on_pushButtonDelShceme_clicked();
}

void MainTab::on_pb_ShowUserGuide_clicked()
{
    if (m_mainWin)
        m_mainWin->on_pb_ShowUserGuide_clicked();
}

void MainTab::on_pushButtonSaveSchmAs_clicked()
{
    if (!m_filling && m_mainWin)
        m_mainWin->on_pushButtonSaveAs_clicked();
}

void MainTab::on_pushButtonLoadSchemFromFile_clicked()
{
    if (!m_filling && m_mainWin)
        m_mainWin->on_pushButtonLoadSchemFromFile_clicked();
}

void MainTab::on_pushButtonSaveSchemToFile_clicked()
{
    if (!m_filling && m_mainWin)
        m_mainWin->on_pushButtonSaveSchemToFile_clicked();
}
