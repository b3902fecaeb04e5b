#pragma once

#include <QList>

#include "placeholderproceed.h"

class NewsWindowProceed : public PlaceholderProceed
{
public:
    NewsWindowProceed(ChatProceedHub *hub, QList<NewsFeedInfo> &newsFeeds);

    // The hub's list, shown page by page.
    QList<NewsFeedInfo> &m_newsFeeds;

    // What the hub tells the news-feeds screen, shown or not: feed feedId has count unread items.
    virtual void onNewMessage(qint64 feedId, qint64 count);
};
