/*
 * Passes an event on only with a configuration, emulation off and a client present; otherwise it
 * is dropped.
 */
#include "proceedhub.h"

void ProceedHub::sendApplicationEvent(int code, const QList<CEvent> &arguments)
{
    ProgramConfig *config = getConfigInstance();
    if (!config || config->webServiceEmulation)
        return;
    if (WebService *web = getWebserviceInstance())
        web->sendApplicationEventInThread(code, arguments);
}
