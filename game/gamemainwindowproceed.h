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

    // The start screen on view: its three buttons labelled by the level, the instruction (with the
    // last result of this run, when a level finished), and on the first show the log-in, then the
    // headset; later shows go back to flashing.
    void showStartScreen(bool firstShow, int lastCl0, int lastCl1);

    void onButtonClickGameContinue();
    void onButtonClickGameRestart();
    void onButtonClickExit();

protected:
    GameProceedHub *m_gameHub = nullptr;

private:
    // The first show's log-in; false when the screen stays in the error state.
    bool logIn();
};
