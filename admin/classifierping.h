#pragma once

#include "classificatorlistitem.h"

// The timing rule of one classifier's test: each send's outcome in turn, then the numbers stored.
// A failed send makes the average -1; a reply at or over the limit ends the test with that time
// divided by the replies before it (a slow classifier ranks last, as intended); otherwise the
// average of all sends. Minimum and maximum count every successful reply.
class ClassifierPing
{
public:
    ClassifierPing(int sends, int limitMs);

    // One send's result code (0 success) and duration; false when the test ends here.
    bool add(int resultCode, int durationMs);
    // The numbers into the entry: minimum, average and maximum after a successful ending, the
    // average -1 alone after a failed send or with no sends.
    void storeInto(ClassificatorListItem &item) const;
    bool finished() const { return m_finished; }

private:
    int m_sends;
    int m_limit;
    int m_completed = 0;
    int m_total = 0;
    int m_min = 99999;
    int m_max = 0;
    int m_average = -1;
    bool m_failed = false;
    bool m_finished = false;
};
