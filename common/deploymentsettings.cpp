#include "deploymentsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#ifndef TESSALINE_DEFAULT_CLASSIFIER_ADDRESS
#define TESSALINE_DEFAULT_CLASSIFIER_ADDRESS "localhost"
#endif

namespace DeploymentSettings {

QString value(const QString &applicationDir, const QString &key)
{
    const QString path = QDir(applicationDir).filePath(QStringLiteral("deployment.ini"));
    // QSettings would create nothing, but it would read a folder of that name as an empty file.
    if (!QFileInfo(path).isFile())
        return QString();
    const QSettings settings(path, QSettings::IniFormat);
    return settings.value(key).toString().trimmed();
}

QString defaultClassifierAddress(const QString &applicationDir)
{
    const QString address = value(applicationDir, QStringLiteral("classifier/default_address"));
    return address.isEmpty() ? QStringLiteral(TESSALINE_DEFAULT_CLASSIFIER_ADDRESS) : address;
}

} // namespace DeploymentSettings
