#include "programlog.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include "xvfbtools.h"

ProgramLog::ProgramLog(const QString &programDir)
    : m_path(programDir + QStringLiteral("/logs/") + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"))
             + QStringLiteral(".log"))
    , m_offset(QFileInfo(m_path).size())
{
}

QString ProgramLog::text() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    file.seek(m_offset);
    return QString::fromUtf8(file.readAll());
}

bool ProgramLog::waitFor(const QString &line, int timeoutMs) const
{
    return ::waitFor([&] { return text().contains(line); }, timeoutMs);
}
