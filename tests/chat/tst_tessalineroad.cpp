// The whole road in the real program: Tessaline with the headset, web-service and classifier
// simulators logs in (also when the service is away at start-up and comes back), connects the
// headset, counts down and flashes; the classifier chooses the start cell after five packets naming
// it, the start screen acts on it, and the stimulus log written at the end (the program stopped by
// SIGTERM) holds the recording start, flashes and the selection.
// Headsets whose clocks run slow or fast against the host's, sending the host's clock at which each
// sample was due, show that every epoch starts at its flash's onset on the screen.
// The headset sends ramps, so each epoch the classifier receives shows which samples it holds.
// The program runs on an X server of the test's own, from a copy of its own, so the test runs beside
// the other display and program tests.
// needs: own display
#include "childprocess.h"
#include <QtTest>

#include <QtEndian>

#include <cmath>
#include <memory>
#include <vector>

#include <signal.h>

#include "stimullogreader.h"
#include "testfiles.h"
#include "loopbackconfig.h"
#include "privatedisplay.h"
#include "simulatorprocess.h"

namespace {

constexpr int HEADER_SIZE = 46;
constexpr int EPOCH_SAMPLES = 1000; // device kind 4
constexpr int PACKET_SIZE = HEADER_SIZE + EPOCH_SAMPLES * 32;

struct Packet
{
    quint32 number = 0;
    quint16 type = 0;
    QList<int> ids;       // up to the first -1
    QList<qint64> times;  // device time in ms of each sample, read back from the ramp of channel 1
    QList<double> clocks; // the second channel as the headset's clock channel: 50 x host ms modulo 2^23
    bool zero = true;     // every sample value 0
    int size = 0;
};

qint32 readI32(const QByteArray &data, int at)
{
    return qFromLittleEndian<qint32>(reinterpret_cast<const uchar *>(data.constData() + at));
}

// The ramp's raw value is 50 x the device time in ms; the program scales raw to volts
// (x 0.000447 / 10 / 1000) and the link sends microvolts x 1e6, truncated.
double rampMs(qint32 value)
{
    const double raw = value / 0.0447;
    return raw / 50.0;
}

qint64 rampTime(qint32 value) { return std::llround(rampMs(value)); }

// The headset's clock channel wraps every 2^23 / 50 ms; the host ms it stands for nearest to near.
double unwrapClock(double clockMs, double nearMs)
{
    const double period = double(1 << 23) / 50.0;
    double d = std::fmod(clockMs - nearMs, period);
    if (d < -period / 2)
        d += period;
    else if (d >= period / 2)
        d -= period;
    return nearMs + d;
}

Packet readPacket(const QByteArray &data)
{
    Packet p;
    p.size = data.size();
    if (data.size() < HEADER_SIZE)
        return p;
    p.number = quint32(readI32(data, 0));
    for (int i = 0; i < 20; ++i) {
        const qint16 id = qFromLittleEndian<qint16>(reinterpret_cast<const uchar *>(data.constData() + 4 + 2 * i));
        if (id < 0)
            break;
        p.ids << id;
    }
    p.type = qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(data.constData() + 44));
    for (int at = HEADER_SIZE; at + 32 <= data.size(); at += 32) {
        for (int c = 0; c < 8; ++c)
            p.zero = p.zero && readI32(data, at + 4 * c) == 0;
        p.times << rampTime(readI32(data, at));
        p.clocks << rampMs(readI32(data, at + 4));
    }
    return p;
}

struct Flash
{
    qint64 time = 0;
    QList<int> ids;
    int windowId = -1;
};

// The flashes of a stimulus log, and the type of every line into types.
QList<Flash> loggedFlashes(const QString &path, QStringList *types)
{
    QList<Flash> flashes;
    for (const StimulLogger::EventSample &event : readStimulLog(path)) {
        *types << QString::number(int(event.type));
        if (event.type != StimulLogger::ScreenFlash)
            continue;
        Flash flash;
        flash.time = event.time;
        flash.ids = event.ids.mid(1); // after the yes/no column
        flash.windowId = event.windowId;
        flashes << flash;
    }
    return flashes;
}

