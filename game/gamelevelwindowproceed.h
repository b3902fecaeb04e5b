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

    int m_levelIndex = -1;
    LevelConfiguration m_level;

private:
    void log(const QString &line);
    GameProceedHub *m_gameHub;
};
