// The calibration window's side of the headset and the run's end: the deliveries (conversion,
// recording, impedance report, electrode contact, epochs), the EEG tick (silence, reconnection,
// emulation), the result request and the result with its upload, the dialog's buttons, the restart
// and the classifier's health over HTTP.
#include "calibrationform.h"

#include <QDateTime>
#include <QDir>
#include <QMediaPlayer>
#include <QMutexLocker>
#include <QUrl>

#include "Logger.h"
#include "adminhub.h"
#include "calibrationmeta.h"
#include "eegsamples.h"
#include "epochcutter.h"
#include "keltoeegdevice.h"
#include "recordingpath.h"

namespace {

// Counted in EEG timer ticks, not milliseconds, because reconnect() lowers its countdown once per
// call.
constexpr int RECONNECT_INTERVAL_TICKS = 500;
constexpr qint64 REPORT_INTERVAL_MS = 60000;
// Both scores must reach this value before a recording is uploaded: 60/60 goes out, 95/59 does
// not.
constexpr int LOWEST_UPLOADED_SCORE = 60;

// These ids share onButtonClicked() with the ids of the screen's cells, so the two ranges must not
// overlap.
enum ResultButton { RepeatButton = 1001, ChatButton = 1002, BackButton = 1003 };

} // namespace

// Scales the main window's millisecond clock to microseconds, so the value moves in steps of 1000.
// It is 0 while there is no main window.
qint64 CalibrationForm::hostClockUs()
{
    return g_mainWin ? g_mainWin->monotonicMs() * 1000 : 0;
}

// --- Deliveries -------------------------------------------------------------------------------------

void CalibrationForm::onNewEegData(KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST list)
{
    // An empty delivery only tells that the headset is there.
    m_silence.reset();
    // The silence count is already reset at this point. The return is also needed because the code
    // below takes the last element of the list, which must exist.
    if (list.isEmpty())
        return;
    const ProgramConfig &configuration = *config();
    const bool tracking = m_eegWorking && !configuration.webServiceEmulation;
    // One replacement table serves both the conversion and the contact check below, so both judge
    // an electrode by the same source.
    const ElectrodeReplaces replaces = CalibrationEeg::effectiveReplaces(g_ElectrodeReplacesList);
    QList<taqEegData> samples;
    samples.reserve(list.size());
    for (const QMap<int, double> &map : qAsConst(list)) {
        samples.append(EegSamples::convertSample(map, m_channelKeys, replaces));
        // The impedance tracker gets the raw delivery, before any electrode replacement is applied
        // to it.
        if (tracking)
            m_impedance.track(map);
    }
    // Emulated samples carry no device time.
    if (!configuration.eegEmulation) {
        // The reset has to come before addDelivery(), so that the new recording's clock begins
        // with this delivery instead of losing it.
        if (m_recordingPending)
            m_eegClock.reset();
        // One delivery gives the clock one point: the device time of its newest sample together
        // with the data's age, taken as 0 when no device is there.
        m_eegClock.addDelivery(samples.last()[taqEegData::DEVICE_TIME_INDEX],
                               g_mainWin && g_mainWin->getEegDevice() ? g_mainWin->getEegDevice()->DataAgeUs() : 0);
    }
    // Runs after the clock has taken this delivery and before the samples go on to the epochs, so
    // stimulusTime() can already answer from the new recording's clock.
    if (m_recordingPending)
        startRecording(list);
    // When the minute is over but carried() is still false, the report stays due and goes out with
    // the first later delivery that meets both conditions.
    if (tracking && nowMs() - m_minuteStartMs >= REPORT_INTERVAL_MS && m_impedance.carried())
        sendImpedanceReport();

    // Only the newest sample of the delivery is judged. Emulation passes an empty list instead of
    // skipping the check, so update() still runs and can end an earlier loss.
    const QList<int> lost =
        configuration.eegEmulation
            ? QList<int>()
            : EegSamples::lostElectrodes(samples.last(), taqEegData::CONTACT_MASK_INDEX, m_channelKeys, replaces);
    // During a countdown or a rest the count grows and the report waits for the state to change.
    switch (m_electrodeLoss.update(lost, configuration.ignoreElectrodeLoss || m_calibrationState == Countdown)) {
    // A delivery that reports a loss or a recovery ends here, and its samples do not enter the
    // ring.
    case ElectrodeLossCheck::Outcome::Lost:
        reportElectrodeLoss();
        return;
    case ElectrodeLossCheck::Outcome::Restored:
        reportElectrodeRecovery();
        return;
    case ElectrodeLossCheck::Outcome::Fine:
    case ElectrodeLossCheck::Outcome::Counting:
        break;
    }
    proceedEegData(samples);
}

