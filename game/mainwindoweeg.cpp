// The game hub's side of the headset: connecting, the EEG tick with its reconnection, silence watch
// and emulation, the deliveries into the history, and the stimulus link to the classifier.
#include "mainwindow.h"

#include "classifierclient.h"
#include "datanetworkworker.h"
#include "eegsamples.h"
#include "epochcutter.h"
#include "headsetstart.h"
#include "mainwindowproceedabstract.h"

QString MainWindow::eegAddress() const
{
    return HeadsetStart::address(config);
}

bool MainWindow::connectToEeg()
{
    if (config.eegEmulation)
        return true;
    if (!eegTimer.isActive())
        eegTimer.start();
    eegOk = HeadsetStart::connectAndStart(eegDevice, config, logger, [this] { DumpWLANInfo(); });
    if (!eegOk)
        return false;
    silence.reset();
    return true;
}

void MainWindow::onTimerEeg()
{
    if (!config.eegEmulation && !eegOk) {
        if (!reconnector.tick(eegAddress(), &logger))
            return;
        DumpWLANInfo();
        silence.reset();
        eegOk = true;
        hideDialog();
        if (currentController)
            currentController->resetWork();
        run.reconnected();
    }
    if (eegOk && !config.eegEmulation)
        eegDevice.UpdateData();
    if (config.eegEmulation) {
        const KELTO_EEG_DATA_LIST data = emulator.next(monotonicMs(), config.deviceKind);
        if (!data.isEmpty())
            onNewEegData(KELTO_EEG_DEVICES(config.deviceKind), data);
        return;
    }
    if (eegOk && silence.tick()) {
        logger.Warning("Обнаружен отвал ЭЭГ\n");
        eegOk = false;
        eegDevice.Stop();
        unFlashAllButtons();
        showDialog(Utility::EEG_NOT_WORKING_STR);
        run.showResult(Utility::EEG_NOT_WORKING_STR);
    }
}

void MainWindow::onNewEegData(KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST data)
{
    silence.reset();
    if (data.isEmpty())
        return;
    QList<taqEegData> samples;
    samples.reserve(data.size());
    for (const QMap<int, double> &map : qAsConst(data))
        samples.append(EegSamples::convertSample(map, channelKeys, electrodeMap));
    {
        QMutexLocker lock(&m_eegHistoryMutex);
        m_eegHistory.append(samples);
        const int limit = 3 * m_eegWindowLength;
        if (m_eegHistory.size() > limit)
            m_eegHistory.erase(m_eegHistory.begin(), m_eegHistory.begin() + (m_eegHistory.size() - limit));
    }
    if (!config.eegEmulation) {
        // A new recording follows a headset whose stream began again: its time base is new.
        if (run.restartRecording)
            eegClock.reset();
        eegClock.addDelivery(double(EpochCutter::sampleTime(samples.last(), m_eegTimeIndex)), eegDevice.DataAgeUs());
    }
    runDelivery(samples);
}

qint64 MainWindow::calculateCurrEegTime()
{
    // The headset's clock, which its samples carry; emulated samples carry none, and before the first
    // delivery the host's clock from start-up stands in.
    if (config.eegEmulation || !eegClock.hasDelivery())
        return eegTimeBase + monotonicMs() - eegTimeBaseMs;
    return eegClock.now();
}

void MainWindow::sendEegStimulData(EegStimulData *record)
{
    networkWorker->sendEegStimulData(classifierClient(config, &webService), record);
}
