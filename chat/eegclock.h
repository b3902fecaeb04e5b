#pragma once

#include <QtGlobal>

#include <deque>
#include <functional>

// The headset's clock as seen from the host: the device time (ms) of the newest sample of a
// delivery, carried forward by the host time elapsed since the delivery arrived. Deliveries come
// late by a varying amount (the network, a busy machine that notices their bytes late), never
// early, so of the recent deliveries the one that puts the samples latest is the one that came
// soonest. Each delivery is timed by when its bytes arrived, not by the poll that took them: a poll
// whose phase stays locked to the headset's packets would otherwise shift every estimate alike,
// which no choice among the deliveries removes. The rate of the headset's clock against the host's
// is taken from the soonest deliveries seconds apart, so a crystal that runs slow or fast does not
// shift the estimate between deliveries. The estimate never runs backwards.
class EegClock
{
public:
    // Monotonic host time in microseconds.
    using HostClock = std::function<qint64()>;

    explicit EegClock(HostClock hostUs);

    // Forgets every delivery: the next one starts a new time base (a new recording or stream).
    void reset();
    // A delivery is taken from the device now, its bytes having arrived ageUs ago (0: now, when
    // not known); newestSampleMs is the device time of its last sample.
    void addDelivery(double newestSampleMs, qint64 ageUs = 0);
    bool hasDelivery() const { return !m_recent.empty(); }
    // The device time now, in ms; never less than a value returned before since the last reset.
    qint64 now();
    // The device time at host time hostUs by the deliveries held (no guard against running back).
    double at(qint64 hostUs) const;
    // Device ms per host ms.
    double rate() const { return m_rate; }

private:
    struct Delivery
    {
        qint64 hostUs = 0;
        double eegMs = 0;
    };

    // Of two deliveries, the one that came sooner against the host clock.
    static bool sooner(const Delivery &a, const Delivery &b);
    void updateRate();

    HostClock m_hostUs;
    std::deque<Delivery> m_recent;  // the deliveries of the last RECENT_US, the newest at least
    std::deque<Delivery> m_soonest; // the soonest delivery of each bucket, oldest first
    qint64 m_bucketStartUs = 0;
    double m_rate = 1.0;
    qint64 m_recentUs = 1000 * 1000; // the span of the deliveries that set the estimate
    double m_last = 0;
    bool m_returned = false;
};
