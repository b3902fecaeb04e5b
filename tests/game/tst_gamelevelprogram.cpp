// The real TessalineGame under Xvfb with the simulators: the start screen's continue button opens the
// first level, its target grows while its row is lit, and the passed level is kept.
// needs: display
// needs: game program (its day log beside the program)
#include <QtTest>

#include "childprocess.h"
#include "firstlevelpeers.h"
#include "graphicalparamsupdater.h"
#include "loopbackconfig.h"
#include "programlog.h"
#include "screenshotcheck.h"
#include "simulatorprocess.h"
#include "spyroot.h"
#include "stimullogreader.h"
#include "testfiles.h"
#include "xvfbtools.h"

class TestGameLevelProgram : public QObject
{
    Q_OBJECT
private slots:
    void firstLevel();
};

void TestGameLevelProgram::firstLevel()
{
    FirstLevelPeers peers;
    QVERIFY(peers.start());
    SimulatorProcess &headset = peers.headset;
    // A flash of 1 s, long enough to be seen on a screenshot.
    const ProgramConfig config = peers.config(100);
    WorkScheme scheme = ProgramConfig(config).getCurrentScheme();
    QTemporaryDir work;
    QVERIFY(LoopbackConfig().write(work.path(), config));

    SpyRoot styled;
    GraphicalParamsUpdater::gameLevelWin(scheme, &styled);
    QColor flash;
    for (const SpyRoot::Call &call : styled.calls())
        if (call.name == QLatin1String("setButtonBackground"))
            flash = QColor(call.args.value(1).toString());
    QVERIFY(flash.isValid());

    ProgramLog log(QStringLiteral(TESSALINE_GAME_BINARY_DIR));
    ChildProcess game;
    game.setWorkingDirectory(work.path());
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(QStringLiteral(TESSALINE_GAME_BINARY_DIR "/TessalineGame"), QStringList());
    QVERIFY(game.waitForStarted());
    QVERIFY(!headset.waitForLine(QRegularExpression(QStringLiteral("^START")), 20000).isEmpty());
    headset.send(QStringLiteral("stream on"));

    // The continue button, until the start screen takes it.
    QVERIFY(waitFor([&] {
        if (log.text().contains(QStringLiteral("Выбор кнопки 'Продолжить' (#0) на стартовом экране")))
            return true;
        clickAt(390, 880);
        return log.waitFor(QStringLiteral("Выбор кнопки 'Продолжить' (#0) на стартовом экране"), 4000);
    }, 30000));
    QVERIFY(log.waitFor(QStringLiteral("Отображение нового окна #14"), 5000));

    // While a flash holds the target (its row or its column), the target is grown in the flash colour
    // and its neighbour of that row or column lit at its own size. Screens are taken one after the
    // other until one shows it.
    auto litAsExpected = [&flash](const QImage &shot, int target) {
        const int x = 200 + 470 * (target % 4);
        const int y = 200 + 190 * (target / 4);
        // The grown cell reaches 10 px beyond the 110 x 110 one on each side.
        const bool grown = colourNear(shot.pixel(x - 6, y + 55), flash, 24)
                           && !colourNear(shot.pixel(x - 14, y + 55), flash, 24)
                           && colourNear(shot.pixel(x + 55, y + 114), flash, 24)
                           && !colourNear(shot.pixel(x + 55, y + 126), flash, 24);
        const int other = target % 4 == 0 ? x + 470 : x - 470;
        const bool rowLit = colourNear(shot.pixel(other + 4, y + 55), flash, 24)
                            && !colourNear(shot.pixel(other - 6, y + 55), flash, 24);
        const int below = target / 4 == 0 ? y + 190 : y - 190;
        const bool columnLit = colourNear(shot.pixel(x + 55, below + 4), flash, 24)
                               && !colourNear(shot.pixel(x + 55, below - 6), flash, 24);
        return grown && (rowLit || columnLit);
    };
    QVERIFY(waitFor([&] {
        const QString day = recordingDayFolder(work.filePath(QStringLiteral("Saved/user/Анна")));
        const QStringList logs = day.isEmpty() ? QStringList() : QDir(day).entryList({"*_info.csv"}, QDir::Files, QDir::Time);
        if (logs.isEmpty())
            return false;
        int target = -1;
        for (const auto &event : readStimulLog(day + QLatin1Char('/') + logs.first()))
            if (event.type == StimulLogger::TargetShown)
                target = event.ids.value(0, -1);
        if (target < 0)
            return false;
        const QImage shot = screenshot();
        shot.save(QDir::temp().filePath(QStringLiteral("tst_gameprogram.png")));
        return litAsExpected(shot, target);
    }, 40000));

    // The classifier's scores (73/85) pass the level.
    QVERIFY(waitFor([&] { return readFileBytes(work.filePath(QStringLiteral("progress.dat"))) == "1"; }, 60000));
    game.terminate();
    QVERIFY(game.waitForFinished(15000));
}

QTEST_MAIN(TestGameLevelProgram)
#include "tst_gamelevelprogram.moc"
