/*
 * Supplies the seventeen-cell body scheme to the shared base: the exit is cell 16, so cells 0 to
 * 15 give phrases 0 to 15 and other ids give -1.
 */
#include "bodyschemepartedproceed.h"

#include "chatproceedhub.h"

BodySchemePartedProceed::BodySchemePartedProceed(ChatProceedHub *hub)
    : BodySchemeProceedBase(hub, PROCEED_ID_BODY_SCHEME_PARTED, 17, 9)
{
}

KeyboardSignsHolder::Layout BodySchemePartedProceed::layout(int language) const
{
    return KeyboardSignsHolder().getBodySchemePartedKeyboard(language);
}

int BodySchemePartedProceed::phraseOf(int id) const
{
    // One cell a phrase, in the phrases' own order.
    return id >= 0 && id < exitId() ? id : -1;
}

const char *BodySchemePartedProceed::showLogLine() const
{
    return "Инициализация окна схемы тела человека (из кусков картинок)\n";
}
