/*
 * Writes a stream recording as a patched header followed by the payloads as they came. Start
 * creates the file, Append adds one record and refreshes the count in the header, and End closes
 * it; a failing Append closes the file itself. m_recordedBytes marks the end of the last whole
 * record: writing resumes there after each count update, and Abandon cuts the file back to it.
 */
#include "vesk8recording.h"

#include "baseeegdevice.h"

#include <QDateTime>
#include <QDebug>

#include <cerrno>
#include <cstring>

#include <unistd.h>

QByteArray Vesk8Recording::HeaderField(const QString &text, int width)
{
    // Strict readers refuse a header with bytes outside printable ASCII, so Latin-1 letters go too.
    const QString fixed = BaseEegDevice::FixEdfString(text, width);
    // Starts as all "?" and takes over only printable characters, one byte each, so the field is
    // as many bytes wide as the text has characters.
    QByteArray out(fixed.size(), '?');
    for (int i = 0; i < fixed.size(); ++i) {
        const ushort u = fixed.at(i).unicode();
        if (u >= 0x20 && u <= 0x7E)
            out[i] = char(u);
    }
    return out;
}

bool Vesk8Recording::Start(const QString &path, const QByteArray &header, const QString &patient,
                           const QString &identification, const QStringList &labels)
{
    m_file.setFileName(path);
    // Unbuffered, so that a failing write shows at once.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        qDebug() << "Vesk8Device::StartRecord: cannot create" << path << m_file.errorString();
        return false;
    }

    // Works on a copy of the header. Each put swaps width bytes for a field of that width, so
    // later offsets stay right; the third label, for example, goes to 256 + 16 * 2 = 288.
    QByteArray patched = header;
    auto put = [&patched](int offset, const QString &text, int width) {
        patched.replace(offset, width, HeaderField(text, width));
    };
    // Read once, so that date and time cannot fall on different sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    put(8, patient, 80);
    put(88, identification, 80);
    put(192, QStringLiteral("24BIT"), 44);
    put(168, now.toString(QStringLiteral("dd.MM.yy")), 8);
    put(176, now.toString(QStringLiteral("hh.mm.ss")), 8);
    for (int i = 0; i < labels.size(); ++i)
        put(LABELS_OFFSET + LABEL_WIDTH * i, labels.at(i), LABEL_WIDTH);
    // The count is kept true from the start, so the file is whole at every moment.
    put(RECORD_COUNT_OFFSET, QStringLiteral("0"), RECORD_COUNT_WIDTH);

    m_recordsWritten = 0;
    if (m_file.write(patched) != patched.size()) {
        qDebug() << "Vesk8Device::StartRecord: writing the header of" << path << "failed:" << m_file.errorString();
        m_file.close();
        m_file.remove(); // created just now, holds nothing
        return false;
    }
    m_recordedBytes = patched.size();
    m_syncClock.start();
    return true;
}

bool Vesk8Recording::Append(const unsigned char *payload, int size)
{
    if (m_file.write(reinterpret_cast<const char *>(payload), size) != size) {
        Abandon(QStringLiteral("writing a record failed:"));
        return false;
    }
    // Raised only after the payload is written, so the header does not promise a record that is
    // not there.
    ++m_recordsWritten;
    m_recordedBytes += size;
    if (!WriteRecordCount()) {
        Abandon(QStringLiteral("writing the record count failed:"));
        return false;
    }
    if (m_syncClock.hasExpired(SYNC_INTERVAL_MS))
        Sync();
    return true;
}

void Vesk8Recording::End()
{
    // Also the way out after a failed Append, which has already closed the file.
    if (!m_file.isOpen())
        return;
    if (!WriteRecordCount())
        qDebug() << "Vesk8Device::EndRecording: writing the record count of" << m_file.fileName()
                 << "failed:" << m_file.errorString();
    Sync();
    m_file.close();
}

bool Vesk8Recording::WriteRecordCount()
{
    const QByteArray field = HeaderField(QString::number(m_recordsWritten), RECORD_COUNT_WIDTH);
    // After the third record this puts "3", padded to eight bytes, at offset 236. The last seek is
    // needed because Append writes at the current position.
    return m_file.seek(RECORD_COUNT_OFFSET) && m_file.write(field) == field.size() && m_file.seek(m_recordedBytes);
}

void Vesk8Recording::Abandon(const QString &why)
{
    // Logged before the resize, which could replace the error text of the failure that led here.
    qDebug().noquote() << "Vesk8Device: recording" << m_file.fileName() << "ended after" << m_recordsWritten
                       << "records:" << why << m_file.errorString();
    if (!m_file.resize(m_recordedBytes) || !WriteRecordCount())
        qDebug().noquote() << "Vesk8Device: the header of" << m_file.fileName()
                           << "may not match its records:" << m_file.errorString();
    m_file.close();
}

void Vesk8Recording::Sync()
{
    // Restarted even if the flush fails, so a failing disk is tried once per interval and not
    // after every record.
    m_syncClock.restart();
    if (::fdatasync(m_file.handle()) != 0)
        qDebug() << "Vesk8Device: flushing" << m_file.fileName() << "to disk failed:" << std::strerror(errno);
}
