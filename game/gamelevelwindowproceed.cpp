#include "gamelevelwindowproceed.h"

#include "gameproceedhub.h"
#include "graphicalparamsupdater.h"
#include "proceedhelpers.h"

GameLevelWindowProceed::GameLevelWindowProceed(GameProceedHub *hub)
    : MainWindowProceedAbstract(hub)
    , m_gameHub(hub)
{
    m_windowId = PROCEED_ID_GAME_LEVEL;
    m_rows = 3;
    m_cols = 3;
    m_buttonCount = 6;
}

// The level screen's preparation.

bool GameLevelWindowProceed::onButtonClick(int)
{
    // The hub runs the level: a chosen cell only asks for the flashing state again.
    m_requestedStateId = 2;
    return false;
}

void GameLevelWindowProceed::onAfterButtonClick(int)
{
}

void GameLevelWindowProceed::prepareBeforeShow()
{
    if (!m_gameHub)
        return;
    ProceedHelpers::log(m_gameHub, "Инициализация окна для #%i уровня обучающей программы\n", m_gameHub->currentLevel);
    QQuickItem *root = m_gameHub->getRootQQuickItem();
    if (!root)
        return;
    m_preparedLevel = m_gameHub->currentLevel;
    m_level = m_gameHub->level();
    m_rows = m_level.rows;
    m_cols = m_level.columns;
    m_buttonCount = m_rows * m_cols;
    WorkScheme scheme = m_gameHub->getCurrentScheme();
    if (m_preparedLevel > 3)
        GraphicalParamsUpdater::calibWin(scheme, root);
    else
        GraphicalParamsUpdater::gameLevelWin(scheme, root);
    ProceedHelpers::logMatrix(*this);
}
