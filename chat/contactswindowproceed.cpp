#include "contactswindowproceed.h"

#include "chatproceedhub.h"

ContactsWindowProceed::ContactsWindowProceed(ChatProceedHub *hub, QList<ContactInfo> &contacts)
    : PlaceholderProceed(hub, PROCEED_ID_CONTACTS, 0, 3, 6, true)
    , m_contacts(contacts)
{
}

void ContactsWindowProceed::onNewMessage(qint64) {}
void ContactsWindowProceed::onUnreadMessages(QMap<quint64, qint64>) {}
void ContactsWindowProceed::updatePages() {}
