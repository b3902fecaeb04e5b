#pragma once

#include "mainwindowproceedabstract.h"

class ChatProceedHub;

// The main menu: chat, the quick requests (drink, eat, toilet), tired, news, the memory game and the
// user's custom screen.
class MainWindowProceed : public MainWindowProceedAbstract
{
public:
    explicit MainWindowProceed(ChatProceedHub *hub);
    ~MainWindowProceed() override;

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

    void onBtnSChatClick();
    void onBtnDrinkClick();
    void onBtnEatClick();
    void onBtnWcClick();
    void onBtnAdd1Click();
    void onBtnAdd2Click();
    void OnButtonMemoryClick();
    void OnButtonCustomScreenClick();

private:
    // A quick request: its text as information, the request to the server.
    void quickRequest(int action, const QString &text);

    ChatProceedHub *m_chatHub = nullptr;
};
