/*
 * Checks how custom screens are written to XML, read back, and found by name inside their folder.
 * Small builders produce the expected settings and cells, which are compared with stored sample
 * files and with the results of read. A message handler installed per test collects warnings, so
 * the tests can also count what gets logged. Reading tests vary two things: the values the caller
 * passes in, which stand for settings absent from the file, and the options, which add cell
 * defaults and the skipping of repeated ids.
 */
#include "Logger.h"
#include "customscreenfile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Lets the reading table hold the expected status as a column.
Q_DECLARE_METATYPE(CustomScreenFile::ReadResult::Status)

namespace {

// The base supplies every field not set here. Tests of chat reading pass the chat's cell defaults,
// since fields missing from a file are expected to take those values.
CCustomButton cell(int id, const QString &caption, const QString &message, const CCustomButton &base = CCustomButton())
{
    CCustomButton c = base;
    c.id = id;
    c.caption = caption;
    c.message = message;
    return c;
}

// The cell is taken by value, so the caller's cell stays as it was and can serve for several
// variants.
CCustomButton withPictures(CCustomButton c, const QString &picture, const QString &flashed)
{
    c.picture = picture;
    c.flashedPicture = flashed;
    return c;
}

CustomScreenInfo grid(int rows, int columns)
{
    CustomScreenInfo info;
    info.rows = rows;
    info.columns = columns;
    return info;
}

// The screen of designer.xml, built from the format's fields.
CustomScreenInfo designerInfo()
{
    CustomScreenInfo info = grid(2, 3);
    info.singleFlashingMode = true;
    // The opacity is text, not a number, so it must come back character for character.
    info.imagesOpacity = QStringLiteral("0.75");
    return info;
}

QList<CCustomButton> designerCells()
{
    // The markup characters, quotes and line break all have to be escaped in XML and must survive
    // the way back unchanged.
    CCustomButton first = withPictures(cell(0, QStringLiteral("Hello & <welcome>"), QStringLiteral("Say \"hi\"\ntwice")),
                                       QStringLiteral("Image0.png"), QStringLiteral("Image1.png"));
    first.targetScreen = QStringLiteral("sub/b.xml");
    // 2^32 + 5 is 4294967301. Cut to 32 bits it would read as 5, so this shows that the id stays
    // 64 bits wide.
    first.contactId = (qint64(1) << 32) + 5;
    first.contactKind = 3;
    CCustomButton hidden = cell(1, QStringLiteral("Hidden"), QStringLiteral("never shown"));
    // A hidden cell is still part of the screen: it has to be written and read like the others.
    hidden.visible = false;
    CCustomButton third = withPictures(cell(2, QStringLiteral("Кнопка #3"), QStringLiteral("Привет")),
                                       QStringLiteral("Image2.png"), QStringLiteral("Image2.png"));
    third.targetScreen = QStringLiteral("main");
    // Above the signed 32-bit limit of 2147483647 but within the unsigned one, so it catches a
    // signed conversion that the first cell's id might not.
    third.contactId = 3000000000;
    third.contactKind = 2;
    return {first, hidden, third};
}

// Collects the warnings of one test instead of printing them.
class WarningCatcher
{
public:
    // Qt takes a plain function as handler, with no object attached, so the caught lines live in a
    // static list shared by all instances. The previous handler is kept for the destructor.
    WarningCatcher() { m_previous = qInstallMessageHandler(&WarningCatcher::handle); }
    ~WarningCatcher()
    {
        // Runs also when a failed check returns early from the test. Restoring the handler and
        // emptying the shared list lets the next test start counting from zero.
        qInstallMessageHandler(m_previous);
        lines().clear();
    }
    static QStringList &lines()
    {
        static QStringList caught;
        return caught;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        // Messages of other types are dropped while the catcher is installed.
        if (type == QtWarningMsg)
            lines().append(text);
    }
    QtMessageHandler m_previous = nullptr;
};

} // namespace

