/*
 * Builds the orders in which cells, rows and columns flash, and converts between cell ids, grid
 * positions and colour texts. fillButtonsToCheck, fillIDsToCheck and fillRCToCheck work out a
 * whole sequence at once from pools drawn without replacement. The checkerboard goes in steps:
 * fillCellsToCheck splits the grid into two lists and resets the static counters, then each
 * getCellsToFlash call takes one group and moves it to the back of its list. The process shares
 * those counters, so two checkerboard runs cannot be interleaved.
 */
#include "utility.h"

#include <QTime>

#include <algorithm>
#include <cstdlib>

bool Utility::m_DrawBlack = true;
int Utility::m_CellsProcessed = 0;
int Utility::m_BlackCellsReseter = 0;

QString Utility::EEG_NOT_WORKING_STR;
QString Utility::WEB_SERVICE_IS_UNAVAILABLE;
QString Utility::WEB_SERVICE_NOW_AVAILABLE;
QString Utility::WEB_SERVICE_IS_NOT_CALIBRATED;

namespace {

// Moves the first m elements to the back in random order. The divisor is k, not k + 1, so the last of
// the m always goes last; the sequences the screens were tuned with depend on that bias.
template <class T>
void moveToBackShuffle(QList<T> &list, int m)
{
    m = std::min(m, list.size());
    for (int k = m - 1; k >= 0; --k) {
        const int i = k > 1 ? std::rand() % k : 0;
        list.move(i, list.size() - 1);
    }
}

// Compares ids only, without regard to row ends: with 4 columns, 3 and 4 count as neighbours.
bool isNeighbourOrSame(int last, int v, int columns)
{
    return last == v - 1 || last == v + 1 || last == v - columns || last == v + columns || last == v;
}

// Draws an index into a pool; a hit on the avoided value shifts to a neighbouring index once per call.
int guardedPick(const QList<int> &pool, int &avoided, int &otherAvoided)
{
    int i = std::rand() % pool.size();
    if (avoided >= 0 && pool.at(i) == avoided) {
        if (i + 1 < pool.size())
            ++i;
        else if (i > 0)
            --i;
        // Both are cleared on the first hit, so the row and column of the avoided cell are dodged
        // once in total; later draws may return them.
        avoided = -1;
        otherAvoided = -1;
    }
    return i;
}

// Puts the least flashed cells first, then shuffles only within windows of two groups, so that
// order survives roughly. Ten cells with groupSize 2 are shuffled as windows of 4, 4 and 2.
void reorderForNextRound(QList<CellData> &list, int groupSize)
{
    std::sort(list.begin(), list.end(), [](const CellData &a, const CellData &b) { return a.stamp < b.stamp; });
    std::sort(list.begin(), list.end(), [](const CellData &a, const CellData &b) { return a.count < b.count; });
    // Shuffling the front window to the back, window after window, leaves the windows in their order.
    if (groupSize >= 1) {
        const int window = 2 * groupSize;
        for (int done = 0; done < list.size(); done += window)
            moveToBackShuffle(list, std::min(window, list.size() - done));
    }
    // Added, not assigned: each colour adds its share, and a last group that ran past zero is
    // carried over. Nine cells after -1 leave 8.
    Utility::m_CellsProcessed += list.size();
}

} // namespace

void Utility::fillButtonsToCheck(QList<int> &out, int count, int rows, int columns)
{
    std::srand(unsigned(QTime::currentTime().msecsSinceStartOfDay()));
    out.clear();
    const int cells = rows * columns;
    if (rows <= 0 || columns <= 0)
        return;
    while (out.size() < count) {
        QList<int> pool;
        pool.reserve(cells);
        for (int id = 0; id < cells; ++id)
            pool.append(id);
        while (out.size() < count && !pool.isEmpty()) {
            const int i = std::rand() % pool.size();
            // A repeat is drawn again. A one-cell grid has no other id, and without the size test
            // the loop would not end.
            if (!out.isEmpty() && out.last() == pool.at(i) && pool.size() > 1)
                continue;
            out.append(pool.takeAt(i));
        }
    }
}

