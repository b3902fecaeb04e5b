#pragma once

#include <QMap>
#include <QString>

#include "chatproceedhub.h"

class CLogger;

// The conversations' unfinished texts (parked drafts, and messages the closing could not send) kept
// over a restart: one JSON file per account, "<working dir>/Notes/User_<id>_unfinished.json", beside
// the notes, replaced atomically at closing and read after the next log-in.
class UnfinishedTexts
{
public:
    using Texts = QMap<ConversationKey, QString>;

    static QString filePath(const QString &workingDir, qint64 userId);
    // Empty texts are left out. False, with one log line, when the file could not be written.
    static bool save(const QString &path, const Texts &texts, CLogger *logger);
    // Texts read from the file; a missing file gives none. A damaged file is kept aside (".broken")
    // with one log line. readable, when given, is false when the file is there but could not be
    // read: it must not be saved over then.
    static Texts load(const QString &path, CLogger *logger, bool *readable = nullptr);
};
