/*
 * Edits one custom screen at a time: m_info holds the grid, m_cells the cells, and changes to
 * either are written to the file at CUSTOM_SCREEN_PATH. Loading or creating a screen ends in
 * showCurrent, which reloads the QML document; a short timer then runs initQml, which pushes grid,
 * look and cells into the new root. A click in the preview opens the cell editor through
 * OnButtonClicked, and the edited cell returns through OnUpdateButtonFromEditor to list, preview
 * and file. A second timer drives the flashing. m_cellCount must match the grid before cells are
 * filled in or looked up.
 */
#include "customscreendesignertab.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSet>
#include <QSpacerItem>
#include <QUrl>

#include "Logger.h"
#include "adminhub.h"
#include "admindialogs.h"
#include "editcustombuttondialog.h"
#include "createorchangecustomscreendialog.h"
#include "graphicalparamsupdater.h"
#include "programconfig.h"
#include "qmlrootcall.h"
#include "storefiles.h"

QString CustomScreenDesignerTab::CUSTOM_SCREEN_PATH;

namespace {

const char *const kPreviewUrl = "qrc:/QML/customscreendesigner.qml";

// The saved scheme, read afresh each time: the settings window may have saved a new one.
WorkScheme savedScheme()
{
    // Without a hub or a configuration the preview falls back to a default scheme, so callers need
    // no check.
    if (!g_mainWin || !g_mainWin->getConfig())
        return WorkScheme();
    return g_mainWin->getConfig()->getCurrentScheme();
}

AdminDialogs *dialogs()
{
    return g_mainWin ? g_mainWin->dialogs() : nullptr;
}

// Shows nothing when there is no dialog service. The text is translated in the tab's context,
// since a free function has none of its own.
void warn(QWidget *parent, const QString &text)
{
    if (AdminDialogs *service = dialogs())
        service->warning(parent, CustomScreenDesignerTab::tr("Внимание"), text);
}

} // namespace

void Ui_CustomScreenDesignerTab::setupUi(QWidget *tab)
{
    if (tab->objectName().isEmpty())
        tab->setObjectName(QStringLiteral("CustomScreenDesignerTab"));
    tab->resize(762, 608);
    // Five columns: the stretching spacers in columns 0 and 4 keep the three buttons centred, and
    // the label and the preview span all five.
    gridLayout = new QGridLayout(tab);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    horizontalSpacerLeft = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayout->addItem(horizontalSpacerLeft, 0, 0);
    pb_Create = new QPushButton(tab);
    // The object name is part of the wiring: connectSlotsByName ties on_pb_Create_clicked to the
    // child called pb_Create, and likewise for pb_Edit and pb_Load. Renaming one side alone leaves
    // the button dead.
    pb_Create->setObjectName(QStringLiteral("pb_Create"));
    gridLayout->addWidget(pb_Create, 0, 1);
    pb_Edit = new QPushButton(tab);
    pb_Edit->setObjectName(QStringLiteral("pb_Edit"));
    gridLayout->addWidget(pb_Edit, 0, 2);
    pb_Load = new QPushButton(tab);
    pb_Load->setObjectName(QStringLiteral("pb_Load"));
    gridLayout->addWidget(pb_Load, 0, 3);
    horizontalSpacerRight = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayout->addItem(horizontalSpacerRight, 0, 4);
    l_CurrentScreenName = new QLabel(tab);
    l_CurrentScreenName->setObjectName(QStringLiteral("l_CurrentScreenName"));
    l_CurrentScreenName->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(l_CurrentScreenName, 1, 0, 1, 5);
    qw_QML = new QQuickWidget(tab);
    qw_QML->setObjectName(QStringLiteral("qw_QML"));
    qw_QML->setResizeMode(QQuickWidget::SizeRootObjectToView);
    qw_QML->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout->addWidget(qw_QML, 2, 0, 1, 5);
    retranslateUi(tab);
}

// Leaves out the label with the screen's name, which setLabel fills from m_info; a language change
// therefore needs both.
void Ui_CustomScreenDesignerTab::retranslateUi(QWidget *tab)
{
    tab->setWindowTitle(CustomScreenDesignerTab::tr("Дизайнер кастомных экранов"));
    pb_Create->setText(CustomScreenDesignerTab::tr("Создать новый"));
    pb_Edit->setText(CustomScreenDesignerTab::tr("Изменить"));
    pb_Load->setText(CustomScreenDesignerTab::tr("Загрузить из файла"));
}

