#pragma once

#include <QList>

#include "placeholderproceed.h"

class NewsWindowProceed : public PlaceholderProceed
{
public:
    NewsWindowProceed(ChatProceedHub *hub, QList<NewsFeedInfo> &newsFeeds);

    // The hub's list, shown page by page.
    QList<NewsFeedInfo> &m_newsFeeds;
};
