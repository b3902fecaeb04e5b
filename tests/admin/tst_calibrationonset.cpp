// needs: display
// needs: serial
// The calibration's flash onsets in the real administration hub under Xvfb, on its own timers with
// web service, classifier and headset emulated: each flash's onset is taken after the view has
// rendered its frame and once the hub's window flushed it, and the stimulus log carries that onset.
#include <QtTest>

#include <cmath>
#include <memory>

#include "adminhubfixture.h"
#include "applicationfonts.h"
#include "calibrationform.h"
#include "stimullogreader.h"

class TestCalibrationOnset : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(registerApplicationFonts()); }
    void onsetsAfterTheFlush();
};

void TestCalibrationOnset::onsetsAfterTheFlush()
{
    QTemporaryDir timingDir;
    const QString timingPath = timingDir.filePath(QStringLiteral("onsets.txt"));
    qputenv("TESSALINE_ONSET_TIMING", QFile::encodeName(timingPath));
    const auto unset = qScopeGuard([] { qunsetenv("TESSALINE_ONSET_TIMING"); });

    QTemporaryDir work;
    QTemporaryDir app;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
    ProgramConfig config = LoopbackConfig().make();
    config.webServiceEmulation = 1;
    config.classifierEmulation = 1;
    // A headset that never delivers stops the run after 3.5 s ("ЭЭГ не отвечает!"): the emulator feeds it.
    config.eegEmulation = 1;
    WorkScheme scheme = config.getCurrentScheme();
    scheme.countdown = 1;
    scheme.showTime = 5;
    scheme.hideTime = 5;
    config.replaceCurrentScheme(scheme);
    QVERIFY(LoopbackConfig().write(work.path(), config));

    MainWindow::Services services;
    services.dialogs = std::make_unique<ScriptedAdminDialogs>();
    services.applicationDir = app.path();
    auto hub = std::make_unique<MainWindow>(QStringList{QStringLiteral("TessalineAdmin"), QStringLiteral("-noupdates"),
                                                        QStringLiteral("-debugtab")},
                                            std::move(services));
    g_mainWin = hub.get();
    const auto gone = qScopeGuard([&] {
        hub.reset();
        g_mainWin = nullptr;
    });
    hub->showNewWindow(AdminHub::CalibrationFormType);
    QVERIFY(QTest::qWaitFor([&] { return hub->requestedWindowType() == AdminHub::NoWindow; }, 3000));
    auto *form = hub->findChild<CalibrationForm *>();
    QVERIFY(form);
    hub->show();
    QVERIFY(QTest::qWaitForWindowExposed(hub.get()));

    // 1 s countdown, 4 s target, 2 s pause, then a flash every 110 ms.
    const auto flashLines = [&] {
        QList<QByteArray> lines;
        QFile timing(timingPath);
        if (!timing.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray &line : timing.readAll().trimmed().split('\n'))
            if (!line.isEmpty() && !line.startsWith('#') && line.split(' ').size() == 8)
                lines << line;
        return lines;
    };
    QVERIFY(QTest::qWaitFor([&] { return flashLines().size() >= 5; }, 20000));
    hub->stopTicks();
    const QList<QByteArray> lines = flashLines();
    QSet<qint64> onsets;
    for (const QByteArray &line : lines) {
        QList<double> t;
        for (const QByteArray &field : line.split(' '))
            t << field.toDouble();
        // Requested, rendered, flush begun, flush ended, in that order; the onset is the flush's end.
        QVERIFY2(t[0] <= t[1] && t[1] <= t[2] && t[2] <= t[3], line.constData());
        QVERIFY2(t[4] >= std::floor(t[3]) - 1 && t[4] <= t[3] + 1, line.constData());
        QVERIFY2(t[6] >= 1 && t[7] >= 1, line.constData());
        onsets << qint64(t[4]);
    }
    // Every flash event of the stimulus log carries an onset the watch took.
    const QList<StimulLogger::EventSample> events = readStimulLog(form->stimulLogger().path);
    int flashes = 0;
    for (const StimulLogger::EventSample &e : events) {
        if (e.type != StimulLogger::CalibrationFlash)
            continue;
        ++flashes;
        QVERIFY2(onsets.contains(e.time), qPrintable(QString::number(e.time)));
    }
    QVERIFY(flashes >= lines.size() - 1);
}

QTEST_MAIN(TestCalibrationOnset)
#include "tst_calibrationonset.moc"
