#include "threekeyboardchatwindowproceed.h"

#include "chatproceedhub.h"

ThreeKeyboardChatWindowProceed::ThreeKeyboardChatWindowProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_THREE_KEYBOARD_CHAT, 25, 5, 4, false)
{
}
