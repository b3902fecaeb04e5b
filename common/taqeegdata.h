#pragma once

#include <QList>
#include <QMetaType>

// One EEG sample as the consumers keep it: the 8 electrodes (P3, Po7, O1, Pz, Oz, O2, Po8, P4),
// the contact bit mask (index 8) and the device time (index 9).
struct taqEegData
{
    static constexpr int VALUE_COUNT = 10;
    static constexpr int ELECTRODE_COUNT = 8;
    static constexpr int CONTACT_MASK_INDEX = 8;
    static constexpr int DEVICE_TIME_INDEX = 9;

    double values[VALUE_COUNT] = {};

    double &operator[](int i) { return values[i]; }
    double operator[](int i) const { return values[i]; }
};

Q_DECLARE_METATYPE(taqEegData)
Q_DECLARE_METATYPE(QList<taqEegData>)
