// The game hub's levels: the saved level on the start screen, and a level's scores turned into the
// result, the next level and "progress.dat": handed to the hub, and as the classifier simulator sends
// them with the web-service simulator taking the events. The headset is emulated; the screens are spy
// documents.
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include "../chat/simevents.h"
#include "gamehubfixture.h"
#include "levelconfiguration.h"
#include "levelrun.h"
#include "maintimerstateshowinfomessage.h"
#include "simulatorprocess.h"

namespace {

// The language is fixed because the tests compare captions and messages word for word, so they
// must not depend on the default of the configuration.
ProgramConfig emulatedConfig()
{
    ProgramConfig config = LoopbackConfig().make();
    config.language = 0;
    config.eegEmulation = 1;
    config.webServiceEmulation = 1;
    config.classifierEmulation = 1;
    return config;
}

// Spells a call the way the spy records it: buttonCall(2, "ВЫХОД", 0) gives
// "setButtonTextAndState(number:2,string:ВЫХОД,number:0)". The text is put in before the state, so
// it must not contain a place marker such as %1 itself.
QString buttonCall(int id, const QString &text, int state)
{
    return QStringLiteral("setButtonTextAndState(number:%1,string:%2,number:%3)").arg(id).arg(text).arg(state);
}

} // namespace

class TestGameLevels : public QObject
{
    Q_OBJECT
private slots:
    void savedLevel_data();
    void savedLevel();
    void scores_data();
    void scores();
    void scoresFromTheClassifier_data();
    void scoresFromTheClassifier();
};

void TestGameLevels::savedLevel_data()
{
    QTest::addColumn<QByteArray>("progress");
    QTest::addColumn<int>("index");
    QTest::newRow("3") << QByteArray("3") << 3;
    QTest::newRow("9") << QByteArray("9") << 5;
    QTest::newRow("-2") << QByteArray("-2") << 0;
    QTest::newRow("abc") << QByteArray("abc") << 0;
    // The length is given because the array would otherwise end at the NUL byte and the "x" after
    // it would never reach the file.
    QTest::newRow("2, NUL, x") << QByteArray("2\0x", 3) << 2;
    // A null array stands for no file at all, which savedLevel() tells by isNull(). The expected
    // level is then 0, as for text that is no number.
    QTest::newRow("none") << QByteArray() << 0;
}

void TestGameLevels::savedLevel()
{
    QFETCH(QByteArray, progress);
    QFETCH(int, index);
    GameHubFixture fixture;
    if (!progress.isNull())
        fixture.writeFile(QStringLiteral("progress.dat"), progress);
    MainWindow *hub = fixture.start(emulatedConfig());
    QVERIFY(hub);
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_MAIN));
    // The level read is kept within 0 to 5: "9" becomes 5 and "-2" becomes 0.
    QCOMPARE(hub->currentLevel, index);
    // Traced for three levels: 0 gives "НАЧАТЬ" with state 0 and the restart button with state 2;
    // 3 gives "ПРОДОЛЖИТЬ" and both with state 0; 5 gives "ПРОДОЛЖИТЬ" with state 2 and the
    // restart button with state 0.
    QCOMPARE(fixture.spyCalls(QStringLiteral("setButtonTextAndState")),
             QStringList({buttonCall(0, index == 0 ? "НАЧАТЬ" : "ПРОДОЛЖИТЬ", index > 4 ? 2 : 0),
                          buttonCall(1, "НАЧАТЬ\nСНАЧАЛА", index == 0 ? 2 : 0), buttonCall(2, "ВЫХОД", 0)}));
    QCOMPARE(fixture.spyCalls(QStringLiteral("showTextData")),
             QStringList{"showTextData(string:" + LevelConfiguration::instructionText(index) + ")"});
}

namespace {

// A level index, its scores, the text and its seconds, the level that follows.
struct ScoreRow
{
    int index, cl0, cl1;
    QString text;
    int seconds, next;

