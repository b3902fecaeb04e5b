// needs: display
// The signal viewer in a real window, fed by the headset simulator through the real facade polled
// every 10 ms: what chart 1 draws of a 3 Hz and a 10 Hz sine under the default 1 to 20 Hz band, and
// the picture after clearing.
#include <QTimer>
#include <QtTest>

#include "devicedatagraph.h"
#include "fakeadminhub.h"
#include "graphform.h"
#include "graphformui.h"
#include "loopbackconfig.h"
#include "screenshotcheck.h"
#include "simulatorprocess.h"

#include <cmath>

namespace {

// The row of chart 1's line in each plot column of the grab (-1 where the column shows none): the
// mean row of its coloured pixels (the frame, grid and labels are white; the yellow mark stands in
// the last columns, left out).
QVector<double> lineRows(const QImage &img, const QRect &plot)
{
    QVector<double> rows;
    for (int x = plot.left() + 2; x < plot.right() - 4; ++x) {
        double sum = 0;
        int n = 0;
        for (int y = plot.top() + 1; y < plot.bottom(); ++y) {
            const QColor c = QColor::fromRgb(img.pixel(x, y));
            if (c.saturation() > 120 && c.value() > 120) {
                sum += y;
                ++n;
            }
        }
        rows << (n ? sum / n : -1.0);
    }
    return rows;
}

int crossings(const QVector<double> &rows, double level)
{
    int count = 0, side = 0;
    for (double r : rows) {
        if (r < 0)
            continue;
        const int s = r < level ? 1 : -1;
        if (side != 0 && s != side)
            ++count;
        side = s;
    }
    return count;
}

} // namespace

class TestGraphFormScreen : public QObject
{
    Q_OBJECT

private slots:
    void showsTheChosenBandAndClears()
    {
        FakeAdminHub hub;
        hub.m_config = LoopbackConfig().make();
        hub.m_config.deviceKind = 4;

        SimulatorProcess sim(QStringLiteral("headsetsim.py"));
        QVERIFY(sim.start({QStringLiteral("--stream")}));
        sim.send(QStringLiteral("eeg 2 sine 3 100 10 15"));
        QVERIFY(sim.waitForLine(QRegularExpression(QStringLiteral("^(OK|ERROR) "))).startsWith(QLatin1String("OK")));

        KeltoEegDevice &eeg = hub.m_eegDevice;
        QVERIFY(eeg.CreateDevice(KELTO_EEG_DEVICE_VESK8));
        eeg.SetDataTranslationRate(500);

        GraphForm form;
        form.setGeometry(0, 0, 1920, 1080);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        int samples = 0;
        QObject::connect(&eeg, qOverload<KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST>(&KeltoEegDevice::OnUpdateData),
                         &form, [&](KELTO_EEG_DEVICES kind, const KELTO_EEG_DATA_LIST &list) {
                             samples += list.size();
                             form.onNewEegData(kind, list);
                         });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &eeg, [&] { eeg.UpdateData(); });
        poll.start(10);
        QVERIFY(eeg.Connect(QStringLiteral("%1:%2").arg(sim.host()).arg(sim.port())));
        QVERIFY(eeg.Start());

        // 10 s of signal, then the stream stops so that the last picture stays.
        QTRY_VERIFY_WITH_TIMEOUT(samples >= 5000, 30000);
        sim.send(QStringLiteral("stream off"));
        QVERIFY(!sim.waitForLine(QRegularExpression(QStringLiteral("^OK stream"))).isEmpty());
        QTest::qWait(300);

        DeviceDataGraph *chart = form.chart(0);
        const StripChartState &s = chart->state();
        QCOMPARE(s.values.size(), 2500);
        const QPoint origin = chart->mapTo(&form, QPoint(0, 0));
        const QRect plot(origin.x() + int(s.left), origin.y() + int(s.top), plotWidth(s), plotHeight(s));
        const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/graphform_band.png");
        int counted = 0;
        const QStringList failures = grabUntilShown(form, [&](const QImage &img) {
            const QVector<double> rows = lineRows(img, plot);
            const int drawn = int(std::count_if(rows.begin(), rows.end(), [](double r) { return r >= 0; }));
            if (drawn < rows.size() * 0.9)
                return QStringList {QStringLiteral("chart 1 draws in %1 of %2 columns").arg(drawn).arg(rows.size())};
            // The 3 Hz wave passes 1 to 20 Hz: about 30 crossings in 5 s (the 10 Hz alone: about 100).
            counted = crossings(rows, origin.y() + zeroRow(s) - 3);
            if (counted < 24 || counted > 36)
                return QStringList {QStringLiteral("%1 crossings of the row above zero").arg(counted)};
            return QStringList();
        }, shot);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ") + " (see " + shot + ")"));

        // Cleared: the next picture, once more than 500 samples have come, starts at the left edge.
        form.form()->pushButtonClear->click();
        QCOMPARE(s.values.size(), 0);
        const int before = samples;
        // One delivery a packet: 10 packets make 500 samples, still warming up; the 11th is shown.
        sim.send(QStringLiteral("send 10"));
        QTRY_VERIFY_WITH_TIMEOUT(samples >= before + 500, 10000);
        QCOMPARE(s.values.size(), 0);
        sim.send(QStringLiteral("send 1"));
        QTRY_VERIFY_WITH_TIMEOUT(s.values.size() > 0, 10000);
        QCOMPARE(s.values.size(), 50);
        const QString cleared = QCoreApplication::applicationDirPath() + QStringLiteral("/graphform_cleared.png");
        const QStringList afterClear = grabUntilShown(form, [&](const QImage &img) {
            const QVector<double> rows = lineRows(img, plot);
            int first = -1, last = -1;
            for (int i = 0; i < rows.size(); ++i)
                if (rows.at(i) >= 0) {
                    if (first < 0)
                        first = i;
                    last = i;
                }
            // 50 samples of 2500: the first 2 % of the width.
            if (first < 0 || first > 3 || last > rows.size() / 20)
                return QStringList {QStringLiteral("line from column %1 to %2 of %3").arg(first).arg(last).arg(rows.size())};
            return QStringList();
        }, cleared);
        QVERIFY2(afterClear.isEmpty(), qPrintable(afterClear.join("; ") + " (see " + cleared + ")"));
        eeg.Stop();
    }
};

QTEST_MAIN(TestGraphFormScreen)
#include "tst_graphformscreen.moc"
