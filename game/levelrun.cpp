/*
 * Plays one level as a state machine that onTimerMain advances: countdown, target shown, pause,
 * flashes, and again from the next target until none is left, then the wait for the calibration
 * result. startLevel must run first, because it copies the scheme and fills the targets and the
 * flash plan the states consume. Classifier and headset callbacks arrive between ticks; they set
 * flags the next tick reads, or move the run to another state. The first EEG samples after a start
 * or reconnect open the recording, and onCalibrationEnd closes it, judges the scores and saves the
 * level.
 */
#include "levelrun.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include "Logger.h"
#include "gameproceedhub.h"
#include "levelconfiguration.h"
#include "mainwindowproceedabstract.h"
#include "maintimerstateshowinfomessage.h"
#include "qmlrootcall.h"
#include "recordingpath.h"

namespace {

// The state number stop() asks of the screen controller when the run cannot go on.
constexpr int PROCEED_STATE_ERROR = 3;
constexpr int FAILED_INFO_SECONDS = 20;
constexpr int PASSED_INFO_SECONDS = 5;

} // namespace

LevelRun::LevelRun(GameProceedHub *hub) : m_hub(hub) {}

// An index outside the table gives the default configuration's 4 rows, so the plan and the targets
// can be built even with an empty table. columns() follows the same rule.
int LevelRun::rows() const
{
    const int index = m_hub->currentLevel;
    return index >= 0 && index < m_hub->levels.size() ? m_hub->levels.at(index).rows : LevelConfiguration().rows;
}

int LevelRun::columns() const
{
    const int index = m_hub->currentLevel;
    return index >= 0 && index < m_hub->levels.size() ? m_hub->levels.at(index).columns
                                                       : LevelConfiguration().columns;
}

// Whole seconds, rounded down: 1999 ms still count as 1. The clock is monotonic, so setting the
// system time does not stretch or cut a state.
int LevelRun::secondsInState() const { return int((m_hub->monotonicMs() - stateStart) / 1000); }

// States that measure their length with secondsInState must be entered here, since the start time
// is reset together with the state. Assigning runState alone keeps the old start time and suits
// only states that don't look at it.
void LevelRun::enterState(int state)
{
    runState = state;
    stateStart = m_hub->monotonicMs();
}

void LevelRun::log(const QString &line)
{
    if (CLogger *logger = m_hub->getLoggerInstance())
        logger->PrintText(line);
}

void LevelRun::warn(const QString &line)
{
    if (CLogger *logger = m_hub->getLoggerInstance())
        logger->WarningText(line);
}

// Without a configuration the service counts as real, so the blink state does check the
// connection.
bool LevelRun::webServiceEmulation() const
{
    const ProgramConfig *config = m_hub->getConfigInstance();
    return config && config->webServiceEmulation;
}

void LevelRun::setProgress(int percent) { callQmlRoot(m_hub->getRootQQuickItem(), "setProgress", {percent}); }

// Lays out the flashes for one target. A nonzero keyboardType flashes single cells: the unit then
// has row -1 and the cell's id in col. Otherwise a unit names a row or a column. The last unit
// flashed is passed to the fill, so it must be kept from one plan to the next. unitIds reads the
// same encoding back.
QList<IdsRowCol> LevelRun::buildPlan() const
{
    const WorkScheme &scheme = m_scheme;
    QList<IdsRowCol> plan;
    if (scheme.keyboardType != 0) {
        QList<IdsInt> ids;
        Utility::fillIDsToCheck(ids, rows(), columns(), scheme.calibrationCycles, lastFlashUnit.col);
        for (const IdsInt &id : qAsConst(ids))
            plan.append(IdsRowCol{-1, id.id});
    } else {
        Utility::fillRCToCheck(plan, rows(), columns(), scheme.calibrationCycles, 0, lastFlashUnit);
    }
    return plan;
}

// Turns a plan entry into the cells to light: one id when cells flash singly, or the ids of the
// whole row or column.
QList<int> LevelRun::unitIds(const IdsRowCol &unit) const
{
    if (m_scheme.keyboardType != 0)
        return {unit.col};
    QList<int> ids;
    Utility::rowColToIdList(unit.row, unit.col, rows(), columns(), ids);
    return ids;
}