CustomScreenDesignerTab::CustomScreenDesignerTab(QWidget *parent)
    : QWidget(parent), m_form(std::make_unique<Ui_CustomScreenDesignerTab>())
{
    m_form->setupUi(this);
    setLabel();
    // Must come after setupUi, as it looks for the named children that exist by then.
    QMetaObject::connectSlotsByName(this);

    m_qmlInitTimer = new QTimer(this);
    m_qmlInitTimer->setObjectName(QStringLiteral("qmlInitTimer"));
    m_qmlInitTimer->setSingleShot(true);
    m_qmlInitTimer->setTimerType(Qt::PreciseTimer);
    m_qmlInitTimer->setInterval(50);
    connect(m_qmlInitTimer, &QTimer::timeout, this, [this] {
        if (CLogger *log = logger())
            log->Print("Инициализация QML в дизайнере кастомных экранов\n");
        initQml();
    });
    m_flashTimer = new QTimer(this);
    m_flashTimer->setObjectName(QStringLiteral("flashTimer"));
    m_flashTimer->setTimerType(Qt::PreciseTimer);
    // One tick of onMainTimer; the scheme's show and hide times are counted in these ticks.
    m_flashTimer->setInterval(10);
    connect(m_flashTimer, &QTimer::timeout, this, &CustomScreenDesignerTab::onMainTimer);

    // Taken once, so a later change of the process's current directory does not move the screens
    // folder or the pictures.
    m_workingDir = QDir::currentPath();
    m_screensFolder = CustomScreenFile::screensFolder(m_workingDir);
    const QString path = m_screensFolder + QDir::separator() + CustomScreenFile::defaultScreenName();
    CUSTOM_SCREEN_PATH = path;
    // QFileInfo::exists is false for a link whose target is gone, so links are tested as well.
    // Such a link counts as an existing file that could not be read, not as a missing one.
    const bool exists = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    const CustomScreenFile::ReadResult result = exists ? Load(path) : CustomScreenFile::ReadResult();
    if (!exists || !result.usable()) {
        // The default screen is shown and edited; its file is written with the first change. A file
        // that could not be read is set aside before that write, never overwritten.
        if (!QDir().mkpath(m_screensFolder)) {
            if (CLogger *log = logger())
                log->WarningText(QStringLiteral("Cannot create the screens folder %1\n").arg(m_screensFolder));
        }
        // Recorded here because Load returns before it touches any member when the result is not
        // usable.
        if (exists)
            m_setAsidePending = path;
        m_info = CustomScreenInfo();
        m_cells.clear();
        CreateButtons(0, m_info.rows * m_info.columns);
        showCurrent(path);
    }
    // A missing default file is a normal first start and gets no message; one that exists but was
    // not read whole does.
    if (exists && result.status != CustomScreenFile::ReadResult::Read)
        sayReadFailure(path, result);
    m_flashTimer->start();
}

CustomScreenDesignerTab::~CustomScreenDesignerTab()
{
    m_flashTimer->stop();
    m_qmlInitTimer->stop();
    // Deleted while the tab's members still exist, because the editor's signal runs a slot that
    // uses them.
    DeleteEditCustomButtonDialog();
}

CLogger *CustomScreenDesignerTab::logger() const
{
    return g_mainWin ? g_mainWin->getLogger() : nullptr;
}

// Null while no QML document is loaded, so callers that use the root directly must check it.
QQuickItem *CustomScreenDesignerTab::previewRoot() const
{
    return m_form->qw_QML->rootObject();
}

// Cuts the folder and one separator: with /work/screens (13 characters), /work/screens/a.xml gives
// a.xml. The path must start with m_screensFolder as spelled there, as this is not checked. A
// subfolder stays part of the name.
QString CustomScreenDesignerTab::screenNameOf(const QString &path) const
{
    return path.mid(m_screensFolder.length() + 1);
}

void CustomScreenDesignerTab::setLabel()
{
    m_form->l_CurrentScreenName->setText(tr("Экран: %1").arg(m_info.name));
}

void CustomScreenDesignerTab::updateLanguage()
{
    // Default captions made by CreateButtons are already data of the screen, so they keep the
    // language they were made in.
    m_form->retranslateUi(this);
    setLabel();
    if (m_editor)
        m_editor->updateLanguage();
}

