// The chat hub's side of the headset: the deliveries, electrode contact, recordings, reconnection,
// the stimulus link to the classifier, and the speech queue.
#include "mainwindow.h"

#include <QDateTime>
#include <QDir>
#include <QtDebug>

#include <algorithm>

#include "classifierclient.h"
#include "datanetworkworker.h"
#include "eegsamples.h"
#include "epochcutter.h"
#include "headsetstart.h"
#include "mainwindowform.h"
#include "mainwindowproceedabstract.h"
#include "openglvsyncwidget.h"
#include "recordingpath.h"
#include "speechqueue.h"
#include "utility.h"

namespace {

// Written to a controller's m_requestedStateId by checkElectrodes and CheckErrorState, and
// compared with m_currentStateId, so it has to agree with the controllers' own state numbers.
constexpr int STATE_SHOW_ERROR = 3;
constexpr qint64 REPORT_INTERVAL_MS = 60000;
// Keys 12 to 21 of a raw sample map carry the impedance readings: key 12 + i belongs to slot i of
// m_impedanceMin and m_impedanceMax, so key 14 goes to slot 2.
constexpr int IMPEDANCE_FIRST_KEY = 12;
constexpr double IMPEDANCE_MIN_RESET = 99999;
constexpr double IMPEDANCE_MAX_RESET = -99999;
// Lies just under the minimum's reset value: a slot still at 99999 fails the "< 99990" test, so
// passing it shows that a reading has come in since the last reset.
constexpr double IMPEDANCE_NONE = 99990;

} // namespace

QString MainWindow::eegAddress() const
{
    return HeadsetStart::address(m_config);
}

QString MainWindow::lostElectrodesText(const QList<int> &lost)
{
    return EegSamples::lostElectrodesText(tr("Следующие контакты отошли: "), lost);
}

void MainWindow::resetImpedanceReport()
{
    m_minuteReportStartMs = monotonicMs();
    m_impedanceMin.fill(IMPEDANCE_MIN_RESET);
    m_impedanceMax.fill(IMPEDANCE_MAX_RESET);
}

// Runs on the first delivery after a reconnection, not when the link itself comes up. The
// controller restarts its work, since the stream it was working on was cut off.
void MainWindow::markEegConnected()
{
    m_silence.reset();
    m_eegConnected = true;
    hideDialog();
    if (m_currentProceed)
        m_currentProceed->resetWork();
    // Read further down in the same onNewEegData call, where it resets the EEG clock and starts a
    // new recording from this very delivery.
    m_startRecordPending = true;
}

// --- Deliveries -------------------------------------------------------------------------------------

