/*
 * Runs the store of notes against real files in a temporary folder that is new for each case, and
 * checks both what it holds in memory and what reaches the disk. Most cases load an account,
 * change the notes, and then read the file through a second store, so that memory cannot hide a
 * lost write. The failure cases block the file with a directory, a mode, a size limit or broken
 * XML, and require that earlier content survives and that the log tells of it. Log lines are
 * counted through a signal spy on a logger opened for chosen levels.
 */
#include "cnotesmanager.h"

#include "Logger.h"
#include "filesizelimit.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <unistd.h>

namespace {

QString fixture(const QString &name)
{
    return testDataFile(QStringLiteral("notes/") + name);
}

// Appends every note, duplicates and empty ones included: Replace appends when no note equals the old text.
void fill(CNotesManager &store, const QStringList &notes)
{
    // Add would skip an empty note or one already present, so the list could not be built as
    // given; the old text here is one that no note equals.
    for (const QString &note : notes)
        store.Replace(QStringLiteral("\x01 no such note"), note);
}

QStringList withoutEmpty(QStringList notes)
{
    // Empty notes live in the store but are not written, so a list expected from the file has to
    // lose them. A null QString equals an empty one, so both kinds go.
    notes.removeAll(QString());
    return notes;
}

// What a later run finds in the account's file.
QStringList notesInFile(const QString &workingDir, qint64 userId)
{
    // Uses a new store, so the answer comes from the disk alone. The result of Load is not
    // checked: a file that cannot be read shows up as a wrong list.
    CNotesManager later(workingDir);
    later.Load(userId);
    return later.notes();
}

} // namespace

class TestCNotesManager : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void getAndExists();
    void storeOperations_data();
    void storeOperations();
    void secondLoadIgnored();
    void noAccount_data();
    void noAccount();
    void forwardingKeepsItsNote();
    void unreadableFileLeftAsItWas_data();
    void unreadableFileLeftAsItWas();
    void roundTripOfHandMadeFile();
    void failedSaveKeepsPreviousFile();
    void failedSaveReportedAndRetried();
    void brokenFileKeptAside_data();
    void brokenFileKeptAside();
    void textFiles();
    void textFileFailure();
    void cyrillicTextIsUtf8UnderCLocale();

private:
    QString notesFile(qint64 userId) const
    {
        // The id goes into the name as it is, so -1 gives "User_-1.xml", a name that noAccount()
        // uses for its stray file.
        return m_dir->filePath(QStringLiteral("Notes/User_%1.xml").arg(userId));
    }
    QStringList notesFolderEntries() const
    {
        // Hidden files and directories are listed too, so a temporary file left behind by a save,
        // or a copy put aside, makes the comparison fail.
        return QDir(m_dir->filePath("Notes")).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QScopedPointer<QTemporaryDir> m_dir;
};

