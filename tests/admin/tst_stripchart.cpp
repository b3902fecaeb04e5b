// needs: gl (the charts are OpenGL widgets, even offscreen)
#include "devicedatagraph.h"
#include "stripchart.h"

#include <QtTest>

#include <algorithm>

namespace {

// A chart state of the given plot size (margins 50, 10, 30, 50) and range, set up as after a resize.
StripChartState chart(int plotW, int plotH, float min, float max, unsigned rate = 1, unsigned seconds = 30)
{
    StripChartState s;
    s.widgetWidth = plotW + int(s.left + s.right);
    s.widgetHeight = plotH + int(s.top + s.bottom);
    s.min = min;
    s.max = max;
    s.pointsInSecond = rate;
    s.secondsToShow = seconds;
    stripChartRecalculate(s);
    return s;
}

QQueue<double> queueOf(std::initializer_list<double> values)
{
    QQueue<double> q;
    for (double v : values)
        q.enqueue(v);
    return q;
}

QQueue<double> constant(int count, double value)
{
    QQueue<double> q;
    for (int i = 0; i < count; ++i)
        q.enqueue(value);
    return q;
}

bool isHorizontal(const ChartLine &l)
{
    return l.points.size() == 4 && l.points[1] == l.points[3] && l.points[0] != l.points[2];
}
bool isVertical(const ChartLine &l)
{
    return l.points.size() == 4 && l.points[0] == l.points[2];
}

int countLines(const ChartPicture &p, bool (*shape)(const ChartLine &), bool dotted)
{
    return int(std::count_if(p.lines.begin(), p.lines.end(),
                             [&](const ChartLine &l) { return shape(l) && l.dotted == dotted; }));
}

bool hasLabel(const ChartPicture &p, const QString &text, int x, int y)
{
    return std::any_of(p.labels.begin(), p.labels.end(),
                       [&](const ChartLabel &l) { return l.text == text && l.x == x && l.y == y; });
}

} // namespace

class TestStripChart : public QObject
{
    Q_OBJECT

private slots:
    // Value to row: linear from top + H at min to top at max, beyond the range on the edge rows.
    void valueToRow_data()
    {
        QTest::addColumn<float>("min");
        QTest::addColumn<float>("max");
        QTest::addColumn<double>("value");
        QTest::addColumn<float>("row");
        const float top = 30;
        QTest::newRow("-100..100: 0") << -100.0f << 100.0f << 0.0 << top + 100;
        QTest::newRow("-100..100: 100") << -100.0f << 100.0f << 100.0 << top;
        QTest::newRow("-100..100: -100") << -100.0f << 100.0f << -100.0 << top + 200;
        QTest::newRow("-100..100: 50") << -100.0f << 100.0f << 50.0 << top + 50;
        QTest::newRow("-100..100: above") << -100.0f << 100.0f << 250.0 << top;
        QTest::newRow("-100..100: below") << -100.0f << 100.0f << -1e6 << top + 200;
        QTest::newRow("10..30: 10") << 10.0f << 30.0f << 10.0 << top + 200;
        QTest::newRow("10..30: 20") << 10.0f << 30.0f << 20.0 << top + 100;
        QTest::newRow("10..30: 30") << 10.0f << 30.0f << 30.0 << top;
        QTest::newRow("-30..-10: -10") << -30.0f << -10.0f << -10.0 << top;
        QTest::newRow("-30..-10: -20") << -30.0f << -10.0f << -20.0 << top + 100;
        QTest::newRow("-30..-10: -30") << -30.0f << -10.0f << -30.0 << top + 200;
        QTest::newRow("0..50: 0") << 0.0f << 50.0f << 0.0 << top + 200;
    }
    void valueToRow()
    {
        QFETCH(float, min);
        QFETCH(float, max);
        QFETCH(double, value);
        QFETCH(float, row);
        const StripChartState s = chart(300, 200, min, max);
        QCOMPARE(clampedValueRow(s, value), row);
    }

