#pragma once

#include <QList>
#include <QString>

#include "webservice.h"

class CLogger;
class ProgramConfig;

// The contact list read afresh from the web service for the cell editor, with a client of its own
// ("admin"): the online check, the log-in (event 1, or 10001 when refused), the persons and the chats,
// filtered and sorted as the chat program shows them. The client outlives the call: it is deleted
// once its queue has sent the event, or after a bounded wait, so a caller gone at once still lets
// the event out, and no request runs when the client goes.
namespace ContactsRefresh {

enum class Outcome { NoService, Refused, ReadFailed, Read };

// `contacts` is replaced only when the outcome is Read.
Outcome refresh(const ProgramConfig &config, const QString &classifierAddress, CLogger *logger,
                QList<ContactInfo> &contacts);

// Lets the clients still held send what they hold (within their bound) and deletes them: the hub
// calls it as it goes, since the clients write to its log.
void finishPending();

} // namespace ContactsRefresh
