/*
 * Builds the start window in code and drives the headset connection up to the press of Start. Two
 * single-shot timers form a chain: the ping timer repeats CheckConnections until it passes, then
 * the auto-connect timer starts headset attempts and is armed again after a failure or a long
 * silence. Incoming samples are folded into process-wide extremes per electrode, and when the
 * clock's second changes evaluateSecond turns them into diagram states, status text and the state
 * of Start. Only that evaluation enables Start; connecting, a loss, a bad electrode or a critical
 * charge disables it.
 */
#include "startwindow.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "Logger.h"
#include "admindialogs.h"
#include "adminhub.h"
#include "keltoeegdevice.h"
#include "programconfig.h"
#include "qmlrootcall.h"

// The first eight entries are those electrodeReplaced can report as replaced, so REF and GND must
// stay at 8 and 9. The position is also the index handed to the diagram, so a new order here
// changes which sample key feeds which name.
const char *const g_StrElectodes[10] = {"P3", "Po7", "O1", "Pz", "Oz", "O2", "Po8", "P4", "REF", "GND"};

namespace {

// Must equal the length of g_StrElectodes, because loops up to it index that array.
const int ELECTRODES = 10;
// Impedances sit under keys 12 to 21 of a sample: key 12 is index 0 (P3), key 21 is index 9 (GND).
const int FIRST_IMPEDANCE_KEY = 12;
// Counted in calls of onTimerEeg, not in milliseconds; the 351st silent call is the first that
// counts as a loss.
const int SILENT_TICKS_LIMIT = 350;
const double BAD_IMPEDANCE = 30.0;
// Start values for a fresh second, so far outside that the first ordinary reading replaces them.
const double NO_HIGHEST = -9999999;
const double NO_LOWEST = 9999999;

// Kept for the whole process: a start window shown again goes on with the second under way.
double g_highest[ELECTRODES] = {};
double g_lowest[ELECTRODES] = {};
qint64 g_lastSecond = 0;

} // namespace

// The window owns everything built here through Qt parents and layouts, so Ui_StartWindow holds
// plain pointers and deletes nothing. It must run before anything else touches the form.
void Ui_StartWindow::setupUi(QWidget *window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("StartWindow"));
    window->resize(895, 748);
    QFont font = window->font();
    font.setPointSize(10);
    window->setFont(font);

    action_Settings = new QAction(window);
    action_Settings->setObjectName(QStringLiteral("action_Settings"));
    // Stays disabled until the first connection check has returned or the emulation of a service
    // is found; both paths enable it.
    action_Settings->setEnabled(false);
    action_ShowUserGuide = new QAction(window);
    action_ShowUserGuide->setObjectName(QStringLiteral("action_ShowUserGuide"));
    action_Exit = new QAction(window);
    action_Exit->setObjectName(QStringLiteral("action_Exit"));

    verticalLayout_2 = new QVBoxLayout(window);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2->setSizeConstraint(QLayout::SetMaximumSize);

    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setMinimumHeight(25);
    menuBar->setMaximumHeight(30);
    menu = new QMenu(menuBar);
    menu->setObjectName(QStringLiteral("menu"));
    menuBar->addAction(menu->menuAction());
    menu->addAction(action_Settings);
    menu->addSeparator();
    menu->addAction(action_ShowUserGuide);
    menu->addSeparator();
    menu->addAction(action_Exit);
    verticalLayout_2->setMenuBar(menuBar);

    widget_4 = new QWidget(window);
    widget_4->setObjectName(QStringLiteral("widget_4"));
    horizontalLayout_2 = new QHBoxLayout(widget_4);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    qw_EegInfo = new QQuickWidget(widget_4);
    qw_EegInfo->setObjectName(QStringLiteral("qw_EegInfo"));
    qw_EegInfo->setMinimumSize(500, 600);
    qw_EegInfo->setMaximumSize(700, 900);
    qw_EegInfo->setResizeMode(QQuickWidget::SizeRootObjectToView);
    horizontalLayout_2->addWidget(qw_EegInfo);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addWidget(widget_4);

    l_ConnectionInfo = new QLabel(window);
    l_ConnectionInfo->setObjectName(QStringLiteral("l_ConnectionInfo"));
    l_ConnectionInfo->setAlignment(Qt::AlignCenter);
    // Status texts contain "\n"; as plain text these show as line breaks.
    l_ConnectionInfo->setTextFormat(Qt::PlainText);
    verticalLayout_2->addWidget(l_ConnectionInfo);

    widget = new QWidget(window);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setMaximumHeight(100);
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    widget_2 = new QWidget(widget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    horizontalLayout->addWidget(widget_2);
    pb_Start = new QPushButton(widget);
    pb_Start->setObjectName(QStringLiteral("pb_Start"));
    // Enabled only by evaluateSecond, so Start cannot be pressed before headset data has been
    // judged.
    pb_Start->setEnabled(false);
    pb_Start->setMinimumSize(90, 35);
    horizontalLayout->addWidget(pb_Start);
    widget_3 = new QWidget(widget);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    horizontalLayout->addWidget(widget_3);
    verticalLayout_2->addWidget(widget);

    retranslateUi(window);
}

