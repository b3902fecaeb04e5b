#pragma once

#include <QString>

class CLogger;
class KeltoEegDevice;

// When a lost headset is tried again: the first attempt `firstDelay` EEG ticks after the loss (when
// no attempt came before), later ones every `interval` ticks. An attempt runs on the socket's events
// and is read back on later ticks, so no screen ever freezes while a headset does not answer.
class EegReconnector
{
public:
    EegReconnector(KeltoEegDevice &device, int firstDelay = 1000, int interval = 100)
        : m_device(device), m_countdown(firstDelay), m_interval(interval) {}

    // One EEG tick while the headset is lost; true when it answers again (connected, or already
    // streaming). Logs "Подключение к устройству..." for each attempt and a line for each failure.
    bool tick(const QString &address, CLogger *log);

    int countdown() const { return m_countdown; }
    void setCountdown(int ticks) { m_countdown = ticks; }
    // An attempt is running.
    bool attempting() const { return m_attempting; }

private:
    KeltoEegDevice &m_device;
    int m_countdown;
    int m_interval;
    bool m_attempting = false;
};
