// The memory game as a user plays it in the real program under Xvfb: "-memory -debugtab", the web
// service and the headset emulated, a 2 x 2 board in a scratch working folder, driven by mouse
// clicks. The pairs are found on a screenshot of the countdown; the record files are then checked
// byte for byte after a first game and after a slower second one.
// needs: display
// needs: chat program (its day log beside the program)
#include "childprocess.h"
#include <QDataStream>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "loopbackconfig.h"
#include "programlog.h"
#include "testfiles.h"
#include "xvfbtools.h"

namespace {

// Card i of the 2 x 2 board: the gaps narrowed to 260 + 200 across, so the board starts at 120.
QPoint cardCentre(int id) { return QPoint(120 + 460 + 610 * (id % 2) + 75, 260 + 410 * (id / 2) + 75); }

QImage cardRegion(const QImage &shot, int id)
{
    const QPoint c = cardCentre(id);
    return shot.copy(c.x() - 60, c.y() - 60, 120, 120);
}

// Pixels of a coloured face's light ground: a face is up.
int faceGround(const QImage &region)
{
    int n = 0;
    for (int y = 0; y < region.height(); ++y)
        for (int x = 0; x < region.width(); ++x)
            n += (region.pixel(x, y) & 0xFFFFFF) == 0xF4F4F4 ? 1 : 0;
    return n;
}

// A record file: place, count, then each key and its text.
QByteArray recordFile(qint32 place, const QList<QPair<qint32, QString>> &records)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << place << quint32(records.size());
    for (const auto &r : records)
        s << r.first << r.second;
    return out;
}

// Polls the log until it holds the line then, after it, the later one; false after the time-out.
bool waitLogged(const ProgramLog &log, const QString &line, const QString &later, int timeoutMs = 5000)
{
    return waitFor([&] {
        const QString text = log.text();
        const int at = text.indexOf(line);
        return at >= 0 && text.indexOf(later, at + line.size()) >= 0;
    }, timeoutMs);
}

QString minSec(int s) { return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0')); }

} // namespace

class TestMemoryGameProgram : public QObject
{
    Q_OBJECT
private slots:
    void twoGames();

private:
    // One game from the start screen to the results screen; the pause is waited before the second card.
    void play(int pauseMs);
};

void TestMemoryGameProgram::play(int pauseMs)
{
    // The start cell, clicked again until it is taken (not during the start screen's countdown);
    // the board's countdown then shows every face: the two pairs are the equal regions.
    QImage shot;
    const auto boardShown = [&] {
        shot = screenshot();
        if (shot.isNull())
            return false;
        for (int id = 0; id < 4; ++id)
            if (faceGround(cardRegion(shot, id)) < 1000)
                return false;
        return true;
    };
    const ProgramLog log(chatProgramDir());
    bool shown = false;
    for (int attempt = 0; attempt < 6 && !shown; ++attempt) {
        clickAt(280, 970);
        for (QDeadlineTimer wait(5000); !shown && !wait.hasExpired(); QTest::qWait(100))
            shown = boardShown();
    }
    QVERIFY(shown);
    int partner = -1;
    for (int id = 1; id < 4; ++id)
        if (cardRegion(shot, id) == cardRegion(shot, 0))
            partner = id;
    QVERIFY2(partner > 0, "no card shows the face of card 0");
    // The board's countdown (2 s, its first number 2) ends with its dialog hidden and the flashing
    // starts; then card 0 and, after the pause, its partner.
    QVERIFY2(waitLogged(log, QStringLiteral("СТАРТ ЧЕРЕЗ 2"), QStringLiteral("Скрытие диалога")),
             "the board's countdown did not end");
    const QPoint first = cardCentre(0);
    clickAt(first.x(), first.y());
    QTest::qWait(3500 + pauseMs);
    const QPoint second = cardCentre(partner);
    clickAt(second.x(), second.y());
}

void TestMemoryGameProgram::twoGames()
{
    QTemporaryDir work;
    LoopbackConfig loopback;
    ProgramConfig config = loopback.make();
    config.eegEmulation = 1;
    config.webServiceEmulation = 1;
    config.language = 0;
    WorkScheme scheme = config.getCurrentScheme();
    scheme.memoryRows = 2;
    scheme.memoryColumns = 2;
    scheme.countdown = 1;
    scheme.memoryStartCountdown = 2;
    scheme.memorySecondCardPause = 1;
    scheme.memoryRecordsTime = 60;
    config.replaceCurrentScheme(scheme);
    QVERIFY(loopback.write(work.path(), config));

    const ProgramLog log(chatProgramDir());
    ChildProcess program;
    program.setWorkingDirectory(work.path());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(chatProgramDir() + QStringLiteral("/Tessaline"), {"-memory", "-debugtab"});
    QVERIFY(program.waitForStarted(5000));
    const QString times = work.filePath(QStringLiteral("time_results.memory"));
    const QString moves = work.filePath(QStringLiteral("attemp_results.memory"));
    play(0);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(moves) && QFile::exists(times), 15000);
    QCOMPARE(readFileBytes(moves), recordFile(1, {{2, QStringLiteral("2")}}));
    QDataStream in(readFileBytes(times));
    qint32 place = 0;
    quint32 count = 0;
    qint32 first = -1;
    QString text;
    in >> place >> count >> first >> text;
    QCOMPARE(place, 1);
    QCOMPARE(count, 1u);
    QVERIFY2(first >= 4 && first < 30, qPrintable(QString::number(first)));
    QCOMPARE(readFileBytes(times), recordFile(1, {{first, minSec(first)}}));

    // Close to the start screen (once the results screen takes a choice), then a slower game with as
    // many moves.
    QVERIFY2(waitLogged(log, QStringLiteral("Отображение нового окна #22"), QStringLiteral("Скрытие диалога")),
             "the results screen's countdown did not end");
    clickAt(280, 970);
    QVERIFY2(waitLogged(log, QStringLiteral("на экране результатов мемориз"),
                        QStringLiteral("Инициализация стартового окна игры мемориз")),
             "the results screen did not close to the start screen");
    play(2000);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(readFileBytes(moves) != recordFile(1, {{2, QStringLiteral("2")}}), 15000);
    QCOMPARE(readFileBytes(moves), recordFile(2, {{2, QStringLiteral("2")}}));
    QDataStream again(readFileBytes(times));
    qint32 secondPlace = 0;
    quint32 secondCount = 0;
    qint32 slower = -1;
    again >> secondPlace >> secondCount >> slower;
    QVERIFY2(slower > first, qPrintable(QStringLiteral("%1 after %2").arg(slower).arg(first)));
    QCOMPARE(readFileBytes(times), recordFile(2, {{slower, minSec(slower)}, {first, minSec(first)}}));

    program.kill();
    program.waitForFinished(5000);
}

QTEST_MAIN(TestMemoryGameProgram)
#include "tst_memorygameprogram.moc"
