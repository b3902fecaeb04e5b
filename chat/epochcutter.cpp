/*
 * Cuts a window of samples around each flash out of the history and the incoming deliveries. feed
 * walks the pending records: a record first takes its part from the history, then is topped up by
 * later deliveries until it is full. The pending list owns its records; full ones pass to the
 * caller and dropped ones are deleted.
 */
#include "epochcutter.h"

#include "datanetworkworker.h"

#include <QtDebug>

namespace EpochCutter {

namespace {

enum class Cut { Waiting, Taken, Dropped };

void dropLine(const EegStimulData &record, const char *why)
{
    qDebug().nospace() << "EpochCutter: record of the flash at " << record.eegTime << " ms in window "
                       << record.windowId << " dropped: " << why;
}

// Takes the samples before the flash out of the history; outside emulation also those of the
// history from the flash on, which the delivery need not hold all of.
Cut takeFromHistory(EegStimulData &record, const QList<taqEegData> &history, int windowLength, int timeIndex,
                    bool emulation)
{
    const int size = history.size();
    if (size == 0)
        return Cut::Waiting;
    int stop = size - 1; // the sample where the walk from the newest end stops; it is not taken
    if (!emulation) {
        // The newest sample is still older than the flash, so the record stays untouched and is
        // tried again on the next feed.
        if (sampleTime(history.last(), timeIndex) < record.eegTime)
            return Cut::Waiting;
        while (stop >= 0 && sampleTime(history.at(stop), timeIndex) >= record.eegTime)
            --stop;
        if (stop < 0) {
            dropLine(record, "the flash came before the oldest history sample");
            return Cut::Dropped;
        }
    }
    // An odd length gives the extra sample to the part after the flash: a window of 5 takes 2
    // before and 3 from the flash on.
    const int half = windowLength / 2;
    const int start = stop - half;
    if (start < 0) {
        dropLine(record, "the history does not yet reach half a window back before the flash");
        return Cut::Dropped;
    }
    record.samples.reserve(windowLength);
    // With times 10 to 60 in steps of 10, a flash at 40 and a window of 4, stop is the index of
    // 30; the record gets 10 and 20 here, then 40 and 50 below.
    record.samples.append(history.mid(start, half));
    if (!emulation)
        record.samples.append(history.mid(stop + 1, windowLength - record.samples.size()));
    // From now on feed fills the record from deliveries alone, so the part before the flash is not
    // taken twice.
    record.needsHistory = false;
    return Cut::Taken;
}

void takeFromDelivery(EegStimulData &record, const QList<taqEegData> &delivery, int windowLength, int timeIndex,
                      bool emulation)
{
    int first = 0;
    if (!emulation) {
        while (first < delivery.size() && sampleTime(delivery.at(first), timeIndex) < record.eegTime)
            ++first;
    }
    // The room left caps what is taken, so a record never grows past the window length.
    const int room = windowLength - record.samples.size();
    if (room > 0 && first < delivery.size())
        record.samples.append(delivery.mid(first, room));
}

} // namespace

qint64 sampleTime(const taqEegData &sample, int timeIndex)
{
    // An index outside the sample reads as time 0, which is earlier than any positive flash time.
    if (timeIndex < 0 || timeIndex >= taqEegData::VALUE_COUNT)
        return 0;
    return qint64(sample[timeIndex]);
}

std::vector<std::unique_ptr<EegStimulData>> feed(QList<EegStimulData *> &pending, const QList<taqEegData> &history,
                                                 const QList<taqEegData> &delivery, int windowLength,
                                                 int timeIndex, bool emulation)
{
    std::vector<std::unique_ptr<EegStimulData>> complete;
    // The index moves on only when a record stays; removing one brings the next into its place.
    for (int i = 0; i < pending.size();) {
        EegStimulData *record = pending.at(i);
        // The flash has no time yet. The record is passed over without holding up those behind it.
        if (record->eegTime == ONSET_PENDING) {
            ++i;
            continue;
        }
        if (record->needsHistory) {
            switch (takeFromHistory(*record, history, windowLength, timeIndex, emulation)) {
            case Cut::Waiting:
                ++i;
                continue;
            case Cut::Dropped:
                delete pending.takeAt(i);
                continue;
            case Cut::Taken:
                // Outside emulation the history already held this delivery's samples from the flash on.
                if (emulation)
                    takeFromDelivery(*record, delivery, windowLength, timeIndex, emulation);
                break;
            }
        } else {
            takeFromDelivery(*record, delivery, windowLength, timeIndex, emulation);
        }
        if (record->samples.size() >= windowLength) {
            record->sent = true;
            // Takes the record out of the list and hands its ownership to the caller in one step.
            complete.emplace_back(pending.takeAt(i));
            continue;
        }
        ++i;
    }
    return complete;
}

} // namespace EpochCutter
