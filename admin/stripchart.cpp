/*
 * Computes the geometry of a scrolling chart as plain numbers. Values enter through
 * stripChartAddData, and stripChartPaint returns the lines and labels while the curve's vertices
 * stay in the shared StripChartState. Changes of range, rate or time span go through
 * stripChartRecalculate, which derives the scale, limit rows and columns that the other functions
 * rely on. Painting changes the state too: it drops values that have left the window, scrolls the
 * grid by as many and appends vertices only for values that have none.
 */
#include "stripchart.h"

#include <algorithm>
#include <cmath>
#include <limits>

int plotWidth(const StripChartState &s)
{
    return std::max(0, s.widgetWidth - int(s.left) - int(s.right));
}

int plotHeight(const StripChartState &s)
{
    return std::max(0, s.widgetHeight - int(s.top) - int(s.bottom));
}

// Pixels per unit of value: 200 rows for -50 to 150 give 1.0. An empty plot or range gives 0,
// which avoids a division by zero.
float chartScale(const StripChartState &s)
{
    const int h = plotHeight(s);
    const float range = s.max - s.min;
    return (h == 0 || range == 0) ? 0.0f : float(h) / range;
}

// Pixels between the top and the zero row. A range wholly below zero has none, one wholly above
// takes the full height. It uses s.k, so the scale must be up to date.
float positiveHeight(const StripChartState &s)
{
    if (s.min <= 0 && s.max >= 0)
        return s.max * s.k;
    if (s.max < 0)
        return 0;
    return (s.max - s.min) * s.k;
}

// With top 10, 200 rows and a range of -50 to 150 the zero row is 10 + 150 = 160. Without negative
// values it is the bottom edge, and for a range wholly below zero it is the top edge.
float zeroRow(const StripChartState &s)
{
    if (s.min < 0)
        return std::floor(float(s.top) + positiveHeight(s));
    return float(s.top) + float(plotHeight(s));
}

// Rows grow downwards, so larger values get smaller rows: with zero at 160 and a scale of 1, the
// value 100 lies at 60. When zero is outside the range, the base row stands for min (all positive)
// or max (all negative), and the distance is taken from that limit. For max -10, the value -30
// lies 20 units below the top.
float valueRow(const StripChartState &s, double v)
{
    const float z = zeroRow(s);
    if (s.min > 0)
        return z - float(v - s.min) * s.k;
    if (s.max < 0)
        return z - float(std::abs(s.max) - std::abs(v)) * s.k;
    return z - float(v) * s.k;
}

// Values outside the range stick to its edge, using the rows stored by the last
// stripChartRecalculate.
float clampedValueRow(const StripChartState &s, double v)
{
    if (v < s.min)
        return s.yOfMin;
    if (v > s.max)
        return s.yOfMax;
    return valueRow(s, v);
}

void stripChartRecalculate(StripChartState &s)
{
    // The vertices hold rows of the old scale, so they go, and the next paint builds them from the
    // values.
    s.vertices.clear();
    // The scale must come first, because both limit rows below are computed with it.
    s.k = chartScale(s);
    s.yOfMin = valueRow(s, s.min);
    s.yOfMax = valueRow(s, s.max);
    const int points = int(s.pointsInSecond * s.secondsToShow);
    // A plot 500 wide with 250 points a second over 4 seconds has 1000 points and a step of 0.5.
    // The last column lies one step short of the right edge.
    const float dx = points == 0 ? 0.0f : float(plotWidth(s)) / float(points);
    // Rebuilt on a change of the point count too, so that every point of the window has a column.
    if (dx != s.dx || s.xPositions.size() != points) {
        s.dx = dx;
        s.xPositions.clear();
        s.xPositions.reserve(points);
        for (int i = 0; i < points; ++i)
            s.xPositions.append(float(s.left) + float(i) * dx);
    }
}

bool stripChartSetMinMax(StripChartState &s, float min, float max)
{
    // Written as a negation so that NaN limits are refused along with empty and reversed ranges.
    // An unchanged range also returns false and keeps the vertices.
    if (!(min < max) || (min == s.min && max == s.max))
        return false;
    s.min = min;
    s.max = max;
    stripChartRecalculate(s);
    return true;
}

