// The memory game's board against the fake hub and its clock, with the real board document loaded
// without a window: the deal, the picture lists, the card backs, a match, a wrong pair, the end of
// a game and the flashed rows and columns.
#include "memorygamewindowproceed.h"

#include "fakehub.h"
#include "qmlmessageguard.h"
#include "qmlscreen.h"

#include <QSet>
#include <QtTest>

namespace {

// The hub's screen calls reach the loaded board, as the real hub's do.
class BoardHub : public FakeHub
{
public:
    // The base class's answer is dropped: the board gets the root of the loaded document, or null
    // as long as m_root is unset.
    QQuickItem *getRootQQuickItem() override
    {
        FakeHub::getRootQQuickItem();
        return m_root;
    }
    // Asks one side only, unlike the overrides below: the document when there is one, otherwise
    // the fake's own answer. The checks then depend on the real state of the cards.
    bool buttonIsEnabled(int id) override
    {
        return m_root ? QmlScreen::call(m_root, "buttonIsEnabled", {id}).toBool() : FakeHub::buttonIsEnabled(id);
    }
    // The base call comes first so that the fake still sees every call; the document gets it
    // second, and only when one is loaded.
    void showButton(int id) override
    {
        FakeHub::showButton(id);
        if (m_root)
            QmlScreen::call(m_root, "showBtn", {id});
    }
    void setButtonVisible(int id, bool visible) override
    {
        FakeHub::setButtonVisible(id, visible);
        if (m_root)
            QmlScreen::call(m_root, "setButtonVisible", {id, visible});
    }
    void unFlashAllButtons() override
    {
        FakeHub::unFlashAllButtons();
        if (m_root)
            QmlScreen::call(m_root, "unFlashAllBtns");
    }
    // Not passed on to the document. The groups are kept in the order of the calls for
    // flashedGroupsAreRowsAndColumns().
    void flashButtons(QList<int> ids) override
    {
        FakeHub::flashButtons(ids);
        m_flashed << ids;
    }
    // Borrowed from the test's QmlScreen, which owns the item; init() sets it once the document
    // has loaded.
    QQuickItem *m_root = nullptr;
    QList<QList<int>> m_flashed;
};

// Searches the direct children only and returns null for an id without a card. Callers use the
// result unchecked, so the id must belong to the dealt board, 0 to rows * columns - 1.
QQuickItem *card(QQuickItem *root, int id)
{
    for (QQuickItem *item : root->childItems())
        if (item->objectName() == QLatin1String("memorybutton") && item->property("buttonId").toInt() == id)
            return item;
    return nullptr;
}

// Counts by object name because the root may have other children. A card removed from play is only
// hidden, so it still counts.
int cardCount(QQuickItem *root)
{
    int n = 0;
    for (QQuickItem *item : root->childItems())
        n += item->objectName() == QLatin1String("memorybutton") ? 1 : 0;
    return n;
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so every row starts with a new hub and
// document. The board itself is built by the test through makeBoard(), after the scheme is filled
// in.
class TestMemoryGameWindowProceed : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void deal_data();
    void deal();
    void clamped();
    void pictures_data();
    void pictures();
    void cardBacks_data();
    void cardBacks();
    void matchAndWrongPair();
    void wholeGame();
    void flashedGroupsAreRowsAndColumns_data();
    void flashedGroupsAreRowsAndColumns();

private:
    void makeBoard(int rows, int columns);
    // The board shown and flashing, as after the countdown.
    void startFlashing();
    // Chooses a card in the flashing state and runs the shown state to its end.
    void choose(int id, int expectedState);
    // The two cards that hold a value, or (-1, -1) when it is not on exactly two.
    QPair<int, int> pairOf(int value) const;
    // Read from the card in the document and not from m_board, so the checks see what the player
    // would see.
    QString face(int id) const { return card(m_screen->root(), id)->property("pictureNormal").toString(); }
    // In the checks 2 is an open card and 0 a closed one.
    int state(int id) const { return card(m_screen->root(), id)->property("buttonState").toInt(); }

    QScopedPointer<QmlMessageGuard> m_guard;
    QScopedPointer<BoardHub> m_hub;
    QScopedPointer<QmlScreen> m_screen;
    QScopedPointer<MemoryGameWindowProceed> m_board;
};

void TestMemoryGameWindowProceed::init()
{
    // The guard exists before the document is loaded, so its report can cover the loading as well.
    m_guard.reset(new QmlMessageGuard);
    m_hub.reset(new BoardHub);
    m_screen.reset(new QmlScreen(QUrl(QStringLiteral("qrc:/QML/memorygamewindow.qml"))));
    QVERIFY2(m_screen->isReady(), qPrintable(m_screen->errorString()));
    m_screen->call("init");
    m_hub->m_root = m_screen->root();
}

void TestMemoryGameWindowProceed::cleanup()
{
    // The board holds a pointer to the hub and works on the document's items, so it goes first.
    // The report is taken after all three are gone, to include what their destruction prints. The
    // guard is released before the check because a failed QVERIFY2 returns at once.
    m_board.reset();
    m_screen.reset();
    m_hub.reset();
    const QString report = m_guard->takeReport();
    m_guard.reset();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

// The sizes go into the scheme before the window is built: its constructor takes them, and deal()
// and clamped() read m_rows and m_cols straight after it.
void TestMemoryGameWindowProceed::makeBoard(int rows, int columns)
{
    m_hub->m_scheme.memoryRows = rows;
    m_hub->m_scheme.memoryColumns = columns;
    m_board.reset(new MemoryGameWindowProceed(m_hub.data()));
}

void TestMemoryGameWindowProceed::startFlashing()
{
    m_board->prepareBeforeShow();
    // Skips the countdown by asking for state 2 directly; a request takes effect on the next tick,
    // which makes it the current state.
    m_board->m_requestedStateId = 2;
    m_hub->tick(*m_board);
    QCOMPARE(m_board->m_currentStateId, 2);
}

// Needs the board in state 2, so startFlashing() or an earlier choice must have brought it there.
// Expect 4 for a first card or a match and 9 for a wrong pair.
void TestMemoryGameWindowProceed::choose(int id, int expectedState)
{
    QCOMPARE(m_board->m_currentStateId, 2);
    QVERIFY(m_board->onButtonClick(id));
    QCOMPARE(m_board->m_requestedStateId, expectedState);
    m_hub->tick(*m_board);
    QCOMPARE(m_board->m_currentStateId, expectedState);
    // At most 20 ticks, so a state that never ends fails the check below instead of hanging the
    // test. Which state follows is left to the caller: usually 2, but 9 after the last match of a
    // game.
    for (int i = 0; i < 20 && m_board->m_currentStateId == expectedState; ++i)
        m_hub->tick(*m_board, 500);
    QVERIFY(m_board->m_currentStateId != expectedState);
}

// Looks the deal up backwards, from value to card ids, since the deal itself is not known
// beforehand.
QPair<int, int> TestMemoryGameWindowProceed::pairOf(int value) const
{
    const QList<int> ids = m_board->m_cardValues.keys(value);
    return ids.size() == 2 ? qMakePair(ids.at(0), ids.at(1)) : qMakePair(-1, -1);
}

// 2 x 2 and 6 x 6 are the smallest and largest boards allowed, 3 x 3 is the odd count, and 2 x 3
// would show rows and columns being swapped.
void TestMemoryGameWindowProceed::deal_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("2 x 2") << 2 << 2;
    QTest::newRow("3 x 3") << 3 << 3;
    QTest::newRow("4 x 4") << 4 << 4;
    QTest::newRow("6 x 6") << 6 << 6;
    QTest::newRow("2 x 3") << 2 << 3;
}

void TestMemoryGameWindowProceed::deal()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    makeBoard(rows, columns);
    QCOMPARE(m_board->m_rows, rows);
    QCOMPARE(m_board->m_cols, columns);
    const int n = rows * columns;
    QCOMPARE(m_board->m_buttonCount, n);
    QCOMPARE(m_board->getCellsToFlashCount(), 0);
    QVERIFY(!m_board->m_singleIdMode);
    m_board->prepareBeforeShow();

