/*
 * Checks the text file that holds the events of a recording, by logging through StimulLogger and
 * comparing the whole file byte for byte. A test sets path, or derives it with setRecordingPath,
 * before the first addEvent; after that the file itself is what gets examined. It is read back
 * between calls, and once after the logging process was killed, since each event must be in the
 * file when addEvent returns. The tests share one temporary folder, and init clears the file named
 * after the running test.
 */
#include "stimullogger.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Five columns are named, but a recording start writes four fields: its line has no place for
// cells.
const QByteArray HEADER = "time; type; yes/no; cells id; win id\n";

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestStimulLogger : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void eventLines_data();
    void eventLines();
    void appendsWithoutSecondHeader();
    void emptyWriteCreatesHeaderOnly();
    void eachEventReachesTheFileAtOnce();
    void killedProgramKeepsItsEvents();
    void newPathStartsItsOwnFile();
    void fileBesideRecording_data();
    void fileBesideRecording();
    void unwritableFileDropsEvents();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void TestStimulLogger::init()
{
    QVERIFY(m_dir.isValid());
    // Rows of one test function share this name, because currentTestFunction does not include the
    // row. So the file of the previous row is removed; otherwise its lines would stand before the
    // new ones.
    m_path = m_dir.filePath(QStringLiteral("%1_info.csv").arg(QTest::currentTestFunction()));
    QFile::remove(m_path);
}

void TestStimulLogger::eventLines_data()
{
    QTest::addColumn<int>("windowId");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("recording started") << -1 << qint64(1234) << -1 << QList<int>{} << QByteArray("1234; -1; ; -1");
    // For a shown target the whole list is cells, and the yes/no field is 0.
    QTest::newRow("target shown") << -1 << qint64(1500) << 1 << QList<int>{7} << QByteArray("1500; 1; 0; 7; -1");
    // For a flash the first id is the yes/no field and the rest are cells: {1, 3, 7, 11} becomes
    // "1; 3, 7, 11".
    QTest::newRow("calibration flash with target")
        << -1 << qint64(1600) << 2 << QList<int>{1, 3, 7, 11} << QByteArray("1600; 2; 1; 3, 7, 11; -1");
    QTest::newRow("calibration flash, only the flag")
        << -1 << qint64(1601) << 2 << QList<int>{0} << QByteArray("1601; 2; 0; ; -1");
    QTest::newRow("screen flash") << 0 << qint64(1600) << 3 << QList<int>{0, 3, 7, 11}
                                  << QByteArray("1600; 3; 0; 3, 7, 11; 0");
    // This time needs more than 32 bits, so it has to stay a qint64 all the way to the text.
    QTest::newRow("selection shown") << 14 << qint64(90000000000) << 10 << QList<int>{0, 42}
                                     << QByteArray("90000000000; 10; 0; 42; 14");
    QTest::newRow("run ended ignores its ids") << -1 << qint64(1800) << 11 << QList<int>{7385}
                                               << QByteArray("1800; 11; 0; 0; -1");
    QTest::newRow("flash without ids") << 3 << qint64(5) << 3 << QList<int>{} << QByteArray("5; 3; ; ; 3");
    QTest::newRow("negative time") << 2 << qint64(-20) << 1 << QList<int>{4} << QByteArray("-20; 1; 0; 4; 2");
}

void TestStimulLogger::eventLines()
{
    QFETCH(int, windowId);
    QFETCH(qint64, time);
    QFETCH(int, type);
    QFETCH(QList<int>, ids);
    QFETCH(QByteArray, line);

    StimulLogger log;
    log.path = m_path;
    log.addEvent(windowId, time, StimulLogger::EventType(type), ids);
    // The line is already there before write is called, and write must not add it again.
    QCOMPARE(readAll(m_path), HEADER + line + "\n");
    log.write();
    QCOMPARE(readAll(m_path), HEADER + line + "\n");
}

void TestStimulLogger::appendsWithoutSecondHeader()
{
    StimulLogger log;
    log.path = m_path;
    log.addEvent(-1, 10, StimulLogger::TargetShown, {1});
    log.write();
    log.addEvent(-1, 20, StimulLogger::TargetShown, {2});
    log.write();
    StimulLogger other;
    other.path = m_path;
    other.addEvent(-1, 30, StimulLogger::TargetShown, {3});
    other.write();
    QCOMPARE(readAll(m_path), HEADER + "10; 1; 0; 1; -1\n20; 1; 0; 2; -1\n30; 1; 0; 3; -1\n");
}

void TestStimulLogger::emptyWriteCreatesHeaderOnly()
{
    StimulLogger log;
    QCOMPARE(log.path, QStringLiteral("unknown.csv"));
    log.path = m_path;
    log.write();
    QCOMPARE(readAll(m_path), HEADER);
}

