#pragma once

#include <QString>

#include <optional>

class CLogger;

// "used_classificator.txt" in the working directory: the classifier address the administration
// program chose, read by the chat and game programs (and the cell editor's refresh) at their log-in.
namespace UsedClassifierFile {

QString fileName(); // "used_classificator.txt"

// The file's whole content up to its first NUL, as UTF-8 (an empty file is an empty address);
// nothing when the file cannot be opened.
std::optional<QString> read(const QString &path);

// The address in use: the working directory's file when it can be read (logged), else `fallback`.
QString addressInUse(const QString &fallback, CLogger *logger);

} // namespace UsedClassifierFile
