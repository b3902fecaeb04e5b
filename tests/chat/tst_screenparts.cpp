// The dialog, the dialog with buttons, the unread notice, the connection indicator and the exit
// button as a screen root creates them.
#include "applicationfonts.h"
#include "qmlmessageguard.h"
#include "qmlscreen.h"

#include <QtTest>

namespace {

// Asks for the dialog with buttons, and has one cell of its own so that screen cells and answer
// cells exist side by side.
const QByteArray HOST = R"(
import QtQuick 2.12
ScreenBase {
    hasDialogWithButtons: true
    function createButtons() { createButton(0, 100, 100, 110, 110) }
}
)";

// Wider than the 600 of the dialog on a single line, so it has to wrap and make the frame grow.
const QString LONG_TEXT = QStringLiteral("Электроды потеряли контакт: P3, Po7, O1, Pz, Oz, O2, Po8, P4, Ref, Ground");

} // namespace

// There is no init() here, because the screen size differs between tests. Each test calls load()
// itself, and cleanup() undoes it.
class TestScreenParts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void dialogPlacement_data();
    void dialogPlacement();
    void dialogRepeatsAndHides();
    void notice_data();
    void notice();
    void dialogWithButtons();
    void indicator();
    void exitButton_data();
    void exitButton();

private:
    // Returns a result for the caller to verify, since QVERIFY leaves its function with a plain
    // return and cannot be used in one that returns bool.
    bool load(const QSize &size = QSize(1920, 1080));
    QScopedPointer<QmlMessageGuard> m_guard;
    QScopedPointer<QmlScreen> m_screen;
};

// Done once, before any screen exists, because the frame sizes checked below follow from measured
// text.
void TestScreenParts::initTestCase() { QVERIFY(registerApplicationFonts()); }

bool TestScreenParts::load(const QSize &size)
{
    // The guard comes first, so it is in place while the document loads.
    m_guard.reset(new QmlMessageGuard);
    m_screen.reset(new QmlScreen(HOST, QUrl("qrc:/QML/tst_screenparts_host.qml"), size));
    if (!m_screen->isReady()) {
        qWarning("%s", qPrintable(m_screen->errorString()));
        return false;
    }
    m_screen->call("init");
    return true;
}

void TestScreenParts::cleanup()
{
    m_screen.reset();
    // Only load() makes the guard, so a test that ends before calling it has no report to take.
    if (!m_guard)
        return;
    const QString report = m_guard->takeReport();
    m_guard.reset();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

void TestScreenParts::dialogPlacement_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("text");
    // Tells whether the text is expected to push the frame beyond its minimum height of 80.
    QTest::addColumn<bool>("grown");
    QTest::newRow("1920 short") << QSize(1920, 1080) << "Тревога!!!" << false;
    QTest::newRow("1920 long") << QSize(1920, 1080) << LONG_TEXT << true;
    QTest::newRow("960 short") << QSize(960, 540) << "Тревога!!!" << false;
    QTest::newRow("960 long") << QSize(960, 540) << LONG_TEXT << true;
}

void TestScreenParts::dialogPlacement()
{
    QFETCH(QSize, size);
    QFETCH(QString, text);
    QFETCH(bool, grown);
    QVERIFY(load(size));
    QQuickItem *dialog = m_screen->find("dialog");
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_screen->call("dialogIsDisplayed").toBool(), false);

    m_screen->call("showDialog", {text});
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_screen->call("dialogIsDisplayed").toBool(), true);
    QCOMPARE(dialog->opacity(), 0.8);
    // The width stays 600 at 960 x 540 too. Item sizes are in 1920 x 1080 design units, and a
    // scale transform fits them to the screen.
    QCOMPARE(dialog->width(), 600.0);
    QQuickItem *label = m_screen->find("dialogText");
    QCOMPARE(label->property("text").toString(), text);
    if (grown) {
        // implicitWidth is the width the text would take without wrapping, so this confirms that
        // the sample really is too long for one line.
        QVERIFY(label->implicitWidth() > 600);
        QCOMPARE(dialog->height(), label->property("contentHeight").toDouble() + 10);
        QVERIFY(dialog->height() > 80);
    } else {
        QCOMPARE(dialog->height(), 80.0);
    }
    // The position is in screen units while the size is not, so half the size is scaled before it
    // is subtracted. At 960 x 540 both factors are 0.5: x is 480 - 150 = 330, and y for the 80
    // high frame is 270 - 20 = 250.
    const double kx = size.width() / 1920.0, ky = size.height() / 1080.0;
    QCOMPARE(dialog->x(), size.width() / 2.0 - 300 * kx);
    QCOMPARE(dialog->y(), size.height() / 2.0 - dialog->height() / 2 * ky);
    // Scaled to the screen, the frame is centred.
    const QRectF onScreen = dialog->mapRectToScene(QRectF(0, 0, dialog->width(), dialog->height()));
    QVERIFY(qAbs(onScreen.center().x() - size.width() / 2.0) < 0.01);
    QVERIFY(qAbs(onScreen.center().y() - size.height() / 2.0) < 0.01);
}

