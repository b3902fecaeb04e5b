// Screen switching and the first log-in of the chat hub.
#include "mainwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWidget>

#include "blockedwindowproceed.h"
#include "bodyschemepartedproceed.h"
#include "bodyschemeproceed.h"
#include "browserproceed.h"
#include "chatnoteswindowproceed.h"
#include "chatpiewindowproceed.h"
#include "chatwindowproceed.h"
#include "contactswindowproceed.h"
#include "customwindowproceed.h"
#include "deploymentsettings.h"
#include "mainwindowform.h"
#include "mainwindowproceed.h"
#include "memorygameresultwindowproceed.h"
#include "memorygamestartwindowproceed.h"
#include "memorygamewindowproceed.h"
#include "newsfeedwindowproceed.h"
#include "newswindowproceed.h"
#include "noteswindowproceed.h"
#include "screenswitch.h"
#include "startwindowproceed.h"
#include "threekeyboardchatwindowproceed.h"
#include "usedclassifierfile.h"
#include "utility.h"
#include "viewmessageswindowproceed.h"

// Switches the hub from one screen to another and makes the run's first log-in. A request stores
// the target id and starts a timer; the timer's slot stops the main tick, loads the QML document
// and finds or builds the controller under the window mutex, then starts the tick again.
// Controllers are kept in a list and reused on later visits, and m_currentProceed points at the
// one shown. While m_nextWindowId is not PROCEED_ID_NONE, a switch is on its way. Log-in retries
// run on a worker thread and hand their outcome back to the GUI thread.
void MainWindow::showNewWindow(ProceedId id)
{
    if (!m_config.webServiceEmulation && m_webService.isInitialized()) {
        QList<CEvent> arguments;
        if (m_currentProceed)
            arguments.append(CEvent(QStringLiteral("window"), m_currentProceed->m_windowId));
        arguments.append(CEvent(QStringLiteral("to_window"), int(id)));
        m_webService.sendApplicationEventInThread(3002, arguments);
    }
    // The slot reads the id when it runs, so a second request made before then replaces the first
    // target.
    m_nextWindowId = id;
    m_timerShowNewWindow.start();
}

void MainWindow::findProceedClass(MainWindowProceedAbstract *&proceed, ProceedId id) const
{
    proceed = ScreenSwitch::findProceed(m_proceedList, id);
}

MainWindowProceedAbstract *MainWindow::findProceedClass(ProceedId id) const
{
    // Null means that no controller for this id has been built yet; callers take it as the sign to
    // create one.
    MainWindowProceedAbstract *proceed = nullptr;
    findProceedClass(proceed, id);
    return proceed;
}

void MainWindow::connectRootSignals(QObject *root, bool on)
{
    ScreenSwitch::connectRootSignals(root, this, on);
    // Only the chat's news screens scroll their lists.
    ScreenSwitch::linkSignals(root, this, {{SIGNAL(newsListScrolled(int)), SLOT(onNewsListScrolled(int))}}, on);
}

// Shows the document and then looks up its controller. The root object is passed as a getter
// because setSource replaces it: a pointer taken beforehand would belong to the old document.
MainWindowProceedAbstract *MainWindow::proceedSomeWindow(const QUrl &qml, ProceedId id)
{
    ScreenSwitch::showDocument(
        {qml, {}}, [this] { return getRootQQuickItem(); }, [this](const QUrl &url) { ui->quickWidget->setSource(url); },
        [this](QObject *root, bool on) { connectRootSignals(root, on); }, &m_logger);
    return findProceedClass(id);
}

// Does not look for a controller with the same id, so callers add one only after a lookup has
// returned null.
void MainWindow::addProceed(MainWindowProceedAbstract *proceed)
{
    m_currentProceed = proceed;
    m_proceedList.push_back(proceed);
}

