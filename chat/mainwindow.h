#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMap>
#include <QMediaPlayer>
#include <QMutex>
#include <QTextToSpeech>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

#include "Logger.h"
#include "chatproceedhub.h"
#include "cnotesmanager.h"
#include "eegclock.h"
#include "eegemulator.h"
#include "eegreconnector.h"
#include "eegsilencecount.h"
#include "electrodelosscheck.h"
#include "flashonsetwatch.h"
#include "keltoeegdevice.h"
#include "programconfig.h"
#include "speechdata.h"
#include "startupoptions.h"
#include "stimullogger.h"
#include "webservice.h"

class ContactsImageProvider;
class DataNetworkWorker;
class MainWindowProceedAbstract;
class QCloseEvent;
class QFile;
class QShowEvent;
class SpeechQueue;
class Ui_MainWindow;

// The chat program's hub: owns the configuration, the log, the headset, the web-service client, the
// classifier link and one controller per screen, switches the shown screen and routes the timers,
// the screens' signals and the peers' answers to the shown screen's controller.
class MainWindow : public QMainWindow, public ChatProceedHub
{
    Q_OBJECT
public:
    // arguments: the command line as main received it (the program path first).
    explicit MainWindow(QWidget *parent = nullptr, const QStringList &arguments = QCoreApplication::arguments());
    ~MainWindow() override;

    // The screen documents are looked up relative to this base ("qrc:/QML/" in the program), so
    // that tests can serve documents of their own. Set before the hub is built.
    static void setScreenBase(const QUrl &base);
    static QUrl screenBase();
    static QUrl screenUrl(const QString &fileName);

    // ProceedHub
    qint64 monotonicMs() const override;
    ProgramConfig *getConfigInstance() override { return &m_config; }
    WorkScheme getCurrentScheme() override { return m_config.getCurrentScheme(); }
    StimulLogger *getStimulLoggerInstance() override { return &m_stimulLogger; }
    WebService *getWebserviceInstance() override { return &m_webService; }
    QQuickItem *getRootQQuickItem() override;
    CLogger *getLoggerInstance() override { return &m_logger; }
    void showNewWindow(ProceedId id) override;
    void showDialog(QString text) override;
    void hideDialog() override;
    bool dialogIsDisplayed() override;
    bool buttonIsEnabled(int id) override;
    void showButton(int id) override;
    void flashButtons(QList<int> ids) override;
    void unFlashButtons(QList<int> ids) override;
    void unFlashAllButtons() override;
    void unMarkAllBtns() override;
    void setButtonVisible(int id, bool visible) override;
    bool CheckErrorState() override;
    qint64 calculateCurrEegTime() override;
    void waitVSync() override;
    void sendEegStimulData(EegStimulData *record) override;
    void sendNewStimulusCycle() override;
    bool connectToEeg() override;
    void lockEegOneSecDataMutex() override;
    void unlockEegOneSecDataMutex() override;
    void processUnreadNotification() override;
    void SortContactsList(QList<ContactInfo> &list) override;
    void AddToSpeechQueue(const SpeechData &data) override;

    // ChatProceedHub
    void messagesListScrolling(bool up) override;
    void newsListScrolling(bool up) override;
    void newsListScrollingTo(int index, int callEvent) override;
    void changeWriteButtonState(bool enabled) override;
    void setMessagesShortList(QStringListModel *model) override;
    void setMessageForHistory(QStringListModel *model, bool up) override;
    void setMemoryGameResult(QStringListModel *attempts, QStringListModel *times, QString text) override;
    void showUnreadNotification(QString text) override;
    void hideUnreadNotification() override;
    void setInterruptedMessage(const ConversationKey &key, QString text) override;
    QString getInterruptedMessage(const ConversationKey &key) override;
    void setInterruptedNote(const ConversationKey &key, QString text) override;
    QString getInterruptedNote(const ConversationKey &key) override;
    CNotesManager *getNotesManager() override { return &m_notesManager; }
    ContactsImageProvider *getContactsImageProvider() override { return m_contactsImageProvider; }
    ContactsImageProvider *getNewsFeedImageProvider() override { return m_newsFeedImageProvider; }
    bool memoryShorExist() override;

