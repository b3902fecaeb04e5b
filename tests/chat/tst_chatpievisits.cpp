// The sector keyboard shown twice by the real chat hub, the second time back from the rest screen
// after it had been flashing: both visits load the screen in two steps with one controller, show it
// once each, and nothing flashes on the half-loaded screen between the two loads.
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include "hubfixture.h"

class TestChatPieVisits : public QObject
{
    Q_OBJECT
private slots:
    void shownTwice();
};

void TestChatPieVisits::shownTwice()
{
    HubFixture fx;
    ProgramConfig c = LoopbackConfig().make();
    c.webServiceEmulation = 1;
    c.eegEmulation = 1;
    MainWindow *hub = fx.start(c, {"Tessaline", "-debugtab"});
    QVERIFY(fx.waitShown(PROCEED_ID_START));

    const QString opening = QStringLiteral("Инициализация окна секторальной клавиатуры\n");
    MainWindowProceedAbstract *pie = nullptr;
    for (int visit = 1; visit <= 2; ++visit) {
        hub->showNewWindow(PROCEED_ID_CHAT_PIE_LOADING);
        // Between the two loads: what the half-loaded screen was asked to do, and the records held.
        QStringList between;
        bool halfLoaded = false;
        int records = 0;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 8000) {
            MainWindowProceedAbstract *current = hub->currentProceed();
            if (hub->nextWindowId() == PROCEED_ID_CHAT_PIE && current
                && current->m_windowId == PROCEED_ID_CHAT_PIE_LOADING) {
                halfLoaded = true;
                between = fx.spyCalls();
                records = current->m_stimulDataList.size();
            } else if (halfLoaded && hub->nextWindowId() == -1) {
                break;
            }
            QTest::qWait(2);
        }
        QVERIFY2(halfLoaded, "the screen was not loaded in two steps");
        QVERIFY(fx.waitShown(PROCEED_ID_CHAT_PIE_LOADING));
        QVERIFY2(between.filter(QRegularExpression("^(flashBtn|unFlashBtn|showBtn)\\(")).isEmpty(),
                 qPrintable(between.join(' ')));
        QCOMPARE(records, 0);
        QVERIFY(fx.waitLog(QStringLiteral("Отображение нового окна #9\n")));
        QTRY_COMPARE(fx.log().count(opening), visit);

        // One controller, kept across the visits.
        int pies = 0;
        for (MainWindowProceedAbstract *p : hub->proceedList())
            pies += p->m_windowId == PROCEED_ID_CHAT_PIE_LOADING ? 1 : 0;
        QCOMPARE(pies, 1);
        if (!pie)
            pie = hub->currentProceed();
        QCOMPARE(hub->currentProceed(), pie);
        QCOMPARE(pie->m_requestedStateId, 1);

        if (visit == 1) {
            // Flashing when it leaves for the rest screen.
            hub->setMainTickPaused(false);
            pie->m_requestedStateId = 2;
            QTRY_VERIFY(!fx.spyCalls("flashBtn").isEmpty());
            hub->showNewWindow(PROCEED_ID_BLOCKED);
            QVERIFY(fx.waitShown(PROCEED_ID_BLOCKED));
        }
    }

    const QString log = fx.log();
    QCOMPARE(log.count(QStringLiteral("Отображение нового окна #7\n")), 2);
    QCOMPARE(log.count(QStringLiteral("Отображение нового окна #9\n")), 2);
    QCOMPARE(log.count(opening), 2);
    const int first7 = log.indexOf(QStringLiteral("Отображение нового окна #7\n"));
    const int first9 = log.indexOf(QStringLiteral("Отображение нового окна #9\n"));
    const int rest = log.indexOf(QStringLiteral("Отображение нового окна #18\n"));
    const int second7 = log.indexOf(QStringLiteral("Отображение нового окна #7\n"), first7 + 1);
    const int second9 = log.indexOf(QStringLiteral("Отображение нового окна #9\n"), first9 + 1);
    QVERIFY(first7 < first9 && first9 < rest && rest < second7 && second7 < second9);
    // Each visit shows the screen once, after the second load.
    QVERIFY(log.indexOf(opening) > first9 && log.indexOf(opening) < rest);
    QVERIFY(log.lastIndexOf(opening) > second9);
}

QTEST_MAIN(TestChatPieVisits)
#include "tst_chatpievisits.moc"
