// The calibration against the headset simulator in real time, one run through its troubles: an
// electrode off contact for longer than 100 deliveries and back, then a headset that goes silent,
// an attempt at it while it accepts and sends nothing, and the reconnection that records anew.
// needs: serial (the hub writes the day log beside the tests)
#include <QDir>
#include <QtTest>

#include <memory>

#include "livecalibration.h"
#include "mnereader.h"
#include "testfiles.h"
#include "vesk8device.h"

class TestCalibrationHeadset : public QObject
{
    Q_OBJECT
private slots:
    void lossSilenceAndReconnection();
};

namespace {

int countLines(const FakeAdminHub &hub, const QString &text)
{
    int n = 0;
    for (const QString &line : hub.logLines())
        n += line.contains(text);
    return n;
}

int flashesIn(const QString &csv)
{
    int n = 0;
    for (const StimulLogger::EventSample &e : readStimulLog(csv))
        n += e.type == StimulLogger::CalibrationFlash;
    return n;
}

} // namespace

void TestCalibrationHeadset::lossSilenceAndReconnection()
{
    LiveCalibration live;
    live.hub().m_liveDevice = true;
    // Enough letters that the run is still flashing after the loss; P3 off contact from the start.
    QVERIFY(live.start({}, {}, [](ProgramConfig &, WorkScheme &scheme) { scheme.calibrationTargets = 8; },
                       {QStringLiteral("imp 0 10000")}));
    CalibrationForm &form = live.form();
    SimulatorProcess &web = *live.web;
    SimulatorProcess &headset = *live.headset;

    // About 10 s of deliveries (one every 100 ms) with P3 lost: one report, the run held.
    QVERIFY(live.runUntil([&] { return !seenEvents(web, 2001).isEmpty(); }, 20000));
    QVERIFY2(live.clock.elapsed() > 9000, qPrintable(QString::number(live.clock.elapsed())));
    const QList<SeenEvent> lost = seenEvents(web, 2001);
    QCOMPARE(lost.size(), 1);
    QCOMPARE(lost.first().arguments.value("offlist").toString(), QStringLiteral("_P3_"));
    QCOMPARE(form.calibrationState(), int(CalibrationForm::ErrorDisplay));
    QCOMPARE(form.messageText(), QStringLiteral("Следующие контакты отошли:  P3 "));

    // Back in contact: 2002, and the run flashes on.
    QVERIFY(command(headset, QStringLiteral("imp 0 1000")));
    QVERIFY(live.runUntil([&] { return !seenEvents(web, 2002).isEmpty(); }, 5000));
    QVERIFY(live.runUntil([&] { return form.calibrationState() == CalibrationForm::Blinking; }, 10000));
    QCOMPARE(seenEvents(web, 2001).size(), 1);
    const QString firstCsv = form.stimulLogger().path;
    QVERIFY(firstCsv.endsWith(QLatin1String("_info.csv")));

    // Silence: 351 EEG ticks with no delivery stop the run (several ticks a step: none is due).
    QVERIFY(command(headset, QStringLiteral("stream off")));
    QVERIFY(live.runUntil([&] { return form.messageText() == QStringLiteral("ЭЭГ не отвечает!"); }, 10000, 4));
    QCOMPARE(form.calibrationState(), int(CalibrationForm::ErrorDisplay));
    QVERIFY(live.hub().count(QStringLiteral("stopEegDevice")) >= 1);

    // An attempt at a headset that takes the connection and sends nothing: the window's ticks go on
    // every step while the device waits for its first bytes; a silent link counts as made, so the
    // countdown starts again.
    auto *vesk8 = dynamic_cast<Vesk8Device *>(live.hub().m_eegDevice.Device());
    QVERIFY(vesk8);
    vesk8->SetConnectTimeouts(2000, 1500);
    QVERIFY(command(headset, QStringLiteral("mute on")));
    QVERIFY(command(headset, QStringLiteral("stream on")));
    const QString attempt = QStringLiteral("Подключение к устройству...");
    QVERIFY(live.runUntil([&] { return countLines(live.hub(), attempt) == 1; }, 10000, 20));
    QElapsedTimer attemptClock;
    attemptClock.start();
    live.longestTickMs = 0;
    QVERIFY(live.runUntil([&] { return form.calibrationState() == CalibrationForm::Countdown; }, 10000));
    // The attempt waited for its first bytes (1.5 s); the clock started when the attempt's line was
    // seen, which a loaded machine delays by a few steps.
    QVERIFY2(attemptClock.elapsed() >= 1000, qPrintable(QString::number(attemptClock.elapsed())));
    QVERIFY2(live.longestTickMs < 500, qPrintable(QString::number(live.longestTickMs)));
    QVERIFY(!headset.linesMatching(QRegularExpression(QStringLiteral("^MUTED "))).isEmpty());

    // The headset speaks again: the next delivery starts a new recording.
    QVERIFY(command(headset, QStringLiteral("mute off")));
    QVERIFY(live.runUntil([&] { return form.stimulLogger().path != firstCsv; }, 15000));
    const QString secondCsv = form.stimulLogger().path;
    QVERIFY(secondCsv.endsWith(QLatin1String("_info.csv")));
    QVERIFY(live.runUntil([&] { return form.calibrationState() == CalibrationForm::Blinking; }, 10000));
    const qint64 resumed = live.clock.elapsed();
    QVERIFY(live.runUntil([&] { return live.clock.elapsed() > resumed + 1000; }, 3000));
    QCOMPARE(form.calibrationState(), int(CalibrationForm::Blinking));
    live.run->form.reset();

    // Two pairs; the first log keeps the flashes before the silence.
    const QString folder = QFileInfo(firstCsv).absolutePath();
    QCOMPARE(QFileInfo(secondCsv).absolutePath(), folder);
    QCOMPARE(QDir(folder).entryList({"*.bdf"}).size(), 2);
    QCOMPARE(QDir(folder).entryList({"*_info.csv"}).size(), 2);
    QVERIFY(flashesIn(firstCsv) > 0);
    const QStringList lines = QString::fromUtf8(readFileBytes(secondCsv)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 2);
    QVERIFY2(QRegularExpression("^\\d+; -1; ; -1$").match(lines[1]).hasMatch(), qPrintable(lines[1]));
    for (const QString &csv : {firstCsv, secondCsv}) {
        const QString bdf = csv.left(csv.size() - int(qstrlen("_info.csv"))) + QStringLiteral(".bdf");
        QVERIFY2(QFileInfo(bdf).size() > 0, qPrintable(bdf));
        if (MneReader::available()) {
            const MneRecording recording = MneReader::read(bdf, false);
            QVERIFY2(recording.error.isEmpty(), qPrintable(recording.error));
            QVERIFY(recording.sampleCount > 0);
        }
    }
}

QTEST_MAIN(TestCalibrationHeadset)
#include "tst_calibrationheadset.moc"
