/*
 * Runs one calibration: it shows targets, flashes groups of cells and records each flash for the
 * classifier. The constructor draws the targets, plans the flashes, sends the reset and loads the
 * QML screen. From then on onMainTimer drives a state machine from countdown through target
 * display and pause to blinking, with a rest countdown between some targets. Blinking requires the
 * reset to be acknowledged and ends in WaitEpochs once plan and targets are used up. A flash's
 * record gets its onset only when the hub reports its frame on the screen.
 */
#include "calibrationform.h"

#include <QEvent>
#include <QRandomGenerator64>
#include <QKeyEvent>
#include <QPushButton>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWidget>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QtDebug>

#include <cmath>

#include "Logger.h"
#include "adminhub.h"
#include "classifierclient.h"
#include "contactsimageprovider.h"
#include "epochcutter.h"
#include "graphicalparamsupdater.h"
#include "keltoeegdevice.h"
#include "keyboardsignsholder.h"
#include "qmlrootcall.h"
#include "qmlwindowframe.h"
#include "startupoptions.h"
#include "webservicedrain.h"

namespace {

// How long closing lets the client's queue deliver event 2.
constexpr int CLOSE_QUEUE_GRACE_MS = 3000;
constexpr int TARGET_DISPLAY_SECONDS = 4;
constexpr int PAUSE_BEFORE_BLINK_SECONDS = 2;
// Delay between the window being shown and onTimerShow filling the QML screen.
constexpr int SHOW_TIMER_MS = 500;

// A translated countdown text keeps its "%i"; the number goes in without printf.
QString withNumber(QString text, int number)
{
    return text.replace(QLatin1String("%i"), QString::number(number));
}

} // namespace

// The order of the steps matters: widgets come before the image provider, the matrix size before
// the targets and the flash plan, and the classifier connection before the reset command.
CalibrationForm::CalibrationForm(QString classifierUrl, QWidget *parent)
    : AdminWindow(parent)
    , m_webService(QStringLiteral("admin"), g_mainWin ? g_mainWin->getLogger() : nullptr)
    , m_classifierUrl(std::move(classifierUrl))
{
    m_constructedMs = nowMs();
    m_stateStartMs = m_constructedMs;
    buildWidgets();
    // Needs the widgets built first: the slot on_pushButtonClose_clicked is found through the
    // button's object name.
    QMetaObject::connectSlotsByName(this);

    ProgramConfig *cfg = config();
    const int deviceKind = cfg ? cfg->deviceKind : 0;
    m_channelKeys = channelKeysForDevice(deviceKind);

    CLogger *logger = log();
    if (logger)
        logger->Print("Создание окна калибровки...\n");
    // Registration lets this map type travel through queued signal connections under that name.
    qRegisterMetaType<QMap<int, int>>("QMap<int,int>");

    const WorkScheme scheme = currentScheme();
    m_samplesPerStimulus = eegWindowLengthForDevice(deviceKind);
    m_checkerboardMode = scheme.checkerboard != 0;
    m_checkerboardGroupSize = scheme.checkerboardGroupSize;
    // The settings never store less than 5; a hand-edited scheme must not divide by zero.
    if (m_checkerboardGroupSize < 1) {
        if (logger)
            logger->Warning("Размер группы шахматного режима %i вне диапазона, принят 1\n", m_checkerboardGroupSize);
        m_checkerboardGroupSize = 1;
    }

    // The QML engine takes ownership of the provider, so the destructor does not delete it. It is
    // added before setSource so that the screen can resolve its images while loading.
    m_imageProvider = new ContactsImageProvider(QQuickImageProvider::Image);
    m_imageProvider->images.append(QImage(QStringLiteral(":/PICTURES/unknown_contact.svg")));
    m_quickWidget->engine()->addImageProvider(QStringLiteral("contactsimageprovider"), m_imageProvider);
    m_sampleRing.reserve(4 * m_samplesPerStimulus);

    const int letters = scheme.calibrationTargets;
    // A rest comes after each third of the targets, rounded up: 10 targets give ceil(3.33) = 4, so
    // the rests fall after the 4th and the 8th. Dividing by 3.0 keeps the fraction that ceil
    // needs.
    m_restPeriod = int(std::ceil(double(letters) / 3.0));
    m_targetsUntilRest = m_restPeriod;

    if (logger && cfg) {
        logger->Print("Номер устройства: %i\n", cfg->deviceKind);
        logger->Print("Эмуляции:\n    ЭЭГ: %i\n    Веб-сервис: %i\n    Классификатор: %i, использование HTTP: %i\n"
                      "    Игнорирование отвала электродов: %i\n",
                      cfg->eegEmulation ? 1 : 0, cfg->webServiceEmulation ? 1 : 0, cfg->classifierEmulation ? 1 : 0,
                      cfg->useHttp ? 1 : 0, cfg->ignoreElectrodeLoss ? 1 : 0);
    }

    // The matrix must fit the screen chosen further down: 8 sectors, 16 pictures or 45 chat cells.
    // keyboardType is tested first in both places.
    if (scheme.keyboardType != 0) {
        m_rows = 1;
        m_columns = 8;
    } else if (scheme.calibrationKeyboard != 0) {
        m_rows = 4;
        m_columns = 4;
    } else {
        m_rows = 5;
        m_columns = 9;
    }
    if (logger)
        logger->Print("Матрица: %ix%i, количество букв %i, количество циклов %i\n", m_rows, m_columns, letters,
                      scheme.calibrationCycles);

    // Zero point of the elapsed time that Utility::getCellsToFlash receives in checkerboard mode.
    m_checkerboardStartMs = nowMs();
    Utility::fillButtonsToCheck(m_targets, letters, m_rows, m_columns);
    // buildFlashPlan counts the cells of these two lists in checkerboard mode, so they have to be
    // filled before it runs.
    if (scheme.keyboardType == 0 && m_checkerboardMode)
        Utility::fillCellsToCheck(m_blackCells, m_whiteCells, m_rows, m_columns);
    buildFlashPlan(false);

    // Creates the network worker that sendCalibrationReset uses, and connects the answer signals
    // before the command that causes the answer goes out.
    connectClassifier();
    if (cfg && !cfg->webServiceEmulation)
        logInToWebService();
    sendCalibrationReset();
    m_eegWorking = true;

    const QString screen = scheme.keyboardType != 0      ? QStringLiteral("qrc:/QML/chatpiewindow.qml")
                           : scheme.calibrationKeyboard ? QStringLiteral("qrc:/QML/calibrationwindow.qml")
                                                        : QStringLiteral("qrc:/QML/chatwindow.qml");
    m_quickWidget->setSource(QUrl(screen));
    if (QQuickItem *root = m_quickWidget->rootObject()) {
        // The signals are declared in QML and have no C++ member to point to, hence the
        // string-based connection; a misspelt name shows up only at run time.
        connect(root, SIGNAL(keyReleaseClicked(int)), this, SLOT(onKeyReleased(int)));
        connect(root, SIGNAL(buttonClicked(int)), this, SLOT(onButtonClicked(int)));
    } else if (logger) {
        logger->PrintText(QStringLiteral("Экран калибровки не загружен: %1\n").arg(qmlErrorsText(*m_quickWidget)));
    }

    m_showTimer.setObjectName(QStringLiteral("showTimer"));
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(SHOW_TIMER_MS);
    connect(&m_showTimer, &QTimer::timeout, this, &CalibrationForm::onTimerShow);

    m_quickWidget->installEventFilter(this);
    if (logger)
        logger->Print("Окно калибровки создано!\n");
}

