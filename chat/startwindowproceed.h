#pragma once

#include "mainwindowproceedabstract.h"

class ChatProceedHub;

// The first screen: the start cell opens the main menu, the alarm cell sends the alarm.
class StartWindowProceed : public MainWindowProceedAbstract
{
public:
    explicit StartWindowProceed(ChatProceedHub *hub);
    ~StartWindowProceed() override;

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

    void onBtnStartClick();
    void onBtnEmergencyClick();

    // Whether the system is ready for the user: logged in, the headset streaming (or EEG emulated),
    // the classifier authorised (or the web service emulated). A refusing gate writes one log line.
    // The memory game's start screen asks the same.
    static bool readyToStart(ChatProceedHub *hub);

private:
    ChatProceedHub *m_chatHub = nullptr;
};