    // QFETCH reads the current data row, so this may be called only from a running test whose data
    // function has added these columns.
    static ScoreRow fetch()
    {
        QFETCH(int, index);
        QFETCH(int, cl0);
        QFETCH(int, cl1);
        QFETCH(QString, text);
        QFETCH(int, seconds);
        QFETCH(int, next);
        // The values fill the members by position, so their order must follow the declarations
        // above. A swap among the integers would still compile.
        return {index, cl0, cl1, text, seconds, next};
    }
};

// Both score tests use these rows, so scores handed over directly and scores from the classifier
// must end in the same result. Row names count levels from 1, the index from 0.
void addScoreRows()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("cl0");
    QTest::addColumn<int>("cl1");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("next");
    const QString again = QStringLiteral("Необходимо потренироваться еще. Сделайте небольшую паузу и повторите процесс. "
                                         "Старайтесь более четко и эмоционально отмечать моменты целевых подсветок и "
                                         "меньше отвлекаться на другие подсветки, а также посторонние мысли.");
    QTest::newRow("level 1 at both thresholds")
        << 0 << 50 << 20 << "Отлично! Теперь возможен переход к следующему уровню тренировки." << 5 << 1;
    // With the row above, this shows that the thresholds are inclusive and that both must be met:
    // 50 and 20 pass, 49 and 20 fail, and so do 50 and 19. A failed level keeps its index and
    // shows its text for 20 s instead of 5.
    QTest::newRow("level 1, cl0 one below") << 0 << 49 << 20 << again << 20 << 0;
    QTest::newRow("level 1, cl1 one below") << 0 << 50 << 19 << again << 20 << 0;
    QTest::newRow("level 5 passed") << 4 << 80 << 40 << "Отлично! Теперь можно приступить к настоящей калибровке!" << 5 << 5;
}

} // namespace

void TestGameLevels::scores_data() { addScoreRows(); }

void TestGameLevels::scores()
{
    const ScoreRow row = ScoreRow::fetch();
    const int index = row.index, cl0 = row.cl0, cl1 = row.cl1, seconds = row.seconds, next = row.next;
    const QString &text = row.text;
    GameHubFixture fixture;
    // The saved level is the way to put the hub on the level under test, so the file has to be
    // there before the start.
    fixture.writeFile(QStringLiteral("progress.dat"), QByteArray::number(index));
    MainWindow *hub = fixture.start(emulatedConfig());
    QVERIFY(hub);
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_MAIN));
    // No level finished yet in this run: no result line.
    QVERIFY(!fixture.spyCalls(QStringLiteral("showTextData")).join("").contains("Предыдущий результат"));
    hub->showNewWindow(PROCEED_ID_GAME_LEVEL);
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_LEVEL));
    QCOMPARE(hub->run.runState, int(LevelRun::STATE_WAIT_DIALOG));

    // The slot is called by name and, in the same thread, runs before this returns. The checks
    // that follow therefore need no waitShown. A changed name or signature makes the call return
    // false.
    QVERIFY(QMetaObject::invokeMethod(hub, "onCalibrationEnd", Q_ARG(int, cl0), Q_ARG(int, cl1)));
    QCOMPARE(hub->currentProceed()->m_windowId, int(PROCEED_ID_GAME_MAIN));
    QCOMPARE(hub->currentProceed()->m_requestedStateId, 7);
    QCOMPARE(fixture.spyCalls(QStringLiteral("showDialog")).last(), "showDialog(string:" + text + ")");
    QCOMPARE(MainTimerStateShowInfoMessage::m_Timer, seconds);
    QCOMPARE(hub->currentLevel, next);
    // A failed level is written as well, with its own index: after 49 and 20 on the first level
    // the file holds "0".
    QCOMPARE(readFileBytes(fixture.path(QStringLiteral("progress.dat"))), QByteArray::number(next));
    QCOMPARE(fixture.spyCalls(QStringLiteral("showTextData")).last(),
             QStringLiteral("showTextData(string:%1\nПредыдущий результат калибровки: %2/%3)")
                 .arg(LevelConfiguration::instructionText(next))
                 .arg(cl0)
                 .arg(cl1));
    // Only the first button is looked at. After the last level there is nothing to continue with,
    // so it has state 2, as in savedLevel() for level 5.
    if (next == 5)
        QCOMPARE(fixture.spyCalls(QStringLiteral("setButtonTextAndState")).mid(0, 1),
                 QStringList{buttonCall(0, "ПРОДОЛЖИТЬ", 2)});
    QVERIFY(fixture.waitLog(QStringLiteral("Калибровка завершена, точность: %1/%2").arg(cl0).arg(cl1)));
}

void TestGameLevels::scoresFromTheClassifier_data() { addScoreRows(); }

