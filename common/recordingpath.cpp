/*
 * Turns a login, a respondent and a time into a free recording path. Both names pass through
 * safeComponent before they join the path, and the cleaned respondent serves as folder and as file
 * prefix. The folders are created on disk, the recording is not, so calling again before it exists
 * gives the same path.
 */
#include "recordingpath.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

QString RecordingPath::safeComponent(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("unknown");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const bool unsafe = c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20
                            || c.category() == QChar::Other_Control;
        out += unsafe ? QLatin1Char('_') : c;
    }
    // Runs after the separators are replaced: "../x" is ".._x" by now and ends as "__x".
    out.replace(QLatin1String(".."), QLatin1String("_"));
    // A lone "." would put the next folder one level up, among the logins.
    if (out == QLatin1String("."))
        out = QStringLiteral("_");
    return out;
}

QString RecordingPath::build(const QString &workingDir, const QString &login, const QString &respondent,
                             const QDateTime &dateTime)
{
    const QString name = safeComponent(respondent);
    const QString folder = QDir(workingDir).absolutePath() + QStringLiteral("/Saved/") + safeComponent(login)
                           + QLatin1Char('/') + name + QLatin1Char('/')
                           + dateTime.toString(QStringLiteral("MM_dd_yyyy"));
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        qWarning("RecordingPath: cannot create the folder %s", qPrintable(folder));
        return QString();
    }
    const QString stem = folder + QLatin1Char('/') + name + QLatin1Char('_')
                         + dateTime.toString(QStringLiteral("hh_mm_ss"));
    for (int n = 1; n <= MAX_SUFFIX; ++n) {
        // The first try has no number: with 10_15_30 taken, the next is 10_15_30_2. A leftover
        // stimulus log alone also uses up a name.
        const QString base = n == 1 ? stem : stem + QStringLiteral("_%1").arg(n);
        const QString path = base + QStringLiteral(".bdf");
        if (!QFileInfo::exists(path) && !QFileInfo::exists(base + QStringLiteral("_info.csv")))
            return path;
    }
    qWarning("RecordingPath: no free recording name for %s", qPrintable(stem));
    return QString();
}
