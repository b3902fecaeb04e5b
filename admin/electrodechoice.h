#pragma once

#include <array>

// The substitution of switched-off electrodes (P3, Po7, O1, Pz, Oz, O2, Po8, P4): entry i names the
// electrode whose signal stands in for electrode i.
struct ElectrodeChoice
{
    enum { COUNT = 8, MIN_ENABLED = 4 };

    std::array<int, COUNT> replaces{};
    int enabled = 0;

    // At the minimum no further electrode may be switched off.
    bool locked() const { return enabled <= MIN_ENABLED; }

    // An off electrode takes the nearest enabled one above it; those above the first enabled one
    // take that first one.
    static ElectrodeChoice fromEnabled(const std::array<bool, COUNT> &on);
};
