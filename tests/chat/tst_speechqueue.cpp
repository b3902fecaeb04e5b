#include "programconfig.h"
#include "speechqueue.h"
#include "testfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

// The speech queue against a fake padsp first on PATH, which records its arguments and standard
// input and can be held running; and once for real, through festival to a PulseAudio null sink.

namespace {

// @CALLS@ is replaced by the real folder when the script is written out. Files are named by the
// shell's process id, so two runs do not overwrite each other. cat returns only when the input is
// closed, and "end" is logged after that, so a run that has logged "end" has complete .args and
// .in files; one that has only logged "start" may not.
const QByteArray FAKE_PADSP = R"(#!/bin/sh
calls='@CALLS@'
echo "start $$" >> "$calls/log"
printf '%s\n' "$@" > "$calls/$$.args"
cat > "$calls/$$.in"
while [ -e "$calls/hold" ]; do sleep 0.02; done
echo "end $$" >> "$calls/log"
)";

// The execute permission matters for padsp, which is looked up on PATH and then run. The hold file
// is written this way too, but there only its existence counts.
bool writeScript(const QString &path, const QByteArray &text)
{
    return writeFileBytes(path, text)
           && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The loudest sample of signed 16-bit little-endian audio.
int peak(const QByteArray &raw)
{
    // Empty input gives 0, the same as pure silence.
    int loudest = 0;
    // The bound skips an odd last byte: 5 bytes give samples at 0 and 2 only. Widening to int
    // before qAbs matters for -32768, whose absolute value does not fit in 16 bits.
    for (int i = 0; i + 1 < raw.size(); i += 2)
        loudest = qMax(loudest, qAbs(int(qFromLittleEndian<qint16>(raw.constData() + i))));
    return loudest;
}

} // namespace

// Qt Test calls init() and cleanup() around each data row as well as each plain test, so rows do
// not see each other's log or PATH. Only the sound server members outlive a row.
class TestSpeechQueue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();
    void languages_data();
    void languages();
    void phraseReachesInputUnchanged();
    void secondPhraseWaitsForFirst();
    void waitingPhrasesSpaced();
    void engineNotReady();
    void synthesiserMissing_data();
    void synthesiserMissing();
    void speaksForReal_data();
    void speaksForReal();

private:
    QString callsDir() const { return m_dir->filePath(QStringLiteral("calls")); }
    QString binDir() const { return m_dir->filePath(QStringLiteral("bin")); }
    // "start <pid>" and "end <pid>" of every fake padsp run, in their order.
    QStringList log() const;
    QStringList started() const;
    QStringList ended() const;
    QStringList argumentsOf(const QString &pid) const;
    bool startPulseAudio(QString *why);

    std::unique_ptr<QTemporaryDir> m_dir;
    // PATH as it was before init() put the fake first; speaksForReal() uses it to reach the real
    // programs.
    QByteArray m_path;
    // Queues get its address, and a later change still counts: engineNotReady() turns sounds off
    // after its queue is built.
    ProgramConfig m_config;

    // Declared before the process that uses it, so it is destroyed after that process.
    std::unique_ptr<QTemporaryDir> m_pulseDir;
    std::unique_ptr<QProcess> m_pulse;
};

void TestSpeechQueue::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(callsDir()) && QDir().mkpath(binDir()));
    // The replacement works on a copy, so the template keeps its placeholder for the next row.
    QVERIFY(writeScript(binDir() + QStringLiteral("/padsp"), QByteArray(FAKE_PADSP).replace("@CALLS@", callsDir().toUtf8())));
    // Must be saved before the next line changes PATH, or cleanup() would restore the changed one.
    m_path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(binDir()) + ':' + m_path);
    // The fake never runs festival, but the queue looks it up before starting padsp, so it has to
    // be installed for these tests too.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("festival")).isEmpty(), "festival is not installed");
    m_config = ProgramConfig();
    m_config.language = 1;
    m_config.soundsOff = 0;
}

void TestSpeechQueue::cleanup()
{
    qputenv("PATH", m_path);
    m_dir.reset();
}

