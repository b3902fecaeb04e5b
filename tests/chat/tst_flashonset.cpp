// The onset of a flash in the real hub on a real screen: its EEG time is taken once the scene has
// rendered the frame and the window's flush that follows has put it on the screen, never at the
// flash step; the record and the log event carry it, and the timing output asked for by the load
// tool holds one line per flash.
// needs: display
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include <QQuickWidget>
#include <QQuickWindow>

#include "datanetworkworker.h"
#include "epochcutter.h"
#include "hubfixture.h"
#include "stimullogreader.h"

#include <time.h>

namespace {

// The EEG times at which the window's update requests (which sync and flush its backing store) arrive.
class UpdateRequests : public QObject
{
public:
    explicit UpdateRequests(MainWindow *hub) : m_hub(hub) { hub->installEventFilter(this); }
    QList<qint64> times;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_hub && event->type() == QEvent::UpdateRequest)
            times << m_hub->calculateCurrEegTime();
        return false;
    }

private:
    MainWindow *m_hub;
};

} // namespace

class TestFlashOnset : public QObject
{
    Q_OBJECT
private slots:
    void onsetIsTheFlushAfterRendering();
};

void TestFlashOnset::onsetIsTheFlushAfterRendering()
{
    QTemporaryDir timingDir;
    const QString timingPath = timingDir.filePath(QStringLiteral("onsets.txt"));
    qputenv("TESSALINE_ONSET_TIMING", QFile::encodeName(timingPath));
    const auto unset = qScopeGuard([] { qunsetenv("TESSALINE_ONSET_TIMING"); });
    HubFixture fx;
    ProgramConfig config = LoopbackConfig().make();
    config.webServiceEmulation = 1;
    config.eegEmulation = 1;
    MainWindow *hub = fx.start(config, {"Tessaline", "-debugtab"});
    QVERIFY(hub);
    hub->resize(800, 600);
    hub->show();
    QVERIFY(QTest::qWaitForWindowExposed(hub));
    QVERIFY(fx.waitShown(PROCEED_ID_START));
    QTest::qWait(300);

    QQuickWindow *scene = hub->findChild<QQuickWidget *>()->quickWindow();
    QList<qint64> renders;
    connect(scene, &QQuickWindow::afterRendering, this, [&] { renders << hub->calculateCurrEegTime(); },
            Qt::DirectConnection);
    UpdateRequests updates(hub);
    MainWindowProceedAbstract *proceed = hub->currentProceed();
    StimulLogger *log = hub->getStimulLoggerInstance();
    const int eventsBefore = readStimulLog(log->path).size();

    for (int flash = 0; flash < 3; ++flash) {
        renders.clear();
        updates.times.clear();
        // The spy screen lights nothing, as a group of no cell does: a frame comes all the same.
        proceed->fixNewStimul({0}, StimulLogger::CalibrationFlash);
        const qint64 step = hub->calculateCurrEegTime();
        QCOMPARE(proceed->m_stimulDataList.size(), flash + 1);
        EegStimulData *record = proceed->m_stimulDataList.last();
        QCOMPARE(record->eegTime, EpochCutter::ONSET_PENDING);
        QCOMPARE(readStimulLog(log->path).size(), eventsBefore + flash);
        QVERIFY(hub->flashOnsetPending());

        QTRY_VERIFY_WITH_TIMEOUT(!hub->flashOnsetPending(), 2000);
        const qint64 onset = record->eegTime;
        QVERIFY(!renders.isEmpty());
        const qint64 rendered = renders.first();
        QVERIFY2(rendered >= step, qPrintable(QStringLiteral("rendered %1, flash step %2").arg(rendered).arg(step)));
        // The first update request after that rendering is the flush that showed the frame.
        qint64 flushed = -1;
        for (qint64 t : qAsConst(updates.times)) {
            if (t >= rendered) {
                flushed = t;
                break;
            }
        }
        QVERIFY(flushed >= 0);
        QVERIFY2(onset >= flushed && onset <= hub->calculateCurrEegTime(),
                 qPrintable(QStringLiteral("onset %1, flush begun %2").arg(onset).arg(flushed)));
        const QList<StimulLogger::EventSample> logged = readStimulLog(log->path);
        QCOMPARE(logged.size(), eventsBefore + flash + 1);
        QCOMPARE(logged.last().time, onset);
        QCOMPARE(logged.last().ids, (QList<int>{0, 0}));
        QTest::qWait(50);
    }

    // One line per flash: requested, rendered, flush begun, flush ended, recorded onset, in order; then
    // the onset in CLOCK_MONOTONIC ms and the frames drawn since the line before.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double monotonicNow = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    QFile timing(timingPath);
    QVERIFY(timing.open(QIODevice::ReadOnly));
    QList<QByteArray> lines;
    for (const QByteArray &line : timing.readAll().trimmed().split('\n')) {
        if (!line.startsWith('#'))
            lines << line;
    }
    QCOMPARE(lines.size(), 3);
    double previousMonotonic = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).split(' ');
        QCOMPARE(fields.size(), 8);
        QList<double> t;
        for (const QByteArray &field : fields)
            t << field.toDouble();
        QVERIFY2(t[0] <= t[1] && t[1] <= t[2] && t[2] <= t[3], lines.at(i).constData());
        // The recorded onset is whole milliseconds of the flush's end.
        QVERIFY2(t[4] >= std::floor(t[3]) - 1 && t[4] <= t[3] + 1, lines.at(i).constData());
        QCOMPARE(qint64(t[4]), proceed->m_stimulDataList.at(i)->eegTime);
        // The flashes are 50 ms and more apart, and all within the last few seconds.
        QVERIFY2(t[5] > previousMonotonic + 40 && t[5] <= monotonicNow && t[5] > monotonicNow - 10000,
                 lines.at(i).constData());
        previousMonotonic = t[5];
        QVERIFY2(t[6] >= 1 && t[7] >= 1, lines.at(i).constData());
    }
}

QTEST_MAIN(TestFlashOnset)
#include "tst_flashonset.moc"
