/*
 * Builds the game hub in a fixed order and takes it down again. The constructor starts the clocks,
 * form and log, reads the configuration, then sets up the translation, level table, classifier
 * links and headset that depend on it, and shows the start screen last. From then on the event
 * loop drives everything through the timers and signals connected here. Closing stops the timers,
 * sends the last event, ends the recording and stops the headset; the destructor frees the
 * controllers and saves the level.
 */
#include "mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QQuickWidget>
#include <QThread>

#include "datanetworkworker.h"
#include "mainwindowform.h"
#include "mainwindowproceedabstract.h"
#include "webservicedrain.h"

namespace {

QUrl g_screenBase(QStringLiteral("qrc:/QML/"));

// How long closing lets the client's queue send what it holds (event 2 among it).
constexpr int CLOSE_QUEUE_GRACE_MS = 3000;

// Case and surrounding blanks are ignored, so "-DebugTab" counts too. A list holding the program
// path alone has no options and gives false.
bool hasDebugFlag(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return false;
    for (const QString &argument : arguments) {
        if (argument.trimmed().toLower() == QLatin1String("-debugtab"))
            return true;
    }
    return false;
}

} // namespace

void MainWindow::setScreenBase(const QUrl &base)
{
    g_screenBase = base;
}

QUrl MainWindow::screenUrl(const QString &fileName)
{
    // Ordinary URL resolution: "gamemainwindow.qml" against "qrc:/QML/" gives
    // "qrc:/QML/gamemainwindow.qml". The base must end in a slash, or its last segment is replaced
    // instead of extended.
    return g_screenBase.resolved(QUrl(fileName));
}

MainWindow::MainWindow(QWidget *parent, const QStringList &arguments)
    : QMainWindow(parent)
    , ui(new Ui_MainWindow)
    , webService(QStringLiteral("game"), &logger)
{
    // Started before anything can ask for the time: monotonicMs() and clockUs() both read this
    // clock, and an unstarted QElapsedTimer has no defined elapsed time.
    runClock.start();
    onsetWatch.watchWindow(this);
    // The flush comes from the event loop, never from inside a locked tick or switch.
    onsetWatch.setLock(&windowMutex);
    stimulLogger.path = QStringLiteral("unknown.csv");
    // Qt needs the type registered to carry it as an argument through a queued connection.
    qRegisterMetaType<QMap<int, int>>("QMap<int,int>");
    ui->setupUi(this);
    tickTimer.start();
    openLog();
    readConfiguration();
    installTranslation();
    // Fetched after installTranslation(), because tr() looks the text up at the moment of the
    // call.
    Utility::EEG_NOT_WORKING_STR = tr("ЭЭГ недоступно!");

    CommandLineOptions options;
    options.debug = hasDebugFlag(arguments);
    applyDebugMode(options, config);
    logger.Print("Использование режима отладки: %s\n", options.debug ? "да" : "нет");

    buildLevelTable();
    LoadElectrodeReplaces();
    // The level read from the progress file becomes a valid table index: -1 turns into 0, and
    // LEVEL_COUNT into LEVEL_COUNT - 1.
    currentLevel = qBound(0, currentLevel, LEVEL_COUNT - 1);
    m_eegWindowLength = eegWindowLengthForDevice(config.deviceKind);
    // onNewEegData() appends a delivery before trimming to three windows, so the fourth leaves
    // room for the new samples. With a window of 500 that is 2000 reserved and 1500 kept.
    m_eegHistory.reserve(4 * m_eegWindowLength);

    networkWorker = new DataNetworkWorker(this);
    showWindowTimer.setSingleShot(true);
    showWindowTimer.setInterval(200);
    connect(&showWindowTimer, &QTimer::timeout, this, &MainWindow::onTimerShowNewWindow);
    mainTimer.setTimerType(Qt::PreciseTimer);
    mainTimer.setInterval(10);
    connect(&mainTimer, &QTimer::timeout, this, &MainWindow::onTimerMain);
    if (config.schemes.isEmpty())
        config.schemes.append(WorkScheme());
    connectClassifier();

    // Must match the device kind before deliveries arrive: onNewEegData() converts each sample
    // with these keys.
    channelKeys = channelKeysForDevice(config.deviceKind);
    eegTimer.setTimerType(Qt::PreciseTimer);
    eegTimer.setInterval(10);
    connect(&eegTimer, &QTimer::timeout, this, &MainWindow::onTimerEeg);
    logger.Print("Подключение ЭЭГ...\n");
    createEegDevice();
    ui->quickWidget->installEventFilter(this);
    connect(&eegDevice, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData), this,
            &MainWindow::onNewEegData);
    connect(&eegDevice, &KeltoEegDevice::OnUpdateBatteryState, this, &MainWindow::OnUpdateBatteryState);

    // Comes last because the screen's controller works with the configuration, level table and
    // links set up above.
    showNewWindow(PROCEED_ID_GAME_MAIN);
}

MainWindow::~MainWindow()
{
    // The hub can be destroyed without having been closed, so the timers stop here too; no tick
    // may reach a deleted controller.
    stopTimers();
    for (MainWindowProceedAbstract *proceed : controllers)
        delete proceed;
    controllers.clear();
    currentController = nullptr;
    // Finished here, not by its own destructor: that runs after members declared below it are gone.
    webService.deinit(true);
    SaveLevelToFile();
    // Frees only the struct of pointers. The widgets belong to the window's Qt parent tree and go
    // with it.
    delete ui;
    ui = nullptr;
}

qint64 MainWindow::monotonicMs() const
{
    return runClock.elapsed() + clockOffsetMs;
}

