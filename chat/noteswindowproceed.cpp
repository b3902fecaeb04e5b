#include "noteswindowproceed.h"

#include "chatproceedhub.h"

NotesWindowProceed::NotesWindowProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_NOTES, 9, 3, 3, true)
{
}
