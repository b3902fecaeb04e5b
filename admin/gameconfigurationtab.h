#pragma once

#include "basetab.h"

// Stand-in page until the page itself is built: what the settings window calls of it.
class GameConfigurationTab : public BaseTab
{
    Q_OBJECT
public:
    explicit GameConfigurationTab(QWidget *parent = nullptr);

    void updateLanguage();
};
