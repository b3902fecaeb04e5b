// The notes screen against the fake hub and its real document (offscreen): the list with the current
// note in bold and escaped, scrolling, and what each of the nine cells does.
#include <QtTest>
#include <QDir>

#include <QStringListModel>
#include <memory>

#include "fakehub.h"
#include "noteswindowproceed.h"
#include "qmlmessageguard.h"
#include "qmlscreen.h"

// Each test builds a hub filled with notes, a loaded screen and the object under test through
// open(), then calls its handlers directly instead of clicking in the window. Results are read
// back from the list model, the calls and log lines the hub recorded, the requested state, the
// info text and the files written. The state number is set by hand where a test depends on it.
// QtTest runs cleanup() after each test and each data row, so no notes or recorded calls carry
// over.
class TestNotesWindowProceed : public QObject
{
    Q_OBJECT

private:
    // The object under test is given a raw pointer to this hub, and the hub a pointer to the
    // screen's root, so both must be alive while it is used.
    std::unique_ptr<FakeHub> m_hub;
    std::unique_ptr<QmlScreen> m_screen;
    std::unique_ptr<NotesWindowProceed> m_proceed;

    // The notes go in before the object under test exists, so the list is first drawn by
    // prepareBeforeShow(). The screen's root must be in the hub before that call.
    void open(const QStringList &notes)
    {
        m_hub = std::make_unique<FakeHub>();
        for (const QString &note : notes)
            m_hub->m_notesManager.Add(note);
        m_screen = std::make_unique<QmlScreen>(QUrl(QStringLiteral("qrc:/QML/noteswindow.qml")));
        QVERIFY2(m_screen->isReady(), qPrintable(m_screen->errorString()));
        m_screen->call("init");
        m_hub->m_root = m_screen->root();
        m_proceed = std::make_unique<NotesWindowProceed>(m_hub.get());
        m_proceed->prepareBeforeShow();
    }
    // Without a model this gives an empty list, so a comparison fails instead of dereferencing
    // null.
    QStringList lines() const { return m_proceed->listModel() ? m_proceed->listModel()->stringList() : QStringList(); }

private slots:
    void cleanup()
    {
        // Users go before what they point to: first the holder of the hub pointer, then the hub
        // with its root pointer, then the screen.
        m_proceed.reset();
        m_hub.reset();
        m_screen.reset();
    }

    void documentHasItsNineCells();
    void listShowsTheCurrentNote();
    void cells_data();
    void cells();
    void savesFiles();
    void changedListRefusesAnEarlierSelection();
};

void TestNotesWindowProceed::documentHasItsNineCells()
{
    // Created before open(), so that messages from loading the document are caught too.
    QmlMessageGuard guard;
    open({});
    const int xs[] = {1095, 1370, 1645};
    const int ys[] = {120, 395, 670};
    for (int id = 0; id < 9; ++id) {
        QQuickItem *cell = m_screen->cell(id);
        QVERIFY(cell);
        // Ids run row by row: id 5 is column 5 % 3 = 2 and row 5 / 3 = 1, so it lies at (1645,
        // 395).
        QCOMPARE(int(cell->x()), xs[id % 3]);
        QCOMPARE(int(cell->y()), ys[id / 3]);
    }
    // Six texts serve nine cells; the sixth must land on cell 7, not on cell 6.
    m_screen->call("setTextBtnText", {"1", "2", "3", "4", "5", "7"});
    QCOMPARE(QmlScreen::call(m_screen->cell(7), "getCaptionText").toString(), QStringLiteral("7"));
    QVERIFY2(guard.takeReport().isEmpty(), qPrintable(guard.takeReport()));
}

