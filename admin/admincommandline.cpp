/*
 * Compares each argument, trimmed and lower-cased, with four fixed switches, so " -Custom " sets a
 * flag while "-custom=1" sets none.
 */
#include "admincommandline.h"

AdminCommandLine AdminCommandLine::read(const QStringList &arguments)
{
    AdminCommandLine options;
    if (arguments.size() <= 1)
        return options;
    for (const QString &argument : arguments) {
        const QString word = argument.trimmed().toLower();
        bool *flag = nullptr;
        if (word == QLatin1String("-maximized"))
            flag = &options.maximized;
        else if (word == QLatin1String("-noupdates"))
            flag = &options.noUpdates;
        else if (word == QLatin1String("-debugtab"))
            flag = &options.debugTab;
        else if (word == QLatin1String("-custom"))
            flag = &options.custom;
        if (flag) {
            *flag = true;
            // The normalised word is kept, and a switch given twice appears twice here.
            options.found << word;
        }
    }
    return options;
}
