// The administration program's two keyboard screens as it loads them from its own resources
// (offscreen, software scene graph): every call the calibration, the preview and the styling make,
// the states, marks and texts they leave, and where each part lies at two window sizes.
#include <QtTest>

#include <QQmlContext>
#include <QQuickWindow>
#include <QStringListModel>
#include <memory>

#include "graphicalparamsupdater.h"
#include "qmlmessageguard.h"
#include "qmlscreen.h"
#include "sectorgeometry.h"

namespace {

const QString CHAT = QStringLiteral("chatwindow.qml");
const QString PIE = QStringLiteral("chatpiewindow.qml");

} // namespace

using namespace SectorGeometry;

// Qt Test creates one instance for the whole run, so the fields carry over from row to row. init()
// and cleanup() return them to a known state around each data row, and open() may be called more
// than once within a row. The helpers ask the loaded root which screen it is, so one test body can
// serve both documents.
class TestAdminKeyboardScreens : public QObject
{
    Q_OBJECT

private:
    // Exists from init() to cleanup() of a single row and must outlive m_screen, so that messages
    // printed while a screen is torn down are still collected.
    std::unique_ptr<QmlMessageGuard> m_guard;
    std::unique_ptr<QmlScreen> m_screen;
    // The context property in messageRows() keeps a bare pointer to this model and takes no
    // ownership. The screen therefore has to be gone before the model is, which the reset in
    // cleanup() ensures.
    QStringListModel m_messages;

    // Loads the document, publishes the message rows, calls init unless told not to, shows it.
    bool open(const QString &document, const QSize &size = QSize(1920, 1080), bool init = true)
    {
        // Drops the old screen before the new one is built. With the assignment alone, make_unique
        // would construct the second screen while the first was still alive.
        m_screen.reset();
        m_screen = std::make_unique<QmlScreen>(QUrl(QStringLiteral("qrc:/QML/") + document), size);
        if (!m_screen->isReady()) {
            qWarning("%s", qPrintable(m_screen->errorString()));
            return false;
        }
        // With init set to false the document stays as it was loaded, without the parts that its
        // init function creates, such as the dialogs and the connection indicator.
        if (init)
            m_screen->call("init");
        return m_screen->show();
    }
    // Reads the loaded root, so it may be called only after open() has succeeded.
    // loadsAndTakesEveryStylingCall() pins the object names that this choice rests on.
    bool isPie() const { return m_screen->root()->objectName() == QLatin1String("chatpiewindow"); }
    // A cell of the chat screen or a sector of the sector screen by its id.
    QQuickItem *item(int id) const
    {
        if (!isPie())
            return m_screen->cell(id);
        // Sectors all share one object name, so they are told apart by their buttonId and not by
        // their place in the result list. An id that no sector has gives nullptr.
        for (QQuickItem *s : m_screen->root()->findChildren<QQuickItem *>(QStringLiteral("piePiece")))
            if (s->property("buttonId").toInt() == id)
                return s;
        return nullptr;
    }
    // The chat screen has 5 rows of 9 cells, with ids 0 to 44. The sector screen has ids 0 to 7,
    // one for each 45 degree step of the circle.
    int count() const { return isPie() ? 8 : 45; }
    // Snapshot indexed by id, so two lists can be compared as a whole. Each item is dereferenced
    // unchecked, so the chat screen needs its init call first: before that it has no cells.
    QList<int> states() const
    {
        QList<int> list;
        for (int i = 0; i < count(); ++i)
            list << item(i)->property("buttonState").toInt();
        return list;
    }
    // Returns the marked ids in ascending order. Comparing with a list of one id thus proves both
    // that this item is marked and that no other is.
    QList<int> marked() const
    {
        QList<int> list;
        for (int i = 0; i < count(); ++i)
            if (item(i)->property("marked").toBool())
                list << i;
        return list;
    }
    // Every styling setter with made-up values, in the applier's order.
    void styleEverything()
    {
        // The values are those of a default-constructed WorkScheme. A test can build another one
        // and compare the screen with it, as showMarksOnlyTheLast() does.
        WorkScheme scheme;
        if (isPie())
            GraphicalParamsUpdater::calibPieWin(scheme, m_screen->root());
        else
            GraphicalParamsUpdater::calibWin(scheme, m_screen->root());
    }
    // Has to run before the call that logs, and once per call of styleEverything() on the sector
    // screen: each registration covers one message, and Qt Test fails the test if that message
    // never comes.
    void expectSectorLogs()
    {
        QTest::ignoreMessage(QtDebugMsg, "setFlashImageForButtons doesn't support...");
    }

private slots:
    // Runs before each data row, not once per test function. The rows are emptied here because the
    // model outlives the screens and would otherwise carry the texts of messageRows() onward.
    void init()
    {
        m_guard = std::make_unique<QmlMessageGuard>();
        m_messages.setStringList({});
    }
    void cleanup()
    {
        // The screen goes first, while the guard is still collecting, so warnings from its
        // destruction end up in the report too.
        m_screen.reset();
        const QString report = m_guard->takeReport();
        m_guard.reset();
        // Kept last because QVERIFY2 returns from the function on failure. By then the guard has
        // already been released and cannot leak into the next row.
        QVERIFY2(report.isEmpty(), qPrintable(report));
    }

