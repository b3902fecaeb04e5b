#pragma once

#include "basetab.h"

// Stand-in page until the page itself is built: what the settings window calls of it.
class DialogParamsTab : public BaseTab
{
    Q_OBJECT
public:
    explicit DialogParamsTab(QWidget *parent = nullptr);

    void updateLanguage();
};
