// The custom screen designer tab on the fake hub, in a scratch working directory, its preview the
// real shared document: what it writes to the screen files, what the preview shows, which files it
// accepts and how it flashes, stepped tick by tick.
#include <QtTest>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <memory>

#include "customscreendesignertab.h"
#include "editcustombuttondialog.h"
#include "fakeadminhub.h"
#include "filesizelimit.h"
#include "loopbackconfig.h"
#include "qmlmessageguard.h"
#include "qmlrootcall.h"
#include "testfiles.h"

namespace {

// The tab with its timers stopped: the test sets the preview up and steps the flashing itself.
class Tab : public CustomScreenDesignerTab
{
public:
    // The base constructor has finished by this point, so the timers it made as children can be
    // found and stopped. From here on no tick or delayed set-up runs unless the test calls it,
    // even while the event loop spins.
    Tab()
    {
        for (QTimer *timer : findChildren<QTimer *>())
            timer->stop();
    }
    // What the set-up timer does, after a (re)load of the preview.
    void ready()
    {
        // Stops again because a reload may have started the set-up timer. A shot left pending
        // would run initQml a second time in the middle of a test.
        for (QTimer *timer : findChildren<QTimer *>())
            timer->stop();
        initQml();
    }
    // Asks the base each time instead of caching, because a reload replaces the root item. A
    // pointer kept across UpdateScreenScheme or a load belongs to the old document.
    QQuickItem *root() const { return previewRoot(); }
    // Null when there is no document or the document made no cell with this id, as on a 0 x 0
    // grid. Callers that go on to dereference the result need an id that is on the grid.
    QQuickItem *cell(int id) const
    {
        if (!root())
            return nullptr;
        for (QQuickItem *item : root()->childItems()) {
            // The object name is checked first because an item without a buttonId property would
            // read as 0 and pass for cell 0.
            if (item->objectName() == QLatin1String("button") && item->property("buttonId").toInt() == id)
                return item;
        }
        return nullptr;
    }
    // The ids of the cells the preview shows, in child order.
    QList<int> shownIds() const
    {
        // Tests the item's own visibility, not the cell's visible flag. A cell hidden by the carer
        // is still drawn in the disabled look, so it is listed here and a 4 x 4 screen keeps 16
        // ids.
        QList<int> ids;
        if (!root())
            return ids;
        for (QQuickItem *item : root()->childItems()) {
            if (item->objectName() == QLatin1String("button") && item->isVisible())
                ids << item->property("buttonId").toInt();
        }
        return ids;
    }
    // The tests rely on these values: 0 for a plain cell, 1 for a lit one, 2 for a hidden one, 3
    // for the one marked by an edit or click, and -1 when the document has no such cell.
    int state(int id) const { return cell(id) ? cell(id)->property("buttonState").toInt() : -1; }
    // Asks the document's own function by id, so the answer comes from the QML side and not from
    // the tab's cell list, which can differ if an update failed to reach the preview.
    QString text(int id) const { return callQmlRoot(root(), "getBtnText", {id}).toString(); }
    QString label() const { return form()->l_CurrentScreenName->text(); }
    // Counts state 1 alone, so neither a marked cell (3) nor a hidden one (2) is taken for a lit
    // one. An empty set means a dark tick, which the group tests use to tell where one group ends
    // and the next begins.
    QSet<int> lit() const
    {
        QSet<int> ids;
        for (const int id : shownIds()) {
            if (state(id) == 1)
                ids.insert(id);
        }
        return ids;
    }
};

// One cell element of a screen file, read independently of the tab: tag and attributes by name.
struct FileCell
{
    // "button" for a shown cell, "invisible_button" for a hidden one; the hidden state is carried
    // by the tag and not by an attribute.
    QString tag;
    QXmlStreamAttributes attributes;
    // A missing attribute and an empty one both give an empty string, so this cannot prove that an
    // attribute is absent. The UDP case searches the raw bytes for that reason.
    QString value(const char *name) const { return attributes.value(QLatin1String(name)).toString(); }
};

// Returns the cells in file order, with repeated ids kept, so an index is a position in the file
// and equals the id only when the file is written that way. A file that cannot be opened gives an
// empty list, which the size checks then catch.
QList<FileCell> fileCells(const QString &path)
{
    QList<FileCell> list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return list;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        // Any start element other than the root "data" counts as a cell, so an unexpected tag
        // shows up as a wrong size. After an XML error atEnd() turns true and the cells read so
        // far are returned.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() != QLatin1String("data"))
            list.append({reader.name().toString(), reader.attributes()});
    }
    return list;
}

// The cell the designer is expected to put in a place nobody has edited. Ids count from 0 and the
// texts from 1, so id 5 reads "Кнопка #6". Fields not set here keep the defaults of CCustomButton.
CCustomButton defaultCell(int id)
{
    CCustomButton cell;
    cell.id = id;
    cell.caption = QStringLiteral("Кнопка #%1").arg(id + 1);
    cell.message = QStringLiteral("Сообщение будет отображено при нажатии на кнопку #%1").arg(id + 1);
    return cell;
}

// The close events a widget receives, each with the number of dialogs asked before it.
class CloseWatch : public QObject
{
public:
    // The list is borrowed, not copied, so that its size can be read at the moment of each close.
    // It has to outlive this object.
    CloseWatch(QWidget *widget, const QStringList *dialogCalls) : m_dialogCalls(dialogCalls)
    {
        widget->installEventFilter(this);
    }
    // One entry per close event. With two dialogs already asked, a close adds 2; a close that came
    // after the third dialog would add 3 instead.
    QList<int> dialogsAtClose;

protected:
    // Only looks on: the base returns false, so the close event still reaches the widget.
    // QWidget::close() sends this event for a hidden widget too, which is what makes a hidden
    // editor observable.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            dialogsAtClose << m_dialogCalls->size();
        return QObject::eventFilter(watched, event);
    }

private:
    const QStringList *m_dialogCalls;
};

} // namespace

// Each data row runs between init() and cleanup() with its own hub and scratch directory, so no
// screen file or recorded dialog carries over. Inside a test, files and scheme are normally put in
// place before a Tab is constructed, because the constructor already opens the default screen.
class TestCustomScreenDesignerTab : public QObject
{
    Q_OBJECT

private:
    // Holds the configuration, the queued dialog answers, the recorded dialog calls and the log.
    // Tabs are locals of the test functions, so they are gone before cleanup() resets it.
    std::unique_ptr<FakeAdminHub> m_hub;
    std::unique_ptr<QTemporaryDir> m_work;
    // Restored by cleanup(), since the working directory belongs to the whole process and would
    // otherwise stay inside a deleted folder.
    QString m_previousDir;

