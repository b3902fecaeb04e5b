// The contract every screen root offers the hub, as the shared root type implements it: cells by
// id, the created parts, calls after the parts are gone, and the short styling forms.
#include "qmlmessageguard.h"
#include "qmlscreen.h"

#include <QtTest>

namespace {

// Cell ids 5, 5, 7, 9: two cells share an id so the first one must win. The screen overrides the
// full border form, which the short form must reach.
const QByteArray HOST = R"(
import QtQuick 2.12
ScreenBase {
    property var borderCalls: []
    function createButtons() {
        createButton(5, 100, 100, 110, 110)
        createButton(5, 300, 100, 110, 110)
        createButton(7, 500, 100, 110, 110)
        createButton(9, 700, 100, 110, 110)
    }
    function setButtonBorder(n, f, d, s, w, ws) {
        borderCalls.push([n, f, d, s, w, ws].join(","))
        forEachCell(function(cell) { cell.setBorder(n, f, d, s, w, ws) })
    }
}
)";

// Drops three of the parts by flag and defines no createButtons, so the root type has to load and
// init without cells as well. The dialog has no flag here and is still expected.
const QByteArray BARE = R"(
import QtQuick 2.12
ScreenBase {
    hasUnreadnotification: false
    hasConnectionButton: false
    hasExitButton: false
}
)";

} // namespace

// Qt Test runs init() and cleanup() around each test function, so each one starts from a fresh
// screen with ids 5, 5, 7, 9 and may renumber cells or destroy parts freely.
class TestScreenBase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void partsCreatedByInit();
    void optionalPartsLeftOut();
    void idsWithoutCell();
    void firstCellWins();
    void enableAllRenumbers();
    void buttonIsEnabled();
    void callsAfterDestroy();
    void shortStylingForms();
    void keysReachTheHub();

private:
    QList<QQuickItem *> cells() const;
    // The number a cell reports through getState. Cells no call has touched are checked through
    // their state property instead, which reads "INIT".
    int state(QQuickItem *cell) const { return QmlScreen::call(cell, "getState").toInt(); }

    // Declared before the screen, so the members' own destruction also removes the screen first,
    // the same order cleanup() uses.
    QScopedPointer<QmlMessageGuard> m_guard;
    QScopedPointer<QmlScreen> m_screen;
};

void TestScreenBase::init()
{
    // The guard has to exist before the screen, so that it is already there for messages raised
    // while the document loads and while its init runs.
    m_guard.reset(new QmlMessageGuard);
    m_screen.reset(new QmlScreen(HOST, QUrl("qrc:/QML/tst_screenbase_host.qml")));
    QVERIFY2(m_screen->isReady(), qPrintable(m_screen->errorString()));
    m_screen->call("init");
}

