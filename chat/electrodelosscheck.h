#pragma once

#include <QList>

// The count behind an electrode alarm, as both hubs keep it: an electrode off contact in more than
// `limit` deliveries in a row is a loss; the first delivery with all in contact after one ends it.
// Each hub keeps its own reactions (events, dialogs, states).
class ElectrodeLossCheck
{
public:
    enum class Outcome {
        Fine,      // all in contact, no loss shown
        Counting,  // off contact, not (yet) a loss, or the loss is ignored
        Lost,      // the limit was passed: a loss begins (lost() names it)
        Restored,  // all in contact again after a loss
    };

    explicit ElectrodeLossCheck(int limit = 100) : m_limit(limit) {}

    // One delivery whose last sample had `lost` off contact.
    Outcome update(const QList<int> &lost, bool ignoreLoss);
    void reset();

    bool electrodesLost() const { return m_electrodesLost; }
    const QList<int> &lost() const { return m_lostElectrodes; }
    int lostDeliveries() const { return m_lostDeliveries; }

private:
    int m_limit;
    bool m_electrodesLost = false;
    QList<int> m_lostElectrodes;
    int m_lostDeliveries = 0;
};
