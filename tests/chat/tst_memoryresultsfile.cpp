/*
 * Checks how the memory game's results are stored, by comparing whole files with fixtures and by
 * making reads and saves fail. Each case runs on both key types: a bool column picks the table,
 * and readAs() and writeAs() pass the matching one on. The rules tested are that a read empties
 * the table whatever its outcome but changes the place only on success, that a damaged file is
 * renamed and kept, and that a failed save leaves the old file untouched. Each data row gets a new
 * directory, so entries() shows exactly what the calls left there.
 */
#include "memoryresultsfile.h"

#include "Logger.h"
#include "filesizelimit.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fixtures are only read; tests that need a file to change write a copy into m_dir.
QString fixture(const QString &name)
{
    return testDataFile(QStringLiteral("memory/") + name);
}

// The two tables as the results screen holds them; the test runs each case on both key types.
struct Tables
{
    // Keyed by the number of moves, with the same number as text.
    QMap<unsigned int, QString> moves;
    // Keyed by seconds, with the text as minutes and seconds: 75 is "1:15".
    QMap<int, QString> times;
};

// Touches only the table that the flag selects. Without a logger the outcome shows in the status
// alone.
MemoryResultsFile::ReadStatus readAs(bool moves, const QString &path, int *place, Tables *tables, CLogger *logger = nullptr)
{
    return moves ? MemoryResultsFile::read(path, place, &tables->moves, logger)
                 : MemoryResultsFile::read(path, place, &tables->times, logger);
}

bool writeAs(bool moves, const QString &path, int place, const Tables &tables, CLogger *logger = nullptr)
{
    return moves ? MemoryResultsFile::write(path, place, tables.moves, logger)
                 : MemoryResultsFile::write(path, place, tables.times, logger);
}

// Must get the same flag as the readAs() call before it, or it counts the table that was not read.
int recordCount(bool moves, const Tables &tables)
{
    return moves ? tables.moves.size() : tables.times.size();
}

// Matches the two "first" fixtures when written with place 1. The failing reads also use it as old
// content that has to disappear.
Tables firstGame()
{
    Tables t;
    t.moves.insert(30, QStringLiteral("30"));
    t.times.insert(75, QStringLiteral("1:15"));
    return t;
}

} // namespace

class TestMemoryResultsFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void fileNames();
    void readAndWrittenByteForByte_data();
    void readAndWrittenByteForByte();
    void missingFileChangesNothing();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void failedSaveKeepsPreviousFile_data();
    void failedSaveKeepsPreviousFile();

private:
    void addKeyTypes();
    QStringList entries() const { return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden); }

    QScopedPointer<QTemporaryDir> m_dir;
};

// Replacing the pointer deletes the previous row's directory with its files.
void TestMemoryResultsFile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// Columns have to exist before the first row is added, so the data functions call this first.
void TestMemoryResultsFile::addKeyTypes()
{
    QTest::addColumn<bool>("moves");
    QTest::addColumn<QString>("file");
}

void TestMemoryResultsFile::fileNames()
{
    // The spelling "attemp" is part of the name on disk; with another one, results already saved
    // would not be found.
    QCOMPARE(MemoryResultsFile::timeResultsPath(QStringLiteral("/w")), QStringLiteral("/w/time_results.memory"));
    QCOMPARE(MemoryResultsFile::movesResultsPath(QStringLiteral("/w")), QStringLiteral("/w/attemp_results.memory"));
}

void TestMemoryResultsFile::readAndWrittenByteForByte_data()
{
    addKeyTypes();
    QTest::newRow("moves") << true << "attemp_results.memory";
    QTest::newRow("time") << false << "time_results.memory";
}

void TestMemoryResultsFile::readAndWrittenByteForByte()
{
    QFETCH(bool, moves);
    QFETCH(QString, file);

    int place = 0;
    Tables tables;
    // Left-overs of an earlier showing go first.
    tables.moves.insert(99, QStringLiteral("99"));
    tables.times.insert(99, QStringLiteral("1:39"));
    QCOMPARE(readAs(moves, fixture(file), &place, &tables), MemoryResultsFile::ReadStatus::Read);
    QCOMPARE(place, 2);
    if (moves)
        QCOMPARE(tables.moves, (QMap<unsigned int, QString>{{10, QStringLiteral("10")}, {20, QStringLiteral("20")}}));
    else
        QCOMPARE(tables.times, (QMap<int, QString>{{10, QStringLiteral("0:10")}, {20, QStringLiteral("0:20")}}));

    // Writing back what was just read must give the fixture's bytes, which ties reader and writer
    // to the stored format and not merely to each other.
    const QString path = m_dir->filePath(file);
    QVERIFY(writeAs(moves, path, place, tables));
    QCOMPARE(readFileBytes(path), readFileBytes(fixture(file)));

    // And a first game's file, written over the previous one.
    QVERIFY(writeAs(moves, path, 1, firstGame()));
    // One record replaces two, so equal bytes also show that no tail of the longer file remains.
    QCOMPARE(readFileBytes(path), readFileBytes(fixture(moves ? "attemp_first.memory" : "time_first.memory")));
    // Hidden files are listed too, so a temporary file left by the save would show here.
    QCOMPARE(entries(), QStringList{file});
}

