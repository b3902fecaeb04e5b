#include "mainwindowproceedabstract.h"

#include <QCoreApplication>

#include "datanetworkworker.h"
#include "proceedhub.h"

MainWindowProceedAbstract::MainWindowProceedAbstract(ProceedHub *hub) : m_mainWindow(hub)
{
    m_predictRequestTime = QTime::currentTime();
    ResetPredicts();
}

MainWindowProceedAbstract::~MainWindowProceedAbstract()
{
    qDeleteAll(m_stimulDataList);
    m_stimulDataList.clear();
}

int MainWindowProceedAbstract::getCellsToFlashCount() { return m_cellsToFlashCount; }
void MainWindowProceedAbstract::prepareBeforeShow() {}
void MainWindowProceedAbstract::prepareBeforeBlink() {}
void MainWindowProceedAbstract::onMainTimer() {}
void MainWindowProceedAbstract::onNewMessages(const QList<ContactMessage> &) {}
void MainWindowProceedAbstract::onNewsFeedMessages(const QList<NewsMessage> &) {}
void MainWindowProceedAbstract::onMessageSent() {}
void MainWindowProceedAbstract::onPredictsReceived(QStringList, bool, QString) {}
void MainWindowProceedAbstract::newClassificationData(QMap<int, int>) {}
void MainWindowProceedAbstract::prepareToPredict() { m_answerTaken = false; }
void MainWindowProceedAbstract::keyPressEventRelease() {}
void MainWindowProceedAbstract::onNewsListScrolled(int) {}
void MainWindowProceedAbstract::sendTypingMessageRequest() {}
void MainWindowProceedAbstract::predictFinished(int id) { onButtonClick(id); }

bool MainWindowProceedAbstract::canClickOnButton(int id)
{
    if (id == -1 || id >= m_buttonCount)
        return false;
    if (!m_mainWindow)
        return true;
    return !m_mainWindow->dialogIsDisplayed() && m_mainWindow->buttonIsEnabled(id);
}

void MainWindowProceedAbstract::resetWork()
{
    m_needNewGroup = 1;
    m_blinkTime = 0;
    qDeleteAll(m_stimulDataList);
    m_stimulDataList.clear();
    m_errorText.clear();
    m_requestedStateId = 1;
}

void MainWindowProceedAbstract::ResetPredicts()
{
    m_predicts = QStringList{QCoreApplication::translate("QWidget", "ПРИВЕТ!"),
                             QCoreApplication::translate("QWidget", "КАК ДЕЛА?"),
                             QCoreApplication::translate("QWidget", "ОТЛИЧНО"),
                             QCoreApplication::translate("QWidget", "ПОКА")};
    m_predictWord.clear();
}

bool MainWindowProceedAbstract::isChatWindow() const
{
    return m_windowId == PROCEED_ID_CHAT || m_windowId == PROCEED_ID_THREE_KEYBOARD_CHAT
           || m_windowId == PROCEED_ID_CHAT_PIE_LOADING || m_windowId == PROCEED_ID_CHAT_PIE;
}

void MainWindowProceedAbstract::fixNewStimul(const QList<int> &, StimulLogger::EventType) {}
void MainWindowProceedAbstract::proceedEegData(const QList<taqEegData> &) {}
QString MainWindowProceedAbstract::ParseSmiles(QString text) { return text; }
QString MainWindowProceedAbstract::RemoveSmiles(QString text) { return text; }
QStringList MainWindowProceedAbstract::MessageListToStringList(const QList<ContactMessage> &, bool) { return {}; }