    void loadsAndTakesEveryStylingCall_data();
    void loadsAndTakesEveryStylingCall();
    void disabledStaysDisabled_data();
    void disabledStaysDisabled();
    void idsThatNameNothing_data();
    void idsThatNameNothing();
    void showMarksOnlyTheLast_data();
    void showMarksOnlyTheLast();
    void specialTextSize();
    void connectionIndicator_data();
    void connectionIndicator();
    void inputLine_data();
    void inputLine();
    void dialogButtonsUnflashed_data();
    void dialogButtonsUnflashed();
    void clicksByState_data();
    void clicksByState();
    void dialogsWithoutDialogs_data();
    void dialogsWithoutDialogs();
    void messageRows_data();
    void messageRows();
    void pictureThatFailsToLoad_data();
    void pictureThatFailsToLoad();
    void initCreatesTheParts_data();
    void initCreatesTheParts();
    void cellGeometry_data();
    void cellGeometry();
    void frameGeometry_data();
    void frameGeometry();
    void sectorGeometry_data();
    void sectorGeometry();
};

static void bothScreens()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("chat") << CHAT;
    QTest::newRow("sectors") << PIE;
}

void TestAdminKeyboardScreens::loadsAndTakesEveryStylingCall_data() { bothScreens(); }

void TestAdminKeyboardScreens::loadsAndTakesEveryStylingCall()
{
    QFETCH(QString, document);
    QVERIFY(open(document));
    const QMetaObject *meta = m_screen->root()->metaObject();
    // indexOfSignal matches the signature text exactly, without spaces or parameter names, and
    // gives -1 when there is no such signal. The spies in the other tests connect by these same
    // signatures.
    for (const char *signal : {"buttonClicked(int)", "keyClicked(int)", "keyReleaseClicked(int)"})
        QVERIFY2(meta->indexOfSignal(signal) >= 0, signal);
    // The expected name is the part of the file name before the first dot: "chatwindow.qml" gives
    // "chatwindow".
    QCOMPARE(m_screen->root()->objectName(), document.section(QLatin1Char('.'), 0, 0));
    // A function the root lacked would show as the toolkit's warning, which the guard fails on.
    if (document == PIE)
        expectSectorLogs();
    styleEverything();
    // The chat screen's own parts: no exit button, no unread notice.
    QVERIFY(!m_screen->find(QStringLiteral("exitbutton")));
    QVERIFY(!m_screen->find(QStringLiteral("unreadnotification")));
}

void TestAdminKeyboardScreens::disabledStaysDisabled_data() { bothScreens(); }

void TestAdminKeyboardScreens::disabledStaysDisabled()
{
    QFETCH(QString, document);
    QVERIFY(open(document));
    // Chat id 36 is row 4, column 0, so it is one of the wide cells of the first column (36 / 9 =
    // 4, 36 % 9 = 0).
    const int id = document == CHAT ? 36 : 5;
    m_screen->call("setBtn", {id, QStringLiteral("Ы"), QString(), 2});
    QCOMPARE(item(id)->property("buttonState").toInt(), 2);
    // Each step is a call that would otherwise change the state. They run in turn on the same
    // item, so the later ones also act after the styling has been applied. Even setBtn with state
    // 0 must leave the item at 2.
    const QList<std::function<void()>> steps{
        [&] { m_screen->call("flashBtn", {id}); },
        [&] { m_screen->call("unFlashAllBtns"); },
        [&] { m_screen->call("showBtn", {id}); },
        [&] { m_screen->call("setBtn", {id, QStringLiteral("Ы"), QString(), 0}); },
        [&] {
            if (document == PIE)
                expectSectorLogs();
            styleEverything();
        },
        [&] { m_screen->call("flashBtn", {id}); },
    };
    for (int i = 0; i < steps.size(); ++i) {
        steps.at(i)();
        // The message is the index of the step, which tells the calls apart when one fails: 0 is
        // the first flashBtn, 5 the one after the styling.
        QVERIFY2(item(id)->property("buttonState").toInt() == 2, qPrintable(QString::number(i)));
    }
}

