#pragma once

#include "maintimerstatebase.h"

// State 4: the chosen cell stays highlighted for 3 whole seconds, then the screen acts on it.
class MainTimerStateShowSelect : public MainTimerStateBase
{
    Q_OBJECT
public:
    MainTimerStateShowSelect(MainWindowProceedAbstract *proceed, int id);
    void onTimer() override;

    int m_id = -1;
    bool m_armed = true;

protected:
    virtual int holdSeconds() const;
};
