#include "memorygamewindowproceed.h"

#include "chatproceedhub.h"

MemoryGameWindowProceed::MemoryGameWindowProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_MEMORY_GAME, 16, 4, 4, false)
{
    // The board is the scheme's memory grid, columns as rows as the game lays it out.
    if (hub) {
        const WorkScheme scheme = hub->getCurrentScheme();
        m_rows = scheme.memoryColumns;
        m_cols = scheme.memoryRows;
        m_buttonCount = m_rows * m_cols;
    }
}
