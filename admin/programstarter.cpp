/*
 * Forwards to Qt; exit only tells the event loop to stop, so code after it still runs.
 */
#include "programstarter.h"

#include <QCoreApplication>
#include <QProcess>

bool ProgramStarter::startDetached(const QString &program, const QStringList &arguments, const QString &workingDir)
{
    return QProcess::startDetached(program, arguments, workingDir);
}

void ProgramStarter::exit(int code)
{
    QCoreApplication::exit(code);
}