// Also resets the caption of Start, so a caller that needs the other caption has to set it again
// afterwards, as updateLanguage does.
void Ui_StartWindow::retranslateUi(QWidget *window)
{
    window->setWindowTitle(QCoreApplication::translate("StartWindow", "Управление Tessaline"));
    action_Settings->setText(QCoreApplication::translate("StartWindow", "Настройки"));
    action_Settings->setShortcut(QKeySequence(QCoreApplication::translate("StartWindow", "F5")));
    action_ShowUserGuide->setText(QCoreApplication::translate("StartWindow", "Посмотреть инструкцию пользователя"));
    action_Exit->setText(QCoreApplication::translate("StartWindow", "Выход"));
    menu->setTitle(QCoreApplication::translate("StartWindow", "Меню"));
    l_ConnectionInfo->setText(QCoreApplication::translate("StartWindow", "Идет подготовка к подключению ЭЭГ..."));
    pb_Start->setText(QCoreApplication::translate("StartWindow", "Старт"));
}

StartWindow::StartWindow(QWidget *parent) : AdminWindow(parent), m_form(std::make_unique<Ui_StartWindow>())
{
    m_form->setupUi(this);
    m_autoConnectTimer.setObjectName(QStringLiteral("autoConnectTimer"));
    m_pingTimer.setObjectName(QStringLiteral("pingTimer"));
    connect(&m_autoConnectTimer, &QTimer::timeout, this, &StartWindow::on_AutoConnectEegTimerTimer);
    connect(&m_pingTimer, &QTimer::timeout, this, &StartWindow::on_StartupPingTimerTimer);
    // Single-shot, so each handler decides whether there is another round; a repeating timer would
    // go on checking after a success.
    m_autoConnectTimer.setSingleShot(true);
    m_pingTimer.setSingleShot(true);
    // setupUi does not call QMetaObject::connectSlotsByName, although these slot names fit its
    // pattern. Adding that call would connect them a second time and run each handler twice.
    connect(m_form->action_Settings, &QAction::triggered, this, &StartWindow::on_action_Settings_triggered);
    connect(m_form->action_ShowUserGuide, &QAction::triggered, this, &StartWindow::on_action_ShowUserGuide_triggered);
    connect(m_form->action_Exit, &QAction::triggered, this, &StartWindow::on_action_Exit_triggered);
    connect(m_form->pb_Start, &QPushButton::clicked, this, &StartWindow::on_pb_Start_clicked);
    m_form->qw_EegInfo->setSource(QUrl(QStringLiteral("qrc:/QML/eegDiagram.qml")));
    // The root exists only once setSource has loaded the QML, and is null if that failed; the
    // window then works without a diagram. The index passed here is the one setElectrodeState uses
    // later.
    if (QQuickItem *root = diagramRoot()) {
        for (int i = 0; i < ELECTRODES; ++i)
            callQmlRoot(root, "addElectode", {QString::fromLatin1(g_StrElectodes[i]), i});
    }
}

StartWindow::~StartWindow() = default;

