// Answers with the news feeds, a feed's news and the unread news counts.
#include "webtarget.h"

void fuzzWeb(WebService &client)
{
    QList<NewsFeedInfo> feeds;
    client.getNewsFeeds(feeds);
    QList<NewsMessage> news;
    client.getNews(3, news);
    QMap<quint64, quint64> unread;
    client.getUnreadNewsMessages(unread);
}