// Needs a non-empty list, which onNewEegData() ensures. Fixes the time base, writes out the
// previous log, then starts the recording and its log.
void CalibrationForm::startRecording(const KELTO_EEG_DATA_LIST &list)
{
    // Cleared whatever happens below: a recording that cannot start is not tried again with each
    // delivery, only after a reconnection or a restart sets the flag.
    m_recordingPending = false;
    const ProgramConfig &configuration = *config();
    const taqEegData last = EegSamples::convertSample(list.last(), m_channelKeys,
                                                      CalibrationEeg::effectiveReplaces(g_ElectrodeReplacesList));
    // The newest device time and the host time of the same moment form a pair for stimulusTime().
    // With base 5000 and start 200000, a call at 200250 yields 5250.
    m_stimulusTimeBase = qint64(last[taqEegData::DEVICE_TIME_INDEX]);
    m_recordStartMs = nowMs();
    for (int e : CalibrationEeg::badReplaceEntries(g_ElectrodeReplacesList))
        log()->Warning("Замена электрода %i недопустима (%i): электрод берёт свой сигнал\n", e,
                       g_ElectrodeReplacesList[e]);
    // The previous recording's log is closed with all it holds; no log is ever deleted.
    if (!m_stimulLogPath.isEmpty())
        m_stimulLogger.write();
    // Emptied before the new attempt, so a run whose recording fails cannot upload the file of the
    // run before it.
    m_bdfPath.clear();
    const QString respondent = configuration.respondentName;
    const QString bdf =
        RecordingPath::build(QDir::currentPath(), configuration.login, respondent, QDateTime::currentDateTime());
    if (bdf.isEmpty()) {
        log()->Warning("Папка записи ЭЭГ не создана, запись не ведётся\n");
    } else {
        log()->Print("Начинаем запись данных с ЭЭГ в файл: '%s'\n", qUtf8Printable(bdf));
        // Without the file no upload is queued for it.
        if (g_mainWin->getEegDevice()->StartRecord(bdf, respondent.isEmpty() ? QStringLiteral("unknown") : respondent))
            m_bdfPath = bdf;
        else
            log()->Warning("Устройство ЭЭГ не начало запись в файл '%s'\n", qUtf8Printable(bdf));
        // The log gets its path even when the device refused to record. The path is read back
        // after setRecordingPath(), since it belongs to the logger.
        m_stimulLogger.setRecordingPath(bdf);
        m_stimulLogPath = m_stimulLogger.path;
    }
    fixNewStimul(QList<int>{-1}, StimulLogger::RecordingStarted);
}

// Restarts the minute, sends what the tracker has gathered with the window id and battery charge,
// and empties the tracker for the next report.
void CalibrationForm::sendImpedanceReport()
{
    m_minuteStartMs = nowMs();
    QList<CEvent> arguments = m_impedance.arguments();
    arguments.append(CEvent(QStringLiteral("window"), eventWindowId()));
    arguments.append(CEvent(QStringLiteral("charges"), m_batteryCharge));
    sendApplicationEvent(2004, arguments);
    // Must follow the reading of the arguments above, or the report would be built from an emptied
    // tracker.
    m_impedance.reset();
}

