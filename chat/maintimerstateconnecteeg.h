#pragma once

#include "maintimerstatebase.h"

// State 6: after three quiet ticks, connect the headset once; then the countdown, flashing or the error.
class MainTimerStateConnectEeg : public MainTimerStateBase
{
    Q_OBJECT
public:
    explicit MainTimerStateConnectEeg(MainWindowProceedAbstract *proceed);
    void onTimer() override;

    bool m_armed = true;
    int m_delayTicks = 3;
};
