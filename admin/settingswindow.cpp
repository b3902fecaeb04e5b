/*
 * Runs the settings editor around two copies of the configuration, one as last saved and one being
 * edited. Operations change the edited copy and emit configChanged or updateColorScheme, from
 * which the tabs refill. save() writes the edited copy to disk, then makes it the saved one and
 * hands it to the hub. The bottom buttons that leave the window first compare the two copies and
 * may ask, so an edit must go into the edited copy to be noticed. Nearly everything beyond
 * construction expects g_mainWin to be set.
 */
#include "settingswindow.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "Logger.h"
#include "admindialogs.h"
#include "adminhub.h"
#include "keltoeegdevice.h"
#include "startwindow.h"
#include "ui_settingswindow.h"

namespace {

// A relative name, so the file is looked up in the process's current directory.
const QString kConfigFile = QStringLiteral("config.cfg");
const char *const kSchemeFilter = "Scheme file (*.schm)";

// Null when there is no hub, so callers test the result before printing.
CLogger *logger()
{
    return g_mainWin ? g_mainWin->getLogger() : nullptr;
}

// Precondition: g_mainWin is set. Only logger() tolerates a missing hub.
AdminDialogs *dialogs()
{
    return g_mainWin->dialogs();
}

} // namespace

// Both copies start from the same config, so a newly opened window has nothing unsaved. The order
// inside matters: the widgets must exist before the tabs are wired, and the tabs must be connected
// before InitUi() emits the first fill, or they would miss it.
SettingsWindow::SettingsWindow(ProgramConfig config, QWidget *parent)
    : AdminWindow(parent), ui(new Ui::SettingsWindow), m_savedConfig(config), m_editedConfig(config)
{
    ui->setupUi(this);

    // Read once here to decide whether the debug tab takes part at all; without a hub the window
    // behaves as in normal mode.
    const bool debugMode = g_mainWin && g_mainWin->m_debugMode;
    QList<BaseTab *> tabs{ui->tabMain,         ui->tabButtons,  ui->tabDialog,
                          ui->tabImageFlash,   ui->tabWin,      ui->tabClassificator,
                          ui->tabKeyboard,     ui->tabGameConfiguration, ui->tabLanguadge,
                          ui->tabEeg};
    for (BaseTab *tab : qAsConst(tabs))
        tab->setMainWin(this);
    if (CLogger *log = logger())
        log->Print("Использование режима отладки: %s\n", debugMode ? "да" : "нет");
    if (debugMode) {
        ui->tabDebug->setMainWin(this);
        // Qt calls slots in the order they were connected, so the place in this list is also the
        // tab's turn in each refill. The debug tab comes right after the classificator tab.
        tabs.insert(tabs.indexOf(ui->tabClassificator) + 1, ui->tabDebug);
    } else {
        // removeTab() takes the page out of the tab bar without deleting it, so ui->tabDebug stays
        // a valid pointer. It is left out of the list and gets neither signal.
        ui->tabWidget->removeTab(ui->tabWidget->indexOf(ui->tabDebug));
    }
    for (BaseTab *tab : qAsConst(tabs))
        connect(this, &SettingsWindow::updateColorScheme, tab, &BaseTab::updateColorScheme);
    for (BaseTab *tab : qAsConst(tabs))
        connect(this, &SettingsWindow::configChanged, tab, &BaseTab::configChanged);

    if (!debugMode) {
        // Both copies, so that they still compare equal and the next save writes the switches as 0.
        for (ProgramConfig *copy : {&m_savedConfig, &m_editedConfig}) {
            copy->eegEmulation = 0;
            copy->webServiceEmulation = 0;
            copy->classifierEmulation = 0;
            copy->ignoreElectrodeLoss = 0;
        }
    }

    // Runs after the switches are cleared, so the tabs show the cleared values.
    InitUi();
    if (m_editedConfig.eegEmulation) {
        ui->pushButtonCalibration->setEnabled(true);
        ui->pushButtonImpedance->setEnabled(true);
    }
    // A device that was already running when the window opened gets the same treatment as one that
    // connects later.
    if (g_mainWin && g_mainWin->getEegDevice() && g_mainWin->getEegDevice()->Started())
        onEegConnected();
}

