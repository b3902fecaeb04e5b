#include "graphicalparamsupdater.h"

#include <QQuickItem>

void GraphicalParamsUpdater::chatWin(WorkScheme &, QQuickItem *, int) {}
void GraphicalParamsUpdater::startWin(WorkScheme &, QQuickItem *) {}
void GraphicalParamsUpdater::mainWin(WorkScheme &, QQuickItem *) {}
void GraphicalParamsUpdater::gameMainWin(WorkScheme &, QQuickItem *) {}
void GraphicalParamsUpdater::contactsWin(WorkScheme &, QQuickItem *) {}
void GraphicalParamsUpdater::newsWin(WorkScheme &, QQuickItem *) {}
void GraphicalParamsUpdater::viewMessagesWin(WorkScheme &, const QQuickItem *) {}
void GraphicalParamsUpdater::newsFeedWin(WorkScheme &, const QQuickItem *) {}
void GraphicalParamsUpdater::notesWin(WorkScheme &, const QQuickItem *) {}
void GraphicalParamsUpdater::memoryGameResultWin(WorkScheme &, const QQuickItem *) {}
void GraphicalParamsUpdater::ThreeKeybChatWin(WorkScheme &, QQuickItem *) {}
void GraphicalParamsUpdater::memoryGameWin(WorkScheme &, const QQuickItem *) {}
void GraphicalParamsUpdater::chatPieWin(WorkScheme &, QQuickItem *) {}
void GraphicalParamsUpdater::calibPieWin(WorkScheme &, QQuickItem *) {}
void GraphicalParamsUpdater::bodySchemeWin(WorkScheme &, QQuickItem *) {}
void GraphicalParamsUpdater::calibWin(WorkScheme &, QQuickItem *) {}
void GraphicalParamsUpdater::customWin(WorkScheme &, QQuickItem *) {}
void GraphicalParamsUpdater::gameLevelWin(WorkScheme &, QQuickItem *) {}
void GraphicalParamsUpdater::bodySchemePartedWin(WorkScheme &, QQuickItem *) {}
void GraphicalParamsUpdater::updateWin(WorkScheme &, QQuickItem *, ProceedId) {}
