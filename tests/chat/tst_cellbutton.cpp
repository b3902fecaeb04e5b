// The cell of every flashing screen: its four states, clicks, pictures and caption fitting.
#include "applicationfonts.h"
#include "qmlmessageguard.h"
#include "qmlscreen.h"

#include <QtTest>

namespace {

// Cell 0 serves most tests, and flashPicture() counts on its width of 110. Cell 1 is used for the
// clicks.
const QByteArray HOST = R"(
import QtQuick 2.12
ScreenBase {
    hasExitButton: false
    function createButtons() {
        createButton(0, 100, 100, 110, 110)
        createButton(1, 400, 100, 375, 100)
    }
}
)";

// A property that is missing or misspelt reads as an invalid QColor, whose name() is "#000000". No
// row of states_data() expects that value, so such a slip fails the test.
QColor colourOf(QObject *item, const char *property) { return item->property(property).value<QColor>(); }
// The border is an object of its own, with its own color and width. The result is null for an item
// without one, so pass only cells.
QObject *borderOf(QObject *cell) { return cell->property("border").value<QObject *>(); }

} // namespace

class TestCellButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void states_data();
    void states();
    void disabledCellIgnoresSetState();
    void clicks_data();
    void clicks();
    void pictures();
    void missingPictureShowsEmpty();
    void flashPicture();
    void markupShownAsText();
    void captionFitting_data();
    void captionFitting();

private:
    // Declared before the screen, so that even plain member destruction takes the screen down
    // first, while the guard still exists.
    QScopedPointer<QmlMessageGuard> m_guard;
    QScopedPointer<QmlScreen> m_screen;
    // Not owned: the item belongs to m_screen, so the pointer is good only from init() until
    // cleanup() resets the screen.
    QQuickItem *m_cell = nullptr;
};

// Runs once, before the first screen is built. captionFitting() checks that the caption really
// uses Tahoma, since its widths depend on the font.
void TestCellButton::initTestCase() { QVERIFY(registerApplicationFonts()); }

// Every test function and every data row gets a fresh guard, screen and cell, so colours, pictures
// and states set by one never reach the next.
void TestCellButton::init()
{
    m_guard.reset(new QmlMessageGuard);
    // HOST imports only QtQuick, so ScreenBase has to be found through the directory of this URL.
    m_screen.reset(new QmlScreen(HOST, QUrl("qrc:/QML/tst_cellbutton_host.qml")));
    QVERIFY2(m_screen->isReady(), qPrintable(m_screen->errorString()));
    // HOST defines createButtons() but does not call it, so the cell is looked up only after the
    // screen's own init has run.
    m_screen->call("init");
    m_cell = m_screen->cell(0);
    QVERIFY(m_cell);
}

