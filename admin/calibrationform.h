#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QTimer>
#include <QVector>

#include "adminwindow.h"
#include "calibrationeeg.h"
#include "cevent.h"
#include "classifiererrorcount.h"
#include "datanetworkworker.h"
#include "eegclock.h"
#include "eegsilencecount.h"
#include "electrodelosscheck.h"
#include "programconfig.h"
#include "stimullogger.h"
#include "taqeegdata.h"
#include "utility.h"
#include "webservice.h"

class ContactsImageProvider;
class QMediaPlayer;
class QPushButton;
class QQuickItem;
class QQuickWidget;
class QVBoxLayout;

// The calibration window (window 3): shows a target cell, flashes groups of cells around it and
// records every flash as a labelled training example for the classifier. Driven by the hub's main
// tick; everything it needs of the hub goes through g_mainWin, so it runs on the fake hub with the
// clock and the tick lengths stepped by the test.
class CalibrationForm : public AdminWindow
{
    Q_OBJECT
public:
    // A cell of the picture screen: the picture shown while unlit and the one shown while lit.
    struct CalibPicture
    {
        QString normal;
        QString flash;
    };

    // The calibration states; 5 is never entered.
    enum State : int {
        Countdown = 0,  // start countdown, or a rest while m_restSeconds > 0
        Blinking = 1,
        Message = 2,
        TargetDisplay = 3,
        ErrorDisplay = 4,
        WaitEpochs = 6,
        PauseBeforeBlink = 7,
    };

    explicit CalibrationForm(QString classifierUrl, QWidget *parent = nullptr);
    ~CalibrationForm() override;

    void UpdateFocus() override;
    void updateLanguage() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The picture list of the saved scheme (its memory-game picture kinds and colours), shuffled.
    static void formCalibrationPicture(QVector<CalibPicture> &list);
    static void randomizePictures(QVector<CalibPicture> &list);

    // The frame with the latest flash's cells reached the screen: its pending record and its
    // stimulus-log event get the stimulus time of now, which it returns (ONSET_PENDING when no
    // record waited: the run was restarted since).
    qint64 flashFrameShown();

    // What the tests read.
    int calibrationState() const { return m_calibrationState; }
    int currentTarget() const { return m_currentTarget; }
    const QList<int> &targets() const { return m_targets; }
    const QList<IdsRowCol> &flashPlan() const { return m_flashPlan; }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int restSeconds() const { return m_restSeconds; }
    int restPeriod() const { return m_restPeriod; }
    bool resetAcknowledged() const { return m_resetAcknowledged; }
    const QString &messageText() const { return m_messageText; }
    const QList<EegStimulData *> &pendingEpochs() const { return m_stimulDataList; }
    int samplesPerStimulus() const { return m_samplesPerStimulus; }
    StimulLogger &stimulLogger() { return m_stimulLogger; }
    WebService &webService() { return m_webService; }

public slots:
    // One main tick: the handler of the calibration state.
    void onMainTimer() override;
    // The EEG path.
    void onTimerEeg() override;
    void onNewEegData(KELTO_EEG_DEVICES kind, KELTO_EEG_DATA_LIST list) override;
    void OnUpdateBatteryState(int charge) override;
    // The end of a run: the classifier's two scores.
    void onCalibrationEnd(int cl0, int cl1);
    // The screen's cells and the result dialog's buttons 1001, 1002, 1003.
    void onButtonClicked(int id);
    void onKeyReleased(int key);
    // Classifier health.
    void onClassificatorAnswer();
    void onClassificatorError();
    void onClassificatorSuccess();
    void WebServiceFoundTimer();
    void on_RespNameChanged(QString name);

protected:
    void showEvent(QShowEvent *event) override;
    // The shown screen's root, null when none loaded; the tests put a spy in its place.
    virtual QQuickItem *screenRoot() const;

protected slots:
    // Initialises the screen 500 ms after each show.
    void onTimerShow();

private slots:
    void on_pushButtonClose_clicked();

private:
    // State handlers of the main tick.
    void onMainTimerShowWaitDialog();    // 0
    void onMainTimerBlink();             // 1
    void onMainTimerShowResult();        // 2
    void onMainTimerShowCell();          // 3
    void onMaintTimerShowError();        // 4
    void onMaintTimerWaitAllPckReceived(); // 6: the result request once every epoch is sent
    void onMainTimerWaitBeforeBlink();   // 7

    // Construction steps.
    void buildWidgets();
    void connectClassifier();
    void logInToWebService();
    void sendCalibrationReset();

    // The plan of groups for the current target.
    void buildFlashPlan(bool appendRowsColumns);
    // Takes the next target off the list and records it as shown.
    void drawNextTarget();
    void stopWithMessage(const char *text);
    void CheckUpdateCalibrationResultMessage();
    void restartCalibration();
    void fixNewStimul(const QList<int> &ids, StimulLogger::EventType type);

