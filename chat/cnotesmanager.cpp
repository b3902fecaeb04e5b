#include "cnotesmanager.h"

#include "atomicfile.h"
#include "storefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString kNotesFolder = QStringLiteral("Notes");
const QString kSavedNotesFolder = QStringLiteral("SavedNotes");
const QString kBrokenSuffix = QStringLiteral(".broken");
// The notes typed without an account (account 0, web-service emulation).
const QString kNoAccountName = QStringLiteral("User_none");

} // namespace

CNotesManager::CNotesManager(const QString &workingDir, CLogger *logger)
    : m_workingDir(workingDir), m_logger(logger)
{
}

QString CNotesManager::workingDir() const
{
    return m_workingDir.isEmpty() ? QDir::currentPath() : m_workingDir;
}

QString CNotesManager::notesFilePath() const
{
    const QString name = m_userId > 0 ? QStringLiteral("User_") + QString::number(m_userId) : kNoAccountName;
    return QDir(workingDir()).filePath(kNotesFolder + QLatin1Char('/') + name + QStringLiteral(".xml"));
}

QString CNotesManager::Get(qint64 index) const
{
    return index >= 0 && index < m_notes.size() ? m_notes.at(int(index)) : QString();
}

bool CNotesManager::Exists(const QString &text) const
{
    return m_notes.contains(text);
}

bool CNotesManager::Replace(const QString &oldText, const QString &newText)
{
    const int at = m_notes.indexOf(oldText);
    if (at >= 0)
        m_notes[at] = newText;
    else
        m_notes.append(newText);
    return changed();
}

bool CNotesManager::Add(const QString &text)
{
    if (text.isEmpty() || m_notes.contains(text))
        return true;
    m_notes.append(text);
    return changed();
}

bool CNotesManager::Delete(qint64 index)
{
    if (index < 0 || index >= m_notes.size())
        return true;
    m_notes.removeAt(int(index));
    // The note chosen for forwarding stays the same note; a deleted one is chosen no more.
    if (m_noteForForwarding == index)
        m_noteForForwarding = -1;
    else if (m_noteForForwarding > index)
        --m_noteForForwarding;
    return changed();
}

bool CNotesManager::Delete(const QString &text)
{
    const int at = m_notes.indexOf(text);
    return at >= 0 ? Delete(at) : true;
}

bool CNotesManager::changed()
{
    const bool saved = Save();
    if (m_changed)
        m_changed();
    return saved;
}

bool CNotesManager::Load(qint64 userId)
{
    if (m_userId > 0) {
        if (userId != m_userId)
            StoreFiles::warning(m_logger, QStringLiteral("Notes of user %1 stay loaded; the notes of user %2 are not read")
                                              .arg(m_userId)
                                              .arg(userId));
        return true;
    }
    if (userId <= 0) {
        if (m_noAccountRead)
            return true;
        m_noAccountRead = true;
        const int before = int(m_notes.size());
        const bool read = readFile(notesFilePath());
        m_noAccountNotes = m_notes.mid(before);
        return read;
    }
    m_userId = userId;
    // The notes of the file without an account stay in that file, never in an account's; what was
    // typed in this run before the account goes with the account.
    for (const QString &note : qAsConst(m_noAccountNotes))
        m_notes.removeOne(note);
    m_noAccountNotes.clear();
    m_unreadableFile = false;
    m_brokenFilePending = false;
    return readFile(notesFilePath());
}

bool CNotesManager::readFile(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        StoreFiles::print(m_logger, QStringLiteral("No notes file %1 yet").arg(path));
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_unreadableFile = true;
        StoreFiles::warning(m_logger, QStringLiteral("Cannot read the notes file %1: %2; it is not saved over")
                                          .arg(path, file.errorString()));
        return false;
    }
    QXmlStreamReader xml(&file);
    int read = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // `data` carries only a version, which no reader needs yet.
        if (xml.name() != QLatin1String("note"))
            continue;
        const QString text = xml.attributes().value(QLatin1String("text")).toString();
        if (!text.isEmpty()) {
            m_notes.append(text);
            ++read;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        m_unreadableFile = true;
        StoreFiles::warning(m_logger, QStringLiteral("Reading the notes file %1 failed: %2; %3 notes read, it is not "
                                                     "saved over")
                                          .arg(path, file.errorString(), QString::number(read)));
        return false;
    }
    if (xml.hasError()) {
        m_brokenFilePending = true;
        // One pass over the arguments, so that a "%2" in a path stays as it is.
        StoreFiles::warning(m_logger, QStringLiteral("Notes file %1: XML error at line %2, column %3: %4; %5 notes before it "
                                                     "are loaded, the file is kept aside at the next save")
                                          .arg(path, QString::number(xml.lineNumber()),
                                               QString::number(xml.columnNumber()), xml.errorString(),
                                               QString::number(read)));
        return false;
    }
    StoreFiles::print(m_logger, QStringLiteral("%1 notes loaded from %2").arg(QString::number(read), path));
    if (read > 0 && m_changed)
        m_changed();
    return true;
}

