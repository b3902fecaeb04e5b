/*
 * Waits for holdSeconds(), which a derived state can change, then clears the highlight, lets the
 * controller act on the cell and records the selection.
 */
#include "maintimerstateshowselect.h"

#include "mainwindowproceedabstract.h"
#include "proceedhub.h"

MainTimerStateShowSelect::MainTimerStateShowSelect(MainWindowProceedAbstract *proceed, int id)
    : MainTimerStateBase(proceed), m_id(id)
{
}

int MainTimerStateShowSelect::holdSeconds() const
{
    return 3;
}

void MainTimerStateShowSelect::onTimer()
{
    ProceedHub *h = hub();
    if (!h || !m_armed || holdSeconds() - elapsedSeconds() > 0)
        return;
    // Disarmed before the controller acts, so a further tick cannot repeat the selection.
    m_armed = false;
    h->unMarkAllBtns();
    m_proceed->onAfterButtonClick(m_id);
    m_proceed->fixNewStimul(QList<int>{m_id}, StimulLogger::SelectionShown);
}