void TestCNotesManager::init()
{
    // Replacing the object deletes the folder of the case before, so no row sees another row's
    // files.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestCNotesManager::getAndExists()
{
    CNotesManager store(m_dir->path());
    // An index outside the list gives an empty string, also while the store is empty and before
    // any Load.
    QCOMPARE(store.Get(0), QString());
    QCOMPARE(store.Get(-1), QString());
    fill(store, {"a", "b"});
    QCOMPARE(store.Get(1), QStringLiteral("b"));
    QCOMPARE(store.Get(2), QString());
    QCOMPARE(store.Get(-1), QString());
    QVERIFY(store.Exists("a"));
    // Notes are compared exactly: another case or a blank at the end makes another note.
    QVERIFY(!store.Exists("A"));
    QVERIFY(!store.Exists("a "));
    QCOMPARE(store.noteForForwarding(), -1);
}

void TestCNotesManager::storeOperations_data()
{
    QTest::addColumn<QStringList>("initial");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("newText");
    // The index has to be qint64, because Delete has one form for an index and one for a text, and
    // the argument's type picks between them.
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QStringList>("expected");

    const QStringList aba{"a", "b", "a"};
    // Only the first "a" changes, and in its own place; the second one stays at the end.
    QTest::newRow("replace the first equal") << aba << "replace" << "a" << "c" << qint64(0) << QStringList{"c", "b", "a"};
    QTest::newRow("replace appends") << aba << "replace" << "x" << "y" << qint64(0) << QStringList{"a", "b", "a", "y"};
    QTest::newRow("replace appends an empty note") << aba << "replace" << "x" << "" << qint64(0) << QStringList{"a", "b", "a", ""};
    QTest::newRow("replace by empty") << aba << "replace" << "b" << "" << qint64(0) << QStringList{"a", "", "a"};
    QTest::newRow("add") << aba << "add" << "c" << "" << qint64(0) << QStringList{"a", "b", "a", "c"};
    // Adding a note that is present, or an empty one, changes nothing and still counts as success,
    // as does an index outside the list in the rows below.
    QTest::newRow("add present") << aba << "add" << "b" << "" << qint64(0) << aba;
    QTest::newRow("add empty") << aba << "add" << "" << "" << qint64(0) << aba;
    QTest::newRow("delete index") << aba << "deleteIndex" << "" << "" << qint64(1) << QStringList{"a", "a"};
    QTest::newRow("delete last index") << aba << "deleteIndex" << "" << "" << qint64(2) << QStringList{"a", "b"};
    QTest::newRow("delete index past the end") << aba << "deleteIndex" << "" << "" << qint64(3) << aba;
    QTest::newRow("delete index -1") << aba << "deleteIndex" << "" << "" << qint64(-1) << aba;
    QTest::newRow("delete text, first only") << aba << "deleteText" << "a" << "" << qint64(0) << QStringList{"b", "a"};
    QTest::newRow("delete text absent") << aba << "deleteText" << "c" << "" << qint64(0) << aba;
}

// Every change reaches the file at once, as a later run would read it.
void TestCNotesManager::storeOperations()
{
    QFETCH(QStringList, initial);
    QFETCH(QString, operation);
    QFETCH(QString, text);
    QFETCH(QString, newText);
    QFETCH(qint64, index);
    QFETCH(QStringList, expected);

    CNotesManager store(m_dir->path());
    // Account 7 has no file yet: a missing file is a successful Load of no notes, unlike one that
    // exists and cannot be read.
    QVERIFY(store.Load(7));
    fill(store, initial);
    QCOMPARE(notesInFile(m_dir->path(), 7), withoutEmpty(initial));

    bool saved = false;
    if (operation == "replace")
        saved = store.Replace(text, newText);
    else if (operation == "add")
        saved = store.Add(text);
    else if (operation == "deleteIndex")
        saved = store.Delete(index);
    else
        saved = store.Delete(text);
    QVERIFY(saved);
    QCOMPARE(store.notes(), expected);
    QCOMPARE(notesInFile(m_dir->path(), 7), withoutEmpty(expected));
    // One file and nothing else: each of the many saves has cleared away whatever it used while
    // writing.
    QCOMPARE(notesFolderEntries(), QStringList{"User_7.xml"});
}

void TestCNotesManager::secondLoadIgnored()
{
    QVERIFY(writeFileBytes(notesFile(7), R"(<data version="0"><note text="seven"/></data>)"));
    // Account 8 has a note of its own, so taking its notes in, or writing over its file, would be
    // noticed.
    QVERIFY(writeFileBytes(notesFile(8), R"(<data version="0"><note text="eight"/></data>)"));

    CLogger logger;
    QVERIFY(logger.Open(m_dir->filePath("log"), QStringLiteral("log.txt"), CLogger::LevelWarning));
    QSignalSpy lines(&logger, &CLogger::logMessage);
    CNotesManager store(m_dir->path(), &logger);
    QVERIFY(store.Load(7));
    QVERIFY(store.Load(7));
    // The ignored Load returns true as well; only the warning tells that the account stayed 7.
    QVERIFY(store.Load(8));
    QCOMPARE(store.notes(), QStringList{"seven"});
    QCOMPARE(store.userId(), 7);
    // Another account's id is worth a line; the same one is not.
    QCOMPARE(lines.size(), 1);
    QVERIFY(store.Add("more"));
    QCOMPARE(notesInFile(m_dir->path(), 7), (QStringList{"seven", "more"}));
    QCOMPARE(notesInFile(m_dir->path(), 8), QStringList{"eight"});
    logger.Close();
}

void TestCNotesManager::noAccount_data()
{
    QTest::addColumn<qint64>("userId");
    QTest::newRow("0") << qint64(0);
    QTest::newRow("-1, before a log-in") << qint64(-1);
}

// Notes without an account are written under their own name and read back by a later run; the
// account that logs in later gets its notes and keeps what was typed before it in the run.
void TestCNotesManager::noAccount()
{
    QFETCH(qint64, userId);
    const QByteArray stray(R"(<data version="0"><note text="stray"/></data>)");
    // A file named after the id 0 or -1 must be neither read nor changed, since both ids mean that
    // there is no account.
    QVERIFY(writeFileBytes(notesFile(userId), stray));
    QVERIFY(writeFileBytes(notesFile(7), R"(<data version="0"><note text="seven"/></data>)"));
    const QString noAccountFile = m_dir->filePath(QStringLiteral("Notes/User_none.xml"));

    {
        CNotesManager store(m_dir->path());
        QVERIFY(store.Load(userId));
        // Loading the same missing account twice must neither fail nor add anything.
        QVERIFY(store.Load(userId));
        QVERIFY(store.notes().isEmpty());
        QVERIFY(store.Add("typed"));
        QVERIFY(QFileInfo::exists(noAccountFile));
    }
    QCOMPARE(notesInFile(m_dir->path(), userId), QStringList{"typed"});
    // Both ids lead to the same file, so a note typed before a log-in is found under 0 as well.
    QCOMPARE(notesInFile(m_dir->path(), 0), QStringList{"typed"});

    CNotesManager store(m_dir->path());
    // A save before any read keeps what the file held.
    QVERIFY(store.Add("second"));
    QCOMPARE(notesInFile(m_dir->path(), userId), (QStringList{"second", "typed"}));
    // The account keeps what was typed in this run, not the notes of the file without an account.
    QVERIFY(store.Load(7));
    QCOMPARE(store.notes(), (QStringList{"second", "seven"}));
    QVERIFY(store.Save());
    QCOMPARE(notesInFile(m_dir->path(), 7), (QStringList{"second", "seven"}));
    QCOMPARE(notesInFile(m_dir->path(), 0), (QStringList{"second", "typed"}));
    QCOMPARE(readFileBytes(notesFile(userId)), stray);
}

// A note deleted while another is chosen for forwarding (a forwarded note leaving with its message)
// does not make the choice name another note.
void TestCNotesManager::forwardingKeepsItsNote()
{
    CNotesManager store(m_dir->path());
    QVERIFY(store.Load(7));
    fill(store, {"A", "B", "C"});
    // B is chosen at index 1. Deleting A moves it to 0, and the choice has to move along.
    store.setNoteForForwarding(1);
    QVERIFY(store.Delete(QStringLiteral("A")));
    QCOMPARE(store.Get(store.noteForForwarding()), QStringLiteral("B"));
    // The list is now B, C, so index 1 is C. It stands behind the chosen note and the choice stays
    // as it is.
    QVERIFY(store.Delete(qint64(1)));
    QCOMPARE(store.Get(store.noteForForwarding()), QStringLiteral("B"));
    // With the chosen note itself gone the choice becomes -1, instead of pointing at whatever
    // takes its place.
    QVERIFY(store.Delete(QStringLiteral("B")));
    QCOMPARE(store.noteForForwarding(), qint64(-1));
}

void TestCNotesManager::unreadableFileLeftAsItWas_data()
{
    QTest::addColumn<bool>("directory");
    QTest::newRow("a directory of that name") << true;
    QTest::newRow("mode 000") << false;
}

// A notes file that exists but cannot be read is never replaced: every change stays in memory and
// each failed save says so.
void TestCNotesManager::unreadableFileLeftAsItWas()
{
    QFETCH(bool, directory);
    const QString path = notesFile(7);
    const QByteArray held(R"(<data version="0"><note text="one"/><note text="two"/><note text="three"/></data>)");
    if (directory) {
        // mkpath makes a directory where the file should be; the file put inside it shows later
        // that nothing was removed.
        QVERIFY(QDir().mkpath(path));
        QVERIFY(writeFileBytes(path + "/inside", held));
    } else {
        // Root reads a file of mode 000 all the same, so this row can prove nothing there and is
        // skipped.
        if (geteuid() == 0)
            QSKIP("file modes do not stop root from reading");
        QVERIFY(writeFileBytes(path, held));
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    }
    CLogger logger;
    QVERIFY(logger.Open(m_dir->filePath("log"), QStringLiteral("log.txt"), CLogger::LevelError));
    QSignalSpy lines(&logger, &CLogger::logMessage);
    CNotesManager store(m_dir->path(), &logger);
    QVERIFY(!store.Load(7));
    // Load has written to the log as well; the list is emptied so that the count below belongs to
    // Add alone.
    lines.clear();
    QVERIFY(!store.Add("four"));
    QCOMPARE(lines.size(), 1);
    QVERIFY(!store.Replace("four", "five"));
    QVERIFY(!store.Save());
    // The changes worked in memory although each save failed. The three notes of the file are
    // missing, since they were never read.
    QCOMPARE(store.notes(), QStringList{"five"});
    if (directory) {
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(readFileBytes(path + "/inside"), held);
    } else {
        // The owner's rights come back only after the store has had its chances to write, because
        // the test has to read the file itself.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(readFileBytes(path), held);
    }
    // A file that cannot be read is not put aside like a broken one; it stays under its own name,
    // alone.
    QCOMPARE(notesFolderEntries(), QStringList{"User_7.xml"});
    logger.Close();
}

void TestCNotesManager::roundTripOfHandMadeFile()
{
    QVERIFY(QDir().mkpath(m_dir->filePath("Notes")));
    QVERIFY(QFile::copy(fixture("User_7.xml"), notesFile(7)));
    CNotesManager store(m_dir->path());
    QVERIFY(store.Load(7));
    const QStringList expected{
        QStringLiteral("Say \"hi\" & go"),
        QStringLiteral("single 'quoted' <b> \"as is\""),
        QStringLiteral("nested: a < b"),
        QStringLiteral("Привет {smile1}"),
        QStringLiteral("two\nlines"),
    };
    // Quotes, an ampersand, angle brackets, Cyrillic and a line break inside a note all have to
    // come out of the file as characters.
    QCOMPARE(store.notes(), expected);
    // An empty note in the store is not written.
    QVERIFY(store.Replace("absent", ""));
    QCOMPARE(readFileBytes(notesFile(7)), readFileBytes(fixture("User_7.saved.xml")));
    QCOMPARE(notesFolderEntries(), QStringList{"User_7.xml"});
}

// A save that stops half-way, here at a file-size limit, leaves the previous file whole.
void TestCNotesManager::failedSaveKeepsPreviousFile()
{
    const QByteArray previous = readFileBytes(fixture("User_7.saved.xml"));
    QVERIFY(writeFileBytes(notesFile(7), previous));
    // 4000 characters cannot fit under the limit of 1024 bytes, so the write has to fail while it
    // is under way.
    const QString big(4000, QLatin1Char('x'));
    const QString dir = m_dir->path();
    // The child reports success when the store refused the save and still holds the note.
    QVERIFY(saveUnderSizeLimit(
        [&] {
            CNotesManager store(dir);
            // The order matters: the account must have loaded, then Add must fail, and only then
            // does holding the note show that a failed save does not lose it.
            return store.Load(7) && !store.Add(big) && store.Exists(big);
        },
        1024));
    QCOMPARE(readFileBytes(notesFile(7)), previous);
    QCOMPARE(notesFolderEntries(), QStringList{"User_7.xml"});
}

void TestCNotesManager::failedSaveReportedAndRetried()
{
    // Format characters in the folder name: it reaches the log only as text.
    const QString workingDir = m_dir->filePath("w%s%n");
    // A directory under the file's name blocks the save, and can be removed later to let the retry
    // through.
    QVERIFY(QDir().mkpath(workingDir + "/Notes/User_7.xml"));
    CLogger logger;
    QVERIFY(logger.Open(m_dir->filePath("log"), QStringLiteral("log.txt"), CLogger::LevelError));
    QSignalSpy lines(&logger, &CLogger::logMessage);
    CNotesManager store(workingDir, &logger);
    store.Load(7);
    lines.clear();

    QVERIFY(!store.Add("kept"));
    QCOMPARE(lines.size(), 1);
    const QString line = lines.at(0).at(0).toString();
    QVERIFY2(line.contains(workingDir + "/Notes/User_7.xml"), qPrintable(line));
    QCOMPARE(store.notes(), QStringList{"kept"});

    // Once the way is clear, the next save writes what was kept.
    QVERIFY(QDir(workingDir + "/Notes/User_7.xml").removeRecursively());
    // Save needs no new change: the note kept from the failed Add is written now, and the line
    // count below stays at 1 because success is not reported.
    QVERIFY(store.Save());
    QCOMPARE(notesInFile(workingDir, 7), QStringList{"kept"});
    QCOMPARE(lines.size(), 1);
    logger.Close();
}

void TestCNotesManager::brokenFileKeptAside_data()
{
    QTest::addColumn<bool>("earlierCopy");
    QTest::newRow("first break") << false;
    QTest::newRow("an earlier copy kept") << true;
}

void TestCNotesManager::brokenFileKeptAside()
{
    QFETCH(bool, earlierCopy);
    const QByteArray broken = readFileBytes(fixture("broken.xml"));
    QVERIFY(writeFileBytes(notesFile(7), broken));
    const QByteArray earlier("earlier");
    // An earlier copy already has the name ".broken", so the new one must become ".broken_2" and
    // leave the earlier one as it is.
    if (earlierCopy)
        QVERIFY(writeFileBytes(notesFile(7) + ".broken", earlier));
    const QString aside = notesFile(7) + (earlierCopy ? ".broken_2" : ".broken");

    CLogger logger;
    QVERIFY(logger.Open(m_dir->filePath("log"), QStringLiteral("log.txt"), CLogger::LevelWarning | CLogger::LevelError));
    QSignalSpy lines(&logger, &CLogger::logMessage);
    CNotesManager store(m_dir->path(), &logger);
    // Load reports the failure but keeps the notes it read before the break, "a" and "b", and the
    // next save writes them along with the new one.
    QVERIFY(!store.Load(7));
    QCOMPARE(store.notes(), (QStringList{"a", "b"}));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.at(0).at(0).toString().contains("line 5"), qPrintable(lines.at(0).at(0).toString()));
    // Nothing is touched until a save would replace the file.
    QCOMPARE(readFileBytes(notesFile(7)), broken);
    QVERIFY(!QFile::exists(aside));

    QVERIFY(store.Add("c"));
    // The broken file is put aside with its bytes unchanged before the new one takes its name, so
    // what could not be parsed can still be recovered by hand.
    QCOMPARE(readFileBytes(aside), broken);
    QCOMPARE(notesInFile(m_dir->path(), 7), (QStringList{"a", "b", "c"}));
    if (earlierCopy)
        QCOMPARE(readFileBytes(notesFile(7) + ".broken"), earlier);

    // Only the file that broke is kept aside, once.
    QVERIFY(store.Add("d"));
    // The notes file and one copy make 2, the earlier copy makes 3. A second save that put the
    // good file aside would add one more.
    QCOMPARE(notesFolderEntries().size(), earlierCopy ? 3 : 2);
    QCOMPARE(lines.size(), 1);
    logger.Close();
}

