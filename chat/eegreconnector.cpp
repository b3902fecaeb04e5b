/*
 * Runs reconnection from EEG ticks in two phases: counting down to an attempt, then polling that
 * attempt until it ends.
 */
#include "eegreconnector.h"

#include "Logger.h"
#include "keltoeegdevice.h"

namespace {
void warnFailed(CLogger *log)
{
    if (log)
        log->Warning("Не удалось установить связь с устройством\n");
}
} // namespace

bool EegReconnector::tick(const QString &address, CLogger *log)
{
    if (m_attempting) {
        const EegConnectState state = m_device.ConnectState();
        if (state == EegConnectState::Connecting)
            return false;
        m_attempting = false;
        if (state == EegConnectState::Connected || m_device.Started())
            return true;
        warnFailed(log);
        // The pause restarts when the attempt has failed, so its own duration does not shorten the
        // wait.
        m_countdown = m_interval;
        return false;
    }
    // A countdown of 100 waits 99 ticks and tries on the hundredth.
    if (--m_countdown > 0)
        return false;
    m_countdown = m_interval;
    if (log)
        log->Print("Подключение к устройству...\n");
    if (m_device.ConnectAsync(address)) {
        m_attempting = true;
        return false;
    }
    if (m_device.Started())
        return true;
    warnFailed(log);
    return false;
}