void TestCellButton::cleanup()
{
    // The screen goes first, so that messages printed while it is being destroyed still reach the
    // report. The check comes last because a failing QVERIFY2 returns at once and would skip the
    // resets.
    m_screen.reset();
    const QString report = m_guard->takeReport();
    m_guard.reset();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

// Captions come from custom screens and the web service too: markup in them is drawn as its
// characters, so the caption "<b>X</b>" is far wider than the caption "X".
void TestCellButton::markupShownAsText()
{
    for (const char *name : {"caption", "line1", "line2"}) {
        QObject *text = m_cell->findChild<QObject *>(QLatin1String(name));
        QVERIFY(text);
        const auto widthOf = [&](const QString &value) {
            text->setProperty("text", value);
            return text->property("contentWidth").toDouble();
        };
        const double plain = widthOf(QStringLiteral("X"));
        const double markup = widthOf(QStringLiteral("<b>X</b>"));
        // Read as markup, the second text would draw one bold X, about as wide as the plain one.
        // Read as text it draws eight characters against one, so a factor of 3 separates the cases
        // with room to spare.
        QVERIFY2(markup > 3 * plain, name);
    }
}

// In each colour the first hex digit of a pair tells the role (0 background, 1 caption, 2 tint, 3
// border) and the second the variant (1 normal, 2 flash, 3 disable, 4 show). A wrong "#121212" is
// thus seen at once to be the flash caption colour.
void TestCellButton::states_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tint");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("border");
    QTest::addColumn<int>("borderWidth");

    const QString n = "qrc:/PICTURES/attention_start.svg", f = "qrc:/PICTURES/news.svg",
                  d = "qrc:/PICTURES/unknown_contact.svg";
    QTest::newRow("normal") << 0 << false << "NORMAL" << "#010101" << "#111111" << "#212121" << n << "#313131" << 2;
    QTest::newRow("flash") << 1 << false << "FLASH" << "#020202" << "#121212" << "#222222" << f << "#323232" << 2;
    QTest::newRow("disable") << 2 << false << "DISABLE" << "#030303" << "#131313" << "#232323" << d << "#333333" << 2;
    // Show has no background, caption colour, tint or picture of its own: it takes those of flash
    // and differs in border colour and in width, 5 instead of 2.
    QTest::newRow("show") << 3 << false << "SHOW" << "#020202" << "#121212" << "#222222" << f << "#343434" << 5;
    // A marked cell keeps the show border in every state.
    QTest::newRow("marked normal") << 0 << true << "NORMAL" << "#010101" << "#111111" << "#212121" << n << "#343434" << 5;
    QTest::newRow("marked flash") << 1 << true << "FLASH" << "#020202" << "#121212" << "#222222" << f << "#343434" << 5;
    QTest::newRow("marked disable") << 2 << true << "DISABLE" << "#030303" << "#131313" << "#232323" << d << "#343434" << 5;
    QTest::newRow("marked show") << 3 << true << "SHOW" << "#020202" << "#121212" << "#222222" << f << "#343434" << 5;
}

void TestCellButton::states()
{
    QFETCH(int, state);
    QFETCH(bool, marked);
    // A new cell is in none of the four states yet, so what follows comes from the forced state
    // and not from a default.
    QCOMPARE(m_cell->property("state").toString(), QString("INIT"));

    QmlScreen::call(m_cell, "setBackgroundColor", {"#010101", "#020202", "#030303"});
    QmlScreen::call(m_cell, "setTextColor", {"#111111", "#121212", "#131313"});
    QmlScreen::call(m_cell, "setImageColor", {"#212121", "#222222", "#232323"});
    // Four border colours in the order normal, flash, disable, show, then the ordinary width and
    // the show width.
    QmlScreen::call(m_cell, "setBorder", {"#313131", "#323232", "#333333", "#343434", 2, 5});
    QmlScreen::call(m_cell, "setPicture", {"qrc:/PICTURES/attention_start.svg", "qrc:/PICTURES/news.svg",
                                           "qrc:/PICTURES/unknown_contact.svg"});
    QmlScreen::call(m_cell, "setMarked", {marked});
    QmlScreen::call(m_cell, "forcedSetState", {state});

    QCOMPARE(QmlScreen::call(m_cell, "getState").toInt(), state);
    QTEST(m_cell->property("state").toString(), "name");
    QTEST(colourOf(m_cell, "color").name(), "background");
    QTEST(colourOf(m_screen->find("caption"), "color").name(), "caption");
    QTEST(colourOf(m_screen->find("line1"), "color").name(), "caption");
    QTEST(colourOf(m_screen->find("pictureTint"), "color").name(), "tint");
    QTEST(m_screen->find("picture")->property("source").toUrl().toString(), "picture");
    QTEST(colourOf(borderOf(m_cell), "color").name(), "border");
    QTEST(borderOf(m_cell)->property("width").toInt(), "borderWidth");
    // No flash image has been set here, so the caption stays visible even in the flash state,
    // unlike in flashPicture().
    QVERIFY(m_screen->find("caption")->isVisible());
}

