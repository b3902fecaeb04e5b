// The scheme applier against a spy root: every styling function's calls, in order, with their
// argument groups and types, and the conversions of colours, opacity and the flash picture.
#include "graphicalparamsupdater.h"
#include "qmlmessageguard.h"
#include "spyroot.h"

#include <QtTest>
#include <functional>

using Styler = std::function<void(WorkScheme &, QQuickItem *)>;
// Lets QVariant carry a Styler, which addColumn and QFETCH need. The macro has to stand at global
// scope, so it cannot move into the namespace below.
Q_DECLARE_METATYPE(Styler)

namespace {

// Colour i is #(10+i)(30+i)(50+i): all 17 differ, so a swapped colour shows.
QString colourText(int i) { return QString::asprintf("#%02X%02X%02X", 0x10 + i, 0x30 + i, 0x50 + i); }

// Gives the fields values that can be told apart in the recorded calls, so an argument taken from
// the wrong field changes the text. Colours follow the same formula as colourText, so colour 4 is
// stored as qRgb(0x14, 0x34, 0x54) and expected as #143454.
WorkScheme distinctScheme()
{
    WorkScheme s;
    for (int i = 0; i < WorkScheme::taqConfigColors::COUNT; ++i)
        s.colors.colors[size_t(i)] = qRgb(0x10 + i, 0x30 + i, 0x50 + i);
    s.cellBorderWidth = 3;
    s.shownBorderWidth = 4;
    s.captionTextSize = 31;
    s.firstLineTextSize = 32;
    s.secondLineTextSize = 33;
    s.quickTypingTextSize = 21;
    // Neither 0 nor 1 on purpose: the expected call holds "i:1", so the row also shows that a
    // nonzero switch is passed on as 1.
    s.useFlashPicture = 7;
    s.flashPicturePath = "/srv/pictures/flash.png";
    s.flashPictureMargins = 6;
    // A percentage; the expected call holds the fraction "d:0.4".
    s.flashPictureOpacity = 40;
    return s;
}

// The argument text for a colour passed as a string: the prefix tells the type (s string, i int, d
// double), so c(4) is "s:#143454". A number sent as a string would not match.
QString c(int i) { return "s:" + colourText(i); }
QString call(const QString &name, const QStringList &args) { return name + "(" + args.join(", ") + ")"; }

// The expected calls, written from the tables of argument groups.
struct Expected
{
    // Adds window colours 1 and 2, and button background colour 15.
    bool textWindow = false;
    // Replaces the three image colours by "transparent"; the text colours stay.
    bool transparent = false;
    // Adds border colour 16 and shownBorderWidth to setButtonBorder.
    bool longBorder = false;
    int firstSize = 0; // 0: no setButtonTextSz
    // One {first argument, text size} pair for each setButtonSpecialTextSz call, in the order the
    // calls are expected.
    QList<QList<int>> special;