QQuickItem *StartWindow::diagramRoot() const
{
    return m_form->qw_EegInfo->rootObject();
}

void StartWindow::resetImpedanceState()
{
    for (int i = 0; i < ELECTRODES; ++i) {
        g_highest[i] = 0;
        g_lowest[i] = 0;
    }
    g_lastSecond = 0;
}

void StartWindow::updateLanguage()
{
    m_form->retranslateUi(this);
    if (m_calibrationResult > 0)
        m_form->pb_Start->setText(tr("Продолжить"));
}

// The stored value matters again in on_pb_Start_clicked, where any nonzero result, a negative one
// too, leads straight to the chat.
void StartWindow::setCalibrationResult(int result)
{
    m_calibrationResult = result;
    if (result > 0)
        m_form->pb_Start->setText(tr("Продолжить"));
}

// A call while a check is pending begins the whole delay of 3000 ms again.
void StartWindow::StartPingTimer()
{
    m_pingTimer.stop();
    m_pingTimer.start(m_pingDelay);
}

void StartWindow::setStatus(const QString &text)
{
    m_form->l_ConnectionInfo->setText(text);
}

void StartWindow::on_StartupPingTimerTimer()
{
    if (!g_mainWin)
        return;
    const ProgramConfig *config = g_mainWin->getConfig();
    // Under either emulation the server check is skipped and the ping timer is not armed again.
    if (config->webServiceEmulation || config->classifierEmulation) {
        m_form->action_Settings->setEnabled(true);
        setStatus(tr("Включена эмуляция веб-сервиса и/или классификатора"));
        return;
    }
    // The next try comes 3000 ms after a failed check has ended, not after it began, so slow
    // checks do not pile up.
    if (!CheckConnections())
        m_pingTimer.start(m_pingDelay);
}

bool StartWindow::CheckConnections()
{
    setStatus(tr("Идет проверка связи с сервером..."));
    // The check below holds up the event loop, so the label has to be repainted now or the new
    // text would not show until afterwards.
    QCoreApplication::processEvents();
    // The hub tests the classifiers only once a run; the GUI waits while it does.
    const int result = g_mainWin->CheckConnections(false);
    // Done before the result is looked at, so that the settings can be reached after a failed
    // check as well.
    m_form->action_Settings->setEnabled(true);
    // Only 0 passes. Codes 1 to 3 choose a message; any other code fails and leaves the status
    // text as it was.
    switch (result) {
    case 0:
        break;
    case 1:
        setStatus(tr("Ошибка инициализации подключения к веб-сервису"));
        return false;
    case 2:
        setStatus(tr("Нет доступа к классификатору"));
        return false;
    case 3:
        setStatus(tr("Нет доступа к веб-сервису"));
        return false;
    default:
        return false;
    }
    QCoreApplication::processEvents();
    // A device that is already running is taken over at once, without the auto-connect delay or a
    // new attempt.
    if (g_mainWin->getEegDevice()->Started()) {
        OnConnectEeg(true);
        return true;
    }
    m_autoConnectTimer.start(m_autoConnectDelay);
    return true;
}

void StartWindow::on_AutoConnectEegTimerTimer()
{
    // m_connecting keeps a second attempt from starting beside one that is still running.
    if (!g_mainWin || m_connecting)
        return;
    if (g_mainWin->getConfig()->eegEmulation) {
        setStatus(tr("Вклчючена эмуляция гарнитуры"));
        return;
    }
    setStatus(tr("Идет подключение к гарнитуре..."));
    QCoreApplication::processEvents();
    if (g_mainWin->getEegDevice()->Started()) {
        OnConnectEeg(true);
        return;
    }
    // The attempt runs on the event loop, so the window and its Exit stay alive while a silent
    // headset is tried.
    m_connecting = true;
    // The flag is raised before this call: if the callback ran before the call returned, raising
    // it afterwards would leave m_connecting set with no attempt under way.
    g_mainWin->startEegDeviceAsync(this, [this](bool connected) {
        m_connecting = false;
        if (connected) {
            OnConnectEeg(true);
            return;
        }
        g_mainWin->stopEegDevice();
        OnConnectEeg(false);
    });
}

