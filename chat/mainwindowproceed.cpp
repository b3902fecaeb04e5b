#include "mainwindowproceed.h"

#include "chatproceedhub.h"

MainWindowProceed::MainWindowProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_MAIN, 8, 3, 3, true)
{
}
