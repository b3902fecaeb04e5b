// The calibration with the classifier over HTTP, in real time against the simulators: the reset,
// the epochs and the result go by HTTP; a classifier that goes away stops the run at the error
// limit with one report, and one back while the client still tries resumes it.
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include <memory>

#include "livecalibration.h"

class TestCalibrationClassifierHttp : public QObject
{
    Q_OBJECT
private slots:
    void classifierAwayAndBack();
};

namespace {

int httpPackets(SimulatorProcess &classifier, const QString &types)
{
    return classifier.linesMatching(QRegularExpression(QStringLiteral("^PACKET via=http number=\\d+ type=(%1) ").arg(types)))
        .size();
}

} // namespace

void TestCalibrationClassifierHttp::classifierAwayAndBack()
{
    LiveCalibration live;
    QVERIFY(live.start({}, {QStringLiteral("--http-port"), QStringLiteral("0")},
                       [](ProgramConfig &config, WorkScheme &scheme) {
                           config.useHttp = 1;
                           // One letter of short flashes in many cycles: 50 epochs within its flashing.
                           scheme.calibrationTargets = 1;
                           scheme.calibrationCycles = 8;
                           scheme.showTime = 3;
                           scheme.hideTime = 2;
                       }));
    CalibrationForm &form = live.form();
    SimulatorProcess &classifier = *live.classifier;
    SimulatorProcess &web = *live.web;
    // The client's pause before it tries a classifier it lost again, shortened.
    WebService::Timing timing = form.webService().timing();
    timing.classifierReconnectPauseMs = 20;
    form.webService().setTiming(timing);

    QVERIFY(live.runUntil([&] { return form.resetAcknowledged(); }, 10000));
    QCOMPARE(httpPackets(classifier, QStringLiteral("100")), 1);
    QVERIFY(live.runUntil([&] { return httpPackets(classifier, QStringLiteral("10|11")) >= 3; }, 20000));
    QVERIFY(classifier.linesMatching(QRegularExpression(QStringLiteral("^PACKET via=udp"))).isEmpty());

    QVERIFY(command(classifier, QStringLiteral("http away")));
    // 50 failures stop the run at its next flash.
    QVERIFY(live.runUntil([&] { return form.calibrationState() == CalibrationForm::Message; }, 20000));
    QCOMPARE(form.messageText(), QStringLiteral("Отсутствует связь с сервером!"));

    // Back while the epochs of the flashes before the stop are still going out: the first answer
    // resumes the run with the letter shown again.
    QVERIFY(command(classifier, QStringLiteral("http back")));
    QVERIFY(live.runUntil([&] { return form.calibrationState() == CalibrationForm::TargetDisplay; }, 10000));
    QVERIFY(live.runUntil([&] { return form.calibrationState() == CalibrationForm::Blinking; }, 10000));
    const QList<SeenEvent> limit = seenEvents(web, 1004);
    QCOMPARE(limit.size(), 1);
    QCOMPARE(limit.first().arguments.value("packets_lost").toInt(), 50);

    // The result over HTTP ends the run.
    QVERIFY(live.runUntil([&] { return form.messageText() == QStringLiteral("Точность калибровки 73/85"); }, 60000));
    QCOMPARE(httpPackets(classifier, QStringLiteral("200")), 1);
    QVERIFY(classifier.linesMatching(QRegularExpression(QStringLiteral("^PACKET via=udp"))).isEmpty());
}

QTEST_MAIN(TestCalibrationClassifierHttp)
#include "tst_calibrationclassifierhttp.moc"
