#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMap>
#include <QMediaPlayer>
#include <QMutex>
#include <QTime>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <vector>

#include "Logger.h"
#include "eegclock.h"
#include "eegemulator.h"
#include "eegreconnector.h"
#include "eegsilencecount.h"
#include "electrodelosscheck.h"
#include "flashonsetwatch.h"
#include "gameproceedhub.h"
#include "keltoeegdevice.h"
#include "levelrun.h"
#include "programconfig.h"
#include "startupoptions.h"
#include "stimullogger.h"
#include "utility.h"
#include "webservice.h"

class DataNetworkWorker;
class MainWindowProceedAbstract;
class QCloseEvent;
class Ui_MainWindow;

// The game program's hub: owns the configuration, the log, the headset, the web-service client, the
// classifier link and the two screen controllers, switches between the start screen (13) and the
// level screen (14), keeps the headset alive and runs the level on the level screen.
class MainWindow : public QMainWindow, public GameProceedHub
{
    Q_OBJECT
public:
    // arguments: the command line as main received it (the program path first).
    explicit MainWindow(QWidget *parent = nullptr, const QStringList &arguments = QCoreApplication::arguments());
    ~MainWindow() override;

    // The screen documents are looked up relative to this base ("qrc:/QML/" in the program), so
    // that tests can serve documents of their own. Set before the hub is built.
    static void setScreenBase(const QUrl &base);
    static QUrl screenUrl(const QString &fileName);

    // ProceedHub
    qint64 monotonicMs() const override;
    ProgramConfig *getConfigInstance() override { return &config; }
    WorkScheme getCurrentScheme() override { return config.getCurrentScheme(); }
    StimulLogger *getStimulLoggerInstance() override { return &stimulLogger; }
    WebService *getWebserviceInstance() override { return &webService; }
    CLogger *getLoggerInstance() override { return &logger; }
    QQuickItem *getRootQQuickItem() override;
    void showNewWindow(ProceedId id) override;
    void showDialog(QString text) override;
    void hideDialog() override;
    bool dialogIsDisplayed() override { return false; }
    bool buttonIsEnabled(int) override { return true; }
    void showButton(int id) override;
    void flashButtons(QList<int> ids) override;
    void unFlashButtons(QList<int>) override {}
    void unFlashAllButtons() override;
    void unMarkAllBtns() override;
    void setButtonVisible(int, bool) override {}
    bool CheckErrorState() override { return true; }
    qint64 calculateCurrEegTime() override;
    void waitVSync() override;
    void sendEegStimulData(EegStimulData *record) override;
    void sendNewStimulusCycle() override {}
    bool connectToEeg() override;
    void lockEegOneSecDataMutex() override { m_eegHistoryMutex.lock(); }
    void unlockEegOneSecDataMutex() override { m_eegHistoryMutex.unlock(); }
    void processUnreadNotification() override {}
    void SortContactsList(QList<ContactInfo> &) override {}
    void AddToSpeechQueue(const SpeechData &) override {}
    void awaitFlashOnset(MainWindowProceedAbstract *proceed) override;
    // The headset's tick, a test seam: does nothing but what the real one would.
    void DumpWLANInfo() {}

    // GameProceedHub
    void showTextData(QString text) override;
    void closeGame() override;
    void sendResetCalibration() override;
    void sendGetCalibrationResult() override;
    bool startEegRecord(const QString &bdfPath, const QString &patient) override;
    void stopEegRecord() override;

