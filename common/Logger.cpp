/*
 * Carries log lines from the callers' threads to one writer thread through Qt's event queue. The
 * output methods filter by mask, format on the caller's thread and emit a signal; since the logger
 * object lives on m_thread, the connected slot runs there and writes the file. Open prepares the
 * file and starts the thread; Close queues a stop request and waits for the thread to end. Both
 * sides share only atomic flags and counters, so m_file must be touched by Open or the destructor
 * only while the writer thread is not running.
 */
#include "Logger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QThread>

CLogger::CLogger()
    : m_thread(new QThread)
{
    // Makes the automatic connections below queued for callers on other threads, so their slots
    // run on the writer thread.
    moveToThread(m_thread);
    connect(m_thread, &QThread::started, this, &CLogger::process);
    // The owner's thread is blocked in Close while the writer ends, so the ending must not go through it.
    connect(this, &CLogger::finished, m_thread, &QThread::quit, Qt::DirectConnection);
    connect(this, &CLogger::TerminateThread, this, &CLogger::onTerminateThread);
    connect(this, &CLogger::logMessage, this, &CLogger::onLogMessage);
    connect(this, &CLogger::logDump, this, &CLogger::onLogDump);
}

CLogger::~CLogger()
{
    // No new line is let in from here; one already on its way to the queue finishes first.
    m_destroying = true;
    // Waits out the calls already admitted; after this loop none of them can still emit a line.
    while (m_calls.load() != 0)
        QThread::yieldCurrentThread();
    disconnect(this, &CLogger::logMessage, this, &CLogger::onLogMessage);
    disconnect(this, &CLogger::logDump, this, &CLogger::onLogDump);
    Close();
    // Deleted here: when the program is ending no event loop may be left to run a deferred deletion.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    if (m_file.isOpen())
        m_file.close();
}

CLogger::Call::Call(CLogger &logger)
    : m_logger(logger)
{
    // Counted before the check: the destructor either sees this call or this call sees it.
    m_logger.m_calls.fetch_add(1);
    m_admitted = !m_logger.m_destroying.load();
}

CLogger::Call::~Call()
{
    m_logger.m_calls.fetch_sub(1);
}

bool CLogger::Open(const QString &folder, const QString &fileName, const unsigned &mask)
{
    // The writer thread must have ended before m_file is touched here; a failure further down
    // therefore leaves the log closed.
    Close();
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        return false;
    m_file.setFileName(folder + QLatin1Char('/') + fileName);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    // Cleared only now: a failed open must not leave a stop request for the next log.
    m_stopped = false;
    // Remembered only after a successful open, so Reopen goes back to the last file that could be
    // opened.
    m_folder = folder;
    m_fileName = fileName;
    m_savedMask = mask;

    const QByteArray rule(40, '/');
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    m_file.write(rule + "\n new session: " + now.toUtf8() + "\n" + rule + "\n");
    m_file.flush();

    m_mask = mask;
    // Lines that reached a closed log must not turn up in this session.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    // Lines emitted from here on wait in the queue until the thread runs process.
    m_open = true;
    m_thread->start(QThread::InheritPriority);
    return true;
}

bool CLogger::Open(const QString &folder, const unsigned &mask)
{
    return Open(folder, QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".log"), mask);
}

bool CLogger::Open(const unsigned &mask)
{
    return Open(QCoreApplication::applicationDirPath(), mask);
}

bool CLogger::Reopen()
{
    if (m_folder.isEmpty() || m_fileName.isEmpty())
        return false;
    // The stored name is used as it is, so a reopen on a later day goes on with the earlier day's
    // file.
    const QString folder = m_folder;
    const QString name = m_fileName;
    return Open(folder, name, m_savedMask);
}

void CLogger::Close()
{
    // m_stopped starts out true, so closing a log that was not opened does nothing.
    if (m_stopped)
        return;
    m_open = false;
    // Queued behind the lines posted so far, which are therefore written before the file is
    // closed.
    emit TerminateThread();
    m_thread->wait();
}