// The flash an epoch was cut for: the last whose time lies after the left-out sample and at or before
// the next one, which the epoch holds; -1 when there is none.
int flashOfEpoch(const Packet &p, const QList<qint64> &flashTimes, qint64 &leftOut, qint64 &next)
{
    leftOut = p.times.at(EPOCH_SAMPLES / 2 - 1) + 2;
    next = p.times.at(EPOCH_SAMPLES / 2);
    int match = -1;
    for (int f = 0; f < flashTimes.size(); ++f) {
        if (flashTimes.at(f) > leftOut && flashTimes.at(f) <= next)
            match = f;
    }
    return match;
}

// The logged flash an epoch was cut at: the last sample before the flash is left out, the next one
// is the first at or after it. -1 when there is none.
int flashOfEpoch(const Packet &p, const QList<Flash> &flashes)
{
    QList<qint64> times;
    for (const Flash &f : flashes)
        times << f.time;
    qint64 leftOut = 0;
    qint64 next = 0;
    return flashOfEpoch(p, times, leftOut, next);
}

QList<Packet> dumpedPackets(const QString &dumpDir)
{
    QList<Packet> packets;
    for (const QString &name : QDir(dumpDir).entryList({"*.bin"}, QDir::Files, QDir::Name)) {
        QFile file(QDir(dumpDir).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            packets << readPacket(file.readAll());
    }
    return packets;
}

// The three simulators of a run, the headset sending ramps, and the program's working folder.
struct Road
{
    SimulatorProcess headset{QStringLiteral("headsetsim.py")};
    SimulatorProcess web{QStringLiteral("websim.py")};
    SimulatorProcess classifier{QStringLiteral("classifiersim.py")};
    QTemporaryDir work;

    QString dumpDir() const { return work.filePath(QStringLiteral("dump")); }
    // Starts them and fills the loopback configuration with their ports; false when one did not start.
    bool start(const QStringList &classifierArguments, LoopbackConfig *loopback)
    {
        if (!headset.start({"--stream"}))
            return false;
        for (int c = 1; c <= 8; ++c)
            headset.send(QStringLiteral("eeg %1 ramp").arg(c));
        if (!web.start({"--first-name", "Anna"}) || !classifier.start(classifierArguments))
            return false;
        loopback->headsetPort = headset.port();
        loopback->webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(web.port());
        loopback->classifierPort = classifier.port(QStringLiteral("udp"));
        return true;
    }
};

} // namespace

class TestTessalineRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void selectionReachesTheStartScreen_data();
    void selectionReachesTheStartScreen();
    void stimulusLogSurvivesAnAbruptEnd_data();
    void stimulusLogSurvivesAnAbruptEnd();
    void epochsStartAtTheOnsetWhateverTheHeadsetClock_data();
    void epochsStartAtTheOnsetWhateverTheHeadsetClock();

private:
    void checkEpochs(const QString &dumpDir, const QList<Flash> &flashes);
    // Starts the program copy in the working folder on the test's display.
    void startProgram(QProcess &program, const QString &workDir,
                      const QProcessEnvironment &base = QProcessEnvironment::systemEnvironment());

    PrivateDisplay m_display;
    QTemporaryDir m_programDir;
};

void TestTessalineRoad::initTestCase()
{
    QVERIFY(m_programDir.isValid());
    QVERIFY(copyChatProgram(m_programDir.path()));
    QVERIFY(m_display.start());
}

void TestTessalineRoad::startProgram(QProcess &program, const QString &workDir, const QProcessEnvironment &base)
{
    program.setProcessEnvironment(m_display.environment(base));
    program.setWorkingDirectory(workDir);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(m_programDir.filePath(QStringLiteral("Tessaline")), QStringList{});
}

void TestTessalineRoad::selectionReachesTheStartScreen_data()
{
    QTest::addColumn<bool>("http");
    QTest::addColumn<bool>("outage"); // the web service away at start-up, back after the first log-in failed
    QTest::newRow("udp") << false << false;
    QTest::newRow("http") << true << false;
    QTest::newRow("udp, service away at start") << false << true;
}