void TestAdminKeyboardScreens::idsThatNameNothing_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("id");
    // The ids tested are the nearest ones on either side of the valid ranges, 0 to 44 for cells
    // and 0 to 7 for sectors.
    QTest::newRow("chat -1") << CHAT << -1;
    QTest::newRow("chat 45") << CHAT << 45;
    QTest::newRow("sectors -1") << PIE << -1;
    QTest::newRow("sectors 8") << PIE << 8;
}

void TestAdminKeyboardScreens::idsThatNameNothing()
{
    QFETCH(QString, document);
    QFETCH(int, id);
    QVERIFY(open(document));
    // Puts one item into a state and mark of its own first. Otherwise a call that wrongly cleared
    // everything would leave the screen looking untouched.
    m_screen->call("showBtn", {2});
    const QList<int> before = states();
    const QPointF position = item(0)->position();
    m_screen->call("flashBtn", {id});
    m_screen->call("showBtn", {id});
    m_screen->call("setBtn", {id, QStringLiteral("x"), QString(), 1});
    QTest::qWait(100); // a slide, had one started, would be over
    // State 1 or 3 on any item would show here if one of the calls had wrapped or clamped the id
    // to a real one.
    QCOMPARE(states(), before);
    QCOMPARE(marked(), QList<int>{2});
    QCOMPARE(item(0)->position(), position);
}

void TestAdminKeyboardScreens::showMarksOnlyTheLast_data() { bothScreens(); }

void TestAdminKeyboardScreens::showMarksOnlyTheLast()
{
    QFETCH(QString, document);
    QVERIFY(open(document));
    if (document == PIE)
        expectSectorLogs();
    styleEverything(); // a show border of width 4 in the scheme's show colour
    m_screen->call("showBtn", {3});
    m_screen->call("showBtn", {5});
    // The second showBtn has to take the mark away from item 3, not just add one to item 5.
    QCOMPARE(marked(), QList<int>{5});
    QCOMPARE(item(5)->property("buttonState").toInt(), 3);
    // The mark keeps its border whatever the state.
    WorkScheme scheme;
    const QColor show = QColor(scheme.colors.colors[16]);
    // Item 5 starts in state 3 and goes through 1 and 0 back to 3, each reached by the call that
    // produces it. The border is checked after every change, so a state that repainted it in its
    // own colour or width would be caught.
    for (const int state : {1, 0, 3}) {
        if (state == 1)
            m_screen->call("flashBtn", {5});
        else if (state == 0)
            m_screen->call("unFlashAllBtns");
        else
            m_screen->call("showBtn", {5});
        QCOMPARE(item(5)->property("buttonState").toInt(), state);
        if (document == CHAT) {
            // A rectangle's border is a grouped property, which C++ sees as a separate object,
            // hence the two-step read. The sector offers its outline as the plain properties
            // strokeColour and lineWidth instead.
            QCOMPARE(QColor(item(5)->property("border").value<QObject *>()->property("color").value<QColor>()), show);
            QCOMPARE(item(5)->property("border").value<QObject *>()->property("width").toInt(), scheme.shownBorderWidth);
        } else {
            QCOMPARE(QColor(item(5)->property("strokeColour").toString()), show);
            QCOMPARE(item(5)->property("lineWidth").toInt(), scheme.shownBorderWidth);
        }
    }
}