// Builds the controller from args on the first visit only. Later visits reuse it and ignore args,
// so a value that changes between visits has to go through a setter, as the browser's address
// does.
template <class Proceed, class... Args>
Proceed *MainWindow::loadScreen(const QString &qml, ProceedId id, Args &&...args)
{
    // The first loading step registers the sector keyboard's controller under
    // PROCEED_ID_CHAT_PIE_LOADING. Looking for PROCEED_ID_CHAT_PIE would miss it and build a
    // second one.
    const ProceedId controllerId = id == PROCEED_ID_CHAT_PIE ? PROCEED_ID_CHAT_PIE_LOADING : id;
    m_currentProceed = proceedSomeWindow(screenUrl(qml), controllerId);
    if (!m_currentProceed) {
        addProceed(new Proceed(this, std::forward<Args>(args)...));
        // Comes after addProceed, so the stored connection state is applied when the new
        // controller is already the current one.
        onConnectionStateChanged(m_connectionState);
    }
    // The table gives one class per id, so the found controller is of this class.
    return static_cast<Proceed *>(m_currentProceed);
}

// Requests the state without entering it: the main timer is stopped during a switch, so the
// controller acts on the request at a later tick. Whatever the screen needs for that state must be
// set before this call.
void MainWindow::finishShow(int state)
{
    m_currentProceed->prepareBeforeShow();
    m_currentProceed->m_requestedStateId = state;
}

// The whole show for screens with nothing to set up in between. Those that set texts or controller
// values call loadScreen and finishShow themselves and do that work between the two.
template <class Proceed, class... Args>
void MainWindow::showCommon(const QString &qml, ProceedId id, int state, Args &&...args)
{
    loadScreen<Proceed>(qml, id, std::forward<Args>(args)...);
    finishShow(state);
}

void MainWindow::onTimerShowNewWindow()
{
    // Stopped first, so that no tick falls on a half-switched screen. Both ways out of this method
    // unlock the mutex and start the timer again; a new early return must do the same.
    m_timerMain.stop();
    m_windowMutex.lock();
    m_logger.Print("Отображение нового окна #%i\n", m_nextWindowId);
    // An epoch of the screen left would be completed with the samples of a later visit.
    if (m_currentProceed)
        m_currentProceed->dropStimulRecords();
    switch (m_nextWindowId) {
    case PROCEED_ID_CHAT: proceedChatWindow(); break;
    case PROCEED_ID_START: proceedStartWindow(); break;
    case PROCEED_ID_MAIN: proceedMainWindow(); break;
    case PROCEED_ID_CONTACTS: proceedContactsWindow(); break;
    case PROCEED_ID_MESSAGES: proceedMessagesWindow(); break;
    case PROCEED_ID_THREE_KEYBOARD_CHAT: proceedThreeKeyboardChatWindow(); break;
    case PROCEED_ID_CHAT_PIE: proceedChatPieWindow(); break;
    case PROCEED_ID_NEWS: proceedNewsWindow(); break;
    case PROCEED_ID_NEWS_FEED: proceedNewsFeedWindow(); break;
    case PROCEED_ID_CUSTOM: proceedCustomWindow(); break;
    case PROCEED_ID_BROWSER: proceedBrowserWindow(); break;
    case PROCEED_ID_BODY_SCHEME: proceedBodySchemeWindow(); break;
    case PROCEED_ID_BODY_SCHEME_PARTED: proceedBodySchemePartedWindow(); break;
    case PROCEED_ID_BLOCKED: proceedBlockedWindow(); break;
    case PROCEED_ID_NOTES: proceedNotesWindow(); break;
    case PROCEED_ID_CHAT_NOTES: proceedChatNotesWindow(); break;
    case PROCEED_ID_MEMORY_GAME: proceedMemoryGameWindow(); break;
    case PROCEED_ID_MEMORY_GAME_RESULT: proceedMemoryGameResultWindow(); break;
    case PROCEED_ID_MEMORY_GAME_START: proceedMemoryGameStartWindow(); break;
    case PROCEED_ID_CHAT_PIE_LOADING: {
        // The sector keyboard loads in two steps; the second one completes the show.
        m_currentProceed = proceedSomeWindow(screenUrl(QStringLiteral("chatpiewindow.qml")), PROCEED_ID_CHAT_PIE_LOADING);
        if (!m_currentProceed)
            addProceed(new ChatPieWindowProceed(this));
        // A controller back from an earlier visit must not flash or record stimuli on the half-loaded
        // circle; the second step starts the countdown.
        m_currentProceed->m_requestedStateId = 0;
        // Stays different from PROCEED_ID_NONE between the two steps, so notices and log-in
        // outcomes go on waiting although the main tick runs again. The second step stops that
        // tick in its turn.
        m_nextWindowId = PROCEED_ID_CHAT_PIE;
        m_windowMutex.unlock();
        m_timerMain.start();
        m_timerShowNewWindow.start();
        return;
    }
    default:
        // An id without a screen leaves the present one in place; the switch is still closed below
        // and the tick restarted.
        break;
    }
    // Marks the switch as finished: showPendingNotice and onLoginRetryFinished hold back until
    // they see this value.
    m_nextWindowId = PROCEED_ID_NONE;
    m_windowMutex.unlock();
    m_timerMain.start();
    checkDeviceAfterSwitch();
}