void MainWindow::onNewEegData(KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST data)
{
    // Comes before the empty check, so even a delivery without samples restarts the silence count.
    // The return below keeps samples.last() from being called on an empty list.
    m_silence.reset();
    if (data.isEmpty())
        return;
    if (m_eegAwaitingData) {
        m_eegAwaitingData = false;
        m_logger.Print("Данные от устройства ЭЭГ пошли\n");
        markEegConnected();
    }
    // Evaluated after the block above, so the first delivery after a reconnection already counts
    // towards the report.
    const bool reporting = m_eegConnected && !m_config.webServiceEmulation;
    QList<taqEegData> samples;
    samples.reserve(data.size());
    for (const QMap<int, double> &map : qAsConst(data)) {
        samples.append(EegSamples::convertSample(map, m_channelKeys, m_electrodeReplaces));
        if (!reporting)
            continue;
        for (int k = IMPEDANCE_FIRST_KEY; k < IMPEDANCE_FIRST_KEY + 10; ++k) {
            // A sample without this key leaves the slot as it is instead of counting as zero.
            // Readings of 5, 9 and 7 leave a minimum of 5 and a maximum of 9.
            const auto it = map.constFind(k);
            if (it == map.constEnd())
                continue;
            const int i = k - IMPEDANCE_FIRST_KEY;
            m_impedanceMin[i] = std::min(m_impedanceMin[i], it.value());
            m_impedanceMax[i] = std::max(m_impedanceMax[i], it.value());
        }
    }
    // No timer sends the report: it goes with the first delivery at or after 60 s. While slot 0
    // has no reading it is held back and the extremes go on accumulating.
    if (reporting && monotonicMs() - m_minuteReportStartMs >= REPORT_INTERVAL_MS && m_impedanceMin[0] < IMPEDANCE_NONE)
        sendImpedanceReport();

    const taqEegData last = samples.last();
    if (!m_config.eegEmulation) {
        // A new recording may follow a headset whose stream began again: its time base is new.
        if (m_startRecordPending)
            m_eegClock.reset();
        // Must precede startRecording, which may ask calculateCurrEegTime for the time of its
        // start event.
        m_eegClock.addDelivery(double(EpochCutter::sampleTime(last, m_eegTimeIndex)), m_eegDevice.DataAgeUs());
    }
    // Added before startRecording sets the count to zero, so the delivery that opens a recording
    // is not counted: with deliveries of 25 samples the count reads 0 after the first and 25 after
    // the second.
    m_samplesSinceRecordStart += samples.size();
    {
        // The block releases the mutex before the controllers are called below, as they can take
        // the same one through lockEegOneSecDataMutex.
        QMutexLocker lock(&m_eegHistoryMutex);
        m_eegHistory.append(samples);
        // Keeps the newest three windows. With a window of 250 samples, 740 held and 25 added make
        // 765, and the oldest 15 are dropped.
        const int limit = 3 * m_eegWindowLength;
        if (m_eegHistory.size() > limit)
            m_eegHistory.erase(m_eegHistory.begin(), m_eegHistory.begin() + (m_eegHistory.size() - limit));
    }
    // Emulated samples are no recording of anyone.
    if (m_startRecordPending && !m_config.eegEmulation)
        startRecording(last);
    // By now the history and the sample count have taken the delivery; only the controller is
    // denied it when the alarm is raised or cleared.
    if (!checkElectrodes(last))
        return;
    if (m_currentProceed)
        m_currentProceed->proceedEegData(samples);
}

void MainWindow::sendImpedanceReport()
{
    QList<CEvent> arguments;
    for (int i = 0; i < 10; ++i) {
        const QString name = EegSamples::electrodeName(i);
        arguments.append(CEvent(QStringLiteral("rx_min_") + name, m_impedanceMin[i]));
        arguments.append(CEvent(QStringLiteral("rx_max_") + name, m_impedanceMax[i]));
    }
    arguments.append(CEvent(QStringLiteral("window"), m_currentProceed ? m_currentProceed->m_windowId : 0));
    arguments.append(CEvent(QStringLiteral("charges"), m_batteryCharge));
    sendApplicationEvent(2004, arguments);
    resetImpedanceReport();
}

void MainWindow::startRecording(const taqEegData &last)
{
    // Cleared before anything can fail, so a missing folder or a refusing device is not tried
    // again on every delivery.
    m_startRecordPending = false;
    m_recordStartEegTime = qint64(last[m_eegTimeIndex]);
    m_recordClockStartMs = monotonicMs();
    m_samplesSinceRecordStart = 0;
    const QString name = m_webService.respondentName();
    const QString bdf = RecordingPath::build(QDir::currentPath(), m_config.login, name, QDateTime::currentDateTime());
    if (bdf.isEmpty()) {
        m_logger.Warning("Не удалось создать папку записи, запись не ведётся\n");
    } else {
        m_logger.PrintText(QStringLiteral("Запись ЭЭГ в '%1'\n").arg(bdf));
        if (!m_eegDevice.StartRecord(bdf, name))
            m_logger.WarningText(QStringLiteral("Устройство не начало запись в '%1'\n").arg(bdf));
        m_stimulLogger.setRecordingPath(bdf);
    }
    // The start event is logged even when no file is being written; without a shown controller it
    // goes straight to the stimulus logger.
    if (m_currentProceed)
        m_currentProceed->fixNewStimul(QList<int>{-1}, StimulLogger::RecordingStarted);
    else
        m_stimulLogger.addEvent(PROCEED_ID_NONE, calculateCurrEegTime(), StimulLogger::RecordingStarted, {-1});
}

