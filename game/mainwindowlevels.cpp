// The hub's side of the levels: the level table and the saved level, the two screens' shows, the main
// tick, the deliveries on a level and the classifier's answers, handed to the level run.
#include "mainwindow.h"

#include "classifierclient.h"
#include "datanetworkworker.h"
#include "eegsamples.h"
#include "gamelevelwindowproceed.h"
#include "gamemainwindowproceed.h"
#include "mainwindowproceedabstract.h"

namespace {
// Values for a controller's m_requestedStateId, not run states: LevelRun numbers its own
// STATE_SHOW_ERROR 4, and 3 there is STATE_SHOW_CELL.
constexpr int STATE_SHOW_ERROR = 3;
constexpr int STATE_INFO = 7;
} // namespace

void MainWindow::buildLevelTable()
{
    // The table follows the current scheme, so the configuration must have been read. The level is
    // taken as the file gives it; the constructor bounds it afterwards.
    levels = LevelConfiguration::buildTable(config.getCurrentScheme());
    currentLevel = LevelProgress::read(LevelProgress::defaultPath());
}

void MainWindow::SaveLevelToFile()
{
    LevelProgress::save(LevelProgress::defaultPath(), currentLevel, nullptr, &logger);
}

void MainWindow::proceedGameMainWindow()
{
    currentController = proceedSomeWindow(screenUrl(QStringLiteral("gamemainwindow.qml")), PROCEED_ID_GAME_MAIN);
    // Null means this screen has no controller yet. The new one joins the controllers list,
    // through which the destructor deletes it.
    const bool firstShow = !currentController;
    if (firstShow) {
        currentController = new GameMainWindowProceed(this);
        controllers.push_back(currentController);
    }
    static_cast<GameMainWindowProceed *>(currentController)->showStartScreen(firstShow, run.lastCl0, run.lastCl1);
}

void MainWindow::proceedGameLevelWindow()
{
    currentController = proceedSomeWindow(screenUrl(QStringLiteral("gamelevelwindow.qml")), PROCEED_ID_GAME_LEVEL);
    if (!currentController) {
        currentController = new GameLevelWindowProceed(this);
        controllers.push_back(currentController);
    }
    // The run takes the controller and draws its targets before the screen is prepared for
    // showing.
    run.startLevel(currentController);
    currentController->prepareBeforeShow();
}

void MainWindow::onTimerMain()
{
    // Restarted even while paused, so the first tick after a pause doesn't count the whole pause
    // as its length.
    m_tickLength = int(tickTimer.restart());
    if (mainTickPaused)
        return;
    // Held for the whole tick. QMutex is not recursive by default, so nothing called from here may
    // lock windowMutex again on this thread.
    QMutexLocker lock(&windowMutex);
    if (!currentController)
        return;
    // On the level screen the hub ticks the run instead of the controller's onMainTimer().
    if (currentController->m_windowId != PROCEED_ID_GAME_LEVEL)
        currentController->onMainTimer();
    else
        runLevelTick();
}

void MainWindow::runLevelTick() { run.onTimerMain(); }

void MainWindow::runDelivery(const QList<taqEegData> &samples)
{
    // Emulated samples are no recording of anyone, and no electrode of theirs is ever off contact.
    if (config.eegEmulation) {
        // Cleared here because the run, which opens recordings, never sees emulated deliveries.
        run.restartRecording = false;
        if (currentController)
            currentController->proceedEegData(samples);
        return;
    }
    // The run gets the delivery before the contact check, so a loss found below doesn't keep it
    // from the samples. The list must not be empty, as last() is read next; onNewEegData() returns
    // early on an empty delivery.
    run.onNewEegData(samples);
    const QList<int> lost = EegSamples::lostElectrodes(samples.last(), contactMaskIndex, channelKeys, electrodeMap);
    const int window = config.getCurrentScheme().keyboardType == 0 ? PROCEED_ID_CALIBRATION
                                                                   : PROCEED_ID_CALIBRATION_PIE;
    // Only Fine and Counting go on to the controller's proceedEegData(). Restored and Lost return
    // from inside the switch, so the delivery that brings either change is not passed to it.
    switch (electrodeCheck.update(lost, config.ignoreElectrodeLoss)) {
    case ElectrodeLossCheck::Outcome::Fine:
    case ElectrodeLossCheck::Outcome::Counting:
        break;
    case ElectrodeLossCheck::Outcome::Restored:
        logger.Warning("Отвал электродов устранен\n");
        sendApplicationEvent(2002, {CEvent(QStringLiteral("window"), int(window)),
                                    CEvent(QStringLiteral("charges"), batteryLevel)});
        if (currentController)
            currentController->resetWork();
        hideDialog();
        run.resumeBeforeBlink();
        return;
    case ElectrodeLossCheck::Outcome::Lost: {
        const QList<int> &off = electrodeCheck.lost();
        if (!config.soundsOff) {
            soundPlayer.setMedia(QUrl(QStringLiteral("qrc:/SOUNDS/error.wav")));
            soundPlayer.play();
        }
        const QString text = lostElectrodesText(off);
        sendApplicationEvent(2001, {CEvent(QStringLiteral("window"), int(window)),
                                    CEvent(QStringLiteral("charges"), batteryLevel),
                                    CEvent(QStringLiteral("offlist"), EegSamples::lostElectrodesList(QStringLiteral("_"), off))});
        logger.Warning("Обнаружен отвал электродов, %s\n", qUtf8Printable(text));
        if (currentController) {
            currentController->m_errorText = text;
            currentController->m_requestedStateId = STATE_SHOW_ERROR;
        }
        // The run is told separately, since on the level screen it is the run that the main tick
        // drives.
        run.showResult(text);
        return;
    }
    }
    if (currentController)
        currentController->proceedEegData(samples);
}

void MainWindow::sendResetCalibration()
{
    // The reset and the request for the result both carry the window length chosen for the device
    // kind in the constructor.
    networkWorker->sendResetCalibration(classifierClient(config, &webService), m_eegWindowLength);
}

void MainWindow::sendGetCalibrationResult()
{
    networkWorker->sendGetCalibrationResult(classifierClient(config, &webService), m_eegWindowLength);
}

bool MainWindow::startEegRecord(const QString &bdfPath, const QString &patient)
{
    return eegDevice.StartRecord(bdfPath, patient);
}

void MainWindow::stopEegRecord() { eegDevice.StopRecord(); }

void MainWindow::onNewClassificationData(QMap<int, int> answer) { run.onNewClassificationData(answer); }

void MainWindow::onClassificatorAnswer() { run.onClassificatorAnswer(); }

void MainWindow::onClassificatorError() { run.onClassificatorError(); }

void MainWindow::onClassificatorSuccess() { run.onClassificatorSuccess(); }

void MainWindow::onCalibrationEnd(int cl0, int cl1)
{
    // Done before the switch, because proceedGameMainWindow() hands the run's last scores to the
    // start screen.
    const QString text = run.onCalibrationEnd(cl0, cl1);
    // The start screen at once, without the switch timer; the result stays for the information state.
    QMutexLocker lock(&windowMutex);
    proceedGameMainWindow();
    showDialog(text);
    // Set after the switch, when currentController is the start screen's; any earlier, the request
    // would land on the level's controller.
    if (currentController)
        currentController->m_requestedStateId = STATE_INFO;
}
