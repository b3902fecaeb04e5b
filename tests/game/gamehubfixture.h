#pragma once

// A game hub under test: a scratch working folder with a loopback configuration, both screen
// documents replaced by spies (the chat hub tests' spy with the game's own functions), and the
// hub's log read from where this test started.

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "loopbackconfig.h"
#include "mainwindow.h"
#include "mainwindowproceedabstract.h"
#include "programlog.h"
#include "spydocument.h"
#include "testfiles.h"
#include "xvfbtools.h"

class GameHubFixture
{
public:
    GameHubFixture()
    {
        m_previous = QDir::currentPath();
        QDir(m_work.path()).mkpath(QStringLiteral("qml"));
        const QString data = QString::fromLocal8Bit(qgetenv("TESSALINE_TEST_DATA"));
        QFile::copy(data + QStringLiteral("/chat/spyscreen.qml"), m_work.filePath(QStringLiteral("qml/SpyScreen.qml")));
        for (const char *name : {"gamemainwindow.qml", "gamelevelwindow.qml"})
            QFile::copy(data + QStringLiteral("/game/") + QLatin1String(name),
                        m_work.filePath(QStringLiteral("qml/") + QLatin1String(name)));
        MainWindow::setScreenBase(QUrl::fromLocalFile(m_work.filePath(QStringLiteral("qml")) + QLatin1Char('/')));
        m_log = std::make_unique<ProgramLog>(QCoreApplication::applicationDirPath());
    }
    ~GameHubFixture()
    {
        hub.reset();
        QDir::setCurrent(m_previous);
        MainWindow::setScreenBase(QUrl(QStringLiteral("qrc:/QML/")));
    }

    QString path(const QString &name = QString()) const { return name.isEmpty() ? m_work.path() : m_work.filePath(name); }
    void writeFile(const QString &name, const QByteArray &content)
    {
        QVERIFY(writeFileBytes(m_work.filePath(name), content));
    }

    // Builds the hub in the working folder; the start screen loads 200 ms later. Null when the
    // configuration could not be written: the hub would otherwise run on built-in addresses.
    MainWindow *start(const ProgramConfig &config, const QStringList &arguments = {"TessalineGame", "-debugtab"})
    {
        if (!LoopbackConfig().write(m_work.path(), config)) {
            qWarning("could not write the loopback configuration into %s", qPrintable(m_work.path()));
            return nullptr;
        }
        QDir::setCurrent(m_work.path());
        hub = std::make_unique<MainWindow>(nullptr, arguments);
        hub->setMainTickPaused(true);
        return hub.get();
    }
    bool waitShown(int windowId, int timeoutMs = 8000)
    {
        if (!hub)
            return false;
        return waitFor([this, windowId] {
            return hub->currentProceed() && hub->currentProceed()->m_windowId == windowId && hub->nextWindowId() == -1;
        }, timeoutMs);
    }

    // The window of a hub test is never shown, so no frame ever shows a flash: for tests that want
    // the level to run on, each flash's frame is taken as shown as soon as the flash waits for it.
    void showFlashFrames()
    {
        QObject::connect(&m_frames, &QTimer::timeout, [this] {
            if (hub && hub->flashOnsetPending())
                hub->flashFrameShown();
        });
        m_frames.start(5);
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

    std::unique_ptr<MainWindow> hub;

private:
    QTimer m_frames;
    QTemporaryDir m_work;
    QString m_previous;
    std::unique_ptr<ProgramLog> m_log;
};
