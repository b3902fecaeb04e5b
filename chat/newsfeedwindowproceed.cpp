#include "newsfeedwindowproceed.h"

#include "chatproceedhub.h"

NewsFeedWindowProceed::NewsFeedWindowProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_NEWS_FEED, 6, 3, 3, true)
{
}
