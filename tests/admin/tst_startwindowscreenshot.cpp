// needs: display
// The start window as the carer sees it, fed by tools/headsetsim.py: the head diagram with every
// electrode at its place and in its colour, the battery gauge, the status line. The screenshot is
// kept in the build tree as startwindow_impedance.png beside the test.
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QQuickWidget>
#include <QScreen>
#include <QtMath>
#include <QtTest>

#include "fakeadminhub.h"
#include "qmlmessageguard.h"
#include "screenshotcheck.h"
#include "simulatorprocess.h"
#include "startwindow.h"

class TestStartWindowScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void impedanceAndBattery();
};

void TestStartWindowScreenshot::impedanceAndBattery()
{
    QmlMessageGuard guard;
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    QVERIFY(headset.start({QStringLiteral("--stream")}));
    for (const char *command : {"imp 0 5000", "imp 4 2000", "battery 15"}) {
        headset.send(QString::fromLatin1(command));
        QVERIFY(!headset.waitForLine(QRegularExpression(QStringLiteral("^OK "))).isEmpty());
    }

    for (int i = 0; i < 8; ++i)
        g_ElectrodeReplacesList[i] = i;
    StartWindow::resetImpedanceState();
    FakeAdminHub hub;
    hub.m_updateCheckDone = true;
    StartWindow window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(0, 0, 895, 748);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.diagramRoot());

    // The hub's part: the headset's samples and charge to the window, polled every 10 ms, on a
    // clock that runs.
    KeltoEegDevice &device = hub.m_eegDevice;
    QObject::connect(&device, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData),
                     &window, &StartWindow::OnUpdateEegData);
    QObject::connect(&device, &KeltoEegDevice::OnUpdateBatteryState, &window, &StartWindow::OnUpdateBatteryState);
    QVERIFY(device.CreateDevice(KELTO_EEG_DEVICE_VESK8));
    device.SetDataTranslationRate(500);
    QVERIFY(device.Connect(QStringLiteral("127.0.0.1:%1").arg(headset.port())));
    QVERIFY(device.Start());
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        hub.m_now = 1000 + clock.elapsed();
        device.UpdateData();
    });
    poll.start(10);

    QQuickWidget *view = window.form()->qw_EegInfo;
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/startwindow_impedance.png");
    const auto check = [&](const QImage &image) {
        QStringList failures;
        const QPoint origin = view->mapTo(&window, QPoint(0, 0));
        const double W = view->width(), H = view->height();
        const double hx = origin.x() + 30, hy = origin.y() + 30, w = W - 60, h = H - 110, d = w / 11;
        const double s3 = qSqrt(3.0);
        const QPointF centres[10] = {
            {w / 2 - s3 * w / 12, h / 2 + h / 12}, {w / 2 - s3 * w / 5, h / 2 + h / 5},
            {w / 2 - w / 5, h / 2 + s3 * h / 5},   {w / 2, h / 2},
            {w / 2, h - h / 20 - d / 2},           {w / 2 + w / 5, h / 2 + s3 * h / 5},
            {w / 2 + s3 * w / 5, h / 2 + h / 5},   {w / 2 + s3 * w / 12, h / 2 + h / 12},
            {w + w / 30 - d / 2, h / 2},           {w / 2, h / 20 + d / 2}};
        for (int i = 0; i < 10; ++i) {
            // Above the label, inside the circle.
            const QPoint p(qRound(hx + centres[i].x()), qRound(hy + centres[i].y() - d * 0.35));
            const QColor expected = i == 0 ? QColor("red") : i == 4 ? QColor("yellow") : QColor("green");
            if (!colourNear(image.pixel(p), expected, 30))
                failures << QStringLiteral("%1 at %2,%3 is %4, not %5")
                                .arg(QString::fromLatin1(g_StrElectodes[i])).arg(p.x()).arg(p.y())
                                .arg(QColor(image.pixel(p)).name(), expected.name());
        }
        // The gauge: 300 x 50, centred, 20 above the bottom; its fill 15 x 296 / 100 = 44 px wide.
        const int bx = origin.x() + qRound((W - 300) / 2), by = origin.y() + qRound(H - 20 - 50);
        const int fy = by + 10;
        if (!colourNear(image.pixel(bx + 2 + 1, fy), QColor("red"), 30)
            || !colourNear(image.pixel(bx + 2 + 43, fy), QColor("red"), 30))
            failures << QStringLiteral("battery fill not red over 44 px at %1,%2").arg(bx + 2).arg(fy);
        if (colourNear(image.pixel(bx + 2 + 46, fy), QColor("red"), 60))
            failures << QStringLiteral("battery fill wider than 44 px");
        return failures;
    };
    // The status names P3 once a whole second has been evaluated with the stream's values.
    QTRY_VERIFY_WITH_TIMEOUT(window.form()->l_ConnectionInfo->text().contains(QStringLiteral("P3")), 10000);
    const QString status = window.form()->l_ConnectionInfo->text();
    QCOMPARE(status, QStringLiteral("Подключено!\nНеобходимо поправить следующие электроды: P3 "
                                    "\nВнимание! Очень низкий заряд аккумулятора!"));
    QVERIFY(!window.form()->pb_Start->isEnabled());
    const QStringList failures = grabUntilShown(window, check, file);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n") + "\nscreenshot: " + file));
    poll.stop();
    device.Stop();
    const QString report = guard.takeReport();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

QTEST_MAIN(TestStartWindowScreenshot)
#include "tst_startwindowscreenshot.moc"
