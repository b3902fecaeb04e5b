#include "chatwindowproceed.h"

#include "chatproceedhub.h"

ChatWindowProceed::ChatWindowProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_CHAT, 45, 5, 9, false)
{
}