void TestCNotesManager::textFiles()
{
    CNotesManager store(m_dir->path());
    fill(store, {"a", "b"});
    // The time is passed in, so the file names are known beforehand; without it they would carry
    // the current time.
    const QDateTime at(QDate(2024, 3, 5), QTime(17, 8, 9));

    const CNotesManager::TextFileResult all = store.SaveAllNotesToFile(at);
    QVERIFY(all.saved);
    // The name is relative to the working folder, which is why the test puts the folder in front
    // before reading.
    QCOMPARE(all.name, QStringLiteral("SavedNotes/all_notes_2024.03.05___17.08.09.txt"));
    // Each note is followed by an empty line, the last one too, while a single note is written
    // bare, as the next check shows.
    QCOMPARE(readFileBytes(m_dir->filePath(all.name)), QByteArray("a\n\nb\n\n"));

    const CNotesManager::TextFileResult one = store.SaveNoteToFile(QStringLiteral("hi {smile1}"), at);
    QVERIFY(one.saved);
    QCOMPARE(one.name, QStringLiteral("SavedNotes/note_2024.03.05___17.08.09.txt"));
    QCOMPARE(readFileBytes(m_dir->filePath(one.name)), QByteArray("hi {smile1}"));

    // A second save in the same second replaces the file of that name.
    QVERIFY(store.SaveNoteToFile(QStringLiteral("b"), at).saved);
    QCOMPARE(readFileBytes(m_dir->filePath(one.name)), QByteArray("b"));
    // Two files after three saves: the file of all notes and the single note that was replaced.
    // Hidden ones are listed to catch leftovers.
    QCOMPARE(QDir(m_dir->filePath("SavedNotes")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestCNotesManager::textFileFailure()
{
    // A file where the folder should be.
    QVERIFY(writeFileBytes(m_dir->filePath("SavedNotes"), "in the way"));
    CLogger logger;
    QVERIFY(logger.Open(m_dir->filePath("log"), QStringLiteral("log.txt"), CLogger::LevelError));
    QSignalSpy lines(&logger, &CLogger::logMessage);
    CNotesManager store(m_dir->path(), &logger);
    fill(store, {"a"});
    const QDateTime at(QDate(2024, 3, 5), QTime(7, 8, 9));

    const CNotesManager::TextFileResult one = store.SaveNoteToFile("a", at);
    QVERIFY(!one.saved);
    // The name is filled in even when the save failed, so a caller can say which file it was. The
    // hour 7 is written as "07".
    QCOMPARE(one.name, QStringLiteral("SavedNotes/note_2024.03.05___07.08.09.txt"));
    QVERIFY(!store.SaveAllNotesToFile(at).saved);
    // Each failed text file writes one line to the log.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(readFileBytes(m_dir->filePath("SavedNotes")), QByteArray("in the way"));
    logger.Close();
}

// A C locale leaves Qt a locale codec without Cyrillic (on this machine ICU reports UTF-8 even under
// LANG=C, so the codec is set as such a system has it); the files must not depend on it.
void TestCNotesManager::cyrillicTextIsUtf8UnderCLocale()
{
    // ISO-8859-1 has no Cyrillic letters, so text passed through the locale's codec would lose
    // them.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    const QString note = QStringLiteral("Заметка №1");
    CNotesManager store(m_dir->path());
    QVERIFY(store.Load(7));
    QVERIFY(store.Add(note));
    const CNotesManager::TextFileResult one = store.SaveNoteToFile(note);
    const CNotesManager::TextFileResult all = store.SaveAllNotesToFile();
    // The codec holds for the whole program, so it is put back before the checks: a failing check
    // leaves the function at once and would carry the codec into other cases.
    QTextCodec::setCodecForLocale(nullptr);

    // The literal is split before "1" because a hex escape takes every hex digit that follows, and
    // "\x961" would be read as one number.
    const QByteArray utf8("\xd0\x97\xd0\xb0\xd0\xbc\xd0\xb5\xd1\x82\xd0\xba\xd0\xb0 \xe2\x84\x96" "1");
    QVERIFY(one.saved && all.saved);
    QCOMPARE(readFileBytes(m_dir->filePath(one.name)), utf8);
    QCOMPARE(readFileBytes(m_dir->filePath(all.name)), utf8 + "\n\n");
    QVERIFY(readFileBytes(notesFile(7)).contains(utf8));
}

QTEST_GUILESS_MAIN(TestCNotesManager)
#include "tst_cnotesmanager.moc"
