#pragma once

#include <QList>
#include <QQueue>
#include <QString>
#include <QVector>

#include <cstdint>

// The strip chart's arithmetic, without OpenGL: the value to pixel row, the grids and their labels,
// the trimming of old values and the automatic range. DeviceDataGraph keeps one StripChartState and
// draws the ChartPicture that stripChartPaint gives for each paint.

struct ChartLabel
{
    int x = 0;
    int y = 0; // the text's baseline point in widget pixels
    QString text;
};

struct StripChartState
{
    unsigned left = 50, right = 10, top = 30, bottom = 50;
    unsigned pointsInSecond = 1;
    unsigned verticalLines = 15;
    unsigned horizontalLines = 5;
    unsigned secondsToShow = 30;
    unsigned offsetSecondsFromRight = 0;
    int64_t total = 0;
    bool autoscale = false;
    float max = 10000.0f, min = -10000.0f;
    int indexOfMax = -1, indexOfMin = -1;
    float yOfMax = 0, yOfMin = 0;
    QList<double> values;
    QList<float> xPositions;
    float dx = 0;
    float k = 0;
    float phase = 0;
    unsigned secondLabel = 0;
    QVector<float> vertices; // x, y pairs of the data line
    QString legend;
    bool showTimes = true, showValues = true;
    int widgetWidth = 0, widgetHeight = 0;
    int64_t droppedBeforePaint = 0; // values dropped by addData since the last paint
};

// Plot sizes: never negative, whatever the widget and margins.
int plotWidth(const StripChartState &s);
int plotHeight(const StripChartState &s);

// Pixels per unit, the height above zero and the zero row of the current range.
float chartScale(const StripChartState &s);
float positiveHeight(const StripChartState &s);
float zeroRow(const StripChartState &s);
// Row of a value: top + H at min to top at max (unclamped).
float valueRow(const StripChartState &s, double v);
// Row of a value as the line draws it: beyond the range on the edge rows.
float clampedValueRow(const StripChartState &s, double v);

// After a range, rate, window or size change.
void stripChartRecalculate(StripChartState &s);
// The setters' rules; each gives true when it changed something.
bool stripChartSetMinMax(StripChartState &s, float min, float max);
void stripChartSetLinesCount(StripChartState &s, unsigned vertical, unsigned horizontal);
bool stripChartSetPointsInSecond(StripChartState &s, unsigned rate);
void stripChartSetSecondsToShow(StripChartState &s, unsigned seconds);
void stripChartSetOffsetSecondsFromRight(StripChartState &s, unsigned seconds);
void stripChartResetData(StripChartState &s);
// Appends the values and, with autoscale, follows their range.
void stripChartAddData(StripChartState &s, const QQueue<double> &values);
// Values beyond the window (they are dropped at the next paint).
int stripChartSurplus(const StripChartState &s);

struct ChartLine
{
    QVector<float> points; // x, y pairs
    float red = 1, green = 1, blue = 1;
    float width = 1;
    bool dotted = false;
};

struct ChartPicture
{
    QVector<ChartLine> lines;  // frame, grids, in drawing order
    bool hasData = false;      // the data line (s.vertices, coloured by height) and the mark
    ChartLine mark;
    QVector<ChartLabel> labels; // the fixed labels first, then those of the grids
};

// One paint: trims the values older than the window, scrolls the vertical grid and converts the
// new values to vertices; the picture holds everything to draw.
ChartPicture stripChartPaint(StripChartState &s);
