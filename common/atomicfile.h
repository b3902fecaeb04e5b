#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file in one step: the bytes go to a temporary file beside it, owner-only (0600) from
// its creation, which reaches the disk before it is renamed over the old file. On any failure the
// old file stays as it was and no temporary file is left.
namespace AtomicFile {

// False on failure, with one log line; `error`, when given, receives the reason.
bool write(const QString &path, const QByteArray &data, QString *error = nullptr);

} // namespace AtomicFile
