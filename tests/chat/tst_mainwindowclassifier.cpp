// The chat hub's UDP classifier link against the classifier simulator: an answer later than the
// packet's second still selects, and a flood on the client port, from the classifier's port or from
// another sender, leaves the main tick its pace and the log a line a second.
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include "datanetworkworker.h"
#include "hubfixture.h"
#include "simulatorprocess.h"

namespace {

// A flashing screen's controller that records the cells chosen.
class Chooser : public MainWindowProceedAbstract
{
public:
    explicit Chooser(ProceedHub *hub) : MainWindowProceedAbstract(hub)
    {
        m_windowId = PROCEED_ID_MEMORY_GAME_RESULT;
        m_buttonCount = 10;
        m_rows = m_cols = 3;
    }
    bool onButtonClick(int id) override
    {
        chosen << id;
        return false;
    }
    void onAfterButtonClick(int) override {}

    QList<int> chosen;
};

// Lines of the link, counted while a flood runs.
QAtomicInt g_droppedLines;
QtMessageHandler g_previousHandler = nullptr;

void countDropped(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Every line still goes out, at the cost it has in the running program.
    if (message.startsWith(QLatin1String("DataNetworkWorker:")))
        g_droppedLines.ref();
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

class TestMainWindowClassifier : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answerLaterThanASecondSelects();
    void floodLeavesTheMainTick_data();
    void floodLeavesTheMainTick();

private:
    bool command(const QString &line);

    std::unique_ptr<SimulatorProcess> m_classifier;
    std::unique_ptr<HubFixture> m_fx;
    MainWindow *m_hub = nullptr;
    Chooser *m_screen = nullptr;
};

void TestMainWindowClassifier::init()
{
    m_classifier = std::make_unique<SimulatorProcess>(QStringLiteral("classifiersim.py"));
    QVERIFY(m_classifier->start());
    m_fx = std::make_unique<HubFixture>();
    LoopbackConfig loopback;
    loopback.classifierPort = m_classifier->port(QStringLiteral("udp"));
    ProgramConfig config = loopback.make();
    config.webServiceEmulation = 1;
    m_hub = m_fx->start(config);
    QVERIFY(m_hub);
    QVERIFY(m_fx->waitShown(PROCEED_ID_START));
    m_screen = new Chooser(m_hub);
    m_hub->adoptProceed(m_screen, true);
    // The classifier learns the hub's port from its first packet.
    m_hub->sendNewStimulusCycle();
    QVERIFY(!m_classifier->waitForLine(QRegularExpression(QStringLiteral("^PACKET via=udp .*type=300 "))).isEmpty());
}

void TestMainWindowClassifier::cleanup()
{
    m_fx.reset();
    m_classifier.reset();
}

bool TestMainWindowClassifier::command(const QString &line)
{
    m_classifier->send(line);
    return m_classifier->waitForLine(QRegularExpression(QStringLiteral("^(OK|ERROR)"))).startsWith(QLatin1String("OK"));
}

void TestMainWindowClassifier::answerLaterThanASecondSelects()
{
    QVERIFY(command(QStringLiteral("delay 1200")));
    QVERIFY(command(QStringLiteral("choose 4")));
    EegStimulData record;
    record.ids = {4, 7};
    m_hub->sendEegStimulData(&record);
    QVERIFY(!m_classifier->waitForLine(QRegularExpression(QStringLiteral("^ANSWER number=\\d+ value=4 ")), 5000).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->chosen, QList<int>{4}, 3000);
}

void TestMainWindowClassifier::floodLeavesTheMainTick_data()
{
    QTest::addColumn<QString>("sender");
    QTest::newRow("the classifier's port") << QString();
    QTest::newRow("another sender") << QStringLiteral(" other");
}

// 50,000 datagrams in 5 s: the 10 ms main tick keeps at least 200 of its about 500 ticks, and the
// link tells what it dropped at most once a second.
void TestMainWindowClassifier::floodLeavesTheMainTick()
{
    QFETCH(QString, sender);
    m_screen->m_requestedStateId = m_screen->m_currentStateId = 0;
    m_hub->setMainTickPaused(false);
    g_droppedLines = 0;
    g_previousHandler = qInstallMessageHandler(countDropped);
    const qint64 ticksBefore = m_hub->mainTicks();
    QElapsedTimer clock;
    clock.start();
    m_classifier->send(QStringLiteral("flood 50000 5") + sender);
    const QString done = m_classifier->waitForLine(QRegularExpression(QStringLiteral("^FLOODED ")), 30000);
    const qint64 elapsed = clock.elapsed();
    const qint64 ticks = m_hub->mainTicks() - ticksBefore;
    QTest::qWait(1200); // what the flood left untold
    qInstallMessageHandler(g_previousHandler);
    m_hub->setMainTickPaused(true);
    QVERIFY(!done.isEmpty());
    QVERIFY2(done.contains(QStringLiteral("count=50000")), qPrintable(done));
#if !defined(__SANITIZE_ADDRESS__)
    // Not in a sanitized build: its slow stack unwinding at every allocation makes each datagram cost
    // what a flood of them is not allowed to, and the count would measure the sanitizer.
    QVERIFY2(ticks >= 200 * elapsed / 5000,
             qPrintable(QStringLiteral("%1 main ticks in %2 ms").arg(ticks).arg(elapsed)));
#else
    Q_UNUSED(ticks)
#endif
    const int lines = g_droppedLines.loadRelaxed();
    QVERIFY2(lines >= 1 && lines <= elapsed / 1000 + 3, qPrintable(QString::number(lines)));
}

QTEST_MAIN(TestMainWindowClassifier)
#include "tst_mainwindowclassifier.moc"