void TestTessalineRoad::selectionReachesTheStartScreen()
{
    QFETCH(bool, http);
    QFETCH(bool, outage);
    Road road;
    SimulatorProcess &classifier = road.classifier;
    QTemporaryDir &work = road.work;
    const QString dumpDir = road.dumpDir();
    LoopbackConfig loopback;
    QVERIFY(road.start({"--choose", "0", "--after", "5", "--dump", dumpDir}, &loopback));
    if (outage) {
        road.web.send(QStringLiteral("away"));
        QVERIFY(!road.web.waitForLine(QRegularExpression(QStringLiteral("^DONE away"))).isEmpty());
    }
    ProgramConfig config = loopback.make();
    config.useHttp = http ? 1 : 0;
    QVERIFY(loopback.write(work.path(), config));
    if (http) {
        QFile used(work.filePath(QStringLiteral("used_classificator.txt")));
        QVERIFY(used.open(QIODevice::WriteOnly));
        used.write(QStringLiteral("http://127.0.0.1:%1").arg(classifier.port(QStringLiteral("http"))).toUtf8());
    }

    const QString logPath = m_programDir.filePath(QStringLiteral("logs/"))
                            + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".log");
    const qint64 logOffset = QFileInfo(logPath).size();
    auto programLog = [&] {
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        file.seek(logOffset);
        return QString::fromUtf8(file.readAll());
    };

    ChildProcess program;
    startProgram(program, work.path());
    QVERIFY(program.waitForStarted(5000));
    if (outage) {
        QTRY_VERIFY_WITH_TIMEOUT(programLog().contains(QStringLiteral("Нет связи с сервером: вход повторяется")), 30000);
        road.web.send(QStringLiteral("back"));
        QVERIFY(!road.web.waitForLine(QRegularExpression(QStringLiteral("^DONE back"))).isEmpty());
        // The log-in follows within one retry interval, and the road goes on from there.
        QTRY_VERIFY_WITH_TIMEOUT(programLog().contains(QStringLiteral("Связь с сервером появилась, вход повторен")), 20000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(programLog().contains(QStringLiteral("Выбор кнопки 'старт' (#0) на стартовом экране")), 60000);
    const QString log = programLog();
    QVERIFY(log.contains(QStringLiteral("Подключение к устройству...")));
    // The countdown before the flashing.
    QVERIFY(log.count(QStringLiteral("Отображение диалога с текстом")) >= 3);
    QVERIFY(!log.contains(QStringLiteral("Не удалось установить связь с устройством")));
    const QString via = http ? QStringLiteral("http") : QStringLiteral("udp");
    QVERIFY(!classifier.linesMatching(QRegularExpression(QStringLiteral("^PACKET via=%1 .*type=0 ").arg(via))).isEmpty());
    QVERIFY(classifier.linesMatching(QRegularExpression(QStringLiteral("^PACKET via=%1 ").arg(http ? "udp" : "http"))).isEmpty());
    QVERIFY(!classifier.linesMatching(QRegularExpression(
        http ? QStringLiteral("^ANSWER .*via=http .*\"stimulus_id\":0\\b") : QStringLiteral("^ANSWER .*value=0"))).isEmpty());

    program.terminate();
    QVERIFY(program.waitForFinished(10000));
    const QString day = recordingDayFolder(work.filePath(QStringLiteral("Saved/user/Anna")));
    QVERIFY(!day.isEmpty());
    const QDir folder(day);
    const QStringList logs = folder.entryList({"*_info.csv"}, QDir::Files);
    QCOMPARE(logs.size(), 1);
    QStringList types;
    const QList<Flash> flashes = loggedFlashes(folder.filePath(logs.first()), &types);
    QVERIFY(!types.isEmpty());
    QCOMPARE(types.first(), QStringLiteral("-1"));
    QVERIFY(types.contains(QStringLiteral("3")));
    QVERIFY(types.contains(QStringLiteral("10")));
    checkEpochs(dumpDir, flashes);
}

void TestTessalineRoad::stimulusLogSurvivesAnAbruptEnd_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("hang-up") << int(SIGHUP);
    QTest::newRow("kill") << int(SIGKILL);
}

