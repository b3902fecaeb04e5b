// The calibration's EEG path, its end and the upload.
#include "calibrationform.h"

void CalibrationForm::onNewEegData(KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST) {}

void CalibrationForm::proceedEegData(const QList<taqEegData> &) {}

void CalibrationForm::onTimerEeg() {}

void CalibrationForm::OnUpdateBatteryState(int charge)
{
    m_batteryCharge = charge;
}

void CalibrationForm::startRecording(const KELTO_EEG_DATA_LIST &) {}

void CalibrationForm::discardPendingEpochs()
{
    qDeleteAll(m_stimulDataList);
    m_stimulDataList.clear();
}

qint64 CalibrationForm::stimulusTime() const
{
    return nowMs() - m_constructedMs;
}

// Until the end of a run is built, a run waits here.
void CalibrationForm::onMaintTimerWaitAllPckReceived() {}

void CalibrationForm::onCalibrationEnd(int, int) {}

void CalibrationForm::onButtonClicked(int) {}

void CalibrationForm::restartCalibration() {}

void CalibrationForm::onClassificatorError() {}

void CalibrationForm::onClassificatorSuccess() {}

void CalibrationForm::on_RespNameChanged(QString) {}