CalibrationForm::~CalibrationForm()
{
    m_showTimer.stop();
    if (CLogger *logger = log())
        logger->Print("Закрытие окна калибровки\n");
    sendApplicationEvent(2, {CEvent(QStringLiteral("window"), 6)});
    m_stimulLogger.write();
    if (m_dataNetworkWorker)
        m_dataNetworkWorker->deInit();
    if (g_mainWin && g_mainWin->getEegDevice())
        g_mainWin->getEegDevice()->StopRecord();
    // The list holds raw pointers that it owns, so clearing it alone would leak the records.
    qDeleteAll(m_stimulDataList);
    m_stimulDataList.clear();
    // From here on a late respondent name no longer reaches this half-closed form.
    disconnect(&m_webService, &WebService::onRespondentNameReceived, this, &CalibrationForm::on_RespNameChanged);
    // Event 2 is still in the client's queue: let it go before the client ends.
    if (m_webService.isInitialized())
        drainWebServiceQueue(m_webService, CLOSE_QUEUE_GRACE_MS);
    m_webService.deinit(true);
    qDebug("~CalibrationForm");
}

void CalibrationForm::buildWidgets()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CalibrationForm"));
    resize(908, 626);
    const QmlWindowFrame frame = buildQmlWindowFrame(this, QStringLiteral("pushButtonClose"));
    m_verticalLayout = frame.layout;
    m_quickWidget = frame.view;
    m_pushButtonClose = frame.button;
    // Writes to the close button, so it can run only after the frame has supplied it.
    updateLanguage();
}