void CalibrationForm::reportElectrodeLoss()
{
    const QList<int> &lost = m_electrodeLoss.lost();
    if (!config()->soundsOff) {
        // Created at the first audible loss and reused afterwards; the window is its parent and
        // deletes it.
        if (!m_mediaPlayer)
            m_mediaPlayer = new QMediaPlayer(this);
        m_mediaPlayer->setMedia(QUrl(QStringLiteral("qrc:/SOUNDS/error.wav")));
        m_mediaPlayer->play();
    }
    const QString text = EegSamples::lostElectrodesText(tr("Следующие контакты отошли: "), lost);
    sendApplicationEvent(2001, {CEvent(QStringLiteral("window"), eventWindowId()),
                                CEvent(QStringLiteral("charges"), m_batteryCharge),
                                CEvent(QStringLiteral("offlist"), EegSamples::lostElectrodesList(QStringLiteral("_"), lost))});
    log()->Warning("Обнаружен отвал электродов, %s\n", qUtf8Printable(text));
    m_messageText = text;
    // The run stays on the error display until a later delivery brings the Restored outcome.
    m_calibrationState = ErrorDisplay;
}

void CalibrationForm::reportElectrodeRecovery()
{
    log()->Warning("Отвал электродов устранен\n");
    sendApplicationEvent(2002, {CEvent(QStringLiteral("window"), eventWindowId()),
                                CEvent(QStringLiteral("charges"), m_batteryCharge)});
    // The run resumes with the pause before flashing, and its start time is taken anew so that
    // time spent on the error display does not count towards it.
    m_calibrationState = PauseBeforeBlink;
    m_stateStartMs = nowMs();
    CheckUpdateCalibrationResultMessage();
}

// Adds the samples to the ring, cuts the epochs they complete and sends those to the classifier.
// The ring and the list of waiting epochs change under one lock.
void CalibrationForm::proceedEegData(const QList<taqEegData> &samples)
{
    std::vector<std::unique_ptr<EegStimulData>> complete;
    {
        QMutexLocker lock(&m_ringMutex);
        m_sampleRing.append(samples);
        // The ring keeps the newest three epochs' worth. With 250 samples per stimulus the limit
        // is 750, so 740 held plus 20 new ones drops the oldest 10.
        const int limit = 3 * m_samplesPerStimulus;
        if (m_sampleRing.size() > limit)
            m_sampleRing.erase(m_sampleRing.begin(), m_sampleRing.begin() + (m_sampleRing.size() - limit));
        complete = EpochCutter::feed(m_stimulDataList, m_sampleRing, samples, m_samplesPerStimulus,
                                     taqEegData::DEVICE_TIME_INDEX, config()->eegEmulation != 0);
    }
    // Sending happens after the lock is released, so a slow send does not hold up other users of
    // the ring. The vector owns the records and frees them on return, so the raw pointer is valid
    // only until then.
    for (const std::unique_ptr<EegStimulData> &record : complete)
        m_dataNetworkWorker->sendEegStimulData(classifierTransport(), record.get());
}

void CalibrationForm::OnUpdateBatteryState(int charge)
{
    // Only stored here; the impedance and electrode reports read it when they are sent.
    m_batteryCharge = charge;
}

void CalibrationForm::discardPendingEpochs()
{
    // Takes the same lock as proceedEegData(), so no epoch is cut from a half-cleared ring. The
    // list owns its records, which are therefore deleted before the pointers are dropped.
    QMutexLocker lock(&m_ringMutex);
    m_sampleRing.clear();
    qDeleteAll(m_stimulDataList);
    m_stimulDataList.clear();
}

// Picks one of three time sources: time since the window was built before any recording, the
// recording's base plus elapsed host time under emulation or without a delivery, and otherwise the
// clock fed by the deliveries.
qint64 CalibrationForm::stimulusTime() const
{
    if (m_recordStartMs < 0)
        return nowMs() - m_constructedMs;
    if (config()->eegEmulation || !m_eegClock.hasDelivery())
        return m_stimulusTimeBase + nowMs() - m_recordStartMs;
    return m_eegClock.now();
}

// --- The EEG tick -----------------------------------------------------------------------------------