SettingsWindow::~SettingsWindow()
{
    // The Ui object is a plain struct outside Qt's parent-child tree, so it needs its own delete;
    // the widgets it points to belong to this window.
    delete ui;
}

WorkScheme SettingsWindow::editedCurrentScheme()
{
    return m_editedConfig.getCurrentScheme();
}

// Passes the edited copy itself by reference, not the saved one, so a refill keeps unsaved edits
// on screen.
void SettingsWindow::InitUi()
{
    emit configChanged(m_editedConfig);
}

// The lighter follow-up: receivers get a copy of the current scheme and its index instead of the
// whole configuration.
void SettingsWindow::emitScheme()
{
    emit updateColorScheme(m_editedConfig.getCurrentScheme(), m_editedConfig.currentScheme);
}

void SettingsWindow::reloadPreview()
{
    ui->tabCustomScreenDesigner->UpdateScreenScheme();
    emit previewReloaded();
}

// The hub's operations.

void SettingsWindow::updateLanguage()
{
    // retranslateUi() rewrites the form's texts, so the tabs adjust theirs after it and InitUi()
    // comes last to put the edited values back.
    ui->retranslateUi(this);
    ui->tabMain->updateLanguage();
    ui->tabEeg->updateLanguage();
    ui->tabLanguadge->updateLanguage();
    ui->tabKeyboard->updateLanguage();
    ui->tabButtons->updateLanguage();
    ui->tabDialog->updateLanguage();
    ui->tabImageFlash->updateLanguage();
    ui->tabWin->updateLanguage();
    ui->tabClassificator->updateLanguage();
    // The debug tab is updated only in the mode in which the constructor wired it up.
    if (g_mainWin && g_mainWin->m_debugMode)
        ui->tabDebug->updateLanguage();
    ui->tabGameConfiguration->updateLanguage();
    ui->tabCustomScreenDesigner->updateLanguage();
    InitUi();
    if (CLogger *log = logger())
        log->Print("Перевод загружен\n");
}

void SettingsWindow::UpdateClassificatorsList(const QVector<ClassificatorListItem> &list, int used)
{
    ui->tabClassificator->UpdateClassificatorsList(list, used);
}

void SettingsWindow::UpdateUsedClassificators(const ClassificatorListItem &item)
{
    ui->tabClassificator->UpdateUsedClassificators(item);
}

void SettingsWindow::onEegConnected()
{
    ui->pushButtonCalibration->setEnabled(true);
    ui->pushButtonImpedance->setEnabled(true);
}

void SettingsWindow::onEegDisconnected()
{
    ui->pushButtonCalibration->setEnabled(false);
    ui->pushButtonImpedance->setEnabled(false);
}

bool SettingsWindow::CustomScreenDesignerTabIsActive()
{
    return ui->tabWidget->currentWidget() == ui->tabCustomScreenDesigner;
}

// Offers Yes or Cancel, so unlike CheckChangesInConfig() it has no path that drops edits: the
// result is true only with the two copies equal or a successful save.
bool SettingsWindow::CheckChangesInConfiguration()
{
    if (m_editedConfig == m_savedConfig)
        return true;
    const QMessageBox::StandardButton answer = dialogs()->question(
        this, tr("Внимание"),
        tr("В конфигурацию были внесены изменения, для корректной работы необходимо сохранить изменения до "
           "выполнения текущего действия.\nСохранить конфигурацию или отменить действие?"),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::NoButton);
    // Any answer other than Yes counts as Cancel and leaves the edits as they are.
    if (answer != QMessageBox::Yes)
        return false;
    return save();
}

