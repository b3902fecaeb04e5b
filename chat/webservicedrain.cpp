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
    // The last command leaves the queue when its request starts: wait for its end too.
    while (client.queueBusy() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}