void Utility::fillIDsToCheck(QList<IdsInt> &out, int rows, int columns, int cycles, int lastId)
{
    out.clear();
    if (rows <= 0 || columns <= 0)
        return;
    const int cells = rows * columns;
    for (int pass = 0; pass < cycles; ++pass) {
        QList<int> pool;
        pool.reserve(cells);
        for (int id = 0; id < cells; ++id)
            pool.append(id);
        while (!pool.isEmpty()) {
            const int s = pool.size();
            int i = 0;
            // The draws below leave out the last index, so the highest id stays to the end of each
            // pass: on a 3 x 3 grid, 8 closes it. A pool of one would make the divisor zero.
            if (s > 1) {
                // lastId matters for the first draw only: up to ten tries to miss it, then the
                // last try is taken.
                if (lastId >= 0 && s > 2) {
                    for (int attempt = 0; attempt < 10; ++attempt) {
                        i = std::rand() % (s - 1);
                        if (pool.at(i) != lastId)
                            break;
                    }
                    lastId = -1;
                } else {
                    i = std::rand() % (s - 1);
                }
            }
            if (!out.isEmpty() && isNeighbourOrSame(out.last().id, pool.at(i), columns)) {
                if (i + 1 < s - 1)
                    ++i;
                else if (i > 0)
                    --i;
            }
            out.append(IdsInt{pool.takeAt(i)});
        }
    }
}

void Utility::fillRCToCheck(QList<IdsRowCol> &out, int rows, int columns, int cycles, int avoidId,
                            IdsRowCol last)
{
    if (columns <= 0)
        return;
    int avoidRow = -1;
    int avoidCol = -1;
    intToRowCol(avoidRow, avoidCol, avoidId, columns);
    // Zero or more means the last stimulus was a row, so a column comes next.
    int prev = last.row;

    for (int pass = 0; pass < cycles; ++pass) {
        QList<int> rowPool;
        QList<int> colPool;
        for (int r = 0; r < rows; ++r)
            rowPool.append(r);
        for (int c = 0; c < columns; ++c)
            colPool.append(c);

        for (;;) {
            bool pickRow;
            bool guarded;
            if (!rowPool.isEmpty()) {
                // Rows and columns alternate until one pool runs dry, then the rest of the other
                // follows. With 2 rows, 3 columns and no last row, a pass runs row, column, row,
                // column, column. A draw that follows its own kind is not guarded.
                pickRow = prev < 0 || colPool.isEmpty();
                guarded = !(prev >= 0 && colPool.isEmpty());
            } else {
                if (colPool.isEmpty())
                    break;
                pickRow = false;
                guarded = prev >= 0;
            }
            QList<int> &pool = pickRow ? rowPool : colPool;
            int i = guarded ? (pickRow ? guardedPick(pool, avoidRow, avoidCol) : guardedPick(pool, avoidCol, avoidRow))
                            : std::rand() % pool.size();
            const int value = pool.takeAt(i);
            out.append(pickRow ? IdsRowCol{value, -1} : IdsRowCol{-1, value});
            prev = out.last().row;
        }
    }
}

void Utility::fillCellsToCheck(QList<CellData> &black, QList<CellData> &white, int rows, int columns)
{
    m_DrawBlack = true;
    m_CellsProcessed = 0;
    m_BlackCellsReseter = 0;
    black.clear();
    white.clear();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const CellData cell{row * columns + column, 0, 0};
            ((row + column) % 2 == 0 ? black : white).append(cell);
        }
    }
    moveToBackShuffle(black, black.size());
    moveToBackShuffle(white, white.size());
}

