#pragma once

#include <QList>

#include "placeholderproceed.h"

class ContactsWindowProceed : public PlaceholderProceed
{
public:
    ContactsWindowProceed(ChatProceedHub *hub, QList<ContactInfo> &contacts);

    // The hub's list, shown page by page.
    QList<ContactInfo> &m_contacts;
};
