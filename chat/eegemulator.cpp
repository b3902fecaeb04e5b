/*
 * Gives one batch of random samples once the interval has passed; a late call gets no extra
 * batches.
 */
#include "eegemulator.h"

#include <QRandomGenerator>

#include "eegsamples.h"

KELTO_EEG_DATA_LIST EegEmulator::next(qint64 nowMs, int deviceKind)
{
    if (nowMs - m_lastMs < INTERVAL_MS)
        return {};
    m_lastMs = nowMs;
    return EegSamples::emulatedDelivery(deviceKind, SAMPLES, QRandomGenerator::global());
}