// Appends cells for the ids from `from` up to but not including `to`; equal bounds add none. Ids
// count from 0 and captions from 1, so id 0 is shown as #1. Ids already present are not looked
// for, which is left to the callers.
void CustomScreenDesignerTab::CreateButtons(int from, int to)
{
    for (int i = from; i < to; ++i) {
        CCustomButton cell;
        cell.id = i;
        cell.caption = tr("Кнопка #%1").arg(i + 1);
        cell.message = tr("Сообщение будет отображено при нажатии на кнопку #%1").arg(i + 1);
        m_cells.append(cell);
    }
}

// Works from m_cellCount, which must be set first. In a grid of 2 x 3 with cells 0, 1 and 4, the
// cells 2, 3 and 5 are added at the end, so the list is not in id order afterwards. Cells beyond
// the grid are left in place.
void CustomScreenDesignerTab::fillMissingPlaces()
{
    QSet<int> named;
    for (const CCustomButton &cell : qAsConst(m_cells))
        named.insert(cell.id);
    for (int id = 0; id < m_cellCount; ++id) {
        if (!named.contains(id))
            CreateButtons(id, id + 1);
    }
}

int CustomScreenDesignerTab::indexOfCell(int id) const
{
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_cells.at(i).id == id)
            return i;
    }
    return -1;
}

// With ids 3, 5, 3 in the list, index 0 is shown and index 2 is not, as id 3 is found at 0. This
// sorts out duplicates alone; an id beyond the grid passes, so callers that care test the range
// themselves.
bool CustomScreenDesignerTab::isShownCell(int index) const
{
    return indexOfCell(m_cells.at(index).id) == index;
}

int CustomScreenDesignerTab::editableIndex(int id) const
{
    if (id < 0 || id >= m_cellCount)
        return -1;
    return indexOfCell(id);
}

bool CustomScreenDesignerTab::Save(const QString &path, bool *refused)
{
    if (refused)
        *refused = false;
    CLogger *log = logger();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (log)
            log->WarningText(QStringLiteral("Cannot create the folder of the screen file %1\n").arg(path));
        return false;
    }
    // A newly created screen arrives here with its list emptied by OnScreenSelected and gets its
    // default cells now.
    if (m_cells.isEmpty())
        CreateButtons(0, m_info.rows * m_info.columns);
    QString why;
    // A trial run before the disk is touched: an empty result means the content cannot be written
    // as XML, and the file and any pending set-aside stay as they are.
    if (CustomScreenFile::toXml(m_info, m_cells, {}, &why).isEmpty()) {
        if (log)
            log->WarningText(QStringLiteral("Cannot save the screen file %1: %2\n").arg(path, why));
        if (refused)
            *refused = true;
        return false;
    }
    if (!m_setAsidePending.isEmpty() && m_setAsidePending == path) {
        // Nothing to keep when it has gone meanwhile (or was a link to nothing).
        if (QFileInfo::exists(path)) {
            const QString aside = StoreFiles::freeNameBeside(path, QStringLiteral(".broken"));
            // A copy and not a rename, so the file stays under its own name until the write. If
            // the copy fails, the save stops here and the old content remains.
            if (!QFile::copy(path, aside)) {
                if (log)
                    log->WarningText(QStringLiteral("Cannot set the screen file %1 aside as %2; it is not overwritten\n")
                                         .arg(path, aside));
                return false;
            }
            if (log)
                log->PrintText(QStringLiteral("The screen file %1 was not read whole; its old content is kept as %2\n")
                                   .arg(path, aside));
        }
        // Cleared before the write, so when the write fails and is tried again, no second copy is
        // made.
        m_setAsidePending.clear();
    }
    if (!CustomScreenFile::write(path, m_info, m_cells, {}, log))
        return false;
    // Path, name and label change after a successful write; a failed save leaves them to the
    // caller.
    CUSTOM_SCREEN_PATH = path;
    m_info.name = screenNameOf(path);
    setLabel();
    // The save may have added a file, so the editor's list of screens is read again.
    if (m_editor)
        m_editor->UpdateScreensList();
    return true;
}

