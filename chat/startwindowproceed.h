#pragma once

#include "placeholderproceed.h"

class StartWindowProceed : public PlaceholderProceed
{
public:
    explicit StartWindowProceed(ChatProceedHub *hub);
};
