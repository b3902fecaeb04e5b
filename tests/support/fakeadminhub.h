#pragma once

#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include "Logger.h"
#include "adminhub.h"
#include "keltoeegdevice.h"
#include "programconfig.h"
#include "scriptedadmindialogs.h"

// An administration hub without a window for the tests of its windows, tabs and dialogs: a real
// configuration, log (in a temporary folder, its lines kept) and headset facade, the scripted
// dialog service, and every other operation recorded in order as "name(arguments)" and answered
// from the fields below. It is g_mainWin while it lives. The clock only moves when the test steps it.
class FakeAdminHub : public AdminHub
{
public:
    FakeAdminHub();
    ~FakeAdminHub() override;

    QStringList calls(const QStringList &names = {}) const;
    int count(const QString &name) const;
    void clearCalls() { m_calls.clear(); }
    void advance(qint64 ms) { m_now += ms; }
    QStringList logLines() const { return m_logLines; }

    qint64 monotonicMs() const override { return m_now; }
    QString applicationDir() const override { return m_applicationDir; }
    QString defaultClassifierAddress() const override { return m_defaultClassifierAddress; }
    void showNewWindow(WindowType type) override;
    ProgramConfig *getConfig() override { return &m_config; }
    CLogger *getLogger() override { return &m_logger; }
    KeltoEegDevice *getEegDevice() override { return &m_eegDevice; }
    AdminDialogs *dialogs() override { return &m_dialogs; }
    void updateConfig(ProgramConfig &config) override;
    void updateLanguage(int language) override;
    // Unless held, a flash's frame counts as shown at once: `take` runs within the call. Not recorded,
    // so the call traces read as the flash step's own.
    void awaitFlashOnset(QQuickWidget *view, QObject *receiver, std::function<qint64()> take) override;
    // The held flash's frame reached the screen now; false when no flash waits (or its receiver went).
    bool showFlashFrame();
    bool startEegDevice() override;
    // Recorded; the result (m_startEegResult) from the event loop, as the hub gives it. With
    // m_liveDevice the attempt is the headset facade's own, as the hub makes it.
    void startEegDeviceAsync(QObject *receiver, std::function<void(bool)> done) override;
    bool stopEegDevice() override;
    void onEegConnected() override;
    void onEegDisconnected() override;
    bool IsCustomScreenDisplayed() override;
    bool CheckChangesInConfiguration() override;
    int CheckConnections(const bool &force) override;
    void OnCalibrationReset() override;
    void OnCalibrationEnd(int cl0, int cl1) override;
    void onCalibrationEnd(int cl0, int cl1) override;
    bool CanBeSavedByUsedClassificator(int index) override;
    void SaveUsedClassificator(int index) override;
    void SaveElectrodeReplaces() override;
    QStringList BuildStartArguments() override;
    void startChatting() override;
    void startGame() override;

    // What the fake holds and answers.
    qint64 m_now = 0;
    ProgramConfig m_config;
    KeltoEegDevice m_eegDevice;
    ScriptedAdminDialogs m_dialogs;
    QString m_applicationDir;                 // the temporary folder unless set
    QString m_defaultClassifierAddress = QStringLiteral("http://127.0.0.1:1/classifier");
    bool m_startEegResult = true;
    // Stop and the non-blocking start act on m_eegDevice (at m_config.headsetAddress).
    bool m_liveDevice = false;
    bool m_customScreenDisplayed = false;
    bool m_configurationChanged = false;
    int m_checkConnectionsResult = 0;
    bool m_canBeSaved = false;
    QStringList m_startArguments;
    bool m_holdOnsets = false;

private:
    void record(const QString &name, const QVariantList &arguments = {});

    QStringList m_calls;
    QPointer<QObject> m_onsetReceiver;
    std::function<qint64()> m_onsetTake;
    QTemporaryDir m_dir;
    CLogger m_logger;
    QStringList m_logLines;
};
