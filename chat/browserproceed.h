#pragma once

#include <QString>

#include "placeholderproceed.h"

class BrowserProceed : public PlaceholderProceed
{
public:
    explicit BrowserProceed(ChatProceedHub *hub);

    void setUrlAndTime(QString url, int seconds);

    QString m_url;
    int m_showTime = 10;
};
