#pragma once

#include "placeholderproceed.h"

class ThreeKeyboardChatWindowProceed : public PlaceholderProceed
{
public:
    explicit ThreeKeyboardChatWindowProceed(ChatProceedHub *hub);
};