    QString work(const QString &relative) const { return m_work->filePath(relative); }
    // Without an argument this is the screens folder itself, otherwise a path below it, so
    // "sub/x.xml" gives CustomScreens/sub/x.xml in the scratch directory.
    QString screens(const QString &relative = QString()) const
    {
        return relative.isEmpty() ? work(QStringLiteral("CustomScreens"))
                                  : work(QStringLiteral("CustomScreens/") + relative);
    }
    // Copies a test data file byte for byte to a path below the screens folder, so later
    // comparisons against the bytes on disk are exact. The result has to be checked, or a failed
    // copy would look like a missing screen.
    bool putFixture(const QString &fixture, const QString &relative)
    {
        return writeFileBytes(screens(relative), readFileBytes(testDataFile(QStringLiteral("customscreens/") + fixture)));
    }
    // Changes the two times in a copy of the current scheme and puts the copy back, so the colours
    // stay as they were. Both are counted in calls of onMainTimer. The flashing tests call this
    // before they construct the Tab.
    void setScheme(int showTime, int hideTime)
    {
        WorkScheme scheme = m_hub->m_config.getCurrentScheme();
        scheme.showTime = showTime;
        scheme.hideTime = hideTime;
        m_hub->m_config.replaceCurrentScheme(scheme);
    }
    // Covers the boxes recorded since the test began or since the call list was last emptied, not
    // just those of the latest step. A test that counts boxes in several stages has to clear the
    // calls between them.
    QStringList warnings() const { return m_hub->m_dialogs.calls.filter(QStringLiteral("warning(")); }
    // The cell as edited: the default cell with the given changes.
    static CCustomButton edited(int id, const QString &caption, bool visible = true)
    {
        // Starts from the default cell, so passing the result to the tab also resets the message,
        // picture and contact of a cell that had others.
        CCustomButton cell = defaultCell(id);
        cell.caption = caption;
        cell.visible = visible;
        return cell;
    }
    // The answer is queued first because the click asks for the file before it returns. The load
    // replaces the preview, so ready() follows it; for a refused file this sets up the unchanged
    // screen again.
    void loadChosen(Tab &tab, const QString &path)
    {
        m_hub->m_dialogs.fileNames << path;
        tab.on_pb_Load_clicked();
        tab.ready();
    }

private slots:
    void init();
    void cleanup();

    void firstStart();
    void cellEdits_data();
    void cellEdits();
    void ignoredIds_data();
    void ignoredIds();
    void hidingTheLastVisibleCell();
    void creationOverAnExistingName();
    void gridShrinksAndGrowsBack();
    void loadFromFile_data();
    void loadFromFile();
    void editsGoToTheFileLoaded();
    void brokenFileSetAsideOnce();
    void flashRhythm_data();
    void flashRhythm();
    void flashGroups_data();
    void flashGroups();
    void hiddenCellNeverLit();
    void groupsLeftFromALargerGrid();
    void schemeShowsAfterUpdate();
    void hiddenEditorClosed();
    void failedWritesKeepTheFile();
    void clickOpensTheEditor();
    void labelAfterLanguageChange();
};

// The tab finds its CustomScreens folder through the working directory, so the process moves into
// the scratch directory before any Tab exists. The old directory is noted before the move, and the
// configuration is written to disk once the directory is known to be valid.
void TestCustomScreenDesignerTab::init()
{
    m_hub = std::make_unique<FakeAdminHub>();
    m_hub->m_config = LoopbackConfig().make();
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_work->path()));
    QVERIFY(LoopbackConfig().write(m_work->path(), m_hub->m_config));
}

void TestCustomScreenDesignerTab::cleanup()
{
    // Leaves the scratch directory before the next step deletes it; otherwise the process would
    // stand in a folder that no longer exists and the next init() would record that as the place
    // to return to.
    QDir::setCurrent(m_previousDir);
    m_work.reset();
    m_hub.reset();
}

void TestCustomScreenDesignerTab::firstStart()
{
    // Installed before the Tab so that messages from the first load of the document are caught
    // too.
    QmlMessageGuard guard;
    Tab tab;
    tab.ready();
    QVERIFY(QFileInfo(screens()).isDir());
    // Constructing the tab makes the folder but no screen file; the file appears with the first
    // change.
    QVERIFY(!QFileInfo::exists(screens(QStringLiteral("CustomScreen.xml"))));
    QCOMPARE(CustomScreenDesignerTab::CUSTOM_SCREEN_PATH, QDir::toNativeSeparators(screens(QStringLiteral("CustomScreen.xml"))));
    QCOMPARE(tab.label(), QStringLiteral("Экран: CustomScreen.xml"));
    QCOMPARE(tab.shownIds().size(), 16);
    for (int id = 0; id < 16; ++id) {
        QCOMPARE(tab.text(id), QStringLiteral("Кнопка #%1").arg(id + 1));
        QCOMPARE(tab.state(id), 0);
    }
    QVERIFY(warnings().isEmpty());

    // Picks values that are easy to lose on the way to the file: & and quotes need escaping in an
    // attribute, and 4294967301 is 2^32 + 5, which would come out as 5 if the contact id were cut
    // to 32 bits.
    CCustomButton cell = edited(5, QStringLiteral("Пить & есть"), false);
    cell.message = QStringLiteral("Хочу \"пить\"");
    cell.targetScreen = QStringLiteral("main");
    cell.contactId = 4294967301LL;
    cell.contactKind = 3;
    tab.OnUpdateButtonFromEditor(cell);
    // Compares whole files, so attribute order, line ends and encoding count as well. A deliberate
    // change to the writer needs the expected file changed with it.
    QCOMPARE(readFileBytes(screens(QStringLiteral("CustomScreen.xml"))),
             readFileBytes(testDataFile(QStringLiteral("customscreens/designer_first_edit.xml"))));
    QVERIFY(warnings().isEmpty());
    const QString report = guard.takeReport();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

void TestCustomScreenDesignerTab::cellEdits_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("pictureThere");
    QTest::addColumn<qint64>("contactId");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("state");
    // A shown cell carries the mark (state 3); a hidden one keeps the disabled look (2).
    QTest::newRow("caption") << "Да" << true << "" << false << qint64(0) << "button" << 3;
    QTest::newRow("hidden") << "Нет" << false << "" << false << qint64(0) << "invisible_button" << 2;
    QTest::newRow("picture there") << "Вода" << true << "p.png" << true << qint64(0) << "button" << 3;
    // The file keeps the name of a picture that is not there, while the preview falls back to the
    // empty one.
    QTest::newRow("picture missing") << "Еда" << true << "gone.png" << false << qint64(0) << "button" << 3;
    QTest::newRow("contact above 2^31") << "Маме" << true << "" << false << qint64(4294967301LL) << "button" << 3;
}

