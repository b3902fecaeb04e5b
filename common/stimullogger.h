#pragma once

#include <QFile>
#include <QList>
#include <QString>

// The stimuli shown during a recording, appended to a text file beside it as they happen.
class StimulLogger
{
public:
    enum EventType {
        RecordingStarted = -1,
        TargetShown = 1,
        CalibrationFlash = 2,
        ScreenFlash = 3,
        SelectionShown = 10,
        RunEnded = 11,
    };

    struct EventSample
    {
        int windowId = -1;
        qint64 time = 0;
        EventType type = RecordingStarted;
        QList<int> ids;
    };

    StimulLogger() = default;
    ~StimulLogger();
    StimulLogger(const StimulLogger &) = delete;
    StimulLogger &operator=(const StimulLogger &) = delete;

    // Appends the event's line to the file at path and flushes it at once: a hang-up, a kill or a
    // crash then costs no shown stimulus. A file that cannot be opened loses the event (logged once).
    void addEvent(const EventSample &sample);
    void addEvent(int windowId, qint64 time, EventType type, const QList<int> &ids = {});

    // Closes the file, creating it with its header when no event reached it yet.
    void write();

    // Points the log at the file that belongs beside the recording at recordingPath.
    void setRecordingPath(const QString &recordingPath);

    QString path = QStringLiteral("unknown.csv");

private:
    // The file at path, open for appending; false when it cannot be.
    bool openFile();

    QFile m_file;
    QString m_failedPath; // the path whose failure was logged, so a broken file is one line, not one per flash
};
