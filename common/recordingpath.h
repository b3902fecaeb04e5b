#pragma once

#include <QDateTime>
#include <QString>

// Where a recording and its stimulus log go:
// <working dir>/Saved/<login>/<respondent>/<MM_dd_yyyy>/<respondent>_<hh_mm_ss>.bdf
class RecordingPath
{
public:
    // Creates the folders and returns a path that neither a recording nor its stimulus log holds yet
    // ("_2", "_3", ... before ".bdf" when the second is taken); empty, with a log line, when the folder
    // cannot be created or no free name is found.
    static QString build(const QString &workingDir, const QString &login, const QString &respondent,
                         const QDateTime &dateTime);

    // One folder or file-name component from outside input: separators, "..", NUL and control
    // characters become "_", and so does a lone ".", so it cannot leave its folder; empty gives "unknown".
    static QString safeComponent(const QString &text);

    static constexpr int MAX_SUFFIX = 1000;
};
