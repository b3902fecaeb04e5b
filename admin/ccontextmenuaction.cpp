#include "ccontextmenuaction.h"

#include "adminhub.h"

CContextMenuAction::CContextMenuAction(const QString &text, const ACTION_TYPE &type, const QVariant &data,
                                       QObject *parent)
    : QAction(text, parent), m_type(type), m_data(data)
{
    connect(this, &QAction::triggered, this, &CContextMenuAction::ClickedAction);
}

void CContextMenuAction::ClickedAction()
{
    // Only a real int: a text that happens to read as a number is no list row.
    if (m_type != UseInChat || m_data.type() != QVariant::Int || !g_mainWin)
        return;
    g_mainWin->SaveUsedClassificator(m_data.toInt());
}
