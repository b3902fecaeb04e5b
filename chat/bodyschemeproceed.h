#pragma once

#include "bodyschemeproceedbase.h"

// Screen 16: twelve named body parts over a picture of a body, and the exit cell.
class BodySchemeProceed : public BodySchemeProceedBase
{
public:
    explicit BodySchemeProceed(ChatProceedHub *hub);
    ~BodySchemeProceed() override = default;

protected:
    KeyboardSignsHolder::Layout layout(int language) const override;
    int phraseOf(int id) const override;
    const char *showLogLine() const override;
};
