// A short calibration on the fake hub in real time against the three simulators on loopback: the
// headset's ramp recorded to a BDF and a stimulus log under the respondent the web service names, the
// epochs the classifier receives, and the upload of both files with their description; a refused
// upload leaves both files as they were.
// needs: serial (the hub writes the day log beside the tests)
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

#include "calibrationfixture.h"
#include "keltoeegdevice.h"
#include "mnereader.h"
#include "simulatorprocess.h"
#include "stimullogreader.h"
#include "testfiles.h"

namespace {

QString fileField(const QString &path)
{
    const QByteArray bytes = readFileBytes(path);
    return QStringLiteral("%1:%2").arg(bytes.size()).arg(QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
}

} // namespace

class TestCalibrationRecording : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void shortRunRecordsCutsAndUploads();
    void refusedUploadLeavesTheFiles();

private:
    // The simulators, the configuration and the headset streaming its ramp; then the window.
    void start(const QStringList &webArguments);
    // Ticks of the hub in real time (main tick, EEG tick, headset poll) until done() or the time-out.
    bool runUntil(const std::function<bool()> &done, int timeoutMs);

    QString m_previousDir;
    std::unique_ptr<SimulatorProcess> m_web;
    std::unique_ptr<SimulatorProcess> m_headset;
    std::unique_ptr<SimulatorProcess> m_classifier;
    std::unique_ptr<CalibrationRun> m_run;
    FakeAdminHub *m_hub = nullptr;
    QTemporaryDir *m_work = nullptr;
    QElapsedTimer m_clock;
    qint64 m_lastTickMs = 0;
};

void TestCalibrationRecording::init()
{
    m_run = std::make_unique<CalibrationRun>();
    m_hub = &m_run->hub;
    m_work = &m_run->dir;
    // Recordings go below the working directory.
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_work->path());
    for (int i = 0; i < 8; ++i)
        g_ElectrodeReplacesList[i] = i;
}

void TestCalibrationRecording::cleanup()
{
    if (m_run)
        m_run->form.reset();
    QDir::setCurrent(m_previousDir);
    m_run.reset();
    m_hub = nullptr;
    m_work = nullptr;
    m_web.reset();
    m_headset.reset();
    m_classifier.reset();
}

void TestCalibrationRecording::start(const QStringList &webArguments)
{
    m_web = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
    m_headset = std::make_unique<SimulatorProcess>(QStringLiteral("headsetsim.py"));
    m_classifier = std::make_unique<SimulatorProcess>(QStringLiteral("classifiersim.py"));
    QVERIFY(m_web->start(webArguments));
    QVERIFY(m_headset->start({"--port", "0"}));
    QVERIFY(m_classifier->start({"--dump", m_work->filePath("dump")}));
    for (int channel = 1; channel <= 8; ++channel)
        m_headset->send(QStringLiteral("eeg %1 ramp").arg(channel));

    m_clock.start();
    m_hub->m_now = 0;
    ProgramConfig &config = m_hub->m_config;
    config.webServiceAddress = QStringLiteral("http://127.0.0.1:%1").arg(m_web->port());
    config.webServiceEmulation = 0;
    config.classifierEmulation = 0;
    config.headsetAddress = QStringLiteral("127.0.0.1:%1").arg(m_headset->port());
    config.classifierPort = m_classifier->port(QStringLiteral("udp"));
    config.soundsOff = 1;
    m_run->scheme([](WorkScheme &scheme) {
        scheme.countdown = 1;
        scheme.calibrationTargets = 2;
        scheme.calibrationCycles = 1;
        scheme.restTime = 0;
        scheme.keyboardType = 0;
        scheme.calibrationKeyboard = 0;
        scheme.checkerboard = 0;
    });

    KeltoEegDevice &eeg = m_hub->m_eegDevice;
    QVERIFY(eeg.CreateDevice(KELTO_EEG_DEVICE_VESK8));
    QVERIFY(eeg.Connect(config.headsetAddress));
    QVERIFY(eeg.Start());
    m_run->build();
    connect(&eeg, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData), m_run->form.get(),
            &CalibrationForm::onNewEegData);
    m_headset->send(QStringLiteral("stream on"));
}