void stripChartSetLinesCount(StripChartState &s, unsigned vertical, unsigned horizontal)
{
    s.verticalLines = vertical;
    // An even count is raised to the next odd one: 4 becomes 5, while 0 stays 0 and means no
    // lines.
    s.horizontalLines = (horizontal != 0 && horizontal % 2 == 0) ? horizontal + 1 : horizontal;
}

bool stripChartSetPointsInSecond(StripChartState &s, unsigned rate)
{
    if (rate == 0)
        return false;
    // Values taken at the old rate would get the wrong columns and seconds, so they are dropped
    // before the rate changes. A rate of 0 was refused above with the data untouched.
    stripChartResetData(s);
    s.pointsInSecond = rate;
    stripChartRecalculate(s);
    return true;
}

void stripChartSetSecondsToShow(StripChartState &s, unsigned seconds)
{
    if (seconds != 0) {
        stripChartResetData(s);
        s.secondsToShow = seconds;
        stripChartRecalculate(s);
    }
    // Two floats per vertex and room for two windows make 4 per point. This runs for 0 seconds
    // too, with the span that was kept.
    s.vertices.reserve(int(s.secondsToShow * s.pointsInSecond * 4));
}

// The offset shortens the window of kept values: of 10 seconds with an offset of 2, the last 2
// seconds of columns at the right stay empty.
void stripChartSetOffsetSecondsFromRight(StripChartState &s, unsigned seconds)
{
    stripChartResetData(s);
    s.offsetSecondsFromRight = seconds;
    stripChartRecalculate(s);
}

void stripChartResetData(StripChartState &s)
{
    if (s.values.isEmpty())
        return;
    s.values.clear();
    s.vertices.clear();
    s.total = 0;
    s.phase = 0;
    s.secondLabel = 0;
    // -1 lies before any window, so the next autoscale searches the whole window instead of
    // comparing with the old range.
    s.indexOfMax = -1;
    s.indexOfMin = -1;
    s.droppedBeforePaint = 0;
}

int stripChartSurplus(const StripChartState &s)
{
    // Signed 64-bit, because an offset larger than the time span makes the window negative, where
    // unsigned values would wrap. The clamp then declares all values surplus. With 8 seconds of
    // 250 points the window is 2000, so 2100 values give 100.
    const int64_t window = (int64_t(s.secondsToShow) - int64_t(s.offsetSecondsFromRight)) * s.pointsInSecond;
    const int64_t n = s.values.size();
    return int(std::clamp<int64_t>(n - window, 0, n));
}

namespace {

// Drops the first count values (and their vertices); the extreme indexes move with the list.
void dropOldest(StripChartState &s, int count)
{
    s.values.erase(s.values.begin(), s.values.begin() + count);
    // Values added since the last paint have no vertices yet, so there can be fewer pairs than
    // values to drop.
    const int pairs = std::min(count, int(s.vertices.size() / 2));
    s.vertices.erase(s.vertices.begin(), s.vertices.begin() + 2 * pairs);
    // The index of a dropped extreme turns negative, which makes stripChartAddData search for a
    // new one.
    s.indexOfMax -= count;
    s.indexOfMin -= count;
}

} // namespace

void stripChartAddData(StripChartState &s, const QQueue<double> &values)
{
    // Counts dropped values as well, because the time labels are computed from the total.
    s.total += values.size();
    for (double v : values)
        s.values.append(v);
    // Without paints (a hidden viewer) the list would grow for ever: beyond two windows the oldest
    // go now, and the next paint still scrolls the grid by them.
    const int window = int(std::max<int64_t>(
        0, (int64_t(s.secondsToShow) - int64_t(s.offsetSecondsFromRight)) * s.pointsInSecond));
    // With a window of 1000, 2000 values are kept, while 2100 are cut back to the newest 1000.
    if (s.values.size() > 2 * window) {
        const int dropped = s.values.size() - 2 * window;
        dropOldest(s, dropped);
        s.droppedBeforePaint += dropped;
    }
    if (!s.autoscale || s.values.isEmpty())
        return;

    const int n = s.values.size();
    const int surplus = stripChartSurplus(s);
    if (surplus >= n)
        return; // a window of no values: nothing to follow
    // The cut above may have taken part of the new values too: 3000 added to a window of 1000
    // leave 1000, and the index is held at 0.
    const int firstNew = std::max(n - values.size(), 0);

    // The indexes point into the list; an extreme that is no longer in the window (before the
    // surplus the next paint drops) is searched again over the values that stay.
    auto follow = [&](int &index, float current, bool larger) {
        auto better = [larger](double a, double b) { return larger ? a > b : a < b; };
        if (index < surplus) {
            int best = surplus;
            for (int i = surplus + 1; i < n; ++i)
                if (better(s.values.at(i), s.values.at(best)))
                    best = i;
            index = best;
            return float(s.values.at(best));
        }
        // The old extreme is still in the window, so only the new values are compared with it. An
        // equal value does not move the index.
        int best = -1;
        for (int i = std::max(firstNew, surplus); i < n; ++i)
            if (best < 0 ? better(s.values.at(i), current) : better(s.values.at(i), s.values.at(best)))
                best = i;
        if (best < 0)
            return current;
        index = best;
        return float(s.values.at(best));
    };
    const float max = follow(s.indexOfMax, s.max, true);
    const float min = follow(s.indexOfMin, s.min, false);
    // If all values are equal, min equals max and is refused, so the old range stays and the scale
    // never divides by zero.
    stripChartSetMinMax(s, min, max);
}