void CalibrationForm::connectClassifier()
{
    ProgramConfig *cfg = config();
    // The worker exists even without a configuration or after a failed init, because
    // sendCalibrationReset uses it unchecked. A failed init is only logged and the form goes on
    // opening.
    m_dataNetworkWorker = new DataNetworkWorker(this);
    if (cfg
        && !m_dataNetworkWorker->init(cfg->classifierAddress, cfg->classifierPort, cfg->clientAddress,
                                      cfg->clientPort)) {
        qDebug("Ошибка инициализации сетевого подключения");
        if (CLogger *logger = log())
            logger->Warning("Ошибка инициализации протокола UDP\n");
    }
    // Looks the hub up when the signal arrives, not when it is connected, so a hub that has gone
    // by then is skipped.
    auto toHub = [](int cl0, int cl1) {
        if (g_mainWin)
            g_mainWin->onCalibrationEnd(cl0, cl1);
    };
    connect(m_dataNetworkWorker, &DataNetworkWorker::classificatonOk, this, &CalibrationForm::onClassificatorAnswer);
    connect(m_dataNetworkWorker, &DataNetworkWorker::calibrationEnd, this, &CalibrationForm::onCalibrationEnd);
    // Qt calls slots in the order of connection, so this form handles the result before the hub
    // does.
    connect(m_dataNetworkWorker, &DataNetworkWorker::calibrationEnd, this, toHub);
    // Without a web client for the classifier only the worker's signals are connected.
    if (classifierTransport()) {
        connect(&m_webService, &WebService::classificatonOk, this, &CalibrationForm::onClassificatorAnswer);
        connect(&m_webService, &WebService::calibrationEnd, this, &CalibrationForm::onCalibrationEnd);
        connect(&m_webService, &WebService::calibrationEnd, this, toHub);
        connect(&m_webService, &WebService::classificatorError, this, &CalibrationForm::onClassificatorError);
        connect(&m_webService, &WebService::classificatorSuccess, this, &CalibrationForm::onClassificatorSuccess);
    }
}

// Reads the configuration unchecked, so the caller must have made sure there is one and that the
// web service is not emulated. A failed init is remembered in a flag, a refused login is reported
// as an event, and success sends event 1 and fetches the respondent's name.
void CalibrationForm::logInToWebService()
{
    ProgramConfig *cfg = config();
    CLogger *logger = log();
    connect(&m_webService, &WebService::onRespondentNameReceived, this, &CalibrationForm::on_RespNameChanged);
    if (logger)
        logger->PrintText(QStringLiteral("Инициализация протокола HTTP, адрес классификатора: '%1'\n").arg(m_classifierUrl));
    // The client counts itself initialised even when its online check failed: the failure is kept
    // here, so that the first flash blames the server and not the login.
    if (!m_webService.init(cfg->webServiceAddress, false, m_classifierUrl, cfg->classifierParameters, cfg->deviceKind,
                           true)) {
        m_webServiceInitFailed = true;
        qDebug("Отсутствует связь с сервером");
        return;
    }
    if (!m_webService.login(cfg->login, cfg->password)) {
        qDebug("Неверный логин/пароль для связи с сервером");
        sendApplicationEvent(10001, {CEvent::refusedLoginArgument(cfg->login)});
        return;
    }
    sendApplicationEvent(1);
    // The name in the shared configuration is overwritten only when the request succeeds.
    if (m_webService.getUserInfo())
        cfg->respondentName = m_webService.respondentName();
}

void CalibrationForm::sendCalibrationReset()
{
    // -1 means no result yet; CheckUpdateCalibrationResultMessage shows the scores only when
    // neither is -1.
    m_resultCl0 = -1;
    m_resultCl1 = -1;
    m_recordingPending = true;
    m_resetAcknowledged = false;
    m_stoppedUnacknowledged = false;
    if (CLogger *logger = log())
        logger->Print("Отправка команды на сброс калибровки, количество пакетов для 1 стимула %i\n",
                      m_samplesPerStimulus);
    if (g_mainWin)
        g_mainWin->OnCalibrationReset();
    m_dataNetworkWorker->sendResetCalibration(classifierTransport(), m_samplesPerStimulus);
    sendApplicationEvent(1001);
    // Under classifier emulation no answer is waited for: the reset counts as acknowledged at
    // once, otherwise onMainTimerBlink would stop the run. This has to follow the clearing of the
    // flag above.
    if (config() && config()->classifierEmulation)
        m_resetAcknowledged = true;
}

void CalibrationForm::UpdateFocus()
{
    m_quickWidget->setFocus(Qt::OtherFocusReason);
}

void CalibrationForm::updateLanguage()
{
    setWindowTitle(tr("Калибровка"));
    m_pushButtonClose->setText(tr("Закрыть"));
}

