/*
 * Checks the rules of the training levels without a window: which level is read back from disk,
 * which settings and cells a level gets, when it counts as passed and how progress is saved. A
 * level is an index from 0 to 5 in the calls, while its number in the table is one higher. The
 * scheme has only five columns for the six levels, so the last two share one. Tests that touch the
 * progress file work in a temporary folder that is replaced before each run of a test function;
 * the others need only a scheme or a level.
 */
#include "levelconfiguration.h"

#include "filesizelimit.h"
#include "keyboardsignsholder.h"
#include "programconfig.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

class TestLevelConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void savedLevel_data();
    void savedLevel();
    void tableFromScheme();
    void levelStartTakesItsColumn_data();
    void levelStartTakesItsColumn();
    void restPeriod_data();
    void restPeriod();
    void passing_data();
    void passing();
    void cells_data();
    void cells();
    void saveWritesDigitsOnly();
    void failedSaveKeepsOldFile();

private:
    QString progressPath() const { return m_dir->filePath(QStringLiteral("progress.dat")); }
    // Held by pointer so that init() can put a new folder in its place.
    QScopedPointer<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function and again before each data row. Replacing the
// pointer deletes the previous folder, so the row without a file cannot find the one written by
// the row before it.
void TestLevelConfiguration::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestLevelConfiguration::savedLevel_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("index");
    QTest::newRow("3") << true << QByteArray("3") << 3;
    QTest::newRow("9 is clamped to the last level") << true << QByteArray("9") << 5;
    QTest::newRow("-2 is clamped to the first") << true << QByteArray("-2") << 0;
    QTest::newRow("abc is no number") << true << QByteArray("abc") << 0;
    // The length 3 is needed: without it QByteArray would stop at the NUL and the row would be the
    // same as a file holding just 2.
    QTest::newRow("up to the first NUL") << true << QByteArray("2\0x", 3) << 2;
    QTest::newRow("empty") << true << QByteArray() << 0;
    // A missing file is not an error: training begins at index 0, as with an empty or unreadable
    // one.
    QTest::newRow("none") << false << QByteArray() << 0;
}

void TestLevelConfiguration::savedLevel()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(int, index);
    if (exists)
        QVERIFY(writeFileBytes(progressPath(), content));
    QCOMPARE(LevelProgress::read(progressPath()), index);
}

void TestLevelConfiguration::tableFromScheme()
{
    // Thirty different values, so a row or column taken from the wrong place shows.
    WorkScheme scheme;
    // The value tells its place: row 4, column 3 holds 100 + 40 + 3 = 143.
    for (int r = 0; r < WorkScheme::LEVEL_ROWS; ++r)
        for (int c = 0; c < WorkScheme::LEVEL_COUNT; ++c)
            scheme.levels[r][c] = 100 + 10 * r + c;

    const QVector<LevelConfiguration> table = LevelConfiguration::buildTable(scheme);
    QCOMPARE(table.size(), 6);
    const int grids[6][2] = {{4, 4}, {4, 4}, {4, 4}, {5, 5}, {5, 9}, {5, 9}};
    // The last two levels both read column 4, so levels 5 and 6 have equal thresholds and differ
    // in cells and instruction.
    const int columns[6] = {0, 1, 2, 3, 4, 4};
    for (int i = 0; i < 6; ++i) {
        const LevelConfiguration &level = table.at(i);
        QCOMPARE(level.level, i + 1);
        QCOMPARE(level.rows, grids[i][0]);
        QCOMPARE(level.columns, grids[i][1]);
        // The thresholds come from rows 4 and 5 of the scheme. For index 3 that is 143 and 153.
        QCOMPARE(level.cl0, 140 + columns[i]);
        QCOMPARE(level.cl1, 150 + columns[i]);
        QCOMPARE(level.instruction, LevelConfiguration::instructionText(i));
    }
    QVERIFY(table.at(0).instruction.startsWith(QStringLiteral("Во всех ячейках сетки находятся изображения животных, одно")));
    QVERIFY(table.at(2).instruction.startsWith(QStringLiteral("Во всех ячейках сетки будут расположены буквы.")));
    QVERIFY(table.at(3).instruction.startsWith(QStringLiteral("Теперь размер сетки немного увеличен.")));
    QVERIFY(table.at(4).instruction.startsWith(QStringLiteral("Теперь сетка видоизменилась еще больше.")));
    QCOMPARE(table.at(5).instruction, QStringLiteral("Теперь Вы можете приступить к настоящей калибровке!"));
    // A set drops duplicates, so six entries mean that no two levels share an instruction.
    QCOMPARE(QSet<QString>({table[0].instruction, table[1].instruction, table[2].instruction, table[3].instruction,
                            table[4].instruction, table[5].instruction})
                 .size(),
             6);
}

void TestLevelConfiguration::levelStartTakesItsColumn_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("column");
    for (int i = 0; i < 6; ++i)
        QTest::addRow("level %d", i + 1) << i << qMin(i, 4);
}

void TestLevelConfiguration::levelStartTakesItsColumn()
{
    QFETCH(int, index);
    QFETCH(int, column);
    WorkScheme scheme;
    for (int r = 0; r < WorkScheme::LEVEL_ROWS; ++r)
        for (int c = 0; c < WorkScheme::LEVEL_COUNT; ++c)
            scheme.levels[r][c] = 100 + 10 * r + c;
    // Rows 0 to 3 of the level's column are copied into the scheme's current values. Index 5 uses
    // column 4 and gives 104, 114, 124 and 134.
    LevelConfiguration::applyToScheme(scheme, index);
    QCOMPARE(scheme.showTime, 100 + column);
    QCOMPARE(scheme.hideTime, 110 + column);
    QCOMPARE(scheme.calibrationTargets, 120 + column);
    QCOMPARE(scheme.calibrationCycles, 130 + column);
}

