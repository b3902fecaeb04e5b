#include "viewmessageswindowproceed.h"

#include "chatproceedhub.h"

ViewMessagesWindowProceed::ViewMessagesWindowProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_MESSAGES, 6, 3, 3, true)
{
}
