/*
 * Spreads a list over 18-cell pages and handles moving between them. layout() fixes which cell
 * holds which entry; the drawing and turning functions take the current page from the caller,
 * since nothing is stored here.
 */
#include "listpaging.h"

#include <QVariant>

#include "chatproceedhub.h"
#include "proceedhelpers.h"

namespace ListPaging {

namespace {

CellKind controlAt(int cell)
{
    switch (cell) {
    case 5: return CELL_PREVIOUS_PAGE;
    case 11: return CELL_BACK;
    case 17: return CELL_NEXT_PAGE;
    default: return CELL_ENTRY;
    }
}

} // namespace

int pageCount(int entries)
{
    // Adding 14 before the division rounds up: 15 entries give 1 page, 16 give 30 / 15 = 2.
    return entries <= 0 ? 0 : (entries + ENTRIES_PER_PAGE - 1) / ENTRIES_PER_PAGE;
}

QList<QList<Cell>> layout(int entries)
{
    QList<QList<Cell>> pages;
    // Runs on across pages, so the second page starts with entry 15.
    int next = 0;
    for (int p = 0; p < pageCount(entries); ++p) {
        QList<Cell> page;
        for (int c = 0; c < CELLS_PER_PAGE; ++c) {
            Cell cell;
            cell.kind = controlAt(c);
            if (cell.kind == CELL_ENTRY) {
                if (next < entries)
                    cell.entry = next++;
                else
                    cell.kind = CELL_EMPTY;
            }
            page.append(cell);
        }
        pages.append(page);
    }
    return pages;
}

void drawControlCell(ChatProceedHub *hub, int cellId, CellKind kind, int page, int pages, const QString &picture)
{
    int state = 0;
    if (kind == CELL_PREVIOUS_PAGE && page == 0)
        state = 2;
    // Page numbers start at 0, so with 3 pages the next arrow is disabled on page 2.
    if (kind == CELL_NEXT_PAGE && page >= pages - 1)
        state = 2;
    const bool visible = kind != CELL_EMPTY;
    hub->callScreen("setButton", {cellId, visible, int(kind), state, QStringLiteral(" "), picture});
}

int turnPage(ChatProceedHub *hub, CellKind kind, int page, int pages, int cellId, const char *upLine,
             const char *downLine)
{
    int target = -1;
    if (kind == CELL_PREVIOUS_PAGE && page > 0)
        target = page - 1;
    if (kind == CELL_NEXT_PAGE && page + 1 < pages)
        target = page + 1;
    if (target >= 0)
        ProceedHelpers::log(hub, kind == CELL_PREVIOUS_PAGE ? upLine : downLine, cellId);
    return target;
}

int keptPage(int page, int pages)
{
    // With no pages left the result is 0, not -1.
    return page < pages ? page : qMax(0, pages - 1);
}

} // namespace ListPaging
