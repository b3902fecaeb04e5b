#pragma once

#include <QList>
#include <QString>

class ChatProceedHub;

// The paging the contacts screen and the news-feed list share: 18 cells a page in 3 rows of 6, the
// last cell of each row a control (previous page, back, next page), up to 15 entries a page.
namespace ListPaging {

enum CellKind : int {
    CELL_ENTRY = 0,
    CELL_PREVIOUS_PAGE = 1,
    CELL_NEXT_PAGE = 2,
    CELL_BACK = 3,
    CELL_EMPTY = 4,
};

constexpr int CELLS_PER_PAGE = 18;
constexpr int ENTRIES_PER_PAGE = 15;

// ceil(entries / 15); no page for an empty list.
int pageCount(int entries);

struct Cell
{
    CellKind kind = CELL_EMPTY;
    int entry = -1; // index into the list for CELL_ENTRY, else -1
};

// Every page's cells in cell order, the entries in list order.
QList<QList<Cell>> layout(int entries);

// Draws a control or empty cell: the arrows are disabled at the list's ends.
void drawControlCell(ChatProceedHub *hub, int cellId, CellKind kind, int page, int pages, const QString &picture);

// The state a page change leaves: the page to draw, or -1 when the arrow leads nowhere.
int targetPage(CellKind kind, int page, int pages);

} // namespace ListPaging