void TestAdminKeyboardScreens::specialTextSize()
{
    QVERIFY(open(CHAT));
    const auto size = [this](int id) {
        return m_screen->cell(id)->findChild<QQuickItem *>(QStringLiteral("caption"))->property("font").value<QFont>().pointSize();
    };
    // The sizes are recorded from the screen and not written down here, so the test holds whatever
    // sizes the cells start with.
    QList<int> before;
    for (int i = 0; i < 45; ++i)
        before << size(i);
    m_screen->call("setButtonSpecialTextSz", {9, 40, 1, 1});
    // Goes through all 45 cells, because the call must change number 9 to 40 and leave its
    // neighbours alone.
    for (int i = 0; i < 45; ++i)
        QCOMPARE(size(i), i == 9 ? 40 : before.at(i));

    // open() discards the chat screen here, and from this point item() looks up sectors.
    QVERIFY(open(PIE));
    const auto pieSize = [this](int id) { return item(id)->property("captionPointSize").toReal(); };
    QList<qreal> pieBefore;
    for (int i = 0; i < 8; ++i)
        pieBefore << pieSize(i);
    // On the sector screen the call only logs this text, and no caption changes size. The message
    // must be registered before the call.
    QTest::ignoreMessage(QtDebugMsg, "setButtonSpecialTextSz doesn't support...");
    m_screen->call("setButtonSpecialTextSz", {9, 40, 1, 1});
    for (int i = 0; i < 8; ++i)
        QCOMPARE(pieSize(i), pieBefore.at(i));
}

void TestAdminKeyboardScreens::connectionIndicator_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("colour");
    for (const QString &doc : {CHAT, PIE}) {
        const QString tag = doc == CHAT ? "chat " : "sectors ";
        // State -1 hides the indicator. Its expected colour equals the one set by the preceding
        // call with 1, so this row does not tell a kept colour from a newly set orange.
        QTest::newRow(qPrintable(tag + "-1")) << doc << -1 << false << "orange";
        QTest::newRow(qPrintable(tag + "0")) << doc << 0 << true << "red";
        QTest::newRow(qPrintable(tag + "1")) << doc << 1 << true << "orange";
        QTest::newRow(qPrintable(tag + "2")) << doc << 2 << true << "green";
        // 5 stands for a state outside the ones with a colour of their own: the indicator is
        // visible and orange, as for 1.
        QTest::newRow(qPrintable(tag + "5")) << doc << 5 << true << "orange";
    }
}

void TestAdminKeyboardScreens::connectionIndicator()
{
    QFETCH(QString, document);
    QFETCH(int, state);
    QFETCH(bool, visible);
    QFETCH(QString, colour);
    QVERIFY(open(document));
    m_screen->call("changeConnectionState", {1}); // orange before the call under test
    m_screen->call("changeConnectionState", {state});
    QQuickItem *indicator = m_screen->find(QStringLiteral("connectionbutton"));
    QVERIFY(indicator);
    QCOMPARE(indicator->isVisible(), visible);
    QCOMPARE(indicator->property("color").value<QColor>(), QColor(colour));
}

void TestAdminKeyboardScreens::inputLine_data() { bothScreens(); }

void TestAdminKeyboardScreens::inputLine()
{
    QFETCH(QString, document);
    QVERIFY(open(document));
    m_screen->call("setInputText", {QStringLiteral("TEST")});
    QQuickItem *input = m_screen->find(QStringLiteral("inputField"));
    QVERIFY(input);
    QCOMPARE(m_screen->call("getInputText").toString().contains(QStringLiteral("TEST")), true);
    // The cursor is compared with the field's own length and not with 4, in line with the check
    // above, which lets the field hold more than the text that was set.
    QCOMPARE(input->property("cursorPosition").toInt(), input->property("length").toInt());
    QVERIFY(input->hasFocus());

    // These signals are declared in the document, so there is no C++ member to point at and the
    // spy needs the string form of the signature.
    QSignalSpy pressed(m_screen->root(), SIGNAL(keyClicked(int)));
    QSignalSpy released(m_screen->root(), SIGNAL(keyReleaseClicked(int)));
    // The key goes to the window and reaches the field through the focus checked above. keyClick
    // is a press plus a release, so each of the two signals must come exactly once with the same
    // key code.
    QTest::keyClick(m_screen->window(), Qt::Key_A);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).toInt(), int(Qt::Key_A));
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.at(0).at(0).toInt(), int(Qt::Key_A));
}

// The chat screen's unFlashAllBtns also reaches the dialog's buttons; the sector screen's only its sectors.
void TestAdminKeyboardScreens::dialogButtonsUnflashed_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("afterUnflash");
    QTest::newRow("chat") << CHAT << 0;
    QTest::newRow("sectors") << PIE << 1;
}

