#pragma once

#include "bodyschemeproceedbase.h"

// Screen 17: the body built of sixteen pictures, one per part, and the exit cell.
class BodySchemePartedProceed : public BodySchemeProceedBase
{
public:
    explicit BodySchemePartedProceed(ChatProceedHub *hub);
    ~BodySchemePartedProceed() override = default;

protected:
    KeyboardSignsHolder::Layout layout(int language) const override;
    int phraseOf(int id) const override;
    const char *showLogLine() const override;
};