// Has the last word on the requested state. A chat shown with state 1, for example, goes to state
// 3 when the headset is missing or electrodes are lost. It therefore has to run after the screen's
// own proceed method.
void MainWindow::checkDeviceAfterSwitch()
{
    if (!m_currentProceed)
        return;
    const int shown = m_currentProceed->m_windowId;
    // Tested before the electrodes, whose result is looked at only when a device exists.
    if (!m_eegDeviceCreated) {
        m_logger.Warning("При отображении нового окна #%i замечен отвал гарнитуры!\n", shown);
        m_currentProceed->m_errorText = Utility::EEG_NOT_WORKING_STR;
        showDialog(Utility::EEG_NOT_WORKING_STR);
        m_currentProceed->m_requestedStateId = 3;
    } else if (!m_electrodeCheck.electrodesLost() || m_config.ignoreElectrodeLoss) {
        // Also reached with electrodes lost if the configuration ignores that. The connection
        // state is applied again here because loadScreen does so for newly built controllers only.
        processUnreadNotification();
        onConnectionStateChanged(m_connectionState);
    } else {
        const QString text = lostElectrodesText(m_electrodeCheck.lost());
        m_logger.Warning("При отображении нового окна #%i замечен отвал электродов:\n%s", shown, qUtf8Printable(text));
        m_currentProceed->m_errorText = text;
        m_currentProceed->m_requestedStateId = 3;
    }
}

void MainWindow::proceedChatWindow() { showCommon<ChatWindowProceed>(QStringLiteral("chatwindow.qml"), PROCEED_ID_CHAT, 1); }

void MainWindow::proceedContactsWindow()
{
    showCommon<ContactsWindowProceed>(QStringLiteral("contactswindow.qml"), PROCEED_ID_CONTACTS, 1, m_contacts);
}

void MainWindow::proceedThreeKeyboardChatWindow()
{
    showCommon<ThreeKeyboardChatWindowProceed>(QStringLiteral("threekeybchatwindow.qml"),
                                               PROCEED_ID_THREE_KEYBOARD_CHAT, 1);
}

void MainWindow::proceedChatPieWindow()
{
    showCommon<ChatPieWindowProceed>(QStringLiteral("chatpiewindow.qml"), PROCEED_ID_CHAT_PIE, 1);
}

void MainWindow::proceedNewsWindow()
{
    // Shares its document with the contacts screen; the separate id gives it a controller of its
    // own.
    showCommon<NewsWindowProceed>(QStringLiteral("contactswindow.qml"), PROCEED_ID_NEWS, 1, m_newsFeeds);
}

void MainWindow::proceedBodySchemeWindow()
{
    showCommon<BodySchemeProceed>(QStringLiteral("bodyschemewindow.qml"), PROCEED_ID_BODY_SCHEME, 1);
}

void MainWindow::proceedBodySchemePartedWindow()
{
    showCommon<BodySchemePartedProceed>(QStringLiteral("bodyschemepartedwindow.qml"),
                                        PROCEED_ID_BODY_SCHEME_PARTED, 1);
}

void MainWindow::proceedChatNotesWindow()
{
    showCommon<ChatNotesWindowProceed>(QStringLiteral("chatwindow.qml"), PROCEED_ID_CHAT_NOTES, 1);
}

void MainWindow::proceedMemoryGameWindow()
{
    showCommon<MemoryGameWindowProceed>(QStringLiteral("memorygamewindow.qml"), PROCEED_ID_MEMORY_GAME, 1);
}

