// The game program as a user starts it, under Xvfb: one instance at a time, full screen at the
// screen's size, the start screen in the scheme's colours, the headset streaming, and the end by
// SIGTERM with the headset stopped and the closing logged.
// needs: display
// needs: game program (its day log beside the program)
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

#include "childprocess.h"
#include "loopbackconfig.h"
#include "programlog.h"
#include "screenshotcheck.h"
#include "simulatorprocess.h"
#include "xvfbtools.h"

class TestGameProgram : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startScreenAndOneInstance();

private:
    QProcess *startProgram(const QStringList &arguments = {QStringLiteral("-debugtab")});

    QTemporaryDir *m_work = nullptr;
    std::unique_ptr<SimulatorProcess> m_headset;
    QList<QProcess *> m_programs;
    std::unique_ptr<ProgramLog> m_log;
    WorkScheme m_scheme;
};

void TestGameProgram::init()
{
    m_work = new QTemporaryDir;
    m_headset = std::make_unique<SimulatorProcess>(QStringLiteral("headsetsim.py"));
    QVERIFY(m_headset->start({"--stream"}));
    LoopbackConfig loopback;
    loopback.headsetPort = m_headset->port();
    ProgramConfig config = loopback.make();
    config.webServiceEmulation = 1;
    config.classifierEmulation = 1;
    m_scheme = config.schemes.first();
    QVERIFY(loopback.write(m_work->path(), config));
    for (const char *lang : {"en", "de", "ru"}) {
        const QString name = QStringLiteral("tessalinegame_%1.qm").arg(QLatin1String(lang));
        QVERIFY(QFile::copy(QStringLiteral(TESSALINE_GAME_BINARY_DIR "/") + name, m_work->filePath(name)));
    }
    m_log = std::make_unique<ProgramLog>(QStringLiteral(TESSALINE_GAME_BINARY_DIR));
}

void TestGameProgram::cleanup()
{
    for (QProcess *p : qAsConst(m_programs)) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
        delete p;
    }
    m_programs.clear();
    m_headset.reset();
    delete m_work;
    m_work = nullptr;
}

QProcess *TestGameProgram::startProgram(const QStringList &arguments)
{
    auto *p = new ChildProcess;
    m_programs.append(p);
    p->setWorkingDirectory(m_work->path());
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral(TESSALINE_GAME_BINARY_DIR "/TessalineGame"), arguments);
    p->waitForStarted(5000);
    return p;
}

void TestGameProgram::startScreenAndOneInstance()
{
    QProcess *game = startProgram();
    // The start screen's first show connects the headset.
    QVERIFY(!m_headset->waitForLine(QRegularExpression(QStringLiteral("^START rate=500$")), 15000).isEmpty());
    QVERIFY(waitFor([&] { return windowGeometry("Tessaline game") == "1920x1080+0+0"; }, 8000));
    QVERIFY(m_log->waitFor(QStringLiteral("Инициализация основного окна обучающей программы"), 5000));
    // Colour 0 between the cells, colour 4 in cells 0 and 2 (380 x 160 at x 200 and 1340, y 800),
    // once the styled screen is drawn.
    const QColor background(m_scheme.colors.colors.at(0));
    const QColor cell(m_scheme.colors.colors.at(4));
    QImage shot;
    QVERIFY(waitFor([&] {
        shot = screenshot();
        return !shot.isNull() && colourNear(shot.pixel(100, 880), background) && colourNear(shot.pixel(220, 820), cell)
               && colourNear(shot.pixel(1360, 820), cell);
    }, 10000));
    shot.save(QStringLiteral("gameprogram_start.png"));
    QVERIFY2(colourNear(shot.pixel(100, 880), background), qPrintable(QColor(shot.pixel(100, 880)).name()));
    QVERIFY2(colourNear(shot.pixel(680, 880), background), qPrintable(QColor(shot.pixel(680, 880)).name()));
    for (const int x : {200, 1340}) {
        for (const QPoint &p : {QPoint(x + 20, 820), QPoint(x + 360, 940), QPoint(x + 190, 810)})
            QVERIFY2(colourNear(shot.pixel(p), cell), qPrintable(QStringLiteral("%1,%2: %3")
                                                                     .arg(p.x()).arg(p.y()).arg(QColor(shot.pixel(p)).name())));
        QVERIFY(colourNear(shot.pixel(x - 10, 880), background));
        QVERIFY(colourNear(shot.pixel(x + 390, 880), background));
    }

    // A second start in the same folder waits about 5 s for the lock, then says so and ends with 1.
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

    // SIGTERM closes the window as the window system would: the headset stopped, the closing logged.
    ::kill(pid_t(game->processId()), SIGTERM);
    QVERIFY(game->waitForFinished(15000));
    QCOMPARE(game->exitStatus(), QProcess::NormalExit);
    QCOMPARE(game->exitCode(), 0);
    QVERIFY(!m_headset->waitForLine(QRegularExpression(QStringLiteral("^STOP$")), 5000).isEmpty());
    QVERIFY(m_log->waitFor(QStringLiteral("Закрытие формы обучающей программы"), 5000));
}

QTEST_MAIN(TestGameProgram)
#include "tst_gameprogram.moc"
