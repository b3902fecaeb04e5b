#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <QTranslator>

#include <memory>

#include "Logger.h"
#include "admincommandline.h"
#include "admindialogs.h"
#include "adminhub.h"
#include "adminwindowfactory.h"
#include "flashonsetwatch.h"
#include "keltoeegdevice.h"
#include "programconfig.h"
#include "programstarter.h"

class AdminWindow;
class QCloseEvent;
class QSemaphore;
class QVBoxLayout;
class TessalineLauncher;

// The administration program's hub and only top-level window: frameless and maximised, it shows one
// child window at a time, owns the saved configuration, the log, the headset and the translator,
// drives the 10 ms main and EEG ticks and routes them, the samples and the battery charge to the
// child window the window contract names. It also chooses the classifier, writes the hand-over
// files and starts the chat or game program.
class MainWindow : public QMainWindow, public AdminHub
{
    Q_OBJECT
public:
    // What the hub works with besides itself; each empty part is the program's own.
    struct Services
    {
        std::unique_ptr<AdminWindowFactory> windows;
        std::unique_ptr<AdminDialogs> dialogs;
        std::unique_ptr<ProgramStarter> starter;
        QString applicationDir;   // QCoreApplication::applicationDirPath() when empty
    };

    explicit MainWindow(const QStringList &arguments, Services services = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    // AdminHub.
    qint64 monotonicMs() const override;
    QString applicationDir() const override { return m_applicationDir; }
    QString defaultClassifierAddress() const override;
    void showNewWindow(WindowType type) override;
    ProgramConfig *getConfig() override { return &m_config; }
    CLogger *getLogger() override { return &m_logger; }
    KeltoEegDevice *getEegDevice() override { return &m_eegDevice; }
    AdminDialogs *dialogs() override { return m_dialogs.get(); }
    void updateConfig(ProgramConfig &config) override;
    void updateLanguage(int language) override;
    void awaitFlashOnset(QQuickWidget *view, QObject *receiver, std::function<qint64()> take) override;
    bool startEegDevice() override;
    void startEegDeviceAsync(QObject *receiver, std::function<void(bool)> done) override;
    bool stopEegDevice() override;
    void onEegConnected() override;
    void onEegDisconnected() override;
    bool IsCustomScreenDisplayed() override;
    bool CheckChangesInConfiguration() override;
    int CheckConnections(const bool &force) override;
    void OnCalibrationReset() override;
    void OnCalibrationEnd(int cl0, int cl1) override;
    bool CanBeSavedByUsedClassificator(int index) override;
    void SaveUsedClassificator(int index) override;
    void SaveElectrodeReplaces() override;
    QStringList BuildStartArguments() override;
    void startChatting() override;
    void startGame() override;

    void createWindow(WindowType type);
    void deleteCurrentWindow();
    WindowType currentWindowType() const { return m_currentWindowType; }
    WindowType requestedWindowType() const { return m_requestedWindowType; }
    AdminWindow *currentWindow() const { return m_currentWindow; }

    // One classifier's test, on a pool thread: `sends` test packets through a client of its own,
    // the ping numbers into the entry, the semaphore released once.
    void TestClassificatorItem(QSemaphore *semaphore, ClassificatorListItem *item, int sends, int limit);
    // The classifier test packet: packet number 0, 20 stimulus ids -1, type 100, then 1000 (device
    // kind 4) or 2000 zero samples of 8 channels.
    static QByteArray classifierTestPacket(int deviceKind);
    // The entry with the lowest ping average of 0 or more, the first of equal ones; -1 for none.
    static int fastestClassificator(const QVector<ClassificatorListItem> &list);

    bool maximizedFlag() const { return m_maximized; }
    bool customFlag() const { return m_custom; }
    bool noUpdatesFlag() const { return m_noUpdates; }
    // Stops the ticks (tests drive onMainTimer and onTimerEeg themselves).
    void stopTicks();

protected:
    void closeEvent(QCloseEvent *event) override;

protected slots:
    void onNewEegData(KELTO_EEG_DEVICES dev, KELTO_EEG_DATA_LIST lst);
    void OnUpdateBatteryState(int charge);
    void onTimerEeg();
    void onShowWindowTimer();
    void onCalibrationEnd(int cl0, int cl1) override;
    void onMainTimer();
    void onTimerCheckUpdate();

private:
    // startChatting and startGame: the script, the headset freed, the start, the end.
    void launch(const QString &script, const char *logLine, bool game);
    void showMaximizedOnScreen();
    // The offered update: the box, the download dialog, its end. True when the program goes on
    // with the version it has (the download or its checks failed).
    bool installUpdate(TessalineLauncher &launcher);
    // The headset's start in steps: the device of the configured kind (true: emulation answers
    // for it), its address, and what follows the link attempt.
    bool createEegDevice(bool &created);
    QString eegAddress() const;
    bool finishEegStart(bool created, bool connected);

    WindowType m_currentWindowType = NoWindow;
    WindowType m_requestedWindowType = NoWindow;
    QVBoxLayout *m_layout = nullptr;
    AdminWindow *m_currentWindow = nullptr;
    QTranslator m_translator;
    bool m_translatorInstalled = false;
    KeltoEegDevice m_eegDevice;
    QTimer m_eegTimer;
    CLogger m_logger;
    ProgramConfig m_config;
    QTimer m_showWindowTimer;
    QTimer m_updateTimer;
    QTimer m_mainTimer;
    QElapsedTimer m_tickClock;
    QElapsedTimer m_monotonic;
    // Watches this window's flushes (the child windows are drawn in it) from construction on.
    FlashOnsetWatch m_onsetWatch{[this] { return m_monotonic.nsecsElapsed() / 1000; }, &m_logger};
    bool m_maximized = false;
    bool m_custom = false;
    bool m_noUpdates = false;

    std::unique_ptr<AdminWindowFactory> m_windows;
    std::unique_ptr<AdminDialogs> m_dialogs;
    std::unique_ptr<ProgramStarter> m_starter;
    QString m_applicationDir;
};