    // Builds the complete list in call order. The tests compare it as a whole, so an extra,
    // missing or moved call fails too.
    QStringList calls() const
    {
        QStringList out;
        out << (textWindow ? call("setWindowParams", {c(0), c(1), c(2)}) : call("setWindowParams", {c(0)}));
        out << (textWindow ? call("setButtonBackground", {c(4), c(5), c(6), c(15)})
                           : call("setButtonBackground", {c(4), c(5), c(6)}));
        out << call("setButtonTextColors", {c(7), c(8), c(9)});
        out << (transparent ? call("setButtonImageColors", {"s:transparent", "s:transparent", "s:transparent"})
                            : call("setButtonImageColors", {c(7), c(8), c(9)}));
        out << (longBorder ? call("setButtonBorder", {c(10), c(11), c(12), c(16), "i:3", "i:4"})
                           : call("setButtonBorder", {c(10), c(11), c(12), "i:3"}));
        // Zero means that the call is absent, which differs from a call made with size 0;
        // switchOffAndZeroValuesPassAsStored covers the latter.
        if (firstSize)
            out << call("setButtonTextSz", {"i:" + QString::number(firstSize), "i:32", "i:33"});
        out << call("setDialogTextColor", {c(13)});
        out << call("setUnreadnotificationTextColor", {c(13)});
        out << call("setFlashImageForButtons", {"i:1", "s:file:///srv/pictures/flash.png", c(14), "d:0.4", "i:6"});
        for (const QList<int> &cell : special)
            out << call("setButtonSpecialTextSz", {"i:" + QString::number(cell.at(0)),
                                                   "i:" + QString::number(cell.at(1)), "i:32", "i:33"});
        return out;
    }
};

// Of the sizes, 21 equals quickTypingTextSize in distinctScheme. 51 and 46 equal no field there;
// they lie 20 and 15 above captionTextSize, which is 31. Changing that scheme means working these
// tables out again.
const QList<QList<int>> MODE0_SPECIAL{{0, 21}, {9, 21}, {18, 21}, {27, 21}, {36, 21}, {38, 51}, {39, 51}, {40, 46}};
const QList<QList<int>> MODE1_SPECIAL{{3, 46}, {9, 46}, {15, 46}, {24, 46}, {25, 46}, {26, 46}};

// The braces fill Expected by position: textWindow, transparent, longBorder, firstSize, special.
// Swapping two of the bool fields would still compile and silently change what these helpers
// expect.
Expected menu() { return {false, false, false, 31, {}}; }
Expected list() { return {false, false, false, 0, {}}; }
Expected text() { return {true, false, false, 21, {}}; }
Expected threeKeyboards() { return {true, false, false, 31, {}}; }
Expected memoryGame() { return {true, false, true, 21, {}}; }
Expected keyboard(const QList<QList<int>> &special = {}) { return {true, false, true, 31, special}; }
Expected custom() { return {true, true, true, 31, {}}; }

} // namespace

// Two tables drive the stylers, one directly and one through updateWin by number, and both take
// their expected calls from the helpers above. The remaining tests look at single arguments of the
// recorded calls. Each row runs between its own init and cleanup.
class TestGraphicalParamsUpdater : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each data row as well, so a message is charged to the row that
    // caused it.
    void init() { m_guard.reset(new QmlMessageGuard); }
    void cleanup();

    void functions_data();
    void functions();
    void updateWin_data();
    void updateWin();
    void flashSource_data();
    void flashSource();
    void opacity_data();
    void opacity();
    void lowChannelsAndNoAlpha();
    void switchOffAndZeroValuesPassAsStored();

private:
    QVariantList flashCall(const WorkScheme &scheme);
    // Null between cleanup and the next init.
    QScopedPointer<QmlMessageGuard> m_guard;
};