void TestNotesWindowProceed::listShowsTheCurrentNote()
{
    open({"a", "<i>b</i>", "c"});
    // Markup inside a note is escaped, while the bold and the line break added by the list stay
    // real tags.
    QCOMPARE(lines(), (QStringList{"<b>a</b><br>", "&lt;i&gt;b&lt;/i&gt;<br>", "c<br>"}));
    QCOMPARE(m_hub->calls({"setMessageForHistory", "newsListScrollingTo"}),
             (QStringList{"setMessageForHistory(true)", "newsListScrollingTo(0,0)"}));
    // The list reports each move; it never moves past its end.
    m_proceed->onNewsListScrolled(1);
    m_proceed->onNewsListScrolled(2);
    // Three notes have the indexes 0 to 2, so this third move leaves 2 current.
    m_proceed->onNewsListScrolled(3);
    QCOMPARE(m_proceed->currentNote(), 2);
    QCOMPARE(lines().last(), QStringLiteral("<b>c</b><br>"));
    // Every showing starts at the first note.
    m_proceed->prepareBeforeShow();
    QCOMPARE(m_proceed->currentNote(), 0);
}

// In these rows state 7 goes with an info text, 5 with scrolling and 0 with opening another
// window.
void TestNotesWindowProceed::cells_data()
{
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("calls");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("info");

    const QStringList two{"a", "b"};
    QTest::newRow("scroll up") << two << 0 << "newsListScrolling(true)" << 5 << "";
    QTest::newRow("main") << two << 1 << "showNewWindow(2)" << 0 << "";
    QTest::newRow("contacts") << two << 2 << "showNewWindow(3)" << 0 << "";
    QTest::newRow("choose") << two << 3 << "showNewWindow(3)" << 0 << "";
    QTest::newRow("choose, empty") << QStringList{} << 3 << "" << 7 << "Список заметок пуст!";
    QTest::newRow("save, empty") << QStringList{} << 4 << "" << 7 << "Список заметок пуст!";
    QTest::newRow("save all, empty") << QStringList{} << 5 << "" << 7 << "Список заметок пуст!";
    QTest::newRow("scroll down") << two << 6 << "newsListScrolling(false)" << 5 << "";
    // Two calls joined by a comma, in this order; the comma before the first closing bracket
    // belongs to the first call's own text.
    QTest::newRow("new note") << two << 7 << "setInterruptedMessage(notepad 0,),showNewWindow(20)" << 0 << "";
    QTest::newRow("alarm") << two << 8 << "" << 7 << "Тревога!!!";
}

void TestNotesWindowProceed::cells()
{
    QFETCH(QStringList, notes);
    QFETCH(int, cell);
    open(notes);
    // A non-zero contact, so that the 0 expected after cell 7 proves a reset.
    m_hub->m_currentContactId = 77;
    // Drops what open() recorded, leaving only the calls made by the cell.
    m_hub->clearCalls();
    m_proceed->onAfterButtonClick(cell);
    QTEST(m_hub->calls({"newsListScrolling", "showNewWindow", "setInterruptedMessage"}).join(","), "calls");
    QTEST(m_proceed->m_requestedStateId, "state");
    QTEST(m_proceed->m_infoText, "info");
    if (cell == 3 && !notes.isEmpty())
        QCOMPARE(m_hub->m_notesManager.noteForForwarding(), qint64(0));
    if (cell == 7) {
        QCOMPARE(m_hub->m_currentContactId, qint64(0));
        QCOMPARE(m_hub->m_currentContactName, QStringLiteral("Notepad"));
        // Starting a new note leaves no note current, even though the list still holds two.
        QCOMPARE(m_proceed->currentNote(), -1);
    }
}

