#pragma once

#include "basetab.h"

// Stand-in page until the page itself is built: what the settings window calls of it.
class FlashPicTab : public BaseTab
{
    Q_OBJECT
public:
    explicit FlashPicTab(QWidget *parent = nullptr);

    void updateLanguage();
};
