#pragma once

#include "placeholderproceed.h"

class MemoryGameStartWindowProceed : public PlaceholderProceed
{
public:
    explicit MemoryGameStartWindowProceed(ChatProceedHub *hub);
};
