#pragma once

#include "placeholderproceed.h"

class ChatWindowProceed : public PlaceholderProceed
{
public:
    explicit ChatWindowProceed(ChatProceedHub *hub);
};
