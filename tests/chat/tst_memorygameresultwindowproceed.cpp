// The memory game's results screen against the fake hub: the places, the praise, the table windows,
// the table lines, the record files byte for byte, a result entered once, and the two cells.
#include "memorygameresultwindowproceed.h"

#include "fakehub.h"
#include "memoryresultsfile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Keeps the tables the screen publishes.
class ResultsHub : public FakeHub
{
public:
    // Copies the strings out of both models during the call, so the tests compare plain lists and
    // need not care how long the models live or whether they change later. A null model leaves an
    // empty list.
    void setMemoryGameResult(QStringListModel *attempts, QStringListModel *times, QString text) override
    {
        // Forwarded as well as kept, because secondShowingWritesNothing() counts this call through
        // the base class.
        FakeHub::setMemoryGameResult(attempts, times, text);
        m_moveLines = attempts ? attempts->stringList() : QStringList();
        m_timeLines = times ? times->stringList() : QStringList();
        m_praise = text;
    }
    QStringList m_moveLines;
    QStringList m_timeLines;
    QString m_praise;
};

// A record file as the format gives it: big-endian int32 place, uint32 count, then each key and its
// text as a QString (uint32 byte length, UTF-16 big-endian), largest key first.
QByteArray recordFile(qint32 place, const QList<QPair<qint32, QString>> &records)
{
    // The bytes are put together by hand, without QDataStream, so the check does not depend on the
    // stream's own encoding. One record of key 30 with text "30" gives 20 bytes: place, count,
    // key, length 4, then 00 33 00 30.
    QByteArray out;
    const auto u32 = [&out](quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((v >> shift) & 0xFF));
    };
    u32(quint32(place));
    u32(quint32(records.size()));
    // Nothing is sorted here: the records go out in the order given, so a list compared with a
    // saved file must already be in file order.
    for (const auto &r : records) {
        u32(quint32(r.first));
        // The length counts bytes, two for each UTF-16 unit: "1:15" has 4 characters and is stored
        // with length 8.
        u32(quint32(r.second.size() * 2));
        for (const QChar c : r.second) {
            out.append(char(c.unicode() >> 8));
            out.append(char(c.unicode() & 0xFF));
        }
    }
    return out;
}

// The name in the table lines as long as a test leaves the hub's respondentName alone. Its 12
// characters enter into the dot counts of formListString_data().
const QString USER = QStringLiteral("Пользователь");

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so no records,
// hub calls or screen state pass from one case to the next.
class TestMemoryGameResultWindowProceed : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstGame();
    void praise_data();
    void praise();
    void tableWindows_data();
    void tableWindows();
    void tableOfScreen();
    void formListString_data();
    void formListString();
    void secondsToMinAndSecStr_data();
    void secondsToMinAndSecStr();
    void secondShowingWritesNothing();
    void damagedFileKeptAside();
    void unreadableFileLeftAsItWas_data();
    void unreadableFileLeftAsItWas();
    void close_data();
    void close();
    void alarm_data();
    void alarm();

private:
    void play(int seconds, int moves);
    QString timePath() const { return MemoryResultsFile::timeResultsPath(m_dir->path()); }
    QString movesPath() const { return MemoryResultsFile::movesResultsPath(m_dir->path()); }

    // Members are destroyed in reverse order, so the declaration order matters: the screen goes
    // before the hub it was given, and the directory goes last.
    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<ResultsHub> m_hub;
    QScopedPointer<MemoryGameResultWindowProceed> m_screen;
};

void TestMemoryGameResultWindowProceed::init()
{
    m_dir.reset(new QTemporaryDir);
    m_hub.reset(new ResultsHub);
    m_screen.reset(new MemoryGameResultWindowProceed(m_hub.data()));
    // Has to be set before the first play(), so that the screen's record files land where
    // timePath() and movesPath() look for them.
    m_screen->m_workingDir = m_dir->path();
}

void TestMemoryGameResultWindowProceed::cleanup()
{
    // The screen was built on a raw pointer to the hub, so it is deleted while the hub still
    // exists.
    m_screen.reset();
    m_hub.reset();
    m_dir.reset();
}

