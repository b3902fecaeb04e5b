#pragma once

// A process a test starts (a simulator, a program under test) is told to end when the test process
// dies, so a test aborted by its watchdog or a crash leaves nothing running that holds CTest's
// pipe. SIGTERM, not SIGKILL: the run command then stops what it started itself.

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

class ChildProcess : public QProcess
{
public:
    using QProcess::QProcess;

protected:
    void setupChildProcess() override
    {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The test may have died between the fork and the call above.
        if (::getppid() == 1)
            ::_exit(1);
    }
};
