#pragma once

#include "placeholderproceed.h"

class MemoryGameWindowProceed : public PlaceholderProceed
{
public:
    explicit MemoryGameWindowProceed(ChatProceedHub *hub);
};
