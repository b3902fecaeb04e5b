#pragma once

#include "placeholderproceed.h"

class ChatNotesWindowProceed : public PlaceholderProceed
{
public:
    explicit ChatNotesWindowProceed(ChatProceedHub *hub);
};
