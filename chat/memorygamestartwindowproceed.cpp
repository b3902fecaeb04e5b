#include "memorygamestartwindowproceed.h"

#include "chatproceedhub.h"

MemoryGameStartWindowProceed::MemoryGameStartWindowProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_MEMORY_GAME_START, 2, 3, 3, true)
{
}
