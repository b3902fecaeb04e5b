/*
 * Feeds samples and settings into one chart state and paints the picture computed from it. Setters
 * write the state directly or go through the stripChart functions, and addData hands over new
 * values and asks for a repaint. paintGL turns the state into lines, signal and labels, so nothing
 * is drawn outside it.
 */
#include "devicedatagraph.h"

#include <QPainter>

DeviceDataGraph::DeviceDataGraph(QWidget *parent)
    : OpenGLWidgetBase(parent)
{
    stripChartSetLinesCount(m_state, 15, 4);
    // The stored range equals the default one: set it apart first so that the set-up runs.
    m_state.min = 0;
    m_state.max = 0;
    setMinMaxValue(-10000, 10000);
    // A vertex takes two floats, so four per sample leave room for twice the points of the time
    // window.
    m_state.vertices.reserve(int(m_state.secondsToShow * m_state.pointsInSecond * 4));
}

void DeviceDataGraph::recalculate()
{
    m_state.widgetWidth = width();
    m_state.widgetHeight = height();
    stripChartRecalculate(m_state);
}

void DeviceDataGraph::setOffsets(unsigned left, unsigned right, unsigned bottom, unsigned top)
{
    m_state.left = left;
    m_state.right = right;
    m_state.bottom = bottom;
    m_state.top = top;
}

void DeviceDataGraph::setLinesCount(unsigned vertical, unsigned horizontal)
{
    stripChartSetLinesCount(m_state, vertical, horizontal);
}

void DeviceDataGraph::setAutoscale(bool on)
{
    m_state.autoscale = on;
}

void DeviceDataGraph::setLegent(const QString &legend)
{
    m_state.legend = legend;
}

void DeviceDataGraph::setShowTimesValues(bool times, bool values)
{
    m_state.showTimes = times;
    m_state.showValues = values;
}

void DeviceDataGraph::setMinMaxValue(float min, float max)
{
    // The state knows the widget only through this copied size, so it is refreshed before the
    // range is worked into the state.
    m_state.widgetWidth = width();
    m_state.widgetHeight = height();
    stripChartSetMinMax(m_state, min, max);
}

void DeviceDataGraph::getMinMaxValue(float &min, float &max) const
{
    min = m_state.min;
    max = m_state.max;
}

void DeviceDataGraph::setPointsInSecond(unsigned rate)
{
    m_state.widgetWidth = width();
    m_state.widgetHeight = height();
    stripChartSetPointsInSecond(m_state, rate);
}

void DeviceDataGraph::setSecondsToShow(unsigned seconds)
{
    m_state.widgetWidth = width();
    m_state.widgetHeight = height();
    stripChartSetSecondsToShow(m_state, seconds);
}

void DeviceDataGraph::setOffsetSecundsFromRight(unsigned seconds)
{
    m_state.widgetWidth = width();
    m_state.widgetHeight = height();
    stripChartSetOffsetSecondsFromRight(m_state, seconds);
}

void DeviceDataGraph::resetData()
{
    stripChartResetData(m_state);
}

void DeviceDataGraph::addData(QQueue<double> &values)
{
    // The queue goes on by non-const reference, so callers should not count on its contents
    // afterwards.
    m_state.widgetWidth = width();
    m_state.widgetHeight = height();
    stripChartAddData(m_state, values);
    update();
}

void DeviceDataGraph::onResize()
{
    recalculate();
}

void DeviceDataGraph::paintGL()
{
    labels.clear();
    prepareFrame();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Catches a size change that has not reached the state yet, so the picture is never computed
    // for an old size.
    if (m_state.widgetWidth != width() || m_state.widgetHeight != height())
        recalculate();
    const ChartPicture picture = stripChartPaint(m_state);

    for (const ChartLine &line : picture.lines) {
        // Points are stored as x, y pairs: 10 floats make 5 vertices and need 15 colour floats.
        const int count = line.points.size() / 2;
        QVector<float> colours;
        colours.reserve(count * 3);
        for (int i = 0; i < count; ++i)
            colours << line.red << line.green << line.blue;
        setLineStipple(line.dotted);
        drawPrimitiveArrays(line.points.constData(), colours.constData(), count, GL_LINE_STRIP, line.width);
    }
    // The last line may have been dotted; without this the signal would be dotted too.
    setLineStipple(false);
    if (picture.hasData) {
        setColorRange(m_state.yOfMin, m_state.yOfMax);
        drawGraphDataWithAutoColor(m_state.vertices.constData(), m_state.vertices.size() / 2, GL_LINE_STRIP, 1);
        // One RGB triple for each of the two ends of the mark.
        const float yellow[] = {1, 1, 0, 1, 1, 0};
        drawPrimitiveArrays(picture.mark.points.constData(), yellow, 2, GL_LINE_STRIP, 1);
    }

    labels = picture.labels;
    // The painter starts after the GL drawing, so the text lies on top of the lines.
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Helvetica"), 10));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const tagLabelStruct &label : labels)
        painter.drawText(label.x, label.y, label.text);
}