void MainWindow::proceedMemoryGameResultWindow()
{
    showCommon<MemoryGameResultWindowProceed>(QStringLiteral("memoryresultwindow.qml"),
                                              PROCEED_ID_MEMORY_GAME_RESULT, 1);
}

void MainWindow::proceedMessagesWindow()
{
    loadScreen<ViewMessagesWindowProceed>(QStringLiteral("viewmessageswindow.qml"), PROCEED_ID_MESSAGES);
    // Needs the root of the loaded document, hence after loadScreen, and comes before the state is
    // requested.
    callRoot("setTextBtnText", {tr("Написать"), tr("Окно\nконтактов"), tr("Главный\nэкран")});
    finishShow(1);
}

void MainWindow::proceedNewsFeedWindow()
{
    loadScreen<NewsFeedWindowProceed>(QStringLiteral("viewmessageswindow.qml"), PROCEED_ID_NEWS_FEED);
    // The messages screen uses the same document with other button texts, so each of the two sets
    // its own at every visit. Here the first button has an empty text and gets a picture instead.
    callRoot("setTextBtnText", {QString(), tr("Новостные\nленты"), tr("Главный\nэкран")});
    callRoot("setPictureForWriteBtn", {QStringLiteral("qrc:/PICTURES/news.svg")});
    finishShow(5);
}

void MainWindow::proceedBrowserWindow()
{
    // Set through the returned controller at each visit, since a reused one no longer sees
    // constructor arguments.
    loadScreen<BrowserProceed>(QStringLiteral("browserwindow.qml"), PROCEED_ID_BROWSER)
        ->setUrlAndTime(m_browserUrl, m_browserShowTime);
    finishShow(2);
}

void MainWindow::proceedBlockedWindow()
{
    // Has to be worked out before loadScreen, which replaces m_currentProceed with the blocked
    // screen's controller.
    int returnId = PROCEED_ID_NONE;
    // Blocking from the chat returns to the chat, but blocking from the browser returns to the
    // news feed. With no screen before it, the id stays PROCEED_ID_NONE.
    if (m_currentProceed)
        returnId = m_currentProceed->m_windowId == PROCEED_ID_BROWSER ? PROCEED_ID_NEWS_FEED
                                                                       : m_currentProceed->m_windowId;
    loadScreen<BlockedWindowProceed>(QStringLiteral("blockedwindow.qml"), PROCEED_ID_BLOCKED)->setReturnWindowId(returnId);
    finishShow(1);
}

void MainWindow::proceedNotesWindow()
{
    // Written out instead of using loadScreen because the notes must be loaded after the lookup
    // fails and before the controller is constructed.
    m_currentProceed = proceedSomeWindow(screenUrl(QStringLiteral("noteswindow.qml")), PROCEED_ID_NOTES);
    if (!m_currentProceed) {
        m_logger.Print("Загрузка заметок...\n");
        // Runs once, when the controller is built, for the account the service reports at that
        // moment; later visits do not load again.
        m_notesManager.Load(m_webService.userId());
        addProceed(new NotesWindowProceed(this));
        onConnectionStateChanged(m_connectionState);
    }
    callRoot("setTextBtnText", {tr("На\nглавный\nэкран"), tr("К списку\nчатов"), tr("Выбрать\nзаметку"),
                                tr("Сохранить\nзаметку"), tr("Сохранить\nвсе\nзаметки"), tr("Новая\nзаметка")});
    finishShow(1);
}

void MainWindow::proceedMainWindow()
{
    loadScreen<MainWindowProceed>(QStringLiteral("mainwindow.qml"), PROCEED_ID_MAIN);
    // A static member, reset at each visit to the main screen, so another file name set meanwhile
    // does not outlast the return here.
    CustomWindowProceed::m_XmlConfigFileName = CustomWindowProceed::DEFAULT_USER_CUSTOM_SCREEN_NAME;
    // Looked up at each visit and relative to the current directory, so a file created during the
    // run makes the button appear next time.
    const bool custom = QFile::exists(QDir::current().filePath(QStringLiteral("CustomScreens/")
                                                               + CustomWindowProceed::DEFAULT_USER_CUSTOM_SCREEN_NAME));
    setButtonVisible(7, custom);
    // Must agree with the visibility of button 7: with the file present, ids 0 to 7 give a count
    // of 8; without it, ids 0 to 6 give 7.
    m_currentProceed->m_buttonCount = custom ? 8 : 7;
    finishShow(1);
}

