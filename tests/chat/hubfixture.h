#pragma once

// A chat hub under test: a scratch working folder with a loopback configuration, every screen
// document replaced by the spy document, and the hub's log read from where this test started.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "loopbackconfig.h"
#include "mainwindow.h"
#include "mainwindowproceedabstract.h"
#include "programlog.h"
#include "spydocument.h"
#include "testfiles.h"
#include "xvfbtools.h"

class HubFixture
{
public:
    HubFixture()
    {
        m_previous = QDir::currentPath();
        QDir(m_work.path()).mkpath(QStringLiteral("qml"));
        const QString spy = QString::fromLocal8Bit(qgetenv("TESSALINE_TEST_DATA")) + QStringLiteral("/chat/spyscreen.qml");
        for (const char *name : {"chatwindow.qml", "startwindow.qml", "mainwindow.qml", "contactswindow.qml",
                                 "viewmessageswindow.qml", "threekeybchatwindow.qml", "chatpiewindow.qml",
                                 "customscreendesigner.qml", "browserwindow.qml", "bodyschemewindow.qml",
                                 "bodyschemepartedwindow.qml", "blockedwindow.qml", "noteswindow.qml",
                                 "memorygamewindow.qml", "memoryresultwindow.qml", "memorygamestartwindow.qml"})
            QFile::copy(spy, m_work.filePath(QStringLiteral("qml/") + QLatin1String(name)));
        // A QML function is called only with its own number of arguments: the notes screen takes six captions.
        QFile notes(m_work.filePath(QStringLiteral("qml/noteswindow.qml")));
        if (notes.open(QIODevice::ReadWrite)) {
            QByteArray text = notes.readAll();
            text.replace("setTextBtnText(t1, t2, t3)", "setTextBtnText(t1, t2, t3, t4, t5, t6)");
            notes.resize(0);
            notes.write(text);
        }
        MainWindow::setScreenBase(QUrl::fromLocalFile(m_work.filePath(QStringLiteral("qml")) + QLatin1Char('/')));
        m_log = std::make_unique<ProgramLog>(QCoreApplication::applicationDirPath());
    }
    ~HubFixture()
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
    void copyTranslations()
    {
        for (const char *lang : {"en", "de", "ru"}) {
            const QString name = QStringLiteral("tessaline_%1.qm").arg(QLatin1String(lang));
            QFile::copy(chatProgramDir() + QLatin1Char('/') + name, m_work.filePath(name));
        }
    }

    // Builds the hub in the working folder; the first screen loads 200 ms later. Null when the
    // configuration could not be written: the hub would otherwise run on built-in addresses.
    MainWindow *start(const ProgramConfig &config, const QStringList &arguments = {"Tessaline"})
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
    QStringList spyCalls() { return spyDocumentCalls(hub->getRootQQuickItem()); }
    QStringList spyCalls(const QString &function) { return spyDocumentCalls(hub->getRootQQuickItem(), function); }
    void clearSpy() { clearSpyDocument(hub->getRootQQuickItem()); }

    std::unique_ptr<MainWindow> hub;

private:
    QTemporaryDir m_work;
    QString m_previous;
    std::unique_ptr<ProgramLog> m_log;
};
