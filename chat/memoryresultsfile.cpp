/*
 * Loads and saves one record table as a binary stream: a place, a record count, then key and text
 * for each record. Loading tells apart a missing file, one that cannot be read and one with
 * damaged content; a damaged one is moved aside and its table starts empty. Saving builds the
 * bytes in memory before the file is touched. The public overloads differ only in key type and
 * share the two templates.
 */
#include "memoryresultsfile.h"

#include "atomicfile.h"
#include "storefiles.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace MemoryResultsFile {

namespace {

// The record index counts from 0, the message from 1.
QString damage(const QDataStream &in, quint32 record, quint32 count)
{
    if (in.status() == QDataStream::ReadCorruptData)
        return QStringLiteral("a text of odd byte length in record %1 of %2").arg(record + 1).arg(count);
    return QStringLiteral("cut off in record %1 of %2").arg(record + 1).arg(count);
}

// Empty when the stream held one whole table, else what is wrong with it.
template <typename Key>
QString readTable(QFile &file, int *place, QMap<Key, QString> *records)
{
    QDataStream in(&file);
    qint32 storedPlace = 0;
    quint32 count = 0;
    in >> storedPlace >> count;
    // The header takes 8 bytes, so a file of 1 to 7 bytes is reported as cut off and one of 0
    // bytes as empty.
    if (in.status() != QDataStream::Ok)
        return file.size() == 0 ? QStringLiteral("empty") : QStringLiteral("cut off in its header");
    // The count is not trusted for anything but the loop: a damaged one ends at the file's end.
    QMap<Key, QString> table;
    // A record is a 4-byte key, a 4-byte length and UTF-16 text: with 1:05 as text it takes 4 + 4
    // + 8 = 16 bytes, so a file with that one record has 24.
    for (quint32 i = 0; i < count; ++i) {
        Key key {};
        QString text;
        in >> key >> text;
        if (in.status() != QDataStream::Ok)
            return damage(in, i, count);
        table.insert(key, text);
    }
    // Leftover bytes mean that the count and the content disagree. The caller's place and table
    // are set only after this check, so a fault leaves them untouched.
    if (!file.atEnd())
        return QStringLiteral("%1 bytes after the last record").arg(file.size() - file.pos());
    *place = storedPlace;
    *records = table;
    return QString();
}

template <typename Key>
ReadStatus readFile(const QString &path, int *place, QMap<Key, QString> *records, CLogger *logger)
{
    // Cleared first, so any status other than Read comes with an empty table.
    records->clear();
    QFile file(path);
    if (!file.exists())
        return ReadStatus::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        StoreFiles::warning(logger, QStringLiteral("Cannot read the memory records file %1: %2").arg(path, file.errorString()));
        return ReadStatus::Unreadable;
    }
    const QString fault = readTable(file, place, records);
    // A read error says nothing of the file's content: it is not damaged, only unknown.
    if (file.error() != QFileDevice::NoError) {
        // The error is tested before the fault, because a failed read also looks like a cut-off
        // file and would get a good file renamed. The table may already be filled by then, hence
        // the second clearing.
        records->clear();
        StoreFiles::warning(logger, QStringLiteral("Reading the memory records file %1 failed: %2").arg(path, file.errorString()));
        return ReadStatus::Unreadable;
    }
    file.close();
    if (fault.isEmpty())
        return ReadStatus::Read;

    // Moving the damaged file keeps its content from being replaced by the next save. If the
    // rename fails, only the message changes; the status is still Refused.
    const QString aside = StoreFiles::freeNameBeside(path, QStringLiteral(".corrupt"));
    const QString outcome = file.rename(aside)
        ? QStringLiteral("renamed to %1").arg(aside)
        : QStringLiteral("could not be renamed to %1 (%2)").arg(aside, file.errorString());
    StoreFiles::warning(logger, QStringLiteral("Memory records file %1 refused (%2): %3; its table starts empty")
                                    .arg(path, fault, outcome));
    return ReadStatus::Refused;
}

template <typename Key>
bool writeFile(const QString &path, int place, const QMap<Key, QString> &records, CLogger *logger)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The types are cast to the widths that readTable expects, so the two functions have to change
    // together.
    out << qint32(place) << quint32(records.size());
    // Records go out from the largest key down: 70, 55, 40. The iterator steps back before use
    // because constEnd() points past the last record, and an empty table skips the loop. Reading
    // sorts them again through the map.
    for (auto it = records.constEnd(); it != records.constBegin();) {
        --it;
        out << it.key() << it.value();
    }
    if (out.status() != QDataStream::Ok) {
        StoreFiles::error(logger, QStringLiteral("Memory records not saved to %1: they could not be serialised").arg(path));
        return false;
    }
    QString why;
    if (AtomicFile::write(path, bytes, &why))
        return true;
    StoreFiles::saveFailed(logger, QStringLiteral("Memory records not saved to %1: %2; the previous file is kept").arg(path, why));
    return false;
}

} // namespace

QString timeResultsPath(const QString &workingDir)
{
    return QDir(workingDir).filePath(QStringLiteral("time_results.memory"));
}

QString movesResultsPath(const QString &workingDir)
{
    // The name is part of the saved data: with another spelling, existing records would count as
    // missing.
    return QDir(workingDir).filePath(QStringLiteral("attemp_results.memory"));
}

ReadStatus read(const QString &path, int *place, QMap<int, QString> *records, CLogger *logger)
{
    return readFile(path, place, records, logger);
}

// Both key types take 4 bytes in the stream, so the layout of the two files is the same.
ReadStatus read(const QString &path, int *place, QMap<unsigned int, QString> *records, CLogger *logger)
{
    return readFile(path, place, records, logger);
}

bool write(const QString &path, int place, const QMap<int, QString> &records, CLogger *logger)
{
    return writeFile(path, place, records, logger);
}

bool write(const QString &path, int place, const QMap<unsigned int, QString> &records, CLogger *logger)
{
    return writeFile(path, place, records, logger);
}

} // namespace MemoryResultsFile