void TestAdminKeyboardScreens::dialogButtonsUnflashed()
{
    QFETCH(QString, document);
    QFETCH(int, afterUnflash);
    QVERIFY(open(document));
    m_screen->call("setDialogBtnsText", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    m_screen->call("showDialogWithButtons", {QStringLiteral("Вопрос")});
    QQuickItem *dialog = m_screen->find(QStringLiteral("dialogwithbuttons"));
    QVERIFY(dialog && dialog->isVisible());
    QList<QQuickItem *> buttons;
    // Looks at direct children only and keeps their order. The captions and the click on index 1
    // below both rely on that order.
    for (QQuickItem *child : dialog->childItems())
        if (child->objectName() == QLatin1String("button"))
            buttons << child;
    QCOMPARE(buttons.size(), 3);
    QStringList captions;
    for (QQuickItem *b : buttons) {
        // Functions written in QML take their arguments as QVariant, so the state must be wrapped
        // or invokeMethod finds no match. State 1 gives unFlashAllBtns something to reset.
        QMetaObject::invokeMethod(b, "setState", Q_ARG(QVariant, 1));
        captions << QmlScreen::call(b, "getCaptionText").toString();
    }
    QCOMPARE(captions, (QStringList{"a", "b", "c"}));
    m_screen->call("unFlashAllBtns");
    for (QQuickItem *b : buttons)
        QCOMPARE(b->property("buttonState").toInt(), afterUnflash);

    QSignalSpy clicked(m_screen->root(), SIGNAL(buttonClicked(int)));
    m_screen->click(buttons.at(1));
    QCOMPARE(clicked.count(), 1);
    // Dialog buttons report through the same signal as cells and sectors. The second button sends
    // 1002, which lies outside both ranges of ids, so a receiver can tell them apart.
    QCOMPARE(clicked.at(0).at(0).toInt(), 1002);
    m_screen->call("hideDialog");
    QVERIFY(!dialog->isVisible());
}

void TestAdminKeyboardScreens::clicksByState_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("emitted");
    // Four states on two screens make eight rows. States 0 and 1 pass a click on; states 2 and 3
    // swallow it.
    for (const QString &doc : {CHAT, PIE})
        for (int state = 0; state < 4; ++state)
            QTest::newRow(qPrintable(QStringLiteral("%1 state %2").arg(doc).arg(state))) << doc << state << (state < 2);
}

void TestAdminKeyboardScreens::clicksByState()
{
    QFETCH(QString, document);
    QFETCH(int, state);
    QFETCH(bool, emitted);
    QVERIFY(open(document));
    const int id = document == CHAT ? 13 : 2;
    // State 0 needs no call because it is the one an item has after open(). The check before the
    // click confirms this for that row as well.
    if (state == 3)
        m_screen->call("showBtn", {id});
    else if (state == 1)
        m_screen->call("flashBtn", {id});
    else if (state == 2)
        m_screen->call("setBtn", {id, QStringLiteral("x"), QString(), 2});
    QTest::qWait(100); // a flashed sector has slid out
    QCOMPARE(item(id)->property("buttonState").toInt(), state);
    QSignalSpy clicked(m_screen->root(), SIGNAL(buttonClicked(int)));
    // A sector is clicked on its caption, which lies inside its triangle, as sectorGeometry()
    // verifies.
    QQuickItem *target = document == CHAT ? item(id) : item(id)->findChild<QQuickItem *>(QStringLiteral("captionItem"));
    m_screen->click(target);
    QCOMPARE(clicked.count(), emitted ? 1 : 0);
    if (emitted)
        QCOMPARE(clicked.at(0).at(0).toInt(), id);
}

void TestAdminKeyboardScreens::dialogsWithoutDialogs_data() { bothScreens(); }