bool CalibrationForm::eventFilter(QObject *watched, QEvent *event)
{
    // The screen never sees a key press; Space shortens a rest.
    if (watched == m_quickWidget && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space && m_restSeconds > 1) {
            if (CLogger *logger = log())
                logger->Print("Принудительный сброс таймера отдыха\n");
            // With 20 seconds of rest and 5 elapsed, the time left becomes 1 - 5 = -4 and the next
            // tick ends the rest. The value must not be 0: that would mean no rest, and the
            // countdown would take another target from the list, losing the one already drawn.
            m_restSeconds = 1;
        }
        // Swallows every key press meant for the view; key releases still pass through.
        return true;
    }
    return AdminWindow::eventFilter(watched, event);
}

void CalibrationForm::showEvent(QShowEvent *event)
{
    AdminWindow::showEvent(event);
    // The timer is single-shot, but each show event starts it again, so showing the window anew
    // refills the screen and restarts the state clock.
    m_showTimer.start();
}

QQuickItem *CalibrationForm::screenRoot() const
{
    return m_quickWidget->rootObject();
}

void CalibrationForm::on_pushButtonClose_clicked()
{
    // The form does not close itself: the hub switches windows, and the clean-up is left to the
    // destructor.
    if (g_mainWin)
        g_mainWin->showNewWindow(AdminHub::StartWindowType);
}

void CalibrationForm::onKeyReleased(int) {}

// ---- The screen --------------------------------------------------------------------------------

void CalibrationForm::onTimerShow()
{
    QQuickItem *root = screenRoot();
    if (currentScheme().keyboardType != 0)
        initSectorScreen(root);
    else
        initChatOrPictureScreen(root);
    setProgress(0);
    callQmlRoot(root, "setDialogBtnsText", {tr("Повтор"), tr("В чат"), tr("Назад")});
    callQmlRoot(root, "changeConnectionState", {-1});
    // The countdown is measured from here, so the time spent loading and filling the screen does
    // not shorten it.
    m_stateStartMs = nowMs();
}

void CalibrationForm::initChatOrPictureScreen(QQuickItem *root)
{
    if (CLogger *logger = log())
        logger->Print("Инициализация QML для окна чата\n");
    callQmlRoot(root, "init");
    WorkScheme scheme = currentScheme();
    const KeyboardSignsHolder signs;
    if (scheme.calibrationKeyboard != 0) {
        QVector<CalibPicture> pictures;
        formCalibrationPicture(pictures);
        const KeyboardSignsHolder::Layout cells = signs.getCalibrationKeyboardWithPictures();
        for (int i = 0; i < cells.size(); ++i) {
            // value() gives an empty picture past the end of the list instead of reading out of
            // bounds. The shortest list, one style pair of kind 2, has 22 entries.
            const CalibPicture picture = pictures.value(i);
            callQmlRoot(root, "setBtn2", {i, QString(), picture.normal, picture.flash, cells.at(i).kind});
        }
    } else {
        const KeyboardSignsHolder::Layout cells = signs.getChatKeyboard(config() ? config()->language : 1);
        for (int i = 0; i < cells.size(); ++i)
            callQmlRoot(root, "setBtn", {i, cells.at(i).text, cells.at(i).image, cells.at(i).kind});
    }
    // The scheme's graphical settings are applied after the cells are filled, and only if the
    // screen was loaded.
    if (root)
        GraphicalParamsUpdater::calibWin(scheme, root);
}

void CalibrationForm::initSectorScreen(QQuickItem *root)
{
    if (CLogger *logger = log())
        logger->Print("Инициализация QML для секторального окна чата\n");
    callQmlRoot(root, "init");
    const KeyboardSignsHolder::Layout cells =
        KeyboardSignsHolder().getChatPieKeyboardMain(config() ? config()->language : 1, 0);
    for (int i = 0; i < cells.size(); ++i)
        callQmlRoot(root, "setBtn", {i, cells.at(i).text, cells.at(i).image, cells.at(i).kind});
    WorkScheme scheme = currentScheme();
    if (root)
        GraphicalParamsUpdater::calibPieWin(scheme, root);
}

void CalibrationForm::showButton(int id)
{
    callQmlRoot(screenRoot(), "showBtn", {id});
}

void CalibrationForm::flashButtons(const QList<int> &ids)
{
    QQuickItem *root = screenRoot();
    if (!root)
        return;
    for (int id : ids)
        callQmlRoot(root, "flashBtn", {id});
}

void CalibrationForm::unFlashAllButtons()
{
    callQmlRoot(screenRoot(), "unFlashAllBtns");
}

void CalibrationForm::showDialog(const QString &text)
{
    callQmlRoot(screenRoot(), "showDialog", {text});
}

void CalibrationForm::showDialogWithButtons(const QString &text)
{
    callQmlRoot(screenRoot(), "showDialogWithButtons", {text});
}

void CalibrationForm::hideDialog()
{
    callQmlRoot(screenRoot(), "hideDialog");
}

void CalibrationForm::setProgress(int percent)
{
    callQmlRoot(screenRoot(), "setProgress", {percent});
}

