// The hub's slots of the selection cycle.
#include "mainwindow.h"

#include "mainwindowform.h"
#include "mainwindowproceedabstract.h"

// Passes timer, button, key, scroll and classification events to the current screen controller and
// drops them while there is none. A paused main tick still counts and restarts the clock, but it
// neither takes the window mutex nor reaches the controller; an unpaused one also retries the
// pending notices.
void MainWindow::onTimerMain()
{
    m_tickLength = int(m_tickClock.restart());
    ++m_mainTicks;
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
        // Skipped on the blocked screen itself, which would otherwise record its own id as the
        // window to return to.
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

