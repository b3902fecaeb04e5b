// The administration program as the carer starts it, under Xvfb: one instance at a time, the hub
// frameless and maximised over the whole screen, and SIGTERM ending it cleanly.
// needs: display
#include "childprocess.h"
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <signal.h>

#include "loopbackconfig.h"
#include "programlog.h"
#include "xvfbtools.h"

// Starts the built administration program as a separate process and judges it from outside, by its
// windows, its log and its exit status. Each case gets a fresh scratch folder holding a copy of
// the program and a loopback configuration, and all instances of a case run from that folder and
// write to the same log. The cases therefore have to wait for a window or a log line before the
// next step, and cleanup() ends whatever still runs before the folder goes.
class TestAdminProgram : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneInstanceAtATime();
    void maximisedWithoutDecorations();

private:
    // The copy of the program in the scratch folder, started there.
    QProcess *startProgram(const QStringList &arguments = {});
    // Counts finished starts by the initialisation line in the shared log, over all instances of
    // the case. An instance that is turned away must not add to it.
    int starts() const { return m_log->text().count(QStringLiteral("Инициализация приложения (админ)...\n")); }

    std::unique_ptr<QTemporaryDir> m_work;
    QList<QProcess *> m_programs;
    std::unique_ptr<ProgramLog> m_log;
};

void TestAdminProgram::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    const QString program = m_work->filePath(QStringLiteral("TessalineAdmin"));
    QVERIFY(QFile::copy(QStringLiteral(TESSALINE_ADMIN_BINARY_DIR "/TessalineAdmin"), program));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(LoopbackConfig().write(m_work->path()));
    m_log = std::make_unique<ProgramLog>(m_work->path());
}

void TestAdminProgram::cleanup()
{
    // The processes are killed and waited for before the folder is removed, since they run from it
    // and write into it. This also covers a case that failed halfway and left its program running.
    for (QProcess *p : qAsConst(m_programs)) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
        delete p;
    }
    m_programs.clear();
    m_work.reset();
}

QProcess *TestAdminProgram::startProgram(const QStringList &arguments)
{
    auto *p = new ChildProcess;
    // Entered in the list before the start, so cleanup() deletes it whatever happens next. The
    // result of the start is not reported; callers notice a failure when the awaited window or log
    // line does not come.
    m_programs.append(p);
    p->setWorkingDirectory(m_work->path());
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(m_work->filePath(QStringLiteral("TessalineAdmin")), arguments);
    p->waitForStarted(5000);
    return p;
}

void TestAdminProgram::oneInstanceAtATime()
{
    QProcess *first = startProgram();
    // The second start has to wait for this: once the first window is up, the first program surely
    // counts as the running one.
    QVERIFY(waitFor([&] { return windowGeometry("Tessaline") == "1920x1080+0+0"; }, 15000));

    QElapsedTimer waited;
    waited.start();
    QProcess *second = startProgram();
    QVERIFY(waitFor([&] { return !windowGeometry("Launch error").isEmpty(); }, 10000));
    // The refusal must take at least 900 ms, so the second program has to give the first some time
    // before it complains, but less than 4500 ms, so the carer is not left waiting.
    QVERIFY2(waited.elapsed() >= 900 && waited.elapsed() < 4500, qPrintable(QString::number(waited.elapsed())));
    const QString id = findWindow("Launch error");
    QVERIFY(!id.isEmpty());
    // The key goes to the focused window, so the focus is set first and --sync waits until it has
    // taken effect. Return closes the message, after which the second program ends with code 1.
    runTool("xdotool", {"windowfocus", "--sync", id, "key", "Return"});
    QVERIFY(second->waitForFinished(5000));
    QCOMPARE(second->exitCode(), 1);
    QCOMPARE(starts(), 1);

    // A program killed outright leaves its lock behind; the next start takes it over.
    ::kill(pid_t(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(5000));
    QProcess *third = startProgram();
    // Two, not three: the first and the third program got as far as initialising, the second did
    // not.
    QVERIFY(waitFor([&] { return starts() == 2; }, 10000));
    QVERIFY(waitFor([&] { return windowGeometry("Tessaline") == "1920x1080+0+0"; }, 10000));
    ::kill(pid_t(third->processId()), SIGTERM);
    QVERIFY(third->waitForFinished(10000));
    // A process that SIGTERM simply kills is reported as a crash by QProcess, so a normal exit
    // with code 0 shows that the program handled the signal and shut down by itself.
    QCOMPARE(third->exitStatus(), QProcess::NormalExit);
    QCOMPARE(third->exitCode(), 0);
}

void TestAdminProgram::maximisedWithoutDecorations()
{
    QProcess *program = startProgram({QStringLiteral("-noupdates")});
    // This program's own window: the one the previous case closed may not have left the server yet.
    QString id;
    QVERIFY(waitFor([&] {
        // Several ids may come back, one per line; the first is taken, and no match gives an empty
        // string, which keeps the wait going.
        id = runTool("xdotool", {"search", "--pid", QString::number(program->processId()), "--name", "^Tessaline$"})
                 .split('\n', Qt::SkipEmptyParts)
                 .value(0);
        return !id.isEmpty() && windowGeometry("Tessaline") == "1920x1080+0+0";
    }, 15000));
    const QString state = runTool("xprop", {"-id", id, "_NET_WM_STATE"});
    QVERIFY2(state.contains("_NET_WM_STATE_MAXIMIZED_VERT") && state.contains("_NET_WM_STATE_MAXIMIZED_HORZ"),
             qPrintable(state));
    // Motif hints: flags with the decorations bit (2), decorations 0.
    const QString hints = runTool("xprop", {"-id", id, "_MOTIF_WM_HINTS"});
    // The values follow the equals sign as a list: flags, functions, decorations. Base 0 lets
    // toUInt read the 0x prefix. For "0x2, 0x0, 0x0" the flags contain 2 and the third value is 0,
    // so the window asks for no frame.
    const QStringList values = hints.section('=', 1).split(',', Qt::SkipEmptyParts);
    QVERIFY2(values.size() >= 3, qPrintable(hints));
    QVERIFY2((values.at(0).trimmed().toUInt(nullptr, 0) & 2) && values.at(2).trimmed().toUInt(nullptr, 0) == 0,
             qPrintable(hints));
    QVERIFY(m_log->waitFor(QStringLiteral("Версия с флагом -noupdates\n")));

    ::kill(pid_t(program->processId()), SIGTERM);
    QVERIFY(program->waitForFinished(10000));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
}

QTEST_MAIN(TestAdminProgram)
#include "tst_adminprogram.moc"
