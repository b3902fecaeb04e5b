#pragma once

#include <QList>

#include "mainwindowproceedabstract.h"
#include "newsfeedwindowpage.h"

class ChatProceedHub;

// The news-feed list: the hub's feeds page by page with their unread counters, on the contacts
// screen's document; choosing a feed with news opens it.
class NewsWindowProceed : public MainWindowProceedAbstract
{
public:
    NewsWindowProceed(ChatProceedHub *hub, QList<NewsFeedInfo> &newsFeeds);
    ~NewsWindowProceed() override;

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

    void updatePages();
    void drawPage(int page);
    virtual void onNewMessage(qint64 feedId, int count);

    // The fixed picture of the feeds 2 to 5, the news picture for any other.
    static QString feedPicture(qint64 feedId);

    QList<NewsFeedWindowPage> m_pages;
    int m_currentPage = 0;
    // The hub's list, shown page by page.
    QList<NewsFeedInfo> &m_newsFeeds;

private:
    ChatProceedHub *m_chatHub = nullptr;
};
