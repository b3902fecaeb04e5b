/*
 * Sends the stores' messages to a logger, with Qt's message output as the fallback except in
 * saveFailed, and finds an unused file name beside a given path.
 */
#include "storefiles.h"

#include "Logger.h"

#include <QDebug>
#include <QFileInfo>

namespace StoreFiles {

void print(CLogger *logger, const QString &text)
{
    if (logger)
        logger->PrintText(text + QLatin1Char('\n'));
    else
        qInfo().noquote() << text;
}

void warning(CLogger *logger, const QString &text)
{
    if (logger)
        logger->WarningText(text + QLatin1Char('\n'));
    else
        qWarning().noquote() << text;
}

void error(CLogger *logger, const QString &text)
{
    if (logger)
        logger->ErrorText(text + QLatin1Char('\n'));
    else
        qWarning().noquote() << text;
}

void saveFailed(CLogger *logger, const QString &text)
{
    if (logger)
        logger->ErrorText(text + QLatin1Char('\n'));
}

QString freeNameBeside(const QString &path, const QString &suffix)
{
    QString name = path + suffix;
    // exists follows links and is false for a dangling one, so isSymLink is asked too. With x.bad
    // and x.bad_2 taken, the result is x.bad_3.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = path + suffix + QLatin1Char('_') + QString::number(n);
    return name;
}

} // namespace StoreFiles