// Once in state 2, setState() to 1 or 0 is ignored. Only forcedSetState() and setEnable() are seen
// to lead out, the latter to state 0.
void TestCellButton::disabledCellIgnoresSetState()
{
    QmlScreen::call(m_cell, "setState", {2});
    QmlScreen::call(m_cell, "setState", {1});
    QCOMPARE(QmlScreen::call(m_cell, "getState").toInt(), 2);
    QmlScreen::call(m_cell, "setState", {0});
    QCOMPARE(QmlScreen::call(m_cell, "getState").toInt(), 2);
    QmlScreen::call(m_cell, "forcedSetState", {3});
    QCOMPARE(QmlScreen::call(m_cell, "getState").toInt(), 3);
    QmlScreen::call(m_cell, "forcedSetState", {2});
    QmlScreen::call(m_cell, "setEnable");
    QCOMPARE(QmlScreen::call(m_cell, "getState").toInt(), 0);
    QCOMPARE(m_cell->property("state").toString(), QString("NORMAL"));
    // A state outside the four changes nothing.
    QmlScreen::call(m_cell, "setState", {7});
    QCOMPARE(QmlScreen::call(m_cell, "getState").toInt(), 0);
}

// Normal and flashing cells report a click by themselves; disabled and shown ones do so only when
// made forced clickable.
void TestCellButton::clicks_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<bool>("reported");
    QTest::newRow("normal") << 0 << false << true;
    QTest::newRow("flash") << 1 << false << true;
    QTest::newRow("disable") << 2 << false << false;
    QTest::newRow("show") << 3 << false << false;
    QTest::newRow("disable forced") << 2 << true << true;
    QTest::newRow("show forced") << 3 << true << true;
}

