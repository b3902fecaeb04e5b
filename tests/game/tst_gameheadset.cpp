// The game hub's headset against the headset simulator: the stream into the history, the silence
// that stops it, the reconnect schedule, a success that resumes the level, an attempt against a mute
// headset that never stalls the main tick, and the emulator.
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include "gamehubfixture.h"
#include "simulatorprocess.h"

class TestGameHeadset : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void silenceStopsAndReconnectResumes();
    void attemptAgainstAMuteHeadsetKeepsTheMainTick();
    void emulationFeedsTheHistory();
    void closingStopsTheHeadsetAndSendsNothingUnderEmulation();

private:
    // The hub with the headset connected as the connect state does, the simulator streaming.
    MainWindow *startStreaming();
    // One EEG tick by hand (the EEG timer is stopped, so the test counts them).
    void eegTick(MainWindow *hub) { QMetaObject::invokeMethod(hub, "onTimerEeg", Qt::DirectConnection); }
    int attempts() const { return m_fx->log().count(QStringLiteral("Подключение к устройству...")); }

    std::unique_ptr<SimulatorProcess> m_headset;
    std::unique_ptr<SimulatorProcess> m_web;
    std::unique_ptr<GameHubFixture> m_fx;
};

void TestGameHeadset::init()
{
    m_fx = std::make_unique<GameHubFixture>();
}

void TestGameHeadset::cleanup()
{
    m_fx.reset();
    m_headset.reset();
    m_web.reset();
}

MainWindow *TestGameHeadset::startStreaming()
{
    m_headset = std::make_unique<SimulatorProcess>(QStringLiteral("headsetsim.py"));
    if (!m_headset->start({"--stream"}))
        return nullptr;
    m_web = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
    if (!m_web->start())
        return nullptr;
    LoopbackConfig loopback;
    loopback.headsetPort = m_headset->port();
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(m_web->port());
    ProgramConfig config = loopback.make();
    config.webServiceEmulation = 1;
    config.classifierEmulation = 1;
    MainWindow *hub = m_fx->start(config);
    if (!hub || !m_fx->waitShown(PROCEED_ID_GAME_MAIN) || !hub->connectToEeg())
        return nullptr;
    if (m_headset->waitForLine(QRegularExpression(QStringLiteral("^START rate=500$"))).isEmpty()
        || !m_fx->waitLog(QStringLiteral("Подключение к устройству...")))
        return nullptr;
    return hub;
}

void TestGameHeadset::silenceStopsAndReconnectResumes()
{
    MainWindow *hub = startStreaming();
    QVERIFY(hub);
    QVERIFY(hub->eegOk);
    QTRY_VERIFY_WITH_TIMEOUT(!hub->m_eegHistory.isEmpty(), 5000);
    hub->showNewWindow(PROCEED_ID_GAME_LEVEL);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_LEVEL));

    hub->eegTimer.stop();
    m_headset->send("stream off");
    QTest::qWait(300);
    // A packet still on its way restarts the count; the loss comes on the 351st tick without one.
    while (hub->silence.ticks() < 350) {
        eegTick(hub);
        QVERIFY(hub->eegOk);
    }
    m_fx->clearSpy();
    eegTick(hub);
    QVERIFY(!hub->eegOk);
    QVERIFY(m_fx->waitLog(QStringLiteral("Обнаружен отвал ЭЭГ")));
    QVERIFY(!m_headset->waitForLine(QRegularExpression(QStringLiteral("^STOP$"))).isEmpty());
    QCOMPARE(m_fx->spyCalls(), (QStringList{"unFlashAllBtns()",
                                            QStringLiteral("showDialog(string:%1)").arg(Utility::EEG_NOT_WORKING_STR)}));
    QCOMPARE(hub->runState, 2);
    QCOMPARE(hub->resultText, Utility::EEG_NOT_WORKING_STR);

    // The first attempt comes on the 1000th EEG tick after the loss.
    m_headset->send("drop");
    QVERIFY(!m_headset->waitForLine(QRegularExpression(QStringLiteral("^DROPPED|^DISCONNECTED"))).isEmpty());
    QTest::qWait(100);
    const int before = attempts();
    for (int tick = 1; tick < 1000; ++tick)
        eegTick(hub);
    QTest::qWait(50);
    QCOMPARE(attempts(), before);
    eegTick(hub);
    QTRY_COMPARE_WITH_TIMEOUT(attempts(), before + 1, 5000);

    // The attempt runs on the socket's events; a success resumes the level.
    MainWindowProceedAbstract *level = hub->currentProceed();
    level->m_requestedStateId = 5;
    level->m_errorText = Utility::EEG_NOT_WORKING_STR;
    hub->restartRecording = false;
    m_fx->clearSpy();
    QVERIFY(waitFor([&] {
        eegTick(hub);
        return hub->eegOk;
    }, 10000));
    QCOMPARE(hub->runState, 7);
    QVERIFY(hub->restartRecording);
    QVERIFY(m_fx->spyCalls().contains(QStringLiteral("hideDialog()")));
    // resetWork: the error gone, the countdown requested.
    QCOMPARE(level->m_requestedStateId, 1);
    QVERIFY(level->m_errorText.isEmpty());
    QVERIFY(!m_headset->waitForLine(QRegularExpression(QStringLiteral("^START"))).isEmpty());
}

