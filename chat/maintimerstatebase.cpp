/*
 * Gives the timer states their shared plumbing: the way through the controller to the hub, a start
 * stamp taken at construction and the request for a next state. A missing controller or hub is
 * tolerated throughout.
 */
#include "maintimerstatebase.h"

#include <QCoreApplication>

#include "mainwindowproceedabstract.h"
#include "proceedhub.h"

MainTimerStateBase::MainTimerStateBase(MainWindowProceedAbstract *proceed) : m_proceed(proceed)
{
    if (ProceedHub *h = hub())
        m_startTime = h->monotonicMs();
}

void MainTimerStateBase::restartProceed() {}

ProceedHub *MainTimerStateBase::hub() const
{
    return m_proceed ? m_proceed->m_mainWindow : nullptr;
}

int MainTimerStateBase::elapsedSeconds() const
{
    ProceedHub *h = hub();
    // The division drops the fraction: 2999 ms after the start still count as 2 seconds.
    return h ? int((h->monotonicMs() - m_startTime) / 1000) : 0;
}

void MainTimerStateBase::requestState(int id)
{
    if (m_proceed)
        m_proceed->m_requestedStateId = id;
}

QString MainTimerStateBase::text(const char *source)
{
    return QCoreApplication::translate("QWidget", source);
}
