/*
 * The lock file lies in the current directory, so programs exclude each other only when run from
 * the same one; the warning box blocks until closed.
 */
#include "singleinstance.h"

#include <QDir>
#include <QMessageBox>

std::unique_ptr<QLockFile> lockSingleInstance(int waitMs)
{
    auto lock = std::make_unique<QLockFile>(QDir::current().filePath(QStringLiteral("tessaline.lock")));
    if (lock->tryLock(waitMs))
        return lock;
    QMessageBox::warning(nullptr, QStringLiteral("Launch error"),
                         QStringLiteral("An instance of the application is already running!"), QMessageBox::Ok);
    return nullptr;
}
