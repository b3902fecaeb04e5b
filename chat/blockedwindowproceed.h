#pragma once

#include "placeholderproceed.h"

class BlockedWindowProceed : public PlaceholderProceed
{
public:
    explicit BlockedWindowProceed(ChatProceedHub *hub);

    // The screen to go back to when the rest ends; -1 when none was shown before.
    void setReturnWindowId(int id) { m_returnWindowId = id; }
    int returnWindowId() const { return m_returnWindowId; }

private:
    int m_returnWindowId = -1;
};
