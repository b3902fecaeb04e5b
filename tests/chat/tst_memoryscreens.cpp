// needs: display
// The memory game's screens as the user sees them under Xvfb: a 4 x 4 board during the countdown
// (16 cards where the board lays them out, each face on exactly two cards) and the results screen's
// two white table panels. The screenshots stay beside the test (memory_*.png).
#include "applicationfonts.h"
#include "fakehub.h"
#include "memorygameresultwindowproceed.h"
#include "memorygamewindowproceed.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A hub whose screen calls reach a real view.
class ViewHub : public FakeHub
{
public:
    QQuickItem *getRootQQuickItem() override
    {
        FakeHub::getRootQQuickItem();
        return m_view ? m_view->rootObject() : nullptr;
    }
    void setButtonVisible(int id, bool visible) override
    {
        FakeHub::setButtonVisible(id, visible);
        QMetaObject::invokeMethod(m_view->rootObject(), "setButtonVisible", Q_ARG(QVariant, id), Q_ARG(QVariant, visible));
    }
    void setMemoryGameResult(QStringListModel *attempts, QStringListModel *times, QString text) override
    {
        FakeHub::setMemoryGameResult(attempts, times, text);
        m_view->rootContext()->setContextProperty(QStringLiteral("attemps"), attempts);
        m_view->rootContext()->setContextProperty(QStringLiteral("times"), times);
        QMetaObject::invokeMethod(m_view->rootObject(), "setResultText", Q_ARG(QVariant, text));
    }
    QQuickWidget *m_view = nullptr;
};

QImage shoot(QQuickWidget &view, const QString &name)
{
    QImage shot;
    for (int i = 0; i < 6; ++i) {
        QTest::qWait(100);
        // The view's own frame: another test's window on the same display cannot cover it.
        shot = view.grabFramebuffer();
    }
    shot.save(name);
    return shot;
}

bool isWhite(QRgb p) { return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245; }

} // namespace

class TestMemoryScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(registerApplicationFonts()); }
    void boardDuringCountdown();
    void resultsPanels();

private:
    bool load(QQuickWidget &view, const char *document);
};

bool TestMemoryScreens::load(QQuickWidget &view, const char *document)
{
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.setGeometry(QRect(0, 0, 1920, 1080));
    view.setSource(QUrl(QStringLiteral("qrc:/QML/") + QLatin1String(document)));
    if (view.status() != QQuickWidget::Ready)
        return false;
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return false;
    return QMetaObject::invokeMethod(view.rootObject(), "init");
}

void TestMemoryScreens::boardDuringCountdown()
{
    QQuickWidget view;
    QVERIFY(load(view, "memorygamewindow.qml"));
    ViewHub hub;
    hub.m_view = &view;
    MemoryGameWindowProceed board(&hub);
    board.prepareBeforeShow();
    const QImage shot = shoot(view, QStringLiteral("memory_board.png"));

    // 4 x 4: the gaps are (1920 - 600) / 5 and (1080 - 600) / 5; a card is 150 x 150.
    const auto region = [&](int id) {
        const int row = id / 4;
        const int column = id % 4;
        return shot.copy(264 + 414 * column + 10, 96 + 246 * row + 10, 130, 130);
    };
    const QImage background = shot.copy(0, 0, 130, 90);
    for (int a = 0; a < 16; ++a) {
        QVERIFY2(region(a) != background, qPrintable(QStringLiteral("card %1 not drawn").arg(a)));
        int same = 0;
        for (int b = 0; b < 16; ++b) {
            if (b == a)
                continue;
            const bool equal = region(a) == region(b);
            QVERIFY2(equal == (board.m_cardValues.value(a) == board.m_cardValues.value(b)),
                     qPrintable(QStringLiteral("cards %1 and %2").arg(a).arg(b)));
            same += equal ? 1 : 0;
        }
        QCOMPARE(same, 1);
    }
}

void TestMemoryScreens::resultsPanels()
{
    QTemporaryDir dir;
    QQuickWidget view;
    QVERIFY(load(view, "memoryresultwindow.qml"));
    ViewHub hub;
    hub.m_view = &view;
    hub.m_memoryGameSeconds = 75;
    hub.m_memoryGameMoves = 30;
    // The scheme's list background (its own default is grey) is the document's white.
    hub.m_scheme.colors.colors.at(1) = QColor(Qt::white).rgb();
    MemoryGameResultWindowProceed results(&hub);
    results.m_workingDir = dir.path();
    results.prepareBeforeShow();
    const QImage shot = shoot(view, QStringLiteral("memory_results.png"));

    // Inside each panel, below its one line: white; just left of each: the background.
    for (const int x : {50, 960}) {
        QVERIFY2(isWhite(shot.pixel(x + 20, 350 + 480)), qPrintable(QStringLiteral("panel at %1").arg(x)));
        QVERIFY2(isWhite(shot.pixel(x + 870, 350 + 250)), qPrintable(QStringLiteral("panel at %1").arg(x)));
        QVERIFY2(!isWhite(shot.pixel(x - 8, 350 + 250)), qPrintable(QStringLiteral("left of %1").arg(x)));
        QVERIFY2(!isWhite(shot.pixel(x + 445, 350 + 510)), qPrintable(QStringLiteral("below %1").arg(x)));
    }
    // The highlighted line is drawn in the list colour near the panel's top.
    bool ink = false;
    for (int y = 360; y < 420 && !ink; ++y)
        for (int x = 100; x < 890 && !ink; ++x)
            ink = qBlue(shot.pixel(x, y)) < 120 && qRed(shot.pixel(x, y)) < 60;
    QVERIFY(ink);
}

QTEST_MAIN(TestMemoryScreens)
#include "tst_memoryscreens.moc"