void LevelRun::startLevel(MainWindowProceedAbstract *proceed)
{
    m_proceed = proceed;
    classifierErrors.clearReport();
    m_waitingForReset = false;

    ProgramConfig *config = m_hub->getConfigInstance();
    WorkScheme &scheme = m_scheme;
    // The run works on its own copy of the scheme. The level's values must be in it before the
    // rest period, the targets and the plan are worked out, as all three read it.
    scheme = m_hub->getCurrentScheme();
    LevelConfiguration::applyToScheme(scheme, m_hub->currentLevel);
    restPeriod = LevelConfiguration::restPeriodFor(scheme.calibrationTargets);
    targetsUntilRest = restPeriod;
    // The configuration gets the same values, so code that asks it for the current scheme sees
    // this level's timings.
    if (config)
        config->replaceCurrentScheme(scheme);

    m_hub->hideDialog();
    {
        // The history is guarded by the hub's mutex; the block releases it before the rest of the
        // set-up.
        QMutexLocker lock(&m_hub->m_eegHistoryMutex);
        m_hub->m_eegHistory.clear();
    }
    targets.clear();
    Utility::fillButtonsToCheck(targets, scheme.calibrationTargets, rows(), columns());
    flashPlan = buildPlan();
    // No target yet: the first one is taken when the countdown ends, and -1 keeps it from being
    // shown or recorded earlier.
    currentTarget = -1;
    blinkTicks = 0;
    readyForFlash = true;
    restSeconds = 0;

    // An emulated classifier counts as having answered. Otherwise the flag stays false until
    // onClassificatorAnswer, and the blink state does not flash before that.
    resetAcknowledged = config && config->classifierEmulation;
    if (!resetAcknowledged) {
        m_hub->sendResetCalibration();
        m_hub->sendApplicationEvent(1001, {});
    }
    setProgress(0);
    // Only a request: onNewEegData opens the recording when the next samples arrive.
    restartRecording = true;
    enterState(STATE_WAIT_DIALOG);
}

// Runs one handler per tick; a state set by a handler takes effect on the next tick.
void LevelRun::onTimerMain()
{
    switch (runState) {
    case STATE_WAIT_DIALOG: onMainTimerShowWaitDialog(); break;
    case STATE_BLINK: onMainTimerBlink(); break;
    case STATE_SHOW_RESULT: onMainTimerShowResult(); break;
    case STATE_SHOW_CELL: onMainTimerShowCell(); break;
    case STATE_SHOW_ERROR: onMaintTimerShowError(); break;
    case STATE_WAIT_ALL_PACKETS: onMaintTimerWaitAllPckReceived(); break;
    case STATE_WAIT_BEFORE_BLINK: onMainTimerWaitBeforeBlink(); break;
    default: break;
    }
}

// Serves both the countdown before the first target and the rests between targets; restSeconds of
// at least 1 tells a rest.
void LevelRun::onMainTimerShowWaitDialog()
{
    const int elapsed = secondsInState();
    const bool rest = restSeconds >= 1;
    // With a countdown of 5 the dialog shows 5 during the first second and 1 during the fifth, and
    // at 5 elapsed seconds the target appears.
    const int remaining = (rest ? restSeconds : m_scheme.countdown) - elapsed;
    if (remaining > 0) {
        QString text = rest ? QCoreApplication::translate("MainWindow", "ОТДОХНИТЕ! СТАРТ ЧЕРЕЗ %i")
                            : QCoreApplication::translate("MainWindow", "СТАРТ ЧЕРЕЗ %i");
        m_hub->showDialog(text.replace(QLatin1String("%i"), QString::number(remaining)));
        return;
    }
    enterState(STATE_SHOW_CELL);
    m_hub->hideDialog();
    // After a rest the target drawn before it is shown now, and recorded only now.
    if (!rest && !targets.isEmpty())
        currentTarget = targets.takeFirst();
    // Stays -1 when there were no targets to take; then nothing is recorded.
    if (currentTarget >= 0)
        fixNewStimul({currentTarget}, StimulLogger::TargetShown);
    // Must be cleared here, because the blink state does nothing while restSeconds is above zero.
    restSeconds = 0;
}

// Repeats the highlight on each tick until the time is up, then clears it so that the pause starts
// with a dark grid.
void LevelRun::onMainTimerShowCell()
{
    if (secondsInState() < TARGET_SHOW_SECONDS) {
        if (currentTarget >= 0)
            m_hub->showButton(currentTarget);
        return;
    }
    m_hub->unFlashAllButtons();
    enterState(STATE_WAIT_BEFORE_BLINK);
}

