/*
 * Counts consecutive deliveries with lost electrodes and reports when a loss begins or ends.
 */
#include "electrodelosscheck.h"

ElectrodeLossCheck::Outcome ElectrodeLossCheck::update(const QList<int> &lost, bool ignoreLoss)
{
    if (lost.isEmpty()) {
        m_lostDeliveries = 0;
        if (!m_electrodesLost)
            return Outcome::Fine;
        m_lostElectrodes.clear();
        m_electrodesLost = false;
        return Outcome::Restored;
    }
    // With a limit of 100 the 101st delivery is the loss. Counting goes on while losses are
    // ignored, so one can be reported as soon as ignoring ends.
    if (++m_lostDeliveries <= m_limit || ignoreLoss)
        return Outcome::Counting;
    m_electrodesLost = true;
    // If contact stays off, Lost is returned again after another full run.
    m_lostDeliveries = 0;
    m_lostElectrodes = lost;
    return Outcome::Lost;
}

void ElectrodeLossCheck::reset()
{
    m_electrodesLost = false;
    m_lostElectrodes.clear();
    m_lostDeliveries = 0;
}
