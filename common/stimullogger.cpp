#include "stimullogger.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QtDebug>

namespace {

QString joinedIds(const QList<int> &ids, int from)
{
    QStringList parts;
    for (int i = from; i < ids.size(); ++i)
        parts << QString::number(ids.at(i));
    return parts.join(QStringLiteral(", "));
}

// The yes/no and cells fields of one event.
QString idFields(const StimulLogger::EventSample &sample)
{
    const QList<int> &ids = sample.ids;
    const QString first = ids.isEmpty() ? QString() : QString::number(ids.first());
    switch (sample.type) {
    case StimulLogger::TargetShown:
        return QStringLiteral("0; ") + first;
    case StimulLogger::CalibrationFlash:
    case StimulLogger::ScreenFlash:
    case StimulLogger::SelectionShown:
        return first + QStringLiteral("; ") + joinedIds(ids, 1);
    case StimulLogger::RunEnded:
        return QStringLiteral("0; 0");
    default:
        return QString();
    }
}

} // namespace

StimulLogger::~StimulLogger()
{
    clearEvents();
}

void StimulLogger::clearEvents()
{
    qDeleteAll(events);
    events.clear();
}

void StimulLogger::write()
{
    QFile file(path);
    const bool isNew = !file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qWarning("StimulLogger: cannot open %s: %s; %d events lost", qPrintable(path),
                 qPrintable(file.errorString()), int(events.size()));
        clearEvents();
        return;
    }
    QTextStream out(&file);
    if (isNew)
        out << "time; type; yes/no; cells id; win id\n";
    for (const EventSample *sample : qAsConst(events)) {
        if (!sample)
            continue;
        out << sample->time << "; " << int(sample->type) << "; " << idFields(*sample) << "; "
            << sample->windowId << "\n";
        out.flush();
    }
    out.flush();
    if (file.error() != QFileDevice::NoError)
        qWarning("StimulLogger: writing %s failed: %s", qPrintable(path), qPrintable(file.errorString()));
    clearEvents();
    file.close();
}

void StimulLogger::addEvent(EventSample *sample)
{
    if (events.size() > FLUSH_THRESHOLD)
        write();
    events.append(sample);
}

void StimulLogger::addEvent(int windowId, qint64 time, EventType type, const QList<int> &ids)
{
    EventSample *sample = new EventSample;
    sample->windowId = windowId;
    sample->time = time;
    sample->type = type;
    sample->ids = ids;
    addEvent(sample);
}

void StimulLogger::setRecordingPath(const QString &recordingPath)
{
    QString base = recordingPath;
    if (base.endsWith(QLatin1String(".bdf")))
        base.chop(4);
    path = base + QStringLiteral("_info.csv");
}
