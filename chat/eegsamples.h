#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include "eegdevicetypes.h"
#include "startupoptions.h"
#include "taqeegdata.h"

class QRandomGenerator;

// The headset's samples as both hubs read them: the conversion of a delivered map, who is off
// contact, the electrodes' names, and the emulator's samples. Plain functions on plain data.
namespace EegSamples {

constexpr int ELECTRODES = 8;

// "P3", "Po7", ... for 0 to 7, "Ref" and "Ground" for 8 and 9; empty outside.
QString electrodeName(int index);

// Value i of the sample from the map's key of channel i, or of the channel that stands in for
// electrode i; a substitute outside the key list keeps the electrode's own key. A key the map
// lacks reads 0.
taqEegData convertSample(const QMap<int, double> &map, const QVector<int> &channelKeys,
                         const ElectrodeReplaces &replaces);

// The electrodes whose contact bit (the channel key, in the sample's mask) is clear; a substituted
// electrode is not checked.
QList<int> lostElectrodes(const taqEegData &sample, int maskIndex, const QVector<int> &channelKeys,
                          const ElectrodeReplaces &replaces);

// The alarm text: the translated heading, then " NAME " for each lost electrode.
QString lostElectrodesText(const QString &heading, const QList<int> &lost);
// The event's list of lost electrodes: the prefix, then "NAME_" for each ("=_P3_O1_" with "=_").
QString lostElectrodesList(const QString &prefix, const QList<int> &lost);

// Keys 1..n of an emulated sample map of the device kind (n 12, 55, 10 for kinds 2, 3, 4; else 0).
int emulatedKeyCount(int deviceKind);
// `samples` maps; every key holds a random v = (r mod 100) / (r' mod 1000 + 1) in single precision.
KELTO_EEG_DATA_LIST emulatedDelivery(int deviceKind, int samples, QRandomGenerator *random);

} // namespace EegSamples