    // Every value 1 .. n/2 on exactly two cards; with an odd count one card has none.
    QCOMPARE(m_board->m_cardValues.size(), n / 2 * 2);
    // Integer division: 3 x 3 has 9 cards, so the values are 1 to 4 on 8 cards and one card stays
    // without an entry.
    for (int v = 1; v <= n / 2; ++v)
        QCOMPARE(m_board->m_cardValues.keys(v).size(), 2);
    for (int id : m_board->m_cardValues.keys())
        QVERIFY(id >= 0 && id < n);
    QCOMPARE(m_board->m_pairsLeft, n / 2);
    QCOMPARE(m_board->m_moves, 0);
    QVERIFY(m_board->m_facesShown);

    // Every card face up and open during the countdown, a face on exactly two cards.
    QCOMPARE(cardCount(m_screen->root()), n);
    // Counts the cards for each face shown, by what the document holds rather than by the dealt
    // values.
    QMap<QString, int> faces;
    for (int id = 0; id < n; ++id) {
        QCOMPARE(state(id), 2);
        ++faces[face(id)];
    }
    // Picture 0 is reserved for the card without a partner. On 3 x 3 its face is seen once and
    // four others twice; with an even count it must not be seen at all, since a pair showing it
    // would give 2 where 1 is expected.
    for (auto it = faces.constBegin(); it != faces.constEnd(); ++it)
        QCOMPARE(it.value(), it.key() == m_board->m_pictures.at(0).face ? 1 : 2);

