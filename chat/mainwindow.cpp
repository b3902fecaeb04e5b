/*
 * Builds the main window and what the screens share: configuration, log, translation, speech,
 * timers, web client, image providers and headset. The constructor sets these up in an order where
 * later steps use the results of earlier ones, and opens the first screen at the end. Closing
 * stops the timers, saves the notes, sends a last event and stops the headset; the destructor then
 * deletes the screens before it finishes the web client.
 */
#include "mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QShowEvent>
#include <QThread>

#include "contactsimageprovider.h"
#include "customwindowproceed.h"
#include "datanetworkworker.h"
#include "mainwindowform.h"
#include "mainwindowproceedabstract.h"
#include "utility.h"
#include "webservicedrain.h"

namespace {

// The trailing slash matters: resolving a relative name replaces whatever follows the last slash,
// so A.qml becomes qrc:/QML/A.qml, while without the slash the QML folder would be dropped.
QUrl g_screenBase(QStringLiteral("qrc:/QML/"));

// The notepad entry of the contact list, as the chat screens know it.
constexpr qint64 NOTEPAD_CONTACT_ID = qint64(0xffffc0dedeadbeefULL);
constexpr int EMULATED_LIST_SIZE = 30;
// How long closing lets the client's queue send what it holds (event 2 among it).
constexpr int CLOSE_QUEUE_GRACE_MS = 3000;
constexpr int LOGIN_RETRY_INTERVAL_MS = 15000;

} // namespace

void MainWindow::setScreenBase(const QUrl &base)
{
    // Only addresses resolved after this call follow the new base; those already handed out stay
    // as they are.
    g_screenBase = base;
}

QUrl MainWindow::screenBase()
{
    return g_screenBase;
}

QUrl MainWindow::screenUrl(const QString &fileName)
{
    return g_screenBase.resolved(QUrl(fileName));
}

MainWindow::MainWindow(QWidget *parent, const QStringList &arguments)
    : QMainWindow(parent)
    , ui(new Ui_MainWindow)
    , m_notesManager(QString(), &m_logger)
    , m_webService(QStringLiteral("chat"), &m_logger)
{
    m_browserUrl = QStringLiteral(TESSALINE_DEFAULT_BROWSER_PAGE);
    // monotonicMs() reads this clock, so it starts before a screen or an incoming message can ask
    // for the time.
    m_runClock.start();
    // The engine is requested by name only when the library lists it; otherwise the platform's
    // default engine speaks.
    m_speech = QTextToSpeech::availableEngines().contains(QStringLiteral("flite"))
                   ? new QTextToSpeech(QStringLiteral("flite"), this)
                   : new QTextToSpeech(this);
    // Comes before installTranslation(), which retranslates these widgets, and before
    // setUpImageProviders(), which needs the quick widget's engine.
    ui->setupUi(this);
    m_tickClock.start();
    // The log is opened ahead of the configuration, so that a failed reading can be reported in
    // it.
    openLog();
    readConfiguration();
    installTranslation();
    // tr() translates at the moment of the call, so texts taken before the translator is installed
    // would stay in the source language.
    setSharedTexts();
    setUpSpeech();
    LoadElectrodeReplaces();
    m_eegWindowLength = eegWindowLengthForDevice(m_config.deviceKind);

    m_commandLine = readCommandLine(arguments, &m_logger);
    m_memoryMode = m_commandLine.memory;
    // Needs the configuration already read, and comes before the emulation flags are logged and
    // used below.
    applyDebugMode(m_commandLine, m_config);

    m_logger.Print("Номер устройства: %i\n", m_config.deviceKind);
    m_logger.Print("Эмуляции:\n\tЭЭГ: %i\n\tВеб-сервис: %i\n\tКлассификатор: %i, использование HTTP: %i\n"
                   "\tИгнорирование отвала электродов: %i\n",
                   m_config.eegEmulation ? 1 : 0, m_config.webServiceEmulation ? 1 : 0,
                   m_config.classifierEmulation ? 1 : 0, m_config.useHttp ? 1 : 0,
                   m_config.ignoreElectrodeLoss ? 1 : 0);
    // Reserves room for four windows at once, so the history can grow to that size without moving
    // its data: a window of 500 entries reserves 2000.
    m_eegHistory.reserve(4 * m_eegWindowLength);
    m_dataNetworkWorker = new DataNetworkWorker(this);
    setUpTimers();
    // A queued signal copies its arguments through the meta-type system, which must know the type
    // by this name. The name has no space after the comma because Qt's normalized signatures spell
    // it that way.
    qRegisterMetaType<QMap<int, int>>("QMap<int,int>");
    connectWebService();
    setUpImageProviders();

    // A failure is logged and the start goes on: the window still opens, and the web client's
    // signal can deliver classifications to the same slot.
    if (!m_dataNetworkWorker->init(m_config.classifierAddress, m_config.classifierPort, m_config.clientAddress,
                                   m_config.clientPort)) {
        qDebug() << "Ошибка инициализации сетевого подключения";
        m_logger.Warning("Ошибка инициализации протокола UDP\n");
    }
    connect(m_dataNetworkWorker, &DataNetworkWorker::newClassificationData, this,
            &MainWindow::onNewClassificationData);
    // Guarantees at least one scheme, a default one, when the configuration brings none.
    if (m_config.schemes.isEmpty())
        m_config.schemes.append(WorkScheme());
    m_channelKeys = channelKeysForDevice(m_config.deviceKind);
    // The interval and the connection are set before createEegDevice(), because under emulation
    // that call starts this timer at once.
    m_timerEeg.setSingleShot(false);
    m_timerEeg.setTimerType(Qt::PreciseTimer);
    m_timerEeg.setInterval(10);
    connect(&m_timerEeg, &QTimer::timeout, this, &MainWindow::onTimerEeg);
    createEegDevice();
    connect(&m_eegDevice, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData), this,
            &MainWindow::onNewEegData);
    connect(&m_eegDevice, &KeltoEegDevice::OnUpdateBatteryState, this, &MainWindow::OnUpdateBatteryState);
    if (m_config.webServiceEmulation)
        fillEmulatedLists();
    PrepareSmiles();
    m_minuteReportTimer.start();

    const ProceedId first = firstScreenFor(m_commandLine);
    if (first == PROCEED_ID_CUSTOM)
        CustomWindowProceed::DEFAULT_USER_CUSTOM_SCREEN_NAME = QStringLiteral("CustomScreen.xml");
    else
        m_customStartPending = false;
    // Comes last, when the lists, image providers and connections that a screen may use are in
    // place.
    showNewWindow(first);
}