class TestCustomScreenFile : public QObject
{
    Q_OBJECT

private slots:
    void designerFormWrittenAndReadBack();
    void chatDefaultScreen();
    void writerKeepsOldFileOnFailure();
    void reading_data();
    void reading();
    void duplicateIds();
    void unreadableFile();
    void linesReachAGivenLogger();
    void nameCheck_data();
    void nameCheck();
};

void TestCustomScreenFile::designerFormWrittenAndReadBack()
{
    const QByteArray golden = readFileBytes(testDataFile(QStringLiteral("customscreens/designer.xml")));
    // A missing sample reads as empty, and toXml returns empty on failure, so without this check
    // two failures could compare as equal.
    QVERIFY(!golden.isEmpty());
    QCOMPARE(CustomScreenFile::toXml(designerInfo(), designerCells()), golden);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screen.xml"));
    QVERIFY(CustomScreenFile::write(path, designerInfo(), designerCells()));
    // Compares raw bytes, so line ends, indentation and attribute order count as well as the
    // content.
    QCOMPARE(readFileBytes(path), golden);

    // Read over other values: every setting comes from the file, the name stays the caller's.
    CustomScreenInfo current = grid(5, 5);
    current.name = QStringLiteral("sub/x.xml");
    current.buttonWidth = 1;
    const CustomScreenFile::ReadResult back = CustomScreenFile::read(path, current);
    QCOMPARE(back.status, CustomScreenFile::ReadResult::Read);
    CustomScreenInfo expected = designerInfo();
    // The name is not stored in the file, so it is the one field expected to keep the caller's
    // value.
    expected.name = current.name;
    QCOMPARE(back.info, expected);
    QCOMPARE(back.cells, designerCells());
    // The UDP target is optional, and its absence is reported as an empty optional instead of a
    // default address or port.
    QVERIFY(!back.udpIp && !back.udpPort);
}

void TestCustomScreenFile::chatDefaultScreen()
{
    const QByteArray golden = readFileBytes(testDataFile(QStringLiteral("customscreens/CustomScreen.xml")));
    QVERIFY(!golden.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(CustomScreenFile::defaultScreenName());
    QVERIFY(CustomScreenFile::writeChatDefaultScreen(path, QStringLiteral("127.0.0.1"), 9085));
    QCOMPARE(readFileBytes(path), golden);

    CustomScreenFile::ReadOptions chat;
    chat.cellDefaults = CustomScreenFile::chatCellDefaults();
    // Reads with the chat's own defaults as starting values, the way its screens are meant to be
    // read, so the result must equal those defaults exactly.
    const CustomScreenFile::ReadResult back = CustomScreenFile::read(path, CustomScreenFile::chatScreenDefaults(), chat);
    QCOMPARE(back.status, CustomScreenFile::ReadResult::Read);
    QCOMPARE(back.info, CustomScreenFile::chatScreenDefaults());
    QCOMPARE(back.cells, CustomScreenFile::chatDefaultCells());
    QCOMPARE(back.cells.size(), 16);
    // Captions count from one and list positions from zero, so position 15 holds "Button #16".
    QCOMPARE(back.cells.at(15).caption, QStringLiteral("Button #16"));
    // Only the last cell leads anywhere: back to the main menu.
    for (int i = 0; i < 15; ++i)
        QCOMPARE(back.cells.at(i).targetScreen, QString());
    QCOMPARE(back.cells.at(15).targetScreen, QStringLiteral("main"));
    // Comparing with a filled optional fails both for a wrong value and for a missing one.
    QCOMPARE(back.udpIp, std::optional<QString>(QStringLiteral("127.0.0.1")));
    QCOMPARE(back.udpPort, std::optional<int>(9085));

    // The designer's form drops the UDP target.
    QVERIFY(!CustomScreenFile::toXml(back.info, back.cells).contains("udp_"));
}

void TestCustomScreenFile::writerKeepsOldFileOnFailure()
{
    // Stays installed for the whole test, so the counts below are running totals.
    WarningCatcher warnings;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screen.xml"));
    QVERIFY(writeFileBytes(path, "old"));

    // A control character would make a file that no reader accepts.
    QList<CCustomButton> cells = designerCells();
    // XML 1.0 does not allow this character even as a character reference, so no escaping can save
    // the text.
    cells[1].message = QStringLiteral("bell\x07");
    QString why;
    // The reason goes to the caller's string and names the cell at fault.
    QVERIFY(CustomScreenFile::toXml(designerInfo(), cells, {}, &why).isEmpty());
    QVERIFY(why.contains(QLatin1String("cell 1")));
    QVERIFY(!CustomScreenFile::write(path, designerInfo(), cells));
    // The refused write must leave the earlier content in place, neither emptied nor half
    // replaced.
    QCOMPARE(readFileBytes(path), QByteArray("old"));
    // One line for two failed calls: toXml reports through its string, and only write logs.
    QCOMPARE(warnings.lines().size(), 1);

    // Characters beyond the basic plane are fine.
    cells[1].message = QString::fromUtf8("\xF0\x9F\x98\x80");
    QVERIFY(CustomScreenFile::write(path, designerInfo(), cells));
    QCOMPARE(CustomScreenFile::read(path, CustomScreenInfo()).cells, cells);

    // The folder is not created.
    QVERIFY(!CustomScreenFile::writeChatDefaultScreen(dir.filePath(QStringLiteral("none/CustomScreen.xml")),
                                                      QStringLiteral("127.0.0.1"), 9085));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("none"))));
    // The second failure adds one line of its own to the first; the successful write between them
    // adds none.
    QCOMPARE(warnings.lines().size(), 2);
}