    // Face down once the flashing starts.
    m_board->m_requestedStateId = 2;
    m_hub->tick(*m_board);
    QVERIFY(!m_board->m_facesShown);
    for (int id = 0; id < n; ++id) {
        QVERIFY(state(id) != 2);
        QCOMPARE(face(id), QStringLiteral("qrc:/PICTURES/empty.svg"));
    }
}

// Each side is limited on its own: 1 row is raised to 2 and 40 columns are lowered to 6, which
// gives 12 cards. The log names both the given and the used number.
void TestMemoryGameWindowProceed::clamped()
{
    makeBoard(1, 40);
    QCOMPARE(m_board->m_rows, 2);
    QCOMPARE(m_board->m_cols, 6);
    QCOMPARE(m_board->m_buttonCount, 12);
    const QString log = m_hub->logLines().join(QString());
    QVERIFY(log.contains(QStringLiteral("1 вне 2..6, взято 2")));
    QVERIFY(log.contains(QStringLiteral("40 вне 2..6, взято 6")));
}

// Kinds: 0 is both sets, 1 fruits, 2 animals. Colours: 0 is coloured, 1 grey, 2 both. The sizes
// add up: 34 fruits and 22 animals make 56, and both colours double that to 112. Styles are the
// last digit allowed in a face's file name.
void TestMemoryGameWindowProceed::pictures_data()
{
    QTest::addColumn<int>("kinds");
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("styles");
    QTest::newRow("both sets, coloured") << 0 << 0 << 56 << QStringList{"1"};
    QTest::newRow("both sets, both") << 0 << 2 << 112 << QStringList{"1", "3"};
    QTest::newRow("fruits, coloured") << 1 << 0 << 34 << QStringList{"1"};
    QTest::newRow("fruits, both") << 1 << 2 << 68 << QStringList{"1", "3"};
    QTest::newRow("animals, coloured") << 2 << 0 << 22 << QStringList{"1"};
    QTest::newRow("animals, both") << 2 << 2 << 44 << QStringList{"1", "3"};
    QTest::newRow("animals, grey") << 2 << 1 << 22 << QStringList{"3"};
    QTest::newRow("unknown kind and mode as 0") << 9 << -1 << 56 << QStringList{"1"};
}

