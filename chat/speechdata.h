#pragma once

#include <QString>

// One phrase waiting in the hub's speech queue.
struct SpeechData
{
    SpeechData() = default;
    explicit SpeechData(const QString &text) : text(text) {}
    virtual ~SpeechData() = default;

    QString text;
};
