// needs: display
// The browser document under Xvfb with the real web engine: a simulator page of one colour shown at
// the screen's centre and left by itself after the show time, an unreachable page left at once, a
// refused address never loaded.
#include <QApplication>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>
#include <QtWebView>

#include <unistd.h>

#include "../common/websimfixture.h"
#include "qmlmessageguard.h"

// Opens the browser document in a real window, gives it a show time and an address, and watches
// for its buttonClicked signal, which is how the document says it is finished. A local simulator
// serves the pages and confirms that they were requested. Each test opens a window of its own, and
// the simulator runs for the whole class. The calls go in a fixed order: open, attach the signal
// spy, set the show time where it matters, then set the address.
class TestBrowserWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_web.start({"--closed-port"})); }
    void cleanupTestCase() { m_web.stop(); }
    void pageShownThenLeft();
    void unreachablePageLeftAtOnce();
    void endlessPageWaitsForTheAutoClose();
    void refusedAddressNeverLoaded_data();
    void refusedAddressNeverLoaded();

private:
    // The view owns the root, so root is valid only after open() has succeeded and while the
    // Screen lives.
    struct Screen {
        QQuickWidget view;
        QQuickItem *root = nullptr;
    };
    // Reports failure by its result because QVERIFY cannot be used in a function that returns a
    // value; callers wrap the call in QVERIFY.
    bool open(Screen &screen);
    static void call(QQuickItem *root, const char *name, const QVariant &value);

    WebSimFixture m_web;
};

bool TestBrowserWindow::open(Screen &screen)
{
    // Without a frame the content starts at the window's corner, so pixel 960, 540 is the middle
    // of the 1920 x 1080 page.
    screen.view.setWindowFlags(Qt::FramelessWindowHint);
    screen.view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    screen.view.setGeometry(QRect(0, 0, 1920, 1080));
    screen.view.setSource(QUrl(QStringLiteral("qrc:/QML/browserwindow.qml")));
    if (screen.view.status() != QQuickWidget::Ready)
        return false;
    screen.view.show();
    if (!QTest::qWaitForWindowExposed(&screen.view))
        return false;
    screen.root = screen.view.rootObject();
    return QMetaObject::invokeMethod(screen.root, "init");
}

void TestBrowserWindow::call(QQuickItem *root, const char *name, const QVariant &value)
{
    QVariant ret;
    QVERIFY(QMetaObject::invokeMethod(root, name, Q_RETURN_ARG(QVariant, ret), Q_ARG(QVariant, value)));
}

void TestBrowserWindow::pageShownThenLeft()
{
    Screen screen;
    QVERIFY(open(screen));
    // Attached before the address is set, so that even an early signal is counted.
    QSignalSpy left(screen.root, SIGNAL(buttonClicked(int)));
    call(screen.root, "setShowTime", 2);
    call(screen.root, "setURL", QStringLiteral("%1/page/colour/red").arg(m_web.url()));
    QVERIFY(!m_web.waitRequest("/page/colour/red", 15000).isEmpty());
    QElapsedTimer timer;
    timer.start();
    QColor centre;
    do {
        QTest::qWait(100);
        // Reads one pixel from the display itself, so the page must really be visible and not
        // merely loaded.
        centre = QColor(screen.view.screen()->grabWindow(0, 960, 540, 1, 1).toImage().pixel(0, 0));
    } while (centre != QColor(Qt::red) && timer.elapsed() < 15000 && left.isEmpty());
    QCOMPARE(centre, QColor(Qt::red));
    const qint64 shown = timer.elapsed();
    QVERIFY(left.isEmpty());
    // Back to the feed after the show time once the page had loaded; once only.
    QTRY_COMPARE_WITH_TIMEOUT(left.size(), 1, 10000);
    QCOMPARE(left.first().first().toInt(), 999);
    // The show time is 2 s, which leaves about 2 s of margin for loading to finish and for slow
    // machines.
    QVERIFY2(timer.elapsed() - shown < 4000, qPrintable(QString::number(timer.elapsed() - shown)));
    // Waits on for a second signal, which must not come.
    QTest::qWait(500);
    QCOMPARE(left.size(), 1);
}

void TestBrowserWindow::unreachablePageLeftAtOnce()
{
    Screen screen;
    QVERIFY(open(screen));
    QSignalSpy left(screen.root, SIGNAL(buttonClicked(int)));
    // Far longer than the 10 s wait below, so leaving in time cannot be the show timer's doing.
    call(screen.root, "setShowTime", 30);
    call(screen.root, "setURL", QStringLiteral("http://127.0.0.1:%1/").arg(m_web.sim().port("closed")));
    QTRY_COMPARE_WITH_TIMEOUT(left.size(), 1, 10000);
    QCOMPARE(left.first().first().toInt(), 999);
}

void TestBrowserWindow::endlessPageWaitsForTheAutoClose()
{
    // The full wait is the show time plus 60 s; the test checks the timers that lead there.
    Screen screen;
    QVERIFY(open(screen));
    QSignalSpy left(screen.root, SIGNAL(buttonClicked(int)));
    call(screen.root, "setShowTime", 1);
    call(screen.root, "setURL", QStringLiteral("%1/page/endless").arg(m_web.url()));
    QVERIFY(!m_web.waitRequest("/page/endless", 15000).isEmpty());
    // Longer than the 1 s show time: had that timer started with the request and not with the
    // loaded page, the screen would have been left by now.
    QTest::qWait(1500);
    QObject *autoClose = screen.root->findChild<QObject *>("autoCloseTimer");
    QObject *show = screen.root->findChild<QObject *>("showTimer");
    QVERIFY(autoClose && show);
    // (1 + 60) x 1000 ms. This timer must be running already, since a page that does not finish
    // loading gives no other reason to leave.
    QCOMPARE(autoClose->property("interval").toInt(), 61000);
    QVERIFY(autoClose->property("running").toBool());
    QVERIFY(!show->property("running").toBool());
    QVERIFY(left.isEmpty());
}

void TestBrowserWindow::refusedAddressNeverLoaded_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("javascript") << "javascript:document.write('x')";
    QTest::newRow("file") << "file:///etc/hostname";
    // The path exists on the simulator, but without a scheme and host it must be refused like the
    // others.
    QTest::newRow("relative") << "/page/colour/red";
}

void TestBrowserWindow::refusedAddressNeverLoaded()
{
    QFETCH(QString, address);
    Screen screen;
    QVERIFY(open(screen));
    QSignalSpy left(screen.root, SIGNAL(buttonClicked(int)));
    // Has to be announced before the call that logs it. It also makes the warning compulsory: the
    // test fails if it does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Refused address"));
    call(screen.root, "setURL", address);
    QVERIFY(left.isEmpty()); // not from inside the call
    // The signal comes through the event loop, which this macro keeps running while it waits.
    QTRY_COMPARE(left.size(), 1);
    // Refusal means that no web view was created at all, not that one was made and left blank.
    QVERIFY(!screen.root->findChild<QObject *>("webView"));
}

// Written out instead of using QTEST_MAIN, which would create the application before the two steps
// that must come first: the sandbox setting, read when the engine starts, and the web view's
// initialisation.
int main(int argc, char *argv[])
{
    // The test runs as root in CI, where the web engine's sandbox refuses to start.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QtWebView::initialize();
    QApplication app(argc, argv);
    TestBrowserWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_browserwindow.moc"