void TestMemoryGameResultWindowProceed::play(int seconds, int moves)
{
    m_hub->m_memoryGameSeconds = seconds;
    m_hub->m_memoryGameMoves = moves;
    // The raised count is what marks the result as a new game. Showing the screen again with the
    // same count must enter nothing, which secondShowingWritesNothing() relies on.
    ++m_hub->m_memoryGameCount;
    m_screen->prepareBeforeShow();
}

void TestMemoryGameResultWindowProceed::firstGame()
{
    QCOMPARE(m_screen->m_windowId, int(PROCEED_ID_MEMORY_GAME_RESULT));
    QCOMPARE(m_screen->m_buttonCount, 2);
    QVERIFY(m_screen->m_singleIdMode);
    play(75, 30);
    QCOMPARE(m_hub->m_praise, QStringLiteral("ВЫ МОЛОДЕЦ"));
    // The line is built with the screen's own formListString(), so this checks place, name, value
    // and highlight; the exact markup is pinned down in formListString().
    QCOMPARE(m_hub->m_moveLines, QStringList{m_screen->formListString(1, USER, QStringLiteral("30"), true)});
    QCOMPARE(m_hub->m_timeLines, QStringList{m_screen->formListString(1, USER, QStringLiteral("1:15"), true)});
    // With no files beforehand the game takes place 1 in both tables. The key is the raw number
    // and the text its shown form: 75 seconds are 1 * 60 + 15, so "1:15".
    QCOMPARE(readFileBytes(movesPath()), recordFile(1, {{30, QStringLiteral("30")}}));
    QCOMPARE(readFileBytes(timePath()), recordFile(1, {{75, QStringLiteral("1:15")}}));
}

void TestMemoryGameResultWindowProceed::praise_data()
{
    // The last game: place 1 in both tables with 60 s and 20 moves.
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("praise");
    QTest::addColumn<int>("timePlace");
    QTest::addColumn<int>("movesPlace");
    // How many time records there are after the game, both as published lines and in the file.
    QTest::addColumn<int>("timeRecords");
    QTest::newRow("both better") << 50 << 10 << "ВЫ МОЛОДЕЦ" << 1 << 1 << 2;
    // Smaller is better in both tables: 50 s beats 60 s and takes place 1, while 30 moves fall
    // behind 20 and take place 2. The praise depends on the pair of places.
    QTest::newRow("moves worse") << 50 << 30 << "ОТЛИЧНО" << 1 << 2 << 2;
    QTest::newRow("time worse") << 70 << 10 << "ВЫ УМНИЦА" << 2 << 1 << 2;
    QTest::newRow("both worse") << 70 << 30 << "ТАК ДЕРЖАТЬ" << 2 << 2 << 2;
    // An equal result counts the equal record and adds no line.
    QTest::newRow("equal") << 60 << 20 << "ТАК ДЕРЖАТЬ" << 2 << 2 << 1;
}

void TestMemoryGameResultWindowProceed::praise()
{
    QFETCH(int, seconds);
    QFETCH(int, moves);
    QFETCH(QString, praise);
    QFETCH(int, timePlace);
    QFETCH(int, movesPlace);
    QFETCH(int, timeRecords);
    // The earlier records are on disk before play(), which is when the screen takes them in. Time
    // keys are int and move keys unsigned, matching the map types the file functions are called
    // with.
    QVERIFY(MemoryResultsFile::write(timePath(), 1, QMap<int, QString>{{60, QStringLiteral("1:00")}}));
    QVERIFY(MemoryResultsFile::write(movesPath(), 1, QMap<unsigned int, QString>{{20u, QStringLiteral("20")}}));
    play(seconds, moves);
    QCOMPARE(m_hub->m_praise, praise);
    QCOMPARE(m_screen->m_timePlace, timePlace);
    QCOMPARE(m_screen->m_movesPlace, movesPlace);
    QCOMPARE(m_hub->m_timeLines.size(), timeRecords);
    // Reading the file back shows that the seeded place 1 was replaced by the new game's place,
    // for example 2 in the "time worse" row.
    int storedPlace = 0;
    QMap<int, QString> stored;
    QCOMPARE(MemoryResultsFile::read(timePath(), &storedPlace, &stored), MemoryResultsFile::ReadStatus::Read);
    QCOMPARE(storedPlace, timePlace);
    QCOMPARE(stored.size(), timeRecords);
}

