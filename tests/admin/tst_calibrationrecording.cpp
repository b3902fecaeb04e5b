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

#include <cmath>
#include <memory>

#include "livecalibration.h"
#include "mnereader.h"
#include "simulatorprocess.h"
#include "stimullogreader.h"
#include "testfiles.h"

namespace {

// The ramp is 50 raw units a ms of device time, modulo 2^23; the link sends microvolts (100 raw
// units: 4.47 uV), truncated.
constexpr qint64 RAMP_PERIOD_RAW = qint64(1) << 23;
constexpr double MICROVOLTS_PER_RAW = 0.0447;

// Whole ms from the sample to the flash at device time `flashMs`, on the ramp's circle. The
// truncation makes the sample up to 0.45 ms early, so the nearest whole ms is taken from below.
qint64 msAfterSample(qint32 sampleMicrovolts, qint64 flashMs)
{
    const double sampleRaw = sampleMicrovolts / MICROVOLTS_PER_RAW;
    double delta = double((flashMs * 50) % RAMP_PERIOD_RAW) - sampleRaw;
    if (delta < -RAMP_PERIOD_RAW / 2)
        delta += RAMP_PERIOD_RAW;
    else if (delta >= RAMP_PERIOD_RAW / 2)
        delta -= RAMP_PERIOD_RAW;
    return std::llround(delta / 50 - 0.2);
}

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
    void init() { m_live = std::make_unique<LiveCalibration>(); }
    void cleanup() { m_live.reset(); }
    void shortRunRecordsCutsAndUploads();
    void refusedUploadLeavesTheFiles();

private:
    void start(const QStringList &webArguments) { QVERIFY(m_live->start(webArguments)); }
    bool runUntil(const std::function<bool()> &done, int timeoutMs) { return m_live->runUntil(done, timeoutMs); }

    std::unique_ptr<LiveCalibration> m_live;
};

void TestCalibrationRecording::shortRunRecordsCutsAndUploads()
{
    start({"--first-name", "a/../b"});
    // The default scores 73 and 85 end the run.
    const QString result = QStringLiteral("Точность калибровки 73/85");
    QVERIFY(runUntil([&] { return m_live->run->form->messageText() == result; }, 60000));
    const QString csv = m_live->run->form->stimulLogger().path;
    m_live->run->form.reset(); // closing lets the queued upload go

    // The respondent the web service named, made safe for a folder.
    const QString folder = recordingDayFolder(m_live->run->dir.filePath(QStringLiteral("Saved/user/a___b")));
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

    // Each epoch: 500 consecutive samples of the ramp, one left out, 500 consecutive; its flash's
    // time in the log lies after the left-out sample and at or before the next one.
    QList<StimulLogger::EventSample> flashes;
    for (const StimulLogger::EventSample &e : readStimulLog(csv)) {
        if (e.type == StimulLogger::CalibrationFlash)
            flashes << e;
    }
    QCOMPARE(flashes.size(), 28);
    QList<int> usedFlashes;
    QStringList dumped = QDir(m_live->run->dir.filePath("dump")).entryList({"*.bin"}, QDir::Files, QDir::Name);
    int epochs = 0;
    for (const QString &name : qAsConst(dumped)) {
        const QByteArray packet = readFileBytes(m_live->run->dir.filePath("dump/" + name));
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
        // The samples are 2 ms apart: the left-out one 2 ms after sample 499, the next 4 ms after.
        QList<int> ids;
        for (int i = 0; i < 20; ++i) {
            const qint16 id = qFromLittleEndian<qint16>(packet.constData() + 4 + 2 * i);
            if (id < 0)
                break;
            ids << id;
        }
        int match = -1;
        for (int f = 0; f < flashes.size(); ++f) {
            const qint64 after = msAfterSample(qint32(values[499]), flashes[f].time);
            if (after > 2 && after <= 4) {
                QVERIFY2(match < 0, qPrintable(name + QStringLiteral(": two flashes at its onset")));
                match = f;
            }
        }
        QVERIFY2(match >= 0, qPrintable(QStringLiteral("%1: no logged flash between its samples 499 and 500 (%2 ms "
                                                       "from the first flash)")
                                            .arg(name)
                                            .arg(msAfterSample(qint32(values[499]), flashes.first().time))));
        QCOMPARE(flashes[match].ids.mid(1), ids);
        QCOMPARE(flashes[match].ids.value(0), type == 11 ? 1 : 0);
        QVERIFY(!usedFlashes.contains(match));
        usedFlashes << match;
        ++epochs;
    }
    QCOMPARE(epochs, 28);

    // The upload: both files as they stand on disk, the description's 13 members.
    const QStringList uploads = m_live->web->linesMatching(QRegularExpression("^REQUEST .*classificatorbdf"));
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
    m_live->web->send(QStringLiteral("reply /core/api/classificatorbdf/ 500 length {}"));
    QVERIFY(!m_live->web->waitForLine(QRegularExpression("^DONE ")).isEmpty());
    QVERIFY(runUntil([&] { return !m_live->run->form->stimulLogger().path.endsWith(QLatin1String("unknown.csv")); }, 10000));
    QVERIFY(runUntil([&] { return m_live->clock.elapsed() > 1500; }, 5000));
    // The client's retries of the refused upload, shortened (its queue runs on this thread).
    WebService::Timing timing = m_live->run->form->webService().timing();
    timing.retryFirstMs = 50;
    timing.retryMaxMs = 100;
    m_live->run->form->webService().setTiming(timing);
    QSignalSpy refused(&m_live->run->form->webService(), &WebService::calibrationUploadFailed);
    m_live->run->form->onCalibrationEnd(70, 80);
    const QString csv = m_live->run->form->stimulLogger().path;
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
    QCOMPARE(m_live->run->form->calibrationState(), int(CalibrationForm::Message));
    QCOMPARE(m_live->run->form->messageText(), QStringLiteral("Точность калибровки 70/80"));
}

QTEST_MAIN(TestCalibrationRecording)
#include "tst_calibrationrecording.moc"
