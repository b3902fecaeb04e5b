#pragma once

// A settings window under test: a scratch working folder (where Save writes "config.cfg" and
// "1.bin"), the fake hub with scripted dialogs, and a timeline of what the window told the tabs and
// the hub, each entry with the dialog calls made before it, so orders can be checked.

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "fakeadminhub.h"
#include "loopbackconfig.h"
#include "settingswindow.h"
#include "testfiles.h"
#include "ui_settingswindow.h"

// The fake hub, noting how many dialog calls had been made when a window switch or launch came.
class WatchedAdminHub : public FakeAdminHub
{
public:
    void showNewWindow(WindowType type) override
    {
        dialogsBeforeLeaving = m_dialogs.calls;
        FakeAdminHub::showNewWindow(type);
    }
    void startChatting() override
    {
        dialogsBeforeLeaving = m_dialogs.calls;
        FakeAdminHub::startChatting();
    }
    QStringList dialogsBeforeLeaving;
};

class SettingsScene
{
public:
    SettingsScene()
    {
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_work.path());
        hub = std::make_unique<WatchedAdminHub>();
        hub->m_config = LoopbackConfig().make();
        hub->m_config.LoadDefaultBlackSchemeIfNoSchemesPresent();
    }
    ~SettingsScene()
    {
        window.reset();
        hub.reset();
        QDir::setCurrent(m_previous);
    }

    // The window on the hub's configuration; the calls and dialogs of its opening are cleared.
    SettingsWindow *open()
    {
        window = std::make_unique<SettingsWindow>(hub->m_config);
        QObject::connect(window.get(), &SettingsWindow::configChanged, [this](ProgramConfig &) {
            timeline << QStringLiteral("configChanged@%1").arg(dialogs().calls.size());
        });
        QObject::connect(window.get(), &SettingsWindow::updateColorScheme, [this](WorkScheme, int index) {
            timeline << QStringLiteral("updateColorScheme(%1)@%2").arg(index).arg(dialogs().calls.size());
        });
        QObject::connect(window.get(), &SettingsWindow::previewReloaded, [this] {
            timeline << QStringLiteral("previewReloaded@%1,hub=%2")
                            .arg(dialogs().calls.size())
                            .arg(hub->count(QStringLiteral("updateConfig")));
        });
        hub->clearCalls();
        dialogs().calls.clear();
        timeline.clear();
        return window.get();
    }

    ScriptedAdminDialogs &dialogs() { return hub->m_dialogs; }
    QString path(const QString &name) const { return m_work.filePath(name); }
    static int mode(const QString &file) { return fileMode(file); }
    // "config.cfg" as a fresh configuration reads it.
    static bool readBack(ProgramConfig &out) { return out.readFile(QStringLiteral("config.cfg")); }

    std::unique_ptr<WatchedAdminHub> hub;
    std::unique_ptr<SettingsWindow> window;
    QStringList timeline;

private:
    QTemporaryDir m_work;
    QString m_previous;
};

inline QString box(const char *kind, const QString &text)
{
    return QStringLiteral("%1(Внимание|%2)").arg(QLatin1String(kind), text);
}
