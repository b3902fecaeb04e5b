#include "webservicedrain.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "webservice.h"

void drainWebServiceQueue(WebService &client, int timeoutMs)
{
    if (!client.isInitialized())
        return;
    QElapsedTimer waited;
    waited.start();
    // The last command leaves the queue before its request is sent.
    while ((!client.queuedCommands().isEmpty() || client.commandInFlight()) && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}
