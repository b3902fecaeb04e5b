/*
 * Collects a finished run's numbers, the work scheme's settings and the configuration's switches
 * into one argument list, which WebService turns into JSON. The numeric keyboard and device kinds
 * pass through the two name functions on the way, so unlisted values still give a member with a
 * fallback word. No state is kept between calls.
 */
#include "calibrationmeta.h"

#include "cevent.h"
#include "programconfig.h"
#include "webservice.h"

namespace CalibrationMeta {

// The words are data for the server, so their spelling must stay as it is.
QString keyboardName(int keyboardType)
{
    switch (keyboardType) {
    case 0: return QStringLiteral("standart");
    case 1: return QStringLiteral("three");
    case 2: return QStringLiteral("ssvep1");
    case 3: return QStringLiteral("ssvep2");
    case 4: return QStringLiteral("new");
    default: return QStringLiteral("unknown");
    }
}

QString eegTypeName(int deviceKind)
{
    return deviceKind == 4 ? QStringLiteral("vesk8") : QStringLiteral("unknown");
}

QString build(const Run &run, const WorkScheme &scheme, const ProgramConfig &config)
{
    // The member names are read by the receiver too. The checkerboard flag is sent as a number, 1
    // or 0.
    const QList<CEvent> arguments{
        CEvent(QStringLiteral("cl0"), run.cl0),
        CEvent(QStringLiteral("cl1"), run.cl1),
        CEvent(QStringLiteral("row_count"), run.rows),
        CEvent(QStringLiteral("col_count"), run.columns),
        CEvent(QStringLiteral("chess_flashing_mode"), run.checkerboard ? 1 : 0),
        CEvent(QStringLiteral("cells_to_flash_count"), run.checkerboardGroupSize),
        CEvent(QStringLiteral("calibration_cycles"), scheme.calibrationCycles),
        CEvent(QStringLiteral("calibration_letters"), scheme.calibrationTargets),
        CEvent(QStringLiteral("http_classificator"), config.useHttp),
        CEvent(QStringLiteral("emulation_eeg"), config.eegEmulation),
        CEvent(QStringLiteral("emulation_classificator"), config.classifierEmulation),
        CEvent(QStringLiteral("keyboard"), keyboardName(scheme.keyboardType)),
        CEvent(QStringLiteral("eeg_type"), eegTypeName(config.deviceKind)),
    };
    return WebService::ParseArgumentsToJSON(arguments);
}

} // namespace CalibrationMeta