void TestMemoryGameResultWindowProceed::tableWindows_data()
{
    // Lines as "place" with "*" for the highlighted one, "..." for the separator.
    QTest::addColumn<int>("size");
    // Counted from 0, while the places in the lines count from 1: current 4 is the line "5*".
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("lines");
    QTest::newRow("one") << 1 << 0 << "1*";
    // Ten records are still listed in full; the rows with 11 and 12 show the shortened layout.
    QTest::newRow("ten") << 10 << 4 << "1 2 3 4 5* 6 7 8 9 10";
    QTest::newRow("first") << 12 << 0 << "1* 2 3 ... 11 12";
    QTest::newRow("second") << 12 << 1 << "1 2* 3 ... 11 12";
    QTest::newRow("third") << 12 << 2 << "1 2 3* 4 ... 11 12";
    // The general shortened form: the first two places, the current one with both neighbours, and
    // the last two, with a separator on either side.
    QTest::newRow("middle") << 12 << 5 << "1 2 ... 5 6* 7 ... 11 12";
    QTest::newRow("fourth") << 11 << 3 << "1 2 ... 3 4* 5 ... 10 11";
    // The neighbour after place 10 is 11, which also belongs to the last two. It must appear once,
    // and no separator may stand between the two groups.
    QTest::newRow("size - 3 without a repeated line") << 12 << 9 << "1 2 ... 9 10* 11 12";
    QTest::newRow("last but one") << 12 << 10 << "1 2 ... 11* 12";
    QTest::newRow("last") << 12 << 11 << "1 2 ... 11 12*";
}

void TestMemoryGameResultWindowProceed::tableWindows()
{
    QFETCH(int, size);
    QFETCH(int, current);
    QFETCH(QString, lines);
    // The callback gets a position counted from 0 and the highlight flag. A bare number with a
    // star stands in for the real line, so the layout is tested apart from the markup.
    const QStringList out = MemoryGameResultWindowProceed::tableLines(size, current, [](int position, bool highlighted) {
        return QString::number(position + 1) + (highlighted ? QStringLiteral("*") : QString());
    });
    QString text = out.join(QLatin1Char(' '));
    // The separator's markup has to match exactly to be shortened here; any other markup stays in
    // the text and fails the comparison.
    text.replace(QStringLiteral("<font size=4><b>...</b></font>"), QStringLiteral("..."));
    QCOMPARE(text, lines);
}

void TestMemoryGameResultWindowProceed::tableOfScreen()
{
    // 11 earlier results 1 .. 11 moves; 5 moves makes the 6th of 12 (the equal 5 counts before it).
    QMap<unsigned int, QString> moves;
    // Twelve keys without 6 make 11 records, so a game of 6 moves fills the gap and becomes place
    // 6 of 12.
    for (unsigned int m = 1; m <= 12; ++m)
        if (m != 6)
            moves.insert(m, QString::number(m));
    QVERIFY(MemoryResultsFile::write(movesPath(), 3, moves));
    play(100, 6);
    const QStringList &lines = m_hub->m_moveLines;
    // Position 5 of 12 gives 1 2 ... 5 6* 7 ... 11 12, which is nine lines with the current one at
    // index 4.
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines.at(4), m_screen->formListString(6, USER, QStringLiteral("6"), true));
    QCOMPARE(lines.at(0), m_screen->formListString(1, USER, QStringLiteral("1"), false));
    QCOMPARE(lines.at(8), m_screen->formListString(12, USER, QStringLiteral("12"), false));
}

