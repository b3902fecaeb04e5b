/*
 * Swaps the screen under a hub so that only the shown root stays linked to it. showDocument asks
 * root() before and after setSource, because loading replaces the item. The caller supplies the
 * link function, for which connectRootSignals and linkSignals do the work. findProceed is a
 * separate lookup of the controller by screen id.
 */
#include "screenswitch.h"

#include <QObject>
#include <QQuickItem>
#include <QtDebug>

#include "Logger.h"
#include "mainwindowproceedabstract.h"
#include "qmlrootcall.h"

namespace ScreenSwitch {

void linkSignals(QObject *root, QObject *hub, std::initializer_list<SignalLink> links, bool on)
{
    for (const SignalLink &link : links) {
        // A disconnect must name the same pair of texts as its connect. Linking a root twice would
        // run each slot twice per signal.
        if (on)
            QObject::connect(root, link.signal, hub, link.slot);
        else
            QObject::disconnect(root, link.signal, hub, link.slot);
    }
}

void connectRootSignals(QObject *root, QObject *hub, bool on)
{
    linkSignals(root, hub,
                {
                    {SIGNAL(buttonClicked(int)), SLOT(onButtonClicked(int))},
                    {SIGNAL(keyClicked(int)), SLOT(onKeyClicked(int))},
                    {SIGNAL(keyReleaseClicked(int)), SLOT(onKeyReleased(int))},
                    {SIGNAL(exitApplication()), SLOT(exitApplication())},
                },
                on);
}

QQuickItem *showDocument(const Document &document, const std::function<QQuickItem *()> &root,
                         const std::function<void(const QUrl &)> &setSource,
                         const std::function<void(QObject *, bool)> &link, CLogger *logger)
{
    if (QQuickItem *old = root()) {
        // No late click of the old screen may reach the next controller.
        link(old, false);
        // Called before setSource, while the old root still exists.
        callQmlRoot(old, "destroyDialog");
        callQmlRoot(old, "destroyUnreadnotification");
    }
    setSource(document.url);
    QQuickItem *shown = root();
    if (shown) {
        // Linked before init, so a signal sent during init already reaches the hub.
        link(shown, true);
        callQmlRoot(shown, "init", document.initArguments);
    } else {
        const QString line = QStringLiteral("Не загружен экран '%1'\n").arg(document.url.toString());
        if (logger)
            logger->WarningText(line);
        else
            qWarning("%s", qUtf8Printable(line.trimmed()));
    }
    return shown;
}

MainWindowProceedAbstract *findProceed(const std::vector<MainWindowProceedAbstract *> &list, ProceedId id)
{
    MainWindowProceedAbstract *found = nullptr;
    for (MainWindowProceedAbstract *candidate : list) {
        // No stop at the first match: with ids 3, 10, 3 a search for 3 gives the third entry.
        // Entries must not be null.
        if (candidate->m_windowId == id)
            found = candidate;
    }
    return found;
}

} // namespace ScreenSwitch