void CLogger::emitLine(unsigned level, const char *prefix, const QString &text)
{
    const Call call(*this);
    // With mask 6, warnings (2) and errors (4) pass and prints (1) are dropped; level 0 skips the
    // mask test but still needs an open log.
    if (!call.admitted() || !m_open || (level != 0 && !(m_mask & level)))
        return;
    emit logMessage(prefix ? QLatin1String(prefix) + text : text);
}

void CLogger::vemit(unsigned level, const char *prefix, const char *format, va_list args)
{
    const Call call(*this);
    // Tested before formatting, so that a masked line costs no formatting; emitLine tests again
    // because PrintText and its like call it directly.
    if (!call.admitted() || !m_open || (level != 0 && !(m_mask & level)))
        return;
    emitLine(level, prefix, QString::vasprintf(format, args));
}

void CLogger::Print(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vemit(LevelPrint, nullptr, format, args);
    va_end(args);
}

void CLogger::Warning(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vemit(LevelWarning, "***WARNING!!! ", format, args);
    va_end(args);
}

void CLogger::Error(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vemit(LevelError, "***ERROR!!! ", format, args);
    va_end(args);
}

void CLogger::ForcePrint(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vemit(0, nullptr, format, args);
    va_end(args);
}

void CLogger::Dump(QByteArray data, const char *format, ...)
{
    const Call call(*this);
    if (!call.admitted() || !m_open || !(m_mask & LevelDump))
        return;
    va_list args;
    va_start(args, format);
    const QString header = QString::vasprintf(format, args);
    va_end(args);
    // Only the header is formatted on the caller's thread; the hex text is built by the writer.
    emit logDump(data, header);
}

void CLogger::Dump(QByteArray data)
{
    const Call call(*this);
    if (!call.admitted() || !m_open || !(m_mask & LevelDump))
        return;
    emit logDump(data, QString());
}

QByteArray CLogger::hexDump(const QByteArray &data)
{
    QByteArray out;
    for (int offset = 0; offset < data.size(); offset += 16) {
        // For 18 bytes the second line starts at 0010 with count 2: two hex pairs, fourteen "-- "
        // fillers, then two characters.
        const int count = qMin(16, data.size() - offset);
        out += QString::asprintf("%04X: ", unsigned(offset)).toLatin1();
        for (int i = 0; i < 16; ++i)
            out += i < count ? QString::asprintf("%02X ", unsigned(quint8(data.at(offset + i)))).toLatin1() : QByteArray("-- ");
        out += ": ";
        for (int i = 0; i < count; ++i) {
            const char c = data.at(offset + i);
            out += (c >= 0x20 && c <= 0x7E) ? c : '.';
        }
        out += '\n';
    }
    return out;
}

void CLogger::writeWithTime(const QByteArray &text)
{
    // The time is that of writing, later than the call by the wait in the queue.
    m_file.write(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz ")).toUtf8() + text);
}

void CLogger::onLogMessage(QString message)
{
    // A line posted behind the stop request can arrive after the file was closed; it is dropped
    // here.
    if (!m_file.isOpen())
        return;
    // No line end is added, so the caller's text must bring its own.
    writeWithTime(message.toUtf8());
    m_file.flush();
}

void CLogger::onLogDump(QByteArray array, QString message)
{
    if (!m_file.isOpen())
        return;
    if (!message.isEmpty())
        writeWithTime(message.toUtf8() + '\n');
    m_file.write(hexDump(array));
    m_file.flush();
}

void CLogger::process()
{
    // Only onTerminateThread, delivered by sendPostedEvents below, ends this loop; lines gather
    // during each sleep and are then written in posting order.
    while (!m_stopped) {
        QThread::msleep(10);
        QCoreApplication::sendPostedEvents(this);
    }
    emit finished();
}

void CLogger::onTerminateThread()
{
    m_stopped = true;
    m_open = false;
    m_file.close();
}