// The report is taken while the guard still exists, and the guard is dropped before the check
// because a failing QVERIFY2 returns at once. Otherwise the old guard would live on until init had
// already built the next one.
void TestGraphicalParamsUpdater::cleanup()
{
    const QString report = m_guard->takeReport();
    m_guard.reset();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

void TestGraphicalParamsUpdater::functions_data()
{
    QTest::addColumn<Styler>("styler");
    QTest::addColumn<QStringList>("expected");
    using G = GraphicalParamsUpdater;
    // The Styler parameter accepts both the lambdas, which bind a mode for chatWin, and plain
    // functions such as G::calibWin.
    const auto row = [](const char *name, Styler styler, const Expected &e) {
        QTest::newRow(name) << styler << e.calls();
    };
    row("chatWin mode 0", [](WorkScheme &s, QQuickItem *r) { G::chatWin(s, r, 0); }, keyboard(MODE0_SPECIAL));
    row("chatWin mode 1", [](WorkScheme &s, QQuickItem *r) { G::chatWin(s, r, 1); }, keyboard(MODE1_SPECIAL));
    row("chatWin mode 2", [](WorkScheme &s, QQuickItem *r) { G::chatWin(s, r, 2); }, keyboard());
    // A mode other than 0 and 1 is expected to give the keyboard calls without special text sizes,
    // as mode 2 does.
    row("chatWin mode -1", [](WorkScheme &s, QQuickItem *r) { G::chatWin(s, r, -1); }, keyboard());
    row("calibWin", G::calibWin, keyboard(MODE0_SPECIAL));
    row("startWin", G::startWin, menu());
    row("mainWin", G::mainWin, menu());
    row("gameMainWin", G::gameMainWin, menu());
    row("contactsWin", G::contactsWin, list());
    row("newsWin", G::newsWin, list());
    row("viewMessagesWin", G::viewMessagesWin, text());
    row("newsFeedWin", G::newsFeedWin, text());
    row("notesWin", G::notesWin, text());
    row("memoryGameResultWin", G::memoryGameResultWin, text());
    row("ThreeKeybChatWin", G::ThreeKeybChatWin, threeKeyboards());
    row("memoryGameWin", G::memoryGameWin, memoryGame());
    row("chatPieWin", G::chatPieWin, keyboard());
    row("calibPieWin", G::calibPieWin, keyboard());
    row("bodySchemeWin", G::bodySchemeWin, keyboard());
    row("customWin", G::customWin, custom());
    row("gameLevelWin", G::gameLevelWin, custom());
    row("bodySchemePartedWin", G::bodySchemePartedWin, custom());
}

void TestGraphicalParamsUpdater::functions()
{
    QFETCH(Styler, styler);
    QFETCH(QStringList, expected);
    SpyRoot root;
    WorkScheme scheme = distinctScheme();
    // Stylers take the scheme by non-const reference, so the copy is needed to show that they
    // leave it unchanged.
    const WorkScheme before = scheme;
    styler(scheme, &root);
    QCOMPARE(root.callTexts(), expected);
    QVERIFY(scheme == before);
}

void TestGraphicalParamsUpdater::updateWin_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("expected");
    // Several numbers may share one set of calls: 0, 6 and 20 all expect the mode 0 keyboard.
    const QList<QPair<int, Expected>> table{
        {0, keyboard(MODE0_SPECIAL)}, {20, keyboard(MODE0_SPECIAL)}, {1, menu()}, {18, menu()}, {2, menu()},
        {3, list()}, {4, text()}, {5, threeKeyboards()}, {6, keyboard(MODE0_SPECIAL)}, {7, keyboard()},
        {8, keyboard()}, {10, list()}, {11, text()}, {12, custom()}, {13, menu()}, {14, custom()},
        {16, keyboard()}, {17, custom()}, {19, text()}, {21, memoryGame()}, {22, text()}};
    for (const auto &entry : table)
        QTest::newRow(qPrintable(QString::number(entry.first))) << entry.first << entry.second.calls();
    // 9 and 15 are the gaps in the table's range of 0 to 22, the others lie outside it. The empty
    // list means that the root gets no call at all.
    for (const int id : {9, 15, 23, -1, 30, -100})
        QTest::newRow(qPrintable(QString::number(id))) << id << QStringList();
}

void TestGraphicalParamsUpdater::updateWin()
{
    QFETCH(int, id);
    SpyRoot root;
    WorkScheme scheme = distinctScheme();
    GraphicalParamsUpdater::updateWin(scheme, &root, ProceedId(id));
    // QTEST reads the "expected" column of the current row itself, so no QFETCH is needed for it.
    QTEST(root.callTexts(), "expected");
}

// Runs startWin on a copy, as the styler wants a non-const scheme, and returns the arguments of
// the first flash call, or an empty list if there was none.
QVariantList TestGraphicalParamsUpdater::flashCall(const WorkScheme &scheme)
{
    SpyRoot root;
    WorkScheme copy = scheme;
    GraphicalParamsUpdater::startWin(copy, &root);
    for (const SpyRoot::Call &call : root.calls())
        if (call.name == QLatin1String("setFlashImageForButtons"))
            return call.args;
    return {};
}

