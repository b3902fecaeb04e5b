// Start-up, the window switch, the ticks and the headset of the administration hub.
#include "mainwindow.h"

#include "contactsrefresh.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QQuickWidget>
#include <QDir>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QtDebug>

#include <cstdlib>

#include "adminwindow.h"
#include "adminwindowfactory.h"
#include "calibrationeeg.h"
#include "deploymentsettings.h"
#include "epochcutter.h"
#include "programstarter.h"
#include "qtadmindialogs.h"
#include "tessalinelauncher.h"
#include "updatedialog.h"

namespace {

// The update check runs once a process, after the first hub's construction.
bool g_firstConstruction = true;

} // namespace

// Empty services are filled in first, because later steps use them. Then come the configuration,
// the log and the timers. No child window is made here: the hub stays empty until showNewWindow is
// called.
MainWindow::MainWindow(const QStringList &arguments, Services services, QWidget *parent)
    : QMainWindow(parent),
      m_windows(std::move(services.windows)),
      m_dialogs(std::move(services.dialogs)),
      m_starter(std::move(services.starter)),
      m_applicationDir(services.applicationDir)
{
    if (!m_windows)
        m_windows = std::make_unique<AdminWindowFactory>();
    if (!m_dialogs)
        m_dialogs = std::make_unique<QtAdminDialogs>();
    if (!m_starter)
        m_starter = std::make_unique<ProgramStarter>();
    if (m_applicationDir.isEmpty())
        m_applicationDir = QCoreApplication::applicationDirPath();
    // The clock given to m_onsetWatch reads m_monotonic, so it is started before the watch gets
    // its window.
    m_monotonic.start();
    m_onsetWatch.watchWindow(this);

    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MainWindow"));
    resize(800, 700);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setMinimumSize(0, 0);
    setMaximumSize(8000, 6000);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    central->setMinimumSize(800, 700);
    central->setMaximumSize(8000, 6000);
    setCentralWidget(central);
    setWindowTitle(tr("Tessaline"));

    m_tickClock.start();

    const AdminCommandLine options = AdminCommandLine::read(arguments);
    m_maximized = options.maximized;
    m_noUpdates = options.noUpdates;
    m_debugMode = options.debugTab;
    m_custom = options.custom;

    // A damaged file leaves the defaults and is never written back by the hub.
    bool configReadFailed = false;
    if (!m_config.readFile(QStringLiteral("config.cfg"))) {
        qDebug() << "Ошибка чтения конфига";
        // The log is not open yet; the flag carries the failure to the warning written after Open.
        configReadFailed = true;
    }
    // Runs after a failed read too, so the windows find a scheme to work with in either case.
    m_config.LoadDefaultBlackSchemeIfNoSchemesPresent();
    // Emulation and ignored electrode loss need the debug flag. Without it, values saved in the
    // file are cleared in memory, so an ordinary start works with the real headset and services.
    if (!m_debugMode) {
        m_config.eegEmulation = 0;
        m_config.webServiceEmulation = 0;
        m_config.classifierEmulation = 0;
        m_config.ignoreElectrodeLoss = 0;
    }

    m_layout = new QVBoxLayout(central);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_logger.Open(m_applicationDir + QStringLiteral("/logs"), 15);
    m_logger.Print("Инициализация приложения (админ)...\n");
    if (configReadFailed)
        m_logger.Warning("Ошибка чтения конфига: настройки по умолчанию, config.cfg не изменён\n");
    for (const QString &flag : options.found)
        m_logger.PrintText(QStringLiteral("Версия с флагом %1\n").arg(flag));

    m_eegTimer.setTimerType(Qt::PreciseTimer);
    m_eegTimer.setInterval(10);
    // With a direct connection the slot runs inside the emission, in the emitting thread: the
    // samples reach the child window without a trip through the event queue. qOverload picks the
    // two-argument form of the signal.
    connect(&m_eegDevice, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData), this, &MainWindow::onNewEegData, Qt::DirectConnection);
    connect(&m_eegTimer, &QTimer::timeout, this, &MainWindow::onTimerEeg);
    connect(&m_eegDevice, &KeltoEegDevice::OnUpdateBatteryState, this, &MainWindow::OnUpdateBatteryState,
            Qt::DirectConnection);
    m_eegTimer.start();

    m_showWindowTimer.setSingleShot(true);
    m_showWindowTimer.setInterval(100);
    connect(&m_showWindowTimer, &QTimer::timeout, this, &MainWindow::onShowWindowTimer);

    m_mainTimer.setTimerType(Qt::PreciseTimer);
    m_mainTimer.setInterval(10);
    connect(&m_mainTimer, &QTimer::timeout, this, &MainWindow::onMainTimer);
    m_mainTimer.start();

    m_updateTimer.setSingleShot(true);
    connect(&m_updateTimer, &QTimer::timeout, this, &MainWindow::onTimerCheckUpdate);
    if (g_firstConstruction) {
        g_firstConstruction = false;
        // By then the start window, which main requests with a delay of 100 ms, is normally there
        // to get StartPingTimer. If it comes later, createWindow starts the ping itself.
        m_updateTimer.start(1000);
    }
}

