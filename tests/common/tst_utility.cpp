/*
 * Checks the cell arithmetic, colour texts and flash orders of Utility. The orders are random, so
 * the tests compare rules instead of fixed sequences: whole passes, alternation, no immediate
 * repeats, even spread. Many seed std::rand first, to make a failure repeatable. The checkerboard
 * tests depend on call order: fillCellsToCheck sets up both lists and resets static fields of
 * Utility, then getCellsToFlash is called repeatedly, moves flashed cells to the back of their
 * list and switches colour.
 */
#include "utility.h"

#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

namespace {

QList<int> ids(const QList<IdsInt> &list)
{
    QList<int> out;
    for (const IdsInt &i : list)
        out.append(i.id);
    return out;
}

// Takes a copy, since it sorts. After sorting, place i must hold i: {0, 1, 1} fails at place 2.
// The size check is needed as well, because {0, 1} would pass the loop for 3 cells.
bool isPermutationOfCells(QList<int> list, int cells)
{
    std::sort(list.begin(), list.end());
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i) != i)
            return false;
    return list.size() == cells;
}

// The cell in row 0, column 0 is black. With 3 columns, id 4 is row 1, column 1, sum 2, black; id
// 5 has sum 3, white.
bool isBlack(int id, int columns)
{
    return (id / columns + id % columns) % 2 == 0;
}

void addGrids()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    // Single cells, single rows and columns, and odd and even cell counts are included, because
    // alternation and the black/white split behave differently on them.
    const int grids[][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 3}, {3, 4}, {4, 3}, {5, 7}, {6, 6}, {1, 9}, {9, 1}};
    for (const auto &g : grids)
        QTest::addRow("%dx%d", g[0], g[1]) << g[0] << g[1];
}

// Fixed seeds repeat the same draws on each run with the same C library. Both odd and even values
// are needed: singleCellPassesArePermutations picks its avoided id by them.
const unsigned SEEDS[] = {1u, 7u, 42u, 1234u, 99991u};

} // namespace

class TestUtility : public QObject
{
    Q_OBJECT

private slots:
    void cellIds_data();
    void cellIds();
    void colourTexts_data();
    void colourTexts();
    void hexstringToColor_data();
    void hexstringToColor();
    void stringToColor_data();
    void stringToColor();
    void statusTextsStartEmpty();

    void singleCellPassesArePermutations_data() { addGrids(); }
    void singleCellPassesArePermutations();
    void singleCellSmallGrids();
    void singleCellAvoidsLastIdAtStart();
    void singleCellNoCyclesOrCells();

    void rowColPassesCoverGrid_data() { addGrids(); }
    void rowColPassesCoverGrid();
    void rowColStartsWithColumnAfterRow();
    void rowColWithoutRows();
    void rowColAppends();
    void rowColAvoidsRowOfAvoidedId();
    void rowColToIdList_data();
    void rowColToIdList();

    void checkerboardSplit_data() { addGrids(); }
    void checkerboardSplit();
    void checkerboardGroups_data();
    void checkerboardGroups();
    void checkerboardOddGridExtraBlackGroup();
    void checkerboardShortAndEmptyLists();

    void targetsArePermutationRuns_data();
    void targetsArePermutationRuns();
    void targetsEdgeCases();

    void cellsCollision();
};

void TestUtility::cellIds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("13 of 5") << 13 << 5 << 2 << 3;
    QTest::newRow("0") << 0 << 4 << 0 << 0;
    QTest::newRow("end of row") << 9 << 5 << 1 << 4;
    QTest::newRow("single column") << 6 << 1 << 6 << 0;
}

void TestUtility::cellIds()
{
    QFETCH(int, id);
    QFETCH(int, columns);
    QFETCH(int, row);
    QFETCH(int, column);
    int r = 0, c = 0, back = -1;
    Utility::intToRowCol(r, c, id, columns);
    QCOMPARE(r, row);
    QCOMPARE(c, column);
    Utility::rowColToInt(back, row, column, columns);
    QCOMPARE(back, id);

    // -1 means no cell and must come back as row -1 and column -1. Plain division would give row 0
    // for -1 / 5, which is a real row.
    Utility::intToRowCol(r, c, -1, columns);
    QCOMPARE(r, -1);
    QCOMPARE(c, -1);
}