void TestCustomScreenDesignerTab::cellEdits()
{
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    QFETCH(QString, picture);
    QFETCH(bool, pictureThere);
    QFETCH(qint64, contactId);
    QFETCH(QString, tag);
    QFETCH(int, state);
    // The picture has to be on disk before the edit, because its presence decides which address
    // the preview is given.
    if (pictureThere) {
        QVERIFY(QDir().mkpath(screens(QStringLiteral("Images"))));
        QImage image(8, 8, QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled.
        image.fill(Qt::red);
        QVERIFY(image.save(screens(QStringLiteral("Images/") + picture)));
    }
    Tab tab;
    tab.ready();
    CCustomButton cell = edited(6, caption, visible);
    // Both pictures get the same name. The preview check looks at the normal one only; the flashed
    // one is covered by comparing the whole cell below.
    cell.picture = cell.flashedPicture = picture;
    cell.contactId = contactId;
    cell.contactKind = contactId ? 3 : -1;
    tab.OnUpdateButtonFromEditor(cell);

    const QList<FileCell> file = fileCells(screens(QStringLiteral("CustomScreen.xml")));
    // One edit writes the complete screen: no file existed before, and all 16 cells are in it
    // afterwards.
    QCOMPARE(file.size(), 16);
    QCOMPARE(file.at(6).tag, tag);
    QCOMPARE(file.at(6).value("id"), QStringLiteral("6"));
    QCOMPARE(file.at(6).value("name"), caption);
    QCOMPARE(file.at(6).value("image"), picture);
    QCOMPARE(file.at(6).value("send_messsage_to_contact_id"), QString::number(contactId));
    // The neighbours on both sides are looked at to catch an edit that lands one place off.
    QCOMPARE(file.at(5).value("name"), QStringLiteral("Кнопка #6"));
    QCOMPARE(file.at(7).tag, QStringLiteral("button"));
    QCOMPARE(tab.cells().at(6), cell);

    QCOMPARE(tab.text(6), caption);
    QCOMPARE(tab.state(6), state);
    // Holds for the hidden row as well: a hidden cell stays on the preview and takes clicks, as
    // the carer could not bring it back otherwise.
    QVERIFY(tab.cell(6)->isVisible());
    QVERIFY(tab.cell(6)->property("forcedClickable").toBool());
    // The canonical path is used because the temporary folder may be reached through a link. It is
    // taken only when the picture exists, as canonicalFilePath() is empty for a missing file.
    const QString url = pictureThere
        ? QUrl::fromLocalFile(QFileInfo(screens(QStringLiteral("Images/") + picture)).canonicalFilePath()).toString()
        : QStringLiteral("qrc:/PICTURES/empty.svg");
    QCOMPARE(tab.cell(6)->property("pictureNormal").toString(), url);

    // Read back in a new tab: the preview shows what was written.
    Tab again;
    again.ready();
    QCOMPARE(again.text(6), caption);
    // The mark belongs to the editing session and is not saved, so a shown cell goes from 3 back
    // to 0. Being hidden is saved, so that cell is 2 again.
    QCOMPARE(again.state(6), visible ? 0 : 2);
    QCOMPARE(again.cell(6)->property("pictureNormal").toString(), url);
}

void TestCustomScreenDesignerTab::ignoredIds_data()
{
    QTest::addColumn<int>("id");
    // Set for the row that first cuts the screen to 2 x 2, where ids 0 to 3 remain on the grid.
    QTest::addColumn<bool>("shrunk");
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("16") << 16 << false;
    QTest::newRow("far beyond") << 1000 << false;
    // Held in the list and the file, but off the 2 x 2 grid.
    QTest::newRow("held, off the grid") << 5 << true;
}

void TestCustomScreenDesignerTab::ignoredIds()
{
    QFETCH(int, id);
    QFETCH(bool, shrunk);
    Tab tab;
    tab.ready();
    if (shrunk) {
        CustomScreenInfo small = tab.screenInfo();
        // The list still holds 16 cells afterwards, so id 5 passes a check against the list size
        // and fails one against the 4 places of the grid. The row shows that the grid decides.
        small.rows = small.columns = 2;
        bool ok = false;
        tab.OnScreenSelected(small, false, &ok);
        QVERIFY(ok);
        tab.ready();
    }
    const QString path = screens(QStringLiteral("CustomScreen.xml"));
    // Taken after the shrink, so that the comparisons below see only what the two ignored calls
    // did.
    const QByteArray before = readFileBytes(path);
    const QList<CCustomButton> cells = tab.cells();

    tab.OnButtonClicked(id);
    // The editor is made on demand, so a null pointer here means that no click has been accepted
    // yet.
    QVERIFY(!tab.cellEditor());
    tab.OnUpdateButtonFromEditor(edited(id, QStringLiteral("never")));
    QCOMPARE(tab.cells(), cells);
    QCOMPARE(readFileBytes(path), before);
    QVERIFY(warnings().isEmpty());
}

void TestCustomScreenDesignerTab::hidingTheLastVisibleCell()
{
    Tab tab;
    tab.ready();
    // Fifteen hidden cells leave one visible, which is still no reason for a warning; hiding the
    // sixteenth is.
    for (int id = 0; id < 15; ++id)
        tab.OnUpdateButtonFromEditor(edited(id, QStringLiteral("h%1").arg(id), false));
    QVERIFY(warnings().isEmpty());
    tab.OnUpdateButtonFromEditor(edited(15, QStringLiteral("last"), false));
    QCOMPARE(warnings(), QStringList{QStringLiteral("warning(Все кнопки скрыты|Все кнопки на экране скрыты!)")});
    // The warning does not hold back the change: the file is written with all cells hidden, the
    // last edit included.
    const QList<FileCell> file = fileCells(screens(QStringLiteral("CustomScreen.xml")));
    QCOMPARE(file.size(), 16);
    for (const FileCell &cell : file)
        QCOMPARE(cell.tag, QStringLiteral("invisible_button"));
    QCOMPARE(file.last().value("name"), QStringLiteral("last"));
    // Hidden cells still open the editor.
    tab.OnButtonClicked(15);
    QVERIFY(tab.cellEditor());
    QVERIFY(tab.cellEditor()->isVisible());
}

void TestCustomScreenDesignerTab::creationOverAnExistingName()
{
    QVERIFY(putFixture(QStringLiteral("designer.xml"), QStringLiteral("x.xml")));
    // This file has captions of its own, so keeping it and replacing it can be told apart below.
    const QByteArray old = readFileBytes(screens(QStringLiteral("x.xml")));
    Tab tab;
    tab.ready();
    CustomScreenInfo info;
    // The other fields keep the defaults of CustomScreenInfo, which give the 16 cells counted
    // further down.
    info.name = QStringLiteral("x.xml");

    m_hub->m_dialogs.answers << QMessageBox::No;
    // Starts as the opposite of the expected result, so a call that never sets it fails the test.
    // The tests that expect success start from false for the same reason.
    bool ok = true;
    tab.OnScreenSelected(info, true, &ok);
    QVERIFY(!ok);
    QCOMPARE(readFileBytes(screens(QStringLiteral("x.xml"))), old);
    // Exactly one question, with its title and text. The refusal also leaves the tab on the screen
    // it had before.
    QCOMPARE(m_hub->m_dialogs.calls.filter(QStringLiteral("question(")),
             QStringList{QStringLiteral("question(Файл уже существует|Файл экрана с таким названием уже существует, заменить его?)")});
    QCOMPARE(tab.label(), QStringLiteral("Экран: CustomScreen.xml"));

    m_hub->m_dialogs.answers << QMessageBox::Yes;
    tab.OnScreenSelected(info, true, &ok);
    QVERIFY(ok);
    tab.ready();
    const QList<FileCell> file = fileCells(screens(QStringLiteral("x.xml")));
    QCOMPARE(file.size(), 16);
    // The old cells are replaced and not merged: the fixture's "Hello & <welcome>" would otherwise
    // still be the caption of id 0.
    for (int id = 0; id < 16; ++id) {
        QCOMPARE(file.at(id).value("name"), QStringLiteral("Кнопка #%1").arg(id + 1));
        QCOMPARE(tab.text(id), QStringLiteral("Кнопка #%1").arg(id + 1));
    }
    QCOMPARE(tab.label(), QStringLiteral("Экран: x.xml"));
    QCOMPARE(CustomScreenDesignerTab::CUSTOM_SCREEN_PATH, QDir::toNativeSeparators(screens(QStringLiteral("x.xml"))));

    // A name that leads out of the screens folder is never written.
    info.name = QStringLiteral("..");
    // ok still holds true from the accepted creation above, so the refusal has to set it itself.
    tab.OnScreenSelected(info, true, &ok);
    QVERIFY(!ok);
    QCOMPARE(tab.label(), QStringLiteral("Экран: x.xml"));
}

void TestCustomScreenDesignerTab::gridShrinksAndGrowsBack()
{
    Tab tab;
    tab.ready();
    // One edit falls outside the coming 2 x 2 grid (9) and one stays inside (2), so the test sees
    // both what is held back and what stays on show.
    tab.OnUpdateButtonFromEditor(edited(9, QStringLiteral("девять")));
    tab.OnUpdateButtonFromEditor(edited(2, QStringLiteral("два")));
    const QString path = screens(QStringLiteral("CustomScreen.xml"));
    CustomScreenInfo info = tab.screenInfo();
    // Ids run along the rows, so the place of an id depends on the number of columns: id 2 is the
    // third cell of the first row at 4 columns and the first cell of the second row at 2. Captions
    // follow the id, not the place.
    info.rows = info.columns = 2;
    bool ok = false;
    tab.OnScreenSelected(info, false, &ok);
    QVERIFY(ok);
    tab.ready();
    // Shrinking drops nothing: all 16 cells stay in the file, and only ids 0 to 3 are shown.
    QCOMPARE(fileCells(path).size(), 16);
    QCOMPARE(fileCells(path).at(9).value("name"), QStringLiteral("девять"));
    QCOMPARE(tab.shownIds(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(tab.text(2), QStringLiteral("два"));
    // Counts the places of the grid, 2 x 2, and not the 16 cells held in the list.
    QCOMPARE(tab.cellCount(), 4);

    info.rows = info.columns = 4;
    tab.OnScreenSelected(info, false, &ok);
    QVERIFY(ok);
    tab.ready();
    QCOMPARE(fileCells(path).size(), 16);
    QCOMPARE(tab.shownIds().size(), 16);
    QCOMPARE(tab.text(9), QStringLiteral("девять"));
    QCOMPARE(tab.text(15), QStringLiteral("Кнопка #16"));
    QCOMPARE(tab.label(), QStringLiteral("Экран: CustomScreen.xml"));

    // Growing beyond what was ever held adds default cells for the new places.
    info.columns = 5;
    tab.OnScreenSelected(info, false, &ok);
    tab.ready();
    QCOMPARE(fileCells(path).size(), 20);
    QCOMPARE(tab.text(19), QStringLiteral("Кнопка #20"));
}

void TestCustomScreenDesignerTab::loadFromFile_data()
{
    QTest::addColumn<QString>("fixture");   // copied to "placed", empty: made by the row's own set-up
    QTest::addColumn<QString>("placed");    // relative to the working directory
    QTest::addColumn<QString>("chosen");    // the file dialog's answer, relative to the working directory
    QTest::addColumn<QString>("box");       // the box title, empty: none
    QTest::addColumn<QString>("label");     // empty: nothing changed
    QTest::addColumn<QStringList>("texts"); // the captions shown, in id order

    // Default captions of a 3 x 3 screen. The XML error row takes them from the third on, so two
    // cells read and seven filled in make nine.
    const QStringList defaults9{"Кнопка #1", "Кнопка #2", "Кнопка #3", "Кнопка #4", "Кнопка #5",
                                "Кнопка #6", "Кнопка #7", "Кнопка #8", "Кнопка #9"};
    // A 2 x 3 screen, hence six captions. "Hidden" belongs to a hidden cell and is listed all the
    // same, because the preview still draws it.
    QTest::newRow("in a sub-folder") << "designer.xml" << "CustomScreens/sub/x.xml" << "CustomScreens/sub/x.xml" << ""
                                     << "Экран: sub/x.xml"
                                     << QStringList{"Hello & <welcome>", "Hidden", "Кнопка #3", "Кнопка #4",
                                                    "Кнопка #5", "Кнопка #6"};
    // The label shows the tidied path. The Images folder has to exist for this row, since a path
    // through a folder that is not there cannot be opened.
    QTest::newRow("dotted path inside") << "designer.xml" << "CustomScreens/sub/x.xml"
                                        << "CustomScreens/Images/../sub/./x.xml" << "" << "Экран: sub/x.xml"
                                        << QStringList{"Hello & <welcome>", "Hidden", "Кнопка #3", "Кнопка #4",
                                                       "Кнопка #5", "Кнопка #6"};
    // The working directory named through a link to it, as a file dialog may give it.
    QTest::newRow("through a link to the working directory")
        << "designer.xml" << "CustomScreens/sub/x.xml" << "self/CustomScreens/sub/x.xml" << "" << "Экран: sub/x.xml"
        << QStringList{"Hello & <welcome>", "Hidden", "Кнопка #3", "Кнопка #4", "Кнопка #5", "Кнопка #6"};
    QTest::newRow("outside") << "designer.xml" << "x.xml" << "x.xml" << "Ошибка выбора файла" << "" << QStringList();
    // A folder whose name differs only in letter case is a different folder, so the comparison of
    // paths has to respect case.
    QTest::newRow("letter case") << "designer.xml" << "customscreens/x.xml" << "customscreens/x.xml"
                                 << "Ошибка выбора файла" << "" << QStringList();
    // The path lies inside the screens folder, but the link points to a file beside it. What
    // counts is where the link leads.
    QTest::newRow("link leading out") << "" << "" << "CustomScreens/link.xml" << "Ошибка выбора файла" << ""
                                      << QStringList();
    // Passes the check of the place and fails on reading, hence a different box title from the
    // rows above.
    QTest::newRow("folder") << "" << "" << "CustomScreens/y.xml" << "Внимание" << "" << QStringList();
    // Refused as a whole, with the previous screen kept, unlike the next row, where the cells
    // before the error are taken over.
    QTest::newRow("21 rows") << "grid_rows_21.xml" << "CustomScreens/big.xml" << "CustomScreens/big.xml"
                             << "Внимание" << "" << QStringList();
    QTest::newRow("XML error after two cells") << "error_after_two.xml" << "CustomScreens/e.xml"
                                               << "CustomScreens/e.xml" << "Внимание" << "Экран: e.xml"
                                               << (QStringList{"one", "two"} + defaults9.mid(2));
    // The first cell with an id is the one shown; the second cell with id 0 does not overwrite it.
    QTest::newRow("duplicate id") << "" << "CustomScreens/d.xml" << "CustomScreens/d.xml" << "" << "Экран: d.xml"
                                  << QStringList{"first", "Кнопка #2", "Кнопка #3", "Кнопка #4"};
    // The file has a cell for id 3 alone, so the three places before it are filled with defaults.
    QTest::newRow("missing places") << "" << "CustomScreens/m.xml" << "CustomScreens/m.xml" << "" << "Экран: m.xml"
                                    << QStringList{"Кнопка #1", "Кнопка #2", "Кнопка #3", "three"};
    // A grid without places is accepted without a box and simply shows no cells. The next row,
    // with a single line of five places, expects the same empty preview although its file has a
    // cell.
    QTest::newRow("0 x 0") << "" << "CustomScreens/z.xml" << "CustomScreens/z.xml" << "" << "Экран: z.xml"
                           << QStringList();
    QTest::newRow("1 x 5") << "" << "CustomScreens/o.xml" << "CustomScreens/o.xml" << "" << "Экран: o.xml"
                           << QStringList();
    // 3 rows over the 4 columns before; the file's one cell has no caption.
    QStringList udpTexts{QString()};
    // Three rows of four columns make 12 places: the empty caption already in the list and the
    // defaults 2 to 12.
    for (int n = 2; n <= 12; ++n)
        udpTexts << QStringLiteral("Кнопка #%1").arg(n);
    QTest::newRow("chat program's UDP target") << "udp.xml" << "CustomScreens/u.xml" << "CustomScreens/u.xml" << ""
                                               << "Экран: u.xml" << udpTexts;
    QTest::newRow("picture leading out") << "" << "CustomScreens/p.xml" << "CustomScreens/p.xml" << ""
                                         << "Экран: p.xml"
                                         << QStringList{"pic", "Кнопка #2", "Кнопка #3", "Кнопка #4"};
}

void TestCustomScreenDesignerTab::loadFromFile()
{
    QFETCH(QString, fixture);
    QFETCH(QString, placed);
    QFETCH(QString, chosen);
    QFETCH(QString, box);
    QFETCH(QString, label);
    QFETCH(QStringList, texts);
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The set-up below is chosen by the row's name. A row renamed in the data function has to be
    // renamed here as well, or it runs without its files and extra checks.
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(screens(QStringLiteral("Images"))));
    // The link leads back to the scratch directory itself, so self/CustomScreens/sub/x.xml and
    // CustomScreens/sub/x.xml are one file under two names.
    if (row == QLatin1String("through a link to the working directory"))
        QVERIFY(QFile::link(m_work->path(), work(QStringLiteral("self"))));
    if (!fixture.isEmpty()) {
        QVERIFY(writeFileBytes(work(placed), readFileBytes(testDataFile(QStringLiteral("customscreens/") + fixture))));
    } else if (row == QLatin1String("link leading out")) {
        // The target is a well-formed screen, so the link can be refused only for where it leads
        // and not for its contents.
        QVERIFY(writeFileBytes(work(QStringLiteral("out.xml")),
                               readFileBytes(testDataFile(QStringLiteral("customscreens/designer.xml")))));
        QVERIFY(QDir().mkpath(screens()));
        QVERIFY(QFile::link(work(QStringLiteral("out.xml")), screens(QStringLiteral("link.xml"))));
    } else if (row == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(screens(QStringLiteral("y.xml"))));
    } else if (row == QLatin1String("duplicate id")) {
        QVERIFY(writeFileBytes(work(placed), head + "<data row_count=\"2\" col_count=\"2\">\n"
                                                    "<button id=\"0\" name=\"first\" message=\"a\"/>\n"
                                                    "<button id=\"0\" name=\"second\" message=\"b\"/>\n"
                                                    "</data>\n"));
    } else if (row == QLatin1String("missing places")) {
        QVERIFY(writeFileBytes(work(placed), head + "<data row_count=\"2\" col_count=\"2\">\n"
                                                    "<button id=\"3\" name=\"three\" message=\"c\"/>\n"
                                                    "</data>\n"));
    } else if (row == QLatin1String("0 x 0")) {
        QVERIFY(writeFileBytes(work(placed), head + "<data row_count=\"0\" col_count=\"0\"/>\n"));
    } else if (row == QLatin1String("1 x 5")) {
        QVERIFY(writeFileBytes(work(placed), head + "<data row_count=\"1\" col_count=\"5\">\n"
                                                    "<button id=\"0\" name=\"a\" message=\"a\"/>\n"
                                                    "</data>\n"));
    } else if (row == QLatin1String("picture leading out")) {
        QVERIFY(QDir().mkpath(screens(QStringLiteral("Images"))));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        // Seen from CustomScreens/Images, "../../x.png" is exactly this file. The picture really
        // exists, so the empty one shown later comes from the refused path and not from a missing
        // file.
        QVERIFY(image.save(work(QStringLiteral("x.png"))));
        QVERIFY(writeFileBytes(work(placed), head + "<data row_count=\"2\" col_count=\"2\">\n"
                                                    "<button id=\"0\" name=\"pic\" image=\"../../x.png\" message=\"a\"/>\n"
                                                    "</data>\n"));
    }
    Tab tab;
    tab.ready();
    // The state before the load; the rows that expect a refusal compare against it.
    const QString previousPath = CustomScreenDesignerTab::CUSTOM_SCREEN_PATH;
    const QList<CCustomButton> previousCells = tab.cells();
    const CustomScreenInfo previousInfo = tab.screenInfo();
    const QStringList logBefore = m_hub->logLines();

    loadChosen(tab, work(chosen));

    QCOMPARE(m_hub->m_dialogs.calls.filter(QStringLiteral("getOpenFileName(")).size(), 1);
    const QStringList boxes = warnings();
    if (box.isEmpty()) {
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(boxes.size(), 1);
        // Checks the title up to the separator and leaves the text open, since it can hold details
        // such as a path. Where the text matters, the row checks it further down.
        QVERIFY2(boxes.first().startsWith(QStringLiteral("warning(") + box + QLatin1Char('|')), qPrintable(boxes.first()));
        // A box is not enough: the problem has to leave something in the log as well.
        QVERIFY(m_hub->logLines().size() > logBefore.size());
    }
    // A refused file leaves no trace in the tab: label, path, cells and screen settings are all as
    // before, and the preview still shows the 16 default cells.
    if (label.isEmpty()) {
        QCOMPARE(tab.label(), QStringLiteral("Экран: CustomScreen.xml"));
        QCOMPARE(CustomScreenDesignerTab::CUSTOM_SCREEN_PATH, previousPath);
        QCOMPARE(tab.cells(), previousCells);
        QCOMPARE(tab.screenInfo(), previousInfo);
        QCOMPARE(tab.shownIds().size(), 16);
        return;
    }
    QCOMPARE(tab.label(), label);
    // Derives the expected path from the label: "Экран: " has 7 characters, so "Экран: sub/x.xml"
    // leaves sub/x.xml below the screens folder. Label and write target therefore cannot drift
    // apart.
    QCOMPARE(CustomScreenDesignerTab::CUSTOM_SCREEN_PATH,
             QDir::toNativeSeparators(screens(label.mid(QStringLiteral("Экран: ").size()))));
    QStringList shown;
    for (const int id : tab.shownIds())
        shown << tab.text(id);
    QCOMPARE(shown, texts);
    if (row == QLatin1String("XML error after two cells")) {
        QVERIFY2(boxes.first().contains(QStringLiteral("e.xml")), qPrintable(boxes.first()));
        QVERIFY2(boxes.first().contains(QStringLiteral("строке 5, столбце ")), qPrintable(boxes.first()));
        // The screen's own settings were read before the error and are kept together with the two
        // cells.
        QCOMPARE(tab.screenInfo().buttonWidth, 111);
    } else if (row == QLatin1String("duplicate id")) {
        // The later cell of a taken id is kept as it was and written back unchanged.
        tab.OnUpdateButtonFromEditor(edited(0, QStringLiteral("edited")));
        const QList<FileCell> file = fileCells(work(placed));
        // Two cells from the file and the three places it left out, ids 1 to 3. The index is the
        // position in the file here, so the second cell with id 0 is at 1.
        QCOMPARE(file.size(), 5);
        QCOMPARE(file.at(0).value("name"), QStringLiteral("edited"));
        QCOMPARE(file.at(1).value("name"), QStringLiteral("second"));
        QCOMPARE(file.at(1).value("id"), QStringLiteral("0"));
        QCOMPARE(tab.text(0), QStringLiteral("edited"));
    } else if (row == QLatin1String("chat program's UDP target")) {
        // Kept as the file has them, but the designer writes neither.
        QCOMPARE(tab.cells().first().targetScreen, QStringLiteral(" MAIN "));
        // The largest 64-bit value, 2^63 - 1. It would not survive a detour through a double,
        // which rounds it to 2^63.
        QCOMPARE(tab.cells().first().contactId, Q_INT64_C(9223372036854775807));
        tab.OnUpdateButtonFromEditor(edited(1, QStringLiteral("one")));
        const QByteArray written = readFileBytes(work(placed));
        QVERIFY(!written.contains("udp_ip") && !written.contains("udp_port"));
        // The edit was to cell 1, yet the whole file is rewritten, so cell 0 has to come through
        // with its target unchanged.
        QCOMPARE(fileCells(work(placed)).at(0).value("load_screen"), QStringLiteral(" MAIN "));
    } else if (row == QLatin1String("missing places")) {
        // A place missing from the file was filled in on loading and can be edited like any other.
        tab.OnButtonClicked(1);
        QVERIFY(tab.cellEditor());
    } else if (row == QLatin1String("picture leading out")) {
        QCOMPARE(tab.cell(0)->property("pictureNormal").toString(), QStringLiteral("qrc:/PICTURES/empty.svg"));
        // The log names the path as the file had it, so the carer's file can be found and
        // corrected.
        QVERIFY(m_hub->logLines().join(QString()).contains(QStringLiteral("../../x.png")));
    } else if (row == QLatin1String("0 x 0") || row == QLatin1String("1 x 5")) {
        QVERIFY(!tab.cell(0));
        tab.OnButtonClicked(0);
        // Only the 0 x 0 row demands that no editor appears; for 1 x 5 either outcome is accepted.
        QVERIFY(!tab.cellEditor() || row == QLatin1String("1 x 5"));
    }
}

void TestCustomScreenDesignerTab::editsGoToTheFileLoaded()
{
    QVERIFY(putFixture(QStringLiteral("designer.xml"), QStringLiteral("sub/x.xml")));
    Tab tab;
    tab.ready();
    loadChosen(tab, screens(QStringLiteral("sub/x.xml")));
    QCOMPARE(tab.screenInfo().rows, 2);
    QCOMPARE(tab.screenInfo().columns, 3);
    tab.OnUpdateButtonFromEditor(edited(4, QStringLiteral("четыре")));
    // The default screen is never written: after the load, edits go to the loaded file alone.
    QVERIFY(!QFileInfo::exists(screens(QStringLiteral("CustomScreen.xml"))));
    const QList<FileCell> file = fileCells(screens(QStringLiteral("sub/x.xml")));
    // The three cells of the file and the three places it left out, the edited one among them.
    QCOMPARE(file.size(), 6);
    QCOMPARE(file.at(0).value("name"), QStringLiteral("Hello & <welcome>"));
    // The edit of cell 4 rewrites the file, and the hidden cell keeps its tag.
    QCOMPARE(file.at(1).tag, QStringLiteral("invisible_button"));
    QCOMPARE(file.at(4).value("id"), QStringLiteral("4"));
    QCOMPARE(file.at(4).value("name"), QStringLiteral("четыре"));
    QCOMPARE(tab.label(), QStringLiteral("Экран: sub/x.xml"));
}

void TestCustomScreenDesignerTab::brokenFileSetAsideOnce()
{
    // Opened by "Загрузить из файла", and the default screen opened at construction.
    for (const QString &name : {QStringLiteral("e.xml"), QStringLiteral("CustomScreen.xml")}) {
        // Placed before the Tab is constructed, because for CustomScreen.xml the constructor
        // itself does the reading.
        QVERIFY(putFixture(QStringLiteral("error_after_two.xml"), name));
        const QByteArray old = readFileBytes(screens(name));
        {
            // The block ends this Tab before the next one is made, so the second round starts from
            // the file on disk and not from cells in memory.
            Tab tab;
            tab.ready();
            if (name == QLatin1String("e.xml"))
                loadChosen(tab, screens(name));
            QCOMPARE(warnings().size(), 1);
            // Reading a damaged file does not touch it; the copy is made when the first edit is
            // about to write over it.
            QVERIFY(!QFileInfo::exists(screens(name + QStringLiteral(".broken"))));
            tab.OnUpdateButtonFromEditor(edited(0, QStringLiteral("edited")));
            // The first edit left a readable file behind, so the second one has nothing to set
            // aside and no ".broken_2" appears.
            tab.OnUpdateButtonFromEditor(edited(1, QStringLiteral("again")));
            QCOMPARE(readFileBytes(screens(name + QStringLiteral(".broken"))), old);
            QVERIFY(!QFileInfo::exists(screens(name + QStringLiteral(".broken_2"))));
            const QList<FileCell> file = fileCells(screens(name));
            // The damaged file describes 3 x 3 places, so two cells were read and seven were
            // added.
            QCOMPARE(file.size(), 9);
            QCOMPARE(file.at(0).value("name"), QStringLiteral("edited"));
            QCOMPARE(file.at(1).value("name"), QStringLiteral("again"));
        }
        // warnings() counts all boxes recorded so far, and the next name expects exactly one of
        // its own.
        m_hub->m_dialogs.calls.clear();
        // A second damaged copy never takes the place of the first.
        QVERIFY(putFixture(QStringLiteral("error_after_two.xml"), name));
        {
            Tab tab;
            tab.ready();
            if (name == QLatin1String("e.xml"))
                loadChosen(tab, screens(name));
            tab.OnUpdateButtonFromEditor(edited(0, QStringLiteral("edited")));
            QCOMPARE(readFileBytes(screens(name + QStringLiteral(".broken"))), old);
            // With ".broken" taken, the copy gets the next free number and both stay.
            QCOMPARE(readFileBytes(screens(name + QStringLiteral(".broken_2"))), old);
        }
        m_hub->m_dialogs.calls.clear();
        // Clears the default screen and its copies. A CustomScreen.xml.broken left here would push
        // the copy in the last part of the test to another number.
        for (const QString &file : QDir(screens()).entryList({QStringLiteral("CustomScreen.xml*")}, QDir::Files))
            QVERIFY(QFile::remove(screens(file)));
    }
    // A default screen the reader refuses is set aside too before the first write over it.
    QVERIFY(putFixture(QStringLiteral("grid_rows_21.xml"), QStringLiteral("CustomScreen.xml")));
    const QByteArray big = readFileBytes(screens(QStringLiteral("CustomScreen.xml")));
    Tab tab;
    tab.ready();
    // The refused file leaves the tab with the default 4 x 4 screen.
    QCOMPARE(tab.shownIds().size(), 16);
    tab.OnUpdateButtonFromEditor(edited(0, QStringLiteral("edited")));
    QCOMPARE(readFileBytes(screens(QStringLiteral("CustomScreen.xml.broken"))), big);
    QCOMPARE(fileCells(screens(QStringLiteral("CustomScreen.xml"))).size(), 16);
}

void TestCustomScreenDesignerTab::flashRhythm_data()
{
    QTest::addColumn<int>("showTime");
    QTest::addColumn<int>("hideTime");
    QTest::addColumn<int>("cycle");   // ticks of one cycle; 0: nothing ever lit
    QTest::addColumn<int>("litTicks");
    // One cycle is showTime + hideTime ticks, and the group is lit for showTime - 1 of them: 13/6
    // gives 19 and 12, 5/3 gives 8 and 4. A show time of 1 or 0 leaves no lit tick at all, so
    // those rows have a cycle of 0.
    QTest::newRow("13/6") << 13 << 6 << 19 << 12;
    QTest::newRow("13/0") << 13 << 0 << 13 << 12;
    QTest::newRow("5/3") << 5 << 3 << 8 << 4;
    QTest::newRow("1/0") << 1 << 0 << 0 << 0;
    QTest::newRow("0/6") << 0 << 6 << 0 << 0;
}

void TestCustomScreenDesignerTab::flashRhythm()
{
    QFETCH(int, showTime);
    QFETCH(int, hideTime);
    QFETCH(int, cycle);
    QFETCH(int, litTicks);
    setScheme(showTime, hideTime);
    Tab tab;
    tab.ready();
    QSet<int> previous;
    // Sixty ticks cover three whole cycles of the longest row (3 x 19 = 57), enough to show a
    // drift from one cycle to the next.
    for (int tick = 1; tick <= 60; ++tick) {
        tab.onMainTimer();
        const QSet<int> lit = tab.lit();
        // For 13/6, tick 1 is place 0 and lit, tick 12 is place 11 and the last lit one, ticks 13
        // to 19 are dark, and tick 20 is place 0 again. A cycle of 0 is kept away from the
        // remainder and gives -1.
        const int inCycle = cycle ? (tick - 1) % cycle : -1;
        const bool shouldBeLit = cycle && inCycle < litTicks;
        QVERIFY2(lit.isEmpty() != shouldBeLit, qPrintable(QStringLiteral("tick %1").arg(tick)));
        // Place 0 is left out because a new group may start there; for the rest of the lit stretch
        // the same cells have to stay lit.
        if (shouldBeLit && inCycle > 0)
            QVERIFY2(lit == previous, qPrintable(QStringLiteral("tick %1: the group changed").arg(tick)));
        previous = lit;
    }
}

void TestCustomScreenDesignerTab::flashGroups_data()
{
    QTest::addColumn<bool>("single");
    QTest::newRow("rows and columns") << false;
    QTest::newRow("single") << true;
}

void TestCustomScreenDesignerTab::flashGroups()
{
    QFETCH(bool, single);
    // Two lit ticks and two dark ones per group. The dark gap is needed below, where a group is
    // counted when something lights up after darkness.
    setScheme(3, 1);
    // The file holds the grid and the mode but no cells; the tab fills in the 12 places itself.
    QVERIFY(writeFileBytes(screens(QStringLiteral("CustomScreen.xml")),
                           QByteArray("<?xml version=\"1.0\"?><data single_flashing_mode=\"") + (single ? "1" : "0")
                               + "\" row_count=\"3\" col_count=\"4\"/>"));
    Tab tab;
    tab.ready();
    QCOMPARE(tab.shownIds().size(), 12);
    // One round: every row and every column once, or every cell once.
    const int round = single ? 12 : 7;
    QList<QSet<int>> groups;
    QSet<int> before;
    // At four ticks a group, 12 groups take about 48 ticks. The upper bound just ends the loop if
    // groups stop coming.
    for (int tick = 0; groups.size() < round && tick < 10000; ++tick) {
        tab.onMainTimer();
        const QSet<int> lit = tab.lit();
        // Counts the change from dark to lit, so a group that stays lit for two ticks is entered
        // once.
        if (!lit.isEmpty() && before.isEmpty())
            groups << lit;
        before = lit;
    }
    QCOMPARE(groups.size(), round);
    QSet<QSet<int>> expected;
    if (single) {
        for (int id = 0; id < 12; ++id)
            expected.insert({id});
    } else {
        for (int r = 0; r < 3; ++r)
            expected.insert({r * 4, r * 4 + 1, r * 4 + 2, r * 4 + 3});
        for (int c = 0; c < 4; ++c)
            expected.insert({c, c + 4, c + 8});
    }
    // The order within a round is left open. As many groups were recorded as are expected, so
    // equal sets also mean that none came twice.
    QCOMPARE(QSet<QSet<int>>(groups.cbegin(), groups.cend()), expected);
}

void TestCustomScreenDesignerTab::hiddenCellNeverLit()
{
    setScheme(3, 1);
    for (const char *mode : {"0", "1"}) {
        QVERIFY(writeFileBytes(screens(QStringLiteral("CustomScreen.xml")),
                               QByteArray("<?xml version=\"1.0\"?><data single_flashing_mode=\"") + mode
                                   + "\" row_count=\"2\" col_count=\"2\">"
                                     "<invisible_button id=\"1\" name=\"h\" message=\"m\"/></data>"));
        Tab tab;
        tab.ready();
        QCOMPARE(tab.state(1), 2);
        QSet<int> everLit;
        // At four ticks a group, 400 ticks are 100 groups, many rounds over a 2 x 2 screen in
        // either mode.
        for (int tick = 0; tick < 400; ++tick) {
            tab.onMainTimer();
            everLit += tab.lit();
            QCOMPARE(tab.state(1), 2);
        }
        // The visible cells still get their turn: the row of 0 and 1 lights 0 alone, and the
        // column of 1 and 3 lights 3 alone.
        QCOMPARE(everLit, (QSet<int>{0, 2, 3}));
    }
}

void TestCustomScreenDesignerTab::groupsLeftFromALargerGrid()
{
    setScheme(3, 1);
    for (const char *mode : {"0", "1"}) {
        QVERIFY(writeFileBytes(screens(QStringLiteral("CustomScreen.xml")),
                               QByteArray("<?xml version=\"1.0\"?><data single_flashing_mode=\"") + mode
                                   + "\" row_count=\"6\" col_count=\"6\"/>"));
        QVERIFY(writeFileBytes(screens(QStringLiteral("small.xml")),
                               QByteArray("<?xml version=\"1.0\"?><data single_flashing_mode=\"") + mode
                                   + "\" row_count=\"2\" col_count=\"2\"/>"));
        Tab tab;
        tab.ready();
        // One group of the large grid, then the rest of its round on the small one.
        for (int tick = 0; tick < 4; ++tick)
            tab.onMainTimer();
        loadChosen(tab, screens(QStringLiteral("small.xml")));
        QCOMPARE(tab.shownIds().size(), 4);
        // A group left over from 6 x 6 would show itself here: its first column is 0, 6, 12 and so
        // on, of which the small screen has 0 alone, and {0} is neither a row nor a column of 2 x
        // 2.
        const QSet<QSet<int>> allowed = *mode == '1'
            ? QSet<QSet<int>>{{0}, {1}, {2}, {3}}
            : QSet<QSet<int>>{{0, 1}, {2, 3}, {0, 2}, {1, 3}};
        int litTicks = 0;
        for (int tick = 0; tick < 400; ++tick) {
            tab.onMainTimer();
            const QSet<int> lit = tab.lit();
            if (lit.isEmpty())
                continue;
            ++litTicks;
            QVERIFY2(allowed.contains(lit), qPrintable(QStringLiteral("tick %1").arg(tick)));
        }
        // Dark ticks are skipped above, so without this check a preview that never flashes again
        // would pass.
        QVERIFY(litTicks > 0);
    }
}

void TestCustomScreenDesignerTab::schemeShowsAfterUpdate()
{
    QmlMessageGuard guard;
    Tab tab;
    tab.ready();
    // Hides one cell so that the third colour, the one for disabled cells, can be seen too.
    tab.OnUpdateButtonFromEditor(edited(3, QStringLiteral("hidden"), false));
    WorkScheme scheme = m_hub->m_config.getCurrentScheme();
    scheme.colors.colors[0] = qRgb(0x12, 0x34, 0x56);
    scheme.colors.colors[4] = qRgb(0x65, 0x43, 0x21);
    scheme.colors.colors[6] = qRgb(0x0a, 0x0b, 0x0c);
    m_hub->m_config.replaceCurrentScheme(scheme);
    // Not before the preview is reloaded.
    QVERIFY(QColor(tab.root()->property("color").value<QColor>()) != QColor(0x12, 0x34, 0x56));
    // Kept only to compare addresses; the reload may destroy the item, so it must not be used
    // afterwards.
    QQuickItem *oldRoot = tab.root();
    // ready() is left out on purpose here: it would stop the set-up timer whose work is being
    // waited for.
    tab.UpdateScreenScheme();
    QVERIFY(tab.root() != oldRoot);
    // Set up by its own timer, which says so in the log.
    QTRY_VERIFY(m_hub->logLines().join(QString()).contains(QStringLiteral("Инициализация QML в дизайнере кастомных экранов")));
    QCOMPARE(tab.shownIds().size(), 16);
    QCOMPARE(tab.root()->property("color").value<QColor>(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(QColor(tab.cell(0)->property("color").value<QColor>()), QColor(0x65, 0x43, 0x21));
    QCOMPARE(QColor(tab.cell(3)->property("color").value<QColor>()), QColor(0x0a, 0x0b, 0x0c));
    QCOMPARE(tab.state(3), 2);
    // The hidden cell keeps its caption and its state through the reload, so both are given to the
    // new document again.
    QCOMPARE(tab.text(3), QStringLiteral("hidden"));
    QCOMPARE(tab.shownIds().size(), 16);
    const QString report = guard.takeReport();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

void TestCustomScreenDesignerTab::hiddenEditorClosed()
{
    Tab tab;
    tab.ready();
    tab.OnButtonClicked(2);
    QVERIFY(tab.cellEditor());
    // Hiding leaves the editor object alive, which is the case under test: it has to be closed
    // even though nobody sees it.
    tab.cellEditor()->hide();
    // Nothing has been asked so far, so the recorded numbers start at 0. Declared after the tab,
    // the watch is destroyed before the editor it watches.
    CloseWatch watch(tab.cellEditor(), &m_hub->m_dialogs.calls);
    tab.UpdateScreenScheme();
    tab.ready();
    tab.on_pb_Edit_clicked();
    tab.on_pb_Create_clicked();
    tab.on_pb_Load_clicked(); // cancelled
    // Each close came before that button's dialog was asked.
    QCOMPARE(watch.dialogsAtClose, (QList<int>{0, 0, 1, 2}));
    QCOMPARE(m_hub->m_dialogs.calls.size(), 3);
    // Closing does not delete the editor, so the tab can open the same one again.
    QVERIFY(tab.cellEditor());
}

void TestCustomScreenDesignerTab::failedWritesKeepTheFile()
{
    Tab tab;
    tab.ready();
    // A first good write gives the file whose survival the rest of the test checks.
    tab.OnUpdateButtonFromEditor(edited(0, QStringLiteral("first")));
    const QString path = screens(QStringLiteral("CustomScreen.xml"));
    const QByteArray before = readFileBytes(path);
    QVERIFY(!before.isEmpty());

    // A write cut off half-way by the file-size limit, in a child process.
    const int logBefore = m_hub->logLines().size();
    const bool childSawBoxAndLog = saveUnderSizeLimit(
        [&] {
            // The long caption makes the new file larger than the old one, while the limit is half
            // the old size, so the write cannot finish. The box, the log entry and the change kept
            // in memory exist only in the child and are reported back as one bool.
            tab.OnUpdateButtonFromEditor(edited(1, QString(300, QLatin1Char('x'))));
            return warnings().size() == 1 && warnings().first().startsWith(QStringLiteral("warning(Внимание|"))
                && m_hub->logLines().size() > logBefore && tab.cells().at(1).caption.size() == 300;
        },
        rlim_t(before.size() / 2));
    QVERIFY(childSawBoxAndLog);
    // The old file is whole after the broken-off write, so the new contents never went over it
    // directly.
    QCOMPARE(readFileBytes(path), before);

    // A caption XML cannot carry: refused before anything is written.
    tab.OnUpdateButtonFromEditor(edited(2, QStringLiteral("bell\x07")));
    // One box, not two: the child's box was recorded in the child's copy of the hub.
    QCOMPARE(warnings().size(), 1);
    QVERIFY(warnings().first().startsWith(QStringLiteral("warning(Внимание|")));
    QVERIFY(m_hub->logLines().size() > logBefore);
    QCOMPARE(readFileBytes(path), before);
    // The change stays in the designer; the next good change writes it all.
    QCOMPARE(tab.cells().at(2).caption, QStringLiteral("bell\x07"));
    tab.OnUpdateButtonFromEditor(edited(2, QStringLiteral("bell")));
    // Cell 1 still has its default caption in this process, since the long one was set in the
    // child alone.
    QCOMPARE(fileCells(path).at(2).value("name"), QStringLiteral("bell"));
    QCOMPARE(fileCells(path).at(0).value("name"), QStringLiteral("first"));
}

void TestCustomScreenDesignerTab::clickOpensTheEditor()
{
    Tab tab;
    // Real mouse events need a shown and laid-out view, unlike the other tests, which call the
    // slots directly.
    tab.resize(1000, 700);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    tab.ready();
    tab.OnUpdateButtonFromEditor(edited(6, QStringLiteral("hidden"), false));
    for (const int id : {5, 6}) {
        QQuickItem *cell = tab.cell(id);
        QVERIFY(cell);
        // The centre in scene coordinates serves as the click position in the widget, so the event
        // takes the way through QML and not straight to OnButtonClicked.
        const QPointF centre = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2));
        QTest::mouseClick(tab.form()->qw_QML, Qt::LeftButton, {}, centre.toPoint());
        QTRY_VERIFY(tab.cellEditor() && tab.cellEditor()->isVisible());
        // The click marks a shown cell, while the hidden one keeps its disabled look although its
        // editor opens.
        QCOMPARE(tab.state(id), id == 6 ? 2 : 3);
        // Without this the wait in the next round would succeed at once on the editor still open
        // for the previous cell.
        tab.cellEditor()->hide();
    }
}

void TestCustomScreenDesignerTab::labelAfterLanguageChange()
{
    QVERIFY(putFixture(QStringLiteral("designer.xml"), QStringLiteral("sub/x.xml")));
    Tab tab;
    tab.ready();
    loadChosen(tab, screens(QStringLiteral("sub/x.xml")));
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(TESSALINE_ADMIN_BINARY_DIR "/tessalineadmin_en")));
    QCoreApplication::installTranslator(&translator);
    tab.updateLanguage();
    // Taken out before the comparisons, so a failed one cannot leave the application with a
    // translator that has gone out of scope. The texts already set stay English until
    // updateLanguage() runs again.
    QCoreApplication::removeTranslator(&translator);
    // Only the word before the colon is translated; the path of the loaded screen is put in again,
    // not reset to the default name.
    QCOMPARE(tab.label(), QStringLiteral("Screen: sub/x.xml"));
    QCOMPARE(tab.form()->pb_Load->text(), QStringLiteral("Load from file"));
    // With no translator installed, the source texts, which are Russian, come back.
    tab.updateLanguage();
    QCOMPARE(tab.label(), QStringLiteral("Экран: sub/x.xml"));
}

QTEST_MAIN(TestCustomScreenDesignerTab)
#include "tst_customscreendesignertab.moc"