bool TestCalibrationRecording::runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
        m_hub->m_now = m_clock.elapsed();
        m_hub->m_lastTickLength = int(m_hub->m_now - m_lastTickMs);
        m_lastTickMs = m_hub->m_now;
        m_run->form->onMainTimer();
        m_run->form->onTimerEeg();
        m_hub->m_eegDevice.UpdateData();
    }
    return true;
}

void TestCalibrationRecording::shortRunRecordsCutsAndUploads()
{
    start({"--first-name", "a/../b"});
    // The default scores 73 and 85 end the run.
    const QString result = QStringLiteral("Точность калибровки 73/85");
    QVERIFY(runUntil([&] { return m_run->form->messageText() == result; }, 60000));
    const QString csv = m_run->form->stimulLogger().path;
    m_run->form.reset(); // closing lets the queued upload go

    // The respondent the web service named, made safe for a folder.
    const QString folder = recordingDayFolder(m_work->filePath(QStringLiteral("Saved/user/a___b")));
    QVERIFY(!folder.isEmpty());
    const QStringList bdfs = QDir(folder).entryList({"*.bdf"});
    QCOMPARE(bdfs.size(), 1);
    const QString bdf = folder + QLatin1Char('/') + bdfs.first();
    QCOMPARE(csv, bdf.left(bdf.size() - 4) + QStringLiteral("_info.csv"));
    if (MneReader::available()) {
        const MneRecording recording = MneReader::read(bdf, false);
        QVERIFY2(recording.error.isEmpty(), qPrintable(recording.error));
        QVERIFY(recording.sampleCount > 0);
    }
    const QStringList lines = QString::fromUtf8(readFileBytes(csv)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines[0], QStringLiteral("time; type; yes/no; cells id; win id"));
    QVERIFY2(QRegularExpression("^\\d+; -1; ; -1$").match(lines[1]).hasMatch(), qPrintable(lines[1]));
    QVERIFY2(QRegularExpression("^\\d+; 11; 0; 0; -1$").match(lines.last()).hasMatch(), qPrintable(lines.last()));

    // Each epoch: 500 consecutive samples of the ramp, one left out, 500 consecutive.
    QList<qint64> flashTimes;
    for (const StimulLogger::EventSample &e : readStimulLog(csv)) {
        if (e.type == StimulLogger::CalibrationFlash)
            flashTimes << e.time;
    }
    QCOMPARE(flashTimes.size(), 28);
    QStringList dumped = QDir(m_work->filePath("dump")).entryList({"*.bin"}, QDir::Files, QDir::Name);
    int epochs = 0;
    for (const QString &name : qAsConst(dumped)) {
        const QByteArray packet = readFileBytes(m_work->filePath("dump/" + name));
        QVERIFY(packet.size() >= 46);
        const quint16 type = qFromLittleEndian<quint16>(packet.constData() + 44);
        if (type != 10 && type != 11)
            continue;
        QCOMPARE(packet.size(), 46 + 32000);
        QList<qint64> values;
        for (int i = 0; i < 1000; ++i)
            values << qFromLittleEndian<qint32>(packet.constData() + 46 + i * 32);
        // The ramp's step in microvolts is fractional and each value is truncated, so single steps
        // differ by one unit; the mean over the epoch is the step itself. The ramp wraps at 2^23 raw
        // units, back to the bottom of its range.
        qint64 stepSum = 0;
        int stepCount = 0;
        for (int i = 1; i < 1000; ++i) {
            const qint64 diff = values[i] - values[i - 1];
            if (diff > 0) {
                stepSum += diff;
                stepCount += i == 500 ? 2 : 1;
            }
        }
        QVERIFY(stepCount > 900);
        const double step = double(stepSum) / stepCount;
        for (int i = 1; i < 1000; ++i) {
            const qint64 diff = values[i] - values[i - 1];
            if (diff < 0 && values[i] < 3 * step)
                continue;
            QVERIFY2(qAbs(double(diff) - (i == 500 ? 2 : 1) * step) < 1.05,
                     qPrintable(QStringLiteral("%1: sample %2 steps %3 after %4").arg(name).arg(i).arg(diff).arg(step)));
        }
        ++epochs;
    }
    QCOMPARE(epochs, 28);

    // The upload: both files as they stand on disk, the description's 13 members.
    const QStringList uploads = m_web->linesMatching(QRegularExpression("^REQUEST .*classificatorbdf"));
    QCOMPARE(uploads.size(), 1);
    const QJsonObject form =
        QJsonDocument::fromJson(uploads.first().mid(8).toUtf8()).object().value("form").toObject();
    QCOMPARE(form.value("record_type").toString(), QStringLiteral("1"));
    QVERIFY(!form.value("user").toString().isEmpty());
    const QJsonObject meta = QJsonDocument::fromJson(form.value("meta").toString().toUtf8()).object();
    QCOMPARE(meta.size(), 13);
    QCOMPARE(meta.value("cl0").toInt(), 73);
    QCOMPARE(meta.value("cl1").toInt(), 85);
    QCOMPARE(meta.value("row_count").toInt(), 5);
    QCOMPARE(meta.value("keyboard").toString(), QStringLiteral("standart"));
    QCOMPARE(meta.value("eeg_type").toString(), QStringLiteral("vesk8"));
    QCOMPARE(form.value("bdf_file").toString(), QStringLiteral("file:%1:%2").arg(bdfs.first(), fileField(bdf)));
    QCOMPARE(form.value("csv_file").toString(), QStringLiteral("file:csv_file:%1").arg(fileField(csv)));
}

