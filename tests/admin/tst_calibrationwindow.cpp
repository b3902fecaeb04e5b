// The calibration's picture screen as the program loads it from its resources (offscreen, software
// scene graph): the state table of a cell, the show mark, ids that name no cell, clicks by state,
// the progress, and where the 16 cells lie at two window sizes.
#include <QtTest>

#include <QColor>
#include <QQuickWindow>
#include <memory>

#include "graphicalparamsupdater.h"
#include "programconfig.h"
#include "qmlmessageguard.h"
#include "qmlscreen.h"

namespace {

// Loads the calibration's picture screen from the program's resources, drives it through its QML
// functions and reads the results back as item properties, not pixels. open() builds the screen,
// usually calls its init and styles it with the constants below; the tests then find cells by id
// and compare the text looks() makes of one with an expected text in the same form. A message
// guard is set up before each test and read after the screen is destroyed, so a call that should
// do nothing also has to do it without a QML warning.
const QString NORMAL_BORDER = QStringLiteral("#010101");
// The border colours may lie this close together because they are compared as values. None of them
// is #000000, the name an invalid QColor gives, so a colour that was never set cannot pass for one
// of them.
const QString FLASH_BORDER = QStringLiteral("#020202");
const QString DISABLED_BORDER = QStringLiteral("#030303");
const QString SHOW_BORDER = QStringLiteral("#ff0000");
// Different from SHOW_WIDTH, so that a border with the right colour but the wrong width is
// noticed.
const int WIDTH = 3;
const int SHOW_WIDTH = 7;
const QString NORMAL_BACKGROUND = QStringLiteral("#000040");
const QString FLASH_BACKGROUND = QStringLiteral("#ffffff");

// QColor::name() gives lower-case #rrggbb without alpha, so the constants compared with it have to
// be written the same way.
QString colourOf(const QVariant &v)
{
    return v.value<QColor>().name();
}

} // namespace

class TestCalibrationWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QmlMessageGuard> m_guard;
    std::unique_ptr<QmlScreen> m_screen;

    // False when the screen fails to load or to show, with load errors printed first. With init
    // false the screen is shown as loaded, which beforeInit relies on.
    bool open(const QSize &size = QSize(1920, 1080), bool init = true)
    {
        m_screen = std::make_unique<QmlScreen>(QUrl(QStringLiteral("qrc:/QML/calibrationwindow.qml")), size);
        if (!m_screen->isReady()) {
            qWarning("%s", qPrintable(m_screen->errorString()));
            return false;
        }
        if (init) {
            m_screen->call("init");
            // The last two colours occur in none of the expected looks, so a cell that took one of
            // them would fail the comparison.
            m_screen->call("setButtonBackground", {NORMAL_BACKGROUND, FLASH_BACKGROUND, QStringLiteral("#687DAA"),
                                                   QStringLiteral("#123456")});
            m_screen->call("setButtonBorder",
                           {NORMAL_BORDER, FLASH_BORDER, DISABLED_BORDER, SHOW_BORDER, WIDTH, SHOW_WIDTH});
        }
        return m_screen->show();
    }
    // Only the root's direct children, in their child order; loadsAndTakesTheStyling checks that
    // this order is also the order of the ids.
    QList<QQuickItem *> cells() const
    {
        QList<QQuickItem *> list;
        for (QQuickItem *item : m_screen->root()->childItems())
            if (item->objectName() == QLatin1String("calibpicbutton"))
                list << item;
        return list;
    }
    // Null when no cell has the id. The tests use the result unchecked, so they ask only for 0 to
    // 15, after init has made the cells.
    QQuickItem *cell(int id) const
    {
        for (QQuickItem *item : cells())
            if (item->property("buttonId").toInt() == id)
                return item;
        return nullptr;
    }
    static QQuickItem *part(QQuickItem *cell, const char *name)
    {
        return cell->findChild<QQuickItem *>(QLatin1String(name));
    }
    // What a cell shows: background, the two pictures' opacities, border colour and width.
    static QString looks(QQuickItem *cell)
    {
        // The border is a grouped property, reached as an object of its own. A plain unlit cell
        // reads "#000040 1/0 #010101 3"; an opacity caught halfway would show up as a fraction and
        // match nothing.
        QObject *border = cell->property("border").value<QObject *>();
        return QStringLiteral("%1 %2/%3 %4 %5")
            .arg(colourOf(cell->property("color")))
            .arg(part(cell, "normalPicture")->opacity())
            .arg(part(cell, "flashPicture")->opacity())
            .arg(colourOf(border->property("color")))
            .arg(border->property("width").toInt());
    }