void TestUtility::colourTexts_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("css");
    QTest::newRow("mixed") << QColor(10, 200, 255) << "#0AC8FF" << "rgb(10, 200, 255)";
    QTest::newRow("black") << QColor(0, 0, 0) << "#000000" << "rgb(0, 0, 0)";
    QTest::newRow("boundary 15/16") << QColor(15, 16, 255) << "#0F10FF" << "rgb(15, 16, 255)";
}

void TestUtility::colourTexts()
{
    QFETCH(QColor, colour);
    QFETCH(QString, hex);
    QFETCH(QString, css);
    QCOMPARE(Utility::colorTohexstring(colour), hex);
    QCOMPARE(Utility::colorToString(colour), css);
    QCOMPARE(Utility::hexstringToColor(hex), colour);
    QCOMPARE(Utility::stringToColor(css), colour);
}

void TestUtility::hexstringToColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("argb");
    QTest::newRow("upper") << "#0AC8FF" << 0xFF0AC8FFu;
    QTest::newRow("lower") << "#94b2d6" << 0xFF94B2D6u;
    // Text that cannot be read gives opaque black, not an invalid colour, so a caller cannot tell
    // it from "#000000".
    QTest::newRow("no digits") << "#zzz" << 0xFF000000u;
    QTest::newRow("empty") << "" << 0xFF000000u;
}

void TestUtility::hexstringToColor()
{
    QFETCH(QString, text);
    QFETCH(uint, argb);
    QCOMPARE(Utility::hexstringToRgb(text), QRgb(argb));
    QCOMPARE(Utility::hexstringToColor(text).alpha(), 255);
}

void TestUtility::stringToColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("spaces") << " rgb( 1 , 2 , 3 ) " << true;
    // Unlike the hex reader, this one answers unreadable text with an invalid QColor: too few
    // parts, a letter, or 300 where 255 is the limit.
    QTest::newRow("one comma") << "rgb(10, 200)" << false;
    QTest::newRow("not a number") << "rgb(a, 2, 3)" << false;
    QTest::newRow("out of range") << "rgb(300, 2, 3)" << false;
}

void TestUtility::stringToColor()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const QColor c = Utility::stringToColor(text);
    QCOMPARE(c.isValid(), valid);
    if (valid)
        QCOMPARE(c, QColor(1, 2, 3));
}

void TestUtility::statusTextsStartEmpty()
{
    QVERIFY(Utility::EEG_NOT_WORKING_STR.isEmpty());
    QVERIFY(Utility::WEB_SERVICE_IS_UNAVAILABLE.isEmpty());
    QVERIFY(Utility::WEB_SERVICE_NOW_AVAILABLE.isEmpty());
    QVERIFY(Utility::WEB_SERVICE_IS_NOT_CALIBRATED.isEmpty());
}

void TestUtility::singleCellPassesArePermutations()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    const int n = rows * columns;
    const int cycles = 4;
    for (unsigned seed : SEEDS) {
        std::srand(seed);
        QList<IdsInt> out;
        out.append(IdsInt{99}); // replaced, not appended to
        // Odd seeds ask to avoid id 0 at the start, even ones pass -1 for no such id. On the 1x1
        // grid id 0 cannot be avoided, and the call must still return it.
        Utility::fillIDsToCheck(out, rows, columns, cycles, seed % 2 ? 0 : -1);
        const QList<int> all = ids(out);
        QCOMPARE(all.size(), n * cycles);
        for (int pass = 0; pass < cycles; ++pass) {
            const QList<int> one = all.mid(pass * n, n);
            QVERIFY2(isPermutationOfCells(one, n), qPrintable(QString("seed %1 pass %2").arg(seed).arg(pass)));
            // The highest id is only ever taken as the last one left.
            QCOMPARE(one.last(), n - 1);
        }
    }
}

void TestUtility::singleCellSmallGrids()
{
    QList<IdsInt> out;
    Utility::fillIDsToCheck(out, 1, 1, 3, -1);
    QCOMPARE(ids(out), QList<int>({0, 0, 0}));
    // Two cells leave one order, since the highest id comes last: 0, 1 in each pass, whatever is
    // drawn. So no seed is needed.
    Utility::fillIDsToCheck(out, 1, 2, 3, 1);
    QCOMPARE(ids(out), QList<int>({0, 1, 0, 1, 0, 1}));
}

