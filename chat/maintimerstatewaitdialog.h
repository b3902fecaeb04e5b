#pragma once

#include "maintimerstatebase.h"

// State 1: the countdown before flashing, shown in the dialog one number a second.
class MainTimerStateWaitDialog : public MainTimerStateBase
{
    Q_OBJECT
public:
    explicit MainTimerStateWaitDialog(MainWindowProceedAbstract *proceed);
    void onTimer() override;
};