MainWindow::~MainWindow()
{
    // Repeated here because a window can be destroyed without having received a close event;
    // stopping a stopped timer does nothing.
    stopTimers();
    // A retry of the log-in uses the client; it ends within the client's time-outs.
    if (m_loginRetryThread)
        m_loginRetryThread->wait();
    for (MainWindowProceedAbstract *proceed : m_proceedList)
        delete proceed;
    // The list and the current pointer are emptied before the web client is finished, so a message
    // handed back during that step cannot reach a deleted screen through them.
    m_proceedList.clear();
    m_currentProceed = nullptr;
    // Finished here, not by its own destructor: that runs after the members declared below it are
    // gone, and a message it hands back must find the hub whole. A command already on the wire
    // (event 2 of the closing) still gets its bound to finish.
    finishWebService();
    delete ui;
    ui = nullptr;
}

qint64 MainWindow::monotonicMs() const
{
    // Two readings are comparable only while the offset stays the same: raising it by 5000 makes
    // an earlier stamp look five seconds older.
    return m_runClock.elapsed() + m_clockOffsetMs;
}

void MainWindow::openLog()
{
    // The folder is built from the executable's place, so the log does not depend on the directory
    // the program was started in.
    m_logger.Open(QCoreApplication::applicationDirPath() + QStringLiteral("/logs"), 15);
    m_logger.Print("Инициализация приложения (чат)...\n");
}

void MainWindow::readConfiguration()
{
    // A damaged file leaves the defaults in place and is never written back.
    if (!m_config.readFile(QStringLiteral("config.cfg"))) {
        qDebug() << "Ошибка чтения конфига";
        m_logger.Print("Ошибка чтения конфига.\n");
    }
}

void MainWindow::installTranslation()
{
    const TranslationChoice choice = translationForLanguage(m_config.language);
    m_logger.Print("Обновление перевода...%s\n", qUtf8Printable(choice.tag));
    m_logger.Print("Установка локали для TTS...%s\n", qUtf8Printable(choice.ttsTag));
    m_speech->setLocale(choice.speechLocale);
    m_logger.Print("Загрузка файла перевода:'%s'\n", qUtf8Printable(choice.fileName));
    // The speech locale is already set at this point, so a translation file that cannot be loaded
    // affects only the texts.
    if (m_translator.load(choice.fileName))
        QCoreApplication::installTranslator(&m_translator);
    else
        m_logger.Warning("Ошибка загрузки файла перевода\n");
    // The widgets got their texts in setupUi(), before the translator existed, and have to be
    // given them again.
    ui->retranslateUi(this);
}

void MainWindow::setSharedTexts()
{
    Utility::EEG_NOT_WORKING_STR = tr("ЭЭГ недоступно!");
    Utility::WEB_SERVICE_IS_UNAVAILABLE = tr("Отсутствует соединение с веб-сервисом!");
    Utility::WEB_SERVICE_NOW_AVAILABLE = tr("<font color=\"green\">Соединение с веб-сервисом восстановлено!</font>");
    Utility::WEB_SERVICE_IS_NOT_CALIBRATED = tr("Не пройдена калибровка!");
}