private slots:
    // Runs before every test function and data row, so the messages of one case are not charged to
    // another.
    void init() { m_guard = std::make_unique<QmlMessageGuard>(); }
    void cleanup()
    {
        // The screen goes first so that messages from its teardown reach the guard. The guard is
        // released before the check, since a failing QVERIFY2 returns at once.
        m_screen.reset();
        const QString report = m_guard->takeReport();
        m_guard.reset();
        QVERIFY2(report.isEmpty(), qPrintable(report));
    }

    void loadsAndTakesTheStyling();
    void cellStates_data();
    void cellStates();
    void showMarkOutlastsTheUnflash();
    void idsThatNameNoCell();
    void clicksByState_data();
    void clicksByState();
    void progress();
    void beforeInit();
    void cellGeometry_data();
    void cellGeometry();
};

void TestCalibrationWindow::loadsAndTakesTheStyling()
{
    QVERIFY(open());
    QCOMPARE(m_screen->root()->objectName(), QStringLiteral("calibrationwindow"));
    QCOMPARE(cells().size(), 16);
    // Tests both the number range and the order: position and buttonId have to agree for all 16.
    for (int id = 0; id < 16; ++id)
        QCOMPARE(cells().at(id)->property("buttonId").toInt(), id);
    QVERIFY(m_screen->find(QStringLiteral("dialog")));
    QVERIFY(m_screen->find(QStringLiteral("dialogwithbuttons")));
    QVERIFY(!m_screen->find(QStringLiteral("exitbutton")));
    QVERIFY(!m_screen->find(QStringLiteral("connectionbutton")));
    // The cell's border defaults are no colours: as texts they load (the guard fails on any warning).
    QCOMPARE(cells().first()->property("colorBorderShow").toString(), SHOW_BORDER);
    // A default scheme is enough here: the calls that follow are checked mainly by the guard,
    // which fails the test on a warning.
    WorkScheme scheme;
    GraphicalParamsUpdater::calibWin(scheme, m_screen->root());
    m_screen->call("setDialogBtnsText", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    m_screen->call("showDialogWithButtons", {QStringLiteral("Точность калибровки 60/60")});
    // The screen has no connection button, yet the call has to pass without a warning.
    m_screen->call("changeConnectionState", {-1});
    m_screen->call("hideDialog");
    m_screen->call("destroyDialog");
    // Gone for good: the dialog calls then do nothing.
    m_screen->call("showDialog", {QStringLiteral("x")});
    m_screen->call("showDialogWithButtons", {QStringLiteral("x")});
    // The dialog may go only when events are next processed, so this check waits; after that the
    // second dialog has to be gone as well.
    QTRY_VERIFY(!m_screen->find(QStringLiteral("dialog")));
    QVERIFY(!m_screen->find(QStringLiteral("dialogwithbuttons")));
}

void TestCalibrationWindow::cellStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("expected");
    const QString n = NORMAL_BACKGROUND, f = FLASH_BACKGROUND;
    // Builds the expected text in the format of looks(), so the two have to be changed together.
    // The row "shown" gives "#ffffff 1/0 #ff0000 7".
    auto row = [&](const char *name, int state, bool marked, const QString &bg, const char *pictures,
                   const QString &border, int width) {
        QTest::newRow(name) << state << marked
                            << QStringLiteral("%1 %2 %3 %4").arg(bg, QLatin1String(pictures), border).arg(width);
    };
    row("normal", 0, false, n, "1/0", NORMAL_BORDER, WIDTH);
    row("flash", 1, false, f, "0/1", FLASH_BORDER, WIDTH);
    row("disabled", 2, false, n, "1/0", DISABLED_BORDER, WIDTH);
    // Lit background but the normal picture: this is what separates a shown cell from a flashed
    // one. The border is the marked one even without the mark.
    row("shown", 3, false, f, "1/0", SHOW_BORDER, SHOW_WIDTH);
    // In the marked rows only the border differs from the unmarked ones; background and pictures
    // still follow the state.
    row("normal, marked", 0, true, n, "1/0", SHOW_BORDER, SHOW_WIDTH);
    row("flash, marked", 1, true, f, "0/1", SHOW_BORDER, SHOW_WIDTH);
    row("disabled, marked", 2, true, n, "1/0", SHOW_BORDER, SHOW_WIDTH);
    row("shown, marked", 3, true, f, "1/0", SHOW_BORDER, SHOW_WIDTH);
}