qint64 MainWindow::clockUs() const
{
    // Same clock and offset as monotonicMs(), in microseconds: 1,500,000 ns with an offset of 20
    // ms gives 1500 + 20000 = 21500, where monotonicMs() gives 21.
    return runClock.nsecsElapsed() / 1000 + clockOffsetMs * 1000;
}

void MainWindow::openLog()
{
    logger.Open(QCoreApplication::applicationDirPath() + QStringLiteral("/logs"), 15);
    logger.Print("Инициализация приложения (обучающая программа)...\n");
}

void MainWindow::readConfiguration()
{
    // A damaged file leaves the defaults in place and is never written back.
    if (!config.readFile(QStringLiteral("config.cfg"))) {
        qDebug() << "Ошибка чтения конфига";
        logger.Print("Ошибка чтения конфига.\n");
    }
    // A current index that designates no scheme gets a default scheme appended.
    config.replaceCurrentScheme(config.getCurrentScheme());
}

void MainWindow::installTranslation()
{
    const TranslationChoice choice = translationForLanguage(config.language, QStringLiteral("tessalinegame_"));
    logger.Print("Обновление перевода...%s\n", qUtf8Printable(choice.tag));
    logger.Print("Загрузка файла перевода:'%s'\n", qUtf8Printable(choice.fileName));
    // If loading fails, no translator is installed and the texts stay in their source language;
    // start-up goes on.
    if (translator.load(choice.fileName))
        QCoreApplication::installTranslator(&translator);
    else
        logger.Warning("Ошибка загрузки файла перевода\n");
    ui->retranslateUi(this);
}

void MainWindow::LoadElectrodeReplaces()
{
    // Looked up in the working directory, as config.cfg is, whereas the logs go beside the
    // executable.
    loadElectrodeReplaces(QDir::currentPath(), electrodeMap, &logger);
}

void MainWindow::connectClassifier()
{
    // Web-service emulation leaves the client's signals unconnected. Otherwise its classification
    // data is taken in either mode, its other news only with useHttp. The UDP worker below is
    // connected in every case, so the same slots can be reached from both sides.
    if (!config.webServiceEmulation) {
        connect(&webService, &WebService::newClassificationData, this, &MainWindow::onNewClassificationData);
        if (config.useHttp) {
            connect(&webService, &WebService::classificatonOk, this, &MainWindow::onClassificatorAnswer);
            connect(&webService, &WebService::calibrationEnd, this, &MainWindow::onCalibrationEnd);
            connect(&webService, &WebService::classificatorError, this, &MainWindow::onClassificatorError);
            connect(&webService, &WebService::classificatorSuccess, this, &MainWindow::onClassificatorSuccess);
        }
    }
    if (!networkWorker->init(config.classifierAddress, config.classifierPort, config.clientAddress,
                             config.clientPort)) {
        qDebug() << "Ошибка инициализации сетевого подключения";
        logger.Warning("Ошибка инициализации протокола UDP\n");
    }
    connect(networkWorker, &DataNetworkWorker::newClassificationData, this, &MainWindow::onNewClassificationData);
    connect(networkWorker, &DataNetworkWorker::classificatonOk, this, &MainWindow::onClassificatorAnswer);
    connect(networkWorker, &DataNetworkWorker::calibrationEnd, this, &MainWindow::onCalibrationEnd);
}

void MainWindow::createEegDevice()
{
    if (config.eegEmulation) {
        logger.Warning("Подключение ЭЭГ прервано по причине использования эмуляции\n");
        run.runState = LevelRun::STATE_WAIT_DIALOG;
        // Emulation needs the timer started here, since connectToEeg() returns before its own
        // start of it. Ticks come through the event loop, so connecting the timeout earlier in the
        // constructor is enough.
        eegTimer.start();
        return;
    }
    const int kind = config.deviceKind;
    // Any other kind creates no device and leaves eegOk as it was.
    if (kind != 2 && kind != 3 && kind != 4)
        return;
    const bool created = eegDevice.CreateDevice(KELTO_EEG_DEVICES(kind));
    if (kind == 3)
        QThread::msleep(200);
    if (!created) {
        qDebug() << "Не могу создать ЭЭГ устройство!";
        // With eegOk false, the EEG tick goes to the reconnector instead of polling the device.
        eegOk = false;
        logger.Warning("Устройство ЭЭГ не создано!\n");
    }
}

void MainWindow::stopTimers()
{
    mainTimer.stop();
    eegTimer.stop();
    showWindowTimer.stop();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Nothing flashes, records or is sent once the headset is stopped.
    stopTimers();
    // A second close event only stops the timers again and is accepted; the shutdown steps run
    // once.
    if (!closing) {
        closing = true;
        logger.Print("Закрытие формы обучающей программы\n");
        if (!config.webServiceEmulation) {
            QList<CEvent> arguments;
            if (currentController)
                arguments.append(CEvent(QStringLiteral("window"), currentController->m_windowId));
            webService.sendApplicationEventInThread(2, arguments);
            drainWebServiceQueue(webService, CLOSE_QUEUE_GRACE_MS);
        }
        // A level cut short keeps its recording and its stimuli.
        run.stopRecording();
        // Follows stopRecording(), because the recording is made by this same device.
        eegDevice.Stop();
        networkWorker->deInit();
    }
    event->accept();
    qDebug() << "close";
}

void MainWindow::exitApplication()
{
    if (!currentController)
        return;
    logger.Print("Выход из приложения с окна #%i\n", currentController->m_windowId);
    closeGame();
}

void MainWindow::closeGame()
{
    // Closing the windows, rather than quitting directly, sends the hub through closeEvent() and
    // its shutdown steps.
    QApplication::closeAllWindows();
}