// After 30 s of flashing the program is hung up on (its terminal closed) or killed outright: the
// log beside the recording holds every flash whose epoch reached the classifier, which is sent one
// second after its flash, in the log's format.
void TestTessalineRoad::stimulusLogSurvivesAnAbruptEnd()
{
    QFETCH(int, signal);
    Road road;
    QTemporaryDir &work = road.work;
    const QString dumpDir = road.dumpDir();
    LoopbackConfig loopback;
    // No choice: the start screen flashes on.
    QVERIFY(road.start({"--dump", dumpDir}, &loopback));
    QVERIFY(loopback.write(work.path()));

    ChildProcess program;
    startProgram(program, work.path());
    QVERIFY(program.waitForStarted(5000));
    // 30 s of flashing on the EEG time line: from the first epoch the classifier got to the newest.
    // The first stimulus packet follows the new-cycle packet; the newest file may still be written.
    auto flashingMs = [&] {
        const QStringList files = QDir(dumpDir).entryList({"*.bin"}, QDir::Files, QDir::Name);
        qint64 first = -1;
        qint64 last = -1;
        for (int i : {1, 2, int(files.size()) - 3, int(files.size()) - 2}) {
            QFile file(QDir(dumpDir).filePath(files.value(i)));
            const Packet p = i >= 0 && file.open(QIODevice::ReadOnly) ? readPacket(file.readAll()) : Packet();
            if (p.type != 0 || p.times.size() < EPOCH_SAMPLES)
                continue;
            if (first < 0)
                first = p.times.at(EPOCH_SAMPLES / 2);
            last = p.times.at(EPOCH_SAMPLES / 2);
        }
        return first < 0 ? qint64(0) : last - first;
    };
    QTRY_VERIFY_WITH_TIMEOUT(flashingMs() >= 30000, 120000);
    QVERIFY(program.state() == QProcess::Running);

    ::kill(pid_t(program.processId()), signal);
    QVERIFY(program.waitForFinished(15000));
    if (signal == SIGHUP)
        QCOMPARE(program.exitStatus(), QProcess::NormalExit); // closed as the exit button closes it

    const QString day = recordingDayFolder(work.filePath(QStringLiteral("Saved/user/Anna")));
    QVERIFY(!day.isEmpty());
    const QDir folder(day);
    const QStringList bdf = folder.entryList({"*.bdf"}, QDir::Files);
    QCOMPARE(bdf.size(), 1);
    const QString csv = folder.filePath(bdf.first().chopped(4) + QStringLiteral("_info.csv"));
    QVERIFY(readFileBytes(csv).startsWith("time; type; yes/no; cells id; win id\n"));
    QStringList types;
    const QList<Flash> flashes = loggedFlashes(csv, &types);
    QCOMPARE(types.value(0), QStringLiteral("-1"));
    // Every line is whole, in the format.
    const QRegularExpression lineFormat(QStringLiteral("^-?\\d+; -?\\d+; (\\d*); ((\\d+)(, \\d+)*)?; -?\\d+$"));
    const QList<QByteArray> lines = readFileBytes(csv).split('\n');
    QVERIFY(lines.last().isEmpty());
    for (int i = 2; i < lines.size() - 1; ++i)
        QVERIFY2(lineFormat.match(QString::fromLatin1(lines.at(i))).hasMatch(), lines.at(i).constData());
    int epochs = 0;
    for (const Packet &p : dumpedPackets(dumpDir)) {
        if (p.type != 0 || p.times.size() < EPOCH_SAMPLES)
            continue;
        ++epochs;
        const int match = flashOfEpoch(p, flashes);
        QVERIFY2(match >= 0, qPrintable(QStringLiteral("packet %1: its flash at %2 ms is not in the log")
                                            .arg(p.number).arg(p.times.at(EPOCH_SAMPLES / 2))));
        QCOMPARE(flashes.at(match).ids, p.ids);
    }
    QVERIFY(epochs >= 10);
}

