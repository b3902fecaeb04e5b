#pragma once

#include <QUrl>
#include <QVariantList>

#include <functional>
#include <initializer_list>
#include <vector>

#include "proceedid.h"

class CLogger;
class MainWindowProceedAbstract;
class QObject;
class QQuickItem;

// The screen switch the chat and game hubs make alike: the shared root type's signals linked to the
// hub, one document put in place of another, and the controller kept for a screen id.
namespace ScreenSwitch {

struct SignalLink
{
    const char *signal; // SIGNAL(...)
    const char *slot;   // SLOT(...)
};

// Connects (on) or disconnects each link from the root to the hub.
void linkSignals(QObject *root, QObject *hub, std::initializer_list<SignalLink> links, bool on);

// The signals every screen root has, to the hub slots of every hub: buttonClicked to
// onButtonClicked(int), keyClicked to onKeyClicked(int), keyReleaseClicked to onKeyReleased(int) and
// exitApplication to exitApplication().
void connectRootSignals(QObject *root, QObject *hub, bool on);

struct Document
{
    QUrl url;
    QVariantList initArguments; // given to the new root's init
};

// Puts the document in place of the shown one: the old root (`root()` before) unlinked through `link`
// and its dialog and notice destroyed, `setSource` run, then the new root linked and initialised.
// A document that did not load leaves one log line (through the logger when one is given). Gives the
// new root, null when none loaded.
QQuickItem *showDocument(const Document &document, const std::function<QQuickItem *()> &root,
                         const std::function<void(const QUrl &)> &setSource,
                         const std::function<void(QObject *, bool)> &link, CLogger *logger);

// The controller kept for the id: the last one in the list with it, null when there is none.
MainWindowProceedAbstract *findProceed(const std::vector<MainWindowProceedAbstract *> &list, ProceedId id);

} // namespace ScreenSwitch
