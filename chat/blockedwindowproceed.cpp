#include "blockedwindowproceed.h"

#include "chatproceedhub.h"

BlockedWindowProceed::BlockedWindowProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_BLOCKED, 2, 3, 3, true)
{
}
