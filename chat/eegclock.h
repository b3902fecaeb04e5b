#pragma once

#include <QtGlobal>

#include <deque>
#include <functional>

// The headset's clock as seen from the host: the device time (ms) of the newest sample of a
// delivery, carried forward by the host time elapsed since the delivery was taken. Deliveries come
// late by a varying amount (the network, the poll tick, a busy machine), never early, so of the
// recent deliveries the one that puts the samples latest is the one that came soonest. A delivery
// taken by a poll is known to have come after the poll before it that found nothing: of the recent
// deliveries the one that puts the samples earliest by that bound bounds the estimate from above,
// and the estimate is halfway between the two bounds, so a poll whose phase stays locked to the
// headset's packets costs half a poll at most. The rate of
// the headset's clock against the host's is taken from the soonest deliveries seconds apart, so a
// crystal that runs slow or fast does not shift the estimate between deliveries. The estimate
// never runs backwards.
class EegClock
{
public:
    // Monotonic host time in microseconds.
    using HostClock = std::function<qint64()>;

    explicit EegClock(HostClock hostUs);

    // Forgets every delivery: the next one starts a new time base (a new recording or stream).
    void reset();
    // A delivery was taken from the device now; newestSampleMs is the device time of its last sample.
    // notBeforeUs, when known, is the host time of the last poll that found nothing: the delivery came
    // after it.
    void addDelivery(double newestSampleMs, qint64 notBeforeUs = NOT_KNOWN);
    static constexpr qint64 NOT_KNOWN = -1;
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
        qint64 notBeforeUs = NOT_KNOWN;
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
