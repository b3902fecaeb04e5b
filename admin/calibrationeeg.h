#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "cevent.h"
#include "eegdevicetypes.h"
#include "startupoptions.h"
#include "taqeegdata.h"

// The calibration's own rules for the headset's samples, beside the ones it shares with the chat
// (EegSamples): the substitution table it reads, the emulated delivery of the administration
// program, and the impedance extremes of the minute report.
namespace CalibrationEeg {

constexpr int ELECTRODES = taqEegData::ELECTRODE_COUNT;
constexpr int IMPEDANCE_CHANNELS = 10;
constexpr int IMPEDANCE_FIRST_KEY = 12;
constexpr double IMPEDANCE_MIN_RESET = 99999.0;
constexpr double IMPEDANCE_MAX_RESET = -99999.0;

// The substitution as the conversion and the contact check take it: an entry outside 0 to 7 keeps
// the electrode's own signal.
ElectrodeReplaces effectiveReplaces(const int *replaces);
// The entries outside 0 to 7, for their warning line.
QList<int> badReplaceEntries(const int *replaces);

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
