#include "classifiererrorcount.h"

ClassifierErrorCount::Change ClassifierErrorCount::onError()
{
    ++m_count;
    if (m_count < LIMIT || m_reported)
        return Change::None;
    m_reported = true;
    return Change::LimitReached;
}

ClassifierErrorCount::Change ClassifierErrorCount::onSuccess()
{
    m_count = 0;
    if (!m_reported)
        return Change::None;
    m_reported = false;
    return Change::Recovered;
}

QList<CEvent> ClassifierErrorCount::limitEventArguments() const
{
    return {CEvent(QStringLiteral("packets_lost"), m_count)};
}