    // What the hub and the tests read of the running program.
    MainWindowProceedAbstract *currentProceed() const { return m_currentProceed; }
    const std::vector<MainWindowProceedAbstract *> &proceedList() const { return m_proceedList; }
    MainWindowProceedAbstract *findProceedClass(ProceedId id) const;
    void findProceedClass(MainWindowProceedAbstract *&proceed, ProceedId id) const;
    int nextWindowId() const { return m_nextWindowId; }
    const CommandLineOptions &commandLine() const { return m_commandLine; }
    const ElectrodeReplaces &electrodeReplaces() const { return m_electrodeReplaces; }
    const QVector<int> &channelKeys() const { return m_channelKeys; }
    bool eegDeviceCreated() const { return m_eegDeviceCreated; }
    QTextToSpeech *speech() const { return m_speech; }
    QString classifierAddressInUse() const { return m_classifierAddressInUse; }
    bool loginRetryPending() const { return m_loginRetryPending; }
    // While paused the main tick only measures its length and runs no controller, so that what a
    // switch requested can be read before any state acts on it.
    void setMainTickPaused(bool paused) { m_mainTickPaused = paused; }
    // Main ticks since start-up, paused ones included.
    qint64 mainTicks() const { return m_mainTicks; }

public slots:
    void exitApplication();
    void onConnectionStateChanged(int state) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onTimerShowNewWindow();
    void onTimerMain();
    void onNewClassificationData(QMap<int, int> answer);
    void onClassificatorError();
    void onButtonClicked(int id);
    void onKeyClicked(int key);
    void onKeyReleased(int key);
    void onNewsListScrolled(int index);
    void onTimerEeg();
    void onNewEegData(KELTO_EEG_DEVICES kind, KELTO_EEG_DATA_LIST data);
    void OnUpdateBatteryState(int charge);
    void onTimerCheckServeirConnections();
    void onLongPollingNewMessage(qlonglong id);
    void onLongPollingNewNews(qlonglong id);
    void onMessageSent();
    void onPredictsReceived(QStringList predicts, bool endOfWord, QString lastWord);
    void onNewMessages(QList<ContactMessage> messages);
    void onUnreadMessages(QMap<quint64, qint64> unread);
    void onNewsFeedMessages(QList<NewsMessage> messages);
    void onUnreadNewsMessages(QMap<quint64, quint64> unread);
    void onMessageSentToChat(qlonglong chatId);
    void OnTextToSpeechStateChanged(QTextToSpeech::State state);
    void ProcessSpeechQueue();

private:
    // Start-up steps of the constructor.
    void openLog();
    void readConfiguration();
    void installTranslation();
    void setSharedTexts();
    void setUpSpeech();
    void setUpTimers();
    void connectWebService();
    void setUpImageProviders();
    void createEegDevice();
    void fillEmulatedLists();
    void PrepareSmiles();
    void LoadElectrodeReplaces();

    // Switching.
    MainWindowProceedAbstract *proceedSomeWindow(const QUrl &qml, ProceedId id);
    void connectRootSignals(QObject *root, bool on);
    void addProceed(MainWindowProceedAbstract *proceed);
    void checkDeviceAfterSwitch();
    // Loads the screen and finds its controller, creating it at the first show.
    template <class Proceed, class... Args>
    Proceed *loadScreen(const QString &qml, ProceedId id, Args &&...args);
    void finishShow(int state);
    template <class Proceed, class... Args>
    void showCommon(const QString &qml, ProceedId id, int state, Args &&...args);
    void proceedChatWindow();
    void proceedStartWindow();
    void proceedMainWindow();
    void proceedContactsWindow();
    void proceedMessagesWindow();
    void proceedThreeKeyboardChatWindow();
    void proceedChatPieWindow();
    void proceedNewsWindow();
    void proceedNewsFeedWindow();
    void proceedCustomWindow();
    void proceedBrowserWindow();
    void proceedBodySchemeWindow();
    void proceedBodySchemePartedWindow();
    void proceedBlockedWindow();
    void proceedNotesWindow();
    void proceedChatNotesWindow();
    void proceedMemoryGameWindow();
    void proceedMemoryGameResultWindow();
    void proceedMemoryGameStartWindow();
    template <class Proceed>
    void proceedFirstLoginWindow(const QString &qml, ProceedId id);
    void firstLogin();
    enum class LoginOutcome { NoService, Refused, LoggedIn };
    // The log-in after a successful initialisation; a transfer failure counts as no service.
    LoginOutcome logIn(const QString &login, const QString &password);
    // What the first log-in (or a retry of it) found, applied on the shown screen.
    void finishFirstLogin(LoginOutcome outcome);
    // While the service was not there at the first log-in, it is tried again in the background.
    void onTimerLoginRetry();
    void onLoginRetryFinished(LoginOutcome outcome);
    QString readUsedClassifier();
    void stopTimers();

