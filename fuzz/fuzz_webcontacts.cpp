// Answers naming the contacts and the chats (every picture they name is answered "not found").
#include "webtarget.h"

void fuzzWeb(WebService &client)
{
    QList<ContactInfo> list;
    client.getContacts(list);
    client.getChats(list, 0);
    client.getChats(list, 5);
}
