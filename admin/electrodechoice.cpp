#include "electrodechoice.h"

ElectrodeChoice ElectrodeChoice::fromEnabled(const std::array<bool, COUNT> &on)
{
    ElectrodeChoice choice;
    int last = -1;
    int first = -1;
    for (int i = 0; i < COUNT; ++i) {
        if (on[i]) {
            ++choice.enabled;
            last = i;
            if (first == -1)
                first = i;
            choice.replaces[i] = i;
        } else {
            choice.replaces[i] = last;
        }
    }
    for (int i = 0; i < COUNT; ++i) {
        // With none enabled (the list never allows it) each keeps its own signal: the readers index
        // the channels by these entries.
        if (choice.replaces[i] == -1)
            choice.replaces[i] = first == -1 ? i : first;
    }
    return choice;
}
