// Manual input on the real chat hub under Xvfb: a click on a cell is logged and, when the screen
// takes it as the selection, hides the dialog; Pause opens the rest screen except on it.
// needs: display
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include "hubfixture.h"

class TestMainWindowClicks : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void click_data();
    void click();
    void secondClickKeepsTheSelection();
    void pauseOpensTheRestScreen();

private:
    MainWindowProceedAbstract *startScreen();
    void clickCell(int id);
    std::unique_ptr<HubFixture> m_fx;
};

void TestMainWindowClicks::init()
{
    m_fx = std::make_unique<HubFixture>();
}

void TestMainWindowClicks::cleanup()
{
    m_fx.reset();
}

// The start screen with its tick stopped, so each case sets the state it is clicked in.
MainWindowProceedAbstract *TestMainWindowClicks::startScreen()
{
    ProgramConfig c = LoopbackConfig().make();
    c.webServiceEmulation = 1;
    c.eegEmulation = 1;
    MainWindow *hub = m_fx->start(c, {"Tessaline", "-debugtab"});
    if (!m_fx->waitShown(PROCEED_ID_START))
        return nullptr;
    hub->show();
    m_fx->clearSpy();
    return hub->currentProceed();
}

// As the screen reports a click on its cell.
void TestMainWindowClicks::clickCell(int id)
{
    QMetaObject::invokeMethod(m_fx->hub->getRootQQuickItem(), "buttonClicked", Q_ARG(int, id));
}

void TestMainWindowClicks::click_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("dialogShown");
    QTest::addColumn<bool>("cellEnabled");
    QTest::addColumn<bool>("taken");

    QTest::newRow("flashing") << 2 << 1 << false << true << true;
    QTest::newRow("pause before flashing") << 5 << 0 << false << true << true;
    QTest::newRow("countdown") << 1 << 0 << true << true << false;
    QTest::newRow("countdown, dialog gone") << 1 << 0 << false << true << false;
    QTest::newRow("dialog shown") << 2 << 0 << true << true << false;
    QTest::newRow("disabled cell") << 2 << 1 << false << false << false;
    QTest::newRow("no such cell") << 2 << 2 << false << true << false;
    QTest::newRow("selection shown") << 4 << 0 << false << true << false;
}

void TestMainWindowClicks::click()
{
    QFETCH(int, state);
    QFETCH(int, cell);
    QFETCH(bool, dialogShown);
    QFETCH(bool, cellEnabled);
    QFETCH(bool, taken);

    MainWindowProceedAbstract *p = startScreen();
    QVERIFY(p);
    QQuickItem *root = m_fx->hub->getRootQQuickItem();
    root->setProperty("dialogShown", dialogShown);
    root->setProperty("cellsEnabled", cellEnabled);
    p->m_currentStateId = state;
    p->m_requestedStateId = state;

    clickCell(cell);
    QVERIFY(m_fx->waitLog(QStringLiteral("Ручное нажатие кнопки #%1 в окне #1\n").arg(cell)));
    const QStringList calls = m_fx->spyCalls();
    QCOMPARE(calls.contains(QStringLiteral("hideDialog()")), taken);
    QCOMPARE(root->property("dialogShown").toBool(), dialogShown && !taken);
    if (taken) {
        QCOMPARE(calls.filter("Btn").mid(0, 2),
                 (QStringList{"unFlashAllBtns()", QStringLiteral("showBtn(number:%1)").arg(cell)}));
        QCOMPARE(p->m_requestedStateId, 4);
        QCOMPARE(p->m_selectedId, cell);
    } else {
        QVERIFY2(calls.filter("showBtn").isEmpty(), qPrintable(calls.join(' ')));
        QCOMPARE(p->m_requestedStateId, state);
    }
}

void TestMainWindowClicks::secondClickKeepsTheSelection()
{
    // Two clicks before the next tick: the first is the selection, the second must not undo it.
    MainWindowProceedAbstract *p = startScreen();
    QVERIFY(p);
    m_fx->hub->getRootQQuickItem()->setProperty("dialogShown", false);
    p->m_currentStateId = 2;
    p->m_requestedStateId = 2;
    clickCell(0);
    clickCell(1);
    QVERIFY(m_fx->waitLog(QStringLiteral("Ручное нажатие кнопки #1 в окне #1\n")));
    QCOMPARE(p->m_requestedStateId, 4);
    QCOMPARE(p->m_selectedId, 0);
    QCOMPARE(m_fx->spyCalls("showBtn"), QStringList{"showBtn(number:0)"});
}

void TestMainWindowClicks::pauseOpensTheRestScreen()
{
    QVERIFY(startScreen());
    QMetaObject::invokeMethod(m_fx->hub->getRootQQuickItem(), "keyClicked", Q_ARG(int, int(Qt::Key_Pause)));
    QVERIFY(m_fx->waitLog(QStringLiteral("Ручное нажатие паузы в окне #1\n")));
    QVERIFY(m_fx->waitShown(PROCEED_ID_BLOCKED));
    // Another key is no pause.
    QMetaObject::invokeMethod(m_fx->hub->getRootQQuickItem(), "keyClicked", Q_ARG(int, int(Qt::Key_P)));
    QMetaObject::invokeMethod(m_fx->hub->getRootQQuickItem(), "keyClicked", Q_ARG(int, int(Qt::Key_Pause)));
    QVERIFY(m_fx->waitLog(QStringLiteral("Ручное нажатие паузы в окне #18\n")));
    QTest::qWait(400);
    const QString log = m_fx->log();
    QCOMPARE(log.count(QStringLiteral("Отображение нового окна #18\n")), 1);
    QCOMPARE(log.count(QStringLiteral("Ручное нажатие паузы")), 2);
    QCOMPARE(m_fx->hub->currentProceed()->m_windowId, int(PROCEED_ID_BLOCKED));
}

QTEST_MAIN(TestMainWindowClicks)
#include "tst_mainwindowclicks.moc"
