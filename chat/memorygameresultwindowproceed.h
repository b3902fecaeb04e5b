#pragma once

#include "placeholderproceed.h"

class MemoryGameResultWindowProceed : public PlaceholderProceed
{
public:
    explicit MemoryGameResultWindowProceed(ChatProceedHub *hub);
};
