/*
 * Supplies the thirteen-cell body scheme to the shared base, with a table from cells to pain
 * phrases.
 */
#include "bodyschemeproceed.h"

#include "chatproceedhub.h"

BodySchemeProceed::BodySchemeProceed(ChatProceedHub *hub)
    : BodySchemeProceedBase(hub, PROCEED_ID_BODY_SCHEME, 13, 7)
{
}

KeyboardSignsHolder::Layout BodySchemeProceed::layout(int language) const
{
    return KeyboardSignsHolder().getBodySchemeKeyboard(language);
}

int BodySchemeProceed::phraseOf(int id) const
{
    // This scheme has no hands and feet.
    static const int phrases[] = {0, 1, 2, 3, 4, 5, 7, 8, 10, 11, 13, 14};
    // Cell 6 gives phrase 7, since phrase 6 is skipped. Exit cell 12 lies past the twelve entries
    // and gives -1.
    return id >= 0 && id < int(std::size(phrases)) ? phrases[id] : -1;
}

const char *BodySchemeProceed::showLogLine() const
{
    return "Инициализация окна схемы тела человека\n";
}