// ---- The run -----------------------------------------------------------------------------------

void CalibrationForm::onMainTimer()
{
    // One handler runs per tick, so a state set by a handler is acted on from the next tick.
    switch (m_calibrationState) {
    case Countdown: onMainTimerShowWaitDialog(); break;
    case Blinking: onMainTimerBlink(); break;
    case Message: onMainTimerShowResult(); break;
    case TargetDisplay: onMainTimerShowCell(); break;
    case ErrorDisplay: onMaintTimerShowError(); break;
    case WaitEpochs: onMaintTimerWaitAllPckReceived(); break;
    case PauseBeforeBlink: onMainTimerWaitBeforeBlink(); break;
    default: break;
    }
}

// Serves both the first countdown and the rests; m_restSeconds above 0 marks a rest. When the time
// is up it moves to the target display and records the target as shown.
void CalibrationForm::onMainTimerShowWaitDialog()
{
    const int elapsed = wholeSecondsInState();
    const bool rest = m_restSeconds > 0;
    // With a countdown of 5 and 2 whole seconds elapsed, 3 is shown; the run moves on when 0 is
    // reached.
    const int left = rest ? m_restSeconds - elapsed : currentScheme().countdown - elapsed;
    if (left > 0) {
        showDialog(rest ? withNumber(tr("ОТДОХНИТЕ! СТАРТ ЧЕРЕЗ %i"), left) : withNumber(tr("СТАРТ ЧЕРЕЗ %i"), left));
        return;
    }
    // The state is set before the result check, because that check may replace it with Message.
    m_calibrationState = TargetDisplay;
    m_stateStartMs = nowMs();
    m_restSeconds = 0;
    CheckUpdateCalibrationResultMessage();
    // A run that has its result shows that only.
    if (m_calibrationState == Message)
        return;
    // The target after a rest was drawn before it and is shown (and recorded) only now.
    if (!rest) {
        if (m_targets.isEmpty())
            return;
        m_currentTarget = m_targets.takeFirst();
    }
    if (m_currentTarget >= 0)
        fixNewStimul({m_currentTarget}, StimulLogger::TargetShown);
}

void CalibrationForm::onMainTimerShowCell()
{
    // The target is lit again on every tick until four full seconds have passed.
    if (wholeSecondsInState() < TARGET_DISPLAY_SECONDS) {
        if (m_currentTarget >= 0)
            showButton(m_currentTarget);
        return;
    }
    unFlashAllButtons();
    m_calibrationState = PauseBeforeBlink;
    m_stateStartMs = nowMs();
}

void CalibrationForm::onMainTimerWaitBeforeBlink()
{
    // The state clock is not restarted here, since blinking is timed by m_flashClock.
    if (wholeSecondsInState() >= PAUSE_BEFORE_BLINK_SECONDS)
        m_calibrationState = Blinking;
}

void CalibrationForm::onMainTimerShowResult()
{
    // Sent on every tick while the state lasts, so the QML side receives the same text repeatedly.
    if (m_resultWithButtons)
        showDialogWithButtons(m_messageText);
    else
        showDialog(m_messageText);
}

void CalibrationForm::onMaintTimerShowError()
{
    showDialog(m_messageText);
}

// Callers mark the text with QT_TR_NOOP so that the translation tools find it; it is logged
// untranslated and translated here. The "%s" keeps a percent sign in the text from being read as a
// format.
void CalibrationForm::stopWithMessage(const char *text)
{
    if (CLogger *logger = log())
        logger->Warning("%s\n", text);
    m_messageText = tr(text);
    m_resultWithButtons = false;
    m_calibrationState = Message;
}

