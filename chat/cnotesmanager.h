#pragma once

#include <QStringList>

class ChatProceedHub;

// The notes of one web-service account. Until the notes screen lands it only remembers the account:
// Load reads nothing and Save writes nothing, so no notes file is ever replaced by an empty one.
class CNotesManager
{
public:
    explicit CNotesManager(ChatProceedHub *hub = nullptr);

    void Load(qint64 userId);
    bool Save();

    qint64 userId() const { return m_userId; }

private:
    ChatProceedHub *m_hub = nullptr;
    qint64 m_userId = 0;
};
