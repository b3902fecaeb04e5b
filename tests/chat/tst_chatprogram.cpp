// The chat program as a user starts it, under Xvfb: one instance at a time, full screen, the log-in
// at the web-service simulator, and the exit by the screen's "X" with what closing leaves behind.
// needs: display
// needs: serial (the program binds the classifier link's fixed manage port)
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

#include "loopbackconfig.h"
#include "simevents.h"
#include "simulatorprocess.h"
#include "toolrunner.h"

namespace {

// Geometry of the first top-level window with that title, as "WxH+X+Y"; empty when there is none.
QString windowGeometry(const QString &title)
{
    const QString info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-name"), title});
    auto value = [&](const char *key) {
        const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(key) + QStringLiteral(":\\s+(-?\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    if (value("Width").isEmpty())
        return QString();
    return QStringLiteral("%1x%2+%3+%4").arg(value("Width"), value("Height"), value("Absolute upper-left X"),
                                             value("Absolute upper-left Y"));
}

} // namespace

class TestChatProgram : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fullScreenAndExitByTheCross();
    void oneInstanceAtATime();

private:
    QProcess *startProgram();
    QString programLog() const;
    bool exitByTheCross(QProcess *program);

    QTemporaryDir *m_work = nullptr;
    std::unique_ptr<SimulatorProcess> m_sim;
    QList<QProcess *> m_programs;
    QString m_logPath;
    qint64 m_logOffset = 0;
};

void TestChatProgram::init()
{
    m_work = new QTemporaryDir;
    m_sim = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
    QVERIFY(m_sim->start());
    LoopbackConfig loopback;
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(m_sim->port());
    QVERIFY(loopback.write(m_work->path()));
    for (const char *lang : {"en", "de", "ru"}) {
        const QString name = QStringLiteral("tessaline_%1.qm").arg(QLatin1String(lang));
        QVERIFY(QFile::copy(chatProgramDir() + QLatin1Char('/') + name, m_work->filePath(name)));
    }
    m_logPath = chatProgramDir() + QStringLiteral("/logs/") + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"))
                + QStringLiteral(".log");
    m_logOffset = QFileInfo(m_logPath).size();
}

void TestChatProgram::cleanup()
{
    for (QProcess *p : qAsConst(m_programs)) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
        delete p;
    }
    m_programs.clear();
    m_sim.reset();
    delete m_work;
    m_work = nullptr;
}

QProcess *TestChatProgram::startProgram()
{
    auto *p = new QProcess;
    m_programs.append(p);
    p->setWorkingDirectory(m_work->path());
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(chatProgramDir() + QStringLiteral("/Tessaline"), QStringList());
    p->waitForStarted(5000);
    return p;
}

QString TestChatProgram::programLog() const
{
    QFile file(m_logPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    file.seek(m_logOffset);
    return QString::fromUtf8(file.readAll());
}

bool TestChatProgram::exitByTheCross(QProcess *program)
{
    // The exit cross is the 20 x 20 square at the top right of every screen.
    runTool(QStringLiteral("xdotool"), {"mousemove", "1910", "8", "click", "1"});
    return program->waitForFinished(15000);
}

void TestChatProgram::fullScreenAndExitByTheCross()
{
    QProcess *program = startProgram();
    QVERIFY(waitFor([&] { return !simEvents(*m_sim, 1).isEmpty(); }, 15000));
    QVERIFY(waitFor([&] { return windowGeometry("Tessaline") == "1920x1080+0+0"; }, 5000));

    QVERIFY(exitByTheCross(program));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
    const QString log = programLog();
    QVERIFY2(log.contains("Выход из приложения с окна #1\n"), qPrintable(log));
    QVERIFY(log.contains("Закрытие формы чата\n"));
    QVERIFY(waitFor([&] { return !simEvents(*m_sim, 2).isEmpty(); }, 3000));
    QCOMPARE(simEvents(*m_sim, 2).first().arguments.value("window").toInt(), 1);
    QFile csv(m_work->filePath("unknown.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(csv.readLine().startsWith("time; type; yes/no; cells id; win id"));
}

void TestChatProgram::oneInstanceAtATime()
{
    QProcess *first = startProgram();
    QVERIFY(waitFor([&] { return !simEvents(*m_sim, 1).isEmpty(); }, 15000));

    QElapsedTimer waited;
    waited.start();
    QProcess *second = startProgram();
    QVERIFY(waitFor([&] { return !windowGeometry("Launch error").isEmpty(); }, 10000));
    QVERIFY2(waited.elapsed() >= 4500, qPrintable(QString::number(waited.elapsed())));
    const QString id = runTool("xdotool", {"search", "--name", "Launch error"}).split('\n', Qt::SkipEmptyParts).value(0);
    QVERIFY(!id.isEmpty());
    runTool("xdotool", {"windowfocus", "--sync", id, "key", "Return"});
    QVERIFY(second->waitForFinished(5000));
    QCOMPARE(second->exitCode(), 1);

    // A program killed outright leaves its lock behind; the next start takes it over.
    ::kill(pid_t(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(5000));
    const int before = programLog().count("Инициализация приложения (чат)...\n");
    QProcess *third = startProgram();
    QVERIFY(waitFor([&] { return programLog().count("Инициализация приложения (чат)...\n") > before; }, 8000));
    QVERIFY(waitFor([&] { return simEvents(*m_sim, 1).size() == 2; }, 15000));
    QVERIFY(waitFor([&] { return windowGeometry("Tessaline") == "1920x1080+0+0"; }, 8000));
    QVERIFY(exitByTheCross(third));
    QCOMPARE(third->exitCode(), 0);
}

QTEST_MAIN(TestChatProgram)
#include "tst_chatprogram.moc"