    // The QML bridge.
    QVariant callRoot(const char *function, const QVariantList &arguments = {});
    void callRootEach(const char *function, const QList<int> &ids);

    Ui_MainWindow *ui = nullptr;
    std::vector<MainWindowProceedAbstract *> m_proceedList;
    MainWindowProceedAbstract *m_currentProceed = nullptr;
    QTimer m_timerShowNewWindow;
    int m_nextWindowId = PROCEED_ID_NONE;
    ContactsImageProvider *m_contactsImageProvider = nullptr;
    ContactsImageProvider *m_newsFeedImageProvider = nullptr;
    ContactsImageProvider *m_memoryShortImageProvider = nullptr;
    QTimer m_timerMain;
    QTimer m_timerEeg;
    QMutex m_windowMutex;
    QTimer m_timerCheckServer;
    // The first log-in found no service: retried every 15 s off the GUI thread until it is made.
    QTimer m_timerLoginRetry;
    std::unique_ptr<QThread> m_loginRetryThread;
    bool m_loginRetryPending = false;
    DataNetworkWorker *m_dataNetworkWorker = nullptr;
    ProgramConfig m_config;
    bool m_eegConnected = false;
    CNotesManager m_notesManager;
    KeltoEegDevice m_eegDevice;
    bool m_eegDeviceCreated = false;
    EegReconnector m_reconnector{m_eegDevice};
    EegSilenceCount m_silence;
    ElectrodeLossCheck m_electrodeCheck;
    QTime m_recordClock;
    qint64 m_recordStartEegTime = 0;
    bool m_startRecordPending = true;
    StimulLogger m_stimulLogger;
    // Declared before the client: the client's destructor still logs what it leaves queued.
    CLogger m_logger;
    WebService m_webService;
    QMap<ConversationKey, QString> m_interruptedMessages;
    QMap<ConversationKey, QString> m_interruptedNotes;
    qint64 m_samplesSinceRecordStart = 0;
    QMediaPlayer m_mediaPlayer;
    QVector<int> m_channelKeys;
    QTranslator m_translator;
    int m_batteryCharge = 0;
    QTextToSpeech *m_speech = nullptr;
    QList<SpeechData> m_speechQueue;
    QElapsedTimer m_tickClock;
    QString m_lastDialogText;
    bool m_dialogHidden = true;
    ElectrodeReplaces m_electrodeReplaces = identityElectrodeReplaces();
    bool m_customStartPending = true;
    QElapsedTimer m_minuteReportTimer;
    std::array<double, 10> m_impedanceMin{};
    std::array<double, 10> m_impedanceMax{};
    int m_contactMaskIndex = 8;
    int m_connectionState = 0;
    CommandLineOptions m_commandLine;
    QString m_classifierAddressInUse;
    // Monotonic clock of the run, for monotonicMs().
    QElapsedTimer m_runClock;
    bool m_mainTickPaused = false;
    qint64 m_mainTicks = 0;

    // The EEG road and speech.
public:
    void ClearSpeechQueue();
    SpeechQueue *speechQueue();
    const QMediaPlayer &mediaPlayer() const { return m_mediaPlayer; }
    bool electrodesLost() const { return m_electrodeCheck.electrodesLost(); }
    int lostDeliveries() const { return m_electrodeCheck.lostDeliveries(); }
    int reconnectCountdown() const { return m_reconnector.countdown(); }
    bool reconnecting() const { return m_reconnector.attempting(); }
    bool eegAwaitingData() const { return m_eegAwaitingData; }
    KeltoEegDevice &eegDevice() { return m_eegDevice; }
    void setReconnectCountdown(int ticks) { m_reconnector.setCountdown(ticks); }
    qint64 getReceivedPckCountFromStartRecord() const { return m_samplesSinceRecordStart; }

private:
    QString eegAddress() const;
    static QString lostElectrodesText(const QList<int> &lost);
    void resetImpedanceReport();
    void markEegConnected();
    void sendImpedanceReport();
    void startRecording(const taqEegData &last);
    // False when the delivery ends here (the alarm raised or cleared).
    bool checkElectrodes(const taqEegData &last);
    bool tryReconnect();
    void awaitFirstDelivery();
    void emulateEegData();
    EegEmulator m_emulator;