namespace {

// A label's whole part; values beyond int (a wild autoscaled range) are held at its ends.
int truncated(double v)
{
    // Only NaN differs from itself; it has no int value and passes through a clamp unchanged.
    if (!(v == v))
        return 0;
    return int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

ChartLine segment(float x1, float y1, float x2, float y2, float width, bool dotted)
{
    ChartLine line;
    line.points = {x1, y1, x2, y2};
    line.width = width;
    line.dotted = dotted;
    return line;
}

void horizontalGrid(const StripChartState &s, ChartPicture &picture, QVector<ChartLabel> &gridLabels)
{
    const float w = float(plotWidth(s)), h = float(plotHeight(s));
    const float left = float(s.left), top = float(s.top);
    const float p = positiveHeight(s), z = zeroRow(s);
    if (s.min <= 0)
        picture.lines.append(segment(left, z, left + w, z, 2, false));

    const int n = int(s.horizontalLines);
    const float ratio = h == 0 ? 1.0f : p / h;
    int up = 0, down = 0;
    if (n > 0) {
        // Shares the lines out by the part of the height above zero. For 5 lines and -50 to 150
        // the ratio is 0.75, so 5.5 * 0.75 = 4.125 gives 4 above and 1 below.
        up = int((float(n) + 0.5f) * ratio);
        if (up > n) {
            up = n;
            down = 0;
        } else {
            down = n - up;
        }
    }
    // A symmetric range gets as many lines on both sides: 5 lines split into 2 and 3 become 3 and
    // 3, which is more than was asked for.
    if (std::abs(s.min) == std::abs(s.max))
        up = down = std::max(up, down);
    const int stepDown = down > 0 ? int((h - p) / float(down + 1)) : 0;
    const int stepUp = up > 0 ? int(p / float(up + 1)) : 0;
    // In the example of -50 to 150 the steps are 150 / 5 = 30 and -50 / 2 = -25, giving the labels
    // 120, 90, 60, 30 and -25.
    const float upStep = s.max / float(up + 1), downStep = s.min / float(down + 1);

    int counted = 0;
    for (int i = 1; i <= up; ++i) {
        const float row = top + float(i * stepUp);
        picture.lines.append(segment(left, row, left + w, row, 1, true));
        if (counted < n + 3 && upStep > 0) {
            ++counted;
            if (s.showValues)
                gridLabels.append({int(left) - 30, int(row), QString::asprintf("%.1f", double(s.max - float(i) * upStep))});
        }
    }
    for (int i = 1; i <= down; ++i) {
        const float row = z + float(i * stepDown);
        picture.lines.append(segment(left, row, left + w, row, 1, true));
        if (counted < n + 3 && downStep < 0) {
            ++counted;
            if (s.showValues)
                gridLabels.append({int(left) - 35, int(row), QString::asprintf("%.1f", double(float(i) * downStep))});
        }
    }
}

void verticalGrid(StripChartState &s, ChartPicture &picture, QVector<ChartLabel> &gridLabels)
{
    const float w = float(plotWidth(s)), h = float(plotHeight(s));
    const float left = float(s.left), top = float(s.top);
    const unsigned v = s.verticalLines;
    const float step = v > 0 ? w / float(v) : 0.0f;
    const unsigned secondsPerStep = v > 0 ? s.secondsToShow / v : 0;

    // The drop happens here because the grid has to scroll by exactly the values that leave the
    // window.
    const int surplus = stripChartSurplus(s);
    if (surplus > 0)
        dropOldest(s, surplus);
    const int64_t moved = surplus + s.droppedBeforePaint;
    s.droppedBeforePaint = 0;
    // At most one grid step a paint: after a stall the grid catches up over the next paints.
    const float shift = float(moved) * s.dx + s.phase;
    // The phase is how far the lines have slid left. With a step of 100, a phase of 90 and 40
    // values of 0.5 the shift is 110: the phase becomes 10 and the labels move on by one step.
    if (shift >= step) {
        s.phase = shift - step;
        s.secondLabel += secondsPerStep;
    } else {
        s.phase = shift;
    }

    int64_t label = 0;
    const int64_t seconds = s.secondsToShow;
    const int64_t t = s.pointsInSecond == 0 ? 0 : s.total / s.pointsInSecond;
    if (seconds > 0 && t > seconds) {
        label = s.secondLabel;
        // Rounds the left edge down to a grid step. For 10 seconds, 2 per step and t = 13, r is 1
        // and the base is 13 - 10 - 1 = 2. The stored label is only raised here, never set back.
        const int64_t r = secondsPerStep == 0 ? 0 : (t - (t / seconds) * seconds) % secondsPerStep;
        const int64_t c = t - seconds - r;
        if (int64_t(s.secondLabel) <= c) {
            s.secondLabel = unsigned(std::max<int64_t>(c, 0));
            label = c;
        }
    }
    // Goes past the last line because a phase still larger than a step lets further lines in from
    // the right. Lines on the frame itself are left out.
    for (unsigned i = 1; i < v + 3; ++i) {
        label += secondsPerStep;
        const float x = left + float(i) * step - s.phase;
        if (left < x && x < left + w) {
            picture.lines.append(segment(x, top, x, top + h, 1, true));
            if (s.showTimes)
                gridLabels.append({int(x) - 5, int(top + h) + 15, QString::asprintf("%i", truncated(double(label)))});
        }
    }
}

} // namespace

// Must run once per picture shown: each call uses up the surplus and the pending scroll.
ChartPicture stripChartPaint(StripChartState &s)
{
    ChartPicture picture;
    QVector<ChartLabel> gridLabels;
    const float w = float(plotWidth(s)), h = float(plotHeight(s));
    const float left = float(s.left), top = float(s.top);

    ChartLine frame;
    frame.points = {left, top, left + w, top, left + w, top + h, left, top + h, left, top};
    picture.lines.append(frame);
    horizontalGrid(s, picture, gridLabels);
    // Has to run before the vertices are built, since it removes the old values together with
    // their vertices.
    verticalGrid(s, picture, gridLabels);

    if (!s.values.isEmpty()) {
        // The kept vertices take their new columns: the list has moved.
        const int kept = std::min(int(s.vertices.size() / 2), s.values.size());
        s.vertices.resize(2 * kept);
        const int columns = s.xPositions.size();
        auto column = [&](int i) { return columns == 0 ? left : s.xPositions.at(std::min(i, columns - 1)); };
        // Only the columns are renewed; the rows are still right, because a change of scale would
        // have cleared the vertices.
        for (int j = 0; j < kept; ++j)
            s.vertices[2 * j] = column(j);
        for (int i = kept; i < s.values.size(); ++i) {
            s.vertices.append(column(i));
            s.vertices.append(clampedValueRow(s, s.values.at(i)));
        }
        picture.hasData = true;
        const float x = column(s.values.size() - 1);
        picture.mark = segment(x, s.yOfMax, x, s.yOfMin, 1, false);
        picture.mark.red = 1;
        picture.mark.green = 1;
        picture.mark.blue = 0;
    }

    // When zero is itself a limit, the label of that limit already shows it.
    if (s.min < 0 && s.max > 0)
        picture.labels.append({int(left) - 12, int(zeroRow(s)), QStringLiteral("0")});
    picture.labels.append({int(left) - 20, int(top), QString::asprintf("%i", truncated(s.max))});
    picture.labels.append({int(left) - 25, int(top + h) + 2, QString::asprintf("%i", truncated(s.min))});
    if (!s.legend.isEmpty())
        picture.labels.append({int(left + w / 2), int(top) - 10, s.legend});
    picture.labels += gridLabels;
    return picture;
}
