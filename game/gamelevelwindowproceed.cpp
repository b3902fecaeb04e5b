/*
 * Prepares the level screen from the hub's current level: the clamped index selects the level
 * record, which sets the grid size, then the styling, and last the content of each cell. Clicks
 * never lead to a selection here.
 */
#include "gamelevelwindowproceed.h"

#include "Logger.h"
#include "gameproceedhub.h"
#include "graphicalparamsupdater.h"
#include "proceedhelpers.h"
#include "qmlrootcall.h"

namespace {

constexpr int STATE_BLINK = 2;

} // namespace

GameLevelWindowProceed::GameLevelWindowProceed(GameProceedHub *hub) : MainWindowProceedAbstract(hub), m_gameHub(hub)
{
    m_windowId = PROCEED_ID_GAME_LEVEL;
    m_rows = 3;
    m_cols = 3;
    m_buttonCount = 6;
}

bool GameLevelWindowProceed::onButtonClick(int)
{
    m_requestedStateId = STATE_BLINK;
    return false;
}

void GameLevelWindowProceed::onAfterButtonClick(int) {}

void GameLevelWindowProceed::prepareBeforeShow()
{
    if (!m_gameHub)
        return;
    const int index = LevelConfiguration::clampIndex(m_gameHub->currentLevel);
    ProceedHelpers::log(m_gameHub, "Инициализация окна для #%i уровня обучающей программы\n", index);
    QQuickItem *root = m_gameHub->getRootQQuickItem();
    if (root) {
        m_preparedLevel = index;
        // An index beyond the list keeps the record already in m_level, and the grid is then sized
        // from that one.
        if (index < m_gameHub->levels.size())
            m_level = m_gameHub->levels.at(index);
        m_rows = m_level.rows;
        m_cols = m_level.columns;
        m_buttonCount = m_rows * m_cols;
    }
    WorkScheme scheme = m_gameHub->getCurrentScheme();
    if (index > 3)
        GraphicalParamsUpdater::calibWin(scheme, root);
    else
        GraphicalParamsUpdater::gameLevelWin(scheme, root);
    if (root) {
        const ProgramConfig *config = m_gameHub->getConfigInstance();
        const QList<LevelCell> cells = LevelConfiguration::cells(index, config ? config->language : 0);
        // The grid size and the cell list come from different sources, so the shorter one ends the
        // loop: a 3 by 3 grid with 6 cells fills buttons 0 to 5.
        for (int i = 0; i < m_buttonCount && i < cells.size(); ++i)
            callQmlRoot(root, "setButton", {i, cells.at(i).text, cells.at(i).picture, cells.at(i).flashedPicture, 0});
    }
    ProceedHelpers::logMatrix(*this);
}
