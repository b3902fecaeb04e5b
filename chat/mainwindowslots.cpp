// The hub's slots of the selection cycle, and the EEG and speech operations whose
// full behaviour comes with their own work: until then they give neutral results.
#include "mainwindow.h"

#include "datanetworkworker.h"
#include "mainwindowform.h"
#include "mainwindowproceedabstract.h"
#include "openglvsyncwidget.h"

void MainWindow::onTimerMain()
{
    m_tickLength = int(m_tickClock.restart());
    if (m_mainTickPaused)
        return;
    QMutexLocker lock(&m_windowMutex);
    if (m_currentProceed)
        m_currentProceed->onMainTimer();
    showPendingNotice();
}

void MainWindow::onButtonClicked(int id)
{
    if (!m_currentProceed)
        return;
    m_logger.Print("Ручное нажатие кнопки #%i в окне #%i\n", id, m_currentProceed->m_windowId);
    if (m_currentProceed->onButtonClick(id))
        hideDialog();
}

void MainWindow::onKeyClicked(int key)
{
    if (!m_currentProceed)
        return;
    m_currentProceed->keyPressEventRelease();
    if (key == Qt::Key_Pause) {
        m_logger.Print("Ручное нажатие паузы в окне #%i\n", m_currentProceed->m_windowId);
        if (m_currentProceed->m_windowId != PROCEED_ID_BLOCKED)
            showNewWindow(PROCEED_ID_BLOCKED);
    }
}

void MainWindow::onKeyReleased(int)
{
    if (!m_currentProceed)
        return;
    m_logger.Print("Ручной ввод в окне #%i\n", m_currentProceed->m_windowId);
    m_currentProceed->keyPressEventRelease();
}

void MainWindow::onNewsListScrolled(int index)
{
    if (m_currentProceed)
        m_currentProceed->onNewsListScrolled(index);
}

void MainWindow::onNewClassificationData(QMap<int, int> answer)
{
    if (m_currentProceed)
        m_currentProceed->newClassificationData(answer);
}

void MainWindow::onClassificatorError() {}

// --- EEG road ---------------------------------------------------------------------------------------

bool MainWindow::CheckErrorState() { return true; }

qint64 MainWindow::calculateCurrEegTime() { return m_runClock.elapsed(); }

void MainWindow::waitVSync()
{
    if (ui && ui->openGLWidgetVsync)
        ui->openGLWidgetVsync->waitVSync();
}

namespace {

// HTTP to the classifier only when it is configured and nothing is emulated; UDP otherwise.
WebService *classifierClient(const ProgramConfig &config, WebService *client)
{
    return config.useHttp && !config.webServiceEmulation && !config.classifierEmulation ? client : nullptr;
}

} // namespace

void MainWindow::sendEegStimulData(EegStimulData *record)
{
    m_dataNetworkWorker->sendEegStimulData(classifierClient(m_config, &m_webService), record);
}

void MainWindow::sendNewStimulusCycle()
{
    m_dataNetworkWorker->sendNewStimulusCycle(classifierClient(m_config, &m_webService), m_eegWindowLength);
}

bool MainWindow::connectToEeg()
{
    m_eegConnected = m_config.eegEmulation != 0;
    return m_eegConnected;
}

void MainWindow::lockEegOneSecDataMutex() { m_eegHistoryMutex.lock(); }
void MainWindow::unlockEegOneSecDataMutex() { m_eegHistoryMutex.unlock(); }
void MainWindow::onTimerEeg() {}
void MainWindow::onNewEegData(KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST) {}
void MainWindow::OnUpdateBatteryState(int charge) { m_batteryCharge = charge; }

// --- Speech -------------------------------------------------------------------------------------------

void MainWindow::AddToSpeechQueue(const SpeechData &) {}
void MainWindow::OnTextToSpeechStateChanged(QTextToSpeech::State) {}
void MainWindow::ProcessSpeechQueue() {}
