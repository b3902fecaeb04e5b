#pragma once

#include "levelconfiguration.h"
#include "mainwindowproceedabstract.h"

class GameProceedHub;

// The game's level screen (14). The hub runs the level itself; the framework still completes and
// sends the epochs of the flashes this controller records.
class GameLevelWindowProceed : public MainWindowProceedAbstract
{
public:
    explicit GameLevelWindowProceed(GameProceedHub *hub);

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

    // The level index the screen was prepared for (-1 before the first preparation) and its record.
    int m_preparedLevel = -1;
    LevelConfiguration m_level;

protected:
    GameProceedHub *m_gameHub = nullptr;
};
