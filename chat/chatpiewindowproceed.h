#pragma once

#include "basechatwindowproceed.h"

// The sector keyboard: a circle of eight sectors. On the main circle six sectors open a group of
// letters, one sends and one erases; a group's circle types one of its letters, goes back, or
// erases. Every change of circle starts the countdown anew.
class ChatPieWindowProceed : public BaseChatWindowProceed
{
public:
    explicit ChatPieWindowProceed(ChatProceedHub *hub);
    ~ChatPieWindowProceed() override;

    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;
    // The sectors have no phrase cells.
    void updatePredicts() override;

    // Loads the circle m_mode names: 0 the main circle, 1 to 6 a group.
    void initMode();
    void onButtonClickMode(int id);

protected:
    QString screenObjectName() const override { return QStringLiteral("chatpiewindow"); }
    void loadFirstLayout() override { initMode(); }

private:
    // A letter's return to the main circle is not announced with a screen change.
    void openCircle(int circle, bool announce);
    void typeLetter(int id);
    // Erasing an empty message is the way back to the screen that opened the keyboard.
    void erase();
    void leave();
    void sendScreenChange(int subscreen);
};
