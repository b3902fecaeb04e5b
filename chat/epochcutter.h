#pragma once

#include <QList>

#include <memory>
#include <vector>

#include "taqeegdata.h"

struct EegStimulData;

// Cuts the epoch of each flash out of the headset samples: half a window from before the flash,
// taken from the hub's recent-samples history, and the rest from the samples from the flash on.
namespace EpochCutter {

// The time of a record whose flash has not reached the screen yet: it is left alone until it has.
constexpr qint64 ONSET_PENDING = -1;

// A sample's time in ms, at the hub's time index, with the fraction dropped.
qint64 sampleTime(const taqEegData &sample, int timeIndex);

// Feeds one delivery (already appended to history) to the pending records, in their order.
// Returns the records that now hold windowLength samples, marked sent and taken out of pending; the
// caller sends them. A record that cannot take windowLength / 2 samples from before the flash (the
// flash came before the oldest history sample, or too soon after the history began) is dropped
// with a debug line and deleted.
// Outside emulation the samples before the flash are taken once the history holds a sample at or
// after the flash; the last sample before the flash is left out, as the classifier was trained on
// epochs cut so. Under emulation the sample times do not follow the flash times: the samples
// before the newest history sample count as before the flash, and each delivery after it whole.
std::vector<std::unique_ptr<EegStimulData>> feed(QList<EegStimulData *> &pending, const QList<taqEegData> &history,
                                                 const QList<taqEegData> &delivery, int windowLength,
                                                 int timeIndex, bool emulation);

} // namespace EpochCutter
