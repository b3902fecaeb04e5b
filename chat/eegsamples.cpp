/*
 * Turns delivered maps into samples, finds electrodes without contact, words the resulting lists
 * and produces emulated deliveries. Conversion and contact check take the same channel keys and
 * replacement table, so both must be given matching ones.
 */
#include "eegsamples.h"

#include <QRandomGenerator>

#include <algorithm>

namespace EegSamples {

namespace {
const char *const NAMES[] = {"P3", "Po7", "O1", "Pz", "Oz", "O2", "Po8", "P4", "Ref", "Ground"};
constexpr int NAME_COUNT = int(sizeof(NAMES) / sizeof(NAMES[0]));
} // namespace

QString electrodeName(int index)
{
    return index >= 0 && index < NAME_COUNT ? QString::fromLatin1(NAMES[index]) : QString();
}

taqEegData convertSample(const QMap<int, double> &map, const QVector<int> &channelKeys,
                         const ElectrodeReplaces &replaces)
{
    taqEegData sample;
    const int count = std::min(channelKeys.size(), int(taqEegData::VALUE_COUNT));
    for (int i = 0; i < count; ++i) {
        // With replaces[2] = 5, value 2 is read under channel 5's key. Only one step is followed:
        // a replacement of channel 5 itself has no effect on value 2.
        const int source = i < ELECTRODES ? replaces[size_t(i)] : i;
        const int key = channelKeys.value(source >= 0 && source < count ? source : i);
        sample[i] = map.value(key, 0.0);
    }
    return sample;
}

QList<int> lostElectrodes(const taqEegData &sample, int maskIndex, const QVector<int> &channelKeys,
                          const ElectrodeReplaces &replaces)
{
    QList<int> lost;
    const qint64 mask = qint64(sample[maskIndex]);
    for (int i = 0; i < ELECTRODES && i < channelKeys.size(); ++i) {
        const int bit = channelKeys.at(i);
        // Key 3 is in contact when the mask contains 8. Keys outside 0 to 62 count as clear, which
        // keeps the shift within the positive range of qint64.
        const bool clear = bit < 0 || bit > 62 || !(mask & (qint64(1) << bit));
        if (clear && replaces[size_t(i)] == i)
            lost.append(i);
    }
    return lost;
}

QString lostElectrodesText(const QString &heading, const QList<int> &lost)
{
    QString text = heading;
    for (int index : lost) {
        // Indexes 8 and 9 have names but are not among the checked electrodes, so they are
        // skipped.
        if (index >= 0 && index < ELECTRODES)
            text += QLatin1Char(' ') + electrodeName(index) + QLatin1Char(' ');
    }
    return text;
}

QString lostElectrodesList(const QString &prefix, const QList<int> &lost)
{
    QString list = prefix;
    for (int index : lost) {
        if (index >= 0 && index < ELECTRODES)
            list += electrodeName(index) + QLatin1Char('_');
    }
    return list;
}

int emulatedKeyCount(int deviceKind)
{
    switch (deviceKind) {
    case 2: return 12;
    case 3: return 55;
    case 4: return 10;
    default: return 0;
    }
}

KELTO_EEG_DATA_LIST emulatedDelivery(int deviceKind, int samples, QRandomGenerator *random)
{
    const int keys = emulatedKeyCount(deviceKind);
    KELTO_EEG_DATA_LIST data;
    data.reserve(samples);
    for (int s = 0; s < samples; ++s) {
        QMap<int, double> map;
        // Adding 1 keeps the divisor from being zero, so values lie between 0 and 99. An unknown
        // kind has no keys and yields empty maps.
        for (int key = 1; key <= keys; ++key)
            map.insert(key, double(float(random->bounded(100)) / float(random->bounded(1000) + 1)));
        data.append(map);
    }
    return data;
}

} // namespace EegSamples