void CalibrationForm::onTimerEeg()
{
    // While the headset is down, each tick belongs to reconnect(); the tick goes on only when the
    // connection has just come back.
    if (!m_eegWorking && !reconnect())
        return;
    const ProgramConfig &configuration = *config();
    // An emulated delivery ends the silence it would count.
    if (configuration.eegEmulation) {
        onNewEegData(KELTO_EEG_DEVICES(configuration.deviceKind),
                     CalibrationEeg::emulatedDelivery(configuration.deviceKind));
        return;
    }
    // tick() stands first in the condition, so silence is counted in every state, while a failure
    // is not declared during a countdown.
    if (m_silence.tick() && m_calibrationState != Countdown) {
        log()->Warning("Обнаружен отвал ЭЭГ\n");
        // Hands the following ticks to reconnect(), which makes the new attempts.
        m_eegWorking = false;
        g_mainWin->stopEegDevice();
        unFlashAllButtons();
        m_calibrationState = ErrorDisplay;
        m_messageText = tr("ЭЭГ не отвечает!");
    }
}

// Works in steps across ticks: one call starts an asynchronous attempt, and a later call picks up
// its outcome. Returns true only in the call that finds a success.
bool CalibrationForm::reconnect()
{
    if (m_reconnectResult != ReconnectNone) {
        const bool started = m_reconnectResult == ReconnectSucceeded;
        // The outcome is consumed once, which also frees the way for another attempt.
        m_reconnectResult = ReconnectNone;
        m_reconnecting = false;
        if (started) {
            m_silence.reset();
            m_eegWorking = true;
            hideDialog();
            // A regained headset starts over from the countdown with a new recording. Epochs still
            // waiting are discarded, so samples from before and after the gap are not joined.
            m_calibrationState = Countdown;
            m_stateStartMs = nowMs();
            m_recordingPending = true;
            discardPendingEpochs();
            return true;
        }
        log()->Warning("Не удалось установить связь с устройством\n");
    }
    // The schedule runs on while an attempt is out; a new one waits for its outcome.
    if (--m_reconnectCountdown > 0 || m_reconnecting)
        return false;
    log()->Print("Подключение к устройству...\n");
    m_reconnectCountdown = RECONNECT_INTERVAL_TICKS;
    m_reconnecting = true;
    g_mainWin->stopEegDevice();
    // The callback only leaves the outcome for the next tick, so the window's state is changed in
    // one place.
    g_mainWin->startEegDeviceAsync(this, [this](bool started) {
        m_reconnectResult = started ? ReconnectSucceeded : ReconnectFailed;
    });
    return false;
}

// --- The end ----------------------------------------------------------------------------------------

void CalibrationForm::onMaintTimerWaitAllPckReceived()
{
    // The result is requested only when no epoch is left waiting for samples; until then each call
    // returns and the check repeats.
    if (!m_stimulDataList.isEmpty())
        return;
    log()->Print("Ожидание результатов калибровки...\n");
    m_dataNetworkWorker->sendGetCalibrationResult(classifierTransport(), m_samplesPerStimulus);
    sendApplicationEvent(1002);
    hideDialog();
    m_messageText = tr("Жду результатов калибровки...");
    // The waiting message has no buttons; onCalibrationEnd() turns them on with the scores.
    m_resultWithButtons = false;
    m_calibrationState = Message;
}

// Stops the recording, stores the scores, completes the log and only then decides on the upload.
// The scores go into members first because queueUpload() reads them from there.
void CalibrationForm::onCalibrationEnd(int cl0, int cl1)
{
    g_mainWin->getEegDevice()->StopRecord();
    m_resultCl0 = cl0;
    m_resultCl1 = cl1;
    CheckUpdateCalibrationResultMessage();
    // The log holds the run's end before the upload is queued, so what is uploaded is the file on disk.
    fixNewStimul(QList<int>{cl0 * 100 + cl1}, StimulLogger::RunEnded);
    m_stimulLogger.write();
    m_calibrationState = Message;
    m_resultWithButtons = true;
    hideDialog();
    log()->Print("Калибровка завершена, точность: %i/%i\n", cl0, cl1);
    if (!config()->webServiceEmulation) {
        sendApplicationEvent(1003, {CEvent(QStringLiteral("cl0"), cl0), CEvent(QStringLiteral("cl1"), cl1)});
        // An empty path means the device did not start recording, so there is no file to send.
        if (!m_bdfPath.isEmpty() && cl0 >= LOWEST_UPLOADED_SCORE && cl1 >= LOWEST_UPLOADED_SCORE)
            queueUpload();
    }
    g_mainWin->OnCalibrationEnd(cl0, cl1);
}