// Saving and leaving.

bool SettingsWindow::save()
{
    // Works on a copy of the scheme; the correction takes effect only through
    // replaceCurrentScheme() below.
    WorkScheme scheme = m_editedConfig.getCurrentScheme();
    // The memory game lays its cards out in pairs.
    if ((scheme.memoryRows * scheme.memoryColumns) % 2 != 0) {
        // An odd product means both counts are odd, so lowering either by one makes it even. The
        // larger one gives way: 3 rows by 5 columns (15 cells) become 3 by 4 (12). On a tie the
        // rows shrink: 5 by 5 becomes 4 by 5.
        if (scheme.memoryColumns > scheme.memoryRows) {
            dialogs()->information(nullptr, tr("Внимание"),
                                   tr("В игре Мемори получается нечетное число ячеек. Количество колонок будет "
                                      "уменьшено на 1"));
            --scheme.memoryColumns;
        } else {
            dialogs()->information(nullptr, tr("Внимание"),
                                   tr("В игре Мемори получается нечетное число ячеек. Количество строк будет "
                                      "уменьшено на 1"));
            --scheme.memoryRows;
        }
        m_editedConfig.replaceCurrentScheme(scheme);
        // The tabs still show the old count, so they are refilled. The correction stays in the
        // edited copy even if the write below fails.
        emit configChanged(m_editedConfig);
    }
    if (CLogger *log = logger())
        log->Print("Сохранение конфигурации\n");
    // Written owner-only from creation: the files hold the account's password.
    if (!m_editedConfig.writeFile(kConfigFile)) {
        // The edits stay unsaved, so leaving still asks; the chat and game programs would start with
        // the old file while this window claimed otherwise.
        if (CLogger *log = logger())
            log->Error("Ошибка сохранения файла конфигурации\n");
        dialogs()->warning(this, tr("Внимание"), tr("Ошибка сохранения файла"));
        return false;
    }
    // Reached only after a successful write, so the saved copy, the file and the hub's
    // configuration agree from here on.
    m_savedConfig = m_editedConfig;
    g_mainWin->updateConfig(m_savedConfig);
    reloadPreview();
    dialogs()->information(nullptr, tr("Внимание"), tr("Данные сохранены"));
    return true;
}

void SettingsWindow::on_pushButtonSave_clicked()
{
    save();
}