template <class Proceed>
void MainWindow::proceedFirstLoginWindow(const QString &qml, ProceedId id)
{
    m_currentProceed = proceedSomeWindow(screenUrl(qml), id);
    // Only the run's first log-in is made here; a start screen first built after it (as after a
    // "-custom" start) is shown as a known one, so no second init is refused into a dead screen.
    if (m_currentProceed || m_loggedIn || m_webService.isLoggedIn()) {
        if (!m_currentProceed)
            addProceed(new Proceed(this));
        callRoot("setStartButtonText", {MainWindow::tr("СТАРТ")});
        onConnectionStateChanged(2);
        finishShow(1);
        return;
    }
    auto *proceed = new Proceed(this);
    m_currentProceed = proceed;
    // Preparation comes before the log-in, which sets the connection state and the requested state
    // on this controller.
    proceed->prepareBeforeShow();
    m_proceedList.push_back(proceed);
    callRoot("setStartButtonText", {MainWindow::tr("СТАРТ")});
    // No finishShow here: firstLogin picks the state by its outcome, and a request for state 1
    // would overwrite it.
    firstLogin();
}

void MainWindow::proceedStartWindow()
{
    proceedFirstLoginWindow<StartWindowProceed>(QStringLiteral("startwindow.qml"), PROCEED_ID_START);
}

void MainWindow::proceedMemoryGameStartWindow()
{
    proceedFirstLoginWindow<MemoryGameStartWindowProceed>(QStringLiteral("memorygamestartwindow.qml"),
                                                          PROCEED_ID_MEMORY_GAME_START);
}

void MainWindow::proceedCustomWindow()
{
    m_currentProceed = proceedSomeWindow(screenUrl(QStringLiteral("customscreendesigner.qml")), PROCEED_ID_CUSTOM);
    if (m_currentProceed) {
        onConnectionStateChanged(2);
        finishShow(1);
        return;
    }
    addProceed(new CustomWindowProceed(this));
    m_currentProceed->prepareBeforeShow();
    // The flag lets one custom start make the log-in. It is cleared before the call, and a custom
    // screen first built later in the run just requests state 1.
    if (m_customStartPending) {
        m_customStartPending = false;
        firstLogin();
    } else {
        m_currentProceed->m_requestedStateId = 1;
    }
}

QString MainWindow::readUsedClassifier()
{
    return UsedClassifierFile::addressInUse(
        DeploymentSettings::defaultClassifierAddress(QCoreApplication::applicationDirPath()), &m_logger);
}

// Needs m_currentProceed to be set, because each outcome is shown on that controller.
void MainWindow::firstLogin()
{
    // Emulation counts as logged in without touching the service; m_loggedIn then keeps a start
    // screen built later from logging in again.
    if (m_config.webServiceEmulation) {
        m_loggedIn = true;
        onConnectionStateChanged(2);
        showDialog(tr("Идет подключение к ЭЭГ"));
        m_currentProceed->m_requestedStateId = 6;
        return;
    }
    onConnectionStateChanged(1);
    // Kept in a member because the retry passes the same address to init if the client has to
    // start again.
    m_classifierAddressInUse = readUsedClassifier();
    m_logger.Print("Используемый классификатор: %s\n", qUtf8Printable(m_classifierAddressInUse));
    // Blocking, once a run, bounded by the client's time-outs: the screen waits for the account.
    const bool initialised = m_webService.init(m_config.webServiceAddress, true, m_classifierAddressInUse,
                                               m_config.classifierParameters, m_config.deviceKind, true);
    // The log-in is tried only after a successful init. A failed init becomes NoService, which is
    // retried, and not Refused, which is final.
    finishFirstLogin(initialised ? logIn(m_config.login, m_config.password) : LoginOutcome::NoService);
}