MainWindow::~MainWindow()
{
    // The child window goes first: as a Qt child it would outlive the log, the headset and the
    // configuration its destructor may still use.
    deleteCurrentWindow();
    ContactsRefresh::finishPending();
    m_eegTimer.stop();
    m_mainTimer.stop();
    m_showWindowTimer.stop();
    m_updateTimer.stop();
    if (m_translatorInstalled)
        QCoreApplication::removeTranslator(&m_translator);
    // A different hub registered in the meantime keeps its place.
    if (g_mainWin == this)
        g_mainWin = nullptr;
}

// Hands take to the onset watch, wrapped so that it runs only while receiver lives: the QPointer
// becomes null when that object is destroyed, and the wrapper then answers ONSET_PENDING. A null
// view is passed on as a null window.
void MainWindow::awaitFlashOnset(QQuickWidget *view, QObject *receiver, std::function<qint64()> take)
{
    m_onsetWatch.await(view ? view->quickWindow() : nullptr,
                       [guard = QPointer<QObject>(receiver), take = std::move(take)]() -> qint64 {
                           if (!guard) {
                               qDebug("MainWindow: a flash's window went before its frame was shown; it has no onset");
                               return EpochCutter::ONSET_PENDING;
                           }
                           return take();
                       });
}

qint64 MainWindow::monotonicMs() const
{
    return m_monotonic.elapsed();
}

QString MainWindow::defaultClassifierAddress() const
{
    return DeploymentSettings::defaultClassifierAddress(m_applicationDir);
}

// The window-switch timer is left running, so showNewWindow still works after this call.
void MainWindow::stopTicks()
{
    m_eegTimer.stop();
    m_mainTimer.stop();
    m_updateTimer.stop();
}

// Records the type and leaves the switch to a single-shot timer, since the caller may be a method
// of the very window that the switch deletes. A second request within the 100 ms replaces the
// first and restarts the delay.
void MainWindow::showNewWindow(WindowType type)
{
    m_requestedWindowType = type;
    m_showWindowTimer.start();
}

void MainWindow::onShowWindowTimer()
{
    createWindow(m_requestedWindowType);
    m_requestedWindowType = NoWindow;
}

// Replaces the child window: language, removal of the old window, creation, first data, then the
// hub's own flags and size. A type without a case, such as NoWindow, leaves the hub empty.
void MainWindow::createWindow(WindowType type)
{
    // Comes first, so that texts the new window builds in its constructor are already translated.
    updateLanguage(m_config.language);
    deleteCurrentWindow();
    m_currentWindowType = type;

    AdminWindow *window = nullptr;
    switch (type) {
    case StartWindowType:
        window = m_windows->createStartWindow();
        break;
    case SettingsWindowType:
        window = m_windows->createSettingsWindow(m_config);
        break;
    case CalibrationFormType: {
        // The index is -1 when no classifier gave a usable ping, and may not fit the list;
        // calibration then uses the default address.
        const bool inside = m_selectedClassificatorIndex >= 0 && m_selectedClassificatorIndex < m_classificators.size();
        window = m_windows->createCalibrationForm(inside ? m_classificators.at(m_selectedClassificatorIndex).url
                                                         : defaultClassifierAddress());
        break;
    }
    case GraphFormType:
        window = m_windows->createGraphForm();
        break;
    case PresentationFormType:
        window = m_windows->createPresentationForm();
        break;
    default:
        break;
    }
    if (window) {
        // Set once the factory has returned. The routing methods test this pointer, so a window
        // still being constructed gets no ticks, samples or battery charge.
        m_currentWindow = window;
        m_layout->addWidget(window, 0, Qt::Alignment());
        switch (type) {
        case StartWindowType:
            window->updateLanguage();
            window->setCalibrationResult(m_calibrationResult);
            // The ping waits until the update check is over. Under web-service emulation that
            // check returns without setting m_updateCheckDone, so emulation is tested here as
            // well.
            if (m_updateCheckDone || m_config.webServiceEmulation)
                window->StartPingTimer();
            break;
        case SettingsWindowType:
            window->updateLanguage();
            // A settings window is built anew at each switch; the hub keeps the classifier list
            // and the one in use, and hands them over again here.
            window->UpdateClassificatorsList(m_classificators, m_selectedClassificatorIndex);
            window->UpdateUsedClassificators(m_usedClassificator);
            break;
        case CalibrationFormType:
        case PresentationFormType:
            window->UpdateFocus();
            window->updateLanguage();
            break;
        default:
            window->updateLanguage();
            break;
        }
    }

    // Changing window flags hides a visible window, so the call that shows it must follow.
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    showMaximizedOnScreen();
    // Applies the layout now instead of at the next layout event, so the child has its final size
    // on return.
    m_layout->activate();
}

