/*
 * Keeps the one-shot sequence of the select state and changes only its length, read from the
 * current scheme on each tick.
 */
#include "maintimerstateshowwrongmemorycards.h"

#include "proceedhub.h"

MainTimerStateShowWrongMemoryCards::MainTimerStateShowWrongMemoryCards(MainWindowProceedAbstract *proceed, int id)
    : MainTimerStateShowSelect(proceed, id)
{
}

int MainTimerStateShowWrongMemoryCards::holdSeconds() const
{
    ProceedHub *h = hub();
    return h ? h->getCurrentScheme().memorySecondCardPause : 0;
}