void LevelRun::onMainTimerWaitBeforeBlink()
{
    if (secondsInState() >= PAUSE_BEFORE_BLINK_SECONDS)
        runState = STATE_BLINK;
}

// Ends the flashing with a message. With errorState the screen controller is also asked to change
// to its error state; without it the controller is left alone and the run can resume from the
// message.
void LevelRun::stop(const QString &text, bool errorState)
{
    resultText = text;
    runState = STATE_SHOW_RESULT;
    if (errorState && m_proceed)
        m_proceed->m_requestedStateId = PROCEED_STATE_ERROR;
}

void LevelRun::onMainTimerBlink()
{
    if (restSeconds > 0)
        return;
    ++blinkTicks;
    if (!webServiceEmulation()) {
        WebService *client = m_hub->getWebserviceInstance();
        // Checked on every tick, so a lost client or a reached error limit stops the run even in
        // the middle of a flash.
        if (!client || !client->isInitialized() || classifierErrors.limitReached()) {
            warn(QStringLiteral("Отсутствует связь с сервером!\n"));
            stop(QCoreApplication::translate("MainWindow", "Отсутствует связь с сервером!"), true);
            return;
        }
        // The start screen's log-in (the client's own flag would also count a later lost session).
        if (!m_hub->m_loggedIn) {
            warn(QStringLiteral("Неверный логин/пароль для связи с сервером!\n"));
            stop(QCoreApplication::translate("MainWindow", "Неверный логин/пароль для связи с сервером!"), true);
            return;
        }
    }
    // The answer had the countdown, the target display and the pause to arrive. This stop is not
    // an error: m_waitingForReset lets a late answer resume the run.
    if (!resetAcknowledged) {
        warn(QStringLiteral("Не получен ответ классификатора!\n"));
        stop(QCoreApplication::translate("MainWindow", "Не получен ответ классификатора!"), false);
        m_waitingForReset = true;
        return;
    }

    const WorkScheme &scheme = m_scheme;
    const int f = scheme.showTime;
    const int p = scheme.hideTime;
    // One flash takes f + p ticks. With f = 3 and p = 2 the unit lights at tick 1, goes dark at
    // tick 3, and tick 5 sets the counter to 0, so the next unit lights on the tick after.
    if (blinkTicks >= f) {
        if (blinkTicks < f + p) {
            m_hub->unFlashAllButtons();
            readyForFlash = true;
            return;
        }
        // With no pause the dark branch above is never reached, so the cells are cleared and the
        // next flash is allowed here; otherwise readyForFlash would stay false and the flashing
        // would stop.
        if (p == 0) {
            m_hub->unFlashAllButtons();
            readyForFlash = true;
        }
        blinkTicks = 0;
        return;
    }
    // The current unit is already lit and its time is not over.
    if (!readyForFlash)
        return;
    m_hub->unFlashAllButtons();
    // An empty plan means the current target has had all its flashes.
    if (flashPlan.isEmpty()) {
        if (targets.isEmpty()) {
            setProgress(100);
            runState = STATE_WAIT_ALL_PACKETS;
            return;
        }
        flashPlan = buildPlan();
        currentTarget = targets.takeFirst();
        const int n = scheme.calibrationTargets;
        const int k = targets.size();
        // Guards the division. The step is a whole number: with 6 targets it is 16, so the second
        // target starts at 16 and the last at 80; 100 is set only when the targets run out.
        if (n > 0)
            setProgress((n - k - 1) * (100 / n));
        blinkTicks = 0;
        bool rest = false;
        // With 10 targets the period is 4, so rests come after the 4th and the 8th target. The
        // counter starts again even when the scheme has no rest time.
        if (--targetsUntilRest <= 0) {
            targetsUntilRest = restPeriod;
            rest = scheme.restTime > 0;
        }
        // The next target is already in currentTarget, which is why the wait dialog takes no new
        // one after a rest.
        if (rest) {
            // The target is recorded when it is shown, after the rest.
            restSeconds = scheme.restTime;
            enterState(STATE_WAIT_DIALOG);
            return;
        }
        fixNewStimul({currentTarget}, StimulLogger::TargetShown);
        enterState(STATE_SHOW_CELL);
        return;
    }
    const IdsRowCol unit = flashPlan.takeFirst();
    lastFlashUnit = unit;
    const QList<int> ids = unitIds(unit);
    m_hub->flashButtons(ids);
    readyForFlash = false;
    // The stimulus is recorded after the wait for the screen's refresh, not when the flash was
    // requested, to keep its time close to what the player sees.
    m_hub->waitVSync();
    fixNewStimul(ids, StimulLogger::CalibrationFlash);
}

