#pragma once

// An administration hub under test: a scratch working folder (its configuration written there
// unless the test says otherwise), the hub's log in a scratch application folder, recording
// stand-ins for the child windows and the scripted dialog service.

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "adminwindow.h"
#include "adminwindowfactory.h"
#include "loopbackconfig.h"
#include "mainwindow.h"
#include "programlog.h"
#include "scriptedadmindialogs.h"
#include "testfiles.h"

// Every contract call a stand-in receives, as "<type>:<operation>(<arguments>)", in one list for
// all windows, creation and destruction included.
class RecordingWindow : public AdminWindow
{
public:
    // The list is borrowed and must outlive the window, whose destructor still appends to it.
    RecordingWindow(int type, QStringList *log) : m_type(type), m_log(log) {}
    ~RecordingWindow() override
    {
        // As a real window would: its destructor still reaches the hub's log.
        if (g_mainWin && g_mainWin->getLogger())
            g_mainWin->getLogger()->Print("stand-in %i destroyed\n", m_type);
        record(QStringLiteral("destroyed"));
    }
    void updateLanguage() override { record(QStringLiteral("updateLanguage")); }
    void UpdateFocus() override { record(QStringLiteral("UpdateFocus")); }
    void setCalibrationResult(int result) override { record(QStringLiteral("setCalibrationResult(%1)").arg(result)); }
    void StartPingTimer() override { record(QStringLiteral("StartPingTimer")); }
    void OnUpdateEegData(KELTO_EEG_DEVICES kind, KELTO_EEG_DATA_LIST list) override
    {
        // The entry holds just the kind and the number of items; the items themselves are kept in
        // lastList for a test to inspect.
        record(QStringLiteral("OnUpdateEegData(%1,%2)").arg(int(kind)).arg(list.size()));
        lastList = list;
    }
    void onTimerEeg() override { record(QStringLiteral("onTimerEeg")); }
    void OnUpdateBatteryState(int charge) override { record(QStringLiteral("OnUpdateBatteryState(%1)").arg(charge)); }
    void onMainTimer() override { record(QStringLiteral("onMainTimer")); }
    void onNewEegData(KELTO_EEG_DEVICES kind, KELTO_EEG_DATA_LIST list) override
    {
        record(QStringLiteral("onNewEegData(%1,%2)").arg(int(kind)).arg(list.size()));
        lastList = list;
    }
    void UpdateClassificatorsList(const QVector<ClassificatorListItem> &list, int selected) override
    {
        record(QStringLiteral("UpdateClassificatorsList(%1,%2)").arg(list.size()).arg(selected));
    }
    void UpdateUsedClassificators(const ClassificatorListItem &used) override
    {
        record(QStringLiteral("UpdateUsedClassificators(%1)").arg(used.url));
    }
    void onEegConnected() override { record(QStringLiteral("onEegConnected")); }
    void onEegDisconnected() override { record(QStringLiteral("onEegDisconnected")); }
    bool CustomScreenDesignerTabIsActive() override
    {
        record(QStringLiteral("CustomScreenDesignerTabIsActive"));
        return designerActive;
    }
    bool CheckChangesInConfiguration() override
    {
        record(QStringLiteral("CheckChangesInConfiguration"));
        return changed;
    }

    // Overwritten by both OnUpdateEegData and onNewEegData, so it holds the latest delivery of
    // either.
    KELTO_EEG_DATA_LIST lastList;
    // The answers given to the hub's two questions; a test changes them before the hub asks.
    bool designerActive = true;
    bool changed = true;

private:
    void record(const QString &call) { m_log->append(QString::number(m_type) + QLatin1Char(':') + call); }
    int m_type;
    QStringList *m_log;
};

class RecordingWindowFactory : public AdminWindowFactory
{
public:
    explicit RecordingWindowFactory(QStringList *log) : m_log(log) {}
    AdminWindow *createStartWindow() override { return make(1, QStringLiteral("create()")); }
    AdminWindow *createSettingsWindow(const ProgramConfig &config) override
    {
        // Two configuration values go into the entry so that a test can tell which configuration
        // reached the window.
        return make(2, QStringLiteral("create(language=%1,eegEmulation=%2)").arg(config.language).arg(config.eegEmulation));
    }
    AdminWindow *createCalibrationForm(const QString &address) override
    {
        return make(3, QStringLiteral("create(%1)").arg(address));
    }
    AdminWindow *createGraphForm() override { return make(4, QStringLiteral("create()")); }
    AdminWindow *createPresentationForm() override { return make(5, QStringLiteral("create()")); }