void TestCalibrationRecording::refusedUploadLeavesTheFiles()
{
    start({});
    m_web->send(QStringLiteral("reply /core/api/classificatorbdf/ 500 length {}"));
    QVERIFY(!m_web->waitForLine(QRegularExpression("^DONE ")).isEmpty());
    QVERIFY(runUntil([&] { return !m_run->form->stimulLogger().path.endsWith(QLatin1String("unknown.csv")); }, 10000));
    QVERIFY(runUntil([&] { return m_clock.elapsed() > 1500; }, 5000));
    // The client's retries of the refused upload, shortened (its queue runs on this thread).
    WebService::Timing timing = m_run->form->webService().timing();
    timing.retryFirstMs = 50;
    timing.retryMaxMs = 100;
    m_run->form->webService().setTiming(timing);
    QSignalSpy refused(&m_run->form->webService(), &WebService::calibrationUploadFailed);
    m_run->form->onCalibrationEnd(70, 80);
    const QString csv = m_run->form->stimulLogger().path;
    const QString bdf = csv.left(csv.size() - int(qstrlen("_info.csv"))) + QStringLiteral(".bdf");
    const QByteArray bdfBytes = readFileBytes(bdf);
    const QByteArray csvBytes = readFileBytes(csv);
    QVERIFY(!bdfBytes.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(refused.size(), 1, 60000);
    QCOMPARE(refused.first().value(0).toString(), bdf);
    QCOMPARE(refused.first().value(1).toString(), csv);
    QCOMPARE(readFileBytes(bdf), bdfBytes);
    QCOMPARE(readFileBytes(csv), csvBytes);
    // The result stays on screen.
    QCOMPARE(m_run->form->calibrationState(), int(CalibrationForm::Message));
    QCOMPARE(m_run->form->messageText(), QStringLiteral("Точность калибровки 70/80"));
}

QTEST_MAIN(TestCalibrationRecording)
#include "tst_calibrationrecording.moc"
