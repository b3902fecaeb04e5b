#pragma once

// Stand-in until the game hub's own fake lands: the recorded screen-framework fake with the game
// hub's own operations, for the level run and controller tests.

#include "fakeproceedhub.h"
#include "gameproceedhub.h"
#include "levelrun.h"

class LevelRunHub : public FakeProceedHub<GameProceedHub>
{
public:
    LevelRunHub() { levels = LevelConfiguration::buildTable(m_scheme); }

    using FakeProceedHub<GameProceedHub>::tick;
    using FakeProceedHub<GameProceedHub>::ticks;
    // One main tick of the level screen.
    void tick(LevelRun &run, int ms = 10)
    {
        m_tickLength = ms;
        m_now += ms;
        run.onTimerMain();
    }
    void ticks(LevelRun &run, int count, int ms = 10)
    {
        for (int i = 0; i < count; ++i)
            tick(run, ms);
    }

    void showTextData(QString text) override { record(QStringLiteral("showTextData"), {text}); }
    void closeHub() override { record(QStringLiteral("closeHub")); }
    void sendResetCalibration() override { record(QStringLiteral("sendResetCalibration")); }
    void sendGetCalibrationResult() override { record(QStringLiteral("sendGetCalibrationResult")); }
    bool startEegRecord(const QString &bdfPath, const QString &patient) override
    {
        record(QStringLiteral("startEegRecord"), {bdfPath, patient});
        return m_recordResult;
    }
    void stopEegRecord() override { record(QStringLiteral("stopEegRecord")); }

    bool m_recordResult = true;
};