void TestMemoryGameWindowProceed::pictures()
{
    QFETCH(int, kinds);
    QFETCH(int, colours);
    QFETCH(int, size);
    QFETCH(QStringList, styles);
    m_hub->m_scheme.memoryPictureKinds = kinds;
    m_hub->m_scheme.memoryPictureColours = colours;
    makeBoard(4, 4);
    QVector<MemoryGameWindowProceed::CalibPicture> list;
    m_board->formCalibrationPicture(list);
    QCOMPARE(list.size(), size);
    QSet<QString> faces;
    // Captures the set letter, the picture number and the style digit, in that order.
    const QRegularExpression name(QStringLiteral("^qrc:/PICTURES/memory/([FA])_(\\d+)_(\\d)\\.svg$"));
    for (const auto &picture : list) {
        const auto face = name.match(picture.face);
        const auto second = name.match(picture.second);
        QVERIFY2(face.hasMatch() && second.hasMatch(), qPrintable(picture.face + " " + picture.second));
        QVERIFY(styles.contains(face.captured(3)));
        // A face and its second picture share the number and differ by one in style: a face ending
        // in _7_1 needs a second ending in _7_2, and _7_3 needs _7_4.
        QCOMPARE(second.captured(3).toInt(), face.captured(3).toInt() + 1);
        QCOMPARE(second.captured(2), face.captured(2));
        faces << picture.face;
        // Every picture named is in the resources.
        QVERIFY2(QFile::exists(QLatin1Char(':') + picture.face.mid(4)), qPrintable(picture.face));
        // mid(4) cuts off "qrc:" and the added colon gives the form QFile understands, so
        // "qrc:/PICTURES/x" becomes ":/PICTURES/x".
        QVERIFY2(QFile::exists(QLatin1Char(':') + picture.second.mid(4)), qPrintable(picture.second));
    }
    // The set drops duplicates, so equal sizes mean no face is listed twice. A repeated face could
    // be dealt to two pairs, and four cards would look alike.
    QCOMPARE(faces.size(), size);
    if (kinds > 2)
        QVERIFY(m_hub->logLines().join(QString()).contains(QStringLiteral("9 вне 0..2, взято 0")));
}

// The back picture needs both the switch and a loaded image. With the switch off the loaded image
// is ignored; with the switch on and no image the card shows its number.
void TestMemoryGameWindowProceed::cardBacks_data()
{
    QTest::addColumn<int>("cardBack");
    QTest::addColumn<bool>("backLoaded");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("caption");
    QTest::newRow("switch off") << 0 << true << "qrc:/PICTURES/empty.svg" << "";
    QTest::newRow("back picture") << 1 << true << "image://memoryshortimageprovider/0" << "";
    QTest::newRow("no back picture: numbers") << 1 << false << "qrc:/PICTURES/empty.svg" << "6";
}

void TestMemoryGameWindowProceed::cardBacks()
{
    QFETCH(int, cardBack);
    QFETCH(bool, backLoaded);
    QFETCH(QString, picture);
    QFETCH(QString, caption);
    if (backLoaded) {
        // The engine takes ownership of the provider, so it is not deleted here.
        auto *backs = new ContactsImageProvider(QQuickImageProvider::Image);
        QImage back(16, 16, QImage::Format_ARGB32);
        back.fill(Qt::darkBlue);
        backs->images.append(back);
        m_screen->engine()->addImageProvider(QStringLiteral("memoryshortimageprovider"), backs);
    }
    m_hub->m_scheme.memoryCardBack = cardBack;
    m_hub->m_memoryShortExists = backLoaded;
    makeBoard(3, 4);
    m_board->prepareBeforeShow();
    // Called directly to turn the cards face down without going through a tick and a change of
    // state.
    m_board->prepareBeforeBlink();
    // Card 5 stands for the rest. Captions count from 1 while ids count from 0, hence the expected
    // "6".
    QCOMPARE(face(5), picture);
    QCOMPARE(QmlScreen::call(card(m_screen->root(), 5), "getCaptionText").toString(), caption);
    QCOMPARE(state(5), 0);
}

void TestMemoryGameWindowProceed::matchAndWrongPair()
{
    makeBoard(3, 4);
    startFlashing();
    const QPair<int, int> one = pairOf(1);
    const QPair<int, int> two = pairOf(2);

    // A wrong pair: state 9, then both face down and no card open.
    choose(one.first, 4);
    // After state 4 the first card stays open and its id waits here for the second choice; -1
    // means that no card is waiting.
    QCOMPARE(m_board->m_firstId, one.first);
    QCOMPARE(state(one.first), 2);
    choose(two.first, 9);
    QCOMPARE(m_board->m_firstId, -1);
    QCOMPARE(state(one.first), 0);
    QCOMPARE(state(two.first), 0);
    QCOMPARE(m_board->m_currentStateId, 2);

    // A match: state 4, then both removed.
    choose(one.first, 4);
    choose(one.second, 4);
    // Removed cards are hidden, not destroyed, so card() still finds them.
    QVERIFY(!card(m_screen->root(), one.first)->isVisible());
    QVERIFY(!card(m_screen->root(), one.second)->isVisible());
    QVERIFY(!m_board->canClickOnButton(one.first));
    // 3 x 4 has 6 pairs, and one is gone. Moves count chosen cards and not pairs: two for the
    // wrong pair and two for the match.
    QCOMPARE(m_board->m_pairsLeft, 5);
    QCOMPARE(m_board->m_moves, 4);

    // An open or removed card is refused; flashing goes on.
    choose(two.first, 4);
    QVERIFY(!m_board->onButtonClick(two.first));
    QVERIFY(!m_board->onButtonClick(one.second));
    // A refused click changes nothing: the requested state stays 2, and the move count is 4 plus
    // the one card just opened.
    QCOMPARE(m_board->m_requestedStateId, 2);
    QCOMPARE(m_board->m_moves, 5);
}