QStringList TestSpeechQueue::log() const
{
    // Before the first run there is no log file, and the tests that expect no speech count on that
    // reading as an empty list.
    return QString::fromUtf8(readFileBytes(callsDir() + QStringLiteral("/log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList TestSpeechQueue::started() const
{
    // "start 4711" becomes "4711", the name under which that run's .args and .in files are found.
    return log().filter(QRegularExpression(QStringLiteral("^start "))).replaceInStrings(QStringLiteral("start "), QString());
}

QStringList TestSpeechQueue::ended() const
{
    return log().filter(QRegularExpression(QStringLiteral("^end "))).replaceInStrings(QStringLiteral("end "), QString());
}

QStringList TestSpeechQueue::argumentsOf(const QString &pid) const
{
    // The script writes one argument per line, so an empty argument would not show up here.
    QStringList args = QString::fromUtf8(readFileBytes(callsDir() + QStringLiteral("/%1.args").arg(pid)))
                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // festival is found on PATH: its own path, shown by name.
    if (!args.isEmpty() && QFileInfo(args.first()).isAbsolute())
        args.first() = QFileInfo(args.first()).fileName();
    return args;
}

void TestSpeechQueue::languages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("soundsOff");
    QTest::addColumn<QString>("command"); // what padsp was asked to run, empty for nothing

    QTest::newRow("Russian") << 0 << false << "festival --tts --language russian";
    QTest::newRow("English") << 1 << false << "festival --tts";
    QTest::newRow("Turkish: dropped") << 2 << false << "";
    QTest::newRow("Kazakh: dropped") << 3 << false << "";
    QTest::newRow("German: dropped") << 4 << false << "";
    QTest::newRow("French: dropped") << 5 << false << "";
    QTest::newRow("sounds off, Russian") << 0 << true << "";
    QTest::newRow("sounds off, English") << 1 << true << "";
}

void TestSpeechQueue::languages()
{
    QFETCH(int, language);
    QFETCH(bool, soundsOff);
    QFETCH(QString, command);

    m_config.language = language;
    m_config.soundsOff = soundsOff ? 1 : 0;
    SpeechQueue queue(&m_config);
    QSignalSpy released(&queue, &SpeechQueue::synthesiserReleased);
    queue.onEngineStateChanged(true);
    queue.add(SpeechData(QStringLiteral("привет")));
    // A phrase leaves the waiting list at once, whether it is being spoken or was dropped.
    QVERIFY(queue.phrases().isEmpty());
    if (command.isEmpty()) {
        QVERIFY(!queue.isSpeaking());
        // A dropped phrase gives no signal to wait for, so a wrongly started process gets 100 ms
        // to show itself in the log.
        QTest::qWait(100);
        QVERIFY(started().isEmpty());
        return;
    }
    QVERIFY(released.wait(5000));
    QCOMPARE(started().size(), 1);
    QCOMPARE(argumentsOf(started().first()).join(QLatin1Char(' ')), command);
    QVERIFY(!queue.isSpeaking());
}

void TestSpeechQueue::phraseReachesInputUnchanged()
{
    // This file would appear only if some shell ran the phrase as a command.
    const QString marker = m_dir->filePath(QStringLiteral("ran"));
    // arg() replaces all three %1 with the marker path and leaves %s alone, so the phrase carries
    // quotes, both kinds of command substitution, a line break, a literal backslash and non-ASCII
    // text.
    const QString phrase = QStringLiteral("Он сказал \"да\" и 'нет'; $(touch %1) `touch %1` ; touch %1 &\nвторая строка € \\n %s")
                               .arg(marker);
    SpeechQueue queue(&m_config);
    QSignalSpy released(&queue, &SpeechQueue::synthesiserReleased);
    queue.onEngineStateChanged(true);
    queue.add(SpeechData(phrase));
    QVERIFY(released.wait(5000));
    QCOMPARE(started().size(), 1);
    // The phrase must arrive as UTF-8 with exactly one line break added at its end.
    QCOMPARE(readFileBytes(callsDir() + QStringLiteral("/%1.in").arg(started().first())), phrase.toUtf8() + '\n');
    // The text travels on standard input only; none of it may appear among the arguments.
    QCOMPARE(argumentsOf(started().first()), (QStringList{"festival", "--tts"}));
    QVERIFY(!QFile::exists(marker));
}

void TestSpeechQueue::secondPhraseWaitsForFirst()
{
    // While this file exists the fake stays in its loop, which keeps the first phrase "speaking"
    // for as long as the test needs.
    const QString hold = callsDir() + QStringLiteral("/hold");
    QVERIFY(writeScript(hold, QByteArray()));
    SpeechQueue queue(&m_config);
    QSignalSpy released(&queue, &SpeechQueue::synthesiserReleased);
    queue.onEngineStateChanged(true);
    queue.add(SpeechData(QStringLiteral("first")));
    QTRY_COMPARE(started().size(), 1);
    queue.add(SpeechData(QStringLiteral("second")));
    // A repeated ready report must not start the second phrase while the first is running.
    queue.onEngineStateChanged(true);
    QTest::qWait(300);
    QCOMPARE(started().size(), 1);
    QVERIFY(queue.isSpeaking());
    // Only "second" is counted: the phrase being spoken is no longer in the list.
    QCOMPARE(queue.phrases().size(), 1);

    QVERIFY(QFile::remove(hold));
    // One release comes per phrase, so two mean that both runs are over and the log is complete.
    QTRY_COMPARE_WITH_TIMEOUT(released.size(), 2, 5000);
    const QStringList pids = started();
    QCOMPARE(pids.size(), 2);
    // The second started only after the first had ended.
    QCOMPARE(log(), (QStringList{"start " + pids.at(0), "end " + pids.at(0), "start " + pids.at(1), "end " + pids.at(1)}));
    QCOMPARE(readFileBytes(callsDir() + QStringLiteral("/%1.in").arg(pids.at(0))), QByteArray("first\n"));
    QCOMPARE(readFileBytes(callsDir() + QStringLiteral("/%1.in").arg(pids.at(1))), QByteArray("second\n"));
    QVERIFY(queue.phrases().isEmpty());
}

void TestSpeechQueue::waitingPhrasesSpaced()
{
    const QString hold = callsDir() + QStringLiteral("/hold");
    QVERIFY(writeScript(hold, QByteArray()));
    SpeechQueue queue(&m_config);
    QSignalSpy released(&queue, &SpeechQueue::synthesiserReleased);
    // Added before the engine is ready, so both phrases have to wait.
    queue.add(SpeechData(QStringLiteral("one")));
    queue.add(SpeechData(QStringLiteral("two")));
    QCOMPARE(queue.phrases().size(), 2);

    // Two waiting: the oldest goes a second after the engine is ready, the other stays queued.
    QElapsedTimer clock;
    // Started before the ready report, so the measured time cannot come out shorter than the real
    // delay.
    clock.start();
    queue.onEngineStateChanged(true);
    QVERIFY(!queue.isSpeaking());
    QTRY_COMPARE_WITH_TIMEOUT(started().size(), 1, 3000);
    // The 50 ms allow for a timer firing slightly early; Qt's coarse timers may be off by 5%,
    // which is 50 ms in a second.
    QVERIFY(clock.elapsed() >= SpeechQueue::SPACING_MS - 50);
    QCOMPARE(queue.phrases().size(), 1);
    QCOMPARE(queue.phrases().first().text, QStringLiteral("two"));
    // Retried because the script logs "start" before it has copied its input.
    QTRY_COMPARE(readFileBytes(callsDir() + QStringLiteral("/%1.in").arg(started().first())), QByteArray("one\n"));

    QVERIFY(QFile::remove(hold));
    QTRY_COMPARE_WITH_TIMEOUT(released.size(), 2, 5000);
    QCOMPARE(readFileBytes(callsDir() + QStringLiteral("/%1.in").arg(started().at(1))), QByteArray("two\n"));
}

void TestSpeechQueue::engineNotReady()
{
    SpeechQueue queue(&m_config);
    queue.add(SpeechData(QStringLiteral("one")));
    // Neither a direct call nor a not-ready report may start speech; the phrase just stays queued.
    queue.process();
    queue.onEngineStateChanged(false);
    QTest::qWait(100);
    QCOMPARE(queue.phrases().size(), 1);
    QVERIFY(started().isEmpty());

    // Sounds switched off later: the queue left from before is not spoken; clearing empties it.
    m_config.soundsOff = 1;
    queue.onEngineStateChanged(true);
    QTest::qWait(100);
    // Switching sounds off keeps phrases already queued, unlike languages(), where a phrase added
    // with sounds off is dropped.
    QCOMPARE(queue.phrases().size(), 1);
    QVERIFY(started().isEmpty());
    queue.clear();
    QVERIFY(queue.phrases().isEmpty());
}

void TestSpeechQueue::synthesiserMissing_data()
{
    QTest::addColumn<QString>("broken");   // padsp, festival, or a padsp that cannot be run
    QTest::addColumn<QString>("warning");

    QTest::newRow("no festival") << "festival" << "festival not found on PATH";
    QTest::newRow("no padsp") << "padsp" << "padsp not found on PATH";
    QTest::newRow("padsp cannot start") << "interpreter" << "could not start";
}

void TestSpeechQueue::synthesiserMissing()
{
    QFETCH(QString, broken);
    QFETCH(QString, warning);

    // A PATH of this folder only, holding what is not broken.
    QVERIFY(QFile::remove(binDir() + QStringLiteral("/padsp")));
    // Looked up before PATH is narrowed below, since the link needs the real location.
    const QString festival = QStandardPaths::findExecutable(QStringLiteral("festival"));
    if (broken != QLatin1String("festival"))
        QVERIFY(QFile::link(festival, binDir() + QStringLiteral("/festival")));
    // This script is found and executable, but its interpreter does not exist, so the failure
    // comes only when it is started.
    if (broken == QLatin1String("interpreter"))
        QVERIFY(writeScript(binDir() + QStringLiteral("/padsp"), "#!/nonexistent/shell\n"));
    else if (broken == QLatin1String("festival"))
        QVERIFY(writeScript(binDir() + QStringLiteral("/padsp"), QByteArray(FAKE_PADSP).replace("@CALLS@", callsDir().toUtf8())));
    qputenv("PATH", QFile::encodeName(binDir()));

    SpeechQueue queue(&m_config);
    QSignalSpy released(&queue, &SpeechQueue::synthesiserReleased);
    queue.onEngineStateChanged(true);
    // Has to be set before the message is issued. The pattern may match anywhere in the warning,
    // and the test fails if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    queue.add(SpeechData(QStringLiteral("one")));
    QVERIFY(queue.phrases().isEmpty());
    // A failed start is reported through the event loop and still ends in a release; for a program
    // not found the queue is idle as soon as add() returns.
    if (broken == QLatin1String("interpreter"))
        QVERIFY(released.wait(5000));
    QVERIFY(!queue.isSpeaking());

    // The next phrase is tried afresh.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    queue.add(SpeechData(QStringLiteral("two")));
    if (broken == QLatin1String("interpreter"))
        QVERIFY(released.wait(5000));
    QVERIFY(queue.phrases().isEmpty());
    // In the "no festival" row the fake padsp would work, so an empty log shows that it was not
    // run without festival.
    QVERIFY(started().isEmpty());
}

// Returns true only once the server answers a client; otherwise fills why with the reason for the
// skip.
bool TestSpeechQueue::startPulseAudio(QString *why)
{
    // The second language row reuses the server left running by the first.
    if (m_pulse && m_pulse->state() == QProcess::Running)
        return true;
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (pulseaudio.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
        *why = QStringLiteral("pulseaudio or parec is not installed");
        return false;
    }
    m_pulseDir = std::make_unique<QTemporaryDir>();
    QFile::setPermissions(m_pulseDir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The server and every client started from here (festival's player) meet on this folder's socket.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_pulseDir->path()));
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(m_pulseDir->filePath(QStringLiteral("pulse/native"))));
    // It ends by itself soon after its last client should this test be killed.
    m_pulse = std::make_unique<QProcess>();
    // Taken after the qputenv calls above, so the server gets the same folder and socket as its
    // clients. HOME moves to the scratch folder to keep the user's own settings out of it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_pulseDir->path());
    m_pulse->setProcessEnvironment(env);
    m_pulse->setProcessChannelMode(QProcess::MergedChannels);
    // Staying in the foreground keeps the server our child, so state() and terminate() act on it.
    // With -n the default script is not loaded, only the modules named here.
    m_pulse->start(pulseaudio, {"--daemonize=no", "-n", "--exit-idle-time=20", "--load=module-native-protocol-unix",
                                "--load=module-null-sink sink_name=nullsink", "--load=module-always-sink"});
    if (!m_pulse->waitForStarted(3000)) {
        *why = QStringLiteral("pulseaudio did not start: ") + m_pulse->errorString();
        return false;
    }
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        // Checked on each round, so a server that dies early is reported with its own output
        // instead of running into the deadline.
        if (m_pulse->state() != QProcess::Running) {
            *why = QStringLiteral("pulseaudio ended: ") + QString::fromLocal8Bit(m_pulse->readAll()).trimmed();
            return false;
        }
        QProcess info;
        // A running process may not be accepting clients yet; a successful pactl info shows that
        // it is.
        info.start(QStringLiteral("pactl"), {"info"});
        if (info.waitForFinished(2000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0)
            return true;
        QTest::qWait(100);
    }
    *why = QStringLiteral("pulseaudio did not answer within 5 s");
    return false;
}

void TestSpeechQueue::cleanupTestCase()
{
    // Null when the speech test was not run or was skipped before the server was created.
    if (m_pulse) {
        m_pulse->terminate();
        if (!m_pulse->waitForFinished(3000))
            m_pulse->kill();
        // Collects the process after a kill; when it has already finished this returns at once.
        m_pulse->waitForFinished(1000);
    }
}

void TestSpeechQueue::speaksForReal_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("Russian") << 0 << "Привет, как дела?";
    QTest::newRow("English") << 1 << "Hello there.";
}

void TestSpeechQueue::speaksForReal()
{
    QFETCH(int, language);
    QFETCH(QString, phrase);

    QString why;
    if (!startPulseAudio(&why))
        QSKIP(qPrintable(QStringLiteral("No headless PulseAudio here, nothing to speak to: ") + why));
    qputenv("PATH", m_path); // the real padsp and festival

    QProcess recorder;
    // 16000 mono samples of 2 bytes make 32000 bytes a second. The monitor's name follows the
    // sink_name given to the server.
    recorder.start(QStringLiteral("parec"), {"-d", "nullsink.monitor", "--format=s16le", "--rate=16000", "--channels=1",
                                             "--raw"});
    QVERIFY(recorder.waitForStarted(3000));
    QTest::qWait(200);
    // Reading also empties the buffer, so what is read after the phrase does not include this
    // stretch.
    const int silence = peak(recorder.readAllStandardOutput());
    QVERIFY2(silence < 1000, qPrintable(QStringLiteral("the null sink is not silent: peak %1").arg(silence)));

    m_config.language = language;
    SpeechQueue queue(&m_config);
    QSignalSpy released(&queue, &SpeechQueue::synthesiserReleased);
    queue.onEngineStateChanged(true);
    queue.add(SpeechData(phrase));
    QVERIFY(released.wait(8000));
    // Lets the last of the sound pass through the recorder before it is read.
    QTest::qWait(200);
    const QByteArray heard = recorder.readAllStandardOutput();
    recorder.terminate();
    QVERIFY(recorder.waitForFinished(3000));
    // 16000 bytes are half a second. Silence is recorded as well, so the length shows only that
    // recording went on; the peak below shows that something was heard.
    QVERIFY2(heard.size() > 16000, qPrintable(QStringLiteral("only %1 bytes recorded").arg(heard.size())));
    QVERIFY2(peak(heard) > 1000, qPrintable(QStringLiteral("peak %1, silence %2").arg(peak(heard)).arg(silence)));
}

// Needs no display, as the queue runs with a core application alone.
QTEST_GUILESS_MAIN(TestSpeechQueue)
#include "tst_speechqueue.moc"