void TestAdminKeyboardScreens::dialogsWithoutDialogs()
{
    QFETCH(QString, document);
    // Covers both ways of having no dialogs: never created because init was not called, and
    // created but destroyed again. The calls below must do nothing in either case, and any warning
    // they print fails the row in cleanup().
    for (const bool initFirst : {false, true}) {
        QVERIFY(open(document, QSize(1920, 1080), initFirst));
        if (initFirst) {
            m_screen->call("destroyDialog");
            // Waits because an object destroyed from QML is deleted later by the event loop, not
            // inside the call.
            QTRY_VERIFY(!m_screen->find(QStringLiteral("dialog")));
        }
        m_screen->call("showDialog", {QStringLiteral("a")});
        m_screen->call("showDialogWithButtons", {QStringLiteral("b")});
        m_screen->call("setDialogBtnsText", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        m_screen->call("setDialogTextColor", {QStringLiteral("#FF0000")});
        m_screen->call("hideDialog");
        m_screen->call("destroyDialog");
        QVERIFY(!m_screen->find(QStringLiteral("dialog")));
        QVERIFY(!m_screen->find(QStringLiteral("dialogwithbuttons")));
    }
}

void TestAdminKeyboardScreens::messageRows_data() { bothScreens(); }

void TestAdminKeyboardScreens::messageRows()
{
    QFETCH(QString, document);
    const QStringList rows{"Я: СООБЩЕНИЕ 1", "сообщение 2", "Я: СООБЩЕНИЕ 3"};
    QVERIFY(open(document));
    // Published after the load, as the preview does.
    m_messages.setStringList(rows);
    // The list only names the model, so setting the property after the load must make the binding
    // evaluate again. The count is awaited below for that reason.
    m_screen->engine()->rootContext()->setContextProperty(QStringLiteral("messages"), &m_messages);
    QQuickItem *list = m_screen->find(QStringLiteral("messagesList"));
    QVERIFY(list);
    QTRY_COMPARE(list->property("count").toInt(), rows.size());
    QStringList shown;
    // Walks the visual tree breadth first, taking from the front and appending children at the
    // back. Visual children are used because the rows hang in the list as items, whatever their
    // QObject parents are.
    QList<QQuickItem *> pending{list};
    while (!pending.isEmpty()) {
        QQuickItem *t = pending.takeFirst();
        pending << t->childItems();
        // The type is matched by name because QQuickText is a private class of Qt Quick.
        if (t->inherits("QQuickText"))
            shown << t->property("text").toString();
    }
    for (const QString &row : rows)
        QVERIFY2(shown.contains(row), qPrintable(row));
}

void TestAdminKeyboardScreens::pictureThatFailsToLoad_data() { bothScreens(); }

void TestAdminKeyboardScreens::pictureThatFailsToLoad()
{
    QFETCH(QString, document);
    QVERIFY(open(document));
    // The picture element reports the failed load; the cell falls back to the placeholder.
    // (a sector asks for it once more when it applies its state again)
    for (int i = document == PIE ? 2 : 1; i > 0; --i)
        m_guard->expect(QRegularExpression(QStringLiteral("Cannot open: qrc:/PICTURES/missing\\.svg")));
    m_screen->call("setBtn", {1, QStringLiteral("x"), QStringLiteral("qrc:/PICTURES/missing.svg"), 0});
    QQuickItem *picture = item(1)->findChild<QQuickItem *>(QStringLiteral("picture"));
    QVERIFY(picture);
    // Polls, since the source changes only after the failed load has been reported.
    QTRY_COMPARE(picture->property("source").toUrl(), QUrl(QStringLiteral("qrc:/PICTURES/empty.svg")));
}

void TestAdminKeyboardScreens::initCreatesTheParts_data() { bothScreens(); }

void TestAdminKeyboardScreens::initCreatesTheParts()
{
    QFETCH(QString, document);
    // Loads without init, so the checks that follow see the bare document. The same parts are
    // looked up again after the explicit init call.
    QVERIFY(open(document, QSize(1920, 1080), false));
    QVERIFY(!m_screen->find(QStringLiteral("dialog")));
    QVERIFY(!m_screen->find(QStringLiteral("connectionbutton")));
    if (document == CHAT) {
        QVERIFY(!m_screen->cell(0));
        m_screen->call("flashBtn", {0}); // no cell yet: nothing
    }
    m_screen->call("init");
    QVERIFY(m_screen->find(QStringLiteral("connectionbutton")));
    QVERIFY(!m_screen->find(QStringLiteral("dialog"))->isVisible());
    QVERIFY(!m_screen->find(QStringLiteral("dialogwithbuttons"))->isVisible());
    if (document == CHAT) {
        const QStringList captions{"ПРИВЕТ", "КАК ДЕЛА?", "ОТЛИЧНО", "ДОБАВИТЬ\nВ ЗАМЕТКИ", "ПОСМОТРЕТЬ\nВСЕ СООБЩЕНИЯ"};
        // Takes the first cell of each row, ids 0, 9, 18, 27 and 36, which are the wide ones
        // carrying ready phrases.
        for (int r = 0; r < 5; ++r)
            QCOMPARE(QmlScreen::call(m_screen->cell(9 * r), "getCaptionText").toString(), captions.at(r));
        QCOMPARE(m_screen->cell(44)->property("radius").toInt(), 15);
    } else {
        for (int i = 0; i < 8; ++i)
            QCOMPARE(QmlScreen::call(item(i), "getCaptionText").toString(), QStringLiteral("test%1").arg(i + 1));
    }
    QQuickItem *progress = m_screen->find(QStringLiteral("progressBar"));
    QVERIFY(progress && !progress->isVisible());
    m_screen->call("setProgress", {50});
    QVERIFY(progress->isVisible());
    // Progress is a percentage of the bar: 50 fills half of its width. The bar also stays hidden
    // until setProgress is first called.
    QCOMPARE(progress->findChild<QQuickItem *>(QStringLiteral("progressFill"))->width(), progress->width() / 2);
}

// The second size is exactly half of the first in both directions, so every expected coordinate
// and length halves.
static void twoSizes()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QSize>("size");
    for (const QString &doc : {CHAT, PIE}) {
        QTest::newRow(qPrintable(doc + " 1920")) << doc << QSize(1920, 1080);
        QTest::newRow(qPrintable(doc + " 960")) << doc << QSize(960, 540);
    }
}

