#pragma once

#include <QString>

class ProgramConfig;
class WorkScheme;

// The description that travels with an uploaded calibration recording: the scores, the run's
// matrix and flashing, the switches it ran under, the keyboard and the headset.
namespace CalibrationMeta {

struct Run
{
    int cl0 = -1;
    int cl1 = -1;
    int rows = 0;
    int columns = 0;
    bool checkerboard = false;
    int checkerboardGroupSize = 0;
};

// The research server's name of a keyboard type: 0 "standart", 1 "three", 2 "ssvep1", 3 "ssvep2",
// 4 "new", any other "unknown".
QString keyboardName(int keyboardType);
// "vesk8" for device kind 4, "unknown" otherwise (the server's names, not the classifier's).
QString eegTypeName(int deviceKind);
// The JSON object of the 13 members, by WebService::ParseArgumentsToJSON.
QString build(const Run &run, const WorkScheme &scheme, const ProgramConfig &config);

} // namespace CalibrationMeta
