#pragma once

#include <QList>

#include "maintimerstatebase.h"
#include "utility.h"

// State 2: flashing. Each lit phase shows one group of cells (single cells, a row or column, or a
// checkerboard group) and records it as a stimulus; the timing lives in the controller so that it
// continues across selections.
class MainTimerStateBlink : public MainTimerStateBase
{
    Q_OBJECT
public:
    MainTimerStateBlink(MainWindowProceedAbstract *proceed, int rows, int cols);
    void onTimer() override;
    void restartProceed() override;

    int m_rows = 0;
    int m_cols = 0;
    QList<IdsInt> m_idsQueue;
    int m_lastId = -1;
    QList<IdsRowCol> m_rcQueue;
    IdsRowCol m_lastRowCol;
    QList<CellData> m_cellsA;
    QList<CellData> m_cellsB;
    // Monotonic ms when the state was built; the checkerboard cells are stamped with the time since.
    qint64 m_cellsClock = 0;
    // The memory results screen leaves on its time-out only once.
    bool m_exitArmed = true;

private:
    void flashNewGroup(ProceedHub *hub);
    QList<int> nextGroup(ProceedHub *hub);
};
