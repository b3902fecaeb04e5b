// The chat program's first screens as a user sees them under Xvfb: the start screen after the
// log-in, the main menu that "СТАРТ" opens, a quick request, the rest screen of the Pause key and the
// two unlock choices that leave it; screenshots checked by pixel, the simulator's events read back.
// No emulation: the headset simulator streams, the classifier simulator answers nothing, so only
// the mouse chooses.
// needs: display
// needs: chat program (its day log beside the program)
#include "childprocess.h"
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "loopbackconfig.h"
#include "screenshotcheck.h"
#include "simevents.h"
#include "simulatorprocess.h"
#include "xvfbtools.h"

namespace {

const QRgb BACKGROUND = qRgb(0x94, 0xB2, 0xD6);
const QRgb CELL = qRgb(0x00, 0x00, 0x40);
const QRgb CELL_FLASHED = qRgb(0xFF, 0xFF, 0xFF);
// A flashed cell's picture and caption.
const QRgb PICTURE_FLASHED = qRgb(0x51, 0x51, 0x51);
const QRgb GREEN = qRgb(0x00, 0x80, 0x00);

// Share of the rectangle's pixels in the cell's colours: normal or flashed ground, white pictures and
// captions, a flashed cell's picture.
double cellShare(const QImage &shot, const QRect &rect)
{
    int hits = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            if (colourNear(p, CELL) || colourNear(p, CELL_FLASHED) || colourNear(p, PICTURE_FLASHED))
                ++hits;
        }
    }
    return double(hits) / double(rect.width() * rect.height());
}

} // namespace

class TestMenuProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void startScreenAfterTheLogIn();
    void startOpensTheMainMenu();
    void quickRequest();
    void pauseKeyAndUnlock();

private:
    QString log() const;
    // Waits for a log line written after the given log length; returns the log length after it.
    int waitLog(const QString &text, int from, int timeoutMs = 15000);
    // The countdown of the screen shown after the given log length is over: cells may be chosen.
    int waitCountdownOver(int from);
    QImage screenshot(const QString &name);

    QTemporaryDir m_work;
    std::unique_ptr<SimulatorProcess> m_headset;
    std::unique_ptr<SimulatorProcess> m_sim;
    std::unique_ptr<SimulatorProcess> m_classifier;
    ChildProcess m_program;
    QString m_logPath;
    qint64 m_logOffset = 0;
    int m_mark = 0;
};

void TestMenuProgram::initTestCase()
{
    m_headset = std::make_unique<SimulatorProcess>(QStringLiteral("headsetsim.py"));
    m_sim = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
    m_classifier = std::make_unique<SimulatorProcess>(QStringLiteral("classifiersim.py"));
    QVERIFY(m_headset->start({"--stream"}));
    QVERIFY(m_sim->start());
    QVERIFY(m_classifier->start());
    LoopbackConfig loopback;
    loopback.headsetPort = m_headset->port();
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(m_sim->port());
    loopback.classifierPort = m_classifier->port(QStringLiteral("udp"));
    ProgramConfig config = loopback.make();
    config.language = 0;
    config.eegEmulation = 0;
    config.webServiceEmulation = 0;
    config.classifierEmulation = 0;
    // A short countdown keeps the run short; the selections keep their fixed 2 to 3 s.
    config.schemes.first().countdown = 1;
    QVERIFY(loopback.write(m_work.path(), config));
    m_logPath = chatProgramDir() + QStringLiteral("/logs/") + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"))
                + QStringLiteral(".log");
    m_logOffset = QFileInfo(m_logPath).size();
    m_program.setWorkingDirectory(m_work.path());
    m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_program.start(chatProgramDir() + QStringLiteral("/Tessaline"), QStringList{});
    QVERIFY(m_program.waitForStarted(5000));
}

void TestMenuProgram::cleanupTestCase()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished(5000);
    }
    m_classifier.reset();
    m_sim.reset();
    m_headset.reset();
}

