#pragma once

#include <QString>

class ChatProceedHub;
class MainWindowProceedAbstract;

// What the start screen, the main menu and the rest screen share.
namespace MenuScreens {

// Event 3003 of a carried-out choice, unless the web service is emulated.
void sendChosen(ChatProceedHub *hub, const MainWindowProceedAbstract &proceed, int id);
// The screen's log line, its styling by the scheme and the matrix line; nothing without a screen.
void prepare(ChatProceedHub *hub, const MainWindowProceedAbstract &proceed, const char *logLine);
// Unflashes all and shows text as an information text (state 7).
void showInfo(ChatProceedHub *hub, MainWindowProceedAbstract &proceed, const QString &text);
// One log line; the hub's log may not be open yet.
void log(ChatProceedHub *hub, const char *format, int id);

} // namespace MenuScreens
