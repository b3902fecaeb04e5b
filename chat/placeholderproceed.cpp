#include "placeholderproceed.h"

#include <QQuickItem>

#include "Logger.h"
#include "chatproceedhub.h"
#include "graphicalparamsupdater.h"

PlaceholderProceed::PlaceholderProceed(ChatProceedHub *hub, ProceedId id, int buttonCount, int rows, int cols,
                                       bool singleIdMode)
    : MainWindowProceedAbstract(hub)
    , m_chatHub(hub)
{
    m_windowId = id;
    m_buttonCount = buttonCount;
    m_rows = rows;
    m_cols = cols;
    m_singleIdMode = singleIdMode;
}

bool PlaceholderProceed::onButtonClick(int id)
{
    if (canClickOnButton(id)) {
        if (!m_mainWindow || m_currentStateId == 1)
            return false;
        m_mainWindow->unFlashAllButtons();
        m_mainWindow->showButton(id);
        m_selectedId = id;
        m_requestedStateId = 4;
        return true;
    }
    if (m_currentStateId == 2) {
        // A refused answer keeps the flashing going and takes the next one.
        m_requestedStateId = 2;
        if (id != -1)
            prepareToPredict();
    }
    return false;
}

void PlaceholderProceed::onAfterButtonClick(int id)
{
    if (m_mainWindow) {
        if (CLogger *log = m_mainWindow->getLoggerInstance())
            log->Print("Выбор кнопки #%i в окне #%i\n", id, m_windowId);
    }
    m_requestedStateId = 5;
}

void PlaceholderProceed::prepareBeforeShow()
{
    if (!m_mainWindow)
        return;
    QQuickItem *root = m_mainWindow->getRootQQuickItem();
    if (!root)
        return;
    WorkScheme scheme = m_mainWindow->getCurrentScheme();
    GraphicalParamsUpdater::updateWin(scheme, root, ProceedId(m_windowId));
}
