/*
 * Shows eight EEG channels as live charts with a selectable band-pass filter, unit, time base and
 * range. onNewEegData sorts a delivery into one buffer per channel; showDelivery then scales it,
 * filters it with the set of the chosen order and passes it to the charts. Changing the filter or
 * the unit empties the charts and starts a warm-up during which deliveries are dropped. The filter
 * sets are global, so they are shared by all forms.
 */
#include "graphform.h"

#include "Logger.h"
#include "adminhub.h"
#include "devicedatagraph.h"
#include "graphformui.h"
#include "programconfig.h"
#include "startupoptions.h"

#include <QElapsedTimer>
#include <QQueue>

#include <cmath>

// One set per filter order, from 1 to 8. They outlive the form, so the constructor resets them.
BandPassFilter g_bandFilter1, g_bandFilter2, g_bandFilter3, g_bandFilter4, g_bandFilter5, g_bandFilter6,
    g_bandFilter7, g_bandFilter8;

namespace {

// Counted in samples, not time: half a second at 1000 Hz, a full second at 500 Hz.
constexpr int WarmUpSamples = 500;
// Filtering time summed over all deliveries.
qint64 g_filteringNanoseconds = 0;
const double StartFrequencies[] = {0.05, 0.1, 0.5, 1, 2.5, 5};
const double EndFrequencies[] = {15, 20, 25, 30, 40, 50, 70};
const unsigned TimeBases[] = {2, 5, 10, 20};

int sampleRateFor(int deviceKind)
{
    return deviceKind == 4 ? 500 : 1000;
}

// An index outside the table, such as the -1 of a combo box without a selection, gives 0 instead
// of reading past the array.
template <size_t N>
double tableValue(const double (&table)[N], int index)
{
    return index >= 0 && size_t(index) < N ? table[index] : 0.0;
}

} // namespace

GraphForm::GraphForm(QWidget *parent)
    : AdminWindow(parent)
    , m_form(new Ui_GraphForm)
{
    m_form->setupUi(this);
    for (int order = 1; order <= BandPassFilter::MaxOrder; ++order)
        filterSet(order)->reset();
    m_charts = {m_form->openGLWidgetGraph1, m_form->openGLWidgetGraph2, m_form->openGLWidgetGraph3,
                m_form->openGLWidgetGraph4, m_form->openGLWidgetGraph5, m_form->openGLWidgetGraph6,
                m_form->openGLWidgetGraph7, m_form->openGLWidgetGraph8};

    const int kind = deviceKind();
    // Fixed at construction, like the sample rate of the charts; setupFilters asks for the device
    // kind anew each time.
    m_channelKeys = channelKeysForDevice(kind);
    const unsigned fs = unsigned(sampleRateFor(kind));

    setWindowState(windowState() | Qt::WindowMaximized);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    for (int i = 0; i < 8; ++i) {
        DeviceDataGraph *chart = m_charts[size_t(i)];
        chart->setAutoscale(true);
        chart->setPointsInSecond(fs);
        chart->setOffsetSecundsFromRight(0);
        chart->setSecondsToShow(5);
        chart->setLinesCount(5, 0);
        // The translated text is used as a format string, so a translation must keep its single
        // %i. Channels are numbered from 1 on screen.
        chart->setLegent(QString::asprintf(qPrintable(tr("Канал %i")), i + 1));
        chart->setShowTimesValues(true, true);
        chart->setOffsets(50, 5, 15, 20);
    }
    setupFilters();
}

GraphForm::~GraphForm()
{
    delete m_form;
}

int GraphForm::deviceKind() const
{
    const ProgramConfig *config = g_mainWin ? g_mainWin->getConfig() : nullptr;
    // Without a hub or a configuration the kind is 0, which means 1000 Hz.
    return config ? config->deviceKind : 0;
}

BandPassFilter *GraphForm::filterSet(int order)
{
    static BandPassFilter *const sets[] = {&g_bandFilter1, &g_bandFilter2, &g_bandFilter3, &g_bandFilter4,
                                           &g_bandFilter5, &g_bandFilter6, &g_bandFilter7, &g_bandFilter8};
    // The loops up to MaxOrder use the result unchecked, so MaxOrder must not exceed the eight
    // sets here.
    return order >= 1 && order <= 8 ? sets[order - 1] : nullptr;
}

qint64 GraphForm::filteringNanoseconds()
{
    return g_filteringNanoseconds;
}

double GraphForm::unitFactor(int index)
{
    // Samples arrive in volts: entry 0 shows microvolts, entry 1 millivolts, any other entry
    // volts.
    return index == 0 ? 1000000.0 : index == 1 ? 1000.0 : 1.0;
}