// Both outcomes disable Start, because the connection has no evaluated second yet. Success clears
// the silence counter, so the headset gets the full 350 ticks to send something. Failure arms the
// timer again, which makes a loop of attempt, 3000 ms pause and next attempt until one succeeds.
void StartWindow::OnConnectEeg(bool connected)
{
    m_autoConnectTimer.stop();
    m_form->pb_Start->setEnabled(false);
    if (connected) {
        m_ticksWithoutData = 0;
        setStatus(tr("Подключено!"));
        return;
    }
    setStatus(tr("Идет подготовка подключения к гарнитуре..."));
    m_autoConnectTimer.start(m_autoConnectDelay);
    g_mainWin->stopEegDevice();
}

// An entry equal to its own index means not replaced. The bound is tested first, so the list is
// not read for REF and GND at 8 and 9.
bool StartWindow::electrodeReplaced(int index)
{
    return index < 8 && g_ElectrodeReplacesList[index] != index;
}

// A charge of 20 adds nothing, 19 to 10 only warns, and 9 or less also disables Start. The charge
// is 0 until the first battery report and again after a loss, so Start stays disabled until a
// report above 9 has come.
void StartWindow::applyBatteryRule(QString &text)
{
    if (m_batteryCharge < 20 && m_batteryCharge > 9) {
        text += tr("\nВнимание! Очень низкий заряд аккумулятора!");
    } else if (m_batteryCharge <= 9) {
        text += tr("\nКритически низкий заряд аккумулятора!");
        m_form->pb_Start->setEnabled(false);
    }
}

void StartWindow::OnUpdateEegData(KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST eegData)
{
    // Any packet ends the silence, even one without impedance keys.
    m_ticksWithoutData = 0;
    for (const auto &sample : qAsConst(eegData)) {
        for (auto it = sample.constBegin(); it != sample.constEnd(); ++it) {
            const int index = it.key() - FIRST_IMPEDANCE_KEY;
            if (index < 0 || index >= ELECTRODES)
                continue;
            g_highest[index] = qMax(g_highest[index], it.value());
            g_lowest[index] = qMin(g_lowest[index], it.value());
        }
    }
    // The monotonic clock's second: a wall clock set back would stop the evaluation for as long.
    const qint64 second = g_mainWin ? g_mainWin->monotonicMs() / 1000 : 0;
    // The packet that opens a new second is already folded in, so it counts towards the second
    // being closed. At 12999 ms the value is 12; the first packet from 13000 ms on differs and
    // triggers one evaluation, however many seconds have passed.
    if (second == g_lastSecond)
        return;
    g_lastSecond = second;
    evaluateSecond();
}

// Judges each electrode by its highest reading since the last evaluation, so a single peak is
// enough to keep Start disabled for that second.
void StartWindow::evaluateSecond()
{
    QQuickItem *root = diagramRoot();
    QString bad;
    for (int i = 0; i < ELECTRODES; ++i) {
        const bool replaced = electrodeReplaced(i);
        if (root)
            callQmlRoot(root, "setElectrodeState", {i, g_highest[i], replaced});
        // Exactly 30.0 passes and 30.1 is listed. A replaced electrode is still drawn but does not
        // hold up Start.
        if (g_highest[i] > BAD_IMPEDANCE && !replaced)
            bad += QString::fromLatin1(g_StrElectodes[i]) + QLatin1Char(' ');
        // Cleared only after the value was drawn and judged; without this an old peak would count
        // in every later second.
        g_highest[i] = NO_HIGHEST;
        g_lowest[i] = NO_LOWEST;
    }
    QString text = tr("Подключено!");
    if (!bad.isEmpty()) {
        text += tr("\nНеобходимо поправить следующие электроды: ") + bad;
        m_form->pb_Start->setEnabled(false);
    } else {
        m_form->pb_Start->setEnabled(true);
    }
    // Comes after the electrodes have set Start, so that a critical charge has the last word; in
    // the other order good electrodes would enable it again.
    applyBatteryRule(text);
    setStatus(text);
}

