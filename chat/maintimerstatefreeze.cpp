/*
 * A state whose tick does nothing, so the controller idles in it.
 */
#include "maintimerstatefreeze.h"

MainTimerStateFreeze::MainTimerStateFreeze(MainWindowProceedAbstract *proceed) : MainTimerStateBase(proceed) {}

void MainTimerStateFreeze::onTimer() {}
