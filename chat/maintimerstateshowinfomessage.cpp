/*
 * Shows its text at construction, before the first tick, then requests state 5 and hides the
 * dialog once the elapsed seconds reach m_Timer.
 */
#include "maintimerstateshowinfomessage.h"

#include "proceedhub.h"

int MainTimerStateShowInfoMessage::m_Timer = 5;

MainTimerStateShowInfoMessage::MainTimerStateShowInfoMessage(MainWindowProceedAbstract *proceed, const QString &text)
    : MainTimerStateBase(proceed), m_text(text)
{
    if (ProceedHub *h = hub())
        h->showDialog(m_text);
}

void MainTimerStateShowInfoMessage::onTimer()
{
    ProceedHub *h = hub();
    if (!h || m_Timer - elapsedSeconds() > 0)
        return;
    requestState(5);
    h->hideDialog();
}
