/*
 * Tests an atomic save against real files in a temporary folder that init makes afresh for each
 * test row and cleanup removes. A save must replace the whole content, set mode 0600 and leave a
 * single file; a save that fails must leave the old content. The failure is forced by running the
 * save under a limit on file size. Hidden files are listed too, so a temporary file left behind
 * would show.
 */
#include "atomicfile.h"
#include "filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// A file that cannot be opened reads as empty, the same as an empty file; entries() tells the two
// apart.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The i / 251 term keeps the bytes from repeating every 256: byte 0 is 0 and byte 256 is 1, so a
// block written at the wrong place shows.
QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(0);
}

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writeReplaces_data();
    void writeReplaces();
    void failedWriteKeepsPreviousFile_data();
    void failedWriteKeepsPreviousFile();
    void missingFolder();

private:
    QStringList entries() const { return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden); }
    QString path() const { return m_dir->filePath(QStringLiteral("notes.txt")); }

    QScopedPointer<QTemporaryDir> m_dir;
};

void TestAtomicFile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestAtomicFile::cleanup()
{
    m_dir.reset();
}

void TestAtomicFile::writeReplaces_data()
{
    QTest::addColumn<QByteArray>("previous");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("new file") << QByteArray() << QByteArray("first words");
    QTest::newRow("longer file shrinks") << pattern(5000) << QByteArray("short");
    QTest::newRow("empty data") << QByteArray("something") << QByteArray();
    QTest::newRow("several megabytes") << QByteArray("x") << pattern(6 << 20);
}

void TestAtomicFile::writeReplaces()
{
    QFETCH(QByteArray, previous);
    QFETCH(QByteArray, data);
    if (!previous.isEmpty()) {
        QFile old(path());
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write(previous), qint64(previous.size()));
        old.close();
        // The old file gets mode 0644, so the 0600 checked below must come from the save and not
        // from the file it replaces.
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    QString error = QStringLiteral("untouched");
    QVERIFY(AtomicFile::write(path(), data, &error));
    QCOMPARE(error, QStringLiteral("untouched"));
    QCOMPARE(readAll(path()), data);
    QCOMPARE(modeOf(path()), mode_t(0600));
    QCOMPARE(entries(), QStringList({"notes.txt"}));
}

void TestAtomicFile::failedWriteKeepsPreviousFile_data()
{
    QTest::addColumn<int>("limit");
    QTest::newRow("nothing fits") << 0;
    QTest::newRow("cut half-way") << (1 << 20);
}

void TestAtomicFile::failedWriteKeepsPreviousFile()
{
    QFETCH(int, limit);
    const QByteArray previous("the previous notes");
    QVERIFY(AtomicFile::write(path(), previous));
    const QString target = path();
    const QByteArray data = pattern(2 << 20);
    // The data is 2 MiB, so a limit of 1 MiB stops the save half-way and a limit of 0 at its first
    // byte.
    QVERIFY(!saveUnderSizeLimit([&] { return AtomicFile::write(target, data); }, rlim_t(limit)));
    QCOMPARE(readAll(path()), previous);
    QCOMPARE(entries(), QStringList({"notes.txt"}));

    // The same save without the limit goes through, so the limit alone made it fail.
    QVERIFY(saveUnderSizeLimit([&] { return AtomicFile::write(target, data); }, RLIM_INFINITY));
    QCOMPARE(readAll(path()), data);
}

void TestAtomicFile::missingFolder()
{
    QString error;
    QVERIFY(!AtomicFile::write(m_dir->filePath(QStringLiteral("no/such/folder/notes.txt")), "x", &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(entries(), QStringList());
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
