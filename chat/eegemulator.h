#pragma once

#include <QtGlobal>

#include "eegdevicetypes.h"

// Emulated samples as a headset of kind 4 delivers them: 50 every 100 ms, so the flashing is fed
// at the real rate instead of being starved by a flood.
class EegEmulator
{
public:
    static constexpr int SAMPLES = 50;
    static constexpr qint64 INTERVAL_MS = 100;

    // The delivery due at nowMs (on the hub's monotonic clock), or an empty list when none is due.
    KELTO_EEG_DATA_LIST next(qint64 nowMs, int deviceKind);

private:
    qint64 m_lastMs = 0;
};
