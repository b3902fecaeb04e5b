#pragma once

#include <QList>
#include <QString>

#include "cevent.h"
#include "levelconfiguration.h"
#include "proceedhub.h"

// What the game's controllers and its level run may ask of the game hub, beside the screen
// framework's operations.
class GameProceedHub : public ProceedHub
{
public:
    // The headset is usable; a level starts only with it.
    bool eegOk = true;
    // Level index 0 to 5.
    int currentLevel = 0;
    QList<LevelConfiguration> levels;
    // The classifier the start screen's log-in gave the web-service client.
    QString classifierAddressInUse;

    virtual void showTextData(QString text) = 0;
    // Closes the program's window (its closing sends event 2 and keeps the level).
    virtual void closeHub() = 0;

    // The level run's classifier commands, over the link the configuration chooses, for epochs of the
    // hub's window length.
    virtual void sendResetCalibration() = 0;
    virtual void sendGetCalibrationResult() = 0;
    // A headset recording at bdfPath; the EEG time of the stimuli counts from its first sample. False
    // when the device did not start it.
    virtual bool startEegRecord(const QString &bdfPath, const QString &patient) = 0;
    virtual void stopEegRecord() = 0;
};
