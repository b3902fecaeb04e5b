/*
 * Redraws the countdown on each tick from the elapsed seconds and requests flashing when nothing
 * remains.
 */
#include "maintimerstatewaitdialog.h"

#include "mainwindowproceedabstract.h"
#include "proceedhub.h"

MainTimerStateWaitDialog::MainTimerStateWaitDialog(MainWindowProceedAbstract *proceed) : MainTimerStateBase(proceed) {}

void MainTimerStateWaitDialog::onTimer()
{
    ProceedHub *h = hub();
    if (!h)
        return;
    const WorkScheme scheme = h->getCurrentScheme();
    const int length = m_proceed->m_windowId == PROCEED_ID_MEMORY_GAME ? scheme.memoryStartCountdown : scheme.countdown;
    // A length of 5 shows 5 during the first second and 1 during the fifth, then ends; a length of
    // zero ends on the first tick.
    const int remaining = length - elapsedSeconds();
    if (remaining <= 0) {
        requestState(2);
        h->hideDialog();
        return;
    }
    // The number goes in by replacement: a translation is never used as a format.
    h->showDialog(text("СТАРТ ЧЕРЕЗ %i").replace(QStringLiteral("%i"), QString::number(remaining)));
}
