#include "bodyschemepartedproceed.h"

#include "chatproceedhub.h"

BodySchemePartedProceed::BodySchemePartedProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_BODY_SCHEME_PARTED, 17, 2, 9, true)
{
}
