/*
 * Exercises CLogger by writing to files in temporary folders and comparing what was read back.
 * Text goes from the calling threads to a writer thread that belongs to the logger, so the log is
 * closed or destroyed before its file is read. An open adds a session banner and printed lines
 * start with the time; both vary from run to run, so they are matched by patterns or cut out
 * before the comparison. The last tests cover failed opens, several threads logging at once and
 * destruction in the middle of calls.
 */
#include "Logger.h"

#include <QDate>
#include <QPointer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

class TestLogger : public QObject
{
    Q_OBJECT

private:
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        return f.readAll();
    }
    static QString todayName() { return QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".log"); }
    static const char *bannerPattern()
    {
        return "^/{40}\\n new session: \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\n/{40}\\n";
    }

private slots:
    void bannerAndLinePrefix()
    {
        QTemporaryDir dir;
        CLogger log;
        // Printed before any file is open, so the line must vanish: the pattern below expects x=5
        // to follow right after the banner and one time stamp.
        log.Print("before open\n");
        // None of these nested folders exist yet, so Open has to create the whole path.
        const QString folder = dir.path() + QStringLiteral("/a/b/logs");
        QVERIFY(log.Open(folder, 15));
        QCOMPARE(log.fileName(), todayName());
        log.Print("x=%i %s\n", 5, "текст");
        log.Close();
        const QString text = QString::fromUtf8(readAll(folder + QLatin1Char('/') + todayName()));
        QRegularExpression re(QString::fromLatin1(bannerPattern()) + QStringLiteral("\\d\\d:\\d\\d:\\d\\d\\.\\d{3} x=5 текст\\n$"));
        QVERIFY2(re.match(text).hasMatch(), qPrintable(text));
    }

    void masks_data()
    {
        QTest::addColumn<unsigned>("mask");
        QTest::addColumn<QString>("expected");
        // The mask value 1 lets Print through and 8 lets Dump through; 14 is 15 without the first.
        // ForcePrint ignores the mask, which is why f stands in each row, even for 0.
        QTest::newRow("all") << 15u << "p\n***WARNING!!! x=5\n***ERROR!!! e\nf\n";
        QTest::newRow("no print") << 14u << "***WARNING!!! x=5\n***ERROR!!! e\nf\n";
        QTest::newRow("print only") << 1u << "p\nf\n";
        QTest::newRow("nothing") << 0u << "f\n";
    }

    void masks()
    {
        QFETCH(unsigned, mask);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        CLogger log;
        QVERIFY(log.Open(dir.path(), QStringLiteral("t.log"), mask));
        log.Print("p\n");
        log.Warning("x=%i\n", 5);
        log.Error("e\n");
        log.ForcePrint("f\n");
        log.Dump(QByteArray("A"));
        log.Close();
        QString text = QString::fromUtf8(readAll(dir.path() + QStringLiteral("/t.log")));
        text.remove(QRegularExpression(QString::fromLatin1(bannerPattern())));
        text.remove(QRegularExpression(QStringLiteral("(?m)^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} ")));
        if (mask & 8)
            expected += QStringLiteral("0000: 41 -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- : A\n");
        QCOMPARE(text, expected);
    }

    void hexDump_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("ABC") << QByteArray("ABC")
                             << QByteArray("0000: 41 42 43 -- -- -- -- -- -- -- -- -- -- -- -- -- : ABC\n");
        QTest::newRow("16 bytes") << QByteArray("0123456789abcdef")
                                  << QByteArray("0000: 30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66 : 0123456789abcdef\n");
        // The 17th byte opens a second row, whose offset 0010 is 16 in hex. Where char is signed,
        // C8 is negative and must be converted to unsigned before printing, or it would come out
        // as FFFFFFC8.
        QTest::newRow("17 bytes, high byte") << QByteArray("0123456789abcdef\xC8")
                                             << QByteArray("0000: 30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66 : 0123456789abcdef\n"
                                                           "0010: C8 -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- : .\n");
        // The length is passed because the data starts with a zero byte, which would otherwise end
        // it at once. 1F and 7F sit on either side of the printable range and become dots; 7E, the
        // tilde, is still printed.
        QTest::newRow("control and tilde") << QByteArray("\x00\x1f~\x7f", 4)
                                           << QByteArray("0000: 00 1F 7E 7F -- -- -- -- -- -- -- -- -- -- -- -- : ..~.\n");
    }

    void hexDump()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, expected);
        QCOMPARE(CLogger::hexDump(data), expected);
    }

    void dumpHeaderLine()
    {
        QTemporaryDir dir;
        CLogger log;
        QVERIFY(log.Open(dir.path(), QStringLiteral("d.log"), 15));
        // A header is written even when there are no bytes, and gets its own time and line end.
        // The next call has neither header nor bytes and must write nothing, since the pattern
        // allows no extra line.
        log.Dump(QByteArray(), "header %i", 7);
        log.Dump(QByteArray());
        log.Dump(QByteArray("ABC"), "h");
        log.Close();
        QString text = QString::fromUtf8(readAll(dir.path() + QStringLiteral("/d.log")));
        text.remove(QRegularExpression(QString::fromLatin1(bannerPattern())));
        QRegularExpression re(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} header 7\\n\\d\\d:\\d\\d:\\d\\d\\.\\d{3} h\\n"
                                             "0000: 41 42 43 (-- ){13}: ABC\\n$"));
        QVERIFY2(re.match(text).hasMatch(), qPrintable(text));
    }

    void reopenAppendsWithBanner()
    {
        QTemporaryDir dir;
        CLogger log;
        QVERIFY(!log.Reopen());
        QVERIFY(log.Open(dir.path(), QStringLiteral("r.log"), 15));
        log.Print("one\n");
        QVERIFY(log.Reopen());
        log.Print("two\n");
        log.Close();
        // A second Close must do no harm, and text printed after it is dropped.
        log.Close();
        log.Print("dropped\n");
        const QString text = QString::fromUtf8(readAll(dir.path() + QStringLiteral("/r.log")));
        QCOMPARE(text.count(QStringLiteral(" new session: ")), 2);
        // The first line standing before the last banner shows that Reopen appends and does not
        // truncate.
        QVERIFY(text.indexOf(QStringLiteral("one")) < text.lastIndexOf(QStringLiteral(" new session: ")));
        QVERIFY(text.contains(QStringLiteral("two\n")));
        QVERIFY(!text.contains(QStringLiteral("dropped")));
    }

    // A failed open must not leave a stop request that closes the next log as soon as it starts.
    void failedOpenLeavesNextLogWorking()
    {
        QTemporaryDir dir;
        QFile blocker(dir.path() + QStringLiteral("/file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        CLogger log;
        // A plain file stands where a folder is needed. The first call fails while making the
        // folder; the second has a valid folder but a log name whose path runs through that file.
        QVERIFY(!log.Open(dir.path() + QStringLiteral("/file/sub"), QStringLiteral("x.log"), 15));
        QVERIFY(!log.Open(dir.path(), QStringLiteral("file/x.log"), 15));
        log.Close();
        QVERIFY(log.Open(dir.path(), QStringLiteral("ok.log"), 15));
        // The pauses give the writer thread time to act on a leftover stop request, which would
        // close the log before isOpen() is asked.
        QThread::msleep(100);
        log.Print("after failure\n");
        QThread::msleep(100);
        QVERIFY(log.isOpen());
        log.Close();
        QVERIFY(readAll(dir.path() + QStringLiteral("/ok.log")).contains("after failure\n"));
    }

    void linesFromSeveralThreads()
    {
        QTemporaryDir dir;
        CLogger log;
        QVERIFY(log.Open(dir.path(), QStringLiteral("m.log"), 15));
        const int threads = 6;
        const int lines = 300;
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&log, t]() {
                for (int i = 0; i < lines; ++i)
                    log.Print("thread %i line %i\n", t, i);
            });
        for (auto &w : workers)
            w.join();
        log.Close();
        const QStringList all = QString::fromUtf8(readAll(dir.path() + QStringLiteral("/m.log"))).split(QLatin1Char('\n'));
        for (int t = 0; t < threads; ++t) {
            // Threads may interleave freely, but the lines of one thread must come in order and
            // without gaps: counted from 0, its n-th match has to carry number n, and the count
            // must end at 300.
            int next = 0;
            for (const QString &line : all) {
                const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} thread %1 line (\\d+)$").arg(t)).match(line);
                if (m.hasMatch()) {
                    QCOMPARE(m.captured(1).toInt(), next);
                    ++next;
                }
            }
            QCOMPARE(next, lines);
        }
    }

    // Callers that go on logging while the logger is destroyed: their lines are dropped, the writer
    // thread goes with the logger, and what reached the file is whole lines only.
    void destroyedWhileThreadsLog()
    {
        const QRegularExpression wholeLine(QStringLiteral(
            "^(/{40}| new session: .*|\\d\\d:\\d\\d:\\d\\d\\.\\d{3} (thread \\d line \\d+|dump \\d)|0000: 61 62 63 (-- ){13}: abc)$"));
        for (int round = 0; round < 20; ++round) {
            QTemporaryDir dir;
            auto *log = new CLogger;
            QVERIFY(log->Open(dir.path(), QStringLiteral("d.log"), 15));
            std::atomic<bool> stop{false};
            std::atomic<int> calls{0};
            std::vector<std::thread> workers;
            for (int t = 0; t < 4; ++t)
                workers.emplace_back([&, t]() {
                    for (int i = 0; !stop.load(); ++i) {
                        if (i % 3 == 0)
                            log->Dump(QByteArray("abc"), "dump %i", t);
                        else
                            log->Print("thread %i line %i\n", t, i);
                        calls.fetch_add(1);
                    }
                });
            while (calls.load() < 200)
                QThread::yieldCurrentThread();
            // The callers stop only when the destructor has ended the writer thread, so all their
            // calls from here on overlap the destruction, and none comes after it.
            connect(log, &CLogger::finished, [&]() {
                stop = true;
                for (auto &w : workers)
                    w.join();
            });
            // Deleted by the destructor itself: no event loop may be left to run a deferred deletion.
            const QPointer<QThread> writer(log->thread());
            delete log;
            // Nothing else sets stop, so this proves that finished was emitted before delete
            // returned.
            QVERIFY(stop.load());
            QVERIFY2(writer.isNull(), "the writer thread outlives the logger");

            const QStringList lines = QString::fromUtf8(readAll(dir.path() + QStringLiteral("/d.log"))).split(QLatin1Char('\n'));
            // The banner's three lines and the empty piece after the final newline already make
            // four. The empty last piece shows that the file does not end in a cut line.
            QVERIFY(lines.size() > 3);
            QVERIFY(lines.last().isEmpty());
            for (int i = 0; i + 1 < lines.size(); ++i)
                QVERIFY2(wholeLine.match(lines.at(i)).hasMatch(), qPrintable(lines.at(i)));
        }
    }
};

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
