// Answers with chat histories and unread counts, of the current interface and of the older one.
#include "webtarget.h"

void fuzzWeb(WebService &client)
{
    QList<ContactMessage> messages;
    client.getMessagesNewAPI(5, 20, messages);
    client.getMessages(7, 20, messages);
    QMap<quint64, qint64> unread;
    client.getUnreadedMessagesNewAPI(unread);
    QMap<quint64, quint64> counts;
    client.getUnreadedMessages(0, counts);
    client.getUnreadedMessages(7, counts);
}
