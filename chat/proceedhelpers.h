#pragma once

#include <QtGlobal>

#include "proceedid.h"

class ChatProceedHub;
class MainWindowProceedAbstract;
class ProceedHub;
class QString;

// Steps the screen controllers share.
namespace ProceedHelpers {

// One line into the hub's log, when the hub has one open.
void log(ProceedHub *hub, const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);

bool webServiceEmulation(ProceedHub *hub);

// Application event 3003 naming the screen and the chosen cell; none under web-service emulation.
void sendChoiceEvent(ProceedHub *hub, ProceedId window, int cellId);

// Unflashes all cells and shows text as an information text (state 7).
void showInfo(MainWindowProceedAbstract &proceed, const QString &text);

// The alarm cell: "Тревога!!!" shown in state 7, and the alarm action sent unless emulated.
void raiseAlarm(MainWindowProceedAbstract &proceed);

// The start of every showing: false without a hub or a loaded screen; otherwise the line logged and,
// when styled, the scheme applied by the screen's id.
bool beginShow(MainWindowProceedAbstract &proceed, const char *line, bool styled = true);

// The matrix line every screen logs after it has been prepared.
void logMatrix(const MainWindowProceedAbstract &proceed);

// The chat keyboard of a scheme's keyboard type: 0 the matrix, 4 the sector keyboard, any other
// positive type the three keyboards; none for a negative type.
ProceedId chatKeyboardScreen(int keyboardType);

// Opens the chat keyboard of the current scheme from the proceed's screen, which the hub keeps as the
// keyboard's way back, or goes back to the pause before flashing when the type names none, so the
// screen never stays in the selection state.
void openChatKeyboard(ChatProceedHub *hub, MainWindowProceedAbstract &proceed);

// The message list of the open chat: under web-service emulation the one test line (with its smileys),
// otherwise empty, after the history request of the newest `count` messages and the unread counts
// were queued (their answers come later).
QString requestMessageList(ChatProceedHub *hub, int count);

} // namespace ProceedHelpers