// Tells the two failures apart: a text that the format cannot hold, which the operator has to
// change, and a failed write, where the change stays in memory and goes out with the next save.
bool CustomScreenDesignerTab::saveOrSay(const QString &path, QWidget *boxParent)
{
    bool refused = false;
    if (Save(path, &refused))
        return true;
    if (refused) {
        warn(boxParent, tr("Текст кнопки содержит символ, который нельзя записать в файл экрана. Файл не изменён:\n%1")
                            .arg(path));
        return false;
    }
    warn(boxParent, tr("Не удалось записать экран в файл:\n%1\nИзменение сохранено в дизайнере и будет записано "
                       "при следующем изменении.")
                        .arg(path));
    return false;
}

CustomScreenFile::ReadResult CustomScreenDesignerTab::Load(const QString &path)
{
    CustomScreenFile::ReadOptions options;
    options.cellDefaults = CCustomButton();
    // Cells with a repeated id are kept in the list, so the next save writes them back instead of
    // dropping them from the file.
    options.skipDuplicateIds = false;
    options.logger = logger();
    CustomScreenFile::ReadResult result = CustomScreenFile::read(path, m_info, options);
    if (!result.usable())
        return result;
    m_info = result.info;
    m_cells = result.cells;
    // A file read in part is shown but marked, so that Save copies it before overwriting. One read
    // whole clears an older mark.
    m_setAsidePending = result.status == CustomScreenFile::ReadResult::Read ? QString() : path;
    showCurrent(path);
    return result;
}

void CustomScreenDesignerTab::sayReadFailure(const QString &path, const CustomScreenFile::ReadResult &result)
{
    using R = CustomScreenFile::ReadResult;
    switch (result.status) {
    case R::Read:
        return;
    case R::XmlError:
        warn(this, tr("Файл экрана %1 прочитан не полностью: ошибка XML в строке %2, столбце %3.\n"
                      "Показано то, что прочитано до ошибки. Перед первым изменением файл будет сохранён "
                      "рядом с расширением .broken.")
                       .arg(path)
                       .arg(result.errorLine)
                       .arg(result.errorColumn));
        return;
    case R::GridTooLarge:
        warn(this, tr("Файл экрана %1 не открыт: в нём больше %2 строк или столбцов.")
                       .arg(path)
                       .arg(CustomScreenFile::MAX_GRID_SIDE));
        return;
    case R::Unreadable:
        warn(this, tr("Файл экрана %1 не удалось прочитать.").arg(path));
        return;
    }
}

void CustomScreenDesignerTab::showCurrent(const QString &path)
{
    // Must precede fillMissingPlaces, which fills up to this count.
    m_cellCount = m_info.rows * m_info.columns;
    fillMissingPlaces();
    CUSTOM_SCREEN_PATH = path;
    // The name follows the file's place in the folder, whatever name m_info carried before.
    m_info.name = screenNameOf(path);
    setLabel();
    // Cuts clicks from the outgoing root; initQml connects the new one.
    if (QQuickItem *root = previewRoot())
        disconnect(root, SIGNAL(buttonClicked(int)), this, SLOT(OnButtonClicked(int)));
    UpdateScreenScheme();
}

void CustomScreenDesignerTab::closeCellEditor()
{
    // Also when hidden: its close question comes before a hidden edit is dropped.
    if (m_editor)
        m_editor->close();
}

// The next click then builds a new editor, so none of the former screen's state is carried over.
void CustomScreenDesignerTab::DeleteEditCustomButtonDialog()
{
    delete m_editor.data();
    m_editor = nullptr;
}

void CustomScreenDesignerTab::UpdateScreenScheme()
{
    closeCellEditor();
    // Forgotten so that initQml accepts the root that comes next.
    m_initialisedRoot = nullptr;
    m_form->qw_QML->setSource(QUrl(QString::fromLatin1(kPreviewUrl)));
    // Starting a running single-shot timer begins its 50 ms again, so several reloads in quick
    // succession end in one initQml.
    m_qmlInitTimer->start();
}

