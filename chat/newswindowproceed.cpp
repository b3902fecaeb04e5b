#include "newswindowproceed.h"

#include "chatproceedhub.h"

NewsWindowProceed::NewsWindowProceed(ChatProceedHub *hub, QList<NewsFeedInfo> &newsFeeds)
    : PlaceholderProceed(hub, PROCEED_ID_NEWS, 0, 3, 6, true)
    , m_newsFeeds(newsFeeds)
{
}

void NewsWindowProceed::onNewMessage(qint64, qint64) {}
