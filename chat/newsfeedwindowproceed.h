#pragma once

#include "placeholderproceed.h"

class NewsFeedWindowProceed : public PlaceholderProceed
{
public:
    explicit NewsFeedWindowProceed(ChatProceedHub *hub);
};