// One tick of the flashing clock: a group is lit at the start of the show time, dark during the
// hide time, and then the clock restarts. With showTime 10, hideTime 5 and 10 ms ticks, the cells
// are lit at 10 to 100 ms and dark at 110 to 150 ms, and the tick at 160 ms sets the clock back to
// 0.
void CalibrationForm::onMainTimerBlink()
{
    if (m_restSeconds > 0)
        return;
    // Adds the measured length of the tick, so late ticks do not stretch the flash times.
    m_flashClock += g_mainWin ? g_mainWin->m_lastTickLength : 0;

    ProgramConfig *cfg = config();
    // Tested on every tick, so a connection that fails in mid-run stops the flashing too. The
    // connection is tested before the login, so a missing server is not reported as a wrong
    // password.
    if (cfg && !cfg->webServiceEmulation) {
        if (m_webServiceInitFailed || !m_webService.isInitialized()) {
            stopWithMessage(QT_TR_NOOP("Отсутствует связь с сервером!"));
            return;
        }
        if (!m_webService.isLoggedIn()) {
            stopWithMessage(QT_TR_NOOP("Неверный логин/пароль для связи с сервером!"));
            return;
        }
        if (m_classifierErrors.limitReached()) {
            stopWithMessage(QT_TR_NOOP("Отсутствует связь с сервером!"));
            return;
        }
    }
    if (!m_resetAcknowledged) {
        stopWithMessage(QT_TR_NOOP("Не получен ответ классификатора!"));
        // Lets a late answer resume the run in onClassificatorAnswer; the stops above do not set
        // it.
        m_stoppedUnacknowledged = true;
        return;
    }

    const WorkScheme scheme = currentScheme();
    // The scheme stores both times in units of 10 ms, while the flashing clock counts
    // milliseconds.
    const qint64 show = qint64(scheme.showTime) * 10;
    const qint64 hide = qint64(scheme.hideTime) * 10;
    if (m_flashClock > show) {
        if (m_flashClock <= show + hide) {
            unFlashAllButtons();
            m_flashReady = 1;
        } else {
            m_flashClock = 0;
            // With no hide time the dark branch above cannot be reached, so the cells are cleared
            // and the next flash is allowed here.
            if (hide == 0) {
                unFlashAllButtons();
                m_flashReady = 1;
            }
        }
        return;
    }
    // The group of this show period is already lit; the next one waits until the cells have been
    // cleared.
    if (!m_flashReady)
        return;
    unFlashAllButtons();

    // All groups of the current target have flashed: either the next target follows, or the run
    // waits for the remaining epochs.
    if (m_flashPlan.isEmpty()) {
        m_flashReady = 1;
        if (m_targets.isEmpty()) {
            setProgress(100);
            m_calibrationState = WaitEpochs;
            return;
        }
        drawNextTarget();
        return;
    }

    // Remembered beyond this flash, because buildFlashPlan hands the last group to the plan
    // builders.
    m_lastGroup = m_flashPlan.takeFirst();
    // On the sector screen the group's column is itself the cell number. In checkerboard mode the
    // plan entry only counts the flash and the cells come from the two colour lists; otherwise a
    // row or column is turned into its cells.
    QList<int> cells;
    if (scheme.keyboardType != 0)
        cells.append(m_lastGroup.col);
    else if (m_checkerboardMode)
        Utility::getCellsToFlash(m_blackCells, m_whiteCells, cells, m_checkerboardGroupSize,
                                 int(nowMs() - m_checkerboardStartMs));
    else
        Utility::rowColToIdList(m_lastGroup.row, m_lastGroup.col, m_rows, m_columns, cells);
    flashButtons(cells);
    // Cleared once per lit group, so the following ticks of the show time do not light another
    // one.
    m_flashReady = 0;
    fixNewStimul(cells, StimulLogger::CalibrationFlash);
}

// Requires at least one target left, which onMainTimerBlink has checked. It refills the flash
// plan, takes the target and either shows it at once or puts a rest before it.
void CalibrationForm::drawNextTarget()
{
    const WorkScheme scheme = currentScheme();
    const int letters = scheme.calibrationTargets;
    buildFlashPlan(false);
    m_currentTarget = m_targets.takeFirst();
    m_calibrationState = TargetDisplay;
    m_stateStartMs = nowMs();
    m_flashClock = 0;
    // Counts the finished targets: with 10 targets and 8 left after this draw, (10 - 8 - 1) * 10
    // gives 10 percent. The step is a whole number, so 7 targets reach only 6 * 14 = 84 here; the
    // 100 is set when the run ends.
    if (letters > 0)
        setProgress((letters - m_targets.size() - 1) * (100 / letters));
    --m_targetsUntilRest;
    if (m_targetsUntilRest == 0 && scheme.restTime != 0) {
        // The target is recorded when it is shown, after the rest.
        m_restSeconds = scheme.restTime;
        // Countdown together with a non-zero m_restSeconds makes the handler show the rest text
        // and keep the target drawn above.
        m_calibrationState = Countdown;
        m_targetsUntilRest = m_restPeriod;
        m_stateStartMs = nowMs();
        return;
    }
    fixNewStimul({m_currentTarget}, StimulLogger::TargetShown);
}

