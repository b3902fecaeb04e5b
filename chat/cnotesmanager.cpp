#include "cnotesmanager.h"

CNotesManager::CNotesManager(ChatProceedHub *hub) : m_hub(hub) {}

void CNotesManager::Load(qint64 userId)
{
    if (m_userId != 0)
        return;
    m_userId = userId;
}

bool CNotesManager::Save()
{
    return true;
}