void TestScreenParts::dialogRepeatsAndHides()
{
    QVERIFY(load());
    QQuickItem *dialog = m_screen->find("dialog");
    QQuickItem *label = m_screen->find("dialogText");
    QSignalSpy closed(dialog, SIGNAL(closed()));
    m_screen->call("showDialog", {LONG_TEXT});
    const double height = dialog->height();
    // The same text on a shown dialog changes nothing at all.
    dialog->setOpacity(0.3);
    // The 0.3 set by hand is a marker. Showing the dialog afresh would put the opacity back to
    // 0.8.
    m_screen->call("showDialog", {LONG_TEXT});
    QCOMPARE(dialog->opacity(), 0.3);
    QCOMPARE(dialog->height(), height);
    // An empty text keeps the old one, and the dialog shows again.
    m_screen->call("hideDialog");
    QCOMPARE(closed.count(), 1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->opacity(), 0.0);
    QCOMPARE(m_screen->call("dialogIsDisplayed").toBool(), false);
    // The height is compared with the one recorded for the long text, so an empty text must not
    // shrink the frame to 80 either.
    m_screen->call("showDialog", {QString()});
    QCOMPARE(label->property("text").toString(), LONG_TEXT);
    QCOMPARE(dialog->height(), height);
    QVERIFY(dialog->isVisible());
    m_screen->call("setDialogTextColor", {"#0A0B0C"});
    QCOMPARE(label->property("color").value<QColor>(), QColor("#0A0B0C"));
}

void TestScreenParts::notice_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920") << QSize(1920, 1080);
    // The two factors differ slightly here, 1366/1920 = 0.7115 against 768/1080 = 0.7111, so
    // mixing up the axes would show.
    QTest::newRow("1366") << QSize(1366, 768);
}

void TestScreenParts::notice()
{
    QFETCH(QSize, size);
    QVERIFY(load(size));
    QQuickItem *notice = m_screen->find("unreadnotification");
    QQuickItem *label = m_screen->find("noticeText");
    QVERIFY(notice && !notice->isVisible());
    m_screen->call("showUnreadnotification", {"Новое сообщение от Иванов"});
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->opacity(), 0.8);
    // The frame follows the unwrapped text plus a fixed margin of 20 across and 10 down, in design
    // units, and unlike the dialog it has no fixed width.
    QCOMPARE(notice->width(), label->implicitWidth() + 20);
    QCOMPARE(notice->height(), label->implicitHeight() + 10);
    // The offset of 54, 4 is scaled to the screen: at 1366 x 768 it becomes about 38.42, 2.84.
    QCOMPARE(notice->x(), 54 * size.width() / 1920.0);
    QCOMPARE(notice->y(), 4 * size.height() / 1080.0);
    m_screen->call("setUnreadnotificationTextColor", {"#123456"});
    QCOMPARE(label->property("color").value<QColor>(), QColor("#123456"));
    QSignalSpy closed(notice, SIGNAL(closed()));
    m_screen->call("hideUnreadnotification");
    QVERIFY(!notice->isVisible());
    QCOMPARE(closed.count(), 1);
}

