#include "loopbackconfig.h"

#include <QDir>

ProgramConfig LoopbackConfig::make() const
{
    ProgramConfig config;
    config.deviceKind = 4;
    config.headsetAddress = QStringLiteral("127.0.0.1:%1").arg(headsetPort);
    config.webServiceAddress = webServiceUrl;
    config.classifierAddress = QStringLiteral("127.0.0.1");
    config.classifierPort = classifierPort;
    config.clientAddress = QStringLiteral("127.0.0.1");
    config.clientPort = clientPort;
    config.useHttp = 0;
    config.login = login;
    config.password = password;
    config.schemes.append(WorkScheme());
    return config;
}

bool LoopbackConfig::write(const QString &folder, const ProgramConfig &config) const
{
    // The configuration's companion file is written beside it, relative to the working directory.
    const QString previous = QDir::currentPath();
    if (!QDir::setCurrent(folder))
        return false;
    ProgramConfig copy = config;
    const bool ok = copy.writeFile(QStringLiteral("config.cfg"));
    QDir::setCurrent(previous);
    return ok;
}

QString chatProgramDir()
{
    return QStringLiteral(TESSALINE_CHAT_BINARY_DIR);
}
