#include "maintimerstateblink.h"

#include <QRandomGenerator>

#include <cstdlib>

#include "Logger.h"
#include "mainwindowproceedabstract.h"
#include "proceedhub.h"

namespace {

// The generators draw from rand(); seeded once a run, so that the orders differ between runs and a
// user cannot learn them.
void seedFlashingOrderOnce()
{
    static const bool seeded = [] {
        std::srand(QRandomGenerator::system()->generate());
        return true;
    }();
    Q_UNUSED(seeded)
}

} // namespace

MainTimerStateBlink::MainTimerStateBlink(MainWindowProceedAbstract *proceed, int rows, int cols)
    : MainTimerStateBase(proceed), m_rows(rows), m_cols(cols)
{
    seedFlashingOrderOnce();
    m_cellsClock = m_startTime;
    if (m_proceed && m_proceed->m_cellsMode && m_proceed->getCellsToFlashCount() > 0)
        Utility::fillCellsToCheck(m_cellsA, m_cellsB, rows, cols);
    restartProceed();
}

void MainTimerStateBlink::restartProceed()
{
    if (!m_proceed)
        return;
    m_proceed->prepareBeforeBlink();
    m_proceed->prepareToPredict();
}

void MainTimerStateBlink::onTimer()
{
    ProceedHub *h = hub();
    if (!h || !h->CheckErrorState())
        return;
    const WorkScheme scheme = h->getCurrentScheme();
    if (m_proceed->m_windowId == PROCEED_ID_MEMORY_GAME_RESULT && m_exitArmed
        && scheme.memoryRecordsTime - elapsedSeconds() <= 0) {
        m_exitArmed = false;
        h->showNewWindow(h->m_memoryMode ? PROCEED_ID_MEMORY_GAME_START : PROCEED_ID_MAIN);
        return;
    }

    if (!m_proceed->m_answerTaken) {
        m_proceed->m_cycleFlashingMs += h->m_tickLength;
        if (m_proceed->m_cycleFlashingMs >= MainWindowProceedAbstract::CYCLE_WITHOUT_ANSWER_MS) {
            if (CLogger *logger = h->getLoggerInstance())
                logger->Warning("Нет ответа классификатора за %lld с показа, начат новый цикл\n",
                                MainWindowProceedAbstract::CYCLE_WITHOUT_ANSWER_MS / 1000);
            m_proceed->prepareToPredict();
        }
    }
    // The measured tick length is added, so a late tick shortens the phase instead of stretching the period.
    qint64 &blinkTime = m_proceed->m_blinkTime;
    blinkTime += h->m_tickLength;
    const qint64 lit = qint64(scheme.showTime) * 10;
    const qint64 dark = qint64(scheme.hideTime) * 10;
    if (blinkTime <= lit && m_rows >= 1 && m_cols >= 1) {
        if (m_proceed->m_needNewGroup)
            flashNewGroup(h);
    } else if (blinkTime <= lit + dark) {
        // Put out once: a call on every tick of the dark phase draws a frame each time.
        if (!m_proceed->m_needNewGroup)
            h->unFlashAllButtons();
        m_proceed->m_needNewGroup = 1;
        if (dark == 0)
            blinkTime = 0;
    } else if (dark != 0) {
        blinkTime = 0;
    } else {
        h->unFlashAllButtons();
        m_proceed->m_needNewGroup = 1;
        blinkTime = 0;
    }
}

void MainTimerStateBlink::flashNewGroup(ProceedHub *hub)
{
    hub->unFlashAllButtons();
    const QList<int> ids = nextGroup(hub);
    hub->flashButtons(ids);
    m_proceed->m_needNewGroup = 0;
    // The flash's time is not taken here: the hub sets it once the frame showing the group has gone
    // to the screen, which no wait on this thread can bring about.
    hub->waitVSync();
    m_proceed->fixNewStimul(ids, StimulLogger::CalibrationFlash);
}

QList<int> MainTimerStateBlink::nextGroup(ProceedHub *hub)
{
    QList<int> ids;
    if (!m_cellsA.isEmpty() && !m_cellsB.isEmpty()) {
        Utility::getCellsToFlash(m_cellsA, m_cellsB, ids, m_proceed->getCellsToFlashCount(),
                                 int(hub->monotonicMs() - m_cellsClock));
    } else if (m_proceed->m_singleIdMode) {
        if (m_idsQueue.isEmpty())
            Utility::fillIDsToCheck(m_idsQueue, m_rows, m_cols, 1, m_lastId);
        if (!m_idsQueue.isEmpty()) {
            m_lastId = m_idsQueue.takeFirst().id;
            ids.append(m_lastId);
        }
    } else {
        if (m_rcQueue.isEmpty())
            Utility::fillRCToCheck(m_rcQueue, m_rows, m_cols, 1, 0, m_lastRowCol);
        if (!m_rcQueue.isEmpty()) {
            m_lastRowCol = m_rcQueue.takeFirst();
            Utility::rowColToIdList(m_lastRowCol.row, m_lastRowCol.col, m_rows, m_cols, ids);
        }
    }
    return ids;
}