    // The EEG clock's start on monotonicMs(); 0 until the first recording, so the EEG time runs from start-up.
    // Under EEG emulation, whose samples carry no device time, it is the EEG clock.
    qint64 m_recordClockStartMs = 0;
    // The headset's clock, from the device times of the deliveries.
    EegClock m_eegClock{[this] { return clockUs(); }};
    qint64 m_minuteReportStartMs = 0;
    // Reconnected, and no delivery yet: the headset does not count as connected.
    bool m_eegAwaitingData = false;
    SpeechQueue *m_speechPhrases = nullptr;

    // Web-service events, the start screen, the main menu and the rest screen.
public:
    bool eegConnected() override { return m_eegConnected; }
    void sendQuickAction(int action) override;
    void playNewMessageSound();
    void playErrorSound();
    int newMessageSoundsPlayed() const { return m_newMessageSounds; }
    // A notice of a refused request or message waits until the shown screen may show it: flashing,
    // in the pause before it or showing an information text. Called after every main tick.
    void showPendingNotice();
    QStringList pendingNotices() const { return m_pendingNotices; }
    // Tests: puts a controller in place of the one created for its screen id (the list owns it).
    void adoptProceed(MainWindowProceedAbstract *proceed, bool shown);

private slots:
    void onMessageSendFailed(qlonglong recipientId, int recipientKind, QString text);
    void onQuickActionFailed(int action);
    void onQuickActionSent(int action);
    void onChatReceived(qlonglong chatId, QList<ContactInfo> chats);

private:
    void connectWebServiceResults();
    void openChat(const ContactInfo &chat);
    void queueNotice(const QString &text);
    void onAlarmNotAccepted(int serial);
    // Takes the oldest alarm in the queue; true when its notice has been shown.
    bool takeWaitingAlarm();
    void noticeAlarmNotSent();

    QStringList m_pendingNotices;
    // The alarms in the client's queue, oldest first: a serial and whether the user has been told.
    QList<QPair<int, bool>> m_alarmsWaiting;
    int m_alarmSerial = 0;
    // The client finished while every member stands: what it could not send joins the conversations'
    // unfinished texts, which are written for the account.
    void finishWebService();
    void saveUnfinishedTexts(qint64 userId);
    // After the log-in: the texts the last closing kept come back to their conversations.
    void restoreUnfinishedTexts();
    // The kept texts go first, as they were written first.
    void takeKeptTexts(const QString &path);

    bool m_closing = false;
    // The messages the closing could not send: recipient and the message's length.
    QList<QPair<ConversationKey, int>> m_unsentAtClosing;
    // The account's kept texts were taken in (or could not be read, and are not to be saved over).
    bool m_keptTextsTaken = false;
    bool m_keptTextsUnreadable = false;
    int m_newMessageSounds = 0;
    // Chats asked for after a first message to a person, with the conversation (id, kind) that was
    // open when the message went out: the chat opens on arrival only if that one still is.
    QMap<qint64, QPair<qint64, int>> m_awaitedChats;

    // Contacts, history, news and browser screens.
public:
    QVariant callScreen(const char *function, const QVariantList &arguments) override;

    // Flash onsets and the EEG road's test seams.
public:
    void awaitFlashOnset(MainWindowProceedAbstract *proceed) override;
    // The frame of a flash reached the screen: its controller takes the onset. Run after the
    // window's flush that follows the scene's rendering; tests of a window never shown call it.
    void flashFrameShown() { m_onsetWatch.frameShown(); }
    bool flashOnsetPending() const { return m_onsetWatch.pending(); }
    // Tests: moves the hub's clock on, so that a minute passes at once.
    void advanceClock(qint64 ms) { m_clockOffsetMs += ms; }

private:
    // Microseconds on the hub's clock.
    qint64 clockUs() const;

    qint64 m_clockOffsetMs = 0;
    // Watches this window's flushes from construction on, before any other filter.
    FlashOnsetWatch m_onsetWatch{[this] { return clockUs(); }, &m_logger};
};