// Only stores the charge for the rule; text and Start follow at the next evaluateSecond.
void StartWindow::OnUpdateBatteryState(int charge)
{
    if (QQuickItem *root = diagramRoot())
        callQmlRoot(root, "setBattareyCharge", {charge});
    m_batteryCharge = charge;
}

// Watches for a headset that has gone silent. Ticks count only once the update check is done, and
// data or a successful connect puts the counter back to 0.
void StartWindow::onTimerEeg()
{
    if (!g_mainWin || !g_mainWin->m_updateCheckDone)
        return;
    ++m_ticksWithoutData;
    // While an attempt runs the silence is the attempt's own; its end decides.
    if (m_ticksWithoutData <= SILENT_TICKS_LIMIT || m_autoConnectTimer.isActive() || m_connecting)
        return;
    g_mainWin->stopEegDevice();
    if (QQuickItem *root = diagramRoot()) {
        callQmlRoot(root, "setBattareyCharge", {0});
        for (int i = 0; i < ELECTRODES; ++i)
            callQmlRoot(root, "setElectrodeState", {i, 255.0, electrodeReplaced(i)});
    }
    // 0 falls under the critical rule, so data after a reconnect cannot enable Start on the charge
    // known before the loss.
    m_batteryCharge = 0;
    // The running timer also keeps the next ticks out of this branch while the counter is still
    // over the limit.
    m_autoConnectTimer.start(m_autoConnectDelay);
    m_form->pb_Start->setEnabled(false);
    setStatus(tr("Потеряна связь с гарнитурой.\nПодготовка к повторному подключению..."));
}

void StartWindow::on_action_Settings_triggered()
{
    g_mainWin->getLogger()->Print("Юзер форма: Выбран пункт меню 'Настройки'\n");
    // Pending rounds are called off first, or a check or a headset attempt would fire behind the
    // settings window.
    m_autoConnectTimer.stop();
    m_pingTimer.stop();
    g_mainWin->showNewWindow(AdminHub::SettingsWindowType);
}

void StartWindow::on_action_Exit_triggered()
{
    g_mainWin->getLogger()->Print("Юзер форма: Выбран пункт меню 'Выход'\n");
    m_autoConnectTimer.stop();
    m_pingTimer.stop();
    // Only asks the event loop to end; the loop is left after control has returned to it.
    QCoreApplication::exit(0);
}

void StartWindow::on_action_ShowUserGuide_triggered()
{
    ShowUserGuide();
}

void StartWindow::ShowUserGuide()
{
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("user_guide.pdf"));
    // The file test comes first, so a missing guide goes to the log and the warning without the
    // desktop being asked.
    if (QFileInfo(file).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        return;
    if (!g_mainWin)
        return;
    g_mainWin->getLogger()->WarningText(QStringLiteral("Не удалось открыть инструкцию пользователя: %1\n").arg(file));
    g_mainWin->dialogs()->warning(nullptr, tr("Внимание"), tr("Не удалось открыть инструкцию пользователя"));
}

void StartWindow::on_pb_Start_clicked()
{
    // The slot is public and can be called without a click, so the state of the button is tested
    // here too.
    if (!m_form->pb_Start->isEnabled() || !g_mainWin)
        return;
    if (m_calibrationResult != 0) {
        g_mainWin->startChatting();
        return;
    }
    // Calibration is chosen when runGame is 0, when the saved level is above 4 (5 calibrates, 4
    // still plays) or when the game's file does not exist. A progress file that is absent or holds
    // no number changes nothing.
    bool calibrate = g_mainWin->getConfig()->runGame == 0;
    // The game writes its progress into the working directory it is started in.
    QFile progress(QDir::current().absoluteFilePath(QStringLiteral("progress.dat")));
    if (progress.open(QIODevice::ReadOnly | QIODevice::Text)) {
        bool ok = false;
        const int level = QString::fromLatin1(progress.readAll()).toInt(&ok);
        if (ok && level > 4)
            calibrate = true;
    }
    if (QFileInfo::exists(g_mainWin->applicationDir() + QStringLiteral("/TessalineGame")) && !calibrate)
        g_mainWin->startGame();
    else
        g_mainWin->showNewWindow(AdminHub::CalibrationFormType);
}
