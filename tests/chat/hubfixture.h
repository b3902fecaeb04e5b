#pragma once

// A chat hub under test: a scratch working folder with a loopback configuration, every screen
// document replaced by the spy document, and the hub's log read from where this test started.

#include <QDate>
#include <QFile>
#include <QQuickItem>

#include "hubfixturebase.h"
#include "mainwindow.h"
#include "mainwindowproceedabstract.h"

class HubFixture : public HubFixtureBase<MainWindow>
{
public:
    HubFixture()
    {
        const QString spy = QString::fromLocal8Bit(qgetenv("TESSALINE_TEST_DATA")) + QStringLiteral("/chat/spyscreen.qml");
        for (const char *name : {"chatwindow.qml", "startwindow.qml", "mainwindow.qml", "contactswindow.qml",
                                 "viewmessageswindow.qml", "threekeybchatwindow.qml", "chatpiewindow.qml",
                                 "customscreendesigner.qml", "browserwindow.qml", "bodyschemewindow.qml",
                                 "bodyschemepartedwindow.qml", "blockedwindow.qml", "noteswindow.qml",
                                 "memorygamewindow.qml", "memoryresultwindow.qml", "memorygamestartwindow.qml"})
            QFile::copy(spy, path(QStringLiteral("qml/") + QLatin1String(name)));
        // A QML function is called only with its own number of arguments: the notes screen takes six captions.
        QFile notes(path(QStringLiteral("qml/noteswindow.qml")));
        if (notes.open(QIODevice::ReadWrite)) {
            QByteArray text = notes.readAll();
            text.replace("setTextBtnText(t1, t2, t3)", "setTextBtnText(t1, t2, t3, t4, t5, t6)");
            notes.resize(0);
            notes.write(text);
        }
    }

    void copyTranslations()
    {
        for (const char *lang : {"en", "de", "ru"}) {
            const QString name = QStringLiteral("tessaline_%1.qm").arg(QLatin1String(lang));
            QFile::copy(chatProgramDir() + QLatin1Char('/') + name, path(name));
        }
    }

    // Builds the hub in the working folder; the first screen loads 200 ms later. Null when the
    // configuration could not be written: the hub would otherwise run on built-in addresses.
    MainWindow *start(const ProgramConfig &config, const QStringList &arguments = {"Tessaline"})
    {
        return startHub(config, arguments);
    }
};
