#pragma once

#include "fakeproceedhub.h"
#include "gameproceedhub.h"

// A game hub without a window for the tests of the game's controllers: every operation recorded in
// order as "name(arguments)", the clock stepped by the test.
class FakeGameHub : public FakeProceedHub<GameProceedHub>
{
public:
    void showTextData(QString text) override;
    void closeGame() override;

    // The level run's operations.
    void sendResetCalibration() override;
    void sendGetCalibrationResult() override;
    bool startEegRecord(const QString &bdfPath, const QString &patient) override;
    void stopEegRecord() override;
    bool m_recordResult = true;
};
