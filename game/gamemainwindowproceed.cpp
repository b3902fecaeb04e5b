#include "gamemainwindowproceed.h"

#include "gameproceedhub.h"
#include "proceedhelpers.h"

GameMainWindowProceed::GameMainWindowProceed(GameProceedHub *hub)
    : MainWindowProceedAbstract(hub)
    , m_gameHub(hub)
{
    m_windowId = PROCEED_ID_GAME_MAIN;
    m_rows = 0;
    m_cols = 0;
    m_buttonCount = 3;
}

// The choices of the start screen.

bool GameMainWindowProceed::onButtonClick(int id)
{
    return standardButtonClick(id);
}

void GameMainWindowProceed::onAfterButtonClick(int id)
{
    switch (id) {
    case 0: onButtonClickGameContinue(); break;
    case 1: onButtonClickGameRestart(); break;
    case 2: onButtonClickExit(); break;
    default: m_requestedStateId = 2; break;
    }
}

void GameMainWindowProceed::prepareBeforeShow()
{
    if (ProceedHelpers::beginShow(*this, "Инициализация основного окна обучающей программы\n"))
        ProceedHelpers::logMatrix(*this);
}

void GameMainWindowProceed::onButtonClickGameContinue()
{
    if (m_gameHub && m_gameHub->m_loggedIn && m_gameHub->eegOk) {
        m_gameHub->showNewWindow(PROCEED_ID_GAME_LEVEL);
        return;
    }
    if (m_gameHub)
        m_gameHub->unFlashAllButtons();
    m_requestedStateId = 2;
}

void GameMainWindowProceed::onButtonClickGameRestart()
{
    if (!m_gameHub)
        return;
    m_gameHub->currentLevel = 0;
    m_gameHub->showNewWindow(PROCEED_ID_GAME_MAIN);
}

void GameMainWindowProceed::onButtonClickExit()
{
    if (m_gameHub)
        m_gameHub->closeGame();
}
