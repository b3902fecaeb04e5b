/*
 * Prepares what a program started by a test runs from: a configuration whose addresses default to
 * this machine, saved into the test's folder, and a copy of the chat program with its
 * translations. A test changes the ports or account first, then calls make and write.
 */
#include "loopbackconfig.h"

#include <QDir>
#include <QFile>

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
    // The working directory belongs to the whole process, so it is put back whether or not the
    // save succeeded.
    QDir::setCurrent(previous);
    return ok;
}

QString chatProgramDir()
{
    return QStringLiteral(TESSALINE_CHAT_BINARY_DIR);
}

bool copyChatProgram(const QString &folder)
{
    const QDir from(chatProgramDir());
    // The translations are found by pattern and may be none; the program itself is required.
    QStringList names = from.entryList({QStringLiteral("tessaline_*.qm")}, QDir::Files);
    names << QStringLiteral("Tessaline");
    for (const QString &name : qAsConst(names)) {
        // QFile::copy keeps the source's permissions: the copy stays executable.
        if (!QFile::copy(from.filePath(name), QDir(folder).filePath(name))) {
            qWarning("could not copy %s into %s", qPrintable(from.filePath(name)), qPrintable(folder));
            return false;
        }
    }
    return true;
}