void TestScreenParts::dialogWithButtons()
{
    QVERIFY(load());
    // The click further down needs a window that is on screen.
    QVERIFY(m_screen->show());
    QQuickItem *dialog = m_screen->find("dialogwithbuttons");
    QVERIFY(dialog && !dialog->isVisible());
    // Searches the dialog's own children, since the answer cells belong to it and not to the root.
    // It reads them afresh on each call because showing and hiding creates and removes them.
    const auto cells = [dialog]() {
        QList<QQuickItem *> list;
        for (QQuickItem *item : dialog->childItems())
            if (item->objectName() == QLatin1String("button"))
                list << item;
        return list;
    };
    QVERIFY(cells().isEmpty());

    // Called on the part itself, because the root's showDialog serves the plain dialog.
    QmlScreen::call(dialog, "showDialog", {"Повторить?"});
    QVERIFY(dialog->isVisible());
    QList<QQuickItem *> shown = cells();
    QCOMPARE(shown.size(), 3);
    const QStringList captions{"Повтор", "В чат", "Назад"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(shown.at(i)->property("buttonId").toInt(), 1001 + i);
        QCOMPARE(QmlScreen::call(shown.at(i), "getCaptionText").toString(), captions.at(i));
        QCOMPARE(shown.at(i)->property("radius").toDouble(), 3.0);
        // 140 x 60 below the frame, centred at 20 %, 50 % and 80 % of its width.
        QCOMPARE(shown.at(i)->width(), 140.0);
        // x is the left edge, so half the cell width of 140 is added to get the centre. QCOMPARE
        // on doubles allows for rounding in 0.2 + 0.3 * i.
        QCOMPARE(shown.at(i)->x() + 70, dialog->width() * (0.2 + 0.3 * i));
        QVERIFY(shown.at(i)->y() >= dialog->height());
    }
    // The answer cells are not cells of the screen.
    QCOMPARE(m_screen->call("findBtnById", {1001}).toInt(), -1);

    QSignalSpy clicked(m_screen->root(), SIGNAL(buttonClicked(int)));
    // An answer cell reports through the root's buttonClicked like a screen cell, so its ids from
    // 1001 to 1003 have to stay apart from the screen's.
    m_screen->click(shown.at(0));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1001);

    // Changes the captions in place: the cells fetched before the call are still the ones on show.
    QmlScreen::call(dialog, "setBtnsText", {"a", "b", "c"});
    QCOMPARE(QmlScreen::call(shown.at(2), "getCaptionText").toString(), QString("c"));

    // The root's hideDialog hides it with the plain dialog; its cells go.
    QSignalSpy closed(dialog, SIGNAL(closed()));
    m_screen->call("hideDialog");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(closed.count(), 1);
    // The cells are deleted later, from the event loop, so the test waits. After this the pointers
    // in shown are dangling and must not be used.
    QTRY_VERIFY(cells().isEmpty());
    QmlScreen::call(dialog, "showDialog", {"Ещё раз?"});
    // Exactly three again: a new set is made on each show, and the wait above keeps the old one
    // out of the count.
    QCOMPARE(cells().size(), 3);
}

void TestScreenParts::indicator()
{
    QVERIFY(load());
    QQuickItem *indicator = m_screen->find("connectionbutton");
    QVERIFY(indicator && indicator->isVisible());
    QCOMPARE(QPointF(indicator->x(), indicator->y()), QPointF(10, 10));
    QCOMPARE(indicator->width(), 30.0);
    const auto colour = [indicator]() { return indicator->property("color").value<QColor>(); };
    // Red before any state has been sent, the same colour as state 0.
    QCOMPARE(colour(), QColor("red"));
    m_screen->call("changeConnectionState", {1});
    QCOMPARE(colour(), QColor("orange"));
    m_screen->call("changeConnectionState", {2});
    QCOMPARE(colour(), QColor("green"));
    // A number outside the known states leaves both the colour and the visibility as they were.
    m_screen->call("changeConnectionState", {7});
    QCOMPARE(colour(), QColor("green"));
    QVERIFY(indicator->isVisible());
    // Only -1 hides the indicator. Colour and visibility are separate, so state 0 afterwards turns
    // it red without showing it.
    m_screen->call("changeConnectionState", {-1});
    QVERIFY(!indicator->isVisible());
    // Later states only recolour.
    m_screen->call("changeConnectionState", {0});
    QCOMPARE(colour(), QColor("red"));
    QVERIFY(!indicator->isVisible());
}

void TestScreenParts::exitButton_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920") << QSize(1920, 1080);
    QTest::newRow("1366") << QSize(1366, 768);
}

void TestScreenParts::exitButton()
{
    QFETCH(QSize, size);
    QVERIFY(load(size));
    QVERIFY(m_screen->show());
    QQuickItem *exit = m_screen->find("exitbutton");
    QVERIFY(exit);
    // Mapped to the scene because the item's own width is unscaled. The button has to touch the
    // top right corner of the real screen.
    const QRectF onScreen = exit->mapRectToScene(QRectF(0, 0, exit->width(), exit->height()));
    // The scale transform works in single precision.
    QVERIFY2(qAbs(onScreen.right() - size.width()) < 0.01, qPrintable(QString::number(onScreen.right())));
    QCOMPARE(onScreen.top(), 0.0);
    // 20 design units across: 20 at 1920, and about 14.23 at 1366.
    QVERIFY(qAbs(onScreen.width() - 20.0 * size.width() / 1920) < 0.01);
    QSignalSpy exited(m_screen->root(), SIGNAL(exitApplication()));
    // The click has to arrive as the root's exitApplication signal, exactly once.
    m_screen->click(exit);
    QCOMPARE(exited.count(), 1);
}

QTEST_MAIN(TestScreenParts)
#include "tst_screenparts.moc"
