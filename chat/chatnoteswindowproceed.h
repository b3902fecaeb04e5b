#pragma once

#include "chatwindowproceed.h"

// The note keyboard (screen 20): the matrix chat keyboard writing a note. Sending and the history
// are refused with an information text; the exit cell returns to the notes screen.
class ChatNotesWindowProceed : public ChatWindowProceed
{
public:
    explicit ChatNotesWindowProceed(ChatProceedHub *hub);
    ~ChatNotesWindowProceed() override;

protected:
    const char *openingLine() const override;
    QString letterKeyboardName() const override;
    QString numbersKeyboardName() const override;
    void onHistoryCell(int id) override;
    void onSendCell(int id) override;
    void onExitCell(int id) override;
    void onNumbersSendCell(int id) override;

private:
    void refuseSending();
};
