// Answers to an application event, judged by their HTTP status and JSON content.
#include "webtarget.h"

void fuzzWeb(WebService &client)
{
    WebService::SendEventStruct event;
    event.userId = 42;
    event.eventCode = 5;
    event.extraData = WebService::ParseArgumentsToJSON({}).toUtf8();
    client.sendApplicationEvent(event);
}
