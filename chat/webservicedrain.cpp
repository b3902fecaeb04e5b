/*
 * Processes this thread's events in slices of up to 20 ms until the queue is empty or the time is
 * up; an uninitialised client is not waited for.
 */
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
    while (!client.queuedCommands().isEmpty() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}