void CalibrationForm::buildFlashPlan(bool)
{
    const WorkScheme scheme = currentScheme();
    const int cycles = scheme.calibrationCycles;
    if (scheme.keyboardType != 0) {
        QList<IdsInt> ids;
        Utility::fillIDsToCheck(ids, m_rows, m_columns, cycles, m_lastGroup.col);
        m_flashPlan.clear();
        for (const IdsInt &id : ids)
            m_flashPlan.append(IdsRowCol{-1, id.id});
    } else if (m_checkerboardMode) {
        // The cells of each group are chosen when it is flashed.
        const int cells = m_blackCells.size() + m_whiteCells.size();
        // Rounds up so that a partly filled last group still counts: 45 cells in groups of 6 give
        // (45 + 5) / 6 = 8 flashes per cycle. The constructor keeps the group size at 1 or more.
        const int perCycle = (cells + m_checkerboardGroupSize - 1) / m_checkerboardGroupSize;
        m_flashPlan.clear();
        for (int i = 0; i < cycles * perCycle; ++i)
            m_flashPlan.append(IdsRowCol{-1, -1});
    } else {
        // Groups left from an interrupted target go first.
        Utility::fillRCToCheck(m_flashPlan, m_rows, m_columns, cycles, 0, m_lastGroup);
    }
}

void CalibrationForm::CheckUpdateCalibrationResultMessage()
{
    hideDialog();
    // One score alone is not shown; the run goes on until both are there.
    if (m_resultCl0 == -1 || m_resultCl1 == -1)
        return;
    m_resultWithButtons = true;
    m_messageText = tr("Точность калибровки %1/%2").arg(m_resultCl0).arg(m_resultCl1);
    m_calibrationState = Message;
}

void CalibrationForm::onClassificatorAnswer()
{
    // If the answer comes before blinking starts, this flag is all that is needed.
    m_resetAcknowledged = true;
    if (CLogger *logger = log())
        logger->Print("Получен ответ от классификатора на команду сброса калибровки\n");
    // Nothing was flashed yet: the run goes on from the target display.
    if (m_stoppedUnacknowledged && m_calibrationState == Message) {
        m_stoppedUnacknowledged = false;
        WebServiceFoundTimer();
    }
}

// Restarts the display of the target already drawn, giving it its full time again and recording it
// as shown once more. Unlike the end of the countdown it takes nothing from the target list.
void CalibrationForm::WebServiceFoundTimer()
{
    m_calibrationState = TargetDisplay;
    m_stateStartMs = nowMs();
    CheckUpdateCalibrationResultMessage();
    if (m_calibrationState == Message)
        return;
    if (m_currentTarget >= 0)
        fixNewStimul({m_currentTarget}, StimulLogger::TargetShown);
}

// ---- Stimuli -----------------------------------------------------------------------------------

void CalibrationForm::fixNewStimul(const QList<int> &ids, StimulLogger::EventType type)
{
    // Events other than flashes are logged at once with the current time and get no record for the
    // classifier.
    if (type != StimulLogger::CalibrationFlash) {
        m_stimulLogger.addEvent(-1, stimulusTime(), type, ids);
        return;
    }
    // A flash whose frame never reached the screen before this one replaced it has no onset.
    for (int i = m_stimulDataList.size() - 1; i >= 0; --i) {
        // Going from the end keeps the indices still to be visited valid after takeAt. The removed
        // record has no other owner here, so it is deleted.
        if (m_stimulDataList.at(i)->eegTime == EpochCutter::ONSET_PENDING) {
            qDebug("CalibrationForm: a flash never reached the screen; its record is dropped");
            delete m_stimulDataList.takeAt(i);
        }
    }
    auto *record = new EegStimulData;
    record->samples.reserve(m_samplesPerStimulus);
    record->ids = ids;
    record->eegTime = EpochCutter::ONSET_PENDING;
    // A flash counts as a target when the current target is among its cells: cells 3, 12 and 21
    // with target 12 make a target record.
    record->type = ids.contains(m_currentTarget) ? DataNetworkWorker::CalibrationTarget
                                                 : DataNetworkWorker::CalibrationNonTarget;
    record->windowId = 0;
    // The list takes ownership. The record has to be in it before the hub is asked for the onset,
    // because flashFrameShown looks for it there.
    m_stimulDataList.append(record);
    // The record and its event get their time once the frame with the cells is on the screen.
    if (g_mainWin)
        g_mainWin->awaitFlashOnset(m_quickWidget, this, [this] { return flashFrameShown(); });
}

// Passed to the hub by fixNewStimul and run when the flash's frame is on the screen. It stamps the
// waiting records and returns their onset, or ONSET_PENDING when none was waiting.
qint64 CalibrationForm::flashFrameShown()
{
    qint64 given = EpochCutter::ONSET_PENDING;
    // Read once before the loop, so the record, the log entry and the returned value carry the
    // same time.
    const qint64 onset = stimulusTime();
    // qAsConst keeps the loop from detaching, and so copying, a shared Qt container.
    for (EegStimulData *record : qAsConst(m_stimulDataList)) {
        if (record->eegTime != EpochCutter::ONSET_PENDING)
            continue;
        record->eegTime = onset;
        given = onset;
        // The logged list starts with 1 for a target or 0 for a non-target, followed by the cells:
        // a target flash of cells 3 and 12 is logged as 1, 3, 12.
        QList<int> logged{record->type == DataNetworkWorker::CalibrationTarget ? 1 : 0};
        logged += record->ids;
        m_stimulLogger.addEvent(-1, onset, StimulLogger::CalibrationFlash, logged);
    }
    if (given == EpochCutter::ONSET_PENDING)
        qDebug("CalibrationForm: a flash's frame was shown after its record was dropped");
    return given;
}