void TestCustomScreenFile::reading_data()
{
    // The columns fall into input and result: file, chat and current go into the read, while
    // status, info, cells and errorLine are what must come out. An error line of 0 means no error.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("chat");
    QTest::addColumn<CustomScreenInfo>("current");
    QTest::addColumn<CustomScreenFile::ReadResult::Status>("status");
    QTest::addColumn<CustomScreenInfo>("info");
    QTest::addColumn<QList<CCustomButton>>("cells");
    QTest::addColumn<qint64>("errorLine");

    using R = CustomScreenFile::ReadResult;
    const CustomScreenInfo chatGrid = CustomScreenFile::chatScreenDefaults();
    const CCustomButton chatCell = CustomScreenFile::chatCellDefaults();
    // The chat defaults with only the grid changed, because that is all this file is expected to
    // set.
    CustomScreenInfo chatTwoByTwo = chatGrid;
    chatTwoByTwo.rows = chatTwoByTwo.columns = 2;

    // Only the cell with id 2 is expected: a button lacking its message or its id yields no cell,
    // and does not stop the reading.
    QTest::newRow("button without message or id, chat")
        << "missing_attributes.xml" << true << chatGrid << R::Read << chatTwoByTwo
        << QList<CCustomButton>{cell(2, QString(), QStringLiteral("kept"), chatCell)} << qint64(0);
    // The same file without the chat options: the fields it leaves out now come from a plain
    // default cell.
    QTest::newRow("button without message or id, designer")
        << "missing_attributes.xml" << false << CustomScreenInfo() << R::Read << grid(2, 2)
        << QList<CCustomButton>{cell(2, QString(), QStringLiteral("kept"))} << qint64(0);
    // Elements with another spelling are passed over without an error, so the caller's settings
    // remain and the cell list is empty.
    QTest::newRow("element names keep their case")
        << "element_case.xml" << true << chatGrid << R::Read << chatGrid << QList<CCustomButton>() << qint64(0);

    const CCustomButton m = cell(0, QString(), QStringLiteral("m"), chatCell);
    // Four copies that differ only in id, one for each combination of the two picture attributes.
    CCustomButton m1 = m, m2 = m, m3 = m;
    m1.id = 1;
    m2.id = 2;
    m3.id = 3;
    // The fallback works one way. Cells 0 and 1 flash with a.png because no flashed picture is
    // given, but cell 2, which has only b.png for flashing, keeps an empty normal picture.
    QTest::newRow("image alone or with an empty image_flashed also flashes")
        << "pictures.xml" << true << chatGrid << R::Read << chatGrid
        << QList<CCustomButton>{withPictures(m, "a.png", "a.png"), withPictures(m1, "a.png", "a.png"),
                                withPictures(m2, "", "b.png"), withPictures(m3, "a.png", "b.png")}
        << qint64(0);

    CustomScreenInfo single = chatGrid;
    // Starts switched on, so the expected "off" proves that the unreadable word replaced the
    // caller's value and was not simply skipped.
    single.singleFlashingMode = true;
    CustomScreenInfo word = chatGrid;
    word.imagesOpacity = QStringLiteral("half");
    QTest::newRow("single_flashing_mode \"true\" is no number: off; opacity kept as text")
        << "flashing_word.xml" << true << single << R::Read << word << QList<CCustomButton>() << qint64(0);

    // Separates an absent setting from one that is not a number: the absent row count stays at the
    // caller's 3, while a word gives 0 and does not fall back.
    CustomScreenInfo threeRows = grid(3, 4);
    CustomScreenInfo absent = threeRows;
    absent.columns = 5;
    absent.buttonWidth = 0;
    absent.buttonHeight = 120;
    absent.screenOffsetX = -10;
    absent.singleFlashingMode = true;
    QTest::newRow("absent row_count keeps the caller's, a word reads 0")
        << "absent_rows.xml" << false << threeRows << R::Read << absent << QList<CCustomButton>() << qint64(0);

    // The settings read before the error are kept along with the cells, so the expected result is
    // neither the caller's values nor an empty screen.
    CustomScreenInfo beforeError = chatGrid;
    beforeError.rows = beforeError.columns = 3;
    beforeError.buttonWidth = 111;
    QTest::newRow("an error after two cells keeps them")
        << "error_after_two.xml" << true << chatGrid << R::XmlError << beforeError
        << QList<CCustomButton>{cell(0, "one", "first", chatCell), cell(1, "two", "second", chatCell)} << qint64(5);

    // The largest grid accepted. Ids start at 0, so its last cell is 20 * 20 - 1 = 399.
    CustomScreenInfo twenty = chatGrid;
    twenty.rows = twenty.columns = 20;
    QTest::newRow("a grid of 20 x 20 is read")
        << "grid_20x20.xml" << true << chatGrid << R::Read << twenty
        << QList<CCustomButton>{cell(399, QString(), "last", chatCell)} << qint64(0);
    // One step over the limit. The result holds the caller's settings untouched, with nothing
    // taken from the refused file.
    QTest::newRow("21 rows are refused")
        << "grid_rows_21.xml" << true << chatGrid << R::GridTooLarge << chatGrid << QList<CCustomButton>() << qint64(0);
    // The limit also holds for columns and without the chat options.
    QTest::newRow("a million columns are refused")
        << "grid_columns_huge.xml" << false << grid(3, 3) << R::GridTooLarge << grid(3, 3) << QList<CCustomButton>()
        << qint64(0);
}