    // What the tests read of the running program.
    MainWindowProceedAbstract *currentProceed() const { return currentController; }
    const std::vector<MainWindowProceedAbstract *> &proceedList() const { return controllers; }
    void findProceedClass(MainWindowProceedAbstract *&proceed, ProceedId id) const;
    int nextWindowId() const { return pendingWindow; }
    const ElectrodeReplaces &electrodeReplaces() const { return electrodeMap; }
    const QVector<int> &channelKeyList() const { return channelKeys; }
    bool electrodesLost() const { return electrodeCheck.electrodesLost(); }
    int reconnectCountdown() const { return reconnector.countdown(); }
    void setReconnectCountdown(int ticks) { reconnector.setCountdown(ticks); }
    int runStateValue() const { return run.runState; }
    bool recordingRestartPending() const { return run.restartRecording; }
    KeltoEegDevice &eegDeviceFacade() { return eegDevice; }
    // While paused the main tick only measures its length and runs nothing, so that what a switch
    // requested can be read before any state acts on it.
    void setMainTickPaused(bool paused) { mainTickPaused = paused; }
    // Tests: moves the hub's clock on.
    void advanceClock(qint64 ms) { clockOffsetMs += ms; }
    // The frame of a flash reached the screen: tests of a window never shown call it.
    void flashFrameShown() { onsetWatch.frameShown(); }
    bool flashOnsetPending() const { return onsetWatch.pending(); }

public slots:
    void exitApplication();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private slots:
    void onTimerShowNewWindow();
    void onTimerMain();
    void onTimerEeg();
    void onNewEegData(KELTO_EEG_DEVICES kind, KELTO_EEG_DATA_LIST data);
    void OnUpdateBatteryState(int percent);
    void onButtonClicked(int id);
    void onKeyClicked(int key);
    void onKeyReleased(int key);
    void onNewClassificationData(QMap<int, int> answer);
    void onClassificatorAnswer();
    void onCalibrationEnd(int cl0, int cl1);
    void onClassificatorError();
    void onClassificatorSuccess();

private:
    // Start-up steps of the constructor.
    void openLog();
    void readConfiguration();
    void installTranslation();
    void LoadElectrodeReplaces();
    void connectClassifier();
    void createEegDevice();

    // Switching.
    MainWindowProceedAbstract *proceedSomeWindow(const QUrl &url, ProceedId id);
    void connectRootSignals(QObject *root, bool on);
    void checkHeadsetAfterSwitch(int shownId);
    void stopTimers();
    QString eegAddress() const;
    static QString lostElectrodesText(const QList<int> &lost);
    QVariant callRoot(const char *function, const QVariantList &arguments = {});

    // Levels and the level run (the hub's side of the two screens).
    void buildLevelTable();
    void proceedGameMainWindow();
    void proceedGameLevelWindow();
    // One main tick on the level screen.
    void runLevelTick();
    // A delivery's converted samples, after the history took them.
    void runDelivery(const QList<taqEegData> &samples);
    void SaveLevelToFile();

public:
    // The hub's members, by the names the game's screens and its level run use.
    Ui_MainWindow *ui = nullptr;
    ProgramConfig config;
    std::vector<MainWindowProceedAbstract *> controllers;
    MainWindowProceedAbstract *currentController = nullptr;
    QTimer showWindowTimer;
    int pendingWindow = -1;
    QTimer mainTimer;
    QMutex windowMutex;
    StimulLogger stimulLogger;
    KeltoEegDevice eegDevice;
    QTimer eegTimer;
    // The reconnect countdown (first attempt 1000 EEG ticks after a loss, then every 100).
    EegReconnector reconnector{eegDevice};
    EegSilenceCount silence;
    // electrodesLost, lostElectrodes and the loss counter.
    ElectrodeLossCheck electrodeCheck;
    // The headset's clock, from the device times of the deliveries.
    EegClock eegClock{[this] { return clockUs(); }};
    qint64 eegTimeBase = 0;
    // monotonicMs() when the EEG time base was taken: before the first delivery the host's clock
    // stands in for the headset's.
    qint64 eegTimeBaseMs = 0;
    QVector<int> channelKeys;
    QMediaPlayer soundPlayer;
    // Declared before the client: the client's destructor still logs what it leaves queued.
    CLogger logger;
    WebService webService;
    // The frame of each flash: its onset is the EEG time at which this window's flush showed it.
    FlashOnsetWatch onsetWatch{[this] { return clockUs(); }, &logger};
    DataNetworkWorker *networkWorker = nullptr;
    // The level run on the level screen, with its run state, targets, plan and scores.
    LevelRun run{this};
    // The run data the hub's own handlers (headset, switching, Space) set, by their hub names.
    int &runState = run.runState;
    QString &resultText = run.resultText;
    int &restSeconds = run.restSeconds;
    bool &restartRecording = run.restartRecording;
    int batteryLevel = 0;
    QTranslator translator;
    QElapsedTimer tickTimer;
    // Entries 0 to 7: the sample position each electrode takes its signal from; the contact mask
    // and the device time stay at 8 and 9 (m_eegTimeIndex).
    ElectrodeReplaces electrodeMap = identityElectrodeReplaces();
    int contactMaskIndex = taqEegData::CONTACT_MASK_INDEX;
    EegEmulator emulator;

private:
    // Microseconds on the hub's clock.
    qint64 clockUs() const;

    QElapsedTimer runClock;
    qint64 clockOffsetMs = 0;
    bool mainTickPaused = false;
    QString lastDialogText;
    bool dialogHidden = true;
    bool closing = false;
};
