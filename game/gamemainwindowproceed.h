#pragma once

#include "mainwindowproceedabstract.h"

class GameProceedHub;

// The game's start screen (13): three buttons chosen with the mouse (continue or start, start
// over, exit) above the next level's instruction.
class GameMainWindowProceed : public MainWindowProceedAbstract
{
public:
    explicit GameMainWindowProceed(GameProceedHub *hub);

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

    void onButtonClickGameContinue();
    void onButtonClickGameRestart();
    void onButtonClickExit();

protected:
    GameProceedHub *m_gameHub = nullptr;
};