// The packets the classifier received: a new-cycle packet opens each flashing run, one stimulus
// packet per flash, all of one epoch's size and numbered from 1 without a gap; each epoch is 500
// consecutive samples, the last sample before the flash left out, then 500 from the flash on.
void TestTessalineRoad::checkEpochs(const QString &dumpDir, const QList<Flash> &flashes)
{
    const QList<Packet> packets = dumpedPackets(dumpDir);
    QVERIFY(!packets.isEmpty());
    int cycles = 0;
    int naming = 0;
    int flashedSinceCycle = -1;
    QList<int> usedFlashes;
    for (int i = 0; i < packets.size(); ++i) {
        const Packet &p = packets.at(i);
        QCOMPARE(p.number, quint32(i + 1));
        QCOMPARE(p.size, PACKET_SIZE);
        if (p.type == 300) {
            QVERIFY2(flashedSinceCycle != 0, "a second new-cycle packet with no flash in between");
            QVERIFY(p.ids.isEmpty());
            QVERIFY(p.zero);
            ++cycles;
            flashedSinceCycle = 0;
            continue;
        }
        QCOMPARE(p.type, quint16(0));
        QVERIFY2(cycles > 0, "a stimulus packet before the first new-cycle packet");
        ++flashedSinceCycle;
        for (int s = 1; s < EPOCH_SAMPLES; ++s) {
            const qint64 step = p.times.at(s) - p.times.at(s - 1);
            QVERIFY2(step == (s == EPOCH_SAMPLES / 2 ? 4 : 2),
                     qPrintable(QStringLiteral("packet %1 sample %2: step %3 ms").arg(p.number).arg(s).arg(step)));
        }
        const int match = flashOfEpoch(p, flashes);
        QVERIFY2(match >= 0, qPrintable(QStringLiteral("packet %1: no logged flash between %2 and %3 ms")
                                            .arg(p.number).arg(p.times.at(EPOCH_SAMPLES / 2 - 1) + 2)
                                            .arg(p.times.at(EPOCH_SAMPLES / 2))));
        QVERIFY(!usedFlashes.contains(match));
        usedFlashes << match;
        // A group of the grid that holds no cell of the screen is logged and sent with no ids.
        QCOMPARE(p.ids, flashes.at(match).ids);
        naming += !p.ids.isEmpty();
    }
    QVERIFY(naming >= 5);
    // One new-cycle packet per flashing run in the log (the last run may have been cut off by the stop
    // before its first flash).
    int runs = 0;
    for (int f = 0; f < flashes.size(); ++f)
        runs += f == 0 || flashes.at(f).windowId != flashes.at(f - 1).windowId;
    QVERIFY2(cycles == runs || cycles == runs + 1, qPrintable(QStringLiteral("%1 cycles, %2 runs").arg(cycles).arg(runs)));
}

namespace {

// One program with its own three simulators, its headset's clock running at the given scale.
struct ClockRun
{
    explicit ClockRun(double scale)
        : scale(scale), headset(QStringLiteral("headsetsim.py")), web(QStringLiteral("websim.py")),
          classifier(QStringLiteral("classifiersim.py"))
    {
    }
    double scale;
    SimulatorProcess headset;
    SimulatorProcess web;
    SimulatorProcess classifier;
    QTemporaryDir work;
    ChildProcess program;

    QString timingPath() const { return work.filePath(QStringLiteral("onsets.txt")); }
    QString dumpDir() const { return work.filePath(QStringLiteral("dump")); }
};

struct Onset
{
    qint64 eegMs = 0;
    double monotonicMs = 0;
};

// The flash lines of the program's timing file: the recorded onset on the EEG clock and in
// CLOCK_MONOTONIC ms.
QList<Onset> readOnsets(const QString &path)
{
    QList<Onset> onsets;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return onsets;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (line.startsWith('#') || line.startsWith("epoch") || fields.size() < 6)
            continue;
        onsets << Onset{fields.at(4).toLongLong(), fields.at(5).toDouble()};
    }
    return onsets;
}

} // namespace

// A headset at the host's rate, one 0.5 % slow and one 0.5 % fast, each flashed at for a minute (one
// at a time: three programs drawing full screens in software load the machine as no user's does): in
// every epoch the first sample after the left-out one was due on the host close to its flash's onset
// on the screen, and that flash's logged time lies between the left-out sample and that one.
void TestTessalineRoad::epochsStartAtTheOnsetWhateverTheHeadsetClock_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("same rate") << 1.0;
    QTest::newRow("headset 0.5 % slow") << 1.005;
    QTest::newRow("headset 0.5 % fast") << 0.995;
}