void TestNotesWindowProceed::savesFiles()
{
    open({"a", "b"});
    m_proceed->onAfterButtonClick(5);
    QVERIFY2(m_proceed->m_infoText.startsWith("Все заметки сохранены в файл: SavedNotes/all_notes_"),
             qPrintable(m_proceed->m_infoText));
    // The text after the first ": " is the file's path relative to the working folder.
    QFile all(QDir(m_hub->m_notesManager.workingDir()).filePath(m_proceed->m_infoText.section(": ", 1)));
    QVERIFY(all.open(QIODevice::ReadOnly));
    // In the common file each note, the last included, is followed by an empty line; a single
    // saved note, below, gets nothing added.
    QCOMPARE(all.readAll(), QByteArray("a\n\nb\n\n"));
    // Moves off the first note, so that "b" in the file shows that the current note was saved.
    m_proceed->onNewsListScrolled(1);
    m_proceed->onAfterButtonClick(4);
    QVERIFY(m_proceed->m_infoText.startsWith("Заметка сохранена в файл: SavedNotes/note_"));
    QFile one(QDir(m_hub->m_notesManager.workingDir()).filePath(m_proceed->m_infoText.section(": ", 1)));
    QVERIFY(one.open(QIODevice::ReadOnly));
    QCOMPARE(one.readAll(), QByteArray("b"));
}

// A forwarded note leaves the store when its message is accepted, while the notes are shown: the
// list is drawn again with the same note current, and "save note" chosen on the list as it was saves
// nothing; the cycle restarts and the next choice saves the note it shows.
void TestNotesWindowProceed::changedListRefusesAnEarlierSelection()
{
    open({"A", "B", "C"});
    m_proceed->onNewsListScrolled(1);
    m_proceed->m_currentStateId = 2;
    QVERIFY(m_proceed->onButtonClick(4));
    QCOMPARE(m_proceed->m_requestedStateId, 4);
    // The choice was accepted in state 2; the deletion falls between that and the action in state
    // 4.
    m_proceed->m_currentStateId = 4;
    QVERIFY(m_hub->m_notesManager.Delete(QStringLiteral("A")));
    QCOMPARE(lines(), (QStringList{"<b>B</b><br>", "C<br>"}));
    // B stays current although its index drops from 1 to 0 when A goes.
    QCOMPARE(m_proceed->currentNote(), 0);
    m_proceed->onAfterButtonClick(4);
    QCOMPARE(m_proceed->m_requestedStateId, 5);
    QVERIFY(m_proceed->m_infoText.isEmpty());
    const QDir saved(QDir(m_hub->m_notesManager.workingDir()).filePath("SavedNotes"));
    // A folder that was never created also lists as empty, so this holds either way.
    QVERIFY(saved.entryList(QDir::Files).isEmpty());
    QVERIFY(m_hub->logLines().join(QString()).contains(QStringLiteral("выбор ячейки #4 отменён")));

    // An answer of a cycle that flashed the list as it was is refused too, and starts a new cycle.
    m_proceed->m_currentStateId = 2;
    // Put back from 5, so that the check after the refused answer shows it requested no new state.
    m_proceed->m_requestedStateId = 2;
    m_proceed->prepareToPredict();
    // C is not the current note: removing any note after prepareToPredict() is enough for the
    // refusal, even with B still current at index 0.
    QVERIFY(m_hub->m_notesManager.Delete(QStringLiteral("C")));
    m_hub->clearCalls();
    QVERIFY(!m_proceed->onButtonClick(4));
    QCOMPARE(m_hub->count("sendNewStimulusCycle"), 1);
    QCOMPARE(m_proceed->m_requestedStateId, 2);
    // The next answer is taken and saves the note shown.
    QVERIFY(m_proceed->onButtonClick(4));
    m_proceed->onAfterButtonClick(4);
    QVERIFY2(m_proceed->m_infoText.startsWith("Заметка сохранена в файл: SavedNotes/note_"), qPrintable(m_proceed->m_infoText));
    QFile one(QDir(m_hub->m_notesManager.workingDir()).filePath(m_proceed->m_infoText.section(": ", 1)));
    QVERIFY(one.open(QIODevice::ReadOnly));
    // Only B is left, and it is the note that the repeated choice saves.
    QCOMPARE(one.readAll(), QByteArray("B"));
}

QTEST_MAIN(TestNotesWindowProceed)
#include "tst_noteswindowproceed.moc"