void Utility::getCellsToFlash(QList<CellData> &black, QList<CellData> &white, QList<int> &out, int groupSize,
                              int stamp)
{
    if (m_CellsProcessed <= 0) {
        reorderForNextRound(black, groupSize);
        reorderForNextRound(white, groupSize);
    }

    // An odd grid has one black cell more: an extra black group now and then evens out the flashes.
    --m_BlackCellsReseter;
    QList<CellData> *chosen;
    // With 5 black and 4 white cells, calls 1 and 2 both draw black, and the next extra group
    // comes at call 11. m_DrawBlack stays false here, so white is only put off by one call.
    if (white.size() < black.size() && m_BlackCellsReseter <= 0 && !m_DrawBlack) {
        chosen = &black;
        m_BlackCellsReseter = black.size() + white.size();
    } else {
        chosen = m_DrawBlack ? &black : &white;
        m_DrawBlack = !m_DrawBlack;
    }

    const int k = std::min(groupSize, chosen->size());
    // Goes from the highest index down: each cell taken moves to the back, and those before it
    // keep their indices.
    for (int i = k - 1; i >= 0; --i) {
        CellData cell = chosen->takeAt(i);
        cell.stamp = stamp;
        ++cell.count;
        chosen->append(cell);
        out.append(cell.id);
        --m_CellsProcessed;
    }
}

// Appends to out: on a 3 x 3 grid, row 1 gives 3, 4, 5 and column 1 gives 1, 4, 7.
void Utility::rowColToIdList(int row, int column, int rows, int columns, QList<int> &out)
{
    if (row >= 0 && column >= 0)
        return;
    if (row >= 0) {
        for (int c = 0; c < columns; ++c)
            out.append(row * columns + c);
    } else {
        for (int j = 0; j < rows; ++j)
            out.append(column + j * columns);
    }
}

// Counts the entries of list in the 3 x 3 block around id, duplicates included. With 4 columns, id
// 5 and limit 1, the list {5, 6, 11} counts 2 and fails.
bool Utility::checkCellsCollision(const QList<int> &list, int id, int rows, int columns, int limit)
{
    Q_UNUSED(rows)
    if (list.isEmpty() || columns <= 0)
        return true;
    int row = -1;
    int column = -1;
    intToRowCol(row, column, id, columns);
    static const int offsets[9][2] = {{0, 0}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    int total = 0;
    for (const auto &o : offsets)
        total += list.count((column + o[1]) + (row + o[0]) * columns);
    return total <= limit;
}

void Utility::intToRowCol(int &row, int &column, int id, int columns)
{
    if (id < 0 || columns == 0) {
        row = column = -1;
        return;
    }
    row = id / columns;
    column = id % columns;
}

void Utility::rowColToInt(int &id, int row, int column, int columns)
{
    id = row * columns + column;
}

QString Utility::colorToString(const QColor &colour)
{
    return QString::asprintf("rgb(%i, %i, %i)", colour.red(), colour.green(), colour.blue());
}

QString Utility::colorTohexstring(const QColor &colour)
{
    QString text = QStringLiteral("#");
    // (255, 10, 0) gives #FF0A00; components below 16 get a leading zero to keep the six digits.
    for (const int component : {colour.red(), colour.green(), colour.blue()})
        text += QString::asprintf(component > 15 ? "%X" : "0%X", component);
    return text;
}

QColor Utility::hexstringToColor(const QString &text)
{
    bool ok = false;
    uint v = text.mid(1).toUInt(&ok, 16);
    // Text that is no hexadecimal number becomes opaque black, whereas stringToColor answers with
    // an invalid colour.
    if (!ok)
        v = 0;
    return QColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF), 255);
}

QRgb Utility::hexstringToRgb(const QString &text)
{
    return hexstringToColor(text).rgba();
}

QColor Utility::stringToColor(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 3)
        return QColor();
    QString red = parts.at(0);
    // Without a bracket indexOf gives -1 and nothing is removed, so 1, 2, 3 is read as well as
    // rgb(1, 2, 3).
    red.remove(0, red.indexOf(QLatin1Char('(')) + 1);
    QString blue = parts.at(2);
    const int close = blue.indexOf(QLatin1Char(')'));
    if (close >= 0)
        blue.truncate(close);
    bool okRed = false;
    bool okGreen = false;
    bool okBlue = false;
    const int r = red.trimmed().toInt(&okRed);
    const int g = parts.at(1).trimmed().toInt(&okGreen);
    const int b = blue.trimmed().toInt(&okBlue);
    const auto inRange = [](int c) { return c >= 0 && c <= 255; };
    if (!okRed || !okGreen || !okBlue || !inRange(r) || !inRange(g) || !inRange(b))
        return QColor();
    return QColor(r, g, b);
}
