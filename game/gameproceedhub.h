#pragma once

#include <QVector>

#include "levelconfiguration.h"
#include "proceedhub.h"

// What the game's two screen controllers ask of the game hub beyond the screen framework: the
// headset's state, the level table with the level to play, the start screen's text and the closing.
class GameProceedHub : public ProceedHub
{
public:
    static constexpr int LEVEL_COUNT = 6;

    // The start screen's instruction area.
    virtual void showTextData(QString text) = 0;
    // Closes the game's window (and with it the program), as the window system would.
    virtual void closeGame() = 0;

    // The headset is usable: cleared when a device cannot be created, a connect or start fails or
    // the EEG goes silent; set by a successful connect or reconnect.
    bool eegOk = true;
    // Level index 0 to 5 (the level number minus 1).
    int currentLevel = 0;
    QVector<LevelConfiguration> levels = QVector<LevelConfiguration>(LEVEL_COUNT);

    const LevelConfiguration &level() const { return levels.at(qBound(0, currentLevel, LEVEL_COUNT - 1)); }
};
