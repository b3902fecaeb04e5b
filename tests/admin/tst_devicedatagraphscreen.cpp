// needs: display
#include "devicedatagraph.h"
#include "screenshotcheck.h"

#include <QDir>
#include <QHBoxLayout>
#include <QtTest>

#include <cmath>

namespace {

constexpr int Width = 800, Height = 400;
// Default margins: left 50, right 10, top 30, bottom 50.
constexpr int Left = 50, Top = 30, PlotW = Width - 60, PlotH = Height - 80;

bool white(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
}
bool yellow(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60;
}

// Largest share of white pixels along a line of the plot or one of its two neighbours: a column
// from y0 to y1 at x (vertical) or a row from x0 to x1 at y.
double whiteShare(const QImage &img, bool vertical, int at, int from, int to)
{
    double best = 0;
    for (int line = at - 1; line <= at + 1; ++line) {
        int n = 0;
        for (int i = from; i <= to; ++i)
            n += white(vertical ? img.pixel(line, i) : img.pixel(i, line));
        best = std::max(best, double(n) / (to - from + 1));
    }
    return best;
}
double whiteShareNearColumn(const QImage &img, int x, int y0, int y1)
{
    return whiteShare(img, true, x, y0, y1);
}
double whiteShareNearRow(const QImage &img, int y, int x0, int x1)
{
    return whiteShare(img, false, y, x0, x1);
}

struct Shown
{
    QWidget window;
    DeviceDataGraph *graph = nullptr;
};

// A chart of 5 s at 100 values a second, a fixed range, one vertical line a second, fed 3 s of a
// 2 Hz sine of amplitude 90.
void showChart(Shown &shown, float min, float max, double offset)
{
    shown.window.setWindowFlags(Qt::FramelessWindowHint);
    auto *layout = new QHBoxLayout(&shown.window);
    layout->setContentsMargins(0, 0, 0, 0);
    shown.graph = new DeviceDataGraph;
    layout->addWidget(shown.graph);
    shown.window.setGeometry(0, 0, Width, Height);
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QCOMPARE(shown.graph->size(), QSize(Width, Height));
    DeviceDataGraph &g = *shown.graph;
    g.setPointsInSecond(100);
    g.setSecondsToShow(5);
    g.setLinesCount(5, 0);
    g.setMinMaxValue(min, max);
    for (int block = 0; block < 30; ++block) {
        QQueue<double> values;
        for (int i = 0; i < 10; ++i)
            values.enqueue(offset + 90 * std::sin(2 * M_PI * 2 * (block * 10 + i) / 100.0));
        g.addData(values);
    }
}

// Hue in degrees of the coloured (not white, not yellow, not dark) pixels of the rows, -1 if none.
QVector<int> huesInRows(const QImage &img, int y0, int y1)
{
    QVector<int> hues;
    for (int y = y0; y <= y1; ++y)
        for (int x = Left + 2; x < Left + PlotW - 2; ++x) {
            const QColor c = QColor::fromRgb(img.pixel(x, y));
            if (c.value() > 150 && c.saturation() > 150 && !yellow(c.rgb()))
                hues << c.hue();
        }
    return hues;
}

} // namespace

class TestDeviceDataGraphScreen : public QObject
{
    Q_OBJECT

private slots:
    void drawsFrameGridLineAndMark()
    {
        Shown shown;
        showChart(shown, -100, 100, 0);
        // Zero row: top + 100 / 200 of the plot; the newest value (the 300th of 500) at left + 299 dx.
        const int zero = Top + PlotH / 2;
        const int markX = int(Left + 299 * (double(PlotW) / 500));
        const QStringList failures = grabUntilShown(*shown.graph, [&](const QImage &img) {
            QStringList f;
            if (img.size() != QSize(Width, Height))
                return QStringList {QStringLiteral("grab of size %1x%2").arg(img.width()).arg(img.height())};
            if (whiteShareNearColumn(img, Left, Top + 2, Top + PlotH - 2) < 0.95)
                f << "no white frame at the left margin";
            if (whiteShareNearColumn(img, Left + PlotW, Top + 2, Top + PlotH - 2) < 0.95)
                f << "no white frame at the right margin";
            if (whiteShareNearRow(img, Top, Left + 2, Left + PlotW - 2) < 0.95)
                f << "no white frame at the top";
            if (whiteShareNearRow(img, Top + PlotH, Left + 2, Left + PlotW - 2) < 0.95)
                f << "no white frame at the bottom";
            if (whiteShareNearRow(img, zero, Left + 2, Left + PlotW - 2) < 0.9)
                f << "no zero line";
            // Dotted vertical lines one second (148 pixels) apart: one pixel in eight.
            for (int i = 1; i <= 3; ++i) {
                const double share = whiteShareNearColumn(img, Left + i * PlotW / 5, Top + 2, zero - 10);
                if (share < 0.09 || share > 0.2)
                    f << QStringLiteral("vertical line %1 white %2 of its rows").arg(i).arg(share);
            }
            int marked = 0;
            for (int y = Top + 1; y < Top + PlotH; ++y)
                marked += yellow(img.pixel(markX, y)) || yellow(img.pixel(markX + 1, y));
            if (marked < PlotH * 0.9)
                f << QStringLiteral("yellow mark on %1 rows").arg(marked);
            if (yellow(img.pixel(markX + 40, Top + 10)))
                f << "yellow beyond the newest value";
            // Amplitude 90 of 100: the peaks near the top are red, the troughs near the bottom
            // blue-violet.
            const QVector<int> top = huesInRows(img, Top + 12, Top + 22);
            const QVector<int> bottom = huesInRows(img, Top + PlotH - 22, Top + PlotH - 12);
            if (top.isEmpty() || bottom.isEmpty())
                f << "no line near the top or the bottom";
            for (int h : top)
                if (h > 30 && h < 340) {
                    f << QStringLiteral("hue %1 near the top").arg(h);
                    break;
                }
            for (int h : bottom)
                if (h < 225 || h > 270) {
                    f << QStringLiteral("hue %1 near the bottom").arg(h);
                    break;
                }
            return f;
        }, QCoreApplication::applicationDirPath() + QStringLiteral("/chart_zero.png"));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
    }

    void noZeroLineAboveZero()
    {
        Shown shown;
        showChart(shown, 10, 30, 20);
        const QStringList failures = grabUntilShown(*shown.graph, [&](const QImage &img) {
            QStringList f;
            if (whiteShareNearColumn(img, Left, Top + 2, Top + PlotH - 2) < 0.95)
                return QStringList {"not drawn yet"};
            for (int y = Top + 3; y < Top + PlotH - 3; ++y)
                if (whiteShareNearRow(img, y, Left + 2, Left + PlotW - 2) > 0.5) {
                    f << QStringLiteral("a white line at row %1").arg(y);
                    break;
                }
            return f;
        }, QCoreApplication::applicationDirPath() + QStringLiteral("/chart_above.png"));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
    }
};

QTEST_MAIN(TestDeviceDataGraphScreen)
#include "tst_devicedatagraphscreen.moc"
