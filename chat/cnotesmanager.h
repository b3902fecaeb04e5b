#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class CLogger;

// The notes of one account, held in memory and kept in "<working dir>/Notes/User_<id>.xml". The file
// is replaced atomically at every change and at closing, so a crash or a full disk never costs more
// than the change under way; a failed save keeps the notes in memory for the next one.
class CNotesManager
{
public:
    // An empty working directory means the process's current directory at each use.
    explicit CNotesManager(const QString &workingDir = QString(), CLogger *logger = nullptr);

    void setWorkingDir(const QString &workingDir) { m_workingDir = workingDir; }
    void setLogger(CLogger *logger) { m_logger = logger; }
    QString workingDir() const;

    // "" when the index is outside the notes (so -1 gives "").
    QString Get(qint64 index) const;
    bool Exists(const QString &text) const;
    int count() const { return int(m_notes.size()); }
    QStringList notes() const { return m_notes; }

    // The changes save the file; false only when that save failed (one log line written, the change
    // kept in memory): the caller then shows "Не удалось сохранить заметки!".
    // The first note equal to oldText becomes newText; without one, newText is appended, even empty.
    bool Replace(const QString &oldText, const QString &newText);
    // Appends unless empty or already present.
    bool Add(const QString &text);
    bool Delete(qint64 index);
    bool Delete(const QString &text);

    // Reads the account's file into the store, once a run: after the first account every further call
    // is ignored. A user id of 0 or below is no account (account 0, web-service emulation, or -1 before
    // a log-in): the notes without an account are read once from their own file, and the store stays
    // open for a real account, which keeps what was typed before it (not that file's notes). False
    // when the file exists but could not be read whole; what came before the fault stays loaded.
    bool Load(qint64 userId);
    // Writes the held account's file, or the file of the notes without an account. A file that exists
    // but could not be read is never replaced: false, with one log line, the notes kept in memory.
    bool Save();

    // Called after every change of the notes held (a note replaced, added, deleted or read), so a
    // screen that shows them can draw them again; one listener, empty for none.
    void setChangeListener(std::function<void()> listener) { m_changed = std::move(listener); }

    qint64 userId() const { return m_userId; }
    QString notesFilePath() const;

    // The note chosen on the notes screen for forwarding; -1 none.
    qint64 noteForForwarding() const { return m_noteForForwarding; }
    void setNoteForForwarding(qint64 index) { m_noteForForwarding = index; }

    // Text files in "<working dir>/SavedNotes" (created when missing), UTF-8, written whole or not at
    // all; `name` is "SavedNotes/<file name>" as the notes screen shows it, set whether or not the
    // file could be written.
    struct TextFileResult
    {
        bool saved = false;
        QString name;
    };
    // "note_yyyy.MM.dd___hh.mm.ss.txt" holding the note exactly.
    TextFileResult SaveNoteToFile(const QString &note, const QDateTime &at = QDateTime::currentDateTime()) const;
    // "all_notes_yyyy.MM.dd___hh.mm.ss.txt" holding every note, each followed by "\n\n".
    TextFileResult SaveAllNotesToFile(const QDateTime &at = QDateTime::currentDateTime()) const;

private:
    // Saves a change and tells the listener.
    bool changed();
    bool readFile(const QString &path);
    bool keepBrokenFileAside(const QString &path);
    TextFileResult saveTextFile(const QString &prefix, const QString &text, const QDateTime &at) const;

    QString m_workingDir;
    CLogger *m_logger = nullptr;
    qint64 m_userId = 0;
    qint64 m_noteForForwarding = -1;
    QStringList m_notes;
    // The account's file stopped at an XML error: it is copied aside before the first save replaces it.
    bool m_brokenFilePending = false;
    // The file could not be opened or read (not damaged): what it holds is unknown, so no save replaces it.
    bool m_unreadableFile = false;
    bool m_noAccountRead = false;
    QStringList m_noAccountNotes; // read from the file without an account

    std::function<void()> m_changed;
};