void TestUtility::singleCellAvoidsLastIdAtStart()
{
    // Ten equal draws in a row would be needed to start with the id flashed last.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::srand(seed);
        QList<IdsInt> out;
        // The avoided id is not 8: the highest id of this grid comes last anyway and would prove
        // nothing.
        Utility::fillIDsToCheck(out, 3, 3, 1, 5);
        QVERIFY(out.first().id != 5);
    }
}

void TestUtility::singleCellNoCyclesOrCells()
{
    QList<IdsInt> out{IdsInt{3}};
    Utility::fillIDsToCheck(out, 3, 3, 0, -1);
    QVERIFY(out.isEmpty());
    Utility::fillIDsToCheck(out, 0, 3, 2, -1);
    QVERIFY(out.isEmpty());
    Utility::fillIDsToCheck(out, 3, 0, 2, -1);
    QVERIFY(out.isEmpty());
}

void TestUtility::rowColPassesCoverGrid()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    const int cycles = 3;
    const int perPass = rows + columns;
    for (unsigned seed : SEEDS) {
        std::srand(seed);
        QList<IdsRowCol> out;
        // Row and column -1 stand for no earlier flash, so the first entry is a row.
        Utility::fillRCToCheck(out, rows, columns, cycles, 0, IdsRowCol{-1, -1});
        QCOMPARE(out.size(), perPass * cycles);
        for (int pass = 0; pass < cycles; ++pass) {
            QSet<int> seenRows, seenCols;
            // These counts start afresh in each pass, but the alternation runs on across passes.
            // On a 2x1 grid the first pass is row, column, row, so the second begins with the
            // column.
            int rowsLeft = rows, colsLeft = columns;
            for (int k = 0; k < perPass; ++k) {
                const IdsRowCol item = out.at(pass * perPass + k);
                QVERIFY((item.row >= 0) != (item.col >= 0));
                const bool isRow = item.row >= 0;
                // Rows and columns alternate while both kinds are left, the first of the call a row.
                if (rowsLeft > 0 && colsLeft > 0) {
                    const bool previousWasRow =
                        pass * perPass + k > 0 && out.at(pass * perPass + k - 1).row >= 0;
                    QCOMPARE(isRow, !previousWasRow);
                }
                if (isRow) {
                    QVERIFY(item.row < rows);
                    seenRows.insert(item.row);
                    --rowsLeft;
                } else {
                    QVERIFY(item.col < columns);
                    seenCols.insert(item.col);
                    --colsLeft;
                }
            }
            QCOMPARE(seenRows.size(), rows);
            QCOMPARE(seenCols.size(), columns);
        }
        // Every cell flashes twice per pass: once with its row, once with its column.
        QList<int> flashed;
        for (const IdsRowCol &item : out)
            Utility::rowColToIdList(item.row, item.col, rows, columns, flashed);
        for (int id = 0; id < rows * columns; ++id)
            QCOMPARE(flashed.count(id), 2 * cycles);
        // With each cell counted 2 * cycles times, the total leaves no room for ids outside the
        // grid. For 3x4 that is 2 * 3 * 12 = 72.
        QCOMPARE(flashed.size(), 2 * cycles * rows * columns);
    }
}

void TestUtility::rowColStartsWithColumnAfterRow()
{
    for (unsigned seed : SEEDS) {
        std::srand(seed);
        QList<IdsRowCol> out;
        // The last flash was row 2, so the call must go on with a column to keep the alternation
        // across calls.
        Utility::fillRCToCheck(out, 3, 3, 1, 0, IdsRowCol{2, -1});
        QCOMPARE(out.size(), 6);
        QCOMPARE(out.first().row, -1);
        QVERIFY(out.first().col >= 0);
    }
}