void TestMemoryGameWindowProceed::wholeGame()
{
    makeBoard(4, 4);
    // Set before the flashing starts, because the start time is taken from this clock.
    m_hub->m_now = 1000000;
    startFlashing();
    const qint64 start = m_board->m_startTime;
    // Only seven of the eight pairs are chosen; the board ends the game itself when one pair is
    // left. That makes 14 moves.
    for (int v = 1; v <= 7; ++v) {
        choose(pairOf(v).first, 4);
        choose(pairOf(v).second, 4);
    }
    // The game ended on the tick before state 9 began: the whole seconds and the moves are the hub's.
    QCOMPARE(m_board->m_currentStateId, 9);
    QCOMPARE(m_hub->m_memoryGameMoves, 14);
    // The last tick in choose() moved the clock on by 500 after the result had been taken, so that
    // step is subtracted. The division drops the part of a second: 25400 gives 25.
    QCOMPARE(qint64(m_hub->m_memoryGameSeconds), (m_hub->m_now - 500 - start) / 1000);
    QVERIFY(m_hub->m_memoryGameSeconds > 20);
    QCOMPARE(m_hub->m_memoryGameCount, 1);
    // State 9 holds the results screen back, so that the open board can be seen first.
    QCOMPARE(m_hub->count(QStringLiteral("showNewWindow")), 0);
    // The last pair is shown face up with the rest, then the results screen opens.
    const QPair<int, int> last = pairOf(8);
    QCOMPARE(state(last.first), 2);
    QCOMPARE(face(last.first), face(last.second));
    QVERIFY(face(last.first) != QStringLiteral("qrc:/PICTURES/empty.svg"));
    for (int i = 0; i < 20 && m_hub->count(QStringLiteral("showNewWindow")) == 0; ++i)
        m_hub->tick(*m_board, 500);
    QCOMPARE(m_hub->calls({QStringLiteral("showNewWindow")}), QStringList{QStringLiteral("showNewWindow(22)")});
}

// Rows and columns differ in number, so the size of a group alone tells them apart: on 2 x 3 a row
// has 3 cards and a column 2.
void TestMemoryGameWindowProceed::flashedGroupsAreRowsAndColumns_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("2 x 3") << 2 << 3;
    QTest::newRow("3 x 4") << 3 << 4;
}

void TestMemoryGameWindowProceed::flashedGroupsAreRowsAndColumns()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    makeBoard(rows, columns);
    startFlashing();
    m_hub->ticks(*m_board, 400, 10);
    // Enough groups for one flash of each row and column, 5 on 2 x 3.
    QVERIFY(m_hub->m_flashed.size() >= rows + columns);
    int rowGroups = 0;
    int columnGroups = 0;
    for (const QList<int> &group : m_hub->m_flashed) {
        // The groups are judged by where the cards lie in the document, so the check does not rely
        // on how ids are numbered. A row has a single y and as many different x as there are
        // columns; a column is the reverse.
        QSet<qreal> xs;
        QSet<qreal> ys;
        for (int id : group) {
            xs << card(m_screen->root(), id)->x();
            ys << card(m_screen->root(), id)->y();
        }
        if (group.size() == columns && ys.size() == 1 && xs.size() == columns)
            ++rowGroups;
        else if (group.size() == rows && xs.size() == 1 && ys.size() == rows)
            ++columnGroups;
        else
            QFAIL("a flashed group that is neither a row nor a column of cards");
    }
    QVERIFY(rowGroups > 0 && columnGroups > 0);
}

QTEST_MAIN(TestMemoryGameWindowProceed)
#include "tst_memorygamewindowproceed.moc"
