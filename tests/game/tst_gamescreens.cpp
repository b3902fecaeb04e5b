// The game's two screen documents as the hub and the styling drive them: the start screen's
// buttons, instruction and dialog; the level screen's layouts, the first level's growing animated
// target, the progress bar and the styling setters.
#include "qmlmessageguard.h"
#include "qmlscreen.h"

#include <QtTest>

#include "graphicalparamsupdater.h"
#include "programconfig.h"

namespace {

// Looks at direct children only, so an item named "button" deeper in the tree is not counted.
QList<QQuickItem *> cellsOf(QQuickItem *root)
{
    QList<QQuickItem *> cells;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == QLatin1String("button"))
            cells << child;
    }
    return cells;
}

// Returns the first direct child of that name, or nullptr if there is none.
QQuickItem *childNamed(QQuickItem *root, const QString &name)
{
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            return child;
    }
    return nullptr;
}

// The state numbers as the tests meet them: 0 normal, 1 flashed without a mark, 2 disabled, 3
// picked by showBtn.
int stateOf(QQuickItem *cell) { return QmlScreen::call(cell, "getState").toInt(); }

} // namespace

// Each test loads its document into a QmlScreen of its own, so marks, states and sizes do not
// carry over between data rows. Only the message guard spans init(), the test and cleanup().
class TestGameScreens : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startButtons_data();
    void startButtons();
    void startDisabledButtonStays();
    void startTextAndDialog();
    void levelLayouts_data();
    void levelLayouts();
    void firstLevelTargetGrows_data();
    void firstLevelTargetGrows();
    void progressBar();
    void stylingTaken_data();
    void stylingTaken();

private:
    QScopedPointer<QmlMessageGuard> m_guard;
};

void TestGameScreens::init()
{
    // Set up before the test loads its document, so that messages from loading are caught as well
    // as those from later calls.
    m_guard.reset(new QmlMessageGuard);
}

void TestGameScreens::cleanup()
{
    // The report is taken while the guard still exists, and the check comes last because a failing
    // QVERIFY2 returns at once and would leave the guard in place.
    const QString report = m_guard->takeReport();
    m_guard.reset();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

void TestGameScreens::startButtons_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("960 x 540") << QSize(960, 540);
}

void TestGameScreens::startButtons()
{
    QFETCH(QSize, size);
    QmlScreen screen(QUrl(QStringLiteral("qrc:/QML/gamemainwindow.qml")), size);
    QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
    QCOMPARE(screen.root()->objectName(), QStringLiteral("gamemainwindow"));
    screen.call("init");
    const QList<QQuickItem *> cells = cellsOf(screen.root());
    QCOMPARE(cells.size(), 3);
    // Positions scale with the view, but a cell's own width and height stay in design pixels. At
    // 960 x 540 the second button is expected at x 770 * 0.5 = 385 and y 400, still 380 wide.
    const double kx = size.width() / 1920.0;
    const double ky = size.height() / 1080.0;
    // The buttons are 570 apart; the third ends at 1340 + 380 = 1720, which leaves the same 200 on
    // the right as on the left.
    const int xs[] = {200, 770, 1340};
    for (int i = 0; i < 3; ++i) {
        QQuickItem *cell = screen.cell(i);
        QVERIFY(cell);
        QCOMPARE(cell->width(), 380.0);
        QCOMPARE(cell->height(), 160.0);
        QCOMPARE(cell->x(), xs[i] * kx);
        QCOMPARE(cell->y(), 800 * ky);
        QCOMPARE(cell->property("radius").toDouble(), 15.0);
    }
    // No exit button, notice or connection indicator of its own: exit is the third button.
    QVERIFY(!screen.find(QStringLiteral("exitbutton")));
    QVERIFY(!screen.find(QStringLiteral("unreadnotification")));
}

void TestGameScreens::startDisabledButtonStays()
{
    QmlScreen screen(QUrl(QStringLiteral("qrc:/QML/gamemainwindow.qml")));
    QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
    screen.call("init");
    QVERIFY(screen.show());
    // QQuickItem has no buttonClicked member in C++, so the signal is named by string and looked
    // up at run time. The spy starts before the first click, so a signal from the disabled cell
    // would be counted too.
    QSignalSpy clicks(screen.root(), SIGNAL(buttonClicked(int)));
    screen.call("setButtonTextAndState", {0, QStringLiteral("НАЧАТЬ"), 0});
    screen.call("setButtonTextAndState", {1, QStringLiteral("НАЧАТЬ\nСНАЧАЛА"), 2});
    QQuickItem *start = screen.cell(0);
    QQuickItem *again = screen.cell(1);
    QCOMPARE(QmlScreen::call(start, "getCaptionText").toString(), QStringLiteral("НАЧАТЬ"));
    QCOMPARE(stateOf(again), 2);
    // A disabled cell ignores clicks and later states until the document is loaded again.
    screen.click(again);
    screen.call("flashBtn", {1});
    screen.call("showBtn", {1});
    screen.call("unFlashAllBtns");
    QCOMPARE(stateOf(again), 2);
    screen.click(start);
    // One signal for two clicks: the click on the disabled cell gave none, and the argument 0
    // shows that this one came from the enabled cell.
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 0);
    // The same calls that left cell 1 in state 2 do change cell 0, so it was the disabled state
    // that held them off.
    screen.call("flashBtn", {0});
    QCOMPARE(stateOf(start), 1);
    screen.call("showBtn", {0});
    QCOMPARE(stateOf(start), 3);
}

