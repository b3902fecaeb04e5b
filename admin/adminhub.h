#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

#include "classificatorlistitem.h"
#include "webservice.h"

class AdminDialogs;
class CLogger;
class KeltoEegDevice;
class ProgramConfig;
class QObject;
class QQuickWidget;

// What the administration program's windows, tabs and dialogs may ask of the hub that shows them.
// The hub (MainWindow) implements it, the tests a recording fake (FakeAdminHub); every window reaches
// it through g_mainWin, and only through these operations and members.
class AdminHub
{
public:
    // The child windows, one at a time; any other value builds none.
    enum WindowType : int {
        NoWindow = 0,
        StartWindowType = 1,
        SettingsWindowType = 2,
        CalibrationFormType = 3,
        GraphFormType = 4,
        PresentationFormType = 5,
    };

    virtual ~AdminHub() = default;

    // Milliseconds on a monotonic clock.
    virtual qint64 monotonicMs() const = 0;
    // The folder of the program file: its log ("logs") and "deployment.ini" are there.
    virtual QString applicationDir() const = 0;
    // The default classifier address of this installation ("deployment.ini", else the build's).
    virtual QString defaultClassifierAddress() const = 0;

    // Window switch: the request is built 100 ms later; a second request within that time replaces it.
    virtual void showNewWindow(WindowType type) = 0;

    virtual ProgramConfig *getConfig() = 0;
    virtual CLogger *getLogger() = 0;
    virtual KeltoEegDevice *getEegDevice() = 0;
    // Every box, question and file, text or colour dialog of the program.
    virtual AdminDialogs *dialogs() = 0;
    // The settings window hands over the configuration it has just saved.
    virtual void updateConfig(ProgramConfig &config) = 0;
    virtual void updateLanguage(int language) = 0;

    // Flash onsets: once the frame that `view` renders next has gone to the screen (the flush of the
    // hub's window), `take` runs on the GUI thread, gives the flash's record its onset on the caller's
    // EEG clock and returns it, or EpochCutter::ONSET_PENDING when there was none to give. Not run
    // once `receiver` (the window that flashed; required) is gone. A flash still waiting is replaced
    // by the next: its frame never showed.
    virtual void awaitFlashOnset(QQuickWidget *view, QObject *receiver, std::function<qint64()> take) = 0;

    // The headset.
    virtual bool startEegDevice() = 0;
    // startEegDevice's steps, log lines and result without blocking: done(result) comes from the
    // event loop, never within this call, and not at all once receiver is gone.
    virtual void startEegDeviceAsync(QObject *receiver, std::function<void(bool)> done) = 0;
    virtual bool stopEegDevice() = 0;
    virtual void onEegConnected() = 0;
    virtual void onEegDisconnected() = 0;

    // Questions to the settings window while one is shown (false otherwise).
    virtual bool IsCustomScreenDisplayed() = 0;
    virtual bool CheckChangesInConfiguration() = 0;

    // The classifier choice: once a run; 0 all reachable, 1 web-service client not usable,
    // 2 classifier not reachable, 3 web service not reachable.
    virtual int CheckConnections(const bool &force) = 0;
    // The calibration's scores per classifier and the hand-over to the chat and game programs.
    virtual void OnCalibrationReset() = 0;
    virtual void OnCalibrationEnd(int cl0, int cl1) = 0;
    // The calibration result of this run (cl0 x 100 + cl1) shown by the start window.
    virtual void onCalibrationEnd(int cl0, int cl1) = 0;
    virtual bool CanBeSavedByUsedClassificator(int index) = 0;
    virtual void SaveUsedClassificator(int index) = 0;
    virtual void SaveElectrodeReplaces() = 0;

    // Launch: the flags passed on, and the start of the chat or game program, after which this one ends.
    virtual QStringList BuildStartArguments() = 0;
    virtual void startChatting() = 0;
    virtual void startGame() = 0;

    // Hub data the windows read and write directly, on the GUI thread.
    bool m_debugMode = false;            // "-debugtab": the settings window shows its debug tab
    int m_lastTickLength = 0;            // ms before the latest main tick; the calibration's flashing clock
    int m_selectedClassificatorIndex = -1; // into m_classificators; the classifier tab writes it
    QList<ContactInfo> m_contacts;       // the cell editor's contact list
    // Read by the windows; changed by the hub's operations.
    QVector<ClassificatorListItem> m_classificators;
    ClassificatorListItem m_usedClassificator;
    int m_calibrationResult = 0;
    bool m_connectionCheckDone = false;
    bool m_updateCheckDone = false;
};

// The program's hub; null before main has built it and after it is gone.
extern AdminHub *g_mainWin;

// Entry i names the electrode whose signal stands in for electrode i (P3, Po7, O1, Pz, Oz, O2, Po8,
// P4); 0 to 7 at start. The EEG tab edits it, the hand-over file carries it to the other programs.
extern int g_ElectrodeReplacesList[8];