void TestGameHeadset::attemptAgainstAMuteHeadsetKeepsTheMainTick()
{
    MainWindow *hub = startStreaming();
    QVERIFY(hub);
    QTRY_VERIFY_WITH_TIMEOUT(!hub->m_eegHistory.isEmpty(), 5000);
    m_headset->send("mute on");
    m_headset->send("drop");
    QTRY_VERIFY_WITH_TIMEOUT(!hub->eegOk, 8000);
    hub->setReconnectCountdown(2);
    QTRY_VERIFY_WITH_TIMEOUT(hub->reconnector.attempting(), 3000);

    // The attempt hangs on the mute headset; the main tick keeps its pace meanwhile.
    hub->setMainTickPaused(false);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    while (clock.elapsed() < 1500 && hub->reconnector.attempting()) {
        QTest::qWait(10);
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
        longest = std::max<qint64>(longest, hub->m_tickLength);
    }
    hub->setMainTickPaused(true);
    QVERIFY(hub->reconnector.attempting());
    QVERIFY2(longest < 500, qPrintable(QString::number(longest)));
    QVERIFY(!hub->eegOk);
}

void TestGameHeadset::emulationFeedsTheHistory()
{
    ProgramConfig config = LoopbackConfig().make();
    config.eegEmulation = 1;
    config.webServiceEmulation = 1;
    config.classifierEmulation = 1;
    MainWindow *hub = m_fx->start(config);
    QVERIFY(hub);
    QVERIFY(m_fx->waitLog(QStringLiteral("Подключение ЭЭГ прервано по причине использования эмуляции")));
    QVERIFY(!hub->eegDeviceFacade().Device());
    QVERIFY(hub->eegTimer.isActive());
    QVERIFY(hub->connectToEeg());
    // 50 samples every 100 ms reach the history; then 4 s more, well past the silence limit of 3.5 s,
    // without a loss.
    QTRY_VERIFY_WITH_TIMEOUT(hub->m_eegHistory.size() >= 1000, 30000);
    QTest::qWait(4000);
    QVERIFY(hub->m_eegHistory.size() <= 3 * hub->m_eegWindowLength);
    QVERIFY(hub->eegOk);
    QVERIFY(!m_fx->log().contains(QStringLiteral("Обнаружен отвал ЭЭГ")));
    QVERIFY(!m_fx->log().contains(QStringLiteral("Подключение к устройству...")));
}

void TestGameHeadset::closingStopsTheHeadsetAndSendsNothingUnderEmulation()
{
    MainWindow *hub = startStreaming();
    QVERIFY(hub);
    QTRY_VERIFY_WITH_TIMEOUT(!hub->m_eegHistory.isEmpty(), 5000);
    hub->show();
    // As the window system closes it.
    QVERIFY(hub->close());
    QVERIFY(!hub->eegTimer.isActive());
    QVERIFY(!hub->mainTimer.isActive());
    QVERIFY(!hub->showWindowTimer.isActive());
    QVERIFY(!m_headset->waitForLine(QRegularExpression(QStringLiteral("^STOP$"))).isEmpty());
    QVERIFY(m_fx->waitLog(QStringLiteral("Закрытие формы обучающей программы")));
    m_fx->hub.reset();
    QTest::qWait(300);
    QVERIFY(m_web->linesMatching(QRegularExpression(QStringLiteral("^EVENT|^REQUEST"))).isEmpty());
}

QTEST_MAIN(TestGameHeadset)
#include "tst_gameheadset.moc"
