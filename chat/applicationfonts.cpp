/*
 * Hands each file directly in the resource folder to Qt's font database; a failed one is noted
 * while the rest still load.
 */
#include "applicationfonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QtDebug>

bool registerApplicationFonts()
{
    bool ok = true;
    const QDir dir(":/FONTS");
    for (const QString &name : dir.entryList(QDir::Files)) {
        if (QFontDatabase::addApplicationFont(dir.filePath(name)) < 0) {
            qWarning("Font %s could not be registered", qPrintable(name));
            ok = false;
        }
    }
    return ok;
}