// Runs on the GUI thread for the first attempt and on the worker for retries, so it must not touch
// screens or controllers.
MainWindow::LoginOutcome MainWindow::logIn(const QString &login, const QString &password)
{
    if (m_webService.login(login, password))
        return LoginOutcome::LoggedIn;
    // Tells a lost connection from rejected credentials by the client's error flag, read straight
    // after the failed log-in.
    return m_webService.connectionError() ? LoginOutcome::NoService : LoginOutcome::Refused;
}

void MainWindow::finishFirstLogin(LoginOutcome outcome)
{
    // Read before the next line overwrites it. First failure: retried is false, so the error is
    // shown and the timer started. Further failures: retried is true and only the indicator is
    // updated. Later success: the timer stops and the error is withdrawn.
    const bool retried = m_loginRetryPending;
    m_loginRetryPending = outcome == LoginOutcome::NoService;
    if (m_loginRetryPending) {
        if (!retried) {
            // The interval is in milliseconds; 5000 would be logged as 5.
            m_logger.Warning("Нет связи с сервером: вход повторяется каждые %i с\n", m_timerLoginRetry.interval() / 1000);
            m_currentProceed->m_errorText = tr("Отсутствует связь с сервером");
            m_currentProceed->m_requestedStateId = 3;
            m_timerLoginRetry.start();
        }
        // The client counts itself initialised even when its online check failed: the indicator
        // must not show green beside "no connection".
        onConnectionStateChanged(0);
        return;
    }
    // Reached after a refusal as well: wrong credentials are not tried again.
    m_timerLoginRetry.stop();
    if (retried) {
        m_logger.Print("Связь с сервером появилась, вход повторен\n");
        m_currentProceed->m_errorText.clear();
        hideDialog();
    }
    if (outcome == LoginOutcome::LoggedIn) {
        // Possible only now, as the file of kept texts is chosen by the id of the logged-in user.
        restoreUnfinishedTexts();
        sendApplicationEvent(1, {});
        onConnectionStateChanged(2);
        m_currentProceed->m_requestedStateId = 8;
        return;
    }
    m_currentProceed->m_errorText = tr("Неверный логин/пароль для связи с сервером");
    m_currentProceed->m_requestedStateId = 3;
    sendApplicationEvent(10001, {CEvent::refusedLoginArgument(m_config.login)});
    onConnectionStateChanged(m_webService.isLoggedIn() ? 2 : 0);
}

void MainWindow::onTimerLoginRetry()
{
    // A timer event during a running attempt is skipped, so two workers never use the client at
    // once.
    if (!m_loginRetryPending || (m_loginRetryThread && m_loginRetryThread->isRunning()))
        return;
    // A thread that is no longer running is joined before reset replaces its object.
    if (m_loginRetryThread)
        m_loginRetryThread->wait();
    // Copied for the lambda, so the worker does not read these members while the GUI thread may be
    // changing them.
    const ProgramConfig config = m_config;
    const QString classifier = m_classifierAddressInUse;
    m_loginRetryThread.reset(QThread::create([this, config, classifier] {
        // The client was initialised when only its online check failed; otherwise it starts again.
        const bool online = m_webService.isInitialized()
                                ? m_webService.checkOnlineNow()
                                : m_webService.init(config.webServiceAddress, true, classifier,
                                                    config.classifierParameters, config.deviceKind, true);
        const LoginOutcome outcome = online ? logIn(config.login, config.password) : LoginOutcome::NoService;
        // The outcome changes screens and timers, so it is queued to the hub's thread and not
        // applied on the worker.
        QMetaObject::invokeMethod(this, [this, outcome] { onLoginRetryFinished(outcome); }, Qt::QueuedConnection);
    }));
    m_loginRetryThread->start();
}

void MainWindow::onLoginRetryFinished(LoginOutcome outcome)
{
    // Drops an outcome that arrives after the log-in has been settled, including one postponed
    // below.
    if (!m_loginRetryPending)
        return;
    // Applied to a shown screen, never into a switch on its way.
    if (!m_currentProceed || m_nextWindowId != PROCEED_ID_NONE) {
        // Tries again after one switch interval and repeats this until a screen is shown and no
        // switch is pending.
        QTimer::singleShot(m_timerShowNewWindow.interval(), this, [this, outcome] { onLoginRetryFinished(outcome); });
        return;
    }
    finishFirstLogin(outcome);
}