void TestGameScreens::startTextAndDialog()
{
    QmlScreen screen(QUrl(QStringLiteral("qrc:/QML/gamemainwindow.qml")), QSize(960, 540));
    QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
    screen.call("init");
    QObject *textdata = screen.root()->property("textdata").value<QObject *>();
    QObject *dialog = screen.root()->property("dialog").value<QObject *>();
    QVERIFY(textdata);
    QVERIFY(dialog);
    QVERIFY(!dialog->property("visible").toBool());
    QCOMPARE(textdata->property("width").toDouble(), 1700.0);
    screen.call("showTextData", {QStringLiteral("Во всех ячейках сетки находятся изображения животных.")});
    const double height = textdata->property("height").toDouble();
    // The text is centred on a line at (540 - 300) / 2 = 120; the 300 is not scaled, while half
    // the text's height is. A text 200 high would start at 120 - 100 * 0.5 = 70. The height is
    // read back from the item because it is not fixed here.
    QCOMPARE(textdata->property("y").toDouble(), (540 - 300) / 2.0 - (height / 2) * (540 / 1080.0));
    QCOMPARE(textdata->property("textColor").value<QColor>(), QColor("#5c5c5c"));

    screen.call("showDialog", {QStringLiteral("Идет подключение к ЭЭГ")});
    QVERIFY(dialog->property("visible").toBool());
    // While the dialog is open the instruction is dimmed to #1e1e1e; hideDialog brings back
    // #5c5c5c.
    QCOMPARE(textdata->property("textColor").value<QColor>(), QColor("#1e1e1e"));
    screen.call("hideDialog");
    QVERIFY(!dialog->property("visible").toBool());
    QCOMPARE(textdata->property("textColor").value<QColor>(), QColor("#5c5c5c"));
    // The dialog's colour is the scheme's; the instruction keeps its own.
    screen.call("setDialogTextColor", {QStringLiteral("#ff0000")});
    QCOMPARE(dialog->property("textColor").value<QColor>(), QColor("#ff0000"));
    QCOMPARE(textdata->property("textColor").value<QColor>(), QColor("#5c5c5c"));
    // Nothing is compared after this point. The calls that follow the two destroy calls must pass
    // without a QML message, which cleanup() checks through the guard.
    screen.call("destroyDialog");
    screen.call("destroyUnreadnotification");
    screen.call("showDialog", {QStringLiteral("after")});
    screen.call("showTextData", {QStringLiteral("after")});
}

void TestGameScreens::levelLayouts_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("cells");
    QTest::addColumn<bool>("frames");
    QTest::newRow("(0, 4, 4)") << 0 << 4 << 4 << 16 << false;
    QTest::newRow("(3, 5, 5)") << 3 << 5 << 5 << 25 << false;
    QTest::newRow("(4, 5, 9) chat layout") << 4 << 5 << 9 << 45 << true;
    // The same 5 x 9 as the row before but another level: the level, not the number of cells,
    // selects the chat layout.
    QTest::newRow("(5, 5, 9) grid") << 5 << 5 << 9 << 45 << false;
    // A single row or column has no gap to compute, since the grid formula divides by rows - 1 and
    // columns - 1. The document then creates no cells and logs an error instead.
    QTest::newRow("(0, 1, 4) nothing") << 0 << 1 << 4 << 0 << false;
    QTest::newRow("(2, 4, 1) nothing") << 2 << 4 << 1 << 0 << false;
}