void TestScreenBase::cleanup()
{
    // The screen goes while the guard is still there, so messages raised by tearing down the
    // document count too.
    m_screen.reset();
    const QString report = m_guard->takeReport();
    m_guard.reset();
    // Checked last because QVERIFY2 returns on failure. By now the report is a copy and the guard
    // is already gone.
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

// Looks at the root's direct children only, so the cells of a dialog are not picked up. The tests
// index the list in the order of createButtons: 0 and 1 have id 5, 2 has id 7 and 3 has id 9.
QList<QQuickItem *> TestScreenBase::cells() const
{
    QList<QQuickItem *> list;
    for (QQuickItem *item : m_screen->root()->childItems())
        if (item->objectName() == QLatin1String("button"))
            list << item;
    return list;
}

void TestScreenBase::partsCreatedByInit()
{
    QCOMPARE(cells().size(), 4);
    for (const char *name : {"dialog", "unreadnotification", "connectionbutton", "exitbutton"}) {
        // Each part has to be reachable in two ways, through the root property of its name and as
        // a child item with the same object name.
        QObject *part = m_screen->root()->property(name).value<QObject *>();
        QVERIFY2(part, name);
        QCOMPARE(part->objectName(), QString(name));
        QCOMPARE(qobject_cast<QQuickItem *>(part)->parentItem(), m_screen->root());
    }
    // The host does not ask for this part. The conversion gives null both for a null property and
    // for one that is not there.
    QVERIFY(!m_screen->root()->property("dialogwithbuttons").value<QObject *>());
    QVERIFY(!m_screen->find("dialog")->isVisible());
    QVERIFY(!m_screen->find("unreadnotification")->isVisible());
    QCOMPARE(m_screen->root()->property("buttonrc").toString(), QString("qrc:/QML/button.qml"));
}

void TestScreenBase::optionalPartsLeftOut()
{
    // A second screen beside the one from init(). It is destroyed when this function returns,
    // before cleanup() takes the report.
    QmlScreen bare(BARE, QUrl("qrc:/QML/tst_screenbase_bare.qml"));
    QVERIFY2(bare.isReady(), qPrintable(bare.errorString()));
    bare.call("init");
    QVERIFY(bare.find("dialog"));
    for (const char *name : {"unreadnotification", "connectionbutton", "exitbutton"}) {
        QVERIFY2(!bare.find(name), name);
        QVERIFY(!bare.root()->property(name).value<QObject *>());
    }
    // Nothing is compared after these calls. Using a null part in QML raises a TypeError warning,
    // so the check is the guard's report in cleanup().
    bare.call("showUnreadnotification", {"x"});
    bare.call("hideUnreadnotification");
    bare.call("setUnreadnotificationTextColor", {"#FFFFFF"});
    bare.call("changeConnectionState", {2});
    bare.call("destroyUnreadnotification");
}

void TestScreenBase::idsWithoutCell()
{
    // No cell has id 42. The calls must neither raise a warning nor fall back to some other cell,
    // which the loop at the end checks.
    for (const char *fn : {"flashBtn", "unFlashBtn", "showBtn", "disableBtn"})
        m_screen->call(fn, {42});
    m_screen->call("setButtonVisible", {42, false});
    m_screen->call("setButtonSpecialTextSz", {42, 10, 10, 10});
    QCOMPARE(m_screen->call("findBtnById", {42}).toInt(), -1);
    QCOMPARE(m_screen->call("buttonIsEnabled", {42}).toBool(), false);
    for (QQuickItem *cell : cells()) {
        QCOMPARE(cell->property("state").toString(), QString("INIT"));
        QVERIFY(cell->isVisible());
    }
}

void TestScreenBase::firstCellWins()
{
    const QList<QQuickItem *> list = cells();
    // The result is a position among all of the root's child items, parts included, so it is
    // neither the id nor the position in cells().
    QCOMPARE(m_screen->call("findBtnById", {5}).toInt(), m_screen->root()->childItems().indexOf(list.at(0)));
    QCOMPARE(m_screen->call("findBtnById", {9}).toInt(), m_screen->root()->childItems().indexOf(list.at(3)));
    // Only the first of the two cells with id 5 may change. The states checked from here on are 0
    // after unflashing, 1 flashing, 2 disabled and 3 shown.
    m_screen->call("flashBtn", {5});
    QCOMPARE(state(list.at(0)), 1);
    QCOMPARE(list.at(1)->property("state").toString(), QString("INIT"));
    m_screen->call("showBtn", {7});
    QCOMPARE(state(list.at(2)), 3);
    m_screen->call("disableBtn", {9});
    QCOMPARE(state(list.at(3)), 2);
    m_screen->call("unFlashBtn", {5});
    QCOMPARE(state(list.at(0)), 0);
    // unFlashAllBtns is setState(0): a disabled cell stays disabled.
    m_screen->call("flashBtn", {5});
    // Cell 7 is in state 3 rather than flashing, and it returns to 0 as well.
    m_screen->call("unFlashAllBtns");
    QCOMPARE(state(list.at(0)), 0);
    QCOMPARE(state(list.at(2)), 0);
    QCOMPARE(state(list.at(3)), 2);
}

void TestScreenBase::enableAllRenumbers()
{
    m_screen->call("disableBtn", {9});
    m_screen->call("flashBtn", {7});
    // Taken before enableAllBtn and checked after it, so the same items must survive the call with
    // new ids.
    const QList<QQuickItem *> list = cells();
    QmlScreen::call(list.at(1), "setMarked", {true});
    // Replaces the ids 5, 5, 7, 9 by 0, 1, 2, 3 and brings even the disabled cell back to 0. Code
    // that still holds an old id no longer reaches its cell afterwards.
    m_screen->call("enableAllBtn");
    for (int i = 0; i < list.size(); ++i) {
        QCOMPARE(list.at(i)->property("buttonId").toInt(), i);
        QCOMPARE(state(list.at(i)), 0);
    }
    m_screen->call("unMarkAllBtns");
    QCOMPARE(list.at(1)->property("marked").toBool(), false);
}

void TestScreenBase::buttonIsEnabled()
{
    // A cell counts as enabled when it is visible and not disabled. The untouched state and the
    // shown state 3 both qualify.
    QCOMPARE(m_screen->call("buttonIsEnabled", {7}).toBool(), true);
    m_screen->call("setButtonVisible", {7, false});
    QCOMPARE(m_screen->call("buttonIsEnabled", {7}).toBool(), false);
    m_screen->call("setButtonVisible", {7, true});
    QCOMPARE(m_screen->call("buttonIsEnabled", {7}).toBool(), true);
    m_screen->call("disableBtn", {7});
    QCOMPARE(m_screen->call("buttonIsEnabled", {7}).toBool(), false);
    m_screen->call("showBtn", {9});
    QCOMPARE(m_screen->call("buttonIsEnabled", {9}).toBool(), true);
}

void TestScreenBase::callsAfterDestroy()
{
    // Both parts are on screen when they are destroyed, so dialogIsDisplayed has to turn false
    // without a hideDialog before it.
    m_screen->call("showDialog", {"Тревога!!!"});
    m_screen->call("showUnreadnotification", {"Новое сообщение"});
    m_screen->call("destroyDialog");
    m_screen->call("destroyUnreadnotification");
    QCOMPARE(m_screen->call("dialogIsDisplayed").toBool(), false);
    // From here each call meets a part that is already destroyed, including a second destroy. The
    // guard reports any warning.
    m_screen->call("showDialog", {"again"});
    m_screen->call("hideDialog");
    m_screen->call("setDialogTextColor", {"#FFFFFF"});
    m_screen->call("showUnreadnotification", {"again"});
    m_screen->call("hideUnreadnotification");
    m_screen->call("setUnreadnotificationTextColor", {"#FFFFFF"});
    m_screen->call("destroyDialog");
    m_screen->call("destroyUnreadnotification");
    QCOMPARE(m_screen->call("dialogIsDisplayed").toBool(), false);
    // QML's destroy() deletes the object later, from the event loop, so the item can outlive the
    // call and the test has to wait for it.
    QTRY_VERIFY(!m_screen->find("dialog"));
    QVERIFY(!m_screen->find("unreadnotification"));
}

void TestScreenBase::shortStylingForms()
{
    // With one argument only the window colour is set. The form with three also sets the
    // background and text colour of the text window.
    m_screen->call("setWindowParams", {"#0A0B0C"});
    QCOMPARE(m_screen->root()->property("color").value<QColor>(), QColor("#0A0B0C"));
    m_screen->call("setWindowParams", {"#111111", "#222222", "#333333"});
    QCOMPARE(m_screen->root()->property("color").value<QColor>(), QColor("#111111"));
    QCOMPARE(m_screen->root()->property("textWindowBackground").toString(), QString("#222222"));
    QCOMPARE(m_screen->root()->property("textWindowTextColor").toString(), QString("#333333"));

    m_screen->call("setButtonBackground", {"#010101", "#020202", "#030303"});
    QCOMPARE(cells().at(2)->property("colorDisable").toString(), QString("#030303"));
    // The fourth colour goes to the root's text window border and not to the cells.
    m_screen->call("setButtonBackground", {"#040404", "#050505", "#060606", "#070707"});
    QCOMPARE(cells().at(2)->property("colorNormal").toString(), QString("#040404"));
    QCOMPARE(m_screen->root()->property("textWindowBorderColor").toString(), QString("#070707"));

    // The four-argument border reaches the screen's own full form, the flash colour and the
    // width also serving the shown state.
    m_screen->call("setButtonBorder", {"#101010", "#111111", "#121212", 3});
    m_screen->call("setButtonBorder", {"#101010", "#111111", "#121212", "#131313", 3, 6});
    // One entry per call, in call order, so the short form must pass through the override exactly
    // once with its missing values filled in.
    QCOMPARE(m_screen->root()->property("borderCalls").toStringList(),
             QStringList({"#101010,#111111,#121212,#111111,3,3", "#101010,#111111,#121212,#131313,3,6"}));
    // The cells keep the values of the later, full call: #131313 and 6, where the short form had
    // given #111111 and 3.
    QCOMPARE(cells().at(0)->property("colorBorderShow").toString(), QString("#131313"));
    QCOMPARE(cells().at(0)->property("borderWidthShow").toInt(), 6);

    // Size 22 goes to the cells in general, then 40 to id 7 alone. The first cell keeping 22 shows
    // that the special size does not spread.
    m_screen->call("setButtonTextSz", {22, 11, 12});
    m_screen->call("setButtonSpecialTextSz", {7, 40, 11, 12});
    QCOMPARE(cells().at(0)->findChild<QObject *>("caption")->property("font").value<QFont>().pointSize(), 22);
    QCOMPARE(cells().at(2)->findChild<QObject *>("caption")->property("font").value<QFont>().pointSize(), 40);
    m_screen->call("setButtonImageOpacity", {0.4});
    QCOMPARE(cells().at(3)->property("buttonImageOverlayOpacity").toDouble(), 0.4);
}

void TestScreenBase::keysReachTheHub()
{
    // Key events go to the focus item of an active window, so the window is shown, activated and
    // waited for before the root takes focus.
    QVERIFY(m_screen->show());
    m_screen->window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_screen->window()));
    m_screen->root()->forceActiveFocus();
    // The signal is declared in QML and has no C++ member to point to, hence the string form.
    QSignalSpy keys(m_screen->root(), SIGNAL(keyClicked(int)));
    QTest::keyClick(m_screen->window(), Qt::Key_Space);
    // keyClick sends a press and a release, so a count of 1 also shows that the release does not
    // emit keyClicked again.
    QCOMPARE(keys.count(), 1);
    QCOMPARE(keys.at(0).at(0).toInt(), int(Qt::Key_Space));
}

QTEST_MAIN(TestScreenBase)
#include "tst_screenbase.moc"
