#pragma once

#include <QWidget>

// Stand-in page until the designer is built: what the settings window calls of it. It is no
// BaseTab: it reads the hub's saved configuration, not the window's edited one.
class CustomScreenDesignerTab : public QWidget
{
    Q_OBJECT
public:
    explicit CustomScreenDesignerTab(QWidget *parent = nullptr);

    // Reloads the preview with the hub's current scheme.
    void UpdateScreenScheme();
    void updateLanguage();
};
