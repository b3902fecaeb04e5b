// The contacts and history documents offscreen: the cell's counter, arrows and names taken as typed,
// and the list functions of the history screen with the index they announce.
#include <QQmlContext>
#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

#include "qmlmessageguard.h"
#include "qmlscreen.h"

namespace {

// The list screens' cells have their own object name; the screen finds them itself.
QQuickItem *cellOf(const QmlScreen &screen, int id)
{
    // The QML function returns its item wrapped in a QVariant. A result that is not an item
    // becomes null here.
    return qobject_cast<QQuickItem *>(qvariant_cast<QObject *>(screen.call("cellById", {id})));
}

} // namespace

// Each test loads its own document, stops if it is not ready, and calls the document's init before
// it touches a cell. State set in one test therefore cannot reach the next.
class TestListScreens : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each data row too, giving every row a guard of its own.
    void init() { m_guard.reset(new QmlMessageGuard); }
    void cleanup();

    void counter_data();
    void counter();
    void controlCells();
    void nameShownAsTyped();
    void disabledCellKeepsItsState();
    void listFunctions();

private:
    QScopedPointer<QmlMessageGuard> m_guard;
};

// Take the report first, since it needs the live guard, then drop the guard, then check: a failing
// QVERIFY2 leaves the function immediately.
void TestListScreens::cleanup()
{
    const QString report = m_guard->takeReport();
    m_guard.reset();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

// Only -1 stands for the "!" mark; 0 and anything lower hide the counter, and positive counts
// appear as digits. The text is not compared in rows where the counter is hidden.
void TestListScreens::counter_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");
    QTest::newRow("open chat") << -1 << true << "!";
    QTest::newRow("none") << 0 << false << "";
    QTest::newRow("below -1") << -3 << false << "";
    QTest::newRow("one") << 1 << true << "1";
    QTest::newRow("many") << 42 << true << "42";
}

void TestListScreens::counter()
{
    QFETCH(int, count);
    QFETCH(bool, visible);
    QFETCH(QString, text);
    QmlScreen screen(QUrl("qrc:/QML/contactswindow.qml"));
    QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
    screen.call("init");
    // The arguments are cell, shown, kind, state, name and picture. The cell has to be shown
    // first, because isVisible on the counter also depends on its parents.
    screen.call("setButton", {3, true, 0, 0, "Анна", "qrc:/PICTURES/unknown_contact.svg"});
    screen.call("setUnreadedMessagesCount", {3, count});
    QQuickItem *cell = cellOf(screen, 3);
    QVERIFY(cell);
    QQuickItem *counter = cell->findChild<QQuickItem *>("counter");
    QVERIFY(counter);
    QCOMPARE(counter->isVisible(), visible);
    if (visible)
        QCOMPARE(cell->findChild<QQuickItem *>("counterText")->property("text").toString(), text);
    // Has to hide the counter in the visible rows and leave it hidden in the others.
    screen.call("clearAllUnreadedMessages");
    QVERIFY(!counter->isVisible());
}

void TestListScreens::controlCells()
{
    QmlScreen screen(QUrl("qrc:/QML/contactswindow.qml"));
    QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
    screen.call("init");
    // 18 cells in 3 rows of 6, all hidden until a page is drawn.
    for (int id = 0; id < 18; ++id) {
        QQuickItem *cell = cellOf(screen, id);
        QVERIFY(cell);
        QVERIFY(!cell->isVisible());
        // Column is id % 6 and row is id / 6 in integer division: cell 8 is column 2, row 1, so x
        // = 215 + 530 = 745 and y = 185 + 265 = 450.
        QCOMPARE(cell->x(), 215.0 + 265 * (id % 6));
        QCOMPARE(cell->y(), 185.0 + 265 * (id / 6));
    }
    // Kind and expected picture for cells 5, 11 and 17, the last column from top to bottom. The
    // kind selects the arrow, as the call below passes only a blank for the picture.
    const QList<QPair<int, QString>> controls{{1, "qrc:/PICTURES/arrow_vertical_top.svg"},
                                              {3, "qrc:/PICTURES/arrow_horizontal_right.svg"},
                                              {2, "qrc:/PICTURES/arrow_vertical_bottom.svg"}};
    const int ids[] = {5, 11, 17};
    for (int i = 0; i < 3; ++i) {
        // Only cell 5 gets state 2, the disabled one; buttonIsEnabled is checked against it and
        // cell 11 at the end.
        screen.call("setButton", {ids[i], true, controls[i].first, i == 0 ? 2 : 0, " ", " "});
        QQuickItem *cell = cellOf(screen, ids[i]);
        QVERIFY(cell->isVisible());
        QCOMPARE(cell->findChild<QQuickItem *>("picture")->property("source").toUrl(), QUrl(controls[i].second));
        // The blank name passed in is shown as an empty string.
        QCOMPARE(cell->findChild<QQuickItem *>("name")->property("text").toString(), QString());
        QCOMPARE(QmlScreen::call(cell, "getState").toInt(), i == 0 ? 2 : 0);
    }
    // An empty cell is hidden.
    screen.call("setButton", {4, false, 4, 0, " ", " "});
    QVERIFY(!cellOf(screen, 4)->isVisible());
    QCOMPARE(screen.call("buttonIsEnabled", {5}).toBool(), false);
    QCOMPARE(screen.call("buttonIsEnabled", {11}).toBool(), true);
}