void TestCustomScreenFile::reading()
{
    QFETCH(QString, file);
    QFETCH(bool, chat);
    QFETCH(CustomScreenInfo, current);
    QFETCH(CustomScreenFile::ReadResult::Status, status);
    QFETCH(CustomScreenInfo, info);
    QFETCH(QList<CCustomButton>, cells);
    QFETCH(qint64, errorLine);

    // Installed before the read, so that every line the read logs is counted.
    WarningCatcher warnings;
    CustomScreenFile::ReadOptions options;
    // These options together make up chat reading; the other rows use the plain default options.
    if (chat) {
        options.cellDefaults = CustomScreenFile::chatCellDefaults();
        options.skipDuplicateIds = true;
    }
    const CustomScreenFile::ReadResult result = CustomScreenFile::read(testDataFile(QStringLiteral("customscreens/") + file), current, options);
    QCOMPARE(result.status, status);
    // A file that breaks off with an XML error is still usable for what was read before it; an
    // unreadable file or an oversized grid is not.
    QCOMPARE(result.usable(), status == CustomScreenFile::ReadResult::Read || status == CustomScreenFile::ReadResult::XmlError);
    QCOMPARE(result.info, info);
    QCOMPARE(result.cells, cells);
    QCOMPARE(result.errorLine, errorLine);
    // Only a failure is logged, once, naming the file.
    QCOMPARE(warnings.lines().size(), status == CustomScreenFile::ReadResult::Read ? 0 : 1);
    // The exact line was compared above. Column and wording come from the XML parser, so the
    // column only has to be positive and the text present.
    if (status == CustomScreenFile::ReadResult::XmlError) {
        QVERIFY(!result.errorText.isEmpty());
        QVERIFY(result.errorColumn > 0);
        // The logged line must tell file, cause and position, since that is what someone needs to
        // find the broken place.
        QVERIFY2(warnings.lines().first().contains(file) && warnings.lines().first().contains(result.errorText)
                     && warnings.lines().first().contains(QStringLiteral("line %1, column %2").arg(errorLine).arg(result.errorColumn)),
                 qPrintable(warnings.lines().first()));
    }
}

