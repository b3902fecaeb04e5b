#pragma once

#include <QColor>
#include <QList>
#include <QRgb>
#include <QString>

// A single-cell stimulus.
struct IdsInt
{
    int id = -1;
};

// A row stimulus is (row, -1), a column stimulus (-1, column).
struct IdsRowCol
{
    int row = -1;
    int col = -1;
};

// A cell of the checkerboard paradigm with the time (ms, as handed in) and number of its flashes.
struct CellData
{
    int id = -1;
    int stamp = 0;
    quint32 count = 0;
};

// Flashing-sequence generators and small cell and colour conversions. Cell ids count row by row from
// the top left cell: id = row * columns + column. Randomness comes from the process-wide rand().
class Utility
{
public:
    Utility() = default;

    // Target sequence: runs of random permutations of all cells, no cell directly after itself.
    // Seeds rand() from the time of day.
    static void fillButtonsToCheck(QList<int> &out, int count, int rows, int columns);
    static void fillIDsToCheck(QList<IdsInt> &out, int rows, int columns, int cycles, int lastId);
    // Appends; out is not cleared.
    static void fillRCToCheck(QList<IdsRowCol> &out, int rows, int columns, int cycles, int avoidId,
                              IdsRowCol last);
    static void fillCellsToCheck(QList<CellData> &black, QList<CellData> &white, int rows, int columns);
    static void getCellsToFlash(QList<CellData> &black, QList<CellData> &white, QList<int> &out, int groupSize,
                                int stamp);
    static void rowColToIdList(int row, int column, int rows, int columns, QList<int> &out);
    static bool checkCellsCollision(const QList<int> &list, int id, int rows, int columns, int limit);

    static void intToRowCol(int &row, int &column, int id, int columns);
    static void rowColToInt(int &id, int row, int column, int columns);

    static QString colorToString(const QColor &colour);
    static QString colorTohexstring(const QColor &colour);
    static QColor hexstringToColor(const QString &text);
    static QRgb hexstringToRgb(const QString &text);
    static QColor stringToColor(const QString &text);

    // Checkerboard state: one sequence per process.
    static bool m_DrawBlack;
    static int m_CellsProcessed;
    static int m_BlackCellsReseter;

    static QString EEG_NOT_WORKING_STR;
    static QString WEB_SERVICE_IS_UNAVAILABLE;
    static QString WEB_SERVICE_NOW_AVAILABLE;
    static QString WEB_SERVICE_IS_NOT_CALIBRATED;
};
