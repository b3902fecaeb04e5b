#pragma once

#include <QString>

#include "placeholderproceed.h"

class CustomWindowProceed : public PlaceholderProceed
{
public:
    explicit CustomWindowProceed(ChatProceedHub *hub);

    // The custom screen to show next, relative to "CustomScreens", and the user's own default one.
    static QString m_XmlConfigFileName;
    static QString DEFAULT_USER_CUSTOM_SCREEN_NAME;
};