// Copies the scores, matrix and flashing mode into a Run for the description and pairs it with the
// recording's and log's paths. The upload runs in a thread of the web service.
void CalibrationForm::queueUpload()
{
    CalibrationMeta::Run run;
    run.cl0 = m_resultCl0;
    run.cl1 = m_resultCl1;
    run.rows = m_rows;
    run.columns = m_columns;
    run.checkerboard = m_checkerboardMode;
    run.checkerboardGroupSize = m_checkerboardGroupSize;
    WebService::SendCalibrationStruct upload;
    upload.bdfPath = m_bdfPath;
    upload.csvPath = m_stimulLogPath;
    upload.meta = CalibrationMeta::build(run, currentScheme(), *config());
    m_webService.sendCalibrationResultDataInThread(upload);
}

void CalibrationForm::onButtonClicked(int id)
{
    switch (id) {
    case RepeatButton:
        log()->Print("Нажата кнопка повтора калибровки\n");
        restartCalibration();
        break;
    case ChatButton:
        log()->Print("Нажата кнопка запуска чата (из окна калибровки)\n");
        g_mainWin->startChatting();
        break;
    case BackButton:
        log()->Print("Нажата кнопка выхода из окна калибровки\n");
        g_mainWin->showNewWindow(AdminHub::StartWindowType);
        sendApplicationEvent(2, {CEvent(QStringLiteral("window"), eventWindowId()), CEvent(QStringLiteral("by_button"), 1)});
        break;
    default:
        break; // the screen's own cells
    }
}

void CalibrationForm::restartCalibration()
{
    m_minuteStartMs = nowMs();
    m_impedance.reset();
    hideDialog();
    // -1 stands for a score not yet measured, as 0 is a valid score.
    m_resultCl0 = m_resultCl1 = -1;
    m_checkerboardStartMs = nowMs();
    // The targets are refilled before the flash plan is built, so that the plan belongs to the new
    // run.
    Utility::fillButtonsToCheck(m_targets, currentScheme().calibrationTargets, m_rows, m_columns);
    buildFlashPlan(true);
    // The next non-empty delivery opens a new recording; none is started here.
    m_recordingPending = true;
    m_restSeconds = 0;
    m_targetsUntilRest = m_restPeriod;
    discardPendingEpochs();
    // The count itself goes on across runs.
    m_classifierErrors.clearReport();
    // Cleared before the reset is sent, so an acknowledgement that comes quickly is not wiped out.
    m_resetAcknowledged = false;
    sendCalibrationReset();
    // Ticks go back to counting silence; a headset that still sends nothing is then found by that
    // count.
    m_eegWorking = true;
    m_calibrationState = Countdown;
    setProgress(0);
    m_stateStartMs = nowMs();
}

void CalibrationForm::onClassificatorError()
{
    // Only the error that reaches the limit passes, so further errors do not repeat the event.
    if (m_classifierErrors.onError() != ClassifierErrorCount::Change::LimitReached)
        return;
    log()->Print("Лимит ошибок, полученных при работе с классификатором достигнут\n");
    sendApplicationEvent(ClassifierErrorCount::LIMIT_EVENT, m_classifierErrors.limitEventArguments());
}

void CalibrationForm::onClassificatorSuccess()
{
    // An ordinary success stops here; only the one that ends a limit state goes on.
    if (m_classifierErrors.onSuccess() != ClassifierErrorCount::Change::Recovered)
        return;
    log()->Print("Работа с классификатором восстановлена\n");
    WebServiceFoundTimer();
}

void CalibrationForm::on_RespNameChanged(QString name)
{
    // Takes effect at the next startRecording(), which reads the name for the file path and the
    // device.
    config()->respondentName = name;
}
