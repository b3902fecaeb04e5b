#pragma once

#include "placeholderproceed.h"

class ViewMessagesWindowProceed : public PlaceholderProceed
{
public:
    explicit ViewMessagesWindowProceed(ChatProceedHub *hub);
};
