/*
 * The save runs in a forked child because the lowered limit and the ignored signal would otherwise
 * stay with the test process.
 */
#include "filesizelimit.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

bool saveUnderSizeLimit(const std::function<bool()> &save, rlim_t limitBytes)
{
    const pid_t pid = ::fork();
    // With SIGXFSZ ignored, an oversized write fails with an error instead of killing the child.
    // _exit skips the exit handlers inherited from the test.
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(save() ? 0 : 1);
    }
    if (pid < 0)
        return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal counts as a failed save.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