void TestUtility::rowColWithoutRows()
{
    std::srand(3);
    QList<IdsRowCol> out;
    Utility::fillRCToCheck(out, 0, 5, 2, 0, IdsRowCol{-1, -1});
    QCOMPARE(out.size(), 10);
    for (int pass = 0; pass < 2; ++pass) {
        QList<int> cols;
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(out.at(pass * 5 + k).row, -1);
            cols.append(out.at(pass * 5 + k).col);
        }
        QVERIFY(isPermutationOfCells(cols, 5));
    }
}

void TestUtility::rowColAppends()
{
    // fillRCToCheck adds to the list, while fillIDsToCheck replaces it. The 2 old entries plus 2
    // rows and 2 columns make 6; a caller who wants a new list has to clear it.
    QList<IdsRowCol> out{IdsRowCol{7, -1}, IdsRowCol{-1, 8}};
    Utility::fillRCToCheck(out, 2, 2, 1, 0, IdsRowCol{-1, -1});
    QCOMPARE(out.size(), 6);
    QCOMPARE(out.at(0).row, 7);
    QCOMPARE(out.at(1).col, 8);
}

void TestUtility::rowColAvoidsRowOfAvoidedId()
{
    // Id 7 of a 4 x 3 grid lies in row 2: the guarded first pick shifts away from it.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::srand(seed);
        QList<IdsRowCol> out;
        Utility::fillRCToCheck(out, 4, 3, 1, 7, IdsRowCol{-1, -1});
        // The first entry is a row here, as no earlier flash is given, so the check does not pass
        // merely because a column entry has row -1.
        QVERIFY(out.first().row != 2);
    }
}

void TestUtility::rowColToIdList_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("expected");
    // A row is consecutive ids from row * columns: 1 * 4 = 4 up to 7. A column steps by the number
    // of columns: 2, 6, 10.
    QTest::newRow("row 1") << 1 << -1 << QList<int>({4, 5, 6, 7});
    QTest::newRow("column 2") << -1 << 2 << QList<int>({2, 6, 10});
    // With both numbers set nothing is added, so one of them has to be -1.
    QTest::newRow("both set") << 1 << 2 << QList<int>();
}

void TestUtility::rowColToIdList()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QList<int>, expected);
    QList<int> out{-5};
    Utility::rowColToIdList(row, column, 3, 4, out);
    QCOMPARE(out, QList<int>{-5} + expected);
}

void TestUtility::checkerboardSplit()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    for (unsigned seed : SEEDS) {
        std::srand(seed);
        // These are static and outlive a call, so they are set to wrong values first; that shows
        // fillCellsToCheck resets them.
        Utility::m_DrawBlack = false;
        Utility::m_CellsProcessed = 5;
        Utility::m_BlackCellsReseter = 5;
        QList<CellData> black{CellData{77, 1, 1}}, white;
        Utility::fillCellsToCheck(black, white, rows, columns);
        QVERIFY(Utility::m_DrawBlack);
        QCOMPARE(Utility::m_CellsProcessed, 0);
        QCOMPARE(Utility::m_BlackCellsReseter, 0);
        QCOMPARE(black.size() + white.size(), rows * columns);
        // Black takes the extra cell of an odd grid: 3x3 gives (9 + 1) / 2 = 5 black and 4 white.
        QCOMPARE(black.size(), (rows * columns + 1) / 2);
        QSet<int> all;
        int highestBlack = -1, highestWhite = -1;
        for (const CellData &c : black) {
            QVERIFY(isBlack(c.id, columns));
            QCOMPARE(c.stamp, 0);
            QCOMPARE(c.count, 0u);
            all.insert(c.id);
            highestBlack = std::max(highestBlack, c.id);
        }
        for (const CellData &c : white) {
            QVERIFY(!isBlack(c.id, columns));
            all.insert(c.id);
            highestWhite = std::max(highestWhite, c.id);
        }
        QCOMPARE(all.size(), rows * columns);
        // The shuffle moves the last cell of each colour to the back last.
        QCOMPARE(black.last().id, highestBlack);
        if (!white.isEmpty())
            QCOMPARE(white.last().id, highestWhite);
    }
}