void TestCalibrationWindow::cellStates()
{
    QFETCH(int, state);
    QFETCH(bool, marked);
    QFETCH(QString, expected);
    QVERIFY(open());
    QQuickItem *c = cell(6);
    // The forced setter is used because setState would leave a disabled cell as it is.
    QmlScreen::call(c, "forcedSetState", {state});
    QmlScreen::call(c, "setMarked", {marked});
    QCOMPARE(looks(c), expected);
    QCOMPARE(c->property("buttonState").toInt(), state);
    QCOMPARE(c->property("state").toString(),
             QStringList({"NORMAL", "FLASH", "DISABLE", "SHOW"}).at(state));
    // A disabled cell keeps its state; any other takes the next.
    QmlScreen::call(c, "setState", {1});
    // State 2 stays 2, while 0, 1 and 3 all become 1.
    QCOMPARE(c->property("buttonState").toInt(), state == 2 ? 2 : 1);
    // The mark follows at once, and the setters apply the current state again.
    QmlScreen::call(c, "forcedSetState", {state});
    // Flipped and set back: a mark that left something behind in the look would show in the
    // comparison below.
    QmlScreen::call(c, "setMarked", {!marked});
    QmlScreen::call(c, "setMarked", {marked});
    m_screen->call("setButtonBorder", {NORMAL_BORDER, FLASH_BORDER, DISABLED_BORDER, SHOW_BORDER, WIDTH, SHOW_WIDTH});
    QCOMPARE(looks(c), expected);
}

void TestCalibrationWindow::showMarkOutlastsTheUnflash()
{
    QVERIFY(open());
    // Sets two things at once, state 3 and the mark; the steps below take the state away and check
    // that the mark stays.
    m_screen->call("showBtn", {5});
    QCOMPARE(looks(cell(5)), QStringLiteral("%1 1/0 %2 %3").arg(FLASH_BACKGROUND, SHOW_BORDER).arg(SHOW_WIDTH));
    m_screen->call("unFlashAllBtns");
    QCOMPARE(cell(5)->property("buttonState").toInt(), 0);
    // Back in the normal state, the target keeps the show border through its flashing.
    QCOMPARE(looks(cell(5)), QStringLiteral("%1 1/0 %2 %3").arg(NORMAL_BACKGROUND, SHOW_BORDER).arg(SHOW_WIDTH));
    m_screen->call("flashBtn", {5});
    QCOMPARE(looks(cell(5)), QStringLiteral("%1 0/1 %2 %3").arg(FLASH_BACKGROUND, SHOW_BORDER).arg(SHOW_WIDTH));
    m_screen->call("unFlashAllBtns");
    // Marking another cell is what ends the first one's mark: cell 5 returns to the normal border
    // and width, and cell 7 has the mark now.
    m_screen->call("showBtn", {7});
    QCOMPARE(looks(cell(5)), QStringLiteral("%1 1/0 %2 %3").arg(NORMAL_BACKGROUND, NORMAL_BORDER).arg(WIDTH));
    QCOMPARE(cell(7)->property("buttonState").toInt(), 3);
    QVERIFY(cell(7)->property("marked").toBool());
}

void TestCalibrationWindow::idsThatNameNoCell()
{
    QVERIFY(open());
    // One cell is marked beforehand, so that an unknown id that cleared or moved the mark would
    // change the snapshot.
    m_screen->call("showBtn", {3});
    // Takes the picture sources along with the looks, because setBtn and setBtn2 could change a
    // source without changing colours or opacities.
    auto snapshot = [&] {
        QStringList list;
        for (QQuickItem *c : cells())
            list << looks(c) + part(c, "normalPicture")->property("source").toString()
                        + part(c, "flashPicture")->property("source").toString();
        return list;
    };
    const QStringList before = snapshot();
    // 16 is the first id past the last cell, 17 lies beyond it and -1 below the first.
    for (int id : {16, 17, -1}) {
        m_screen->call("setBtn2", {id, QString(), QStringLiteral("qrc:/PICTURES/memory/F_1_1.svg"),
                                   QStringLiteral("qrc:/PICTURES/memory/F_1_2.svg"), 1});
        m_screen->call("setBtn", {id, QString(), QStringLiteral("qrc:/PICTURES/memory/F_1_1.svg"), 1});
        // The mark stays where it was.
        m_screen->call("showBtn", {id});
        m_screen->call("flashBtn", {id});
    }
    QCOMPARE(snapshot(), before);
    QVERIFY(cell(3)->property("marked").toBool());
    // Cell 15 takes them.
    m_screen->call("setBtn2", {15, QString(), QStringLiteral("qrc:/PICTURES/memory/F_1_1.svg"),
                               QStringLiteral("qrc:/PICTURES/memory/F_1_2.svg"), 0});
    // The first path goes to the normal picture and the second to the flash picture; a swap would
    // fail here.
    QCOMPARE(part(cell(15), "normalPicture")->property("source").toString(),
             QStringLiteral("qrc:/PICTURES/memory/F_1_1.svg"));
    QCOMPARE(part(cell(15), "flashPicture")->property("source").toString(),
             QStringLiteral("qrc:/PICTURES/memory/F_1_2.svg"));
}

