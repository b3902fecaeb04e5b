#pragma once

#include <QString>

// A program's day log in its "logs" folder, read from where the test started reading: only the
// lines written after the mark count.
class ProgramLog
{
public:
    // The chat program's log of today, marked at its current end.
    explicit ProgramLog(const QString &programDir);

    QString text() const;
    // Polls (running the event loop) until the text holds the line; false after the time-out.
    bool waitFor(const QString &line, int timeoutMs = 5000) const;

private:
    QString m_path;
    qint64 m_offset = 0;
};
