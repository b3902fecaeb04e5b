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

    ChatProceedHub *m_chatHub = nullptr;
};