// ---- The picture screen's list -----------------------------------------------------------------

void CalibrationForm::formCalibrationPicture(QVector<CalibPicture> &list)
{
    list.clear();
    WorkScheme scheme;
    if (g_mainWin && g_mainWin->getConfig())
        scheme = g_mainWin->getConfig()->getCurrentScheme();
    CLogger *logger = g_mainWin ? g_mainWin->getLogger() : nullptr;
    int kinds = scheme.memoryPictureKinds;
    int colours = scheme.memoryPictureColours;
    // Values the settings never store would leave every cell blank.
    if (kinds < 0 || kinds > 2) {
        if (logger)
            logger->Warning("Тип картинок %i вне диапазона, принят 0\n", kinds);
        kinds = 0;
    }
    if (colours < 0 || colours > 2) {
        if (logger)
            logger->Warning("Цветовой режим картинок %i вне диапазона, принят 0\n", colours);
        colours = 0;
    }
    // Mode 2 takes both style pairs and so doubles the list: with both picture sets it has (34 +
    // 22) * 2 = 112 entries, against 56 in mode 0 or 1.
    const bool firstStyles = colours == 0 || colours == 2;
    const bool secondStyles = colours == 1 || colours == 2;
    // Each entry pairs two styles of one picture: set F, number 3 gives F_3_1.svg with F_3_2.svg,
    // and F_3_3.svg with F_3_4.svg in the second pair.
    auto appendSet = [&](const char *set, int count) {
        for (int n = 1; n <= count; ++n) {
            auto path = [&](int style) {
                return QStringLiteral("qrc:/PICTURES/memory/%1_%2_%3.svg").arg(QLatin1String(set)).arg(n).arg(style);
            };
            if (firstStyles)
                list.append({path(1), path(2)});
            if (secondStyles)
                list.append({path(3), path(4)});
        }
    };
    if (kinds == 0 || kinds == 1)
        appendSet("F", 34);
    if (kinds == 0 || kinds == 2)
        appendSet("A", 22);
    randomizePictures(list);
}

// Shuffles by swapping as many random pairs as there are entries, so no picture is lost or
// duplicated. The screen then takes its pictures from the front of the list.
void CalibrationForm::randomizePictures(QVector<CalibPicture> &list)
{
    const int n = list.size();
    // An empty list would make the remainder below divide by zero.
    if (n == 0)
        return;
    for (int i = 0; i < n; ++i) {
        const quint32 a = QRandomGenerator64::global()->generate() % quint32(n);
        const quint32 b = QRandomGenerator64::global()->generate() % quint32(n);
        std::swap(list[int(a)], list[int(b)]);
    }
}

// ---- Hub access --------------------------------------------------------------------------------

WorkScheme CalibrationForm::currentScheme() const
{
    // Returns a fresh copy on each call, so a changed scheme takes effect during the run, while
    // the matrix size, checkerboard mode and sample count stay as the constructor read them.
    return config() ? config()->getCurrentScheme() : WorkScheme();
}

ProgramConfig *CalibrationForm::config() const
{
    return g_mainWin ? g_mainWin->getConfig() : nullptr;
}

CLogger *CalibrationForm::log() const
{
    return g_mainWin ? g_mainWin->getLogger() : nullptr;
}

qint64 CalibrationForm::nowMs() const
{
    // Without a hub the time stands at 0, so the timed states do not advance.
    return g_mainWin ? g_mainWin->monotonicMs() : 0;
}

int CalibrationForm::wholeSecondsInState() const
{
    // Truncates: 3999 ms count as 3 seconds, so a four-second state ends at 4000 ms.
    return int((nowMs() - m_stateStartMs) / 1000);
}

WebService *CalibrationForm::classifierTransport()
{
    // The result may be null, and connectClassifier tests for that before connecting the web
    // client's signals.
    return config() ? classifierClient(*config(), &m_webService) : nullptr;
}

void CalibrationForm::sendApplicationEvent(int code, const QList<CEvent> &arguments)
{
    // Under web-service emulation, or without a configuration, events are dropped silently, so
    // callers need not check first.
    if (!config() || config()->webServiceEmulation)
        return;
    m_webService.sendApplicationEventInThread(code, arguments);
}

int CalibrationForm::eventWindowId() const
{
    return currentScheme().keyboardType == 0 ? 6 : 8;
}
