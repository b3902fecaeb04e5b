// The chat program as a user starts it, under Xvfb: one instance at a time, full screen, the log-in
// at the web-service simulator, and the exit by the screen's "X" with what closing leaves behind.
// needs: display
// needs: chat program (its day log beside the program)
#include "childprocess.h"
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QGuiApplication>
#include <QScreen>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

#include "loopbackconfig.h"
#include "programlog.h"
#include "simevents.h"
#include "simulatorprocess.h"
#include "xvfbtools.h"

class TestChatProgram : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fullScreenAndExitByTheCross();
    void oneInstanceAtATime();
    void customStartDrawsTheDefaultScreen();
    void customScreenChoiceSendsTheDatagram();

private:
    QProcess *startProgram(const QStringList &arguments = {});
    QString programLog() const;
    bool exitByTheCross(QProcess *program);

    QTemporaryDir *m_work = nullptr;
    std::unique_ptr<SimulatorProcess> m_sim;
    QList<QProcess *> m_programs;
    std::unique_ptr<ProgramLog> m_log;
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
    m_log = std::make_unique<ProgramLog>(chatProgramDir());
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

QProcess *TestChatProgram::startProgram(const QStringList &arguments)
{
    auto *p = new ChildProcess;
    m_programs.append(p);
    p->setWorkingDirectory(m_work->path());
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(chatProgramDir() + QStringLiteral("/Tessaline"), arguments);
    p->waitForStarted(5000);
    return p;
}

QString TestChatProgram::programLog() const
{
    return m_log->text();
}

bool TestChatProgram::exitByTheCross(QProcess *program)
{
    // The exit cross is the 20 x 20 square at the top right of every screen.
    clickAt(1910, 8);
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
    const QString id = findWindow("Launch error");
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

// "-custom" opens the custom screen first: the default screen file is written into the existing folder
// and its sixteen cells are drawn on the 4 x 4 grid of 300 x 200 cells with offsets of 200.
void TestChatProgram::customStartDrawsTheDefaultScreen()
{
    QVERIFY(QDir(m_work->path()).mkdir(QStringLiteral("CustomScreens")));
    QProcess *program = startProgram({QStringLiteral("-custom"), QStringLiteral("-debugtab")});
    const QString file = m_work->filePath(QStringLiteral("CustomScreens/CustomScreen.xml"));
    QVERIFY(waitFor([&] { return QFile::exists(file); }, 15000));
    QVERIFY(waitFor([&] { return programLog().contains("\tМатрица: 4x4\n\tКоличество кнопок: 16\n"); }, 15000));
    QVERIFY(waitFor([&] { return windowGeometry("Tessaline") == "1920x1080+0+0"; }, 5000));
    // Gaps: (1520 - 1200) / 3 across, (680 - 800) / 3 down (the cells overlap a little). The window
    // may be mapped before its first frame: the screen is read until every cell shows.
    QImage shot;
    int undrawn = 0;
    const bool drawn = waitFor(
        [&] {
            shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            const QRgb background = shot.pixel(100, 540);
            for (undrawn = 0; undrawn < 16; ++undrawn) {
                const int r = undrawn / 4, c = undrawn % 4;
                const QPoint corner(int(200 + (300 + 320 / 3.0) * c) + 20, int(200 + (200 - 40) * r) + 20);
                if (shot.pixel(corner) == background)
                    return false;
            }
            return true;
        },
        10000);
    shot.save(QStringLiteral("chatprogram_custom.png"));
    QVERIFY2(drawn, qPrintable(QStringLiteral("cell %1 not drawn").arg(undrawn)));
    QVERIFY(exitByTheCross(program));
}

// A designed screen naming a listener: a click during the countdown is refused and sends nothing, a
// click afterwards carries the choice out and the listener receives the cell's datagram.
void TestChatProgram::customScreenChoiceSendsTheDatagram()
{
    QUdpSocket listener;
    QVERIFY(listener.bind(QHostAddress(QHostAddress::LocalHost), 0));
    QVERIFY(QDir(m_work->path()).mkdir(QStringLiteral("CustomScreens")));
    QFile screen(m_work->filePath(QStringLiteral("CustomScreens/CustomScreen.xml")));
    QVERIFY(screen.open(QIODevice::WriteOnly));
    screen.write(QStringLiteral("<data udp_ip=\"127.0.0.1\" udp_port=\"%1\" row_count=\"2\" col_count=\"2\" "
                                "button_width=\"400\" button_height=\"300\" screen_offset_x=\"300\" "
                                "screen_offset_y=\"200\">\n"
                                "<button id=\"0\" message=\"a\"/><button id=\"1\" message=\"b\"/>"
                                "<button id=\"2\" message=\"c\"/><button id=\"3\" message=\"d\"/></data>\n")
                     .arg(listener.localPort())
                     .toUtf8());
    screen.close();
    LoopbackConfig loopback;
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(m_sim->port());
    ProgramConfig config = loopback.make();
    config.eegEmulation = 1;
    config.webServiceEmulation = 1;
    const int countdown = 3;
    for (WorkScheme &scheme : config.schemes)
        scheme.countdown = countdown;
    QVERIFY(loopback.write(m_work->path(), config));

    QProcess *program = startProgram({QStringLiteral("-custom"), QStringLiteral("-debugtab")});
    QVERIFY(waitFor([&] { return programLog().contains("\tМатрица: 2x2\n"); }, 15000));
    QElapsedTimer shown;
    shown.start();
    QVERIFY(waitFor([&] { return windowGeometry("Tessaline") == "1920x1080+0+0"; }, 5000));
    // Cell 3 (row 1, column 1): gaps 520 across and 80 down; its centre.
    const QStringList clickCell3{"mousemove", "1420", "730", "click", "1"};
    runTool(QStringLiteral("xdotool"), clickCell3);
    QVERIFY2(shown.elapsed() < countdown * 1000 - 500, "the countdown was over before the first click");
    QTest::qWait(int(countdown * 1000 - shown.elapsed()) + 1500);
    QVERIFY(!listener.hasPendingDatagrams());

    runTool(QStringLiteral("xdotool"), clickCell3);
    QVERIFY(waitFor([&] { return listener.hasPendingDatagrams(); }, 8000));
    QCOMPARE(listener.receiveDatagram().data(), QByteArray("TESSALINE3"));
    QVERIFY(exitByTheCross(program));
}

QTEST_MAIN(TestChatProgram)
#include "tst_chatprogram.moc"
