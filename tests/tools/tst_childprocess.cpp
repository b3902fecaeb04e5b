// A process started by a test ends when the test process dies, so an aborted test leaves nothing
// behind that keeps CTest waiting.

#include "childprocess.h"

#include <QDeadlineTimer>
#include <QTest>

#include <sys/prctl.h>
#include <sys/wait.h>

class TestChildProcess : public QObject
{
    Q_OBJECT
private slots:
    void endsWithItsParent();
};

void TestChildProcess::endsWithItsParent()
{
    // Orphans come back to this process, so their end can be awaited here.
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int fds[2];
    QCOMPARE(::pipe(fds), 0);
    const pid_t parent = ::fork();
    QVERIFY(parent >= 0);
    if (parent == 0) {
        // The stand-in for a test that dies with its program still running.
        ChildProcess sleeper;
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        const qint64 pid = sleeper.waitForStarted(10000) ? sleeper.processId() : 0;
        (void)!::write(fds[1], &pid, sizeof pid);
        ::_exit(0);
    }
    ::close(fds[1]);
    qint64 sleeper = 0;
    QCOMPARE(::read(fds[0], &sleeper, sizeof sleeper), ssize_t(sizeof sleeper));
    ::close(fds[0]);
    int status = 0;
    QCOMPARE(::waitpid(parent, &status, 0), parent);
    QVERIFY(sleeper > 0);

    QDeadlineTimer deadline(30000);
    pid_t ended = 0;
    while (ended == 0 && !deadline.hasExpired()) {
        ended = ::waitpid(pid_t(sleeper), &status, WNOHANG);
        if (ended == 0)
            QTest::qWait(20);
    }
    if (ended == 0)
        ::kill(pid_t(sleeper), SIGKILL);
    QCOMPARE(ended, pid_t(sleeper));
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGTERM);
}

QTEST_GUILESS_MAIN(TestChildProcess)
#include "tst_childprocess.moc"
