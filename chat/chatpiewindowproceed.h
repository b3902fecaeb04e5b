#pragma once

#include "placeholderproceed.h"

class ChatPieWindowProceed : public PlaceholderProceed
{
public:
    explicit ChatPieWindowProceed(ChatProceedHub *hub);
};
