#include "startwindowproceed.h"

#include "chatproceedhub.h"

StartWindowProceed::StartWindowProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_START, 2, 3, 3, true)
{
}
