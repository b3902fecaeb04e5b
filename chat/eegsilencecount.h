#pragma once

// EEG ticks since the last delivery: more than `limit` (3.5 s of 10 ms ticks) is a silent headset.
class EegSilenceCount
{
public:
    explicit EegSilenceCount(int limit = 350) : m_limit(limit) {}
    void reset() { m_ticks = 0; }
    // One EEG tick; true once the silence has passed the limit.
    bool tick() { return ++m_ticks > m_limit; }
    int ticks() const { return m_ticks; }

private:
    int m_limit;
    int m_ticks = 0;
};
