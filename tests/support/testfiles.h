#pragma once

#include <QByteArray>
#include <QString>

// A fixture under tests/data (TESSALINE_TEST_DATA), e.g. "memory/time_results.memory".
QString testDataFile(const QString &relativePath);
// The whole file, or empty when it cannot be read.
QByteArray readFileBytes(const QString &path);
// The file's permission bits (as 0600); -1 when it is missing.
int fileMode(const QString &path);
// Writes the file in place, creating its folders; false when not every byte was written.
bool writeFileBytes(const QString &path, const QByteArray &bytes);
// The day folder ("MM_dd_yyyy") of a recording under parent: the only one there, so a run that
// passes midnight still finds the folder its recording opened. Empty unless exactly one exists.
QString recordingDayFolder(const QString &parent);