void MainWindow::setUpSpeech()
{
    m_speech->setVolume(1.0);
    // The engine lists voices for its current locale, so this has to run after
    // installTranslation() has set it; the first voice listed is taken.
    const QVector<QVoice> voices = m_speech->availableVoices();
    if (!voices.isEmpty())
        m_speech->setVoice(voices.first());
    else
        m_logger.Warning("Список голосов для TTS пуст!\n");
    connect(m_speech, &QTextToSpeech::stateChanged, this, &MainWindow::OnTextToSpeechStateChanged);
}

void MainWindow::LoadElectrodeReplaces()
{
    loadElectrodeReplaces(QDir::currentPath(), m_electrodeReplaces, &m_logger);
}

void MainWindow::setUpTimers()
{
    m_timerShowNewWindow.setSingleShot(true);
    m_timerShowNewWindow.setTimerType(Qt::CoarseTimer);
    m_timerShowNewWindow.setInterval(200);
    connect(&m_timerShowNewWindow, &QTimer::timeout, this, &MainWindow::onTimerShowNewWindow);
    m_timerMain.setSingleShot(false);
    // Flash phases are summed from these ticks, so the period is kept as exact as the platform
    // allows; a coarse timer may drift by some percent.
    m_timerMain.setTimerType(Qt::PreciseTimer);
    m_timerMain.setInterval(10);
    connect(&m_timerMain, &QTimer::timeout, this, &MainWindow::onTimerMain);
    connect(&m_timerCheckServer, &QTimer::timeout, this, &MainWindow::onTimerCheckServeirConnections);
    // Of the four timers set up here, this one alone starts at once; the others are only
    // configured.
    m_timerCheckServer.start(15000);
    m_timerLoginRetry.setInterval(LOGIN_RETRY_INTERVAL_MS);
    connect(&m_timerLoginRetry, &QTimer::timeout, this, &MainWindow::onTimerLoginRetry);
}

void MainWindow::connectWebService()
{
    // Under emulation no signal of the client is connected; the contacts and feeds come from
    // fillEmulatedLists() instead.
    if (m_config.webServiceEmulation)
        return;
    WebService *w = &m_webService;
    connect(w, &WebService::longPollingNewMessage, this, &MainWindow::onLongPollingNewMessage);
    connect(w, &WebService::longPollingNewNews, this, &MainWindow::onLongPollingNewNews);
    connect(w, &WebService::onMessageSent, this, &MainWindow::onMessageSent);
    connect(w, &WebService::onPredictsReceived, this, &MainWindow::onPredictsReceived);
    connect(w, &WebService::onNewMessages, this, &MainWindow::onNewMessages);
    connect(w, &WebService::onUnreadMessages, this, &MainWindow::onUnreadMessages);
    connect(w, &WebService::onNewsFeedMessages, this, &MainWindow::onNewsFeedMessages);
    connect(w, &WebService::onConnectionStateChanged, this, &MainWindow::onConnectionStateChanged);
    connect(w, &WebService::onUnreadNewsMessages, this, &MainWindow::onUnreadNewsMessages);
    // Shares its slot with the UDP worker, so answers from both routes are handled alike.
    connect(w, &WebService::newClassificationData, this, &MainWindow::onNewClassificationData);
    connect(w, &WebService::classificatorError, this, &MainWindow::onClassificatorError);
    connect(w, &WebService::messageSentToChat, this, &MainWindow::onMessageSentToChat);
    connectWebServiceResults();
}

void MainWindow::setUpImageProviders()
{
    QQmlEngine *engine = ui->quickWidget->engine();
    m_contactsImageProvider = new ContactsImageProvider(QQuickImageProvider::Image);
    // Appended first, so index 0 of the list holds the picture for an unknown contact.
    m_contactsImageProvider->images.append(QImage(QStringLiteral(":/PICTURES/unknown_contact.svg")));
    m_memoryShortImageProvider = new ContactsImageProvider(QQuickImageProvider::Image);
    // The engine takes ownership of a provider added to it, so the pointer kept here must not be
    // deleted and is valid only while the engine lives.
    engine->addImageProvider(QStringLiteral("memoryshortimageprovider"), m_memoryShortImageProvider);
    if (QFile::exists(QStringLiteral("short.png")))
        m_memoryShortImageProvider->images.append(QImage(QStringLiteral("short.png")));
    engine->addImageProvider(QStringLiteral("contactsimageprovider"), m_contactsImageProvider);
    m_newsFeedImageProvider = new ContactsImageProvider(QQuickImageProvider::Image);
    m_newsFeedImageProvider->images.append(QImage(QStringLiteral(":/PICTURES/news.svg")));
    engine->addImageProvider(QStringLiteral("newsfeedimageprovider"), m_newsFeedImageProvider);
}

