#pragma once

// For the tests of the headset classes: one headset simulator on loopback, one facade with a device
// of the kind under test, and everything the facade emitted.

#include "keltoeegdevice.h"
#include "simulatorprocess.h"
#include "vesk8device.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <functional>

// Debug output of the device, kept for the assertions instead of flooding the test log.
inline QStringList g_debugLines;

inline void captureDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg)
        g_debugLines << message;
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

inline QRegularExpression line(const QString &pattern)
{
    return QRegularExpression(pattern);
}

class HeadsetRig
{
public:
    SimulatorProcess sim{QStringLiteral("headsetsim.py")};
    KeltoEegDevice eeg;
    QObject context;
    QList<KELTO_EEG_DATA_LIST> packets;
    QList<KELTO_EEG_DEVICES> kinds;
    QList<IMPEDANCE_CHANNELS_INFO_LIST> reports;
    QList<int> battery;

    explicit HeadsetRig(KELTO_EEG_DEVICES kind)
    {
        eeg.CreateDevice(kind);
        QObject::connect(&eeg, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData),
                         &context, [this](KELTO_EEG_DEVICES k, const KELTO_EEG_DATA_LIST &list) {
                             kinds << k;
                             packets << list;
                         });
        QObject::connect(&eeg, &KeltoEegDevice::OnImpedanceCallback, &context,
                         [this](const IMPEDANCE_CHANNELS_INFO_LIST &r) { reports << r; });
        QObject::connect(&eeg, &KeltoEegDevice::OnUpdateBatteryState, &context, [this](int v) { battery << v; });
    }

    Vesk8Device *device() const { return qobject_cast<Vesk8Device *>(eeg.Device()); }

    // Starts a simulator of the variant ("vesk8" or "vesk8map") and connects at the rate; on return the
    // header packet has been written, but the device takes it in only when it is polled.
    bool connect(const QString &variant, int rate = 500, const QStringList &args = {})
    {
        m_headerLength = variant == QLatin1String("vesk8map") ? 6400 : 5888;
        if (!sim.start(QStringList{"--variant", variant} + args))
            return false;
        if (rate != 500)
            eeg.SetDataTranslationRate(rate);
        const QString address = QStringLiteral("%1:%2").arg(sim.host()).arg(sim.port());
        return eeg.Connect(address) && eeg.Start() && headerSent();
    }

    bool headerSent()
    {
        return !sim.waitForLine(line("^SENT HEADER")).isEmpty()
               && !sim.waitForLine(line(QString("^WROTE %1$").arg(m_headerLength + 12))).isEmpty();
    }

    // Connected, and the header taken in: ready to record.
    bool streaming(const QString &variant, int rate = 500)
    {
        return connect(variant, rate) && pollUntil([this] { return device()->HeaderBlock().size() == m_headerLength; });
    }

    // The programs poll from a 10 ms timer; here the loop is bounded by a deadline.
    bool pollUntil(const std::function<bool()> &done, int timeoutMs = 5000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            eeg.UpdateData();
            if (done())
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return done();
    }

    // Control lines that change what the next packets carry; each must be accepted.
    bool control(const QStringList &lines)
    {
        for (const QString &c : lines) {
            sim.send(c);
            if (!sim.waitForLine(line("^(OK|ERROR) ")).startsWith("OK"))
                return false;
        }
        return true;
    }

    // Sends n packets in one write and polls until they are decoded (a damaged packet may change how
    // many deliveries that makes). The count is taken before sending: a test's own ticker may poll
    // the device while the write is awaited and decode the packets before the wait returns.
    bool deliver(int n, int expected = -1)
    {
        while (!sim.waitForLine(line("^WROTE"), 0).isEmpty()) {
        }
        const int target = packets.size() + (expected < 0 ? n : expected);
        sim.send(QString("send %1").arg(n));
        if (sim.waitForLine(line("^WROTE")).isEmpty())
            return false;
        return pollUntil([&] { return packets.size() >= target; });
    }

private:
    int m_headerLength = 5888;
};
