#pragma once

#include "fakehub.h"
#include "mainwindowproceedabstract.h"

// A screen controller as the screens write one: the shared phase one, a phase two that asks for the
// pause before flashing. Its own calls go into the fake hub's record, in order with the hub's.
class TestProceed : public MainWindowProceedAbstract
{
public:
    explicit TestProceed(FakeHub *hub, int windowId = PROCEED_ID_MAIN, int buttons = 10, int rows = 3, int cols = 3)
        : MainWindowProceedAbstract(hub), m_hub(hub)
    {
        m_windowId = windowId;
        m_buttonCount = buttons;
        m_rows = rows;
        m_cols = cols;
    }

    bool onButtonClick(int id) override
    {
        m_hub->record(QStringLiteral("onButtonClick"), {id});
        return standardButtonClick(id);
    }
    void onAfterButtonClick(int id) override
    {
        m_hub->record(QStringLiteral("onAfterButtonClick"), {id});
        m_requestedStateId = m_nextState;
    }
    void prepareBeforeBlink() override { m_hub->record(QStringLiteral("prepareBeforeBlink")); }

    // Puts the controller in a state without building its object (for the selection rule alone).
    void pretendState(int id) { m_currentStateId = m_requestedStateId = id; }

    FakeHub *m_hub;
    int m_nextState = 5;
};
