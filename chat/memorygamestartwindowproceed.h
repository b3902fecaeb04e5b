#pragma once

#include "mainwindowproceedabstract.h"

class ChatProceedHub;

// The memory game's start screen, shown first under "-memory": the start cell opens the board.
class MemoryGameStartWindowProceed : public MainWindowProceedAbstract
{
public:
    explicit MemoryGameStartWindowProceed(ChatProceedHub *hub);
    ~MemoryGameStartWindowProceed() override;

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

    // The alarm cell of the memory screens: its text for a while and, unless the web service is
    // emulated, the alarm action.
    static void raiseAlarm(MainWindowProceedAbstract &proceed);

    ChatProceedHub *m_chatHub = nullptr;
};
