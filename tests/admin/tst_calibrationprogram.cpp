// TessalineAdmin as the carer runs it, in its calibration against the simulators: SIGTERM while the
// cells flash closes the window as the chat program's handler does, so the recording's stimulus log
// is written and the web service hears the window close.
// needs: display
// needs: admin program
#include <QtTest>

#include <signal.h>

#include "admincalibrationprogram.h"
#include "livecalibration.h"
#include "stimullogreader.h"

class TestCalibrationProgram : public QObject
{
    Q_OBJECT
private slots:
    void terminationWhileFlashingClosesTheWindow();
};

void TestCalibrationProgram::terminationWhileFlashingClosesTheWindow()
{
    AdminCalibrationProgram admin;
    QVERIFY(admin.start());
    QVERIFY(admin.enterCalibration());
    // Flashing: the classifier receives its first epochs.
    QVERIFY(!admin.classifier.waitForLine(QRegularExpression(QStringLiteral("^PACKET via=udp .*type=1[01] ")), 30000)
                 .isEmpty());

    ::kill(pid_t(admin.program.processId()), SIGTERM);
    QVERIFY(admin.program.waitForFinished(15000));
    QCOMPARE(admin.program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(admin.program.exitCode(), 0);

    QVERIFY(admin.log->text().contains(QStringLiteral("Закрытие окна калибровки")));
    const QStringList logs = admin.stimulusLogs();
    QCOMPARE(logs.size(), 1);
    int flashes = 0;
    for (const StimulLogger::EventSample &e : readStimulLog(logs.first()))
        flashes += e.type == StimulLogger::CalibrationFlash;
    QVERIFY(flashes > 0);
    QList<SeenEvent> closing = seenEvents(admin.web, 2);
    QCOMPARE(closing.size(), 1);
    QCOMPARE(closing.first().arguments.value("window").toInt(), 6);
}

QTEST_MAIN(TestCalibrationProgram)
#include "tst_calibrationprogram.moc"
