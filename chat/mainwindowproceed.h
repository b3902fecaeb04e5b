#pragma once

#include "placeholderproceed.h"

class MainWindowProceed : public PlaceholderProceed
{
public:
    explicit MainWindowProceed(ChatProceedHub *hub);
};
