#pragma once

#include <QList>
#include <QString>

#include "stimullogger.h"

// The events of a stimulus log file read back from its text: the ids are the yes/no column followed
// by the cells for flashes and shown selections, the cell for a target, none for the other types.
// Empty when the file is missing or does not start with the header.
QList<StimulLogger::EventSample> readStimulLog(const QString &path);