    // The zero line and its "0" only where the range holds zero; the horizontal grid and its labels.
    void horizontalGrid_data()
    {
        QTest::addColumn<float>("min");
        QTest::addColumn<float>("max");
        QTest::addColumn<unsigned>("horizontal");
        QTest::addColumn<bool>("zeroLine");
        QTest::addColumn<int>("dotted");
        QTest::newRow("-100..100, 5: 3 above, 3 below") << -100.0f << 100.0f << 5u << true << 6;
        QTest::newRow("-100..100, 4 becomes 5") << -100.0f << 100.0f << 4u << true << 6;
        QTest::newRow("-100..300, 5: 4 above, 1 below") << -100.0f << 300.0f << 5u << true << 5;
        QTest::newRow("-100..100, 0") << -100.0f << 100.0f << 0u << true << 0;
        QTest::newRow("10..30, 5") << 10.0f << 30.0f << 5u << false << 5;
        QTest::newRow("10..30, 0") << 10.0f << 30.0f << 0u << false << 0;
        QTest::newRow("0..30, 5") << 0.0f << 30.0f << 5u << true << 5;
    }
    void horizontalGrid()
    {
        QFETCH(float, min);
        QFETCH(float, max);
        QFETCH(unsigned, horizontal);
        QFETCH(bool, zeroLine);
        QFETCH(int, dotted);
        StripChartState s = chart(300, 200, min, max);
        stripChartSetLinesCount(s, 5, horizontal);
        QCOMPARE(s.horizontalLines, horizontal == 4 ? 5u : horizontal);
        const ChartPicture p = stripChartPaint(s);
        QCOMPARE(countLines(p, isHorizontal, false), zeroLine ? 1 : 0);
        QCOMPARE(countLines(p, isHorizontal, true), dotted);
        QCOMPARE(hasLabel(p, "0", 50 - 12, int(zeroRow(s))), min < 0 && max > 0);
    }

    // The labels at their points: "%i" of the range's ends, "%.1f" of the grid lines, "%i" seconds.
    void labels()
    {
        StripChartState s = chart(300, 200, -100, 100, 1, 30);
        stripChartSetLinesCount(s, 15, 1);
        s.legend = "Channel 1";
        const ChartPicture p = stripChartPaint(s);
        QVERIFY(hasLabel(p, "0", 50 - 12, 30 + 100));
        QVERIFY(hasLabel(p, "100", 50 - 20, 30));
        QVERIFY(hasLabel(p, "-100", 50 - 25, 30 + 200 + 2));
        QVERIFY(hasLabel(p, "Channel 1", 50 + 150, 30 - 10));
        // One line above and one below zero (|min| = |max|): at 50 and -50.
        QVERIFY(hasLabel(p, "50.0", 50 - 30, 30 + 50));
        QVERIFY(hasLabel(p, "-50.0", 50 - 35, 30 + 150));
        // 15 steps of 20 pixels and 2 s: the first visible line at column 70 reads 2.
        QVERIFY(hasLabel(p, "2", 70 - 5, 30 + 200 + 15));
        QVERIFY(hasLabel(p, "28", 50 + 14 * 20 - 5, 30 + 200 + 15));
        QCOMPARE(countLines(p, isVertical, true), 14);

        s.showTimes = false;
        s.showValues = false;
        const ChartPicture bare = stripChartPaint(s);
        QVERIFY(!hasLabel(bare, "50.0", 50 - 30, 30 + 50));
        QVERIFY(!hasLabel(bare, "2", 70 - 5, 30 + 200 + 15));
        QVERIFY(hasLabel(bare, "100", 50 - 20, 30));
    }

    // Rate 1000 and 5 s: the 5001st value drops the oldest at the next paint and moves the grid by dx.
    void trimmingMovesGrid()
    {
        StripChartState s = chart(500, 200, -100, 100, 1000, 5);
        stripChartSetLinesCount(s, 5, 0);
        QQueue<double> first;
        for (int i = 0; i < 5000; ++i)
            first.enqueue(i);
        stripChartAddData(s, first);
        stripChartPaint(s);
        QCOMPARE(s.values.size(), 5000);
        QCOMPARE(s.phase, 0.0f);
        QCOMPARE(s.vertices.size(), 10000);

        stripChartAddData(s, queueOf({5000}));
        QCOMPARE(s.values.size(), 5001); // kept until the paint
        const ChartPicture p = stripChartPaint(s);
        QCOMPARE(s.values.size(), 5000);
        QCOMPARE(s.values.first(), 1.0);
        QCOMPARE(s.values.last(), 5000.0);
        QCOMPARE(s.phase, s.dx);
        QCOMPARE(s.dx, 0.1f);
        // The first grid line has moved left by dx; the kept vertices took their new columns.
        const bool moved = std::any_of(p.lines.begin(), p.lines.end(), [&](const ChartLine &l) {
            return isVertical(l) && l.dotted && qFuzzyCompare(l.points[0], 50 + 100 - 0.1f);
        });
        QVERIFY(moved);
        QCOMPARE(s.vertices.size(), 10000);
        QCOMPARE(s.vertices[0], 50.0f);
        QCOMPARE(s.vertices[2 * 4999], s.xPositions.at(4999));
        QCOMPARE(p.mark.points[0], s.xPositions.at(4999));
    }

