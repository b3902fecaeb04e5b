/*
 * Reads the classifier address from a text file in the working directory and falls back to the
 * caller's address when that file cannot be opened.
 */
#include "usedclassifierfile.h"

#include "Logger.h"

#include <QDir>
#include <QFile>

namespace UsedClassifierFile {

QString fileName() { return QStringLiteral("used_classificator.txt"); }

std::optional<QString> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray content = file.readAll();
    const int zero = content.indexOf('\0');
    if (zero >= 0)
        content.truncate(zero);
    return QString::fromUtf8(content);
}

QString addressInUse(const QString &fallback, CLogger *logger)
{
    const std::optional<QString> address = read(QDir::current().filePath(fileName()));
    // Only a failed open leads to the fallback; a file that begins with a NUL gives an empty
    // address.
    if (!address)
        return fallback;
    if (logger)
        logger->Print("Загрузили используемый классификатор из файла, classificatorHost=%s\n", qUtf8Printable(*address));
    return *address;
}

} // namespace UsedClassifierFile