void MainWindow::showMaximizedOnScreen()
{
    showMaximized();
    // Without a window manager nothing maximises the window: it takes the screen's free area itself.
    if (QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (area.isValid())
            setGeometry(area);
    }
}

void MainWindow::deleteCurrentWindow()
{
    // takeAt hands over the layout item, and deleting that item does not delete the widget in it;
    // the widget is deleted separately below.
    if (m_layout && m_layout->count() > 0)
        delete m_layout->takeAt(0);
    // Deleted at once rather than through deleteLater, so its destructor has finished before
    // createWindow builds the next window. On the first switch the pointer is null and this does
    // nothing.
    delete m_currentWindow;
    m_currentWindow = nullptr;
    m_currentWindowType = NoWindow;
}

// Replaces the hub's configuration in memory; the file is not written here. Pointers obtained from
// getConfig stay valid, because they point at the member itself.
void MainWindow::updateConfig(ProgramConfig &config)
{
    m_config = config;
}

// Language 0 is Russian and 4 is German; other numbers, for example 1 or 7, give English.
void MainWindow::updateLanguage(int language)
{
    QString file;
    if (language == 0) {
        file = QStringLiteral("tessalineadmin_ru");
        m_logger.Print("Обновление перевода...ru\n");
    } else if (language == 4) {
        file = QStringLiteral("tessalineadmin_de");
        m_logger.Print("Обновление перевода...de\n");
    } else {
        file = QStringLiteral("tessalineadmin_en");
        m_logger.Print("Обновление перевода...en\n");
    }
    m_logger.PrintText(QStringLiteral("Загрузка файла перевода:'%1'\n").arg(file));
    // The old translation is taken out before the same object loads another file. If loading
    // fails, the flag stays false and the texts appear as they stand in the source.
    if (m_translatorInstalled) {
        QCoreApplication::removeTranslator(&m_translator);
        m_translatorInstalled = false;
    }
    if (m_translator.load(file)) {
        m_translatorInstalled = QCoreApplication::installTranslator(&m_translator);
    } else {
        m_logger.Warning("Ошибка загрузки файла перевода\n");
    }
}

void MainWindow::onMainTimer()
{
    // Milliseconds since the previous tick: about 10, and more after something has blocked the GUI
    // thread. It is measured on each tick, whichever window is shown.
    m_lastTickLength = int(m_tickClock.restart());
    if (m_currentWindowType == CalibrationFormType && m_currentWindow)
        m_currentWindow->onMainTimer();
}

// Emulated samples enter through onNewEegData just as real ones do, ahead of the window's own
// tick, so the window can already use them in it. The real device is polled last, and only once
// started; under emulation the start methods return before starting it.
void MainWindow::onTimerEeg()
{
    if (m_config.eegEmulation)
        onNewEegData(KELTO_EEG_DEVICES(m_config.deviceKind), CalibrationEeg::emulatedDelivery(m_config.deviceKind));
    if (m_currentWindow && (m_currentWindowType == StartWindowType || m_currentWindowType == CalibrationFormType))
        m_currentWindow->onTimerEeg();
    if (m_eegDevice.Started())
        m_eegDevice.UpdateData();
}

// Samples are dropped while there is no child window or when its type has no case here. The start
// window takes them through OnUpdateEegData, the calibration and graph windows through
// onNewEegData.
void MainWindow::onNewEegData(KELTO_EEG_DEVICES dev, KELTO_EEG_DATA_LIST lst)
{
    if (!m_currentWindow)
        return;
    switch (m_currentWindowType) {
    case StartWindowType:
        m_currentWindow->OnUpdateEegData(dev, lst);
        break;
    case CalibrationFormType:
    case GraphFormType:
        m_currentWindow->onNewEegData(dev, lst);
        break;
    default:
        break;
    }
}

