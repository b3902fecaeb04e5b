#pragma once

#include <QString>

// Settings of the installation rather than of the user: "deployment.ini" (INI format) in the
// application directory, installed with the programs and as trusted as they are.
namespace DeploymentSettings {

// The value under the key ("group/name"); empty when the file, the key or the value is missing.
QString value(const QString &applicationDir, const QString &key);

// "classifier/default_address", or the build's TESSALINE_DEFAULT_CLASSIFIER_ADDRESS when it is unset.
QString defaultClassifierAddress(const QString &applicationDir);

} // namespace DeploymentSettings