// Asks for the result only once the controller's stimulus list is empty, so that the last flashes
// are dealt with first. Leaving the state in the same tick keeps the request from being sent
// twice.
void LevelRun::onMaintTimerWaitAllPckReceived()
{
    if (m_proceed && !m_proceed->m_stimulDataList.isEmpty())
        return;
    log(QStringLiteral("Ожидание результатов калибровки...\n"));
    m_hub->sendGetCalibrationResult();
    m_hub->sendApplicationEvent(1002, {});
    resultText = QCoreApplication::translate("MainWindow", "Жду результатов калибровки...");
    runState = STATE_SHOW_RESULT;
}

void LevelRun::onMainTimerShowResult() { m_hub->showDialog(resultText); }

void LevelRun::onMaintTimerShowError() { m_hub->showDialog(resultText); }

// Two routes: calibration flashes go to the screen controller, with marks that depend on whether
// the current target is among the lit cells; other events go straight to the stimulus log with the
// current EEG time.
void LevelRun::fixNewStimul(const QList<int> &ids, StimulLogger::EventType type)
{
    if (type == StimulLogger::CalibrationFlash) {
        if (m_proceed)
            m_proceed->fixNewStimul(ids, type, MainWindowProceedAbstract::calibrationFlashMarks(ids.contains(currentTarget)));
        return;
    }
    if (StimulLogger *logger = m_hub->getStimulLoggerInstance())
        logger->addEvent(PROCEED_ID_NONE, m_hub->calculateCurrEegTime(), type, ids);
}

void LevelRun::onNewEegData(const QList<taqEegData> &samples)
{
    if (!restartRecording || samples.isEmpty())
        return;
    // Cleared before the start is tried, so a failed start is not repeated with every packet.
    restartRecording = false;
    // The stimuli of the previous recording stay in its own log.
    stopRecording();
    const ProgramConfig *config = m_hub->getConfigInstance();
    WebService *client = m_hub->getWebserviceInstance();
    const QString name = client ? client->respondentName() : QString();
    const QString bdf = RecordingPath::build(QDir::currentPath(), config ? config->login : QString(), name,
                                             QDateTime::currentDateTime());
    if (bdf.isEmpty()) {
        warn(QStringLiteral("Не удалось создать папку записи, уровень идёт без записи\n"));
    } else {
        log(QStringLiteral("Начинаем запись данных с ЭЭГ в файл: '%1'\n").arg(bdf));
        if (!m_hub->startEegRecord(bdf, name))
            warn(QStringLiteral("Устройство не начало запись в '%1', уровень идёт без неё\n").arg(bdf));
        // The log's path changes only after stopRecording has written the former recording's
        // events.
        if (StimulLogger *logger = m_hub->getStimulLoggerInstance())
            logger->setRecordingPath(bdf);
        // Set even when the device did not start, so that stopRecording still writes the stimulus
        // log.
        recording = true;
    }
    fixNewStimul({-1}, StimulLogger::RecordingStarted);
}

// The flag makes a second call harmless: the device is stopped and the log written once per
// recording.
void LevelRun::stopRecording()
{
    if (!recording)
        return;
    recording = false;
    m_hub->stopEegRecord();
    if (StimulLogger *logger = m_hub->getStimulLoggerInstance())
        logger->write();
}

// A single value of 1000 drops the whole answer, not just its own entry.
void LevelRun::onNewClassificationData(QMap<int, int> answer)
{
    // The level screen takes no selection; the rest screen's answer names a screen the game lacks.
    for (int value : qAsConst(answer))
        if (value == 1000)
            return;
    if (m_proceed)
        m_proceed->newClassificationData(answer);
}

void LevelRun::onClassificatorAnswer()
{
    resetAcknowledged = true;
    log(QStringLiteral("Получен ответ от классификатора на команду сброса калибровки\n"));
    // Only a run stopped for want of this answer is resumed; an answer in time just sets the flag.
    if (m_waitingForReset && runState == STATE_SHOW_RESULT) {
        m_waitingForReset = false;
        WebServiceFoundTimer();
    }
}

