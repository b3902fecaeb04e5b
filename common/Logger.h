#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdarg>

class QThread;

// Log writer of a program. Callers on any thread format a line; the writing happens on the logger's
// own thread, so a caller never waits for the disk. One file per date of opening, a banner per opening.
// Lifetime: the logger must outlive every caller's last call; a call that overlaps the destructor is dropped.
class CLogger : public QObject
{
    Q_OBJECT
public:
    enum Level : unsigned { LevelPrint = 1, LevelWarning = 2, LevelError = 4, LevelDump = 8 };

    CLogger();
    ~CLogger() override;

    bool Open(const QString &folder, const QString &fileName, const unsigned &mask);
    bool Open(const QString &folder, const unsigned &mask);
    bool Open(const unsigned &mask);
    bool Reopen();
    void Close();

    void Print(const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);
    void Warning(const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);
    void Error(const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);
    void ForcePrint(const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);
    void Dump(QByteArray data, const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(3, 4);
    void Dump(QByteArray data);

    // Already formatted text; for callers that build their lines themselves.
    void PrintText(const QString &text) { emitLine(LevelPrint, nullptr, text); }
    void WarningText(const QString &text) { emitLine(LevelWarning, "***WARNING!!! ", text); }
    void ErrorText(const QString &text) { emitLine(LevelError, "***ERROR!!! ", text); }

    bool isOpen() const { return m_open.load(); }
    QString fileName() const { return m_fileName; }
    QString folder() const { return m_folder; }

    // The text of one hex dump, without time prefix: 16 bytes a line.
    static QByteArray hexDump(const QByteArray &data);

signals:
    void logMessage(QString message);
    void logDump(QByteArray array, QString message);
    void finished();
    void TerminateThread();

private slots:
    void onLogMessage(QString message);
    void onLogDump(QByteArray array, QString message);
    void process();
    void onTerminateThread();

private:
    // Counts an output operation in progress, so that the destructor can wait for it; `admitted` is
    // false once the destructor has begun, and the operation then drops its line.
    class Call
    {
    public:
        explicit Call(CLogger &logger);
        ~Call();
        Call(const Call &) = delete;
        Call &operator=(const Call &) = delete;
        bool admitted() const { return m_admitted; }

    private:
        CLogger &m_logger;
        bool m_admitted;
    };

    // level 0 means "whatever the mask".
    void emitLine(unsigned level, const char *prefix, const QString &text);
    void vemit(unsigned level, const char *prefix, const char *format, va_list args);
    void writeWithTime(const QByteArray &text);

    QString m_folder;
    QString m_fileName;
    unsigned m_savedMask = 0;
    QFile m_file;
    std::atomic<bool> m_stopped{true};
    QThread *m_thread = nullptr;
    std::atomic<unsigned> m_mask{15};
    // Mirrors m_file.isOpen() for the callers' threads.
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_destroying{false};
    std::atomic<int> m_calls{0};
};
