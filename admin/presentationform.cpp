/*
 * Shows a chat keyboard screen in QML and keeps flashing its cells as the saved scheme says. The
 * constructor picks the screen, loads it and starts two timers: a single shot after 50 ms fills
 * the screen through initQml, and a 10 ms tick drives onMainTimer. That tick counts through a lit
 * and a dark phase and has lightNextGroup choose the next cells, either from the checkerboard
 * halves or from a plan of rows and columns. Calls into the screen go through its root object and
 * are skipped when there is none.
 */
#include "presentationform.h"

#include <QCoreApplication>

#include <algorithm>
#include <QEvent>
#include <QQmlError>
#include <QPushButton>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QShowEvent>
#include <QStringListModel>
#include <QVBoxLayout>

#include "Logger.h"
#include "adminhub.h"
#include "contactsimageprovider.h"
#include "graphicalparamsupdater.h"
#include "keyboardsignsholder.h"
#include "programconfig.h"
#include "qmlrootcall.h"
#include "qmlwindowframe.h"

namespace {

// The saved scheme, read afresh each time: the settings window may have saved a new one.
WorkScheme savedScheme()
{
    // Without a hub or configuration the default scheme is used, so callers need no check of their
    // own.
    if (!g_mainWin || !g_mainWin->getConfig())
        return WorkScheme();
    return g_mainWin->getConfig()->getCurrentScheme();
}

int savedLanguage()
{
    return g_mainWin && g_mainWin->getConfig() ? g_mainWin->getConfig()->language : 1;
}

} // namespace

PresentationForm::PresentationForm(QWidget *parent) : AdminWindow(parent)
{
    setObjectName(QStringLiteral("PresentationForm"));
    resize(664, 495);
    // The name has to match the slot on_pushButtonExit_clicked, because connectSlotsByName below
    // pairs them by it.
    const QmlWindowFrame frame = buildQmlWindowFrame(this, QStringLiteral("pushButtonExit"));
    m_verticalLayout = frame.layout;
    m_quickWidget = frame.view;
    m_pushButtonExit = frame.button;
    updateLanguage();
    QMetaObject::connectSlotsByName(this);

    // The scheme's flash picture without a path of its own is this one.
    m_imageProvider = new ContactsImageProvider(QQuickImageProvider::Image);
    m_imageProvider->images.append(QImage(QStringLiteral(":/PICTURES/space.png")));
    // Registered before setSource, so image requests made while the screen loads already find the
    // provider.
    m_quickWidget->engine()->addImageProvider(QStringLiteral("contactsimageprovider"), m_imageProvider);

    const WorkScheme scheme = savedScheme();
    // Fixed for the life of the window: a keyboard type saved later does not change the loaded
    // screen, and the other methods test this flag instead of the scheme. The grid is 1 by 8 for
    // sectors and 5 by 9, 45 cells, for letters.
    m_sectorScreen = scheme.keyboardType != 0;
    m_rows = m_sectorScreen ? 1 : 5;
    m_columns = m_sectorScreen ? 8 : 9;
    // Must run before the first checkerboard flash, which reads the elapsed time.
    m_clock.start();
    if (scheme.checkerboard != 0 && !m_sectorScreen)
        Utility::fillCellsToCheck(m_blackHalf, m_whiteHalf, m_rows, m_columns);

    m_messages = new QStringListModel(this);
    m_quickWidget->setSource(QUrl(m_sectorScreen ? QStringLiteral("qrc:/QML/chatpiewindow.qml")
                                                 : QStringLiteral("qrc:/QML/chatwindow.qml")));

    m_qmlInitTimer.setObjectName(QStringLiteral("qmlInitTimer"));
    m_qmlInitTimer.setSingleShot(true);
    m_qmlInitTimer.setTimerType(Qt::PreciseTimer);
    m_qmlInitTimer.setInterval(50);
    connect(&m_qmlInitTimer, &QTimer::timeout, this, &PresentationForm::onTimerShow);
    m_flashTimer.setObjectName(QStringLiteral("flashTimer"));
    m_flashTimer.setTimerType(Qt::PreciseTimer);
    m_flashTimer.setInterval(10);
    connect(&m_flashTimer, &QTimer::timeout, this, &PresentationForm::onMainTimer);
    m_qmlInitTimer.start();
    m_flashTimer.start();
    m_quickWidget->installEventFilter(this);
}

PresentationForm::~PresentationForm()
{
    m_flashTimer.stop();
    m_qmlInitTimer.stop();
}

void PresentationForm::UpdateFocus()
{
    m_quickWidget->setFocus(Qt::OtherFocusReason);
}

// Renews only the title and the button; the keyboard and sample messages take their language when
// initQml runs.
void PresentationForm::updateLanguage()
{
    setWindowTitle(tr("Пример"));
    m_pushButtonExit->setText(tr("Закрыть"));
}

bool PresentationForm::eventFilter(QObject *watched, QEvent *event)
{
    // The preview's input line keeps its example text: keys never reach the screen.
    if (watched == m_quickWidget && event->type() == QEvent::KeyPress)
        return true;
    return AdminWindow::eventFilter(watched, event);
}

void PresentationForm::showEvent(QShowEvent *event)
{
    event->accept();
    lower();
}

QQuickItem *PresentationForm::screenRoot() const
{
    return m_quickWidget->rootObject();
}

void PresentationForm::on_pushButtonExit_clicked()
{
    if (g_mainWin)
        g_mainWin->showNewWindow(AdminHub::SettingsWindowType);
}

