#pragma once

#include "basechatwindowproceed.h"

// The matrix chat keyboard (screen 0): the letters of the configured language with three phrase
// cells, or the numbers, signs and smileys; the note keyboard derives from it.
class ChatWindowProceed : public BaseChatWindowProceed
{
public:
    explicit ChatWindowProceed(ChatProceedHub *hub);
    ~ChatWindowProceed() override;

    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

    void initMode0();
    void initMode1();
    void onButtonClickMode0(int id);
    void onButtonClickMode1(int id);

protected:
    void loadFirstLayout() override { initMode0(); }

    // What the note keyboard does otherwise.
    virtual const char *openingLine() const;
    virtual QString letterKeyboardName() const;
    virtual QString numbersKeyboardName() const;
    virtual void onHistoryCell(int id);
    virtual void onSendCell(int id);
    virtual void onExitCell(int id);
    virtual void onNumbersSendCell(int id);

    void loadLayout(const KeyboardSignsHolder::Layout &layout, int mode);
    void log(const QString &line);
    void typingStepLetters();
    void typingStepNumbers();
    void erase(const QString &keyboardName);
    void send(const QString &lineFormat);
    void switchLayout(int mode);
    void addToNotes();
};
