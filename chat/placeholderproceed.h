#pragma once

#include "mainwindowproceedabstract.h"

class ChatProceedHub;

// Stands in for a screen's controller until the screen's own behaviour lands: the screen's cells,
// matrix and flashing mode, the standard two-phase selection, and a phase two that only logs the
// choice and goes back to the pause before flashing.
class PlaceholderProceed : public MainWindowProceedAbstract
{
public:
    PlaceholderProceed(ChatProceedHub *hub, ProceedId id, int buttonCount, int rows, int cols, bool singleIdMode);

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

protected:
    ChatProceedHub *m_chatHub = nullptr;
};
