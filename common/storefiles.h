#pragma once

#include <QString>

class CLogger;

// What the programs' file-backed stores (notes, memory-game records, screen files) share: their log
// lines, which go to the program's log when there is one and to qWarning otherwise, and the free name
// for a damaged file set aside. Texts reach a log line only as text, never as a format.
namespace StoreFiles {

void print(CLogger *logger, const QString &text);
void warning(CLogger *logger, const QString &text);
void error(CLogger *logger, const QString &text);
// A failed atomic save has written its own qWarning line already; the program's log gets one too.
void saveFailed(CLogger *logger, const QString &text);

// path + suffix, or path + suffix + "_2", "_3" ... when that is taken: a name beside the file that
// holds nothing yet, so that an earlier damaged copy is never overwritten.
QString freeNameBeside(const QString &path, const QString &suffix);

} // namespace StoreFiles