void TestListScreens::nameShownAsTyped()
{
    QmlScreen screen(QUrl("qrc:/QML/contactswindow.qml"));
    QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
    screen.call("init");
    screen.call("setButton", {0, true, 0, 0, "<b>Bold</b> & Co", ""});
    QQuickItem *name = cellOf(screen, 0)->findChild<QQuickItem *>("name");
    QCOMPARE(name->property("text").toString(), QStringLiteral("<b>Bold</b> & Co"));
    // The text property returns the markup unchanged in any format, so comparing the text alone
    // would not show whether the tags are drawn as typed.
    QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
    // No picture given: the empty picture stands in.
    QCOMPARE(cellOf(screen, 0)->findChild<QQuickItem *>("picture")->property("source").toUrl(),
             QUrl("qrc:/PICTURES/empty.svg"));
}

void TestListScreens::disabledCellKeepsItsState()
{
    QmlScreen screen(QUrl("qrc:/QML/contactswindow.qml"));
    QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
    screen.call("init");
    screen.call("setButton", {17, true, 2, 2, " ", " "});
    // Flashing and clearing the flash must bring the cell back to state 2, not to the normal state
    // 0, or a disabled arrow would look usable afterwards.
    screen.call("flashBtn", {17});
    screen.call("unFlashAllBtns");
    QCOMPARE(QmlScreen::call(cellOf(screen, 17), "getState").toInt(), 2);
    // A new page decides the state again.
    screen.call("setButton", {17, true, 2, 0, " ", " "});
    QCOMPARE(QmlScreen::call(cellOf(screen, 17), "getState").toInt(), 0);
}

void TestListScreens::listFunctions()
{
    QmlScreen screen(QUrl("qrc:/QML/viewmessageswindow.qml"));
    QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("<b>(2026-01-01 10:00):</b> line %1").arg(i);
    QStringListModel model(lines);
    screen.engine()->rootContext()->setContextProperty("messagesHist", &model);
    screen.call("init");
    for (int id = 0; id < 6; ++id)
        QVERIFY(cellOf(screen, id));
    // The signal is declared in QML and has no C++ member to point to, hence the string form. The
    // spy has to exist before the first scroll call to record it.
    QSignalSpy scrolled(screen.root(), SIGNAL(newsListScrolled(int)));
    QQuickItem *list = screen.find("messagesList");
    QVERIFY(list);
    // Waits through the event loop, as the list may take up the model only after init has
    // returned.
    QTRY_COMPARE(list->property("count").toInt(), 30);

    screen.call("scrollList", {true});
    screen.call("scrollingListToItem", {4, 1});
    QCOMPARE(list->property("currentIndex").toInt(), 4);
    screen.call("scrollingListByItem", {false});
    screen.call("scrollingListByItem", {true});
    screen.call("scrollingListByItem", {true});
    screen.call("scrollingListToItem", {9, 0});
    QCOMPARE(list->property("currentIndex").toInt(), 9);
    QList<int> indices;
    for (const QList<QVariant> &args : qAsConst(scrolled))
        indices << args.at(0).toInt();
    // The 4 fits the jump to item 4; stepping with false goes on to 5, and stepping twice with
    // true goes back to 4 and 3. The jump to 9, whose second argument is 0, moves currentIndex but
    // adds no entry.
    QCOMPARE(indices, (QList<int>{4, 5, 4, 3}));
    // At the first item one back stays there.
    screen.call("scrollingListToItem", {0, 0});
    screen.call("scrollingListByItem", {true});
    // The last index recorded before these two calls was 3, so a 0 cannot be left over from the
    // earlier steps.
    QCOMPARE(scrolled.last().at(0).toInt(), 0);

    // The link cell follows the item in view, and takes the news picture.
    screen.call("setWriteButtonDisabled");
    // State 2 is disabled and 0 normal, as on the contacts page.
    QCOMPARE(QmlScreen::call(cellOf(screen, 1), "getState").toInt(), 2);
    screen.call("setWriteButtonEnabled");
    QCOMPARE(QmlScreen::call(cellOf(screen, 1), "getState").toInt(), 0);
    screen.call("setTextBtnText", {"", "Новостные\nленты", "Главный\nэкран"});
    // The captions are not matched to cells by their own index: entry 1 of the list goes to cell
    // 3.
    QCOMPARE(QmlScreen::call(cellOf(screen, 3), "getCaptionText").toString(), QStringLiteral("Новостные\nленты"));
    screen.call("setWindowParams", {"#112233", "#445566", "#778899"});
    // The list area takes the second of the three colours.
    QCOMPARE(screen.find("listArea")->property("color").value<QColor>(), QColor("#445566"));
}

QTEST_MAIN(TestListScreens)
#include "tst_listscreens.moc"
