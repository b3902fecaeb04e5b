/*
 * Puts its text into the hub's dialog on the first tick that finds a hub, and requests no state
 * itself.
 */
#include "maintimerstateshowerror.h"

#include "proceedhub.h"

MainTimerStateShowError::MainTimerStateShowError(MainWindowProceedAbstract *proceed, const QString &text)
    : MainTimerStateBase(proceed), m_text(text)
{
}

void MainTimerStateShowError::onTimer()
{
    ProceedHub *h = hub();
    if (!h || m_shown)
        return;
    h->showDialog(m_text);
    m_shown = true;
}
