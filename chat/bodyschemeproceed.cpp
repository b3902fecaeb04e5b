#include "bodyschemeproceed.h"

#include "chatproceedhub.h"

BodySchemeProceed::BodySchemeProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_BODY_SCHEME, 13, 2, 7, true)
{
}