QString TestMenuProgram::log() const
{
    QFile file(m_logPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    file.seek(m_logOffset);
    return QString::fromUtf8(file.readAll());
}

int TestMenuProgram::waitLog(const QString &text, int from, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        const QString all = log();
        const int at = all.indexOf(text, from);
        if (at >= 0)
            return at + text.size();
        QTest::qWait(50);
    }
    return -1;
}

int TestMenuProgram::waitCountdownOver(int from)
{
    const int countdown = waitLog(QStringLiteral("СТАРТ ЧЕРЕЗ"), from);
    return countdown < 0 ? -1 : waitLog(QStringLiteral("Скрытие диалога"), countdown);
}

QImage TestMenuProgram::screenshot(const QString &name)
{
    const QImage shot = ::screenshot().convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("TESSALINE_KEEP_SHOTS"))
        shot.save(qEnvironmentVariable("TESSALINE_KEEP_SHOTS") + QLatin1Char('/') + name);
    return shot;
}

void TestMenuProgram::startScreenAfterTheLogIn()
{
    QVERIFY(QTest::qWaitFor([&] { return !simEvents(*m_sim, 1).isEmpty(); }, 15000));
    m_mark = waitCountdownOver(0);
    QVERIFY2(m_mark >= 0, qPrintable(log()));
    QTest::qWait(300);
    const QImage shot = screenshot(QStringLiteral("start.png"));
    QCOMPARE(shot.size(), QSize(1920, 1080));
    QVERIFY(colourNear(shot.pixel(960, 700), BACKGROUND));
    QVERIFY(colourNear(shot.pixel(900, 970), BACKGROUND));
    QVERIFY(cellShare(shot, QRect(100, 920, 375, 100)) > 0.6);
    QVERIFY(cellShare(shot, QRect(1430, 920, 375, 100)) > 0.6);
    QVERIFY(colourNear(shot.pixel(25, 25), GREEN));
    // The roads are real: the headset connected and the flashes' epochs reach the classifier.
    QVERIFY(log().contains(QStringLiteral("Подключение к устройству...")));
    QVERIFY(!log().contains(QStringLiteral("Не удалось установить связь с устройством")));
    QVERIFY(!m_classifier->waitForLine(QRegularExpression(QStringLiteral("^PACKET .*type=0 ")), 5000).isEmpty());
}

void TestMenuProgram::startOpensTheMainMenu()
{
    QElapsedTimer clicked;
    clicked.start();
    clickAt(100 + 187, 920 + 50);
    m_mark = waitLog(QStringLiteral("Отображение нового окна #2\n"), m_mark, 8000);
    QVERIFY2(m_mark >= 0, qPrintable(log()));
    // The selection is shown for 2 to 3 s, the switch follows 200 ms later.
    QVERIFY2(clicked.elapsed() >= 1800 && clicked.elapsed() <= 4500, qPrintable(QString::number(clicked.elapsed())));
    QVERIFY(log().contains(QStringLiteral("Выбор кнопки 'старт' (#0) на стартовом экране")));

    QVERIFY(QTest::qWaitFor([&] { return !simEvents(*m_sim, 3002).isEmpty(); }, 3000));
    const QList<SimEvent> chosen = simEvents(*m_sim, 3003);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().arguments.value("window").toInt(), 1);
    QCOMPARE(chosen.first().arguments.value("stimulId").toInt(), 0);
    const SimEvent change = simEvents(*m_sim, 3002).last();
    QCOMPARE(change.arguments.value("window").toInt(), 1);
    QCOMPARE(change.arguments.value("to_window").toInt(), 2);

    m_mark = waitCountdownOver(m_mark);
    QVERIFY(m_mark >= 0);
    QTest::qWait(300);
    const QImage shot = screenshot(QStringLiteral("mainmenu.png"));
    QVERIFY(colourNear(shot.pixel(790, 350), BACKGROUND));
    QVERIFY(colourNear(shot.pixel(1100, 900), BACKGROUND));
    for (const QPoint &cell : {QPoint(605, 185), QPoint(880, 185), QPoint(1155, 185), QPoint(605, 460),
                               QPoint(880, 460), QPoint(1155, 460), QPoint(605, 735)})
        QVERIFY2(cellShare(shot, QRect(cell, QSize(165, 165))) > 0.6, qPrintable(QString::number(cell.x())));
    // Without the user's custom screen cell 7 is hidden: its place shows the background only.
    QCOMPARE(cellShare(shot, QRect(880, 735, 165, 165)), 0.0);
    QVERIFY(colourNear(shot.pixel(880 + 82, 735 + 82), BACKGROUND));
    QVERIFY(colourNear(shot.pixel(25, 25), GREEN));
}

