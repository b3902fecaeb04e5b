#pragma once

#include <QList>

#include "cevent.h"

// The classifier's failures since its last success. The run stops once they reach the limit; the
// limit is reported to the web service once (event 1004) until a success or a new run clears it.
class ClassifierErrorCount
{
public:
    static constexpr int LIMIT = 50;
    static constexpr int LIMIT_EVENT = 1004;

    enum class Change { None, LimitReached, Recovered };

    // One failure; LimitReached when it brings the count to the limit and that was not reported yet.
    Change onError();
    // One success: the count starts again; Recovered when the limit had been reported.
    Change onSuccess();
    // A new run: the limit may be reported again; the count itself goes on.
    void clearReport() { m_reported = false; }

    int count() const { return m_count; }
    bool limitReached() const { return m_count >= LIMIT; }
    bool reported() const { return m_reported; }
    // The arguments of the limit event: "packets_lost" with the count.
    QList<CEvent> limitEventArguments() const;

private:
    int m_count = 0;
    bool m_reported = false;
};
