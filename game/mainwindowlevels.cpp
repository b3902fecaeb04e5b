// The hub's side of the levels: the level table, the two screens' shows, the main tick, the level
// run and the classifier's answers. What stands here keeps the program running until the levels
// and their run land; each function is replaced whole.
#include "mainwindow.h"

#include "gamelevelwindowproceed.h"
#include "gamemainwindowproceed.h"
#include "mainwindowproceedabstract.h"

namespace {
constexpr int STATE_BLINK = 2;
constexpr int STATE_CONNECT_EEG = 6;
} // namespace

void MainWindow::buildLevelTable()
{
    levels = QVector<LevelConfiguration>(LEVEL_COUNT);
}

void MainWindow::SaveLevelToFile()
{
}

void MainWindow::proceedGameMainWindow()
{
    currentController = proceedSomeWindow(screenUrl(QStringLiteral("gamemainwindow.qml")), PROCEED_ID_GAME_MAIN);
    const bool firstShow = !currentController;
    if (firstShow) {
        currentController = new GameMainWindowProceed(this);
        controllers.push_back(currentController);
    }
    currentController->prepareBeforeShow();
    if (!firstShow) {
        currentController->m_requestedStateId = STATE_BLINK;
        return;
    }
    m_loggedIn = true;
    showDialog(tr("Идет подключение к ЭЭГ"));
    currentController->m_requestedStateId = STATE_CONNECT_EEG;
}

void MainWindow::proceedGameLevelWindow()
{
    currentController = proceedSomeWindow(screenUrl(QStringLiteral("gamelevelwindow.qml")), PROCEED_ID_GAME_LEVEL);
    if (!currentController) {
        currentController = new GameLevelWindowProceed(this);
        controllers.push_back(currentController);
    }
    currentController->prepareBeforeShow();
}

void MainWindow::onTimerMain()
{
    m_tickLength = int(tickTimer.restart());
    if (mainTickPaused)
        return;
    QMutexLocker lock(&windowMutex);
    if (!currentController)
        return;
    if (currentController->m_windowId != PROCEED_ID_GAME_LEVEL)
        currentController->onMainTimer();
    else
        runLevelTick();
}

void MainWindow::runLevelTick()
{
}

void MainWindow::runDelivery(const QList<taqEegData> &samples)
{
    if (currentController)
        currentController->proceedEegData(samples);
}

void MainWindow::onNewClassificationData(QMap<int, int> answer)
{
    if (currentController)
        currentController->newClassificationData(answer);
}

void MainWindow::onClassificatorAnswer()
{
    resetAcknowledged = true;
    logger.Print("Получен ответ от классификатора на команду сброса калибровки\n");
}

void MainWindow::onCalibrationEnd(int cl0, int cl1)
{
    lastCl0 = cl0;
    lastCl1 = cl1;
}

void MainWindow::onClassificatorError()
{
    ++classifierErrors;
}

void MainWindow::onClassificatorSuccess()
{
    classifierErrors = 0;
}