double GraphForm::scaledSample(float volts, int deviceKind, double unitFactor)
{
    // The magnitude in whole microvolts. For device kind 4 a sample of 0.4 V gives 400000, above
    // the limit, and is shown as 0, while 0.3 V passes. The negated comparison also turns NaN into
    // 0.
    const float m = std::trunc(std::fabs(1000000.0f * volts));
    if (deviceKind == 4 && !(m <= 373999.0f))
        return 0.0;
    return double(volts * float(unitFactor));
}

void GraphForm::setupFilters()
{
    // The pass band is the chosen range: its -3 dB edges at the chosen low and high.
    const double fs = sampleRateFor(deviceKind());
    // A range of 0.5 to 30 Hz gives the centre 15.25 and the width 29.5.
    const double centre = (m_lowFrequency + m_highFrequency) / 2;
    const double width = m_highFrequency - m_lowFrequency;
    bool refused = false;
    // All orders are set up, not just the chosen one, so that changing the order needs only a
    // reset. The |= still calls setup after a refusal, where || would skip the remaining sets.
    for (int order = 1; order <= BandPassFilter::MaxOrder; ++order)
        refused |= !filterSet(order)->setup(order, fs, centre, width);
    if (refused && g_mainWin && g_mainWin->getLogger())
        g_mainWin->getLogger()->Warning("Фильтр не настроен на полосу %g - %g Гц при частоте %g Гц, оставлена прежняя\n",
                                        m_lowFrequency, m_highFrequency, fs);
}

void GraphForm::updateLanguage()
{
    m_form->retranslateUi(this);
}

void GraphForm::onNewEegData(KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST lst)
{
    // Fewer than eight keys would make at(i) below run out of range, so such a device shows
    // nothing.
    if (m_channelKeys.size() < 8)
        return;
    // A channel absent from a sample counts as 0, which keeps the eight buffers equally long.
    for (const QMap<int, double> &sample : lst)
        for (int i = 0; i < 8; ++i)
            m_newSamples[size_t(i)].append(float(sample.value(m_channelKeys.at(i), 0.0)));
    showDelivery();
    // Cleared also when the warm-up dropped the delivery, so old samples never mix with the next
    // one.
    for (QVector<float> &samples : m_newSamples)
        samples.clear();
}

void GraphForm::showDelivery()
{
    const int count = m_newSamples[0].size();
    if (m_warmUp) {
        // Deliveries are dropped or shown whole. With 200 samples each, the counts 200 and 400 are
        // held back, and the third, reaching 600, is shown in full.
        m_warmUpCount += count;
        if (m_warmUpCount <= WarmUpSamples)
            return;
        m_warmUp = false;
        m_warmUpCount = 0;
    }
    if (count == 0)
        return;

    const int kind = deviceKind();
    const double factor = unitFactor(m_form->comboBoxVoltage->currentIndex());
    std::array<QVector<double>, 8> values;
    // These pointers lead into the vectors above, which must not be resized until the filter has
    // worked on them in place.
    double *channels[8];
    for (int i = 0; i < 8; ++i) {
        QVector<double> &v = values[size_t(i)];
        v.resize(count);
        const QVector<float> &in = m_newSamples[size_t(i)];
        for (int j = 0; j < count; ++j)
            v[j] = j < in.size() ? scaledSample(in.at(j), kind, factor) : 0.0;
        channels[i] = v.data();
    }
    // An order without a set leaves the signal unfiltered.
    if (BandPassFilter *filter = filterSet(m_filterOrder)) {
        QElapsedTimer timer;
        timer.start();
        filter->process(count, channels);
        g_filteringNanoseconds += timer.nsecsElapsed();
    }
    // Each chart gets a queue of its own, since addData takes it by non-const reference.
    for (int i = 0; i < 8; ++i) {
        QQueue<double> queue;
        queue.reserve(count);
        for (double x : values[size_t(i)])
            queue.enqueue(x);
        m_charts[size_t(i)]->addData(queue);
    }
}

void GraphForm::restartIfShown()
{
    // Changes made before the first show need no restart.
    if (!m_shown)
        return;
    for (DeviceDataGraph *chart : m_charts)
        chart->resetData();
    // A warm-up already under way keeps its count.
    m_warmUp = true;
}

void GraphForm::resizeEvent(QResizeEvent *event)
{
    AdminWindow::resizeEvent(event);
    const QFrame *frames[] = {m_form->frameGraph1, m_form->frameGraph2, m_form->frameGraph3, m_form->frameGraph4,
                              m_form->frameGraph5, m_form->frameGraph6, m_form->frameGraph7, m_form->frameGraph8};
    // The charts follow the size of their frames, so the base class handles the resize first.
    for (int i = 0; i < 8; ++i)
        m_charts[size_t(i)]->setGeometry(0, 0, frames[i]->width(), frames[i]->height());
}

void GraphForm::showEvent(QShowEvent *event)
{
    AdminWindow::showEvent(event);
    m_shown = true;
}