void TestMenuProgram::quickRequest()
{
    clickAt(880 + 82, 185 + 82);
    m_mark = waitLog(QStringLiteral("Выбор кнопки 'хочу пить' (#1) на главном экране"), m_mark, 6000);
    QVERIFY2(m_mark >= 0, qPrintable(log()));
    QVERIFY(waitLog(QStringLiteral("Отображение диалога с текстом: 'Хочу пить'"), m_mark, 3000) >= 0);
    const QString action = m_sim->waitForLine(QRegularExpression(QStringLiteral("^REQUEST .*/api/actionsms/")), 5000);
    QVERIFY2(action.contains(QStringLiteral("\"action\": \"1\"")) || action.contains(QStringLiteral("\"action_id\": \"1\"")),
             qPrintable(action));
    QVERIFY(waitLog(QStringLiteral("Быстрый запрос 1 принят сервером"), m_mark, 5000) >= 0);
}

void TestMenuProgram::pauseKeyAndUnlock()
{
    runTool(QStringLiteral("xdotool"), {"key", "Pause"});
    m_mark = waitLog(QStringLiteral("Отображение нового окна #18\n"), m_mark, 5000);
    QVERIFY2(m_mark >= 0, qPrintable(log()));
    m_mark = waitCountdownOver(m_mark);
    QVERIFY(m_mark >= 0);
    QTest::qWait(300);
    const QImage shot = screenshot(QStringLiteral("rest.png"));
    QVERIFY(cellShare(shot, QRect(280, 630, 540, 130)) > 0.6);
    QVERIFY(cellShare(shot, QRect(1100, 630, 540, 130)) > 0.6);
    QVERIFY(colourNear(shot.pixel(960, 1000), BACKGROUND));

    clickAt(280 + 270, 630 + 65);
    m_mark = waitLog(QStringLiteral("Первый выбор кнопки 'разблокировать' (#0) на экране блокировки"), m_mark, 6000);
    QVERIFY2(m_mark >= 0, qPrintable(log()));
    clickAt(280 + 270, 630 + 65);
    m_mark = waitLog(QStringLiteral("Повторный выбор кнопки 'разблокировать' (#0) на экране блокировки"), m_mark, 6000);
    QVERIFY2(m_mark >= 0, qPrintable(log()));
    QVERIFY(waitLog(QStringLiteral("Отображение нового окна #2\n"), m_mark, 3000) >= 0);
    // Every choice came from the mouse: the classifier answered no stimulus packet.
    QSet<QString> stimuli;
    const QRegularExpression number(QStringLiteral("number=(\\d+)"));
    for (const QString &line : m_classifier->linesMatching(QRegularExpression(QStringLiteral("^PACKET .*type=(0|10|11) "))))
        stimuli.insert(number.match(line).captured(1));
    QVERIFY(!stimuli.isEmpty());
    for (const QString &line : m_classifier->linesMatching(QRegularExpression(QStringLiteral("^ANSWER "))))
        QVERIFY2(!stimuli.contains(number.match(line).captured(1)), qPrintable(line));
}

QTEST_MAIN(TestMenuProgram)
#include "tst_menuprogram.moc"
