#pragma once

#include "openglwidgetbase.h"
#include "stripchart.h"

#include <QQueue>
#include <QString>

// A strip chart of one signal: the values of a time window scrolling to the left, with a frame, a
// dotted grid, value and time labels, a legend, a yellow mark at the newest value and an optional
// automatic range. The arithmetic lives in stripchart.h; this widget draws its picture.
class DeviceDataGraph : public OpenGLWidgetBase
{
    Q_OBJECT

public:
    using tagLabelStruct = ChartLabel;

    explicit DeviceDataGraph(QWidget *parent = nullptr);

    void setOffsets(unsigned left, unsigned right, unsigned bottom, unsigned top);
    void setLinesCount(unsigned vertical, unsigned horizontal);
    void setAutoscale(bool on);
    void setLegent(const QString &legend);
    void setShowTimesValues(bool times, bool values);
    void setMinMaxValue(float min, float max);
    void getMinMaxValue(float &min, float &max) const;
    void setPointsInSecond(unsigned rate);
    void setSecondsToShow(unsigned seconds);
    void setOffsetSecundsFromRight(unsigned seconds);
    void resetData();

    virtual void addData(QQueue<double> &values);

    const StripChartState &state() const { return m_state; }
    // The labels of the last paint.
    const QVector<tagLabelStruct> &paintedLabels() const { return labels; }

protected:
    void paintGL() override;
    void onResize() override;

private:
    void recalculate();

    StripChartState m_state;
    QVector<tagLabelStruct> labels;
};