    // Not owned: it follows the newest window and is valid only until that window is destroyed.
    RecordingWindow *last = nullptr;

private:
    AdminWindow *make(int type, const QString &call)
    {
        // Logged before the constructor runs, so "1:create()" comes ahead of anything the new
        // window records.
        m_log->append(QString::number(type) + QLatin1Char(':') + call);
        last = new RecordingWindow(type, m_log);
        return last;
    }
    QStringList *m_log;
};

class AdminHubFixture
{
public:
    AdminHubFixture()
    {
        // The working directory belongs to the whole process, so the old one is saved before the
        // move and put back at the end.
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_work.path());
    }
    ~AdminHubFixture()
    {
        hub.reset();
        g_mainWin = nullptr;
        QDir::setCurrent(m_previous);
    }

    QString path(const QString &name = QString()) const { return name.isEmpty() ? m_work.path() : m_work.filePath(name); }
    QString appDir() const { return m_app.path(); }

    // Builds the hub on the configuration (none: no "config.cfg"); the ticks stay still until the
    // test drives them.
    MainWindow *start(const ProgramConfig *config, const QStringList &arguments = {QStringLiteral("TessalineAdmin")})
    {
        // A null configuration skips the writing altogether. If writing fails, no hub is built and
        // the test gets null.
        if (config && !LoopbackConfig().write(m_work.path(), *config)) {
            qWarning("could not write the configuration into %s", qPrintable(m_work.path()));
            return nullptr;
        }
        m_log = std::make_unique<ProgramLog>(m_app.path());
        MainWindow::Services services;
        if (windows) {
            services.windows = std::move(windows);
        } else {
            auto recording = std::make_unique<RecordingWindowFactory>(&calls);
            // The raw pointer is taken before the move, which leaves "recording" empty; the same
            // goes for "dialogs" below.
            factory = recording.get();
            services.windows = std::move(recording);
        }
        auto scripted = std::make_unique<ScriptedAdminDialogs>();
        dialogs = scripted.get();
        services.dialogs = std::move(scripted);
        if (starter)
            services.starter = std::move(starter);
        services.applicationDir = m_app.path();
        hub = std::make_unique<MainWindow>(arguments, std::move(services));
        // Stopped before control returns to an event loop, so no timer tick gets in ahead of the
        // test.
        hub->stopTicks();
        g_mainWin = hub.get();
        return hub.get();
    }
    // Waits until the requested window is built.
    bool waitSwitched(int timeoutMs = 3000)
    {
        // Waiting runs the event loop, which the hub's delayed switch needs. With no request
        // pending it is true at once.
        return QTest::qWaitFor([this] { return hub->requestedWindowType() == AdminHub::NoWindow; }, timeoutMs);
    }
    bool show(AdminHub::WindowType type)
    {
        hub->showNewWindow(type);
        return waitSwitched();
    }

    QString log() const { return m_log ? m_log->text() : QString(); }
    bool waitLog(const QString &text, int timeoutMs = 5000) const { return m_log && m_log->waitFor(text, timeoutMs); }
    // The log's lines without their time prefix.
    QStringList logLines() const
    {
        QStringList out;
        for (const QString &line : log().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << line.section(QLatin1Char(' '), 1);
        return out;
    }

    std::unique_ptr<MainWindow> hub;
    std::unique_ptr<ProgramStarter> starter;  // set before start() to replace the program's
    std::unique_ptr<AdminWindowFactory> windows;  // set before start() for real windows in place of the stand-ins
    RecordingWindowFactory *factory = nullptr;
    // Owned by the services handed to the hub, so not to be used once the hub is gone.
    ScriptedAdminDialogs *dialogs = nullptr;
    QStringList calls;

private:
    QTemporaryDir m_work;
    QTemporaryDir m_app;
    QString m_previous;
    std::unique_ptr<ProgramLog> m_log;
};