void TestAdminKeyboardScreens::cellGeometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920") << QSize(1920, 1080);
    QTest::newRow("960") << QSize(960, 540);
}

void TestAdminKeyboardScreens::cellGeometry()
{
    QFETCH(QSize, size);
    QVERIFY(open(CHAT, size));
    // All positions below are given for a 1920 by 1080 window and scaled by these factors: 1 for
    // the first size and 0.5 for the second.
    const double kx = size.width() / 1920.0, ky = size.height() / 1080.0;
    // The first column does not quite follow the 145 step of the other columns: in row 3 its cell
    // starts at 735, while the square ones start at 290 + 145 * 3 = 725.
    const int wideY[5] = {290, 435, 580, 735, 870};
    for (int i = 0; i < 45; ++i) {
        const int r = i / 9, c = i % 9;
        // Cell 31, for example, is row 3, column 4: x = 595 + 145 * 3 = 1030 and y = 725, a square
        // of 100. In the 960 window it is expected at (515, 362.5) with sides of 50.
        const QRectF design = c == 0 ? QRectF(85, wideY[r], 265, 100) : QRectF(595 + 145 * (c - 1), 290 + 145 * r, 100, 100);
        QQuickItem *cell = m_screen->cell(i);
        // Mapping the item's own rectangle to the scene includes any scaling by its parents, so
        // the check does not depend on how the screen achieves the fit.
        const QRectF onScreen = cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height()));
        const QRectF expected(design.x() * kx, design.y() * ky, design.width() * kx, design.height() * ky);
        // Half a pixel is left for rounding, since halved coordinates such as 362.5 need not fall
        // on whole pixels.
        QVERIFY2(qAbs(onScreen.x() - expected.x()) < 0.5 && qAbs(onScreen.y() - expected.y()) < 0.5
                     && qAbs(onScreen.width() - expected.width()) < 0.5
                     && qAbs(onScreen.height() - expected.height()) < 0.5,
                 qPrintable(QStringLiteral("cell %1").arg(i)));
    }
}

void TestAdminKeyboardScreens::frameGeometry_data() { twoSizes(); }

void TestAdminKeyboardScreens::frameGeometry()
{
    QFETCH(QString, document);
    QFETCH(QSize, size);
    QVERIFY(open(document, size));
    const double kx = size.width() / 1920.0, ky = size.height() / 1080.0;
    // Position and size in the 1920 by 1080 layout. Both screens must place these two panels
    // identically.
    const QList<QPair<QString, QRectF>> frames{{"inputPanel", {55, 40, 985, 170}}, {"messagesPanel", {1085, 40, 770, 170}}};
    for (const auto &frame : frames) {
        QQuickItem *panel = m_screen->find(frame.first);
        QVERIFY(panel);
        const QRectF r = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        const QRectF e(frame.second.x() * kx, frame.second.y() * ky, frame.second.width() * kx,
                       frame.second.height() * ky);
        QVERIFY2(qAbs(r.x() - e.x()) < 0.5 && qAbs(r.y() - e.y()) < 0.5 && qAbs(r.width() - e.width()) < 0.5
                     && qAbs(r.height() - e.height()) < 0.5,
                 qPrintable(frame.first));
        // The frame is 3 wide at both window sizes: unlike the panel itself it does not shrink
        // with the window.
        QCOMPARE(panel->property("border").value<QObject *>()->property("width").toInt(), 3);
    }
}