void TestTessalineRoad::epochsStartAtTheOnsetWhateverTheHeadsetClock()
{
#if defined(__SANITIZE_ADDRESS__)
    // How soon a delivery is taken is what this measures, and a sanitized build slows the GUI thread
    // that takes it; the road itself runs sanitized in the cases above.
    QSKIP("delivery timing is not measured in a sanitized build");
#endif
    // Every epoch within 10 ms of its flash: on the host's clock from the recording's start a headset
    // 0.5 % off misses that within 2 s. A busy machine takes some deliveries late; the clock rests on
    // when their bytes came and on the soonest of the last seconds', so it holds there too.
    constexpr double FLASHING_MS = 60000;
    constexpr double TOLERANCE_MS = 10;
    std::vector<std::unique_ptr<ClockRun>> runs;
    QFETCH(double, scale);
    runs.push_back(std::make_unique<ClockRun>(scale));
    for (auto &run : runs) {
        QVERIFY(run->headset.start({"--stream", "--clock-scale", QString::number(run->scale)}));
        // The program sends the headset's channel 2 first and channel 3 second.
        run->headset.send(QStringLiteral("eeg 2 ramp"));
        run->headset.send(QStringLiteral("eeg 3 clock"));
        QVERIFY(run->web.start({"--first-name", "Anna"}));
        // No choice: the start screen flashes throughout.
        QVERIFY(run->classifier.start({"--dump", run->dumpDir()}));
        LoopbackConfig loopback;
        loopback.headsetPort = run->headset.port();
        loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(run->web.port());
        loopback.classifierPort = run->classifier.port(QStringLiteral("udp"));
        QVERIFY(loopback.write(run->work.path()));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TESSALINE_ONSET_TIMING"), run->timingPath());
        startProgram(run->program, run->work.path(), env);
        QVERIFY(run->program.waitForStarted(5000));
    }
    auto flashedLongEnough = [&] {
        for (auto &run : runs) {
            const QList<Onset> onsets = readOnsets(run->timingPath());
            if (onsets.size() < 2 || onsets.last().monotonicMs - onsets.first().monotonicMs < FLASHING_MS)
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(flashedLongEnough(), 300000);
    for (auto &run : runs) {
        run->program.terminate();
        QVERIFY(run->program.waitForFinished(10000));
    }

    for (auto &run : runs) {
        const QString name = QStringLiteral("clock scale %1").arg(run->scale);
        const QList<Onset> onsets = readOnsets(run->timingPath());
        const QStringList files = QDir(run->dumpDir()).entryList({"*.bin"}, QDir::Files, QDir::Name);
        int epochs = 0;
        double worst = 0;
        QStringList misses;
        for (const QString &file : files) {
            QFile dumped(QDir(run->dumpDir()).filePath(file));
            QVERIFY(dumped.open(QIODevice::ReadOnly));
            const Packet p = readPacket(dumped.readAll());
            if (p.type != 0)
                continue;
            QCOMPARE(p.size, PACKET_SIZE);
            qint64 leftOut = 0;
            qint64 next = 0;
            QList<qint64> times;
            for (const Onset &o : onsets)
                times << o.eegMs;
            const int match = flashOfEpoch(p, times, leftOut, next);
            if (match < 0) {
                qint64 nearest = 0;
                for (const Onset &o : onsets) {
                    if (nearest == 0 || std::abs(o.eegMs - next) < std::abs(nearest - next))
                        nearest = o.eegMs;
                }
                QFAIL(qPrintable(QStringLiteral("%1, packet %2: no flash between %3 and %4 ms; the nearest at %5 ms "
                                                "of %6 flashes from %7 ms")
                                     .arg(name).arg(p.number).arg(leftOut).arg(next).arg(nearest)
                                     .arg(onsets.size()).arg(onsets.value(0).eegMs)));
            }
            const double onset = onsets.at(match).monotonicMs;
            const double due = unwrapClock(p.clocks.at(EPOCH_SAMPLES / 2), onset);
            const QString miss = QStringLiteral("packet %1: %2 ms").arg(p.number).arg(due - onset, 0, 'f', 1);
            worst = std::max(worst, std::abs(due - onset));
            if (std::abs(due - onset) > TOLERANCE_MS)
                misses << miss;
            ++epochs;
        }
        qInfo("%s: %d epochs, the first sample after the flash due within %.1f ms of the onset", qPrintable(name),
              epochs, worst);
        QVERIFY2(misses.isEmpty(),
                 qPrintable(QStringLiteral("%1: the first sample after the flash was due more than %2 ms from the "
                                           "onset in %3 of %4 epochs: %5")
                                .arg(name).arg(TOLERANCE_MS).arg(misses.size()).arg(epochs)
                                .arg(misses.join(QStringLiteral(", ")))));
        QVERIFY2(epochs >= 50, qPrintable(QStringLiteral("%1: %2 epochs").arg(name).arg(epochs)));
    }
}

QTEST_GUILESS_MAIN(TestTessalineRoad)
#include "tst_tessalineroad.moc"