void TestMemoryGameResultWindowProceed::formListString_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<QString>("line");
    // The dots fill the visible text up to 40 characters: 3 for "1. ", 12 for the name, 23 dots
    // and 2 for the value.
    QTest::newRow("highlighted, 40") << 1 << USER << "30" << true
                                     << "<b><font size=5>1. Пользователь" + QString(23, '.')
                                            + "</font><font size=6><b>30</font></b>";
    // A plain line is filled up to 55 characters: 4 + 12 + 35 dots + 4.
    QTest::newRow("plain, 55") << 12 << USER << "1:15" << false
                               << "<font size=4>12. Пользователь" + QString(35, '.') + "1:15</font>";
    // The dots are counted on the plain name; the markup gets it escaped.
    QTest::newRow("escaped") << 2 << "<Ann & Bob>" << "7" << false
                             << "<font size=4>2. &lt;Ann &amp; Bob&gt;" + QString(40, '.') + "7</font>";
    // 3 + 50 + 5 characters already exceed 40, so the dot count must stop at none and the name is
    // not cut.
    QTest::newRow("no dots") << 3 << QString(50, 'x') << "10:00" << true
                             << "<b><font size=5>3. " + QString(50, 'x') + "</font><font size=6><b>10:00</font></b>";
}

void TestMemoryGameResultWindowProceed::formListString()
{
    QFETCH(int, place);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, highlighted);
    QFETCH(QString, line);
    QCOMPARE(m_screen->formListString(place, name, value, highlighted), line);
}

void TestMemoryGameResultWindowProceed::secondsToMinAndSecStr_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0:00";
    // Seconds are padded to two digits, minutes are not: 65 is 1 minute and 5 seconds, so "1:05".
    QTest::newRow("65") << 65 << "1:05";
    QTest::newRow("75") << 75 << "1:15";
    QTest::newRow("600") << 600 << "10:00";
}

void TestMemoryGameResultWindowProceed::secondsToMinAndSecStr()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(m_screen->secondsToMinAndSecStr(seconds), text);
}

void TestMemoryGameResultWindowProceed::secondShowingWritesNothing()
{
    m_hub->m_config.respondentName = QStringLiteral("Анна");
    play(75, 30);
    const QStringList moveLines = m_hub->m_moveLines;
    QVERIFY(moveLines.first().contains(QStringLiteral("Анна")));
    // With both files removed, any write during the second showing would bring one back and be
    // noticed.
    QVERIFY(QFile::remove(movesPath()));
    QVERIFY(QFile::remove(timePath()));

    // Back from the rest screen: the same tables and praise, no file written.
    m_hub->clearCalls();
    // Called directly instead of through play(), because play() would raise the game count and
    // make this a new result.
    m_screen->prepareBeforeShow();
    QCOMPARE(m_hub->count(QStringLiteral("setMemoryGameResult")), 1);
    QCOMPARE(m_hub->m_moveLines, moveLines);
    QCOMPARE(m_hub->m_praise, QStringLiteral("ВЫ МОЛОДЕЦ"));
    QVERIFY(!QFile::exists(movesPath()));
    QVERIFY(!QFile::exists(timePath()));

    // The next game is entered.
    play(80, 28);
    // Just 28 is in the file: the 30 from the first game went with the removed file and does not
    // return from memory.
    QCOMPARE(readFileBytes(movesPath()), recordFile(1, {{28, QStringLiteral("28")}}));
}

void TestMemoryGameResultWindowProceed::damagedFileKeptAside()
{
    QFile damaged(timePath());
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // The length is given because the data holds zero bytes, which would end a plain C string at
    // once. Five bytes are a whole place and one byte of the count, so the file breaks off inside
    // its header.
    damaged.write("\x00\x00\x00\x01\x00", 5);
    damaged.close();
    play(75, 30);
    QCOMPARE(readFileBytes(timePath() + QStringLiteral(".corrupt")), QByteArray("\x00\x00\x00\x01\x00", 5));
    // The new table starts empty, so this game takes place 1 and is the single record.
    QCOMPARE(readFileBytes(timePath()), recordFile(1, {{75, QStringLiteral("1:15")}}));
    QCOMPARE(m_hub->m_praise, QStringLiteral("ВЫ МОЛОДЕЦ"));
}

void TestMemoryGameResultWindowProceed::unreadableFileLeftAsItWas_data()
{
    QTest::addColumn<bool>("directory");
    // The path exists but cannot be read as a file, which must be told apart from a missing file,
    // where a new table is simply started.
    QTest::newRow("a directory of that name") << true;
    QTest::newRow("mode 000") << false;
}