void TestAdminKeyboardScreens::sectorGeometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920") << QSize(1920, 1080);
    QTest::newRow("960") << QSize(960, 540);
}

void TestAdminKeyboardScreens::sectorGeometry()
{
    QFETCH(QSize, size);
    QVERIFY(open(PIE, size));
    const double kx = size.width() / 1920.0, ky = size.height() / 1080.0;
    // The apex of a sector lies at the canvas centre (960, 305), moved by its position and by its rest offset.
    const auto apex = [this](int id) { return item(id)->mapToScene(QPointF(960 * item(id)->property("kx").toReal(),
                                                                           305 * item(id)->property("ky").toReal())); };
    const auto near = [](const QPointF &a, const QPointF &b) { return qAbs(a.x() - b.x()) < 0.6 && qAbs(a.y() - b.y()) < 0.6; };
    for (int id = 0; id < 8; ++id) {
        // At rest REST counts twice, once through the item's position and once through its offset.
        // When flashed, OUTWARD takes the place of the second one, so the slide covers OUTWARD
        // minus REST, scaled to the window.
        const QPointF rest((960 + 2 * REST[id].x()) * kx, (305 + 2 * REST[id].y()) * ky);
        // Checked without waiting, so a sector must already be at rest when its turn comes. The
        // two later checks poll because the slide takes time.
        QVERIFY2(near(apex(id), rest), qPrintable(QStringLiteral("rest %1").arg(id)));
        m_screen->call("flashBtn", {id});
        const QPointF out((960 + REST[id].x() + OUTWARD[id].x()) * kx, (305 + REST[id].y() + OUTWARD[id].y()) * ky);
        QTRY_VERIFY2(near(apex(id), out), qPrintable(QStringLiteral("out %1").arg(id)));
        m_screen->call("unFlashAllBtns");
        // Also lets the slide finish before the caption is measured: the triangle below is built
        // from the rest position and would not fit a sector still on its way.
        QTRY_VERIFY2(near(apex(id), rest), qPrintable(QStringLiteral("back %1").arg(id)));
        // The caption lies inside its triangle: its centre on the apex side of the base and within the sides.
        QQuickItem *caption = item(id)->findChild<QQuickItem *>(QStringLiteral("captionItem"));
        const QPointF c = caption->mapToScene(QPointF(caption->width() / 2, caption->height() / 2));
        const double a = qDegreesToRadians(45.0 * id);
        // Turns a point given relative to the apex by the sector's angle, then scales it to the
        // window. For id 0 the base lies 300 below the apex. For id 2, at 90 degrees, corner(123,
        // 300) becomes (-300, 123), so the base lies to the left.
        const auto corner = [&](double x, double y) {
            return QPointF(rest.x() + (x * qCos(a) - y * qSin(a)) * kx, rest.y() + (y * qCos(a) + x * qSin(a)) * ky);
        };
        const QPointF p1 = rest, p2 = corner(123, 300), p3 = corner(-123, 300);
        // The sign tells on which side of the line from o to u the point v lies; zero means it is
        // on the line.
        const auto cross = [](const QPointF &o, const QPointF &u, const QPointF &v) {
            return (u.x() - o.x()) * (v.y() - o.y()) - (u.y() - o.y()) * (v.x() - o.x());
        };
        const double d1 = cross(p1, p2, c), d2 = cross(p2, p3, c), d3 = cross(p3, p1, c);
        // The caption's centre is inside when it lies on the same side of all three edges. Either
        // sign is accepted, so the order in which the corners are listed does not matter, and a
        // point on an edge counts as inside.
        QVERIFY2((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0),
                 qPrintable(QStringLiteral("caption %1").arg(id)));
    }
}

// Generates main() and runs the private slots as tests. The moc file is included after it because
// the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestAdminKeyboardScreens)
#include "tst_adminkeyboardscreens.moc"
