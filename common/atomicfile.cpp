/*
 * Saves a file through a fixed sequence: write, fsync, close, rename, then fsync of the folder.
 * The variable failure carries the first error through it; once it is set the later steps are
 * skipped, except the close, which must run to release the descriptor.
 */
#include "atomicfile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Writes every byte, going on after a short write or an interrupted call; 0 or the failing errno.
int writeAll(int fd, const char *p, qint64 left)
{
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes written counts as an I/O error, since trying again could loop for ever.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        p += n;
        left -= n;
    }
    return 0;
}

// The rename is durable only once the folder's entry has reached the disk as well.
void syncFolder(const QByteArray &target)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Only a warning, because the renamed file is already in place.
    if (::fsync(fd) != 0)
        qWarning().noquote() << "Saved" << QFile::decodeName(target) << "but its folder could not be flushed:"
                             << strerror(errno);
    ::close(fd);
}

} // namespace

bool AtomicFile::write(const QString &path, const QByteArray &data, QString *error)
{
    const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    // Same folder as the target, because rename works only within one file system; mkostemp
    // replaces the X characters in this buffer, which then holds the real name for rename and
    // unlink.
    QByteArray temporary = target + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC); // always 0600
    if (fd < 0) {
        const QString why = QStringLiteral("cannot create a temporary file: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        qWarning().noquote() << "Cannot save" << path << ":" << why;
        if (error)
            *error = why;
        return false;
    }
    int failure = writeAll(fd, data.constData(), data.size());
    // Flushed before the rename, or a power cut could leave the final name on incomplete contents.
    if (!failure && ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && !failure)
        failure = errno;
    if (!failure && ::rename(temporary.constData(), target.constData()) != 0)
        failure = errno;
    if (failure) {
        ::unlink(temporary.constData());
        const QString why = QString::fromLocal8Bit(strerror(failure));
        qWarning().noquote() << "Cannot save" << path << ":" << why << "; the previous file is kept";
        if (error)
            *error = why;
        return false;
    }
    syncFolder(target);
    return true;
}
