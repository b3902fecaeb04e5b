#pragma once

#include <QMap>
#include <QString>

class CLogger;

// The two record files of the memory game, "time_results.memory" (key: game seconds) and
// "attemp_results.memory" (key: cards turned), in QDataStream's default form: int32 place, uint32
// count, then the records from the largest key down, each its key and its text as a QString.
// A file that cannot be read whole is set aside, never overwritten; a save replaces a file atomically.
namespace MemoryResultsFile {

QString timeResultsPath(const QString &workingDir);
QString movesResultsPath(const QString &workingDir);

enum class ReadStatus {
    Read,       // place and records taken from the file
    Missing,    // no file: nothing changed
    Unreadable, // the file could not be opened: nothing changed, one log line
    Refused     // damaged: renamed to "<name>.corrupt" (or ".corrupt_2" ...), nothing changed, one log line
};

// `records` is emptied first and filled only from a file read whole; `place` is set only then.
ReadStatus read(const QString &path, int *place, QMap<int, QString> *records, CLogger *logger = nullptr);
ReadStatus read(const QString &path, int *place, QMap<unsigned int, QString> *records, CLogger *logger = nullptr);

// False, with one log line, when the file could not be replaced; the previous file then stays as it was.
bool write(const QString &path, int place, const QMap<int, QString> &records, CLogger *logger = nullptr);
bool write(const QString &path, int place, const QMap<unsigned int, QString> &records, CLogger *logger = nullptr);

} // namespace MemoryResultsFile
