#include "chatnoteswindowproceed.h"

#include "chatproceedhub.h"

ChatNotesWindowProceed::ChatNotesWindowProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_CHAT_NOTES, 45, 5, 9, false)
{
}
