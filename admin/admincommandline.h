#pragma once

#include <QStringList>

// The administration program's switches. Read only when there is more than one argument; each
// argument is trimmed and lower-cased; anything else is ignored.
struct AdminCommandLine
{
    bool maximized = false;  // "-maximized", passed on to the started program
    bool noUpdates = false;  // "-noupdates"
    bool debugTab = false;   // "-debugtab"
    bool custom = false;     // "-custom", passed on
    // The switches in the order they came, as written to the log ("-maximized", ...).
    QStringList found;

    static AdminCommandLine read(const QStringList &arguments);
};