    // The EEG path.
    void proceedEegData(const QList<taqEegData> &samples);
    void startRecording(const KELTO_EEG_DATA_LIST &list);
    void discardPendingEpochs();
    void sendImpedanceReport();
    void reportElectrodeLoss();
    void reportElectrodeRecovery();
    // A silent headset: one attempt at a time through the hub, its outcome read on a later EEG tick.
    // True when the headset works again and the tick goes on as a working one.
    bool reconnect();
    void queueUpload();

    // QML bridge; every call is skipped without a screen root.
    void showButton(int id);
    void flashButtons(const QList<int> &ids);
    void unFlashAllButtons();
    void showDialog(const QString &text);
    void showDialogWithButtons(const QString &text);
    void hideDialog();
    void setProgress(int percent);
    void initChatOrPictureScreen(QQuickItem *root);
    void initSectorScreen(QQuickItem *root);

    // Hub access.
    WorkScheme currentScheme() const;
    ProgramConfig *config() const;
    CLogger *log() const;
    qint64 nowMs() const;
    int wholeSecondsInState() const;
    // A stimulus's time: in the headset's clock once a recording runs, before it the ms since construction.
    qint64 stimulusTime() const;
    // The classifier's transport: the web-service client for HTTP, null for UDP.
    WebService *classifierTransport();
    // Application events, never under web-service emulation.
    void sendApplicationEvent(int code, const QList<CEvent> &arguments = {});
    // The "window" argument: 6 for the standard keyboard, 8 otherwise.
    int eventWindowId() const;

    // Widgets.
    QVBoxLayout *m_verticalLayout = nullptr;
    QQuickWidget *m_quickWidget = nullptr;
    QPushButton *m_pushButtonClose = nullptr;

    // Flashing.
    qint64 m_flashClock = 0;
    int m_flashReady = 1;
    QList<IdsRowCol> m_flashPlan;
    IdsRowCol m_lastGroup{0, 0};

    // EEG.
    bool m_eegWorking = false;
    ElectrodeLossCheck m_electrodeLoss;
    EegSilenceCount m_silence;
    int m_reconnectCountdown = 1000;

    // The run.
    int m_calibrationState = Countdown;
    qint64 m_stateStartMs = 0;
    QTimer m_showTimer{this};
    QString m_messageText;
    DataNetworkWorker *m_dataNetworkWorker = nullptr;
    QList<EegStimulData *> m_stimulDataList;
    bool m_resetAcknowledged = false;
    QList<int> m_targets;
    int m_currentTarget = -1;
    QList<taqEegData> m_sampleRing;
    QMutex m_ringMutex;
    int m_samplesPerStimulus = 2000;
    ContactsImageProvider *m_imageProvider = nullptr; // owned by the view's engine
    int m_rows = 5;
    int m_columns = 9;
    WebService m_webService;
    // The web-service client's init failed (its online check refused): the run stops at the first flash.
    bool m_webServiceInitFailed = false;
    // The run stopped at its first flash for want of the reset's acknowledgement: a late one resumes it.
    bool m_stoppedUnacknowledged = false;
    int m_restSeconds = 0;
    int m_restPeriod = 1;
    int m_targetsUntilRest = 1;
    int m_batteryCharge = 0;
    ClassifierErrorCount m_classifierErrors;

    // Checkerboard paradigm.
    QList<CellData> m_blackCells;
    QList<CellData> m_whiteCells;
    qint64 m_checkerboardStartMs = 0;
    bool m_checkerboardMode = false;
    int m_checkerboardGroupSize = 1;

    // Recording.
    qint64 m_constructedMs = 0;
    QElapsedTimer m_stimulusClock;
    qint64 m_stimulusTimeBase = 0;
    bool m_recordingPending = false;
    StimulLogger m_stimulLogger;
    QVector<int> m_channelKeys;
    QMediaPlayer *m_mediaPlayer = nullptr;
    QString m_bdfPath;
    QString m_stimulLogPath;

    // Impedance extremes since the last minute report, and when that was (hub clock).
    CalibrationEeg::ImpedanceRange m_impedance;
    qint64 m_minuteStartMs = hostClockUs() / 1000;
    // The headset's clock, which stimulus times follow once a recording runs; when that recording
    // began on the hub clock (-1 before the first).
    static qint64 hostClockUs();
    mutable EegClock m_eegClock{&CalibrationForm::hostClockUs};
    qint64 m_recordStartMs = -1;
    enum ReconnectResult { ReconnectNone, ReconnectSucceeded, ReconnectFailed };
    bool m_reconnecting = false;
    ReconnectResult m_reconnectResult = ReconnectNone;

    // The result.
    int m_resultCl0 = -1;
    int m_resultCl1 = -1;
    bool m_resultWithButtons = false;

    // The classifier address this run calibrates.
    QString m_classifierUrl;
};
