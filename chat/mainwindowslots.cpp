// The hub's slots of the selection cycle, and the web-service operations whose full behaviour comes
// with their own work: until then they give neutral results.
#include "mainwindow.h"

#include "mainwindowform.h"
#include "mainwindowproceedabstract.h"

void MainWindow::onTimerMain()
{
    m_tickLength = int(m_tickClock.restart());
    if (m_mainTickPaused)
        return;
    QMutexLocker lock(&m_windowMutex);
    if (m_currentProceed)
        m_currentProceed->onMainTimer();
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

// --- Web-service events, contacts and unread notices -------------------------------------------------

void MainWindow::processUnreadNotification() {}
void MainWindow::SortContactsList(QList<ContactInfo> &) {}
void MainWindow::PrepareSmiles() {}
void MainWindow::onTimerCheckServeirConnections() {}
void MainWindow::onLongPollingNewMessage(qlonglong) {}
void MainWindow::onLongPollingNewNews(qlonglong) {}
void MainWindow::onMessageSent() {}
void MainWindow::onPredictsReceived(QStringList, bool, QString) {}
void MainWindow::onNewMessages(QList<ContactMessage>) {}
void MainWindow::onUnreadMessages(QMap<quint64, qint64>) {}
void MainWindow::onNewsFeedMessages(QList<NewsMessage>) {}
void MainWindow::onUnreadNewsMessages(QMap<quint64, quint64>) {}
void MainWindow::onMessageSentToChat(qlonglong) {}
