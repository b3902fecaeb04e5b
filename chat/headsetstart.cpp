/*
 * Brings the headset from unconnected to streaming in a fixed order: connect, report the link,
 * start, then set the rate for kind 3. A failed step is logged and ends the sequence with false.
 */
#include "headsetstart.h"

#include <QDebug>
#include <QThread>

#include "Logger.h"
#include "keltoeegdevice.h"
#include "programconfig.h"

namespace HeadsetStart {

QString address(const ProgramConfig &config)
{
    return config.deviceKind == 3 ? QStringLiteral("0") : config.headsetAddress;
}

bool connectAndStart(KeltoEegDevice &device, const ProgramConfig &config, CLogger &logger,
                     const std::function<void()> &linked)
{
    logger.Print("Подключение к устройству...\n");
    // The first connect may block (the framework's connect state asks for it); later ones never do.
    if (!device.Connect(address(config))) {
        qDebug() << "Не могу подключиться к ЭЭГ устройству!";
        logger.Warning("Не удалось установить связь с устройством\n");
        return false;
    }
    // Runs before Start() is tried, so the callback may have run even when the result is false.
    if (linked)
        linked();
    const bool kind3 = config.deviceKind == 3;
    // This pause blocks the calling thread, as does the one after the start.
    if (kind3)
        QThread::msleep(200);
    if (!device.Start()) {
        qDebug() << "Не могу стартонуть ЭЭГ устройство!";
        logger.Warning("Не удалось запустить устройство\n");
        return false;
    }
    if (kind3) {
        QThread::msleep(200);
        device.SetDataTranslationRate(1000);
    }
    return true;
}

} // namespace HeadsetStart
