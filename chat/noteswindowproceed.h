#pragma once

#include "placeholderproceed.h"

class NotesWindowProceed : public PlaceholderProceed
{
public:
    explicit NotesWindowProceed(ChatProceedHub *hub);
};
