/*
 * Shared steps of the menu-like screens, as free functions over the hub and the calling screen's
 * object. A null hub is accepted throughout: nothing is then sent, styled or logged, while
 * showInfo still sets the text and the state.
 */
#include "menuscreens.h"

#include <QQuickItem>

#include "Logger.h"
#include "chatproceedhub.h"
#include "graphicalparamsupdater.h"
#include "mainwindowproceedabstract.h"

namespace MenuScreens {

void sendChosen(ChatProceedHub *hub, const MainWindowProceedAbstract &proceed, int id)
{
    if (!hub || hub->getConfigInstance()->webServiceEmulation)
        return;
    hub->sendApplicationEvent(3003, {CEvent(QStringLiteral("window"), proceed.m_windowId),
                                     CEvent(QStringLiteral("stimulId"), id)});
}

void prepare(ChatProceedHub *hub, const MainWindowProceedAbstract &proceed, const char *logLine)
{
    if (!hub)
        return;
    QQuickItem *root = hub->getRootQQuickItem();
    if (!root)
        return;
    // The log can be missing although the hub and its screen exist; the styling below goes on
    // without it.
    CLogger *logger = hub->getLoggerInstance();
    if (logger)
        logger->Print("%s", logLine);
    WorkScheme scheme = hub->getCurrentScheme();
    GraphicalParamsUpdater::updateWin(scheme, root, ProceedId(proceed.m_windowId));
    if (logger)
        logger->Print("\tМатрица: %ix%i\n\tКоличество кнопок: %i\n", proceed.m_rows, proceed.m_cols,
                      proceed.m_buttonCount);
}

void showInfo(ChatProceedHub *hub, MainWindowProceedAbstract &proceed, const QString &text)
{
    if (hub)
        hub->unFlashAllButtons();
    proceed.m_infoText = text;
    proceed.m_requestedStateId = 7;
}

void log(ChatProceedHub *hub, const char *format, int id)
{
    // The format is completed by a single int, so it must hold exactly one integer conversion such
    // as %i.
    if (CLogger *logger = hub ? hub->getLoggerInstance() : nullptr)
        logger->Print(format, id);
}

} // namespace MenuScreens
