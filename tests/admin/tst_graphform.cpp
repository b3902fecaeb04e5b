// needs: gl (the charts are OpenGL widgets, even offscreen)
// The signal viewer on the fake hub, headless (no OpenGL context: the charts keep their data but
// draw nothing): the warm-up, the sample scaling, the filter sets, the controls and the manual range.
#include <QtTest>

#include "devicedatagraph.h"
#include "adminwindowfactory.h"
#include "fakeadminhub.h"
#include "graphform.h"
#include "graphformui.h"
#include "loopbackconfig.h"

#include <cmath>
#include <memory>

namespace {

// A delivery of count sample maps, keys 1 to 10, channel key k holding value(k, sample index).
KELTO_EEG_DATA_LIST delivery(int count, const std::function<double(int, int)> &value, int start = 0)
{
    KELTO_EEG_DATA_LIST list;
    for (int i = 0; i < count; ++i) {
        QMap<int, double> map;
        for (int k = 1; k <= 10; ++k)
            map.insert(k, value(k, start + i));
        list << map;
    }
    return list;
}

// 10 µV at 10 Hz on every channel, 500 samples a second.
KELTO_EEG_DATA_LIST sines(int count, int start = 0)
{
    return delivery(count, [](int k, int i) { return 10e-6 * k * std::sin(2 * M_PI * 10 * i / 500.0); }, start);
}

struct Viewer
{
    std::unique_ptr<FakeAdminHub> hub;
    std::unique_ptr<GraphForm> form;

    explicit Viewer(int kind = 4, bool show = true)
        : hub(new FakeAdminHub)
    {
        hub->m_config = LoopbackConfig().make();
        hub->m_config.deviceKind = kind;
        form.reset(new GraphForm);
        if (show) {
            form->resize(1200, 900);
            form->show();
        }
    }
    Ui_GraphForm &ui() const { return *form->form(); }
    const StripChartState &chart(int i) const { return form->chart(i)->state(); }
    void deliver(const KELTO_EEG_DATA_LIST &list) { form->onNewEegData(KELTO_EEG_DEVICES(hub->m_config.deviceKind), list); }
};

std::array<BandPassFilter::Section, BandPassFilter::MaxOrder> designed(int order, double fs, double low, double high)
{
    std::array<BandPassFilter::Section, BandPassFilter::MaxOrder> s {};
    BandPassFilter::design(order, fs, low, high, s);
    return s;
}

bool setsDesignedFor(double fs, double low, double high)
{
    for (int order = 1; order <= 8; ++order) {
        const BandPassFilter *set = GraphForm::filterSet(order);
        const auto want = designed(order, fs, low, high);
        if (set->sectionCount() != order)
            return false;
        for (int i = 0; i < order; ++i)
            for (int k = 0; k < 6; ++k)
                if (std::abs(set->section(i)[size_t(k)] - want[size_t(i)][size_t(k)])
                    > 1e-9 * std::max(1.0, std::abs(want[size_t(i)][size_t(k)])))
                    return false;
    }
    return true;
}

} // namespace

