#pragma once

#include "fakegamehub.h"
#include "levelrun.h"

// The fake game hub with the level table of its scheme, ticking a level run as the hub's main tick
// does on the level screen.
class LevelRunHub : public FakeGameHub
{
public:
    LevelRunHub() { levels = LevelConfiguration::buildTable(m_scheme); }

    using FakeGameHub::tick;
    using FakeGameHub::ticks;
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
};
