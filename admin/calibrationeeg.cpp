/*
 * Checks the electrode substitution table, makes up headset deliveries and collects impedance
 * extremes for a report. In ImpedanceRange, track widens the extremes, carried tells whether there
 * is something to report, arguments turns them into events and reset starts over.
 */
#include "calibrationeeg.h"

#include "eegsamples.h"

#include <algorithm>
#include <cstdlib>

namespace CalibrationEeg {

namespace {
// What a missing first impedance reads as, with room for rounding.
constexpr double IMPEDANCE_NONE = 99990.0;

bool inRange(int entry)
{
    return entry >= 0 && entry < ELECTRODES;
}
} // namespace

ElectrodeReplaces effectiveReplaces(const int *replaces)
{
    // A table starting 0, 9 gives electrode 1 its own index, since 9 is out of range.
    ElectrodeReplaces effective;
    for (int e = 0; e < ELECTRODES; ++e)
        effective[size_t(e)] = inRange(replaces[e]) ? replaces[e] : e;
    return effective;
}

QList<int> badReplaceEntries(const int *replaces)
{
    QList<int> bad;
    for (int e = 0; e < ELECTRODES; ++e) {
        if (!inRange(replaces[e]))
            bad.append(e);
    }
    return bad;
}

KELTO_EEG_DATA_LIST emulatedDelivery(int deviceKind)
{
    int count = 0;
    switch (deviceKind) {
    case 2: count = 12; break;
    case 3: count = 55; break;
    case 4: count = 11; break;
    default: break;
    }
    KELTO_EEG_DATA_LIST list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int numerator = std::rand() % 100;
        // The divisor is 1 to 1000, so it cannot be zero and the value stays within 0 to 99.
        const float value = float(numerator) / float(std::rand() % 1000 + 1);
        QMap<int, double> sample;
        for (int key = 1; key <= 12; ++key)
            sample.insert(key, double(value));
        list.append(sample);
    }
    return list;
}

void ImpedanceRange::reset()
{
    // The extremes start inverted, so a first reading of 5.0 becomes both minimum and maximum.
    std::fill(std::begin(m_min), std::end(m_min), IMPEDANCE_MIN_RESET);
    std::fill(std::begin(m_max), std::end(m_max), IMPEDANCE_MAX_RESET);
}

void ImpedanceRange::track(const QMap<int, double> &map)
{
    for (int c = 0; c < IMPEDANCE_CHANNELS; ++c) {
        const auto it = map.constFind(IMPEDANCE_FIRST_KEY + c);
        if (it == map.constEnd())
            continue;
        m_min[c] = std::min(m_min[c], it.value());
        m_max[c] = std::max(m_max[c], it.value());
    }
}

bool ImpedanceRange::carried() const
{
    // After a reset the minimum is 99999, above this limit, until a lower reading arrives.
    return m_min[0] < IMPEDANCE_NONE;
}

QList<CEvent> ImpedanceRange::arguments() const
{
    QList<CEvent> arguments;
    for (int c = 0; c < IMPEDANCE_CHANNELS; ++c) {
        arguments.append(CEvent(QStringLiteral("rx_min_") + EegSamples::electrodeName(c), m_min[c]));
        arguments.append(CEvent(QStringLiteral("rx_max_") + EegSamples::electrodeName(c), m_max[c]));
    }
    return arguments;
}

} // namespace CalibrationEeg
