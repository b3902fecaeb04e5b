#include "calibrationeeg.h"

#include <algorithm>
#include <cstdlib>

namespace CalibrationEeg {

namespace {
const char *const CHANNEL_NAMES[IMPEDANCE_CHANNELS] = {"P3", "Po7", "O1", "Pz", "Oz", "O2", "Po8", "P4", "Ref", "Ground"};
// The contact mask is carried as a double: bits above 52 cannot be told apart, none is a channel key.
constexpr int HIGHEST_MASK_BIT = 52;
// What a missing first impedance reads as, with room for rounding.
constexpr double IMPEDANCE_NONE = 99990.0;
} // namespace

QString channelName(int channel)
{
    return channel >= 0 && channel < IMPEDANCE_CHANNELS ? QString::fromLatin1(CHANNEL_NAMES[channel]) : QString();
}

int electrodeSource(int electrode, const int *replaces)
{
    const int source = replaces[electrode];
    return source >= 0 && source < ELECTRODES ? source : electrode;
}

QList<int> badReplaceEntries(const int *replaces)
{
    QList<int> bad;
    for (int e = 0; e < ELECTRODES; ++e) {
        if (electrodeSource(e, replaces) != replaces[e])
            bad.append(e);
    }
    return bad;
}

taqEegData convertSample(const QMap<int, double> &map, const QVector<int> &channelKeys, const int *replaces)
{
    taqEegData sample;
    const int count = std::min(channelKeys.size(), int(taqEegData::VALUE_COUNT));
    for (int i = 0; i < count; ++i) {
        const int source = i < ELECTRODES ? electrodeSource(i, replaces) : i;
        sample[i] = map.value(source < count ? channelKeys.at(source) : channelKeys.at(i), 0.0);
    }
    return sample;
}

QList<int> lostElectrodes(const taqEegData &sample, const QVector<int> &channelKeys, const int *replaces)
{
    QList<int> lost;
    const qint64 mask = qint64(sample[taqEegData::CONTACT_MASK_INDEX]);
    for (int e = 0; e < ELECTRODES && e < channelKeys.size(); ++e) {
        const int bit = channelKeys.at(e);
        const bool clear = bit < 0 || bit > HIGHEST_MASK_BIT || !(mask & (qint64(1) << bit));
        if (clear && electrodeSource(e, replaces) == e)
            lost.append(e);
    }
    return lost;
}

QString lostNames(const QList<int> &lost)
{
    QString text;
    for (int e : lost)
        text += QLatin1Char(' ') + channelName(e) + QLatin1Char(' ');
    return text;
}

QString offList(const QList<int> &lost)
{
    QString text = QStringLiteral("_");
    for (int e : lost)
        text += channelName(e) + QLatin1Char('_');
    return text;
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
    return m_min[0] < IMPEDANCE_NONE;
}

QList<CEvent> ImpedanceRange::arguments() const
{
    QList<CEvent> arguments;
    for (int c = 0; c < IMPEDANCE_CHANNELS; ++c) {
        arguments.append(CEvent(QStringLiteral("rx_min_") + channelName(c), m_min[c]));
        arguments.append(CEvent(QStringLiteral("rx_max_") + channelName(c), m_max[c]));
    }
    return arguments;
}

} // namespace CalibrationEeg
