#pragma once

#include "maintimerstateshowselect.h"

// State 9: the wrongly opened pair of the memory game, shown for the scheme's second-card pause.
class MainTimerStateShowWrongMemoryCards : public MainTimerStateShowSelect
{
    Q_OBJECT
public:
    MainTimerStateShowWrongMemoryCards(MainWindowProceedAbstract *proceed, int id);

protected:
    int holdSeconds() const override;
};