void CustomScreenDesignerTab::initQml()
{
    QQuickItem *root = previewRoot();
    // Nothing to do when the document gave no root, or when this root already has its grid.
    if (!root || root == m_initialisedRoot)
        return;
    m_initialisedRoot = root;
    connect(root, SIGNAL(buttonClicked(int)), this, SLOT(OnButtonClicked(int)), Qt::UniqueConnection);
    // Builds the grid first; the calls below address its buttons by id.
    callQmlRoot(root, "init_custom",
                {m_info.rows, m_info.columns, m_info.buttonWidth, m_info.buttonHeight, m_info.screenOffsetX,
                 m_info.screenOffsetY});
    callQmlRoot(root, "changeConnectionState", {-1});
    WorkScheme scheme = savedScheme();
    GraphicalParamsUpdater::customWin(scheme, root);
    for (int id = 0; id < m_cellCount; ++id)
        callQmlRoot(root, "hideButton", {id});
    // The first cell with an id is drawn and later ones are skipped, otherwise the last duplicate
    // would win in the preview while edits went to the first.
    for (int i = 0; i < m_cells.size(); ++i) {
        if (isShownCell(i))
            UpdateButton(m_cells.at(i));
    }
    // The opacity is kept as text: "0.5" gives 0.5, and text that is not a number gives 0.
    callQmlRoot(root, "setButtonImageOpacity", {m_info.imagesOpacity.toDouble()});
}

void CustomScreenDesignerTab::UpdateButton(const CCustomButton &button)
{
    QQuickItem *root = previewRoot();
    // A change made while no root is there is not lost: initQml draws from m_cells later.
    if (!root)
        return;
    const QString picture = CustomScreenFile::pictureUrl(m_workingDir, button.picture, logger());
    const QString flashed = CustomScreenFile::pictureUrl(m_workingDir, button.flashedPicture, logger());
    callQmlRoot(root, "setButton", {button.id, button.caption, picture, flashed, 0});
    // Hidden cells show in the disabled look and stay clickable.
    callQmlRoot(root, "forcedSetButtonState", {button.id, button.visible ? 0 : 2});
}

void CustomScreenDesignerTab::showButton(int id)
{
    callQmlRoot(previewRoot(), "showBtn", {id});
}

void CustomScreenDesignerTab::flashButtons(const QList<int> &ids)
{
    QQuickItem *root = previewRoot();
    for (const int id : ids)
        callQmlRoot(root, "flashBtn", {id});
}

void CustomScreenDesignerTab::unFlashAllButtons()
{
    callQmlRoot(previewRoot(), "unFlashAllBtns");
}

// Takes the next step of the flashing order: one cell in single mode, otherwise one row or column.
// A used-up queue is refilled for the current grid. False means there was nothing to take. True
// with an empty group is a stale entry: after a change from 3 x 3 to 2 x 2 a queued cell 7 is not
// below 4, and that step passes dark.
bool CustomScreenDesignerTab::nextGroup(QList<int> &group)
{
    const int rows = m_info.rows;
    const int columns = m_info.columns;
    if (m_info.singleFlashingMode) {
        if (m_singleQueue.isEmpty())
            Utility::fillIDsToCheck(m_singleQueue, rows, columns, 1, m_lastCell);
        if (m_singleQueue.isEmpty())
            return false;
        m_lastCell = m_singleQueue.takeFirst().id;
        // An id left from a larger grid lights nothing.
        if (m_lastCell < m_cellCount)
            group.append(m_lastCell);
        return true;
    }
    if (m_rowColQueue.isEmpty())
        Utility::fillRCToCheck(m_rowColQueue, rows, columns, 1, 0, m_lastRowCol);
    if (m_rowColQueue.isEmpty())
        return false;
    m_lastRowCol = m_rowColQueue.takeFirst();
    // A row or column left from a larger grid lights nothing (its numbers would name other cells here).
    if (m_lastRowCol.row < rows && m_lastRowCol.col < columns)
        Utility::rowColToIdList(m_lastRowCol.row, m_lastRowCol.col, rows, columns, group);
    return true;
}

// With a show time of 10 and a hide time of 5, a group is lit at tick 1 and stays lit through tick
// 9, ticks 10 to 14 are dark, and tick 15 sets the count back to 0, so the next tick lights the
// next group.
void CustomScreenDesignerTab::onMainTimer()
{
    ++m_tick;
    // Read on each tick, so newly saved times take effect without a restart of the timer.
    const WorkScheme scheme = savedScheme();
    const int flash = scheme.showTime;
    const int pause = scheme.hideTime;
    if (m_tick < flash) {
        if (m_groupDue) {
            unFlashAllButtons();
            QList<int> group;
            if (nextGroup(group)) {
                flashButtons(group);
                // One group per show phase. If nextGroup found none, the flag stays set and the
                // next tick tries again.
                m_groupDue = false;
            }
        }
    } else if (m_tick < flash + pause) {
        unFlashAllButtons();
        m_groupDue = true;
    } else {
        // With no hide time the middle branch cannot be reached, so the group is put out here and
        // the next one made due; otherwise the first group would stay lit for good.
        if (pause == 0) {
            unFlashAllButtons();
            m_groupDue = true;
        }
        m_tick = 0;
    }
}

