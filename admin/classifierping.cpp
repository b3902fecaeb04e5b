/*
 * Takes the replies one by one through add() until it returns false, then storeInto() writes the
 * result. Once finished, further replies change nothing.
 */
#include "classifierping.h"

#include <QtGlobal>

ClassifierPing::ClassifierPing(int sends, int limitMs) : m_sends(sends), m_limit(limitMs)
{
    // With no sends the test is over at once and counts as failed.
    if (m_sends < 1) {
        m_failed = true;
        m_finished = true;
    }
}

bool ClassifierPing::add(int resultCode, int durationMs)
{
    if (m_finished)
        return false;
    if (resultCode != 0) {
        m_failed = true;
        m_finished = true;
        return false;
    }
    m_min = qMin(m_min, durationMs);
    m_max = qMax(m_max, durationMs);
    if (durationMs >= m_limit) {
        // After replies of 100 and 200, one of 1200 over the limit gives 1200 / 2 = 600; as the
        // first reply it gives 1200.
        m_average = durationMs / (m_completed > 0 ? m_completed : 1);
        m_finished = true;
        return false;
    }
    m_total += durationMs;
    ++m_completed;
    if (m_completed >= m_sends) {
        m_average = m_total / m_sends;
        m_finished = true;
        return false;
    }
    return true;
}

void ClassifierPing::storeInto(ClassificatorListItem &item) const
{
    if (m_failed || !m_finished) {
        item.pingAverage = -1;
        return;
    }
    item.pingMin = m_min;
    item.pingAverage = m_average;
    item.pingMax = m_max;
}
