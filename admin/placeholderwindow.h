#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

#include "adminhub.h"
#include "adminwindow.h"

class QLabel;
class QPushButton;

// Stands in for a child window whose own one is not built yet: its name, and the buttons through
// which that window leaves for the others, so the program can be walked through end to end.
class PlaceholderWindow : public AdminWindow
{
    Q_OBJECT
public:
    explicit PlaceholderWindow(AdminHub::WindowType type, QWidget *parent = nullptr);

    AdminHub::WindowType type() const { return m_type; }
    void updateLanguage() override;

private:
    void addButton(const char *text, std::function<void()> action);

    AdminHub::WindowType m_type;
    QLabel *m_title = nullptr;
    QList<QPair<QPushButton *, const char *>> m_buttons;
};
