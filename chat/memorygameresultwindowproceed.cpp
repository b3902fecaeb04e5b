#include "memorygameresultwindowproceed.h"

#include "chatproceedhub.h"

MemoryGameResultWindowProceed::MemoryGameResultWindowProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_MEMORY_GAME_RESULT, 2, 3, 3, true)
{
}
