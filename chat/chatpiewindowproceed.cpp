#include "chatpiewindowproceed.h"

#include "chatproceedhub.h"

ChatPieWindowProceed::ChatPieWindowProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_CHAT_PIE_LOADING, 8, 1, 8, true)
{
}