// No event waits in memory for a later write: the file holds every line as soon as it is added.
void TestStimulLogger::eachEventReachesTheFileAtOnce()
{
    StimulLogger log;
    log.path = m_path;
    QByteArray expected = HEADER;
    for (int i = 0; i < 1500; ++i) {
        log.addEvent(0, i, StimulLogger::ScreenFlash, {0, i % 36});
        expected += QByteArray::number(i) + "; 3; 0; " + QByteArray::number(i % 36) + "; 0\n";
        // Reading back at 0, 250 and so on to 1250, and at 1499, makes seven checks; a read per
        // event would go through the growing file 1500 times.
        if (i % 250 == 0 || i == 1499)
            QCOMPARE(readAll(m_path), expected);
    }
}

// A process killed outright (no destructor, no write) leaves every event it logged in the file.
void TestStimulLogger::killedProgramKeepsItsEvents()
{
    // The child is a copy of the whole test program. It must end inside this block: if it
    // returned, it would run the remaining tests a second time.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        auto *log = new StimulLogger; // never destroyed: the kill comes first
        log->path = m_path;
        log->addEvent(-1, 10, StimulLogger::RecordingStarted);
        log->addEvent(2, 20, StimulLogger::ScreenFlash, {0, 4, 5});
        log->addEvent(2, 30, StimulLogger::SelectionShown, {0, 5});
        raise(SIGKILL);
        // Reached if raise fails. _exit runs no exit handlers, and the parent then sees no SIGKILL
        // and fails the test.
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(readAll(m_path), HEADER + "10; -1; ; -1\n20; 3; 0; 4, 5; 2\n30; 10; 0; 5; 2\n");
}

// A recording started afterwards gets its own file; the first keeps what it had.
void TestStimulLogger::newPathStartsItsOwnFile()
{
    const QString second = m_dir.filePath(QStringLiteral("second_info.csv"));
    QFile::remove(second);
    StimulLogger log;
    log.path = m_path;
    log.addEvent(-1, 1, StimulLogger::TargetShown, {1});
    log.path = second;
    // The changed path takes effect at the next event, which starts the new file with its own
    // header; no write call is needed in between.
    log.addEvent(-1, 2, StimulLogger::TargetShown, {2});
    QCOMPARE(readAll(m_path), HEADER + "1; 1; 0; 1; -1\n");
    QCOMPARE(readAll(second), HEADER + "2; 1; 0; 2; -1\n");
}

void TestStimulLogger::fileBesideRecording_data()
{
    QTest::addColumn<QString>("recording");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bdf recording") << "rec/2026-12-26_07-00-00.bdf" << "rec/2026-12-26_07-00-00_info.csv";
    QTest::newRow("no extension") << "rec/session" << "rec/session_info.csv";
    // A ".bdf" is cut off at the end of the name only; here it stands in the middle, so the suffix
    // is added to the full name.
    QTest::newRow("bdf inside the name") << "rec/a.bdf.old" << "rec/a.bdf.old_info.csv";
}

void TestStimulLogger::fileBesideRecording()
{
    QFETCH(QString, recording);
    QFETCH(QString, expected);
    // The folder has to exist first: the logger does not create it, as unwritableFileDropsEvents
    // shows.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("rec")));
    StimulLogger log;
    log.setRecordingPath(m_dir.filePath(recording));
    QCOMPARE(log.path, m_dir.filePath(expected));
    log.addEvent(-1, 0, StimulLogger::RecordingStarted);
    log.write();
    QCOMPARE(readAll(m_dir.filePath(expected)), HEADER + "0; -1; ; -1\n");
}

void TestStimulLogger::unwritableFileDropsEvents()
{
    StimulLogger log;
    log.path = m_dir.filePath(QStringLiteral("missing/folder/x_info.csv"));
    // One line for the file, not one per event.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("StimulLogger: cannot open .*x_info.csv.*events are lost"));
    log.addEvent(-1, 1, StimulLogger::TargetShown, {1});
    log.addEvent(-1, 2, StimulLogger::TargetShown, {2});
    log.write();
    QVERIFY(!QFile::exists(log.path));
    // A path that works again is written.
    log.path = m_path;
    // Lost events are not kept for the next file: it gets event 3 alone, after a header.
    log.addEvent(-1, 3, StimulLogger::TargetShown, {3});
    QCOMPARE(readAll(m_path), HEADER + "3; 1; 0; 3; -1\n");
}

QTEST_GUILESS_MAIN(TestStimulLogger)
#include "tst_stimullogger.moc"
