/*
 * Fills the base class's fields with the cell count, matrix and mode it is given, so the shared
 * selection cycle can run without code of its own. Phase one is left to standardButtonClick; phase
 * two treats all cells alike. Showing the screen only applies the current scheme, and needs both a
 * hub and a loaded root.
 */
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
    return standardButtonClick(id);
}

void PlaceholderProceed::onAfterButtonClick(int id)
{
    if (m_mainWindow) {
        if (CLogger *log = m_mainWindow->getLoggerInstance())
            log->Print("Выбор кнопки #%i в окне #%i\n", id, m_windowId);
    }
    // Set even when there is no hub or log, so a choice cannot leave the screen in the selection
    // state.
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
