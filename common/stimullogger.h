#pragma once

#include <QList>
#include <QString>

// The stimuli shown during a recording, kept in memory and appended to a text file beside it.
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

    // Events are held until more than this many are buffered.
    static constexpr int FLUSH_THRESHOLD = 1000;

    StimulLogger() = default;
    ~StimulLogger();
    StimulLogger(const StimulLogger &) = delete;
    StimulLogger &operator=(const StimulLogger &) = delete;

    // Appends the buffered events to the file at path, then frees them (also when the file fails).
    void write();

    // Takes ownership; writes the buffer first when it already holds more than FLUSH_THRESHOLD.
    void addEvent(EventSample *sample);
    void addEvent(int windowId, qint64 time, EventType type, const QList<int> &ids = {});

    // Points the log at the file that belongs beside the recording at recordingPath.
    void setRecordingPath(const QString &recordingPath);

    QList<EventSample *> events;
    QString path = QStringLiteral("unknown.csv");

private:
    void clearEvents();
};