bool MainWindow::checkElectrodes(const taqEegData &last)
{
    // Emulation passes an empty list, so the check is still stepped but sees no lost contact.
    const QList<int> lost = m_config.eegEmulation ? QList<int>()
        : EegSamples::lostElectrodes(last, m_contactMaskIndex, m_channelKeys, m_electrodeReplaces);
    const int window = m_currentProceed ? m_currentProceed->m_windowId : 0;
    switch (m_electrodeCheck.update(lost, m_config.ignoreElectrodeLoss)) {
    case ElectrodeLossCheck::Outcome::Fine:
    case ElectrodeLossCheck::Outcome::Counting:
        return true;
    case ElectrodeLossCheck::Outcome::Restored:
        m_logger.Warning("Отвал электродов устранен\n");
        sendApplicationEvent(2002, {CEvent(QStringLiteral("window"), window),
                                    CEvent(QStringLiteral("charges"), m_batteryCharge)});
        if (m_currentProceed)
            m_currentProceed->resetWork();
        hideDialog();
        return false;
    // Leaves the switch for the alarm below, which ends this delivery too.
    case ElectrodeLossCheck::Outcome::Lost:
        break;
    }
    playErrorSound();
    const QString text = lostElectrodesText(lost);
    sendApplicationEvent(2001, {CEvent(QStringLiteral("window"), window),
                                CEvent(QStringLiteral("charges"), m_batteryCharge),
                                CEvent(QStringLiteral("offlist"), EegSamples::lostElectrodesList(QStringLiteral("=_"), lost))});
    m_logger.Warning("Обнаружен отвал электродов, %s\n", qUtf8Printable(text));
    // The error state is only requested here; the text is set first so that it is in place when
    // the controller enters that state.
    if (m_currentProceed) {
        m_currentProceed->m_errorText = text;
        m_currentProceed->m_requestedStateId = STATE_SHOW_ERROR;
    }
    return false;
}

void MainWindow::OnUpdateBatteryState(int charge) { m_batteryCharge = charge; }

// --- The EEG tick -----------------------------------------------------------------------------------

void MainWindow::onTimerEeg()
{
    if (m_config.eegEmulation) {
        if (m_eegConnected)
            emulateEegData();
        return;
    }
    // The order of the tests matters: a reconnection is tried only when the headset is neither
    // connected nor awaited. On the tick that succeeds, control falls through and the device is
    // polled at once.
    if (!m_eegConnected && !m_eegAwaitingData && !tryReconnect())
        return;
    m_eegDevice.UpdateData();
    if (m_silence.tick()) {
        m_logger.Warning("Нет данных от устройства ЭЭГ\n");
        // With both flags cleared, the next tick goes to tryReconnect.
        m_eegConnected = false;
        m_eegAwaitingData = false;
        m_eegDevice.Stop();
        unFlashAllButtons();
        showDialog(Utility::EEG_NOT_WORKING_STR);
    }
}

bool MainWindow::tryReconnect()
{
    if (!m_reconnector.tick(eegAddress(), &m_logger))
        return false;
    awaitFirstDelivery();
    return true;
}

// A link that connects but carries nothing is no headset: the screens go on only with the first
// delivery, and the silence count runs meanwhile.
void MainWindow::awaitFirstDelivery()
{
    m_logger.Print("Связь с устройством установлена, ожидание данных\n");
    m_eegAwaitingData = true;
    m_silence.reset();
}

// Emulated samples take the same road as real ones through onNewEegData, which leaves out the
// device clock and the recording for them.
void MainWindow::emulateEegData()
{
    const KELTO_EEG_DATA_LIST data = m_emulator.next(monotonicMs(), m_config.deviceKind);
    if (!data.isEmpty())
        onNewEegData(KELTO_EEG_DEVICES(m_config.deviceKind), data);
}

bool MainWindow::connectToEeg()
{
    if (m_config.eegEmulation) {
        // Emulation marks the headset connected, so the emulator's samples flow to the screens.
        m_eegConnected = true;
        m_silence.reset();
        resetImpedanceReport();
        if (!m_timerEeg.isActive())
            m_timerEeg.start();
        return true;
    }
    // Started before the attempt, so that after a failure the tick is already running and goes on
    // trying through tryReconnect.
    if (!m_timerEeg.isActive())
        m_timerEeg.start();
    if (!HeadsetStart::connectAndStart(m_eegDevice, m_config, m_logger)) {
        m_eegConnected = false;
        return false;
    }
    // Unlike a reconnection, a successful start counts as connected without waiting for a
    // delivery; if none follows, the silence count in onTimerEeg takes it back.
    m_eegConnected = true;
    m_silence.reset();
    resetImpedanceReport();
    return true;
}

