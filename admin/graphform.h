#pragma once

#include "adminwindow.h"
#include "bandpassfilter.h"
#include "eegdevicetypes.h"

#include <QVector>

#include <array>

class DeviceDataGraph;
class Ui_GraphForm;

// The filter sets: set N is the band-pass of order N. They live for the whole run; a viewer clears
// their histories when it is built.
extern BandPassFilter g_bandFilter1, g_bandFilter2, g_bandFilter3, g_bandFilter4, g_bandFilter5,
    g_bandFilter6, g_bandFilter7, g_bandFilter8;

// The signal viewer: the live EEG of the headset's eight electrode channels in eight strip charts,
// each channel band-pass filtered, with controls for the filter order, the band, the time base, the
// units and the vertical range. It only looks at the samples the hub hands it.
class GraphForm : public AdminWindow
{
    Q_OBJECT

public:
    explicit GraphForm(QWidget *parent = nullptr);
    ~GraphForm() override;

    void updateLanguage() override;

    // One sample as it enters the filter: on kind 4 a sample whose microvolt magnitude (single
    // precision) is above 373999 is an artefact and becomes 0; any other is scaled to the unit.
    static double scaledSample(float volts, int deviceKind, double unitFactor);
    static double unitFactor(int index);
    // Time spent in the filter sets over the run, for the load harness.
    static qint64 filteringNanoseconds();
    // The set of that order, or null outside 1 to 8.
    static BandPassFilter *filterSet(int order);

    DeviceDataGraph *chart(int i) const { return m_charts[size_t(i)]; }
    Ui_GraphForm *form() const { return m_form; }
    bool isWarmingUp() const { return m_warmUp; }

public slots:
    void onNewEegData(KELTO_EEG_DEVICES dev, KELTO_EEG_DATA_LIST lst) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pushButtonExit_clicked();
    void on_spinBoxRate_valueChanged(int value);
    void on_comboBoxHzStart_currentIndexChanged(int index);
    void on_comboBoxHzEnd_currentIndexChanged(int index);
    void on_comboBox_currentIndexChanged(int index);
    void on_comboBoxVoltage_currentIndexChanged(int index);
    void on_pushButtonClear_clicked();
    void on_checkBoxAutoScale_stateChanged(int state);
    void on_comboBoxScaleNumChannel_currentIndexChanged(int index);
    void on_doubleSpinBoxMax_valueChanged(double value);
    void on_doubleSpinBoxMin_valueChanged(double value);

private:
    int deviceKind() const;
    void setupFilters();
    void showDelivery();
    // The chart of the channel chosen for a manual range, or null ("Не выбран").
    DeviceDataGraph *selectedChart() const;
    // Once shown: every chart reset and a new warm-up.
    void restartIfShown();

    Ui_GraphForm *m_form = nullptr;
    std::array<DeviceDataGraph *, 8> m_charts {};
    bool m_shown = false;
    int m_filterOrder = 8;
    double m_lowFrequency = 1.0;
    double m_highFrequency = 20.0;
    bool m_warmUp = true;
    int m_warmUpCount = 0;
    std::array<QVector<float>, 8> m_newSamples;
    QVector<int> m_channelKeys;
};