void CustomScreenDesignerTab::OnButtonClicked(int id)
{
    const int index = editableIndex(id);
    if (index < 0)
        return;
    showButton(id);
    // Stands for "no place to restore", used when the editor is new or was hidden.
    QPoint position(-1, -1);
    if (m_editor) {
        if (m_editor->isVisible())
            position = m_editor->pos();
        m_editor->close();
    } else {
        m_editor = new EditCustomButtonDialog(this, m_screensFolder);
        // Direct, so the slot has finished by the time close() returns; the second lookup below
        // relies on that.
        connect(m_editor.data(), &EditCustomButtonDialog::UpdateButton, this,
                &CustomScreenDesignerTab::OnUpdateButtonFromEditor, Qt::DirectConnection);
    }
    // The close above may have saved the cell edited before, and with it changed the list.
    const int current = editableIndex(id);
    // The editor is held by a QPointer and may itself have gone during the close.
    if (!m_editor || current < 0)
        return;
    m_editor->UpdateScreensList();
    m_editor->SetButton(m_cells.at(current));
    m_editor->showNormal();
    m_editor->activateWindow();
    if (position.x() != -1 && position.y() != -1)
        m_editor->move(position);
}

void CustomScreenDesignerTab::OnUpdateButtonFromEditor(CCustomButton button)
{
    // The grid may have changed since the editor was opened; a cell no longer on it is dropped.
    const int index = editableIndex(button.id);
    if (index < 0)
        return;
    m_cells[index] = button;
    UpdateButton(button);
    showButton(button.id);
    QWidget *boxParent = m_editor && m_editor->isVisible() ? static_cast<QWidget *>(m_editor.data()) : this;
    // The result is not needed: the operator has been told, and the changed cell stays in m_cells
    // for the next save.
    saveOrSay(CUSTOM_SCREEN_PATH, boxParent);
    // Returns at the first visible cell on the grid, so the warning below is reached when there is
    // none. Cells beyond the grid and repeated ids do not count, as they are not drawn.
    for (int i = 0; i < m_cells.size(); ++i) {
        const CCustomButton &cell = m_cells.at(i);
        if (cell.id >= 0 && cell.id < m_cellCount && cell.visible && isShownCell(i))
            return;
    }
    if (AdminDialogs *service = dialogs())
        service->warning(boxParent, tr("Все кнопки скрыты"), tr("Все кнопки на экране скрыты!"));
}

void CustomScreenDesignerTab::on_pb_Create_clicked()
{
    // Closed before anything else, since closing may save the cell in hand, and that has to go to
    // the screen that is still current.
    closeCellEditor();
    AdminDialogs *service = dialogs();
    if (!service)
        return;
    CreateOrChangeCustomScreenDialog dialog(CustomScreenInfo(), true, this);
    // Direct, because the dialog reads its ok flag right after the emit.
    connect(&dialog, &CreateOrChangeCustomScreenDialog::ScreenSelected, this,
            &CustomScreenDesignerTab::OnScreenSelected, Qt::DirectConnection);
    service->exec(&dialog);
}

void CustomScreenDesignerTab::on_pb_Edit_clicked()
{
    closeCellEditor();
    AdminDialogs *service = dialogs();
    if (!service)
        return;
    // Works on a copy of m_info, so cancelling leaves the screen unchanged.
    CreateOrChangeCustomScreenDialog dialog(m_info, false, this);
    connect(&dialog, &CreateOrChangeCustomScreenDialog::ScreenSelected, this,
            &CustomScreenDesignerTab::OnScreenSelected, Qt::DirectConnection);
    service->exec(&dialog);
}