void TestCustomScreenFile::duplicateIds()
{
    const QString path = testDataFile(QStringLiteral("customscreens/duplicates.xml"));
    // By default repeated ids are kept, so this list of four serves as the reference for the
    // second read.
    const CustomScreenFile::ReadResult all = CustomScreenFile::read(path, CustomScreenInfo());
    QCOMPARE(all.cells.size(), 4);

    // Created after the first read, so the count below covers only the read that skips duplicates.
    WarningCatcher warnings;
    CustomScreenFile::ReadOptions chat;
    chat.skipDuplicateIds = true;
    const CustomScreenFile::ReadResult first = CustomScreenFile::read(path, CustomScreenInfo(), chat);
    QCOMPARE(first.status, CustomScreenFile::ReadResult::Read);
    // A hidden cell with the id neither counts nor is dropped.
    QCOMPARE(first.cells, (QList<CCustomButton>{all.cells.at(0), all.cells.at(1), all.cells.at(3)}));
    QCOMPARE(first.cells.at(0).caption, QStringLiteral("first"));
    QCOMPARE(first.cells.at(1).visible, false);
    QCOMPARE(warnings.lines().size(), 1);
    // The line has to name both the place in the file and the id, so the dropped button can be
    // found.
    QVERIFY2(warnings.lines().first().contains(QLatin1String("line 5")) && warnings.lines().first().contains(QLatin1String("id 1")),
             qPrintable(warnings.lines().first()));
}

