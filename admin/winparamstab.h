#pragma once

#include "basetab.h"

// Stand-in page until the page itself is built: what the settings window calls of it.
class WinParamsTab : public BaseTab
{
    Q_OBJECT
public:
    explicit WinParamsTab(QWidget *parent = nullptr);

    void updateLanguage();
};
