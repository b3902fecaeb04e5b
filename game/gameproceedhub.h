#pragma once

#include <QVector>

#include "levelconfiguration.h"
#include "proceedhub.h"

// What the game's two screen controllers and its level run ask of the game hub beyond the screen
// framework: the headset's state, the level table with the level to play, the start screen's text,
// the classifier's calibration commands, the recording, and the closing.
class GameProceedHub : public ProceedHub
{
public:
    static constexpr int LEVEL_COUNT = LevelConfiguration::LEVEL_COUNT;

    // The start screen's instruction area.
    virtual void showTextData(QString text) = 0;
    // Closes the game's window (and with it the program), as the window system would.
    virtual void closeGame() = 0;

    // The level run's classifier commands, over the link the configuration chooses, for epochs of the
    // hub's window length.
    virtual void sendResetCalibration() = 0;
    virtual void sendGetCalibrationResult() = 0;
    // A headset recording at bdfPath; the stimuli's EEG time counts from its first sample. False when
    // the device did not start it.
    virtual bool startEegRecord(const QString &bdfPath, const QString &patient) = 0;
    virtual void stopEegRecord() = 0;

    // The headset is usable: cleared when a device cannot be created, a connect or start fails or
    // the EEG goes silent; set by a successful connect or reconnect.
    bool eegOk = true;
    // Level index 0 to 5 (the level number minus 1).
    int currentLevel = 0;
    QVector<LevelConfiguration> levels = QVector<LevelConfiguration>(LEVEL_COUNT);
    // The classifier the start screen's log-in gave the web-service client.
    QString classifierAddressInUse;

    const LevelConfiguration &level() const { return levels.at(qBound(0, currentLevel, LEVEL_COUNT - 1)); }
};