// Covers a file that cannot be opened, then values that are passed on as they stand in the file.
void TestCustomScreenFile::unreadableFile()
{
    WarningCatcher warnings;
    const CustomScreenInfo current = grid(3, 5);
    const CustomScreenFile::ReadResult result = CustomScreenFile::read(testDataFile(QStringLiteral("customscreens/none.xml")), current);
    QCOMPARE(result.status, CustomScreenFile::ReadResult::Unreadable);
    QVERIFY(!result.usable());
    // The caller gets its own settings back, so assigning the result changes nothing after a
    // failure.
    QCOMPARE(result.info, current);
    QVERIFY(result.cells.isEmpty());
    QCOMPARE(warnings.lines().size(), 1);
    QVERIFY(warnings.lines().first().contains(QLatin1String("none.xml")));

    // Other attributes of `data`: the UDP target as written, the opacity as text.
    const CustomScreenFile::ReadResult udp = CustomScreenFile::read(testDataFile(QStringLiteral("customscreens/udp.xml")), current);
    // The text is handed over without being checked as an address.
    QCOMPARE(udp.udpIp, std::optional<QString>(QStringLiteral("not an address")));
    // 70000 is above the highest port, 65535, so judging the range is left to the code that uses
    // the value.
    QCOMPARE(udp.udpPort, std::optional<int>(70000));
    QCOMPARE(udp.cells.size(), 1);
    // Spaces and letter case survive: reading neither trims nor folds the name of the target
    // screen.
    QCOMPARE(udp.cells.first().targetScreen, QStringLiteral(" MAIN "));
    // The largest signed 64-bit number, 2^63 - 1, is the upper edge that parsing must still
    // accept.
    QCOMPARE(udp.cells.first().contactId, std::numeric_limits<qint64>::max());
    QCOMPARE(udp.cells.first().contactKind, 7);
}

// Three calls that each fail or skip something must each send one line to the logger passed in,
// and not to Qt's message handler.
void TestCustomScreenFile::linesReachAGivenLogger()
{
    QTemporaryDir dir;
    CLogger logger;
    QVERIFY(logger.Open(dir.path(), QStringLiteral("log.txt"), CLogger::LevelWarning));
    // Records only what is emitted from here on, so the indexes below match the order of the three
    // calls.
    QSignalSpy lines(&logger, &CLogger::logMessage);
    WarningCatcher warnings;

    // A name from a file is an argument of the line, never its format.
    const QString name = QStringLiteral("../%s%n%1.xml");
    QCOMPARE(CustomScreenFile::screenPath(dir.path(), name, &logger), QString());
    CustomScreenFile::ReadOptions options;
    options.logger = &logger;
    options.skipDuplicateIds = true;
    // The result is not needed here; the call is made for the line about the repeated id.
    CustomScreenFile::read(testDataFile(QStringLiteral("customscreens/duplicates.xml")), CustomScreenInfo(), options);
    // Fails because the folder does not exist, and must name the target path in its line.
    QVERIFY(!CustomScreenFile::write(dir.filePath(QStringLiteral("none/a.xml")), CustomScreenInfo(), {}, {}, &logger));

    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).at(0).toString().contains(QStringLiteral("\"../%s%n%1.xml\"")), qPrintable(lines.at(0).at(0).toString()));
    QVERIFY(lines.at(1).at(0).toString().contains(QLatin1String("id 1")));
    QVERIFY(lines.at(2).at(0).toString().contains(QLatin1String("none/a.xml")));
    // Only the atomic save's own line goes elsewhere.
    QCOMPARE(warnings.lines().size(), 1);
    // Closes the log while the temporary folder that holds it still exists.
    logger.Close();
}

