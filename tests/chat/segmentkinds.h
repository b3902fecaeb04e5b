#pragma once

#include <QString>

#include "chatmessagedraft.h"

// The kinds of a message's segments as digits, e.g. "010" for text, smiley, text.
inline QString segmentKinds(const ChatMessageDraft::Segments &message)
{
    QString out;
    for (const auto &segment : message)
        out += QString::number(segment.kind);
    return out;
}
