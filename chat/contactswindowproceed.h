#pragma once

#include <QList>
#include <QMap>

#include "placeholderproceed.h"

class ContactsWindowProceed : public PlaceholderProceed
{
public:
    ContactsWindowProceed(ChatProceedHub *hub, QList<ContactInfo> &contacts);

    // The hub's list, shown page by page.
    QList<ContactInfo> &m_contacts;

    // What the hub tells the contacts screen, shown or not.
    // A new message of contact or chat userId: its counter goes up.
    virtual void onNewMessage(qint64 userId);
    // Fresh unread counts by chat id.
    virtual void onUnreadMessages(QMap<quint64, qint64> unread);
    // The list changed (a chat was added): the pages are built again.
    virtual void updatePages();
};