void TestCalibrationWindow::clicksByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<bool>("emitted");
    // Normal and flashed cells take clicks, disabled and shown ones do not; setForcedClickable
    // opens a shown cell. A disabled cell with the force set is not covered.
    QTest::newRow("normal") << 0 << false << true;
    QTest::newRow("flashed") << 1 << false << true;
    QTest::newRow("disabled") << 2 << false << false;
    QTest::newRow("shown") << 3 << false << false;
    QTest::newRow("shown, forced clickable") << 3 << true << true;
}

void TestCalibrationWindow::clicksByState()
{
    QFETCH(int, state);
    QFETCH(bool, forced);
    QFETCH(bool, emitted);
    QVERIFY(open());
    // The signal is declared in QML and has no C++ member to point to, hence the string form.
    QSignalSpy clicked(m_screen->root(), SIGNAL(buttonClicked(int)));
    QQuickItem *c = cell(9);
    QmlScreen::call(c, "forcedSetState", {state});
    QmlScreen::call(c, "setForcedClickable", {forced});
    m_screen->click(c);
    if (emitted) {
        QCOMPARE(clicked.size(), 1);
        // The signal carries the cell's id, not just the fact of a click.
        QCOMPARE(clicked.first().first().toInt(), 9);
    } else {
        QCOMPARE(clicked.size(), 0);
    }
}

void TestCalibrationWindow::progress()
{
    QVERIFY(open(QSize(960, 540)));
    QQuickItem *bar = m_screen->find(QStringLiteral("progressBar"));
    QQuickItem *fill = m_screen->find(QStringLiteral("progressFill"));
    QVERIFY(bar && fill);
    QCOMPARE(bar->height(), 5.0);
    QCOMPARE(bar->width(), 960.0);
    QCOMPARE(fill->width(), 0.0);
    // The value is a percentage of the window's width: 85 gives 816 of 960 pixels.
    m_screen->call("setProgress", {85});
    QCOMPARE(fill->width(), 960.0 * 0.85);
    m_screen->call("setProgress", {100});
    QCOMPARE(fill->width(), 960.0);
}

void TestCalibrationWindow::beforeInit()
{
    QVERIFY(open(QSize(1920, 1080), false));
    // The cells are made by init, so here every call below finds nothing to act on and must
    // neither fail nor warn.
    QVERIFY(cells().isEmpty());
    for (const char *f : {"unFlashAllBtns", "hideDialog"})
        m_screen->call(f);
    m_screen->call("showDialog", {QStringLiteral("СТАРТ ЧЕРЕЗ 6")});
    m_screen->call("showDialogWithButtons", {QStringLiteral("x")});
    m_screen->call("setBtn2", {0, QString(), QString(), QString(), 0});
    m_screen->call("showBtn", {0});
    // showDialog before init must not bring a dialog into being either.
    QVERIFY(!m_screen->find(QStringLiteral("dialog")));
}

void TestCalibrationWindow::cellGeometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("960 x 540") << QSize(960, 540);
}

void TestCalibrationWindow::cellGeometry()
{
    QFETCH(QSize, size);
    QVERIFY(open(size));
    // One factor for each axis, as the layout follows width and height separately.
    const double kx = size.width() / 1920.0;
    const double ky = size.height() / 1080.0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Ids run row by row, four to a row: row 2, column 1 is cell 9.
            QQuickItem *c = cell(4 * i + j);
            const QPointF topLeft = c->mapToScene(QPointF(0, 0));
            const QPointF bottomRight = c->mapToScene(QPointF(c->width(), c->height()));
            // Columns are 414 design pixels apart and rows 246. Cell 15 starts at (1506, 834),
            // which at 960 x 540 becomes (753, 417) with a side of 75.
            QCOMPARE(topLeft, QPointF((264 + 414 * j) * kx, (96 + 246 * i) * ky));
            QCOMPARE(bottomRight - topLeft, QPointF(150 * kx, 150 * ky));
        }
    }
}

QTEST_MAIN(TestCalibrationWindow)
#include "tst_calibrationwindow.moc"
