#pragma once

#include "levelconfiguration.h"
#include "mainwindowproceedabstract.h"

class GameProceedHub;

// The level screen. The hub runs the level itself; this controller labels and styles the cells and
// completes the flashes' epochs.
class GameLevelWindowProceed : public MainWindowProceedAbstract
{
public:
    explicit GameLevelWindowProceed(GameProceedHub *hub);

    // The screen takes no selection: the flashing state is asked for again.
    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

    // The level index the screen was prepared for (-1 before the first preparation) and its record.
    int m_preparedLevel = -1;
    LevelConfiguration m_level;

protected:
    GameProceedHub *m_gameHub = nullptr;
};