void TestLevelConfiguration::restPeriod_data()
{
    QTest::addColumn<int>("targets");
    QTest::addColumn<int>("period");
    // The expected periods are a third of the targets rounded up: 10 / 3 gives 4, 9 / 3 gives 3,
    // and a single target still gives 1 rather than 0.
    QTest::newRow("10") << 10 << 4;
    QTest::newRow("9") << 9 << 3;
    QTest::newRow("8") << 8 << 3;
    QTest::newRow("5") << 5 << 2;
    QTest::newRow("1") << 1 << 1;
}

void TestLevelConfiguration::restPeriod()
{
    QFETCH(int, targets);
    QFETCH(int, period);
    QCOMPARE(LevelConfiguration::restPeriodFor(targets), period);
}

void TestLevelConfiguration::passing_data()
{
    QTest::addColumn<int>("cl0");
    QTest::addColumn<int>("cl1");
    QTest::addColumn<bool>("passed");
    // Both thresholds are inclusive and both must be met: 50 and 20 pass, while one point less on
    // either side fails.
    QTest::newRow("both at the thresholds") << 50 << 20 << true;
    QTest::newRow("cl0 one below") << 49 << 20 << false;
    QTest::newRow("cl1 one below") << 50 << 19 << false;
    QTest::newRow("both above") << 90 << 90 << true;
}

void TestLevelConfiguration::passing()
{
    QFETCH(int, cl0);
    QFETCH(int, cl1);
    QFETCH(bool, passed);
    // The arguments are level number, rows, columns and the two thresholds, so 50 and 20 are what
    // the rows are measured against.
    QCOMPARE(LevelConfiguration(1, 4, 4, 50, 20).passedBy(cl0, cl1), passed);
}

void TestLevelConfiguration::cells_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("layout"); // animals, game, chat
    QTest::addColumn<int>("filled");
    QTest::newRow("level 1: animals") << 0 << 16 << "animals" << 16;
    QTest::newRow("level 2: animals") << 1 << 16 << "animals" << 16;
    QTest::newRow("level 3: the game keyboard's first 16") << 2 << 16 << "game" << 16;
    QTest::newRow("level 4: the game keyboard's 25") << 3 << 25 << "game" << 25;
    QTest::newRow("level 5: the chat keyboard's 45") << 4 << 45 << "chat" << 45;
    // The grid has 5 x 9 = 45 cells but the keyboard fills only 25; cells 25 to 44 must be present
    // and blank.
    QTest::newRow("level 6: the game keyboard and 20 empty cells") << 5 << 45 << "game" << 25;
}

void TestLevelConfiguration::cells()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QString, layout);
    QFETCH(int, filled);
    const int language = 0;
    const QList<LevelCell> cells = LevelConfiguration::cells(index, language);
    QCOMPARE(cells.size(), count);
    const KeyboardSignsHolder holder;
    // For the animal rows the game layout is fetched too, but the loop does not compare with it.
    const KeyboardSignsHolder::Layout keys = layout == "chat" ? holder.getChatKeyboard(language)
                                                              : holder.getGameKeyboard(language);
    for (int i = 0; i < count; ++i) {
        const LevelCell &cell = cells.at(i);
        if (layout == "animals") {
            QCOMPARE(cell.text, QString());
            // Pictures are numbered from 01, so cell 0 shows animals-01_1.svg and switches to
            // animals-01.gif when flashed; cell 15 uses number 16.
            QCOMPARE(cell.picture, QString::asprintf("qrc:/PICTURES/SVG/animals-%02i_1.svg", i % 16 + 1));
            QCOMPARE(cell.flashedPicture, QString::asprintf("qrc:/PICTURES/GIF/animals-%02i.gif", i % 16 + 1));
        } else if (i < filled) {
            QCOMPARE(cell.text, keys.at(i).text);
            QCOMPARE(cell.picture, keys.at(i).image);
            // Key cells have no separate flashed picture: both fields hold the same image.
            QCOMPARE(cell.flashedPicture, keys.at(i).image);
        } else {
            QVERIFY(cell.text.isEmpty() && cell.picture.isEmpty() && cell.flashedPicture.isEmpty());
        }
    }
    // Two empty layouts would compare as equal in the loop, so the first cell must really show
    // something.
    if (layout != "animals")
        QVERIFY(!cells.first().text.isEmpty() || !cells.first().picture.isEmpty());
}

void TestLevelConfiguration::saveWritesDigitsOnly()
{
    // The old content is longer than the new one, so bytes left behind by a save that does not
    // shorten the file would show.
    QVERIFY(writeFileBytes(progressPath(), QByteArray("12345\n")));
    QVERIFY(LevelProgress::save(progressPath(), 1));
    QCOMPARE(readFileBytes(progressPath()), QByteArray("1"));
    QCOMPARE(LevelProgress::read(progressPath()), 1);
}

void TestLevelConfiguration::failedSaveKeepsOldFile()
{
    QVERIFY(writeFileBytes(progressPath(), QByteArray("3")));
    const QString path = progressPath();
    // With a size limit of 0 no byte can be written, so the save has to report failure and the old
    // 3 has to survive.
    QVERIFY(!saveUnderSizeLimit([path] { return LevelProgress::save(path, 4); }, 0));
    QCOMPARE(readFileBytes(progressPath()), QByteArray("3"));
    // Hidden files are listed as well, so a temporary file left by the failed save would be found.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("progress.dat")});
}

QTEST_GUILESS_MAIN(TestLevelConfiguration)
#include "tst_levelconfiguration.moc"