void TestGameScreens::levelLayouts()
{
    QFETCH(int, level);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, cells);
    QFETCH(bool, frames);
    QmlScreen screen(QUrl(QStringLiteral("qrc:/QML/gamelevelwindow.qml")), QSize(960, 540));
    QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
    QCOMPARE(screen.root()->objectName(), QStringLiteral("gamewindow"));
    // Has to be announced before init runs. QtTest matches the whole text and also fails the test
    // if the message never comes.
    if (cells == 0)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("init level=%1 error! rows=%2 cols=%3")
                                                        .arg(level).arg(rows).arg(columns)));
    screen.call("init", {level, rows, columns});
    QCOMPARE(cellsOf(screen.root()).size(), cells);
    QCOMPARE(childNamed(screen.root(), QStringLiteral("textRect"))->isVisible(), frames);
    QCOMPARE(childNamed(screen.root(), QStringLiteral("listViewBackgroundRect"))->isVisible(), frames);
    // On refused dimensions neither the dialog nor the exit button is created, and there are no
    // cells left to measure.
    if (cells == 0) {
        QVERIFY(!screen.root()->property("dialog").value<QObject *>());
        QVERIFY(!screen.find(QStringLiteral("exitbutton")));
        return;
    }
    // The argument of init counts from 0, the gameLevel property from 1.
    QCOMPARE(screen.root()->property("gameLevel").toInt(), level + 1);
    const double kx = 0.5;
    const double ky = 0.5;
    for (int i = 0; i < cells; ++i) {
        QQuickItem *cell = screen.cell(i);
        QVERIFY(cell);
        // Cells are numbered row by row: with 9 columns, cell 11 is row 1, column 2.
        const int row = i / columns;
        const int column = i - row * columns;
        double x, y, w, h;
        if (frames) {
            // The wide first column has its own list of rows because its steps are uneven: its
            // fourth cell is at 735, while the other columns, 145 apart, have theirs at 725.
            const int firstY[] = {290, 435, 580, 735, 870};
            const bool wide = column == 0;
            // Column 0 is the wide cell; the narrow ones count from column 1. Cell 11 (row 1,
            // column 2) gets x 595 + 145 = 740 and y 290 + 145 = 435.
            x = wide ? 85 : 595 + 145 * (column - 1);
            y = wide ? firstY[row] : 290 + 145 * row;
            w = wide ? 265 : 100;
            h = 100;
        } else {
            // The grid fills 1520 x 680 from (200, 200), and what the 110 pixel cells leave is
            // shared among the gaps. For 4 x 4 that is (1520 - 440) / 3 = 360 across and (680 -
            // 440) / 3 = 80 down; for 9 columns it is (1520 - 990) / 8 = 66.25.
            const double gapX = (1520 - columns * 110) / double(columns - 1);
            const double gapY = (680 - rows * 110) / double(rows - 1);
            x = 200 + (110 + gapX) * column;
            y = 200 + (110 + gapY) * row;
            w = h = 110;
        }
        // Only the position is multiplied by the scale; the width and height below are compared in
        // design pixels.
        QCOMPARE(cell->x(), x * kx);
        QCOMPARE(cell->y(), y * ky);
        QCOMPARE(cell->width(), w);
        QCOMPARE(cell->height(), h);
    }
    if (level == 0) {
        // The rule of the level table: columns 470 and rows 190 design pixels apart.
        QCOMPARE(screen.cell(5)->x(), (200 + 470) * kx);
        QCOMPARE(screen.cell(5)->y(), (200 + 190) * ky);
    }
    // The exit button at the right edge whatever the size.
    QQuickItem *exit = screen.find(QStringLiteral("exitbutton"));
    QVERIFY(exit);
    // The button's x is in view pixels but its width in design pixels, so the width is scaled
    // before the two are added.
    QCOMPARE(exit->x() + exit->width() * kx, 960.0);
    QVERIFY(!screen.root()->property("dialog").value<QObject *>()->property("visible").toBool());
}

void TestGameScreens::firstLevelTargetGrows_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("grows");
    QTest::newRow("level 1") << 0 << true;
    QTest::newRow("level 2") << 1 << false;
}

