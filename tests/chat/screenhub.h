#pragma once

#include "spyroot.h"

#include "fakehub.h"

// The fake hub with a loaded screen: controllers that draw only onto a screen then draw, and their
// screen calls land in the record as "callScreen:NAME(...)".
class ScreenHub : public FakeHub
{
public:
    QQuickItem *getRootQQuickItem() override
    {
        record(QStringLiteral("getRootQQuickItem"));
        return m_hasScreen ? &m_item : nullptr;
    }
    QStringList screenCalls(const QString &name) const { return calls({QStringLiteral("callScreen:") + name}); }

    bool m_hasScreen = true;
    SpyRoot m_item;
};
