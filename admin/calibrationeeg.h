#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include "cevent.h"
#include "eegdevicetypes.h"
#include "taqeegdata.h"

// The calibration's rules for the headset's samples, as plain functions on plain data: the
// conversion of a sample map with the electrode substitution, the electrodes out of contact, and the
// impedance extremes of the minute report.
namespace CalibrationEeg {

constexpr int ELECTRODES = taqEegData::ELECTRODE_COUNT;
constexpr int IMPEDANCE_CHANNELS = 10;
constexpr int IMPEDANCE_FIRST_KEY = 12;
constexpr double IMPEDANCE_MIN_RESET = 99999.0;
constexpr double IMPEDANCE_MAX_RESET = -99999.0;

// P3, Po7, O1, Pz, Oz, O2, Po8, P4, Ref, Ground.
QString channelName(int channel);

// The electrode whose signal feeds electrode e: its substitution entry, or e itself when the entry is
// outside 0 to 7.
int electrodeSource(int electrode, const int *replaces);
// The entries outside 0 to 7, for their warning line.
QList<int> badReplaceEntries(const int *replaces);

// One sample map as the calibration keeps it: position i takes the key channelKeys[source] (source
// the substitution for electrodes, i itself beyond), 0.0 for a key the map lacks; positions beyond
// the key list are 0.
taqEegData convertSample(const QMap<int, double> &map, const QVector<int> &channelKeys, const int *replaces);

// The electrodes (0 to 7) whose contact bit (the bit numbered by its channel key) is clear in the
// sample's mask, leaving out those replaced by another electrode's signal.
QList<int> lostElectrodes(const taqEegData &sample, const QVector<int> &channelKeys, const int *replaces);
// " P3  O1 ": a space, the name and a space for each electrode.
QString lostNames(const QList<int> &lost);
// "_P3_O1_", the "offlist" of the loss event.
QString offList(const QList<int> &lost);

// What the headset of a kind would deliver in one 10 ms tick, made up under EEG emulation: 12 maps
// for kind 2, 55 for kind 3, 11 for kind 4, none for any other; keys 1 to 12 of a map carry one
// value drawn from the C library's generator.
KELTO_EEG_DATA_LIST emulatedDelivery(int deviceKind);

// The lowest and highest impedance of each channel (keys 12 to 21) over the deliveries since the
// last report.
class ImpedanceRange
{
public:
    ImpedanceRange() { reset(); }
    void reset();
    void track(const QMap<int, double> &map);
    // The report is sent only once the first electrode's impedance was carried.
    bool carried() const;
    // "rx_min_<name>", "rx_max_<name>" for each channel, as doubles.
    QList<CEvent> arguments() const;
    double minimum(int channel) const { return m_min[channel]; }
    double maximum(int channel) const { return m_max[channel]; }

private:
    double m_min[IMPEDANCE_CHANNELS];
    double m_max[IMPEDANCE_CHANNELS];
};

} // namespace CalibrationEeg