void TestCellButton::clicks()
{
    QFETCH(int, state);
    QFETCH(bool, forced);
    QFETCH(bool, reported);
    QVERIFY(m_screen->show());
    QQuickItem *cell = m_screen->cell(1);
    // The id differs from the cell's index 1, so receiving 42 proves that the signal carries the
    // id that was set.
    QmlScreen::call(cell, "setId", {42});
    QmlScreen::call(cell, "forcedSetState", {state});
    QmlScreen::call(cell, "setForcedClickable", {forced});
    // The signal is declared in QML and has no C++ member to point to, hence the string form. The
    // spy must exist before the click.
    QSignalSpy clicked(m_screen->root(), SIGNAL(buttonClicked(int)));
    m_screen->click(cell);
    // An exact count also catches a click reported twice. A mismatch returns here, so at(0) below
    // is reached only when there is an entry.
    QCOMPARE(clicked.count(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(clicked.at(0).at(0).toInt(), 42);
}

void TestCellButton::pictures()
{
    QQuickItem *picture = m_screen->find("picture");
    QCOMPARE(picture->property("source").toUrl(), QUrl("qrc:/PICTURES/empty.svg"));
    // An empty normal picture becomes the empty picture; the other two are taken as given.
    QmlScreen::call(m_cell, "setPicture", {"", "qrc:/PICTURES/news.svg", ""});
    QmlScreen::call(m_cell, "setState", {0});
    QCOMPARE(picture->property("source").toUrl(), QUrl("qrc:/PICTURES/empty.svg"));
    QmlScreen::call(m_cell, "setState", {1});
    QCOMPARE(picture->property("source").toUrl(), QUrl("qrc:/PICTURES/news.svg"));
    // The source changes at once, but loading may finish later, so the status is polled.
    QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
}

void TestCellButton::missingPictureShowsEmpty()
{
    // Must be announced before the picture is set; otherwise cleanup() would fail the test over
    // this message.
    m_guard->expect(QRegularExpression("Cannot open.*no_such_picture\\.svg"));
    QQuickItem *picture = m_screen->find("picture");
    QmlScreen::call(m_cell, "setPicture", {"qrc:/PICTURES/no_such_picture.svg", "", ""});
    QmlScreen::call(m_cell, "setState", {0});
    // The replacement follows the failed load, so both the source and the status are waited for.
    QTRY_COMPARE(picture->property("source").toUrl(), QUrl("qrc:/PICTURES/empty.svg"));
    QTRY_COMPARE(picture->property("status").toInt(), 1);
}

void TestCellButton::flashPicture()
{
    QQuickItem *flash = m_screen->find("flashPicture");
    QQuickItem *rounded = m_screen->find("flashRounded");
    QQuickItem *tint = m_screen->find("flashTint");
    // Switched off, the picture and margins are not taken.
    QmlScreen::call(m_cell, "setFlashImage", {0, "qrc:/PICTURES/news.svg", "#00FF00", 0.25, 7});
    QCOMPARE(flash->property("source").toUrl(), QUrl("qrc:/PICTURES/empty.svg"));
    QmlScreen::call(m_cell, "setState", {1});
    QCOMPARE(rounded->property("opacity").toDouble(), 0.0);
    QVERIFY(m_screen->find("caption")->isVisible());

    QmlScreen::call(m_cell, "setFlashImage", {1, "qrc:/PICTURES/news.svg", "#00FF00", 0.25, 7});
    // The cell is still in state 1 from above, so switching the image on takes effect without
    // another setState().
    QCOMPARE(flash->property("source").toUrl(), QUrl("qrc:/PICTURES/news.svg"));
    QCOMPARE(colourOf(tint, "color"), QColor("#00FF00"));
    // The margin of 7 is taken off both sides: 110 - 2 * 7 = 96.
    QCOMPARE(flash->parentItem()->width(), 110.0 - 14);
    QCOMPARE(rounded->property("opacity").toDouble(), 1.0);
    QCOMPARE(tint->property("opacity").toDouble(), 0.25);
    QVERIFY(!m_screen->find("caption")->isVisible());
    QmlScreen::call(m_cell, "setState", {0});
    QCOMPARE(rounded->property("opacity").toDouble(), 0.0);
    QCOMPARE(tint->property("opacity").toDouble(), 0.0);
    QVERIFY(m_screen->find("caption")->isVisible());

    // An empty source gives the empty picture.
    QmlScreen::call(m_cell, "setFlashImage", {1, "", "#00FF00", 0.25, 7});
    QCOMPARE(flash->property("source").toUrl(), QUrl("qrc:/PICTURES/empty.svg"));
}

void TestCellButton::captionFitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ignoreAutoscale");
    QTest::addColumn<bool>("shrunk");
    QTest::newRow("short") << "A" << false << false;
    // Sixteen letters without a space cannot wrap at a word, so this row tests the width, while
    // the next one wraps and tests the height.
    QTest::newRow("one long word") << "ABCDEFGHIJKLMNOP" << false << true;
    QTest::newRow("many lines") << "one two three four five six seven eight" << false << true;
    QTest::newRow("ignore autoscale") << "ABCDEFGHIJKLMNOP" << true << false;
    // An empty caption has no width to fit and must keep scale 1.
    QTest::newRow("empty") << "" << false << false;
}

void TestCellButton::captionFitting()
{
    QFETCH(QString, text);
    QFETCH(bool, ignoreAutoscale);
    QFETCH(bool, shrunk);
    QQuickItem *caption = m_screen->find("caption");
    QCOMPARE(caption->property("font").value<QFont>().family(), QString("Tahoma"));
    QmlScreen::call(m_cell, "setIgnoreAutoscale", {ignoreAutoscale});
    QmlScreen::call(m_cell, "setText", {text, "", ""});
    const double scale = caption->scale();
    if (!shrunk) {
        QCOMPARE(scale, 1.0);
        return;
    }
    QVERIFY2(scale < 1.0, qPrintable(QString::number(scale)));
    // The painted size is measured before the item's scale, so the size on screen is their
    // product: text painted 220 wide in a cell of 110 needs a scale of 0.5 or less. The 0.01
    // allows for rounding.
    QVERIFY(caption->property("paintedWidth").toDouble() * scale <= m_cell->width() + 0.01);
    QVERIFY(caption->property("paintedHeight").toDouble() * scale <= m_cell->height() + 0.01);
    // Switching fitting off restores the natural size.
    QmlScreen::call(m_cell, "setIgnoreAutoscale", {true});
    QCOMPARE(caption->scale(), 1.0);
}

// The moc include after this line is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestCellButton)
#include "tst_cellbutton.moc"
