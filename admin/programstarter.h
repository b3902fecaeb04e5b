#pragma once

#include <QString>
#include <QStringList>

// The one way the administration program starts another program and then ends itself; the tests
// replace the ending (and may replace the start).
class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;
    // Detached, the program given with an argument list (no shell command line); false when it did not start.
    virtual bool startDetached(const QString &program, const QStringList &arguments, const QString &workingDir);
    // Ends the event loop with the code.
    virtual void exit(int code);
};
