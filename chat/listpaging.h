#pragma once

#include <QList>
#include <QString>

#include "chatproceedhub.h"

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

// The page an arrow leads to, or -1 when it leads nowhere; a page change is logged with the line of
// its direction (the cell id its one number).
int turnPage(ChatProceedHub *hub, CellKind kind, int page, int pages, int cellId, const char *upLine,
             const char *downLine);

// The page shown after the pages were rebuilt: the same, or the last one of a shorter list.
int keptPage(int page, int pages);

// The pages of a list: each cell a Button with its kind, the entry cells filled by fill(button, entry).
template <class Button, class Entry, class Fill>
QList<QList<Button>> buildPages(const QList<Entry> &entries, Fill fill)
{
    QList<QList<Button>> pages;
    for (const QList<Cell> &cells : layout(int(entries.size()))) {
        QList<Button> page;
        for (const Cell &cell : cells) {
            Button button;
            button.kind = cell.kind;
            if (cell.kind == CELL_ENTRY)
                fill(button, entries.at(cell.entry));
            page.append(button);
        }
        pages.append(page);
    }
    return pages;
}

// Draws every cell of the page onto the shown screen, the entries by drawEntry(cellId, button);
// returns the number of cells drawn (0 when there is no such page).
template <class Button, class DrawEntry>
int drawCells(ChatProceedHub *hub, const QList<QList<Button>> &pages, int page, const QString &controlPicture,
              DrawEntry drawEntry)
{
    if (page < 0 || page >= pages.size())
        return 0;
    hub->callScreen("clearAllUnreadedMessages", {});
    int id = 0;
    for (const Button &cell : pages.at(page)) {
        if (cell.kind == CELL_ENTRY)
            drawEntry(id, cell);
        else
            drawControlCell(hub, id, cell.kind, page, int(pages.size()), controlPicture);
        ++id;
    }
    return id;
}

} // namespace ListPaging
