// The onset of a flash in the real game hub on a real screen: taken once the scene has rendered
// the frame and the window's flush that follows has shown it, never at the flash step; a flash of a
// screen left before its frame showed sets nothing.
// needs: display
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include <QQuickWidget>
#include <QQuickWindow>

#include "datanetworkworker.h"
#include "epochcutter.h"
#include "gamehubfixture.h"
#include "stimullogreader.h"

class TestGameFlashOnset : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void onsetIsTheFlushAfterRendering();
    void flashOfALeftScreenIsDropped();

private:
    MainWindow *startShown();
    std::unique_ptr<GameHubFixture> m_fx;
};

void TestGameFlashOnset::init()
{
    m_fx = std::make_unique<GameHubFixture>();
}

void TestGameFlashOnset::cleanup()
{
    m_fx.reset();
}

MainWindow *TestGameFlashOnset::startShown()
{
    ProgramConfig config = LoopbackConfig().make();
    // No samples arrive (the headset is never connected), so no epoch completes a record meanwhile.
    config.webServiceEmulation = 1;
    config.classifierEmulation = 1;
    MainWindow *hub = m_fx->start(config);
    if (!hub)
        return nullptr;
    hub->resize(800, 600);
    hub->show();
    if (!QTest::qWaitForWindowExposed(hub) || !m_fx->waitShown(PROCEED_ID_GAME_MAIN))
        return nullptr;
    QTest::qWait(300);
    return hub;
}

void TestGameFlashOnset::onsetIsTheFlushAfterRendering()
{
    MainWindow *hub = startShown();
    QVERIFY(hub);
    QQuickWindow *scene = hub->findChild<QQuickWidget *>()->quickWindow();
    QList<qint64> renders;
    connect(scene, &QQuickWindow::afterRendering, this, [&] { renders << hub->calculateCurrEegTime(); },
            Qt::DirectConnection);
    MainWindowProceedAbstract *proceed = hub->currentProceed();
    renders.clear();
    proceed->fixNewStimul({0}, StimulLogger::CalibrationFlash);
    const qint64 step = hub->calculateCurrEegTime();
    EegStimulData *record = proceed->m_stimulDataList.last();
    QCOMPARE(record->eegTime, EpochCutter::ONSET_PENDING);
    QVERIFY(hub->flashOnsetPending());
    QTRY_VERIFY_WITH_TIMEOUT(!hub->flashOnsetPending(), 2000);
    QVERIFY(!renders.isEmpty());
    QVERIFY(renders.first() >= step);
    QVERIFY2(record->eegTime >= renders.first() && record->eegTime <= hub->calculateCurrEegTime(),
             qPrintable(QStringLiteral("onset %1, rendered %2").arg(record->eegTime).arg(renders.first())));
    const QList<StimulLogger::EventSample> logged = readStimulLog(hub->getStimulLoggerInstance()->path);
    QVERIFY(!logged.isEmpty());
    QCOMPARE(logged.last().time, record->eegTime);
}

void TestGameFlashOnset::flashOfALeftScreenIsDropped()
{
    MainWindow *hub = startShown();
    QVERIFY(hub);
    MainWindowProceedAbstract *start = hub->currentProceed();
    // The switch comes before the event loop could show the flash's frame.
    start->fixNewStimul({1}, StimulLogger::CalibrationFlash);
    QVERIFY(hub->flashOnsetPending());
    hub->showNewWindow(PROCEED_ID_GAME_LEVEL);
    QMetaObject::invokeMethod(hub, "onTimerShowNewWindow", Qt::DirectConnection);
    QVERIFY(m_fx->waitShown(PROCEED_ID_GAME_LEVEL));
    QTRY_VERIFY_WITH_TIMEOUT(!hub->flashOnsetPending(), 2000);
    QVERIFY(start->m_stimulDataList.isEmpty());
    const QList<StimulLogger::EventSample> logged = readStimulLog(hub->getStimulLoggerInstance()->path);
    for (const StimulLogger::EventSample &event : logged)
        QVERIFY(event.type != StimulLogger::CalibrationFlash);
}

QTEST_MAIN(TestGameFlashOnset)
#include "tst_gameflashonset.moc"