void TestGameScreens::firstLevelTargetGrows()
{
    QFETCH(int, level);
    QFETCH(bool, grows);
    QmlScreen screen(QUrl(QStringLiteral("qrc:/QML/gamelevelwindow.qml")));
    QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
    screen.call("init", {level, 4, 4});
    // The picture numbers start at 1 and are padded to two digits: cell 0 gets animals-01, cell 15
    // animals-16.
    for (int i = 0; i < 16; ++i)
        screen.call("setButton", {i, QString(), QStringLiteral("qrc:/PICTURES/SVG/animals-%1_1.svg").arg(i + 1, 2, 10, QChar('0')),
                                  QStringLiteral("qrc:/PICTURES/GIF/animals-%1.gif").arg(i + 1, 2, 10, QChar('0')), 0});
    QQuickItem *target = screen.cell(5);
    QQuickItem *other = screen.cell(6);
    // Kept from before the growth, to measure the shift against and to check that the cell returns
    // to its place.
    const QPointF place = target->position();
    screen.call("showBtn", {5});
    QCOMPARE(stateOf(target), 3);
    QVERIFY(target->property("marked").toBool());
    screen.call("flashBtn", {5});
    // Cell 6 is flashed without a mark and must keep its size, even on the level where the target
    // grows.
    screen.call("flashBtn", {6});
    // Lit twice, it grows once.
    screen.call("flashBtn", {5});
    // Growing by 20 moves the corner by 10 up and left, so the cell keeps its centre. A second
    // growth would show as 150 here.
    const double lit = grows ? 130 : 110;
    QCOMPARE(target->width(), lit);
    QCOMPARE(target->height(), lit);
    QCOMPARE(other->width(), 110.0);
    QQuickItem *animation = nullptr;
    for (QQuickItem *child : target->childItems())
        if (child->objectName() == QLatin1String("animation"))
            animation = child;
    QVERIFY(animation);
    // The animation item exists on both levels; only the growing target plays and shows it.
    QCOMPARE(animation->property("playing").toBool(), grows);
    QCOMPARE(animation->isVisible(), grows);
    if (grows)
        QCOMPARE(target->position(), place - QPointF(10, 10));
    // Ending the flash undoes the growth as well: size, place and state return to their values
    // from before showBtn.
    screen.call("unFlashAllBtns");
    QCOMPARE(target->width(), 110.0);
    QCOMPARE(target->height(), 110.0);
    QCOMPARE(target->position(), place);
    QCOMPARE(stateOf(target), 0);
    QVERIFY(!animation->property("playing").toBool());
    // Another target takes the mark; the first one's animation is stopped.
    screen.call("showBtn", {6});
    QVERIFY(!target->property("marked").toBool());
    // Cell 5 has lost its mark to cell 6, so flashing it again no longer makes it grow, not even
    // on level 1.
    screen.call("flashBtn", {5});
    QCOMPARE(target->width(), 110.0);
    QVERIFY(!animation->property("playing").toBool());
    screen.call("unMarkAllBtns");
    QVERIFY(!other->property("marked").toBool());
}

void TestGameScreens::progressBar()
{
    QmlScreen screen(QUrl(QStringLiteral("qrc:/QML/gamelevelwindow.qml")));
    QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
    screen.call("init", {2, 4, 4});
    QQuickItem *bar = childNamed(screen.root(), QStringLiteral("progressBar"));
    QVERIFY(bar);
    // The bar stays hidden after init until the first setProgress.
    QVERIFY(!bar->isVisible());
    // Progress is given in percent and kept as a fraction: 40 becomes 0.4.
    screen.call("setProgress", {40});
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->property("value").toDouble(), 0.4);
    QCOMPARE(bar->width(), 1920.0);
    QCOMPARE(bar->height(), 4.0);
    screen.call("setProgress", {100});
    // The bar's first child is the filled part; at 100 it covers the full 1920.
    QCOMPARE(bar->childItems().first()->width(), 1920.0);
}

void TestGameScreens::stylingTaken_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("level");
    // Level -1 stands for the start screen, whose init takes no arguments.
    QTest::newRow("start screen") << "gamemainwindow.qml" << -1;
    QTest::newRow("level 1") << "gamelevelwindow.qml" << 0;
    QTest::newRow("level 5 (calibration styling)") << "gamelevelwindow.qml" << 4;
}

// Every styling call of the screen's form reaches a function of its own argument count: the
// message guard fails the test on any "No such method".
void TestGameScreens::stylingTaken()
{
    QFETCH(QString, document);
    QFETCH(int, level);
    QmlScreen screen(QUrl(QStringLiteral("qrc:/QML/") + document));
    QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
    if (level < 0)
        screen.call("init");
    else
        screen.call("init", {level, 5, 9});
    WorkScheme scheme;
    // The one value followed from the scheme to the cell: it is read back below as the border
    // width.
    scheme.cellBorderWidth = 3;
    // The styling function has to fit the loaded document: gameMainWin for the start screen,
    // calibWin above level index 3, gameLevelWin for the rest.
    if (level < 0)
        GraphicalParamsUpdater::gameMainWin(scheme, screen.root());
    else if (level > 3)
        GraphicalParamsUpdater::calibWin(scheme, screen.root());
    else
        GraphicalParamsUpdater::gameLevelWin(scheme, screen.root());
    QQuickItem *cell = screen.cell(0);
    QVERIFY(cell);
    QCOMPARE(cell->property("borderWidthNormal").toInt(), 3);
    // The start screen's short border form: the flash colour is also the shown one, one width for both.
    if (level < 0) {
        QCOMPARE(cell->property("colorBorderShow").toString(), cell->property("colorBorderFlash").toString());
        QCOMPARE(cell->property("borderWidthShow").toInt(), 3);
    }
}

QTEST_MAIN(TestGameScreens)
#include "tst_gamescreens.moc"
