#include "browserproceed.h"

#include "chatproceedhub.h"

void BrowserProceed::setUrlAndTime(QString url, int seconds)
{
    m_url = url;
    m_showTime = seconds;
}

BrowserProceed::BrowserProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_BROWSER, 0, 0, 0, true)
{
}
