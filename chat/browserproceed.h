#pragma once

#include <QString>

#include "mainwindowproceedabstract.h"

class ChatProceedHub;

// The browser: a news item's page for its show time, then back to the feed by itself (the screen
// sends the cell id 999 when the time is up or the page fails).
class BrowserProceed : public MainWindowProceedAbstract
{
public:
    explicit BrowserProceed(ChatProceedHub *hub);
    ~BrowserProceed() override;

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

    void setUrlAndTime(QString url, int seconds);

    // Only an absolute http or https address with a host opens; anything else counts as no link.
    static bool isAllowedUrl(const QString &url);

    // The cell id the screen sends to leave.
    static constexpr int LEAVE_ID = 999;
    // A longer show time is taken as this many seconds.
    static constexpr int MAX_SHOW_TIME = 300;

    QString m_url;
    int m_showTime = 10;

private:
    ChatProceedHub *m_chatHub = nullptr;
};
