/*
 * Turns a stimulus log's text into event samples, one per non-empty line after the header, in file
 * order. Fields are split at semicolons, and the event type decides which of them go into the ids.
 */
#include "stimullogreader.h"

#include <QFile>

QList<StimulLogger::EventSample> readStimulLog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || lines.takeFirst() != "time; type; yes/no; cells id; win id")
        return {};
    QList<StimulLogger::EventSample> events;
    for (const QByteArray &line : qAsConst(lines)) {
        // A newline at the end of the file leaves an empty last piece after the split, which is no
        // event.
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(';');
        StimulLogger::EventSample event;
        event.time = fields.value(0).trimmed().toLongLong();
        event.type = StimulLogger::EventType(fields.value(1).trimmed().toInt());
        event.windowId = fields.last().trimmed().toInt(); // a recording start has no cells field
        const bool flashLike = event.type == StimulLogger::CalibrationFlash || event.type == StimulLogger::ScreenFlash
                               || event.type == StimulLogger::SelectionShown;
        // The yes/no value goes in first, so an event's cells start at index 1 of its ids.
        if (flashLike)
            event.ids << fields.value(2).trimmed().toInt();
        // Field 3 holds cells just when the line has five fields; with four, it is already the
        // window id.
        if ((flashLike || event.type == StimulLogger::TargetShown) && fields.size() == 5) {
            for (const QByteArray &id : fields.value(3).split(',')) {
                if (!id.trimmed().isEmpty())
                    event.ids << id.trimmed().toInt();
            }
        }
        events << event;
    }
    return events;
}