void CustomScreenDesignerTab::OnScreenSelected(CustomScreenInfo info, bool isCreation, bool *ok)
{
    // cleanPath resolves ".." in the text: for /work/screens the name ../a.xml becomes /work/a.xml
    // and is refused. The slash added in the comparison also keeps out a neighbour such as
    // /work/screens2.
    const QString path = QDir::cleanPath(m_screensFolder + QLatin1Char('/') + info.name);
    // The name comes from the dialog or the file read; a name leading elsewhere is never written.
    if (info.name.isEmpty() || !path.startsWith(QDir::cleanPath(m_screensFolder) + QLatin1Char('/'))) {
        if (CLogger *log = logger())
            log->WarningText(QStringLiteral("Screen name \"%1\" refused: it leads outside %2\n")
                                 .arg(info.name, m_screensFolder));
        warn(this, tr("Недопустимое имя экрана: %1").arg(info.name));
        if (ok)
            *ok = false;
        return;
    }
    const QString nativePath = QDir::toNativeSeparators(path);
    if (isCreation) {
        // Without a dialog service the answer counts as No, so an existing file is not replaced
        // unasked.
        if (QFileInfo::exists(nativePath)) {
            AdminDialogs *service = dialogs();
            const QMessageBox::StandardButton answer = service
                ? service->question(this, tr("Файл уже существует"),
                                    tr("Файл экрана с таким названием уже существует, заменить его?"),
                                    QMessageBox::Yes | QMessageBox::No)
                : QMessageBox::No;
            if (answer != QMessageBox::Yes) {
                if (ok)
                    *ok = false;
                return;
            }
        }
        // A new screen takes over no cells; the empty list makes Save create the default ones.
        m_cells.clear();
        DeleteEditCustomButtonDialog();
    }
    m_info = info;
    // The list grows to the new grid and never shrinks: cells beyond it come back when it grows again.
    m_cellCount = m_info.rows * m_info.columns;
    if (!m_cells.isEmpty())
        fillMissingPlaces();
    // A new screen starts fresh; the old file's remains are no reason to set this one aside.
    if (isCreation || m_setAsidePending != nativePath)
        m_setAsidePending.clear();
    CUSTOM_SCREEN_PATH = nativePath;
    // After a good save the file is read back, so the designer shows what it really holds. After a
    // failed one the screen in memory is shown, and fillMissingPlaces supplies cells if Save
    // stopped before it made them.
    if (saveOrSay(nativePath, this))
        Load(nativePath);
    else
        showCurrent(nativePath);
    // True even when the write failed: the screen is already taken over in memory, so the settings
    // dialog may close.
    if (ok)
        *ok = true;
}

void CustomScreenDesignerTab::on_pb_Load_clicked()
{
    closeCellEditor();
    AdminDialogs *service = dialogs();
    if (!service)
        return;
    const QString chosen = QDir::toNativeSeparators(service->getOpenFileName(
        this, tr("Выберите файл с данными экрана"), CUSTOM_SCREEN_PATH, tr("XML Files (*.xml)")));
    if (chosen.isEmpty())
        return;
    CLogger *log = logger();
    if (!QFileInfo(chosen).isFile()) {
        if (log)
            log->WarningText(QStringLiteral("The chosen screen file %1 is not a file\n").arg(chosen));
        sayReadFailure(chosen, CustomScreenFile::ReadResult());
        return;
    }
    // Inside as the file system has it: links followed, "." and ".." resolved, letter case exact; both
    // sides canonical, so a working directory reached through a link still holds its own files.
    const QString canonicalFolder = QFileInfo(m_screensFolder).canonicalFilePath();
    // A file outside the folder gives a path that starts with ".." or is absolute; screenPath
    // answers with an empty string when it refuses one.
    const QString relative = QDir(canonicalFolder).relativeFilePath(QFileInfo(chosen).canonicalFilePath());
    const QString resolved = CustomScreenFile::screenPath(m_workingDir, relative, log);
    if (resolved.isEmpty()) {
        // The dialog service has no critical box; the title says what went wrong.
        service->warning(this, tr("Ошибка выбора файла"),
                         tr("Файл должен находиться в папке:\n") + m_screensFolder);
        return;
    }
    // Put back under m_screensFolder as spelled there, because screenNameOf cuts by that string's
    // length and the canonical folder may be longer or shorter.
    const QString path = QDir::toNativeSeparators(m_screensFolder + QLatin1Char('/')
                                                  + QDir(canonicalFolder).relativeFilePath(resolved));
    const CustomScreenFile::ReadResult result = Load(path);
    // The editor held a cell of the former screen. When the file was not usable, that screen is
    // still current and the editor is kept.
    if (result.usable())
        DeleteEditCustomButtonDialog();
    sayReadFailure(path, result);
}