void TestGraphicalParamsUpdater::flashSource_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("source");
    // Without a path the source is an image provider address instead of a file URL.
    QTest::newRow("empty") << "" << "image://contactsimageprovider/0";
    QTest::newRow("plain") << "/home/user/flash.png" << "file:///home/user/flash.png";
    QTest::newRow("hash") << "/home/user/#1 flash.png" << "file:///home/user/%231%20flash.png";
    // Left as they are, "?" would begin a query and "%" an escape, so they have to become %3F and
    // %25.
    QTest::newRow("query and percent") << "/tmp/a?b%c.png" << "file:///tmp/a%3Fb%25c.png";
}

void TestGraphicalParamsUpdater::flashSource()
{
    QFETCH(QString, path);
    QFETCH(QString, source);
    WorkScheme scheme = distinctScheme();
    scheme.flashPicturePath = path;
    const QVariantList args = flashCall(scheme);
    // Stops the test before at(1) if flashCall came back empty.
    QCOMPARE(args.size(), 5);
    QCOMPARE(args.at(1).toString(), source);
    // The file URL names the stored path exactly.
    if (!path.isEmpty())
        QCOMPARE(QUrl(source).toLocalFile(), path);
}

void TestGraphicalParamsUpdater::opacity_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("fraction");
    QTest::newRow("0") << 0 << 0.0;
    QTest::newRow("50") << 50 << 0.5;
    QTest::newRow("100") << 100 << 1.0;
    // The percentage is divided but not clamped to 100.
    QTest::newRow("150 as stored") << 150 << 1.5;
}

void TestGraphicalParamsUpdater::opacity()
{
    QFETCH(int, percent);
    QFETCH(double, fraction);
    WorkScheme scheme = distinctScheme();
    scheme.flashPictureOpacity = percent;
    const QVariantList args = flashCall(scheme);
    QCOMPARE(args.at(3).type(), QVariant::Double);
    QCOMPARE(args.at(3).toDouble(), fraction);
}

// Channels below 0x10 keep their leading zero, and alpha 0x80 is left out: the text is #0A0B0C,
// with no fourth pair of digits.
void TestGraphicalParamsUpdater::lowChannelsAndNoAlpha()
{
    WorkScheme scheme = distinctScheme();
    scheme.colors.colors[0] = qRgba(0x0A, 0x0B, 0x0C, 0x80);
    scheme.colors.colors[13] = qRgb(0xFF, 0x00, 0x01);
    SpyRoot root;
    GraphicalParamsUpdater::mainWin(scheme, &root);
    QCOMPARE(root.calls().at(0).args, QVariantList{"#0A0B0C"});
    // Index 6 follows from the order in Expected::calls: window, background, text colours, image
    // colours, border, text sizes, dialog.
    QCOMPARE(root.calls().at(6).name, QString("setDialogTextColor"));
    QCOMPARE(root.calls().at(6).args, QVariantList{"#FF0001"});
}

void TestGraphicalParamsUpdater::switchOffAndZeroValuesPassAsStored()
{
    WorkScheme scheme = distinctScheme();
    scheme.useFlashPicture = 0;
    scheme.flashPicturePath.clear();
    scheme.cellBorderWidth = 0;
    // Unlike firstSize 0 in Expected, a stored size of 0 still produces the setButtonTextSz call,
    // at index 5.
    scheme.captionTextSize = 0;
    SpyRoot root;
    GraphicalParamsUpdater::startWin(scheme, &root);
    QCOMPARE(root.callTexts().at(4), call("setButtonBorder", {c(10), c(11), c(12), "i:0"}));
    QCOMPARE(root.callTexts().at(5), call("setButtonTextSz", {"i:0", "i:32", "i:33"}));
    // Switching the picture off does not drop the call: it carries 0 along with the provider
    // address for the cleared path, and the opacity and margins as before.
    QCOMPARE(root.callTexts().at(8), call("setFlashImageForButtons",
                                          {"i:0", "s:image://contactsimageprovider/0", c(14), "d:0.4", "i:6"}));
}

QTEST_MAIN(TestGraphicalParamsUpdater)
#include "tst_graphicalparamsupdater.moc"
