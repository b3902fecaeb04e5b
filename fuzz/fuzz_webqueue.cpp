// Answers to the requests the command queue runs: a message sent, a quick action, a word prediction.
#include "webtarget.h"

void fuzzWeb(WebService &client)
{
    client.writeMessage(7, 0, QStringLiteral("hello"), ContactInfo::CONTACT_TYPE_PERSON);
    client.writeMessage(9, 0, QStringLiteral("hello"), ContactInfo::CONTACT_TYPE_CLOSED_CHAT);
    client.sendAction(3);
    QStringList predicts;
    bool endOfWord = false;
    QString lastWord;
    client.writeTypingCharMessage(QStringLiteral("good mor"), predicts, endOfWord, lastWord);
}
