/*
 * Declares one styling method per kind of screen, plus a dispatcher that picks the method from a
 * screen id. All are static and work only on the scheme and root item passed in, so the caller
 * keeps ownership of both.
 */
#pragma once

#include "proceedid.h"
#include "programconfig.h"

class QQuickItem;

// Applies a scheme's colours, sizes and flash picture to a loaded screen by calling its styling
// functions by name. Stateless; the same calls serve the chat, game and administration screens.
class GraphicalParamsUpdater
{
public:
    // `mode` selects the cells that get their own text sizes: 0 for the matrix keyboard, 1 for the
    // note keyboard, none for other values.
    static void chatWin(WorkScheme &scheme, QQuickItem *root, int mode);
    static void startWin(WorkScheme &scheme, QQuickItem *root);
    static void mainWin(WorkScheme &scheme, QQuickItem *root);
    static void gameMainWin(WorkScheme &scheme, QQuickItem *root);
    static void contactsWin(WorkScheme &scheme, QQuickItem *root);
    static void newsWin(WorkScheme &scheme, QQuickItem *root);
    // A const root is still acted on: its styling functions are invoked, which changes the
    // screen's QML state.
    static void viewMessagesWin(WorkScheme &scheme, const QQuickItem *root);
    static void newsFeedWin(WorkScheme &scheme, const QQuickItem *root);
    static void notesWin(WorkScheme &scheme, const QQuickItem *root);
    static void memoryGameResultWin(WorkScheme &scheme, const QQuickItem *root);
    static void ThreeKeybChatWin(WorkScheme &scheme, QQuickItem *root);
    static void memoryGameWin(WorkScheme &scheme, const QQuickItem *root);
    static void chatPieWin(WorkScheme &scheme, QQuickItem *root);
    static void calibPieWin(WorkScheme &scheme, QQuickItem *root);
    static void bodySchemeWin(WorkScheme &scheme, QQuickItem *root);
    static void calibWin(WorkScheme &scheme, QQuickItem *root);
    static void customWin(WorkScheme &scheme, QQuickItem *root);
    static void gameLevelWin(WorkScheme &scheme, QQuickItem *root);
    static void bodySchemePartedWin(WorkScheme &scheme, QQuickItem *root);

    // An id with no styling method leaves the screen untouched, without a warning.
    static void updateWin(WorkScheme &scheme, QQuickItem *root, ProceedId id);
};