void TestUtility::checkerboardGroups_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("groupSize");
    // Group sizes go from one cell to more than a colour has: 4x3 has 6 cells of each colour, but
    // 20 are asked for.
    const int cases[][3] = {{2, 2, 1}, {3, 3, 2}, {4, 4, 3}, {5, 5, 4}, {6, 6, 10}, {3, 4, 2}, {7, 5, 3}, {4, 3, 20}};
    for (const auto &c : cases)
        QTest::addRow("%dx%d group %d", c[0], c[1], c[2]) << c[0] << c[1] << c[2];
}

void TestUtility::checkerboardGroups()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, groupSize);
    for (unsigned seed : SEEDS) {
        std::srand(seed);
        QList<CellData> black, white;
        Utility::fillCellsToCheck(black, white, rows, columns);
        const int blackSize = black.size();
        const int whiteSize = white.size();
        QHash<int, int> flashes;
        bool previousBlack = false;
        for (int call = 0; call < 40 * (blackSize + whiteSize); ++call) {
            QList<int> group;
            Utility::getCellsToFlash(black, white, group, groupSize, call * 100);
            QCOMPARE(black.size(), blackSize);
            QCOMPARE(white.size(), whiteSize);
            QVERIFY(!group.isEmpty());
            const bool groupBlack = isBlack(group.first(), columns);
            // A group is cut to the cell count of its colour: with 20 asked on 4x3 it has 6 cells,
            // not a mix of colours.
            QCOMPARE(group.size(), std::min(groupSize, groupBlack ? blackSize : whiteSize));
            QCOMPARE(QSet<int>(group.begin(), group.end()).size(), group.size());
            for (int id : group) {
                QCOMPARE(isBlack(id, columns), groupBlack);
                ++flashes[id];
            }
            // White groups never follow each other; on an even split black ones never do either.
            if (call > 0 && !groupBlack)
                QVERIFY(previousBlack);
            if (call > 0 && groupBlack && blackSize == whiteSize)
                QVERIFY(!previousBlack);
            previousBlack = groupBlack;
        }
        // Least-flashed cells come first, so the flashes stay evenly spread within and across colours.
        int least = INT_MAX, most = 0;
        // value gives 0 for an id that was never flashed, so such a cell makes least 0 and fails
        // the next check.
        for (int id = 0; id < rows * columns; ++id) {
            least = std::min(least, flashes.value(id));
            most = std::max(most, flashes.value(id));
        }
        QVERIFY(least > 0);
        // A gap of 3 is allowed, or a tenth of the highest count when that is more: with 80
        // flashes, 8.
        QVERIFY2(most - least <= std::max(3, most / 10),
                 qPrintable(QString("seed %1: flashes per cell from %2 to %3").arg(seed).arg(least).arg(most)));
        for (const CellData &c : black + white)
            QCOMPARE(int(c.count), flashes.value(c.id));
    }
}

void TestUtility::checkerboardOddGridExtraBlackGroup()
{
    std::srand(11);
    QList<CellData> black, white;
    Utility::fillCellsToCheck(black, white, 3, 3);
    const auto nextGroupIsBlack = [&](int stamp) {
        QList<int> group;
        Utility::getCellsToFlash(black, white, group, 2, stamp);
        return isBlack(group.first(), 3);
    };
    // With 5 black and 4 white cells the run opens with two black groups before the first white
    // one, and the counter has gone from 0 to 9 by then.
    QVERIFY(nextGroupIsBlack(10));
    QVERIFY(nextGroupIsBlack(20));
    QCOMPARE(Utility::m_BlackCellsReseter, 9);
    QVERIFY(!nextGroupIsBlack(30));
    // The cells just flashed went to the back, carrying the stamp handed in and one flash.
    for (int i = white.size() - 2; i < white.size(); ++i) {
        QCOMPARE(white.at(i).stamp, 30);
        QCOMPARE(white.at(i).count, 1u);
    }

    // Afterwards exactly one extra black group per 9 calls, always directly before a white one.
    QString colours;
    // Nine calls hold BBW and three times BW: 5 black and 4 white groups. At 2 cells each that is
    // 10 flashes for 5 black cells and 8 for 4 white ones, 2 per cell in both colours. So 90 calls
    // give 10 extra groups.
    for (int call = 0; call < 90; ++call)
        colours += nextGroupIsBlack(40 + call) ? 'B' : 'W';
    QCOMPARE(colours.count("BBW"), 10);
    QVERIFY(!colours.contains("BBB"));
    QVERIFY(!colours.contains("WW"));
}

