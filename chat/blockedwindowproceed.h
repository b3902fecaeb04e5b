#pragma once

#include "mainwindowproceedabstract.h"

class ChatProceedHub;

// The rest screen: leaving takes two choices of the unlock cell in a row, so that one false choice
// does not end the rest.
class BlockedWindowProceed : public MainWindowProceedAbstract
{
public:
    explicit BlockedWindowProceed(ChatProceedHub *hub);
    ~BlockedWindowProceed() override;

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

    // The captions and the guide text of the step.
    void UpdateButtons(bool firstStep);

    // The screen to go back to when the rest ends; -1 when none was shown before.
    void setReturnWindowId(int id) { m_returnWindowId = id; }
    int returnWindowId() const { return m_returnWindowId; }
    bool secondStep() const { return m_secondStep; }

private:
    ChatProceedHub *m_chatHub = nullptr;
    int m_returnWindowId = -1;
    bool m_secondStep = false;
};
