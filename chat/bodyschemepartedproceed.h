#pragma once

#include "placeholderproceed.h"

class BodySchemePartedProceed : public PlaceholderProceed
{
public:
    explicit BodySchemePartedProceed(ChatProceedHub *hub);
};