void TestGameLevels::scoresFromTheClassifier()
{
    const ScoreRow row = ScoreRow::fetch();
    const int index = row.index, cl0 = row.cl0, cl1 = row.cl1, seconds = row.seconds, next = row.next;
    const QString &text = row.text;
    SimulatorProcess classifier(QStringLiteral("classifiersim.py"));
    QVERIFY(classifier.start());
    SimulatorProcess web(QStringLiteral("websim.py"));
    QVERIFY(web.start());
    // The scores are set and acknowledged before the hub starts, so the simulator cannot answer
    // with its default ones.
    classifier.send(QStringLiteral("scores %1 %2").arg(cl0).arg(cl1));
    QVERIFY(!classifier.waitForLine(QRegularExpression(QStringLiteral("^OK scores"))).isEmpty());
    LoopbackConfig loopback;
    loopback.classifierPort = classifier.port(QStringLiteral("udp"));
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(web.port());
    ProgramConfig config = loopback.make();
    config.language = 0;
    config.eegEmulation = 1;
    // Only the headset stays emulated. With HTTP off as well, the packets must come over UDP,
    // which the patterns below expect.
    config.webServiceEmulation = 0;
    config.classifierEmulation = 0;
    config.useHttp = 0;

    // The fixture is declared after the simulators and so is destroyed before them: the hub shuts
    // down while its peers still run.
    GameHubFixture fixture;
    fixture.writeFile(QStringLiteral("progress.dat"), QByteArray::number(index));
    MainWindow *hub = fixture.start(config);
    QVERIFY(hub);
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_MAIN));
    QVERIFY(hub->m_loggedIn);
    hub->showNewWindow(PROCEED_ID_GAME_LEVEL);
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_LEVEL));
    QVERIFY(!classifier.waitForLine(QRegularExpression(QStringLiteral("^PACKET via=udp .*type=100 "))).isEmpty());
    // The line above shows only that the classifier got the packet. This waits until the hub has
    // taken in the answer too, before the state of the run is changed by hand.
    QTRY_VERIFY_WITH_TIMEOUT(hub->run.resetAcknowledged, 5000);
    // The level's flashes are done (the flashing itself runs against the simulators elsewhere): the
    // run asks for the scores.
    hub->run.runState = LevelRun::STATE_WAIT_ALL_PACKETS;
    // The tick has to run for the changed state to be acted on and the scores to be asked for. It
    // is paused again once the start screen is shown, to hold the screen still for the
    // comparisons.
    hub->setMainTickPaused(false);
    QVERIFY(!classifier.waitForLine(QRegularExpression(QStringLiteral("^PACKET via=udp .*type=200 "))).isEmpty());
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_MAIN));
    hub->setMainTickPaused(true);

    QCOMPARE(readFileBytes(fixture.path(QStringLiteral("progress.dat"))), QByteArray::number(next));
    QCOMPARE(hub->currentLevel, next);
    // The event travels to the web service on its own, so it may arrive after the screen has
    // changed and is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(simEvents(web, 1003).size(), 1, 5000);
    QCOMPARE(simEvents(web, 1003).first().arguments.value(QStringLiteral("cl0")).toInt(), cl0);
    QCOMPARE(simEvents(web, 1003).first().arguments.value(QStringLiteral("cl1")).toInt(), cl1);
    QCOMPARE(simEvents(web, 1002).size(), 1);
    // The start screen's information state has begun with the text and may already be ticking.
    QVERIFY2(fixture.spyCalls(QStringLiteral("showDialog")).contains("showDialog(string:" + text + ")"),
             qPrintable(fixture.spyCalls(QStringLiteral("showDialog")).join('\n')));
    QCOMPARE(MainTimerStateShowInfoMessage::m_Timer, seconds);
    QCOMPARE(fixture.spyCalls(QStringLiteral("showTextData")).last(),
             QStringLiteral("showTextData(string:%1\nПредыдущий результат калибровки: %2/%3)")
                 .arg(LevelConfiguration::instructionText(next))
                 .arg(cl0)
                 .arg(cl1));
    QCOMPARE(fixture.spyCalls(QStringLiteral("setButtonTextAndState")).mid(0, 1),
             QStringList{buttonCall(0, next == 0 ? "НАЧАТЬ" : "ПРОДОЛЖИТЬ", next > 4 ? 2 : 0)});

    // A restart reads the level back and shows no result line.
    fixture.hub.reset();
    hub = fixture.start(config);
    QVERIFY(hub);
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_MAIN));
    QCOMPARE(hub->currentLevel, next);
    QCOMPARE(fixture.spyCalls(QStringLiteral("showTextData")),
             QStringList{"showTextData(string:" + LevelConfiguration::instructionText(next) + ")"});
}

QTEST_MAIN(TestGameLevels)
#include "tst_gamelevels.moc"
