#pragma once

#include <QByteArray>
#include <QString>

// A fixture under tests/data (TESSALINE_TEST_DATA), e.g. "memory/time_results.memory".
QString testDataFile(const QString &relativePath);
// The whole file, or empty when it cannot be read.
QByteArray readFileBytes(const QString &path);
// Writes the file in place, creating its folders; false when not every byte was written.
bool writeFileBytes(const QString &path, const QByteArray &bytes);
