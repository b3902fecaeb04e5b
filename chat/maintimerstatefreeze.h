#pragma once

#include "maintimerstatebase.h"

// State 0: nothing happens until another state is requested.
class MainTimerStateFreeze : public MainTimerStateBase
{
    Q_OBJECT
public:
    explicit MainTimerStateFreeze(MainWindowProceedAbstract *proceed);
    void onTimer() override;
};
