#pragma once

// What a chat or game hub under test stands on: a scratch working folder with a "qml" folder that the
// program's screen base points at, a loopback configuration written before the hub is built, and the
// hub's log read from where the test started. The program's fixture copies its screen documents in.

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

#include "loopbackconfig.h"
#include "programlog.h"
#include "spydocument.h"
#include "testfiles.h"
#include "xvfbtools.h"

template <class Hub>
class HubFixtureBase
{
public:
    HubFixtureBase()
    {
        m_previous = QDir::currentPath();
        QDir(m_work.path()).mkpath(QStringLiteral("qml"));
        Hub::setScreenBase(QUrl::fromLocalFile(m_work.filePath(QStringLiteral("qml")) + QLatin1Char('/')));
        m_log = std::make_unique<ProgramLog>(QCoreApplication::applicationDirPath());
    }
    ~HubFixtureBase()
    {
        hub.reset();
        QDir::setCurrent(m_previous);
        Hub::setScreenBase(QUrl(QStringLiteral("qrc:/QML/")));
    }

    QString path(const QString &name = QString()) const { return name.isEmpty() ? m_work.path() : m_work.filePath(name); }
    void writeFile(const QString &name, const QByteArray &content)
    {
        QVERIFY(writeFileBytes(m_work.filePath(name), content));
    }

    // Waits until the screen of that controller id is shown and no switch is pending.
    bool waitShown(int windowId, int timeoutMs = 8000)
    {
        if (!hub)
            return false;
        return waitFor([this, windowId] {
            return hub->currentProceed() && hub->currentProceed()->m_windowId == windowId && hub->nextWindowId() == -1;
        }, timeoutMs);
    }

    QString log() const { return m_log->text(); }
    bool waitLog(const QString &text, int timeoutMs = 5000) const { return m_log->waitFor(text, timeoutMs); }

    // What the spy document of the shown screen recorded, one call a line.
    QStringList spyCalls() { return spyDocumentCalls(hub ? hub->getRootQQuickItem() : nullptr); }
    QStringList spyCalls(const QString &function)
    {
        return spyDocumentCalls(hub ? hub->getRootQQuickItem() : nullptr, function);
    }
    void clearSpy() { clearSpyDocument(hub ? hub->getRootQQuickItem() : nullptr); }

    std::unique_ptr<Hub> hub;

protected:
    // Builds the hub in the working folder. Null when the configuration could not be written: the hub
    // would otherwise run on built-in addresses.
    Hub *startHub(const ProgramConfig &config, const QStringList &arguments)
    {
        if (!LoopbackConfig().write(m_work.path(), config)) {
            qWarning("could not write the loopback configuration into %s", qPrintable(m_work.path()));
            return nullptr;
        }
        QDir::setCurrent(m_work.path());
        hub = std::make_unique<Hub>(nullptr, arguments);
        hub->setMainTickPaused(true);
        return hub.get();
    }

private:
    QTemporaryDir m_work;
    QString m_previous;
    std::unique_ptr<ProgramLog> m_log;
};