void MainWindow::OnUpdateBatteryState(int charge)
{
    if (m_currentWindow && (m_currentWindowType == StartWindowType || m_currentWindowType == CalibrationFormType))
        m_currentWindow->OnUpdateBatteryState(charge);
}

// Packs both results into one number for the next start window: 85 and 7 give 8507. The parts can
// be told apart as long as cl1 is between 0 and 99. OnCalibrationEnd, with a capital O, is a
// separate method that stores the results in the classifier's entry.
void MainWindow::onCalibrationEnd(int cl0, int cl1)
{
    m_calibrationResult = cl0 * 100 + cl1;
}

// Outside emulation, a check that is skipped, fails or finds nothing still ends by marking itself
// done and starting the ping of the start window. A cancelled or accepted update returns earlier,
// because the program is then closing.
void MainWindow::onTimerCheckUpdate()
{
    m_logger.Print("Проверка обновлений...\n");
    if (m_config.webServiceEmulation) {
        if (m_currentWindow && m_currentWindowType == StartWindowType)
            m_currentWindow->StartPingTimer();
        m_logger.Warning("Проверка обновлений прервана по причине использования эмуляции веб-сервиса\n");
        return;
    }
    if (m_updateCheckDone)
        return;
    TessalineLauncher launcher;
    launcher.setStarter(m_starter.get());
    bool offered = false;
    if (!m_noUpdates) {
        QString problem;
        const TessalineLauncher::Source source = TessalineLauncher::Source::read(m_applicationDir, &problem);
        // Without a server there is nothing to ask; the reason goes to the log and the program
        // carries on as if no update had been found.
        if (source.server.isEmpty()) {
            m_logger.WarningText(QStringLiteral("Обновления не проверяются: %1\n").arg(problem));
        } else {
            launcher.setSource(source);
            // checkUpdate runs only after a successful init. False can mean either no update or an
            // error, and a non-empty failure text tells them apart.
            offered = launcher.init() && launcher.checkUpdate();
            if (!offered && !launcher.failure().isEmpty())
                m_logger.WarningText(QStringLiteral("Проверка обновлений не удалась: %1\n").arg(launcher.failure()));
        }
    }
    if (offered && !installUpdate(launcher))
        return;
    m_updateCheckDone = true;
    // The window is looked up after the dialogs, since it may have changed while they were open.
    if (m_currentWindow && m_currentWindowType == StartWindowType)
        m_currentWindow->StartPingTimer();
}

// Runs the download dialog and sorts its three ends: cancelled and accepted return false because
// the program is ending, a failed download or check returns true so that the caller goes on with
// the installed version.
bool MainWindow::installUpdate(TessalineLauncher &launcher)
{
    m_logger.Print("Доступны новые обновления!\n");
    m_dialogs->information(this, tr("Внимание"),
                           tr("Обнаружена новая версия!\nОбновление начнется после нажатия на кнопку ОК.\n"
                              "Загрузка файлов может занять некоторое время."));
    m_logger.Print("Установка обновлений...\n");
    UpdateDialog dialog(&launcher, m_starter.get(), this);
    dialog.setWindowFlags(dialog.windowFlags() | Qt::Tool);
    dialog.setWindowModality(Qt::WindowModal);
    m_dialogs->exec(&dialog);
    if (dialog.cancelled()) {
        // The program ends (the dialog has asked for it); nothing of the download stays.
        launcher.removeWorkFolder();
        m_logger.Warning("Обновление отменено\n");
        return false;
    }
    // Unlike the other two ends, this one keeps the work folder: the download has yet to be
    // installed.
    if (dialog.accepted()) {
        // The install script replaces the installation once this program has ended.
        close();
        return false;
    }
    launcher.removeWorkFolder();
    m_logger.WarningText(QStringLiteral("Обновление не установлено: %1\n").arg(launcher.failure()));
    m_dialogs->warning(this, tr("Внимание"),
                       tr("Не удалось загрузить или проверить обновление.\nРабота продолжится с текущей версией."));
    return true;
}

// Returns true when emulation stands in for the headset, and the caller must then neither connect
// nor start it. Whether the device was created is reported apart, in created: kind 4 without
// emulation typically gives created true, a rate of 500 and a return of false, which means go on
// and connect.
bool MainWindow::createEegDevice(bool &created)
{
    const int kind = m_config.deviceKind;
    created = false;
    if (kind == 2 || kind == 4) {
        created = m_eegDevice.CreateDevice(KELTO_EEG_DEVICES(kind));
    } else if (kind == 3) {
        created = m_eegDevice.CreateDevice(KELTO_EEG_DEVICES(3));
        // Blocks the calling thread, and with it the ticks when that is the GUI thread.
        QThread::msleep(200);
    } else {
        m_logger.Warning("Устройство ЭЭГ не создано!\n");
    }
    if (m_config.eegEmulation) {
        m_logger.Warning("Подключение ЭЭГ прервано по причине использования эмуляции\n");
        return true;
    }
    // Kind 4 gets its rate before the link attempt, kind 3 only after a successful start, in
    // finishEegStart.
    if (kind == 4)
        m_eegDevice.SetDataTranslationRate(500);
    return false;
}