// True lets the caller go on; false means that the dialog is up and the error state requested. A
// controller already in the error state gets true, so the same error is not raised over itself.
bool MainWindow::CheckErrorState()
{
    if (!m_currentProceed)
        return true;
    if (m_currentProceed->m_currentStateId == STATE_SHOW_ERROR)
        return true;
    QString error;
    // A missing headset takes precedence. The classifier's authorisation matters only with the
    // real web service and after the log-in.
    if (!m_eegConnected && !m_config.eegEmulation)
        error = Utility::EEG_NOT_WORKING_STR;
    else if (m_config.webServiceEmulation || !m_loggedIn || m_webService.classifierAuthorized)
        return true;
    else
        error = Utility::WEB_SERVICE_IS_NOT_CALIBRATED;
    unFlashAllButtons();
    showDialog(error);
    m_currentProceed->m_errorText = error;
    m_currentProceed->m_requestedStateId = STATE_SHOW_ERROR;
    return false;
}

// Until startRecording runs, both start values are 0 and the fallback is simply monotonicMs():
// 2300 ms on the run's clock gives an EEG time of 2300.
qint64 MainWindow::calculateCurrEegTime()
{
    // The headset's clock, which its samples carry; emulated samples carry none, and before the first
    // delivery the host's clock from start-up stands in.
    if (m_config.eegEmulation || !m_eegClock.hasDelivery())
        return m_recordStartEegTime + monotonicMs() - m_recordClockStartMs;
    return m_eegClock.now();
}

void MainWindow::waitVSync()
{
    if (ui && ui->openGLWidgetVsync)
        ui->openGLWidgetVsync->waitVSync();
}

void MainWindow::sendEegStimulData(EegStimulData *record)
{
    m_dataNetworkWorker->sendEegStimulData(classifierClient(m_config, &m_webService), record);
    // The load tool's epoch latency: the flash's onset, the send on the EEG clock and on CLOCK_MONOTONIC.
    if (record && m_onsetWatch.timingOn())
        m_onsetWatch.writeEpochTiming(record->eegTime, calculateCurrEegTime());
}

void MainWindow::sendNewStimulusCycle()
{
    m_dataNetworkWorker->sendNewStimulusCycle(classifierClient(m_config, &m_webService), m_eegWindowLength);
}

// Each lock needs its unlock from the same caller: onNewEegData waits on this mutex before it can
// append samples.
void MainWindow::lockEegOneSecDataMutex() { m_eegHistoryMutex.lock(); }
void MainWindow::unlockEegOneSecDataMutex() { m_eegHistoryMutex.unlock(); }

// --- Speech -----------------------------------------------------------------------------------------

SpeechQueue *MainWindow::speechQueue()
{
    // Built at first use, so callers go through this method and not through the member, which may
    // still be null.
    if (!m_speechPhrases) {
        m_speechPhrases = new SpeechQueue(&m_config, &m_logger, this);
        // A new queue has missed the engine's earlier state signals, so it is told the present
        // state; no engine counts as not ready.
        m_speechPhrases->onEngineStateChanged(m_speech && m_speech->state() == QTextToSpeech::Ready);
    }
    return m_speechPhrases;
}

void MainWindow::AddToSpeechQueue(const SpeechData &data) { speechQueue()->add(data); }

void MainWindow::OnTextToSpeechStateChanged(QTextToSpeech::State state)
{
    speechQueue()->onEngineStateChanged(m_speech && state == QTextToSpeech::Ready);
}

void MainWindow::ProcessSpeechQueue() { speechQueue()->process(); }

void MainWindow::ClearSpeechQueue()
{
    // Silences the phrase being spoken, which clearing the queue of waiting phrases would not do
    // by itself.
    if (m_speech)
        m_speech->stop();
    speechQueue()->clear();
}
