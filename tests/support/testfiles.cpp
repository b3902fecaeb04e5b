/*
 * File helpers for tests that hand failures back as return values, so the calling test decides
 * what they mean.
 */
#include "testfiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QString testDataFile(const QString &relativePath)
{
    return QDir(qEnvironmentVariable("TESSALINE_TEST_DATA")).filePath(relativePath);
}

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // WriteOnly truncates an existing file, so a shorter text leaves no tail of the old one.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString recordingDayFolder(const QString &parent)
{
    const QDir dir(parent);
    const QStringList days = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (days.size() != 1 || !QDate::fromString(days.first(), QStringLiteral("MM_dd_yyyy")).isValid())
        return QString();
    return dir.filePath(days.first());
}

int fileMode(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // The mask drops the file type but keeps set-uid, set-gid and sticky: a regular file's 0100600
    // becomes 0600.
    return int(st.st_mode & 07777);
}