// The tables start filled and must end empty, while the place keeps its 7. Nothing is created or
// renamed.
void TestMemoryResultsFile::missingFileChangesNothing()
{
    int place = 7;
    Tables tables = firstGame();
    QCOMPARE(readAs(true, m_dir->filePath("attemp_results.memory"), &place, &tables), MemoryResultsFile::ReadStatus::Missing);
    QCOMPARE(readAs(false, m_dir->filePath("time_results.memory"), &place, &tables), MemoryResultsFile::ReadStatus::Missing);
    QCOMPARE(place, 7);
    QVERIFY(tables.moves.isEmpty() && tables.times.isEmpty());
    QVERIFY(entries().isEmpty());
}

void TestMemoryResultsFile::damagedFileIsSetAside_data()
{
    addKeyTypes();
    QTest::addColumn<QString>("reason");
    const QList<QPair<const char *, const char *>> damaged = {
        {"damaged_empty.memory", "empty"},
        {"damaged_5_bytes.memory", "cut off in its header"},
        {"damaged_count_1000.memory", "cut off in record 2 of 1000"},
        {"damaged_odd_length.memory", "odd byte length in record 1 of 1"},
        {"damaged_string_cut.memory", "cut off in record 1 of 1"},
        {"damaged_trailing_bytes.memory", "3 bytes after the last record"},
    };
    // The same bytes serve both key types and must be refused for the same reason, so six files
    // give twelve rows.
    for (const auto &d : damaged) {
        QTest::addRow("%s moves", d.first) << true << d.first << d.second;
        QTest::addRow("%s time", d.first) << false << d.first << d.second;
    }
}

void TestMemoryResultsFile::damagedFileIsSetAside()
{
    QFETCH(bool, moves);
    QFETCH(QString, file);
    QFETCH(QString, reason);

    const QByteArray damaged = readFileBytes(fixture(file));
    // A name with format characters shows that it reaches the log only as text.
    const QString path = m_dir->filePath(moves ? "attemp_results%s%n.memory" : "time_results%s%n.memory");
    QVERIFY(writeFileBytes(path, damaged));
    // An earlier damaged copy is kept too.
    const QByteArray earlier("earlier");
    // Takes the first name for a damaged copy, so the next one must be saved as ".corrupt_2".
    QVERIFY(writeFileBytes(path + ".corrupt", earlier));

    CLogger logger;
    QVERIFY(logger.Open(m_dir->filePath("log"), QStringLiteral("log.txt"), CLogger::LevelWarning));
    // Attached after Open(), so only lines logged from here on are counted.
    QSignalSpy lines(&logger, &CLogger::logMessage);
    int place = 5;
    Tables tables = firstGame();
    QCOMPARE(readAs(moves, path, &place, &tables, &logger), MemoryResultsFile::ReadStatus::Refused);
    QCOMPARE(place, 5);
    QCOMPARE(recordCount(moves, tables), 0);
    QCOMPARE(lines.size(), 1);
    const QString line = lines.at(0).at(0).toString();
    QVERIFY2(line.contains(reason) && line.contains(path + ".corrupt_2"), qPrintable(line));

    // The file was moved and not copied, which leaves its name free for the next save.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(readFileBytes(path + ".corrupt_2"), damaged);
    QCOMPARE(readFileBytes(path + ".corrupt"), earlier);

    // The new file holds only the new result.
    QVERIFY(writeAs(moves, path, 1, firstGame(), &logger));
    QCOMPARE(readFileBytes(path), readFileBytes(fixture(moves ? "attemp_first.memory" : "time_first.memory")));
    // Still the one line from the refused read: a successful save logs nothing at this level.
    QCOMPARE(lines.size(), 1);
    logger.Close();
}

void TestMemoryResultsFile::failedSaveKeepsPreviousFile_data()
{
    readAndWrittenByteForByte_data();
}

void TestMemoryResultsFile::failedSaveKeepsPreviousFile()
{
    QFETCH(bool, moves);
    QFETCH(QString, file);

    const QString path = m_dir->filePath(file);
    const QByteArray previous = readFileBytes(fixture(file));
    QVERIFY(writeFileBytes(path, previous));

    Tables bigger;
    // Fifty records, each with a key and a text, take far more than the 64 bytes allowed below.
    for (int i = 1; i <= 50; ++i) {
        bigger.moves.insert(unsigned(i), QString::number(i));
        bigger.times.insert(i, QString::number(i));
    }
    // The limit lets the header through and stops the write in the middle of the records.
    QVERIFY(!saveUnderSizeLimit([&] { return writeAs(moves, path, 3, bigger); }, 64));
    // The old bytes survive a save that broke off halfway, and no partial file stays beside them.
    QCOMPARE(readFileBytes(path), previous);
    QCOMPARE(entries(), QStringList{file});

    // Without the limit the same save goes through.
    QVERIFY(saveUnderSizeLimit([&] { return writeAs(moves, path, 3, bigger); }, 1 << 20));
    // Starts at 0, so the 3 checked below can only come from the file.
    int place = 0;
    Tables back;
    QCOMPARE(readAs(moves, path, &place, &back), MemoryResultsFile::ReadStatus::Read);
    QCOMPARE(place, 3);
    QCOMPARE(recordCount(moves, back), 50);
}

// Files and signals need no display, so a core application is enough.
QTEST_GUILESS_MAIN(TestMemoryResultsFile)
#include "tst_memoryresultsfile.moc"