void GraphForm::on_pushButtonExit_clicked()
{
    if (g_mainWin)
        g_mainWin->showNewWindow(AdminHub::SettingsWindowType);
}

void GraphForm::on_spinBoxRate_valueChanged(int value)
{
    m_filterOrder = value;
    // The set taken into use starts afresh: its history is from minutes ago.
    if (BandPassFilter *filter = filterSet(value))
        filter->reset();
    restartIfShown();
}

void GraphForm::on_comboBoxHzStart_currentIndexChanged(int index)
{
    // Stored first, because setupFilters reads the limits from the members.
    m_lowFrequency = tableValue(StartFrequencies, index);
    setupFilters();
    restartIfShown();
}

void GraphForm::on_comboBoxHzEnd_currentIndexChanged(int index)
{
    m_highFrequency = tableValue(EndFrequencies, index);
    setupFilters();
    restartIfShown();
}

void GraphForm::on_comboBox_currentIndexChanged(int index)
{
    // Selections made while the form is being built leave the five-second window of the
    // constructor in place.
    if (!m_shown)
        return;
    const unsigned seconds = index >= 0 && index < 4 ? TimeBases[index] : 10;
    for (DeviceDataGraph *chart : m_charts) {
        // As many vertical lines as seconds, so the grid keeps its meaning when the window
        // changes.
        chart->setLinesCount(seconds, 0);
        chart->setSecondsToShow(seconds);
    }
}

void GraphForm::on_comboBoxVoltage_currentIndexChanged(int)
{
    // Values already drawn are in the old unit and cannot share a chart with the new ones.
    restartIfShown();
}

void GraphForm::on_pushButtonClear_clicked()
{
    restartIfShown();
}

void GraphForm::on_checkBoxAutoScale_stateChanged(int state)
{
    const bool on = state != Qt::Unchecked;
    for (DeviceDataGraph *chart : m_charts)
        chart->setAutoscale(on);
    // Automatic ranges leave nothing to set by hand, so the manual controls are cleared here and
    // locked below.
    if (on) {
        m_form->doubleSpinBoxMax->setValue(0);
        m_form->doubleSpinBoxMin->setValue(0);
        m_form->comboBoxScaleNumChannel->setCurrentIndex(0);
    }
    m_form->doubleSpinBoxMax->setEnabled(!on);
    m_form->doubleSpinBoxMin->setEnabled(!on);
    m_form->comboBoxScaleNumChannel->setEnabled(!on);
}

void GraphForm::on_comboBoxScaleNumChannel_currentIndexChanged(int index)
{
    // Entry 0 and an empty selection stand for no channel.
    if (index < 1 || index > 8) {
        m_form->doubleSpinBoxMax->setValue(0);
        m_form->doubleSpinBoxMin->setValue(0);
        m_form->doubleSpinBoxMax->setEnabled(false);
        m_form->doubleSpinBoxMin->setEnabled(false);
        return;
    }
    m_form->doubleSpinBoxMax->setEnabled(true);
    m_form->doubleSpinBoxMin->setEnabled(true);
    // Both limits are read before either box is set: setValue fires the valueChanged slots, which
    // write to this same chart.
    float min = 0, max = 0;
    m_charts[size_t(index - 1)]->getMinMaxValue(min, max);
    m_form->doubleSpinBoxMax->setValue(double(max));
    m_form->doubleSpinBoxMin->setValue(double(min));
}

DeviceDataGraph *GraphForm::selectedChart() const
{
    const int c = m_form->comboBoxScaleNumChannel->currentIndex();
    return c >= 1 && c <= 8 ? m_charts[size_t(c - 1)] : nullptr;
}

void GraphForm::on_doubleSpinBoxMax_valueChanged(double value)
{
    DeviceDataGraph *chart = selectedChart();
    if (!chart)
        return;
    float min = 0, max = 0;
    chart->getMinMaxValue(min, max);
    // The maximum stays at least 1 above the minimum: with a minimum of 10, an entry of 10.5
    // becomes 11. setValue enters this slot again, but the corrected value passes the test, so it
    // goes no deeper.
    if (value < double(min) + 1) {
        m_form->doubleSpinBoxMax->setValue(double(min) + 1);
        chart->setMinMaxValue(min, min + 1);
    } else {
        chart->setMinMaxValue(min, float(value));
    }
}

void GraphForm::on_doubleSpinBoxMin_valueChanged(double value)
{
    DeviceDataGraph *chart = selectedChart();
    if (!chart)
        return;
    float min = 0, max = 0;
    chart->getMinMaxValue(min, max);
    // A minimum above the maximum is pulled to 1 below it: with a maximum of 10, an entry of 12
    // becomes 9.
    if (value > double(max)) {
        m_form->doubleSpinBoxMin->setValue(double(max) - 1);
        chart->setMinMaxValue(max - 1, max);
    } else {
        chart->setMinMaxValue(float(value), max);
    }
}
