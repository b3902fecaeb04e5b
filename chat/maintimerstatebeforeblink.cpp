/*
 * Counts main ticks and asks for flashing once the count passes a limit shared by all instances.
 */
#include "maintimerstatebeforeblink.h"

int MainTimerStateBeforeBlink::DEFAULT_CHAT_MAX_COUNT = 700;
int MainTimerStateBeforeBlink::DEFAULT_NEWS_FEED_MAX_COUNT = 3000;
int MainTimerStateBeforeBlink::DEFAULT_MAX_COUNT = 230;
int MainTimerStateBeforeBlink::m_maxCount = MainTimerStateBeforeBlink::DEFAULT_MAX_COUNT;

MainTimerStateBeforeBlink::MainTimerStateBeforeBlink(MainWindowProceedAbstract *proceed) : MainTimerStateBase(proceed) {}

void MainTimerStateBeforeBlink::onTimer()
{
    // The increment comes first: with a limit of 230 the 231st tick makes the request.
    if (++m_tickCount > m_maxCount) {
        requestState(2);
        m_tickCount = 0;
    }
}
