/*
 * Lets a few ticks pass, makes one blocking connection attempt and requests the next state by its
 * outcome.
 */
#include "maintimerstateconnecteeg.h"

#include "mainwindowproceedabstract.h"
#include "proceedhub.h"
#include "utility.h"

MainTimerStateConnectEeg::MainTimerStateConnectEeg(MainWindowProceedAbstract *proceed) : MainTimerStateBase(proceed) {}

void MainTimerStateConnectEeg::onTimer()
{
    // The quiet ticks let the screen show itself before the connection blocks the GUI thread.
    if (m_delayTicks > 0) {
        // Starting from 3, the first three ticks only count down and the fourth connects.
        --m_delayTicks;
        return;
    }
    ProceedHub *h = hub();
    if (!h)
        return;
    h->showDialog(text("Идет подключение к ЭЭГ"));
    if (!m_armed)
        return;
    m_armed = false;
    if (h->connectToEeg()) {
        h->hideDialog();
        // A screen without a grid of cells skips the countdown and goes straight to flashing.
        requestState(m_proceed->m_rows >= 1 && m_proceed->m_cols >= 1 ? 1 : 2);
    } else {
        m_proceed->m_errorText = Utility::EEG_NOT_WORKING_STR;
        h->showDialog(m_proceed->m_errorText);
        requestState(3);
    }
}