// True means the caller may go on. Yes saves and passes on the result of save(); any other answer
// puts the saved copy back and refills the tabs, so the dropped edits also vanish from the
// widgets.
bool SettingsWindow::CheckChangesInConfig()
{
    if (m_editedConfig == m_savedConfig)
        return true;
    const QMessageBox::StandardButton answer =
        dialogs()->question(this, tr("Внимание"),
                            tr("В конфигурацию были внесены изменения, сохранить конфигурацию?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes)
        return save();
    m_editedConfig = m_savedConfig;
    emit configChanged(m_editedConfig);
    return true;
}

// The shared path of the buttons that open another window: log, settle unsaved edits, then ask the
// hub for the window. The only way to stay here is a save that was asked for and failed. A null
// logLine skips the log.
void SettingsWindow::leaveTo(const char *logLine, int windowType)
{
    if (logLine) {
        // The line is passed as an argument to "%s", so a percent sign in it would be printed as
        // it is.
        if (CLogger *log = logger())
            log->Print("%s", logLine);
    }
    if (!CheckChangesInConfig())
        return;
    g_mainWin->showNewWindow(AdminHub::WindowType(windowType));
}

void SettingsWindow::on_pushButtonInfo_clicked()
{
    leaveTo("Запуск окошка с информацией о ЭЭГ...\n", AdminHub::StartWindowType);
}

void SettingsWindow::on_pushButtonCalibration_clicked()
{
    leaveTo("Запуск калибровки...\n", AdminHub::CalibrationFormType);
}

void SettingsWindow::on_pushButtonShowExample_clicked()
{
    leaveTo("Вызов окна с примером калбировки...\n", AdminHub::PresentationFormType);
}

void SettingsWindow::on_pushButtonImpedance_clicked()
{
    leaveTo("Вызов окна с графиками...\n", AdminHub::GraphFormType);
}

void SettingsWindow::on_pushButtonChat_clicked()
{
    if (!CheckChangesInConfig())
        return;
    // Comes after the check, so chatting starts with no edits pending in this window.
    g_mainWin->startChatting();
}

void SettingsWindow::on_pushButtonExit_clicked()
{
    if (CLogger *log = logger())
        log->Print("Выход по нажатию на кнопку 'Выход' в окне админа...\n");
    if (!CheckChangesInConfig())
        return;
    // Only tells the event loop to end; this function still returns normally.
    QCoreApplication::exit(0);
}

// The scheme list and scheme files.

void SettingsWindow::on_pushButtonSaveAs_clicked()
{
    WorkScheme scheme = m_editedConfig.getCurrentScheme();
    bool ok = false;
    const QString name = dialogs()->getText(this, tr("Сохранение..."), tr("Введите имя новой схемы:"), scheme.name, &ok);
    // A cancelled dialog and an empty name both end here, with neither copy changed.
    if (!ok || name.isEmpty())
        return;
    scheme.name = name;
    // Built on the saved copy, so the file gains the new scheme, with the current scheme's edits
    // in it, and no other pending edit.
    ProgramConfig withScheme = m_savedConfig;
    withScheme.schemes.append(scheme);
    // The appended scheme becomes current: with two schemes before, the new one has index 2.
    withScheme.currentScheme = withScheme.schemes.size() - 1;
    if (!withScheme.writeFile(kConfigFile)) {
        // The new scheme stays an unsaved edit; the saved configuration and the hub keep the file's.
        m_editedConfig = withScheme;
        emit configChanged(m_editedConfig);
        if (CLogger *log = logger())
            log->Error("Ошибка сохранения файла конфигурации\n");
        dialogs()->warning(this, tr("Внимание"), tr("Ошибка сохранения файла"));
        return;
    }
    m_savedConfig = withScheme;
    m_editedConfig = m_savedConfig;
    g_mainWin->updateConfig(m_savedConfig);
    emit configChanged(m_savedConfig);
}

void SettingsWindow::on_pushButtonLoadSchemFromFile_clicked()
{
    const QString path =
        dialogs()->getOpenFileName(this, QStringLiteral("Open scheme file"), QString(), QLatin1String(kSchemeFilter));
    if (path.isEmpty())
        return;
    WorkScheme scheme;
    // Read into a local scheme first, so a file that cannot be read leaves the scheme list
    // untouched.
    if (!scheme.readFromFile(path)) {
        dialogs()->warning(this, tr("Внимание"), tr("Ошибка чтения файла"));
        return;
    }
    // Goes into the edited copy only; the configuration file gets the scheme at the next save.
    m_editedConfig.schemes.append(scheme);
    m_editedConfig.currentScheme = m_editedConfig.schemes.size() - 1;
    emit configChanged(m_editedConfig);
}

// Exports the scheme as edited, unsaved changes included, and touches neither copy of the
// configuration.
void SettingsWindow::on_pushButtonSaveSchemToFile_clicked()
{
    const WorkScheme scheme = m_editedConfig.getCurrentScheme();
    QString path = dialogs()->getSaveFileName(this, QStringLiteral("Save scheme file"), scheme.name,
                                              QLatin1String(kSchemeFilter));
    if (path.isEmpty())
        return;
    // The name "a" becomes "a.schm", while "a.SCHM" stays as typed because case is ignored.
    if (!path.endsWith(QLatin1String(".schm"), Qt::CaseInsensitive))
        path += QLatin1String(".schm");
    if (!scheme.writeToFile(path))
        dialogs()->warning(this, tr("Внимание"), tr("Ошибка сохранения файла"));
}

void SettingsWindow::on_pushButtonDelShceme_clicked()
{
    // At least one scheme must remain, because the current scheme is what the tabs show and edit.
    if (m_editedConfig.schemes.size() < 2) {
        dialogs()->warning(this, tr("Внимание"), tr("Не могу удалить последнюю схему!"));
        return;
    }
    if (dialogs()->question(this, tr("Внимание"), tr("Действительно удалить выбранную схему?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    const int index = m_editedConfig.currentScheme;
    if (index < 0) {
        m_editedConfig.currentScheme = 0;
    } else {
        // The scheme before the removed one becomes current: deleting index 2 of 0 to 2 selects 1.
        // Deleting index 0 keeps 0, which is now the former second scheme.
        if (index < m_editedConfig.schemes.size())
            m_editedConfig.schemes.removeAt(index);
        m_editedConfig.currentScheme = index == 0 ? 0 : index - 1;
    }
    emit configChanged(m_editedConfig);
}

// Renames without emitting configChanged, so the tabs are not refilled by it. An index past the
// end is ignored.
void SettingsWindow::on_SchemeTextChange(unsigned int index, QString name)
{
    if (index < unsigned(m_editedConfig.schemes.size()))
        m_editedConfig.schemes[int(index)].name = name;
}

void SettingsWindow::on_SchemeNumberChange(int index)
{
    // Stored as given, so the caller must pass a position in the scheme list; the refill then
    // shows that scheme's values.
    m_editedConfig.currentScheme = index;
    emit configChanged(m_editedConfig);
}

void SettingsWindow::on_pushButtonStimulPicture_clicked()
{
    WorkScheme scheme = m_editedConfig.getCurrentScheme();
    const QString path = dialogs()->getOpenFileName(this, tr("Выберите картинку"), scheme.flashPicturePath,
                                                    QStringLiteral("Image Files (*.png *.jpg *.bmp)"));
    if (path.isEmpty())
        return;
    dialogs()->information(nullptr, tr("Внимание"),
                           tr("Графический файл должен находиться в одной папке с исполняемым."));
    // Only the file name is kept, "/pictures/a.png" becoming "a.png", which is why the message
    // asks for the file to lie beside the executable. Nothing is copied here.
    scheme.flashPicturePath = QFileInfo(path).fileName();
    m_editedConfig.replaceCurrentScheme(scheme);
    emitScheme();
}

// The defaults go to the tabs, then to disk through save(), and the language follows last because
// the reset may have changed it. The language switch runs whether or not the save succeeded.
void SettingsWindow::on_pb_ResetToDefault_clicked()
{
    m_editedConfig.MakeDefault(false);
    emit configChanged(m_editedConfig);
    ui->tabEeg->resetElectrodeList();
    save();
    g_mainWin->updateLanguage(m_editedConfig.language);
    updateLanguage();
}

void SettingsWindow::on_comboLanguadge_currentIndexChanged(int language)
{
    // Stops a call that brings the language already in use, so updateLanguage(), which refills the
    // tabs, does not run again for it.
    if (language == m_editedConfig.language)
        return;
    m_editedConfig.language = language;
    // retranslateUi() uses whatever translation is installed when it runs, so the hub switches
    // before this window updates its texts. The choice applies at once but stays an unsaved edit.
    g_mainWin->updateLanguage(language);
    updateLanguage();
}

void SettingsWindow::on_pb_ShowUserGuide_clicked()
{
    StartWindow::ShowUserGuide();
}

// Connected by its name through setupUi(), so renaming the slot or the tab widget would silently
// cut the link.
void SettingsWindow::on_tabWidget_currentChanged(int index)
{
    // Compares the page and not a number, since removing the debug tab can shift the positions of
    // others.
    if (ui->tabWidget->widget(index) == ui->tabCustomScreenDesigner)
        reloadPreview();
}
