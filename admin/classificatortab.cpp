#include "classificatortab.h"

#include "ui_classificatortab.h"

#include <QCursor>
#include <QMenu>

#include "adminhub.h"
#include "ccontextmenuaction.h"
#include "cclassificatorlistwidgetdelegate.h"
#include "classificatorrow.h"
#include "datanetworkworker.h"
#include "programconfig.h"
#include "settingswindow.h"

using Delegate = CClassificatorListWidgetDelegate;

ClassificatorTab::ClassificatorTab(QWidget *parent) : BaseTab(parent), ui(new Ui::ClassificatorTab)
{
    // The slots are bound before the window pointer is given: the combo box's first entry must not
    // reach it.
    Filling filling(this);
    ui->setupUi(this);
    ui->lw_AvailableClassificators->setItemDelegate(new Delegate(ui->lw_AvailableClassificators));
    ui->comboBoxChatIp->show();
    ui->lineEditClientIpAndroid->hide();
    ui->lineEditClassificatorIp->setValidator(ClassificatorRow::newAddressValidator(ui->lineEditClassificatorIp));
    ui->comboBoxChatIp->addItems(DataNetworkWorker::getAllHostAddresses());
}

ClassificatorTab::~ClassificatorTab()
{
    delete ui;
}

void ClassificatorTab::setConfig(ProgramConfig &conf)
{
    Filling filling(this);
    // An address not on this machine shows the first one and stays stored until an entry is picked.
    const int entry = ui->comboBoxChatIp->findText(conf.clientAddress, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui->comboBoxChatIp->setCurrentIndex(entry < 0 ? 0 : entry);
    ui->lineEditClassificatorIp->setText(conf.classifierAddress);
    ui->spinBoxClassifPort->setValue(conf.classifierPort);
    ui->spinBoxChatPort->setValue(conf.clientPort);
    ui->checkBoxUseHTTP->setChecked(conf.useHttp != 0);
    ui->lineEditClassificatorParams->setText(conf.classifierParameters);
}

void ClassificatorTab::UpdateClassificatorsList(const QVector<ClassificatorListItem> &list, int row)
{
    QListWidget *rows = ui->lw_AvailableClassificators;
    if (row < 0)
        row = rows->currentRow();
    rows->clear();
    for (const ClassificatorListItem &classifier : list) {
        auto *item = new QListWidgetItem(ClassificatorRow::text(classifier));
        item->setData(Delegate::UsedRole, 0);
        item->setData(Delegate::UrlRole, classifier.url);
        item->setData(Delegate::CalibratedRole, ClassificatorRow::calibrated(classifier) ? 1 : 0);
        if (ClassificatorRow::disabled(classifier))
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        rows->addItem(item);
    }
    if (row < 0 || row >= rows->count())
        row = rows->count() > 0 ? 0 : -1;
    // A classifier that never answered is not chosen behind the operator's back: the next calibration
    // then goes to the default address.
    if (row >= 0 && !(rows->item(row)->flags() & Qt::ItemIsEnabled))
        row = -1;
    rows->setCurrentRow(row);
}

void ClassificatorTab::UpdateUsedClassificators(const ClassificatorListItem &used)
{
    QListWidget *rows = ui->lw_AvailableClassificators;
    for (int i = 0; i < rows->count(); ++i) {
        QListWidgetItem *item = rows->item(i);
        const bool mark = item->data(Delegate::UrlRole).toString() == used.url
                          && item->data(Delegate::CalibratedRole).toInt() != 0;
        item->setData(Delegate::UsedRole, mark ? 1 : 0);
    }
}

void ClassificatorTab::updateLanguage()
{
    Filling filling(this);
    ui->retranslateUi(this);
}

void ClassificatorTab::on_comboBoxChatIp_currentIndexChanged(int index)
{
    if (m_filling || index < 0)
        return;
    m_mainWin->on_comboBoxChatIp_currentIndexChanged(ui->comboBoxChatIp->itemText(index));
}

void ClassificatorTab::on_lineEditClientIpAndroid_editingFinished()
{
    if (!m_filling)
        m_mainWin->on_comboBoxChatIp_currentIndexChanged(ui->lineEditClientIpAndroid->text());
}

void ClassificatorTab::on_lineEditClassificatorIp_textChanged(const QString &text)
{
    if (!m_filling)
        m_mainWin->on_lineEditClassificatorIp_textChanged(text);
}

void ClassificatorTab::on_spinBoxClassifPort_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_spinBoxClassifPort_valueChanged(value);
}

void ClassificatorTab::on_spinBoxChatPort_valueChanged(int value)
{
    if (!m_filling)
        m_mainWin->on_spinBoxChatPort_valueChanged(value);
}

void ClassificatorTab::on_checkBoxUseHTTP_stateChanged(int state)
{
    if (!m_filling)
        m_mainWin->on_checkBoxUseHTTP_stateChanged(state);
}

void ClassificatorTab::on_lineEditClassificatorParams_textChanged(const QString &text)
{
    if (!m_filling)
        m_mainWin->on_lineEditClassificatorParams_textChanged(text);
}

void ClassificatorTab::on_lw_AvailableClassificators_currentRowChanged(int currentRow)
{
    // Also while filling: clearing and refilling the list moves the hub's choice with it.
    if (g_mainWin)
        g_mainWin->m_selectedClassificatorIndex = currentRow;
}

void ClassificatorTab::on_lw_AvailableClassificators_customContextMenuRequested(const QPoint &)
{
    const int row = ui->lw_AvailableClassificators->currentRow();
    if (row < 0 || !g_mainWin)
        return;
    if (!g_mainWin->CanBeSavedByUsedClassificator(row))
        return;
    if (!(ui->lw_AvailableClassificators->item(row)->flags() & Qt::ItemIsEnabled))
        return;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(new CContextMenuAction(QStringLiteral("Использовать при работе в чате"),
                                           CContextMenuAction::UseInChat, row, menu));
    menu->popup(QCursor::pos());
}