// Kind 3 is opened with the fixed address "0"; the saved headset address is used for the other
// kinds.
QString MainWindow::eegAddress() const
{
    return m_config.deviceKind == 3 ? QStringLiteral("0") : m_config.headsetAddress;
}

// Common end of the blocking and the asynchronous start. Success needs all three steps: device
// created, link made, device started. Only then is the settings window told.
bool MainWindow::finishEegStart(bool created, bool connected)
{
    if (!connected)
        m_logger.Warning("Подключение к устройству завершилось неудачей!\n");
    if (!m_eegDevice.Start()) {
        m_logger.Warning("Запуск устройства завершился неудачей!\n");
        return false;
    }
    if (created && connected) {
        if (m_config.deviceKind == 3)
            m_eegDevice.SetDataTranslationRate(1000);
        onEegConnected();
        return true;
    }
    return false;
}

// Blocking start: the calling thread waits for the link attempt. Under emulation it returns true
// without a link and without calling onEegConnected.
bool MainWindow::startEegDevice()
{
    bool created = false;
    if (createEegDevice(created))
        return true;
    const bool connected = m_eegDevice.Connect(eegAddress());
    if (m_config.deviceKind == 3)
        QThread::msleep(200);
    return finishEegStart(created, connected);
}

// Starts the headset without blocking where the kind allows it. On each path done is called after
// this method has returned, and it is dropped if receiver is gone by then, so a window may pass a
// callback that uses its own members.
void MainWindow::startEegDeviceAsync(QObject *receiver, std::function<void(bool)> done)
{
    QPointer<QObject> guard(receiver);
    const auto deliverLater = [guard, done](bool result) {
        // The zero delay puts the call into a later pass of the event loop, so an emulated or
        // blocking attempt looks to the caller like an asynchronous one.
        QTimer::singleShot(0, guard, [guard, done, result] {
            if (guard)
                done(result);
        });
    };
    bool created = false;
    if (createEegDevice(created)) {
        deliverLater(true);
        return;
    }
    if (m_eegDevice.ConnectAsync(eegAddress())) {
        // The hub finishes the attempt even when the window that asked is gone by then.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(&m_eegDevice, &KeltoEegDevice::OnConnectFinished, this,
                              [this, connection, created, guard, done](bool started) {
                                  // Serves one attempt: left connected, the lambda would run again
                                  // on the next attempt with this old callback. The handle is
                                  // shared because connect fills it in only after the lambda has
                                  // copied it.
                                  disconnect(*connection);
                                  const bool result = finishEegStart(created, started);
                                  if (guard)
                                      done(result);
                              });
        return;
    }
    // A kind without a non-blocking attempt (or one refused at once) goes the blocking way.
    const bool connected = m_eegDevice.Connect(eegAddress());
    if (m_config.deviceKind == 3)
        QThread::msleep(200);
    deliverLater(finishEegStart(created, connected));
}

// Reports the disconnection to the settings window whether or not the device was running, and the
// result is true in both cases.
bool MainWindow::stopEegDevice()
{
    m_eegDevice.Stop();
    onEegDisconnected();
    return true;
}

void MainWindow::onEegConnected()
{
    if (m_currentWindow && m_currentWindowType == SettingsWindowType)
        m_currentWindow->onEegConnected();
}

void MainWindow::onEegDisconnected()
{
    if (m_currentWindow && m_currentWindowType == SettingsWindowType)
        m_currentWindow->onEegDisconnected();
}

bool MainWindow::IsCustomScreenDisplayed()
{
    return m_currentWindow && m_currentWindowType == SettingsWindowType
           && m_currentWindow->CustomScreenDesignerTabIsActive();
}

// The question concerns the settings window alone; with another window, or none, the answer is
// false.
bool MainWindow::CheckChangesInConfiguration()
{
    return m_currentWindow && m_currentWindowType == SettingsWindowType
           && m_currentWindow->CheckChangesInConfiguration();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Closes the other top-level windows too. Once the last one is gone Qt by default ends
    // app.exec(), and main then deletes the hub.
    QApplication::closeAllWindows();
}
