#pragma once

#include "placeholderproceed.h"

class BodySchemeProceed : public PlaceholderProceed
{
public:
    explicit BodySchemeProceed(ChatProceedHub *hub);
};
