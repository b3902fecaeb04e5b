// The real TessalineGame under Xvfb with the simulators: the start screen's continue button opens the
// first level, its target grows while its row is lit, and the passed level is kept.
// needs: display
// needs: serial (the classifier link binds its fixed manage port)
#include <QtTest>

#include "graphicalparamsupdater.h"
#include "loopbackconfig.h"
#include "programlog.h"
#include "screenshotcheck.h"
#include "simulatorprocess.h"
#include "spyroot.h"
#include "stimullogreader.h"
#include "testfiles.h"
#include "xvfbtools.h"

class TestGameProgram : public QObject
{
    Q_OBJECT
private slots:
    void firstLevel();
};

void TestGameProgram::firstLevel()
{
    SimulatorProcess web(QStringLiteral("websim.py"));
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    SimulatorProcess classifier(QStringLiteral("classifiersim.py"));
    QVERIFY(web.start() && headset.start() && classifier.start());
    LoopbackConfig loopback;
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(web.port());
    loopback.headsetPort = headset.port();
    loopback.classifierPort = classifier.port(QStringLiteral("udp"));
    ProgramConfig config = loopback.make();
    config.language = 0;
    config.useHttp = 0;
    config.deviceKind = 4;
    WorkScheme scheme = config.getCurrentScheme();
    scheme.keyboardType = 0;
    scheme.countdown = 1;
    scheme.restTime = 0;
    // A flash of 1 s, long enough to be seen on a screenshot.
    scheme.levels[WorkScheme::LEVEL_SHOW_TIME][0] = 100;
    scheme.levels[WorkScheme::LEVEL_TARGETS][0] = 2;
    scheme.levels[WorkScheme::LEVEL_CYCLES][0] = 1;
    config.replaceCurrentScheme(scheme);
    QTemporaryDir work;
    QVERIFY(loopback.write(work.path(), config));
    QVERIFY(QFile::copy(QStringLiteral(TESSALINE_GAME_BINARY_DIR "/tessalinegame_ru.qm"),
                        work.filePath(QStringLiteral("tessalinegame_ru.qm"))));

    SpyRoot styled;
    GraphicalParamsUpdater::gameLevelWin(scheme, &styled);
    QColor flash;
    for (const SpyRoot::Call &call : styled.calls())
        if (call.name == QLatin1String("setButtonBackground"))
            flash = QColor(call.args.value(1).toString());
    QVERIFY(flash.isValid());

    ProgramLog log(QStringLiteral(TESSALINE_GAME_BINARY_DIR));
    QProcess game;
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

    // A flash of the target's row, logged at its frame: the screen shows the target grown in the
    // flash colour, its neighbour lit at its own size. A shot that came after the flash went dark
    // waits for the next such flash.
    auto litAsExpected = [&flash](const QImage &shot, int target) {
        const int x = 200 + 470 * (target % 4);
        const int y = 200 + 190 * (target / 4);
        const int other = target % 4 == 0 ? x + 470 : x - 470;
        // The grown cell reaches 10 px beyond the 110 x 110 one on each side.
        return colourNear(shot.pixel(x - 6, y + 55), flash, 24) && !colourNear(shot.pixel(x - 14, y + 55), flash, 24)
               && colourNear(shot.pixel(x + 55, y + 114), flash, 24) && !colourNear(shot.pixel(x + 55, y + 126), flash, 24)
               && colourNear(shot.pixel(other + 4, y + 55), flash, 24) && !colourNear(shot.pixel(other - 6, y + 55), flash, 24);
    };
    int seen = 0;
    int checkedFlashes = 0;
    QVERIFY(waitFor([&] {
        const QString day = recordingDayFolder(work.filePath(QStringLiteral("Saved/user/Анна")));
        const QStringList logs = day.isEmpty() ? QStringList() : QDir(day).entryList({"*_info.csv"}, QDir::Files, QDir::Time);
        if (logs.isEmpty())
            return false;
        const auto events = readStimulLog(day + QLatin1Char('/') + logs.first());
        if (events.size() <= seen || events.last().type != StimulLogger::CalibrationFlash)
            return false;
        seen = events.size();
        int target = -1;
        for (const auto &event : events)
            if (event.type == StimulLogger::TargetShown)
                target = event.ids.value(0, -1);
        const QList<int> ids = events.last().ids.mid(1);
        if (target < 0 || events.last().ids.value(0) != 1 || ids.size() != 4 || ids.at(1) != ids.at(0) + 1)
            return false;
        ++checkedFlashes;
        const QImage shot = screenshot();
        shot.save(QDir::temp().filePath(QStringLiteral("tst_gameprogram.png")));
        return litAsExpected(shot, target);
    }, 40000));
    QVERIFY(checkedFlashes >= 1);

    // The classifier's scores (73/85) pass the level.
    QVERIFY(waitFor([&] { return readFileBytes(work.filePath(QStringLiteral("progress.dat"))) == "1"; }, 60000));
    game.terminate();
    QVERIFY(game.waitForFinished(15000));
}

QTEST_MAIN(TestGameProgram)
#include "tst_gameprogram.moc"
