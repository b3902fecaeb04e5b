/*
 * Turns each stimulus event into one line of semicolon-separated text and appends it to the file
 * named by path. Both addEvent overloads end in the one taking a sample, which goes through
 * openFile, so the first event opens the file and a changed path swaps it. The file stays open
 * between events until write closes it; a later event reopens it for appending.
 */
#include "stimullogger.h"

#include <QStringList>
#include <QtDebug>

namespace {

// Lists the ids from index from on: {7, 3, 4} with from 1 gives 3, 4, and a shorter list gives
// nothing.
QByteArray joinedIds(const QList<int> &ids, int from)
{
    QByteArray parts;
    for (int i = from; i < ids.size(); ++i) {
        if (i > from)
            parts += ", ";
        parts += QByteArray::number(ids.at(i));
    }
    return parts;
}

// The yes/no and cells fields of one event.
QByteArray idFields(const StimulLogger::EventSample &sample)
{
    const QList<int> &ids = sample.ids;
    const QByteArray first = ids.isEmpty() ? QByteArray() : QByteArray::number(ids.first());
    switch (sample.type) {
    case StimulLogger::TargetShown:
        return "0; " + first;
    case StimulLogger::CalibrationFlash:
    case StimulLogger::ScreenFlash:
    case StimulLogger::SelectionShown:
        return first + "; " + joinedIds(ids, 1);
    case StimulLogger::RunEnded:
        return "0; 0";
    default:
        return QByteArray();
    }
}

} // namespace

StimulLogger::~StimulLogger()
{
    m_file.close();
}

bool StimulLogger::openFile()
{
    if (m_file.isOpen() && m_file.fileName() == path)
        return true;
    m_file.close();
    m_file.setFileName(path);
    // Asked before opening, because opening creates the file and only a new one gets the header.
    const bool isNew = !m_file.exists();
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (m_failedPath != path)
            qWarning("StimulLogger: cannot open %s: %s; its events are lost", qPrintable(path),
                     qPrintable(m_file.errorString()));
        m_failedPath = path;
        return false;
    }
    if (isNew && m_file.write("time; type; yes/no; cells id; win id\n") < 0)
        qWarning("StimulLogger: writing %s failed: %s", qPrintable(path), qPrintable(m_file.errorString()));
    return true;
}

void StimulLogger::addEvent(const EventSample &sample)
{
    if (!openFile())
        return;
    // A ScreenFlash at 500 in window 2 with ids {1, 12, 13} becomes 500; 3; 1; 12, 13; 2.
    const QByteArray line = QByteArray::number(sample.time) + "; " + QByteArray::number(int(sample.type)) + "; "
                            + idFields(sample) + "; " + QByteArray::number(sample.windowId) + "\n";
    if (m_file.write(line) != line.size() || !m_file.flush()) {
        if (m_failedPath != path)
            qWarning("StimulLogger: writing %s failed: %s", qPrintable(path), qPrintable(m_file.errorString()));
        m_failedPath = path;
    }
}

void StimulLogger::addEvent(int windowId, qint64 time, EventType type, const QList<int> &ids)
{
    EventSample sample;
    sample.windowId = windowId;
    sample.time = time;
    sample.type = type;
    sample.ids = ids;
    addEvent(sample);
}

void StimulLogger::write()
{
    if (openFile())
        m_file.flush();
    m_file.close();
}

// run.bdf gives run_info.csv; a file already open is left alone until openFile next compares the
// names.
void StimulLogger::setRecordingPath(const QString &recordingPath)
{
    QString base = recordingPath;
    if (base.endsWith(QLatin1String(".bdf")))
        base.chop(4);
    path = base + QStringLiteral("_info.csv");
}