    // Autoscale follows the data and forgets a spike once it has left the window.
    void autoscaleForgetsSpike()
    {
        StripChartState s = chart(300, 200, -10000, 10000, 10, 1);
        s.autoscale = true;
        stripChartAddData(s, queueOf({1, 500, 2, 3, -4, 5, 6, 7, 8, 9}));
        QCOMPARE(s.max, 500.0f);
        QCOMPARE(s.min, -4.0f);
        stripChartPaint(s);
        stripChartAddData(s, queueOf({4}));
        QCOMPARE(s.max, 500.0f); // the spike is still in the window
        stripChartPaint(s);
        stripChartAddData(s, queueOf({4}));
        QCOMPARE(s.max, 9.0f);
        QCOMPARE(s.min, -4.0f);
        stripChartPaint(s);
        stripChartAddData(s, queueOf({4, 4, 4}));
        QCOMPARE(s.min, 4.0f);
        QCOMPARE(s.max, 9.0f);
        // A new extreme among the new values is taken at once.
        stripChartAddData(s, queueOf({20, -30}));
        QCOMPARE(s.max, 20.0f);
        QCOMPARE(s.min, -30.0f);
    }

    // Without paints the list keeps at most two windows, and a spike that has left the window is
    // forgotten though no paint has dropped it; the next paint still scrolls by every dropped value.
    void withoutPaints()
    {
        StripChartState s = chart(500, 200, -10000, 10000, 100, 5);
        stripChartSetLinesCount(s, 5, 0);
        s.autoscale = true;
        stripChartAddData(s, queueOf({900}));
        for (int i = 0; i < 30; ++i)
            stripChartAddData(s, constant(100, i % 2 ? 1.0 : -1.0));
        QCOMPARE(s.values.size(), 1000);
        QCOMPARE(s.max, 1.0f);
        QCOMPARE(s.min, -1.0f);
        QCOMPARE(s.total, 3001);
        const float before = s.phase;
        stripChartPaint(s);
        QCOMPARE(s.values.size(), 500);
        // 2501 values (of one pixel each) left the window: one grid step (100 pixels) taken, the
        // rest caught up over the next paints; the time labels follow the seconds received.
        QCOMPARE(s.phase, before + 2501 - 100);
        QCOMPARE(s.secondLabel, 25u);
        stripChartPaint(s);
        QCOMPARE(s.phase, before + 2501 - 200);
    }

    // Setters that change nothing: an empty or reversed range, rate 0, window 0, reset when empty.
    void settersThatChangeNothing()
    {
        DeviceDataGraph graph;
        graph.resize(400, 300);
        float min = 0, max = 0;
        graph.getMinMaxValue(min, max);
        QCOMPARE(min, -10000.0f);
        QCOMPARE(max, 10000.0f);
        QCOMPARE(graph.state().horizontalLines, 5u);
        graph.setMinMaxValue(-5, 50);
        graph.setMinMaxValue(5, 5);
        graph.setMinMaxValue(6, 5);
        graph.getMinMaxValue(min, max);
        QCOMPARE(min, -5.0f);
        QCOMPARE(max, 50.0f);

        graph.setPointsInSecond(250);
        QQueue<double> some = constant(100, 1.0);
        graph.addData(some);
        graph.setPointsInSecond(0);
        QCOMPARE(graph.state().pointsInSecond, 250u);
        QCOMPARE(graph.state().values.size(), 100);
        graph.setSecondsToShow(0);
        QCOMPARE(graph.state().secondsToShow, 30u);
        QCOMPARE(graph.state().values.size(), 100);
        QVERIFY(graph.state().vertices.capacity() >= 30 * 250 * 4);

        StripChartState s = chart(300, 200, -100, 100, 1, 5);
        s.secondLabel = 7;
        s.phase = 3;
        s.total = 0;
        stripChartResetData(s);
        QCOMPARE(s.secondLabel, 7u);
        QCOMPARE(s.phase, 3.0f);
        stripChartAddData(s, queueOf({1}));
        stripChartResetData(s);
        QCOMPARE(s.secondLabel, 0u);
        QCOMPARE(s.values.size(), 0);
    }

    // Offscreen without a display there is no context: nothing drawn, nothing crashes.
    void noContext()
    {
        DeviceDataGraph graph;
        graph.resize(400, 300);
        graph.setPointsInSecond(100);
        graph.show();
        QQueue<double> some = constant(1000, 3.0);
        graph.setAutoscale(true);
        graph.addData(some);
        QCoreApplication::processEvents();
        QCOMPARE(graph.state().values.size(), 1000);
        if (!graph.isValid())
            QVERIFY(graph.paintedLabels().isEmpty());
    }

    // A plot smaller than its margins and a window of no values draw without reading past the lists.
    void degenerateSizes()
    {
        StripChartState s = chart(0, 0, -1, 1, 500, 5);
        s.widgetWidth = 20;
        s.widgetHeight = 10;
        stripChartRecalculate(s);
        stripChartAddData(s, constant(3000, 0.5));
        ChartPicture p = stripChartPaint(s);
        QVERIFY(p.hasData);
        s.offsetSecondsFromRight = 9;
        s.autoscale = true;
        stripChartAddData(s, constant(10, 0.5));
        p = stripChartPaint(s);
        QVERIFY(!p.hasData);
    }
};

QTEST_MAIN(TestStripChart)
#include "tst_stripchart.moc"
