#pragma once

// SIGTERM, SIGINT and SIGHUP close the program's windows as the exit button does, so the stimulus log is
// written and the headset stopped before the program ends (a session manager or a script stopping
// the program would otherwise lose the flashes still buffered). Call once, after the application exists.
void closeWindowsOnTerminationSignal();