// A screen that failed to load is logged with its QML errors; initQml then returns without doing
// anything.
void PresentationForm::onTimerShow()
{
    CLogger *log = g_mainWin ? g_mainWin->getLogger() : nullptr;
    if (log) {
        if (m_sectorScreen)
            log->Print("Инициализация QML для секторального окна чата\n");
        else
            log->Print("Инициализация QML для окна чата\n");
        if (!screenRoot())
            log->PrintText(QStringLiteral("Экран примера не загружен: %1\n").arg(qmlErrorsText(*m_quickWidget)));
    }
    initQml();
}

void PresentationForm::initQml()
{
    QQuickItem *root = screenRoot();
    if (!root)
        return;
    callQmlRoot(root, "init");
    callQmlRoot(root, "changeConnectionState", {-1});

    const KeyboardSignsHolder signs;
    const int language = savedLanguage();
    const KeyboardSignsHolder::Layout layout =
        m_sectorScreen ? signs.getChatPieKeyboardMain(language, 0) : signs.getChatKeyboard(language);
    for (int i = 0; i < layout.size(); ++i)
        callQmlRoot(root, "setBtn", {i, layout.at(i).text, layout.at(i).image, layout.at(i).kind});
    // The last cell and cell 36 are commands the chat never flashes in a letter round.
    if (!m_sectorScreen && layout.size() > 36) {
        const int last = layout.size() - 1;
        callQmlRoot(root, "setBtn", {last, layout.at(last).text, layout.at(last).image, 2});
        callQmlRoot(root, "setBtn", {36, layout.at(36).text, layout.at(36).image, 2});
    }
    callQmlRoot(root, "setInputText", {QStringLiteral("TEST")});

    m_messages->setStringList({tr("Я: СООБЩЕНИЕ 1"), tr("сообщение 2"), tr("Я: СООБЩЕНИЕ 3"), tr("сообщение 4")});
    m_quickWidget->rootContext()->setContextProperty(QStringLiteral("messages"), m_messages);

    WorkScheme scheme = savedScheme();
    if (m_sectorScreen)
        GraphicalParamsUpdater::calibPieWin(scheme, root);
    else
        GraphicalParamsUpdater::calibWin(scheme, root);
}

// One cycle takes showTime + hideTime ticks. With 10 and 5, tick 1 lights a group, ticks 10 to 14
// darken it and tick 15 resets the count, so the next group lights 150 ms after the last. The
// scheme is read on each tick, so newly saved times apply at once.
void PresentationForm::onMainTimer()
{
    const WorkScheme scheme = savedScheme();
    const int t = ++m_tick;
    if (t < scheme.showTime) {
        // Lights one group per cycle: m_ready drops here and comes back only when the cells are
        // darkened, so the remaining ticks of the lit phase leave the group alone.
        if (m_ready) {
            lightNextGroup(scheme);
            m_ready = false;
        }
    } else if (t < scheme.showTime + scheme.hideTime) {
        unFlashAllButtons();
        m_ready = true;
    } else {
        // With hideTime 0 the dark branch above cannot be reached. Darkening and setting m_ready
        // must then happen here, or no further group would light. With showTime 10, a group is lit
        // at tick 1, darkened at tick 10 and followed by the next one tick later.
        if (scheme.hideTime == 0) {
            unFlashAllButtons();
            m_ready = true;
        }
        m_tick = 0;
    }
}

// Darkens the old group, then lights one new one. The sector screen ignores the checkerboard
// switch and uses the plan. If the switch is saved off while the window is open, the plan takes
// over at the next call.
void PresentationForm::lightNextGroup(const WorkScheme &scheme)
{
    unFlashAllButtons();
    const bool checkerboard = !m_sectorScreen && scheme.checkerboard != 0;
    QList<int> ids;
    if (checkerboard) {
        // The switch may have been saved on since the window opened.
        if (m_blackHalf.isEmpty() && m_whiteHalf.isEmpty())
            Utility::fillCellsToCheck(m_blackHalf, m_whiteHalf, m_rows, m_columns);
        Utility::getCellsToFlash(m_blackHalf, m_whiteHalf, ids, scheme.checkerboardGroupSize,
                                 int(m_clock.elapsed()));
        flashButtons(ids);
        return;
    }
    // Each call uses up one entry and the plan is refilled only when empty, so a round is finished
    // before a new one starts. The last entry shown is handed to the refill.
    if (m_plan.isEmpty()) {
        Utility::fillRCToCheck(m_plan, m_rows, m_columns, 1, 0, m_lastEntry);
        // The one row of the sector screen is no sector: each sector lights once a round.
        if (m_sectorScreen)
            m_plan.erase(std::remove_if(m_plan.begin(), m_plan.end(), [](const IdsRowCol &e) { return e.col < 0; }),
                         m_plan.end());
    }
    if (m_plan.isEmpty())
        return;
    m_lastEntry = m_plan.takeFirst();
    // With a single row the column number is already the cell id, so column 3 is sector 3. On the
    // letter grid an entry is expanded into a list of ids.
    if (m_sectorScreen)
        ids.append(m_lastEntry.col);
    else
        Utility::rowColToIdList(m_lastEntry.row, m_lastEntry.col, m_rows, m_columns, ids);
    flashButtons(ids);
}

// Adds to what is already lit; a caller that wants only these cells lit darkens the screen first,
// as lightNextGroup does.
void PresentationForm::flashButtons(const QList<int> &ids)
{
    QQuickItem *root = screenRoot();
    if (!root)
        return;
    for (int id : ids)
        callQmlRoot(root, "flashBtn", {id});
}

void PresentationForm::unFlashAllButtons()
{
    if (QQuickItem *root = screenRoot())
        callQmlRoot(root, "unFlashAllBtns");
}