void TestCustomScreenFile::nameCheck_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // relative to the working directory; empty: none
    QTest::addColumn<bool>("logged");

    // The last column separates a name that leads out of the allowed folder, which is logged, from
    // one that is empty or finds no file, which is quietly turned down.
    QTest::newRow("default screen") << false << "CustomScreen.xml" << "CustomScreens/CustomScreen.xml" << false;
    QTest::newRow("sub-folder") << false << "sub/b.xml" << "CustomScreens/sub/b.xml" << false;
    QTest::newRow("dots that stay inside") << false << "./sub/../sub/./b.xml" << "CustomScreens/sub/b.xml" << false;
    // A link is allowed when its target lies inside, and the answer is the target's path, not the
    // link's.
    QTest::newRow("link to a screen inside") << false << "inner.xml" << "CustomScreens/sub/b.xml" << false;
    QTest::newRow("missing file") << false << "sub/none.xml" << "" << false;
    QTest::newRow("folder") << false << "sub" << "" << false;
    QTest::newRow("no name") << false << "" << "" << false;
    QTest::newRow("parent folder") << false << "../x.xml" << "" << true;
    // Logged although nothing exists there: leaving the folder is noticed whether or not a file is
    // found.
    QTest::newRow("missing file outside") << false << "../none.xml" << "" << true;
    // The first ".." only undoes "sub"; the second climbs out of the screens folder and reaches
    // the existing x.xml.
    QTest::newRow("out through a sub-folder") << false << "sub/../../x.xml" << "" << true;
    QTest::newRow("symlink leading out") << false << "link.xml" << "" << true;
    // Nothing in the name itself points outside; only resolving the linked folder shows it.
    QTest::newRow("through a linked folder") << false << "outdir/x.xml" << "" << true;
    // The placeholder stands for the temporary folder, whose path is known only once the test
    // runs.
    QTest::newRow("absolute path") << false << "%1/x.xml" << "" << true;
    QTest::newRow("picture") << true << "p.png" << "CustomScreens/Images/p.png" << false;
    QTest::newRow("missing picture") << true << "q.png" << "" << false;
    QTest::newRow("no picture") << true << "" << "" << false;
    // Pictures have a narrower root. This file is inside the screens folder but outside Images, so
    // it is refused.
    QTest::newRow("screen as a picture") << true << "../CustomScreen.xml" << "" << true;
}

void TestCustomScreenFile::nameCheck()
{
    QFETCH(bool, picture);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(bool, logged);

    // Each row builds its own folder tree, so links and files from one row cannot affect another.
    QTemporaryDir dir;
    const QString work = dir.path();
    const QString screens = work + QStringLiteral("/CustomScreens");
    // All files get the same content, even the picture, because only paths are checked and nothing
    // is parsed.
    for (const char *file : {"x.xml", "CustomScreens/CustomScreen.xml", "CustomScreens/sub/b.xml", "CustomScreens/Images/p.png"})
        QVERIFY(writeFileBytes(work + QLatin1Char('/') + QLatin1String(file), "<data/>"));
    // Three links: one to a file outside, one to a screen inside and one to the whole working
    // folder, matching the link rows of the table.
    QVERIFY(QFile::link(work + QStringLiteral("/x.xml"), screens + QStringLiteral("/link.xml")));
    QVERIFY(QFile::link(screens + QStringLiteral("/sub/b.xml"), screens + QStringLiteral("/inner.xml")));
    QVERIFY(QFile::link(work, screens + QStringLiteral("/outdir")));

    QCOMPARE(CustomScreenFile::screensFolder(work), screens);
    QCOMPARE(CustomScreenFile::imagesFolder(work), screens + QStringLiteral("/Images"));

    WarningCatcher warnings;
    // QString::arg warns when the text has no placeholder, and the catcher above would count that
    // warning, so only the row that needs it is filled in.
    if (name.contains(QLatin1String("%1")))
        name = name.arg(work);
    const QString path = picture ? CustomScreenFile::picturePath(work, name) : CustomScreenFile::screenPath(work, name);
    // Canonical form on the expected side too, because the temporary folder may itself be reached
    // through a link.
    QCOMPARE(path, expected.isEmpty() ? QString() : QFileInfo(work + QLatin1Char('/') + expected).canonicalFilePath());
    // Counted before pictureUrl checks the same name again, so any line from that second check
    // stays out of the count.
    QCOMPARE(warnings.lines().size(), logged ? 1 : 0);
    // A screen takes a picture as the file URL of that path.
    if (picture)
        QCOMPARE(CustomScreenFile::pictureUrl(work, name), path.isEmpty() ? QString() : QUrl::fromLocalFile(path).toString());
}

QTEST_GUILESS_MAIN(TestCustomScreenFile)
#include "tst_customscreenfile.moc"