class TestGraphForm : public QObject
{
    Q_OBJECT

private slots:
    // Charts, keys and rate by device kind; the filter sets designed for the chosen band itself.
    void construction_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<unsigned>("rate");
        QTest::newRow("kind 4") << 4 << 500u;
        QTest::newRow("kind 2") << 2 << 1000u;
        QTest::newRow("kind 3") << 3 << 1000u;
    }
    void construction()
    {
        QFETCH(int, kind);
        QFETCH(unsigned, rate);
        Viewer v(kind);
        for (int i = 0; i < 8; ++i) {
            const StripChartState &c = v.chart(i);
            QVERIFY(c.autoscale);
            QCOMPARE(c.pointsInSecond, rate);
            QCOMPARE(c.secondsToShow, 5u);
            QCOMPARE(c.verticalLines, 5u);
            QCOMPARE(c.horizontalLines, 0u);
            QCOMPARE(c.legend, QStringLiteral("Канал %1").arg(i + 1));
            QCOMPARE(c.left, 50u);
            QCOMPARE(c.right, 5u);
            QCOMPARE(c.bottom, 15u);
            QCOMPARE(c.top, 20u);
        }
        // 1 to 20 Hz: the -3 dB edges at 1 and 20 Hz.
        QVERIFY(setsDesignedFor(rate, 1, 20));
        QCOMPARE(v.ui().checkBoxAutoScale->text(), QStringLiteral("Автомаштабирование"));
        QCOMPARE(v.ui().pushButtonClear->text(), QStringLiteral("Очистить\nграфики"));
        QVERIFY(v.form->windowState() & Qt::WindowMaximized);
        QVERIFY(v.form->windowFlags() & Qt::FramelessWindowHint);
    }

    // The delivery that takes the warm-up count past 500 is the first shown, whole.
    void warmUp_data()
    {
        QTest::addColumn<QVector<int>>("sizes");
        QTest::addColumn<int>("firstShown");
        QTest::newRow("50 a delivery") << QVector<int>(12, 50) << 10;
        QTest::newRow("500 then 1") << QVector<int> {500, 1, 7} << 1;
        QTest::newRow("501 at once") << QVector<int> {501, 3} << 0;
        QTest::newRow("250 twice then 100") << QVector<int> {250, 250, 100, 20} << 2;
    }
    void warmUp()
    {
        QFETCH(QVector<int>, sizes);
        QFETCH(int, firstShown);
        Viewer v;
        int shown = 0;
        for (int d = 0; d < sizes.size(); ++d) {
            v.deliver(sines(sizes.at(d)));
            if (d >= firstShown)
                shown += sizes.at(d);
            for (int i = 0; i < 8; ++i)
                QCOMPARE(v.chart(i).values.size(), shown);
        }
        QVERIFY(!v.form->isWarmingUp());
    }

    // Artefacts and units: m in single precision, 373999 the largest kept on kind 4.
    void scaledSample_data()
    {
        QTest::addColumn<float>("volts");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("value");
        QTest::newRow("0.374 V on kind 4") << 0.374f << 4 << 0 << 0.0;
        QTest::newRow("-0.374 V on kind 4") << -0.374f << 4 << 0 << 0.0;
        QTest::newRow("0.374 V on kind 2") << 0.374f << 2 << 0 << 374000.0;
        QTest::newRow("0.3739995 V on kind 4 (m 373999)") << 0.3739995f << 4 << 0 << double(0.3739995f * 1000000.0f);
        QTest::newRow("10 uV in microvolts") << 10e-6f << 4 << 0 << double(10e-6f * 1000000.0f);
        QTest::newRow("10 uV in millivolts") << 10e-6f << 4 << 1 << double(10e-6f * 1000.0f);
        QTest::newRow("10 uV in volts") << 10e-6f << 4 << 2 << double(10e-6f);
        QTest::newRow("marker of kind 3 passes") << 104.857604f << 3 << 2 << double(104.857604f);
    }
    void scaledSample()
    {
        QFETCH(float, volts);
        QFETCH(int, kind);
        QFETCH(int, unit);
        QFETCH(double, value);
        QCOMPARE(GraphForm::scaledSample(volts, kind, GraphForm::unitFactor(unit)), value);
    }

    // Key 2 feeds chart 1 on kind 4; a map without a key gives 0; an unknown kind shows nothing.
    void channelKeys()
    {
        Viewer v;
        v.ui().spinBoxRate->setValue(1);
        v.deliver(delivery(600, [](int k, int) { return k == 2 ? 0.5 : k * 1e-6; }));
        // 0.5 V is an artefact on kind 4; the filter of a constant 0 gives 0.
        for (double x : v.chart(0).values)
            QCOMPARE(x, 0.0);
        QVERIFY(std::any_of(v.chart(1).values.begin(), v.chart(1).values.end(), [](double x) { return x != 0; }));

        KELTO_EEG_DATA_LIST missing = sines(600);
        for (auto &map : missing)
            map.remove(3); // chart 2 on kind 4
        Viewer w;
        w.deliver(missing);
        QCOMPARE(w.chart(1).values.size(), 600);
        for (double x : w.chart(1).values)
            QCOMPARE(x, 0.0);

        Viewer unknown(7);
        unknown.deliver(sines(600));
        unknown.deliver(sines(600));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(unknown.chart(i).values.size(), 0);
    }

    // The output of the first shown delivery: the chosen set's, from a fresh history after an
    // order change; a band change keeps the history.
    void filterSetsOnOrderAndBandChange()
    {
        Viewer v;
        v.ui().spinBoxRate->setValue(5);
        v.deliver(sines(600));
        v.ui().spinBoxRate->setValue(8);
        v.deliver(sines(600));
        v.deliver(sines(100, 600));
        v.ui().spinBoxRate->setValue(5); // set 5 holds a history from before
        QVERIFY(v.form->isWarmingUp());
        v.deliver(sines(501));
        QVERIFY(!v.form->isWarmingUp());
        // What the viewer hands the filter: key i of kind 4 to channel i, scaled to microvolts.
        const KELTO_EEG_DATA_LIST shown = sines(501);
        auto filtered = [&](BandPassFilter &filter) {
            std::vector<std::vector<double>> out(8);
            double *channels[8];
            const int keys[] = {2, 3, 5, 1, 4, 8, 6, 7};
            for (int c = 0; c < 8; ++c) {
                for (const auto &map : shown)
                    out[size_t(c)].push_back(GraphForm::scaledSample(float(map.value(keys[c])), 4, 1e6));
                channels[c] = out[size_t(c)].data();
            }
            filter.process(501, channels);
            return out;
        };
        auto chartHolds = [&](const std::vector<std::vector<double>> &want) {
            for (int c = 0; c < 8; ++c)
                if (std::vector<double>(v.chart(c).values.begin(), v.chart(c).values.end()) != want[size_t(c)])
                    return false;
            return true;
        };
        BandPassFilter fresh;
        QVERIFY(fresh.setup(5, 500, 10.5, 19));
        QVERIFY(chartHolds(filtered(fresh)));

        // A band change designs every set for the new band and keeps the histories.
        BandPassFilter carried = *GraphForm::filterSet(5);
        v.ui().comboBoxHzStart->setCurrentIndex(0); // 0.05 Hz
        QVERIFY(setsDesignedFor(500, 0.05, 20));
        QVERIFY(carried.setup(5, 500, (0.05 + 20) / 2, 20 - 0.05));
        v.deliver(shown);
        QVERIFY(chartHolds(filtered(carried)));
        v.ui().comboBoxHzEnd->setCurrentIndex(6); // 70 Hz
        QVERIFY(setsDesignedFor(500, 0.05, 70));
    }

    // A band the sets refuse (an index outside the table) keeps the previous set-up, with one line.
    void refusedBand()
    {
        Viewer v;
        const int before = v.hub->logLines().size();
        v.ui().comboBoxHzStart->setCurrentIndex(-1);
        QVERIFY(setsDesignedFor(500, 1, 20));
        QCOMPARE(v.hub->logLines().size(), before + 1);
        QVERIFY(v.hub->logLines().last().contains(QStringLiteral("Фильтр не настроен")));
    }

    // The controls on a shown viewer: reset and warm-up, or the time base without a warm-up.
    void controls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("warmsUp");
        QTest::newRow("order") << "order" << true;
        QTest::newRow("start") << "start" << true;
        QTest::newRow("end") << "end" << true;
        QTest::newRow("units") << "units" << true;
        QTest::newRow("clear") << "clear" << true;
        QTest::newRow("20 seconds") << "time" << false;
    }
    void controls()
    {
        QFETCH(QString, control);
        QFETCH(bool, warmsUp);
        for (bool shown : {true, false}) {
            Viewer v(4, shown);
            v.deliver(sines(600));
            QCOMPARE(v.chart(0).values.size(), 600);
            if (control == "order")
                v.ui().spinBoxRate->setValue(3);
            else if (control == "start")
                v.ui().comboBoxHzStart->setCurrentIndex(5);
            else if (control == "end")
                v.ui().comboBoxHzEnd->setCurrentIndex(4);
            else if (control == "units")
                v.ui().comboBoxVoltage->setCurrentIndex(1);
            else if (control == "clear")
                v.ui().pushButtonClear->click();
            else
                v.ui().comboBox->setCurrentIndex(3);
            if (!shown) {
                // Before the first show the value is stored and nothing is reset.
                QCOMPARE(v.chart(0).values.size(), 600);
                QVERIFY(!v.form->isWarmingUp());
                if (control == "start")
                    QVERIFY(setsDesignedFor(500, 5, 20));
                continue;
            }
            for (int i = 0; i < 8; ++i)
                QCOMPARE(v.chart(i).values.size(), 0);
            QCOMPARE(v.form->isWarmingUp(), warmsUp);
            if (control == "time") {
                QCOMPARE(v.chart(7).secondsToShow, 20u);
                QCOMPARE(v.chart(7).verticalLines, 20u);
                v.deliver(sines(10));
                QCOMPARE(v.chart(0).values.size(), 10);
            }
        }
    }

    // The manual range of one channel, as a table of steps.
    void manualRange()
    {
        Viewer v;
        QCOMPARE(v.ui().doubleSpinBoxMax->isEnabled(), false);
        v.ui().checkBoxAutoScale->setChecked(false);
        QVERIFY(v.ui().doubleSpinBoxMax->isEnabled() && v.ui().comboBoxScaleNumChannel->isEnabled());
        for (int i = 0; i < 8; ++i)
            QVERIFY(!v.chart(i).autoscale);
        v.form->chart(2)->setMinMaxValue(-12.34f, 56.78f);
        v.form->chart(5)->setMinMaxValue(0, 10);

        v.ui().comboBoxScaleNumChannel->setCurrentIndex(3);
        QCOMPARE(v.ui().doubleSpinBoxMax->value(), 56.8);
        QCOMPARE(v.ui().doubleSpinBoxMin->value(), -12.3);
        QCOMPARE(v.chart(2).min, -12.3f);
        QCOMPARE(v.chart(2).max, 56.8f);

        // Min above max: max - 1 and the range (max - 1, max).
        v.ui().doubleSpinBoxMin->setValue(80);
        QCOMPARE(v.ui().doubleSpinBoxMin->value(), 55.8);
        QCOMPARE(v.chart(2).min, 56.8f - 1);
        QCOMPARE(v.chart(2).max, 56.8f);

        v.ui().comboBoxScaleNumChannel->setCurrentIndex(6);
        QCOMPARE(v.ui().doubleSpinBoxMax->value(), 10.0);
        // Max below min + 1: min + 1 and the range (min, min + 1).
        v.ui().doubleSpinBoxMax->setValue(0.5);
        QCOMPARE(v.ui().doubleSpinBoxMax->value(), 1.0);
        QCOMPARE(v.chart(5).min, 0.0f);
        QCOMPARE(v.chart(5).max, 1.0f);
        v.ui().doubleSpinBoxMax->setValue(30);
        QCOMPARE(v.chart(5).max, 30.0f);

        // "Не выбран": both boxes 0 and disabled, every range kept.
        v.ui().comboBoxScaleNumChannel->setCurrentIndex(0);
        QCOMPARE(v.ui().doubleSpinBoxMax->value(), 0.0);
        QCOMPARE(v.ui().doubleSpinBoxMin->value(), 0.0);
        QVERIFY(!v.ui().doubleSpinBoxMax->isEnabled());
        QCOMPARE(v.chart(2).min, 55.8f);
        QCOMPARE(v.chart(5).max, 30.0f);
        QCOMPARE(v.chart(0).min, -10000.0f);

        // Autoscale on again: boxes 0, no channel, the three disabled, every chart following its data.
        v.ui().comboBoxScaleNumChannel->setCurrentIndex(2);
        v.ui().checkBoxAutoScale->setChecked(true);
        QCOMPARE(v.ui().comboBoxScaleNumChannel->currentIndex(), 0);
        QVERIFY(!v.ui().comboBoxScaleNumChannel->isEnabled());
        QCOMPARE(v.ui().doubleSpinBoxMax->value(), 0.0);
        for (int i = 0; i < 8; ++i)
            QVERIFY(v.chart(i).autoscale);
    }

    // Window 4 of the hub's factory is the viewer, and deliveries reach it through the window contract.
    void builtByTheFactory()
    {
        FakeAdminHub hub;
        hub.m_config = LoopbackConfig().make();
        std::unique_ptr<AdminWindow> window(AdminWindowFactory().createGraphForm());
        auto *form = qobject_cast<GraphForm *>(window.get());
        QVERIFY(form);
        window->updateLanguage();
        window->onNewEegData(KELTO_EEG_DEVICE_VESK8, sines(501));
        QCOMPARE(form->chart(0)->state().values.size(), 501);
    }

    void exitShowsSettings()
    {
        Viewer v;
        v.ui().pushButtonExit->click();
        QCOMPARE(v.hub->calls({QStringLiteral("showNewWindow")}), QStringList {QStringLiteral("showNewWindow(2)")});
    }
};

QTEST_MAIN(TestGraphForm)
#include "tst_graphform.moc"
