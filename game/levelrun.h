#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "stimullogger.h"
#include "classifiererrorcount.h"
#include "programconfig.h"
#include "taqeegdata.h"
#include "utility.h"

class GameProceedHub;
class MainWindowProceedAbstract;

// The run of one level on the level screen: countdown, targets, flashing, rests, and the request for
// the scores. The hub owns it, ticks it while the level screen is shown and hands it the classifier's
// and the headset's news; it reaches the hub only through the hub interface, on the hub's clock.
class LevelRun
{
public:
    enum RunState {
        STATE_WAIT_DIALOG = 0,
        STATE_BLINK = 1,
        STATE_SHOW_RESULT = 2,
        STATE_SHOW_CELL = 3,
        STATE_SHOW_ERROR = 4,
        STATE_NONE = 5,
        STATE_WAIT_ALL_PACKETS = 6,
        STATE_WAIT_BEFORE_BLINK = 7,
    };
    static constexpr int TARGET_SHOW_SECONDS = 4;
    static constexpr int PAUSE_BEFORE_BLINK_SECONDS = 2;

    explicit LevelRun(GameProceedHub *hub);

    // The level start on the level screen's controller: the scheme takes the level's timings, the
    // targets and the first plan are drawn, the classifier is reset and the countdown begins.
    void startLevel(MainWindowProceedAbstract *proceed);

    // The main tick's level-screen branch: the handler of the run state.
    void onTimerMain();
    void onMainTimerShowWaitDialog();
    void onMainTimerBlink();
    void onMainTimerShowResult();
    void onMainTimerShowCell();
    void onMaintTimerShowError();
    void onMaintTimerWaitAllPckReceived();
    void onMainTimerWaitBeforeBlink();

    // A stimulus of the level: a flash opens its record on the level controller and is logged at its
    // onset; the other types go to the stimulus log at once.
    void fixNewStimul(const QList<int> &ids, StimulLogger::EventType type);

    // A delivery reached the history; the first one after a level start or a reconnection opens a
    // new recording (with the device time of the delivery's last sample).
    void onNewEegData(const QList<taqEegData> &samples);

    // Classifier news.
    void onNewClassificationData(QMap<int, int> answer);
    void onClassificatorAnswer();
    void onClassificatorError();
    void onClassificatorSuccess();
    void WebServiceFoundTimer();

    // The scores of the level: the recording ends with its end event, the level is judged and kept.
    // Returns the result text the start screen shows; infoSeconds receives how long.
    QString onCalibrationEnd(int cl0, int cl1, int *infoSeconds = nullptr);

    // What the hub tells the run of the headset.
    void showResult(const QString &text);      // a lasting electrode or headset loss
    void resumeBeforeBlink();                  // contact back: the pause before flashing
    void reconnected();                        // the headset is back: a new recording, then the pause
    // The program closes during a level: the recording stops with its stimuli written.
    void stopRecording();

    // Run data (the hub's, kept here).
    bool resetAcknowledged = false;
    QList<int> targets;
    int currentTarget = -1;
    int runState = STATE_WAIT_DIALOG;
    qint64 stateStart = 0;
    QString resultText;
    int restSeconds = 0;
    int restPeriod = 1;
    int targetsUntilRest = 1;
    int blinkTicks = 0;
    bool readyForFlash = true;
    QList<IdsRowCol> flashPlan;
    IdsRowCol lastFlashUnit{0, 0};
    int lastCl0 = -1;
    int lastCl1 = -1;
    // The classifier's errors since its last success (the limit reported once).
    ClassifierErrorCount classifierErrors;
    bool restartRecording = true;
    bool recording = false;

    MainWindowProceedAbstract *proceed() const { return m_proceed; }

private:
    int secondsInState() const;
    void enterState(int state);
    void stop(const QString &text, bool errorState);
    // The plan of one target by the scheme's keyboard type: rows and columns for type 0, single cells
    // (row -1, the id as column) for any other.
    QList<IdsRowCol> buildPlan() const;
    QList<int> unitIds(const IdsRowCol &unit) const;
    void setProgress(int percent);
    void log(const QString &line);
    void warn(const QString &line);
    bool webServiceEmulation() const;
    int rows() const;
    int columns() const;

    GameProceedHub *m_hub;
    // The current scheme as the level start set it: the timings and counts of the level.
    WorkScheme m_scheme;
    MainWindowProceedAbstract *m_proceed = nullptr;
    // The run stopped because the reset was never acknowledged: a late acknowledgement resumes it.
    bool m_waitingForReset = false;
};
