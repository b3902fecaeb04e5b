#pragma once

#include "mainwindowproceedabstract.h"

class GameProceedHub;

// The game's start screen: continue (or start), start over, exit, chosen with the mouse.
class GameMainWindowProceed : public MainWindowProceedAbstract
{
public:
    enum Button { BUTTON_CONTINUE = 0, BUTTON_RESTART = 1, BUTTON_EXIT = 2 };

    explicit GameMainWindowProceed(GameProceedHub *hub);

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

    void onButtonClickGameContinue();
    void onButtonClickGameRestart();
    void onButtonClickExit();

private:
    void log(const QString &line);
    GameProceedHub *m_gameHub;
};