void TestUtility::checkerboardShortAndEmptyLists()
{
    std::srand(5);
    QList<CellData> black, white;
    Utility::fillCellsToCheck(black, white, 2, 2);
    QList<int> group;
    Utility::getCellsToFlash(black, white, group, 5, 1);
    QCOMPARE(group.size(), 2);

    QList<CellData> noBlack, noWhite;
    Utility::fillCellsToCheck(noBlack, noWhite, 0, 0);
    group.clear();
    // With no cells the call still switches the colour: m_DrawBlack is false after the first call
    // and true again after the second.
    Utility::getCellsToFlash(noBlack, noWhite, group, 3, 1);
    QVERIFY(group.isEmpty());
    QVERIFY(!Utility::m_DrawBlack);
    Utility::getCellsToFlash(noBlack, noWhite, group, 3, 2);
    QVERIFY(group.isEmpty());
    QVERIFY(Utility::m_DrawBlack);

    // A group size below 1 takes nothing and must not hang.
    Utility::fillCellsToCheck(black, white, 3, 3);
    Utility::getCellsToFlash(black, white, group, 0, 3);
    QVERIFY(group.isEmpty());
}

void TestUtility::targetsArePermutationRuns_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("count");
    QTest::newRow("3x3, 18") << 3 << 3 << 18;
    QTest::newRow("3x3, 20 (cut run)") << 3 << 3 << 20;
    QTest::newRow("6x6, 5") << 6 << 6 << 5;
    QTest::newRow("1x2, 7") << 1 << 2 << 7;
    QTest::newRow("5x7, 80") << 5 << 7 << 80;
}

void TestUtility::targetsArePermutationRuns()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, count);
    const int n = rows * columns;
    for (int repeat = 0; repeat < 5; ++repeat) {
        QList<int> out{42};
        Utility::fillButtonsToCheck(out, count, rows, columns);
        QCOMPARE(out.size(), count);
        for (int i = 0; i < out.size(); ++i) {
            QVERIFY(out.at(i) >= 0 && out.at(i) < n);
            // Checked over the whole list, so the joint between two runs counts too: a run may not
            // begin with the cell the last one ended with.
            if (i > 0)
                QVERIFY(out.at(i) != out.at(i - 1));
        }
        for (int start = 0; start < count; start += n) {
            const QList<int> run = out.mid(start, n);
            QCOMPARE(QSet<int>(run.begin(), run.end()).size(), run.size());
        }
    }
}

void TestUtility::targetsEdgeCases()
{
    QList<int> out{1, 2};
    Utility::fillButtonsToCheck(out, 0, 3, 3);
    QVERIFY(out.isEmpty());
    // One cell leaves nothing else to pick, so here the same id repeats and the rule against equal
    // neighbours gives way.
    Utility::fillButtonsToCheck(out, 3, 1, 1);
    QCOMPARE(out, QList<int>({0, 0, 0}));
    Utility::fillButtonsToCheck(out, 3, 0, 4);
    QVERIFY(out.isEmpty());
}

void TestUtility::cellsCollision()
{
    // An empty list passes, even at a limit of -1 that a count of 0 would exceed.
    QVERIFY(Utility::checkCellsCollision({}, 4, 3, 3, 0));
    QVERIFY(Utility::checkCellsCollision({}, 4, 3, 3, -1));
    // Cell 4 is the centre of 3 x 3: 1, 3 and 4 are among its neighbourhood, 9 is not.
    const QList<int> list{1, 3, 4, 9};
    // The last argument is the highest number of such cells allowed: 3 are found, so 3 passes and
    // 2 does not. True means no collision.
    QVERIFY(Utility::checkCellsCollision(list, 4, 3, 3, 3));
    QVERIFY(!Utility::checkCellsCollision(list, 4, 3, 3, 2));
    // A zero in the grid size gives true, even with the limit 0 and cell 4 itself in the list.
    QVERIFY(Utility::checkCellsCollision(list, 4, 3, 0, 0));
}

QTEST_GUILESS_MAIN(TestUtility)
#include "tst_utility.moc"
