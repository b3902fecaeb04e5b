#pragma once

#include "maintimerstatebase.h"

// State 5: a pause of m_maxCount + 1 ticks before flashing; it counts ticks, not time.
class MainTimerStateBeforeBlink : public MainTimerStateBase
{
    Q_OBJECT
public:
    explicit MainTimerStateBeforeBlink(MainWindowProceedAbstract *proceed);
    void onTimer() override;

    static int DEFAULT_CHAT_MAX_COUNT;
    static int DEFAULT_NEWS_FEED_MAX_COUNT;
    static int DEFAULT_MAX_COUNT;
    // Set by the controller each time it builds this state.
    static int m_maxCount;

    int m_tickCount = 0;
};