bool CNotesManager::keepBrokenFileAside(const QString &path)
{
    QFile file(path);
    const QString aside = StoreFiles::freeNameBeside(path, kBrokenSuffix);
    const QString failure = QStringLiteral("Notes not saved: the broken notes file %1 could not be kept as %2: %3");
    if (!file.open(QIODevice::ReadOnly)) {
        StoreFiles::error(m_logger, failure.arg(path, aside, file.errorString()));
        return false;
    }
    QString why;
    if (AtomicFile::write(aside, file.readAll(), &why))
        return true;
    StoreFiles::saveFailed(m_logger, failure.arg(path, aside, why));
    return false;
}

bool CNotesManager::Save()
{
    // The file without an account is read before it is first replaced, so no earlier note is lost.
    if (m_userId <= 0 && !m_noAccountRead)
        Load(0);
    const QString path = notesFilePath();
    if (m_userId <= 0 && m_notes.isEmpty() && !QFileInfo::exists(path))
        return true;
    // Once the unreadable file is gone there is nothing left to lose.
    if (m_unreadableFile && !QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        m_unreadableFile = false;
    if (m_unreadableFile) {
        StoreFiles::error(m_logger, QStringLiteral("Notes not saved: the notes file %1 could not be read, so it is "
                                                   "not replaced; %2 notes are kept in memory")
                                        .arg(path, QString::number(m_notes.size())));
        return false;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        StoreFiles::error(m_logger, QStringLiteral("Notes not saved: cannot create the folder of %1").arg(path));
        return false;
    }
    if (m_brokenFilePending && QFileInfo::exists(path)) {
        if (!keepBrokenFileAside(path))
            return false;
    }
    m_brokenFilePending = false;

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("data"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("0"));
    for (const QString &note : qAsConst(m_notes)) {
        if (note.isEmpty())
            continue;
        xml.writeEmptyElement(QStringLiteral("note"));
        xml.writeAttribute(QStringLiteral("text"), note);
    }
    xml.writeEndElement();
    xml.writeEndDocument();

    QString why;
    if (!AtomicFile::write(path, bytes, &why)) {
        StoreFiles::saveFailed(m_logger, QStringLiteral("Notes not saved to %1: %2").arg(path, why));
        return false;
    }
    return true;
}

CNotesManager::TextFileResult CNotesManager::SaveNoteToFile(const QString &note, const QDateTime &at) const
{
    return saveTextFile(QStringLiteral("note_"), note, at);
}

CNotesManager::TextFileResult CNotesManager::SaveAllNotesToFile(const QDateTime &at) const
{
    QString text;
    for (const QString &note : m_notes)
        text += note + QStringLiteral("\n\n");
    return saveTextFile(QStringLiteral("all_notes_"), text, at);
}

CNotesManager::TextFileResult CNotesManager::saveTextFile(const QString &prefix, const QString &text,
                                                          const QDateTime &at) const
{
    TextFileResult result;
    const QString fileName = prefix + at.toString(QStringLiteral("yyyy.MM.dd___hh.mm.ss")) + QStringLiteral(".txt");
    result.name = kSavedNotesFolder + QLatin1Char('/') + fileName;
    const QString folder = QDir(workingDir()).filePath(kSavedNotesFolder);
    const QString path = QDir(folder).filePath(fileName);
    if (!QDir().mkpath(folder)) {
        StoreFiles::error(m_logger, QStringLiteral("Notes not saved to the text file %1: cannot create its folder").arg(path));
        return result;
    }
    QString why;
    result.saved = AtomicFile::write(path, text.toUtf8(), &why);
    if (!result.saved)
        StoreFiles::saveFailed(m_logger, QStringLiteral("Notes not saved to the text file %1: %2").arg(path, why));
    return result;
}
