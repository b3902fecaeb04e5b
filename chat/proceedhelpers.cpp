/*
 * Carries out steps common to the screen controllers by writing into the controller passed in: its
 * m_infoText and m_requestedStateId say what comes next, while its m_mainWindow gives the log,
 * configuration, scheme and web service. Web requests are handed over and not waited for. A
 * missing hub, root or web service ends a step quietly, except that openChatKeyboard must be given
 * a hub.
 */
#include "proceedhelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QTime>
#include <cstdarg>

#include "Logger.h"
#include "cevent.h"
#include "chatproceedhub.h"
#include "graphicalparamsupdater.h"
#include "mainwindowproceedabstract.h"
#include "messageformat.h"
#include "proceedhub.h"

namespace ProceedHelpers {

void log(ProceedHub *hub, const char *format, ...)
{
    CLogger *logger = hub ? hub->getLoggerInstance() : nullptr;
    if (!logger)
        return;
    va_list args;
    va_start(args, format);
    // Formatted here and passed on through "%s", so a percent sign inside an argument is not read
    // as a format a second time.
    const QString line = QString::vasprintf(format, args);
    va_end(args);
    logger->Print("%s", qUtf8Printable(line));
}

bool webServiceEmulation(ProceedHub *hub)
{
    // A missing hub or configuration reads as "not emulated", so callers still have to check the
    // web service themselves.
    ProgramConfig *config = hub ? hub->getConfigInstance() : nullptr;
    return config && config->webServiceEmulation != 0;
}

void sendChoiceEvent(ProceedHub *hub, ProceedId window, int cellId)
{
    if (!hub || webServiceEmulation(hub))
        return;
    hub->sendApplicationEvent(3003, {CEvent(QStringLiteral("window"), int(window)),
                                     CEvent(QStringLiteral("stimulId"), cellId)});
}

void showInfo(MainWindowProceedAbstract &proceed, const QString &text)
{
    // Only the unflashing needs a hub; the text and the state are set without one too.
    if (proceed.m_mainWindow)
        proceed.m_mainWindow->unFlashAllButtons();
    proceed.m_infoText = text;
    proceed.m_requestedStateId = 7;
}

void raiseAlarm(MainWindowProceedAbstract &proceed)
{
    ProceedHub *hub = proceed.m_mainWindow;
    if (!hub)
        return;
    // Comes before the emulation and web-service checks, so the alarm text appears even when no
    // action can be sent.
    showInfo(proceed, QCoreApplication::translate("QWidget", "Тревога!!!"));
    if (webServiceEmulation(hub))
        return;
    if (WebService *web = hub->getWebserviceInstance())
        web->sendActionInThread(6);
}

bool beginShow(MainWindowProceedAbstract &proceed, const char *line, bool styled)
{
    ProceedHub *hub = proceed.m_mainWindow;
    QQuickItem *root = hub ? hub->getRootQQuickItem() : nullptr;
    if (!root)
        return false;
    log(hub, "%s", line);
    if (styled) {
        WorkScheme scheme = hub->getCurrentScheme();
        GraphicalParamsUpdater::updateWin(scheme, root, ProceedId(proceed.m_windowId));
    }
    return true;
}

void logMatrix(const MainWindowProceedAbstract &proceed)
{
    log(proceed.m_mainWindow, "\tМатрица: %ix%i\n\tКоличество кнопок: %i\n", proceed.m_rows, proceed.m_cols,
        proceed.m_buttonCount);
}

ProceedId chatKeyboardScreen(int keyboardType)
{
    if (keyboardType == 0)
        return PROCEED_ID_CHAT;
    // Tested before the general positive case, which would otherwise claim it: 3 and 5 give the
    // three keyboards, 4 the sector keyboard, -1 none.
    if (keyboardType == 4)
        return PROCEED_ID_CHAT_PIE_LOADING;
    if (keyboardType > 0)
        return PROCEED_ID_THREE_KEYBOARD_CHAT;
    return PROCEED_ID_NONE;
}

void openChatKeyboard(ChatProceedHub *hub, MainWindowProceedAbstract &proceed)
{
    const ProceedId screen = chatKeyboardScreen(hub->getCurrentScheme().keyboardType);
    if (screen == PROCEED_ID_NONE) {
        proceed.m_requestedStateId = 5;
        return;
    }
    // Stored before the switch, so the way back is already known while the keyboard screen is
    // being shown.
    hub->m_chatKeyboardOpener = ProceedId(proceed.m_windowId);
    hub->showNewWindow(screen);
}

QString requestMessageList(ChatProceedHub *hub, int count)
{
    if (!hub)
        return QString();
    if (webServiceEmulation(hub)) {
        const QString line = QCoreApplication::translate(
                                 "QWidget",
                                 "<b>(%1) Я:</b> Тест. Работает в режиме эмуляции сервиса! {smile1} {smile2} {smile3}")
                                 .arg(QTime::currentTime().toString(QStringLiteral("hh:mm")));
        return MessageFormat::ParseSmiles(line, QDir::currentPath());
    }
    WebService *web = hub->getWebserviceInstance();
    if (!web)
        return QString();
    // The empty string returned after these requests is the same as without a hub or web service,
    // so a caller cannot tell from it whether anything was queued.
    WebService::GetMessagesStruct request;
    request.id = hub->m_currentContactId;
    request.count = count;
    request.type = ContactInfo::CONTACT_TYPE(hub->m_currentContactType);
    web->getMessagesInThread(request);
    web->getUnreadMessagesInThread(quint64(hub->m_currentContactId));
    return QString();
}

} // namespace ProceedHelpers