// Acts just on the error that reaches the limit. The message to the player comes from the next
// blink tick, which asks limitReached.
void LevelRun::onClassificatorError()
{
    if (classifierErrors.onError() != ClassifierErrorCount::Change::LimitReached)
        return;
    log(QStringLiteral("Лимит ошибок, полученных при работе с классификатором достигнут\n"));
    m_hub->sendApplicationEvent(ClassifierErrorCount::LIMIT_EVENT, classifierErrors.limitEventArguments());
}

// Successes below the limit change nothing here; the one that ends a reached limit resumes the
// run.
void LevelRun::onClassificatorSuccess()
{
    if (classifierErrors.onSuccess() != ClassifierErrorCount::Change::Recovered)
        return;
    log(QStringLiteral("Работа с классификатором восстановлена\n"));
    WebServiceFoundTimer();
}

// Resumes with the current target shown and recorded again. The flash plan is left as it was, so
// the run goes on with the remaining flashes instead of repeating those given.
void LevelRun::WebServiceFoundTimer()
{
    enterState(STATE_SHOW_CELL);
    m_hub->hideDialog();
    if (currentTarget >= 0)
        fixNewStimul({currentTarget}, StimulLogger::TargetShown);
}

void LevelRun::showResult(const QString &text)
{
    resultText = text;
    runState = STATE_SHOW_RESULT;
}

void LevelRun::resumeBeforeBlink() { enterState(STATE_WAIT_BEFORE_BLINK); }

// The next samples close the old recording and open a new one. The flashes go on after the short
// pause, without showing the target again.
void LevelRun::reconnected()
{
    restartRecording = true;
    enterState(STATE_WAIT_BEFORE_BLINK);
}

QString LevelRun::onCalibrationEnd(int cl0, int cl1, int *infoSeconds)
{
    // The end event belongs to the recording it ends.
    fixNewStimul({cl0 * 100 + cl1}, StimulLogger::RunEnded);
    stopRecording();
    lastCl0 = cl0;
    lastCl1 = cl1;
    runState = STATE_SHOW_RESULT;
    log(QString::asprintf("Калибровка завершена, точность: %i/%i\n", cl0, cl1));
    m_hub->sendApplicationEvent(1003, {CEvent(QStringLiteral("cl0"), cl0), CEvent(QStringLiteral("cl1"), cl1)});

    // Clamped for the lookup only. If the table lacks the level, the default thresholds of 100
    // apply.
    const int index = LevelConfiguration::clampIndex(m_hub->currentLevel);
    const LevelConfiguration level = index < m_hub->levels.size() ? m_hub->levels.at(index) : LevelConfiguration();
    QString text;
    if (!level.passedBy(cl0, cl1)) {
        MainTimerStateShowInfoMessage::m_Timer = FAILED_INFO_SECONDS;
        text = QCoreApplication::translate("MainWindow", "Необходимо потренироваться еще. Сделайте небольшую паузу и повторите процесс. Старайтесь более "
                  "четко и эмоционально отмечать моменты целевых подсветок и меньше отвлекаться на другие "
                  "подсветки, а также посторонние мысли.");
    } else {
        MainTimerStateShowInfoMessage::m_Timer = PASSED_INFO_SECONDS;
        // Index 4 is the last training level, so passing it or the one after it announces the real
        // calibration.
        text = index > 3 ? QCoreApplication::translate("MainWindow", "Отлично! Теперь можно приступить к настоящей калибровке!")
                         : QCoreApplication::translate("MainWindow", "Отлично! Теперь возможен переход к следующему уровню тренировки.");
        log(QString::asprintf("Переход на новый уровень %i->%i\n", m_hub->currentLevel, m_hub->currentLevel + 1));
        // Wraps around: after index 5 the game starts again at 0.
        m_hub->currentLevel = (m_hub->currentLevel + 1) % LevelConfiguration::LEVEL_COUNT;
    }
    if (infoSeconds)
        *infoSeconds = MainTimerStateShowInfoMessage::m_Timer;
    // Saved after a failed level too, with the index unchanged. A failed write gives only a
    // warning, and the run goes on with the level in memory.
    LevelProgress::save(LevelProgress::defaultPath(), m_hub->currentLevel, nullptr, m_hub->getLoggerInstance());
    return text;
}