// A record file that cannot be read is never saved over; this run's records stay in memory and
// each refused save is logged. The other table is saved as usual.
void TestMemoryGameResultWindowProceed::unreadableFileLeftAsItWas()
{
    QFETCH(bool, directory);
    const QByteArray held = recordFile(1, {{50, QStringLiteral("0:50")}, {60, QStringLiteral("1:00")}});
    if (directory) {
        QVERIFY(QDir().mkpath(timePath()));
        // The file inside also shows whether the directory was emptied or replaced.
        QVERIFY(writeFileBytes(timePath() + QStringLiteral("/inside"), held));
    } else {
        if (geteuid() == 0)
            QSKIP("file modes do not stop root from reading");
        QVERIFY(writeFileBytes(timePath(), held));
        QVERIFY(QFile::setPermissions(timePath(), QFileDevice::Permissions()));
    }
    play(75, 30);
    // A second game shows that 75 stays in memory after its save was refused: the records are then
    // 75 and 80, with nothing from the unread file.
    play(80, 31);
    QCOMPARE(m_screen->m_timeRecords.size(), 2);
    QVERIFY(m_hub->logLines().join(QString()).contains(QStringLiteral("the file could not be read, so it is not replaced")));
    if (directory) {
        QVERIFY(QFileInfo(timePath()).isDir());
        QCOMPARE(readFileBytes(timePath() + QStringLiteral("/inside")), held);
    } else {
        // Reading has to be allowed again before the test itself can compare the bytes.
        QVERIFY(QFile::setPermissions(timePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(readFileBytes(timePath()), held);
    }
    // Unlike a damaged file, one that could not be read is not moved aside either.
    QVERIFY(QDir(m_dir->path()).entryList({QStringLiteral("*.corrupt*")}, QDir::Files | QDir::Dirs).isEmpty());
    QCOMPARE(readFileBytes(movesPath()).isEmpty(), false);
}

void TestMemoryGameResultWindowProceed::close_data()
{
    QTest::addColumn<bool>("memoryMode");
    QTest::addColumn<int>("next");
    QTest::newRow("memory mode") << true << int(PROCEED_ID_MEMORY_GAME_START);
    QTest::newRow("main menu") << false << int(PROCEED_ID_MAIN);
}

void TestMemoryGameResultWindowProceed::close()
{
    QFETCH(bool, memoryMode);
    QFETCH(int, next);
    m_hub->m_memoryMode = memoryMode;
    m_screen->onAfterButtonClick(0);
    // The whole list of showNewWindow calls is compared, so a second window change would fail as
    // well as a wrong target.
    QCOMPARE(m_hub->calls({QStringLiteral("showNewWindow")}), QStringList{QStringLiteral("showNewWindow(%1)").arg(next)});
    QVERIFY(m_hub->logLines().join(QString()).contains(QStringLiteral("Выбор кнопки 'выход' (#0)")));
}

void TestMemoryGameResultWindowProceed::alarm_data()
{
    QTest::addColumn<int>("emulation");
    QTest::newRow("web service") << 0;
    QTest::newRow("emulated") << 1;
}

void TestMemoryGameResultWindowProceed::alarm()
{
    QFETCH(int, emulation);
    m_hub->m_config.webServiceEmulation = emulation;
    // Both states start at 2, a value different from the alarm's 7, so the return at the end can
    // be recognised.
    m_screen->m_currentStateId = 2;
    m_screen->m_requestedStateId = 2;
    m_hub->clearCalls();
    m_screen->onAfterButtonClick(1);
    QCOMPARE(m_screen->m_infoText, QStringLiteral("Тревога!!!"));
    QCOMPARE(m_screen->m_requestedStateId, 7);
    QCOMPARE(m_hub->count(QStringLiteral("unFlashAllButtons")), 1);
    QCOMPARE(m_hub->count(QStringLiteral("showNewWindow")), 0);
    // The web service is asked for only when it is not emulated.
    QCOMPARE(m_hub->count(QStringLiteral("getWebserviceInstance")), emulation ? 0 : 1);
    // During the alarm a further click, here with an id beyond the two cells, ends it and asks
    // again for state 2, the one held before the alarm.
    m_screen->onAfterButtonClick(5);
    QCOMPARE(m_screen->m_requestedStateId, 2);
}

QTEST_MAIN(TestMemoryGameResultWindowProceed)
#include "tst_memorygameresultwindowproceed.moc"