void MainWindow::createEegDevice()
{
    if (m_config.eegEmulation) {
        // An emulated device counts as created, and the 10 ms timer runs without the hardware
        // being touched.
        m_eegDeviceCreated = true;
        m_timerEeg.start();
        return;
    }
    m_logger.Print("Создание ЭЭГ...\n");
    const int kind = m_config.deviceKind;
    // Another kind, 1 for example, skips the creation and, with the flag still unset, ends in the
    // warning below.
    if (kind == 2 || kind == 3 || kind == 4) {
        m_eegDeviceCreated = m_eegDevice.CreateDevice(KELTO_EEG_DEVICES(kind));
        if (kind == 3)
            QThread::msleep(200);
    }
    if (!m_eegDeviceCreated) {
        m_logger.Warning("Устройство ЭЭГ не создано!\n");
        qDebug() << "Не могу создать ЭЭГ устройство!";
    }
}

void MainWindow::fillEmulatedLists()
{
    m_contacts.clear();
    ContactInfo notepad;
    notepad.id = NOTEPAD_CONTACT_ID;
    notepad.firstName = QStringLiteral("notepad");
    m_contacts.append(notepad);
    // Starts at 1 because the notepad already fills the first place, which makes 30 entries in
    // all; i = 1 gives id 1, the name "test 2" and one unread message.
    for (int i = 1; i < EMULATED_LIST_SIZE; ++i) {
        ContactInfo contact;
        contact.id = i;
        contact.firstName = QString::asprintf("test %i", i + 1);
        contact.unreadCount = i;
        m_contacts.append(contact);
    }
    m_newsFeeds.clear();
    for (int i = 0; i < EMULATED_LIST_SIZE; ++i) {
        NewsFeedInfo feed;
        feed.id = i;
        feed.name = QString::asprintf("news feed %i", i + 1);
        feed.upToDate = i;
        feed.newsCount = i;
        m_newsFeeds.append(feed);
    }
}

void MainWindow::showEvent(QShowEvent *event)
{
    event->accept();
    if (QQuickItem *root = getRootQQuickItem()) {
        QVariant result;
        // A QML function is called by name and returns a QVariant, so a place for the result is
        // supplied although it is not used.
        QMetaObject::invokeMethod(root, "update", Q_RETURN_ARG(QVariant, result));
    }
}

void MainWindow::exitApplication()
{
    m_logger.Print("Выход из приложения с окна #%i\n", m_currentProceed ? m_currentProceed->m_windowId : -1);
    // Leaves by way of closeEvent(), where the notes and the stimulus log are written, instead of
    // ending the event loop directly.
    QApplication::closeAllWindows();
}

void MainWindow::stopTimers()
{
    m_timerMain.stop();
    m_timerEeg.stop();
    m_timerShowNewWindow.stop();
    m_timerCheckServer.stop();
    m_timerLoginRetry.stop();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Nothing flashes, records or is sent once the stimulus log is written and the headset stopped.
    stopTimers();
    m_logger.Print("Закрытие формы чата\n");
    m_logger.Print("Сохранение заметок...\n");
    // Saved ahead of the network part, since draining the queue can hold up the closing for
    // seconds.
    m_notesManager.Save();
    if (!m_config.webServiceEmulation) {
        QList<CEvent> arguments;
        if (m_currentProceed)
            arguments.append(CEvent(QStringLiteral("window"), m_currentProceed->m_windowId));
        // The running screen's id goes along with the event; without a screen the argument list
        // stays empty.
        m_webService.sendApplicationEventInThread(2, arguments);
        drainWebServiceQueue(m_webService, CLOSE_QUEUE_GRACE_MS);
    }
    m_stimulLogger.write();
    m_eegDevice.Stop();
    m_dataNetworkWorker->deInit();
    event->accept();
    qDebug() << "close";
}

// A second text for the same key replaces the first. Reading leaves the entry in place, and an
// unknown key gives an empty string; the notes below follow the same rules in a map of their own.
void MainWindow::setInterruptedMessage(const ConversationKey &key, QString text) { m_interruptedMessages.insert(key, text); }
QString MainWindow::getInterruptedMessage(const ConversationKey &key) { return m_interruptedMessages.value(key); }
void MainWindow::setInterruptedNote(const ConversationKey &key, QString text) { m_interruptedNotes.insert(key, text); }
QString MainWindow::getInterruptedNote(const ConversationKey &key) { return m_interruptedNotes.value(key); }

bool MainWindow::memoryShorExist()
{
    // The list starts empty unless setUpImageProviders() found short.png; the null check covers a
    // call made before the provider exists.
    return m_memoryShortImageProvider && !m_memoryShortImageProvider->images.isEmpty();
}
