#pragma once

#include <QWidget>

#include "classificatorlistitem.h"
#include "eegdevicetypes.h"

#include <QVector>

// A child window of the administration hub. The hub calls only what the window contract gives its
// type (start window, settings, calibration, signal viewer, preview); each window overrides those
// operations and leaves the others as they are here: doing nothing.
class AdminWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AdminWindow(QWidget *parent = nullptr) : QWidget(parent) {}

    // Every window, right after creation.
    virtual void updateLanguage() {}
    // Start window and preview / calibration: keyboard focus on the window's screen.
    virtual void UpdateFocus() {}

    // Start window.
    virtual void setCalibrationResult(int /*result*/) {}
    virtual void StartPingTimer() {}
    virtual void OnUpdateEegData(KELTO_EEG_DEVICES /*kind*/, KELTO_EEG_DATA_LIST /*list*/) {}

    // Start window and calibration.
    virtual void onTimerEeg() {}
    virtual void OnUpdateBatteryState(int /*charge*/) {}

    // Calibration.
    virtual void onMainTimer() {}
    // Calibration and signal viewer.
    virtual void onNewEegData(KELTO_EEG_DEVICES /*kind*/, KELTO_EEG_DATA_LIST /*list*/) {}

    // Settings window.
    virtual void UpdateClassificatorsList(const QVector<ClassificatorListItem> & /*list*/, int /*selected*/) {}
    virtual void UpdateUsedClassificators(const ClassificatorListItem & /*used*/) {}
    virtual void onEegConnected() {}
    virtual void onEegDisconnected() {}
    virtual bool CustomScreenDesignerTabIsActive() { return false; }
    virtual bool CheckChangesInConfiguration() { return false; }
};
