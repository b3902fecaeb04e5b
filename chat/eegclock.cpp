#include "eegclock.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Deliveries that may set the estimate: six seconds' worth hold one that came at once even on a
// busy machine, while the error of the rate over them stays far below a sample.
constexpr qint64 RECENT_US = 6 * 1000 * 1000;
// Until the rate is known, a second's worth: a clock 0.5 % off drifts 5 ms in it. Then a quarter of the
// rate's baseline, so that the rate's error carried over the deliveries stays as small.
constexpr qint64 RECENT_NO_RATE_US = 1000 * 1000;
constexpr qint64 BASELINE_PER_RECENT = 4;
// The rate comes from the soonest delivery of each such bucket, up to BUCKETS of them back.
constexpr qint64 BUCKET_US = 1000 * 1000;
constexpr size_t BUCKETS = 60;
// A baseline shorter than this gives a rate worse than taking none.
constexpr qint64 RATE_BASELINE_US = 3 * 1000 * 1000;
// A crystal is off by parts per million; anything beyond a percent is a stall or a restart.
constexpr double RATE_LIMIT = 0.01;

} // namespace

EegClock::EegClock(HostClock hostUs) : m_hostUs(std::move(hostUs)) {}

void EegClock::reset()
{
    m_recent.clear();
    m_soonest.clear();
    m_rate = 1.0;
    m_recentUs = RECENT_NO_RATE_US;
    m_last = 0;
    m_returned = false;
}

bool EegClock::sooner(const Delivery &a, const Delivery &b)
{
    return a.eegMs - double(a.hostUs) / 1000.0 > b.eegMs - double(b.hostUs) / 1000.0;
}

void EegClock::addDelivery(double newestSampleMs, qint64 ageUs)
{
    Delivery delivery{m_hostUs() - std::max<qint64>(0, ageUs), newestSampleMs};
    // One stream: a delivery cannot have arrived before the one taken ahead of it.
    if (!m_recent.empty())
        delivery.hostUs = std::max(delivery.hostUs, m_recent.back().hostUs);
    m_recent.push_back(delivery);
    while (m_recent.size() > 1 && delivery.hostUs - m_recent.front().hostUs > RECENT_US)
        m_recent.pop_front();

    if (m_soonest.empty() || delivery.hostUs - m_bucketStartUs >= BUCKET_US) {
        m_bucketStartUs = delivery.hostUs;
        m_soonest.push_back(delivery);
        if (m_soonest.size() > BUCKETS)
            m_soonest.pop_front();
        updateRate();
    } else if (sooner(delivery, m_soonest.back())) {
        m_soonest.back() = delivery;
    }
}

void EegClock::updateRate()
{
    // The newest bucket has only begun. The slopes between the first and the second half of the whole
    // buckets, of which the middle one is taken: a bucket of a stall, whose soonest delivery still
    // came late, bends one or two of them only.
    const size_t whole = m_soonest.size() - 1;
    const size_t half = whole / 2;
    if (half == 0 || m_soonest[half].hostUs - m_soonest.front().hostUs < RATE_BASELINE_US)
        return;
    std::vector<double> slopes;
    slopes.reserve(half);
    for (size_t i = 0; i < half; ++i) {
        const Delivery &a = m_soonest[i];
        const Delivery &b = m_soonest[i + half];
        if (b.hostUs > a.hostUs)
            slopes.push_back((b.eegMs - a.eegMs) / (double(b.hostUs - a.hostUs) / 1000.0));
    }
    if (slopes.empty())
        return;
    std::nth_element(slopes.begin(), slopes.begin() + long(slopes.size() / 2), slopes.end());
    const double rate = slopes[slopes.size() / 2];
    if (std::isfinite(rate) && std::abs(rate - 1.0) <= RATE_LIMIT) {
        m_rate = rate;
        const qint64 baseline = m_soonest[half].hostUs - m_soonest.front().hostUs;
        m_recentUs = std::clamp(baseline / BASELINE_PER_RECENT, RECENT_NO_RATE_US, RECENT_US);
    }
}

double EegClock::at(qint64 hostUs) const
{
    if (m_recent.empty())
        return 0;
    auto carried = [this, hostUs](const Delivery &d) { return d.eegMs + m_rate * double(hostUs - d.hostUs) / 1000.0; };
    const qint64 oldestUs = m_recent.back().hostUs - m_recentUs;
    double latest = carried(m_recent.back());
    for (const Delivery &d : m_recent) {
        if (d.hostUs >= oldestUs)
            latest = std::max(latest, carried(d));
    }
    return latest;
}

qint64 EegClock::now()
{
    double estimate = at(m_hostUs());
    if (m_returned && estimate < m_last)
        estimate = m_last;
    m_last = estimate;
    m_returned = true;
    return qint64(std::floor(estimate));
}
