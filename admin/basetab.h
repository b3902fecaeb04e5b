#pragma once

#include <QWidget>

#include "programconfig.h"

class SettingsWindow;

// A page of the settings window: it shows part of the window's edited configuration and hands every
// change the operator makes to one operation of the window, which alone changes the configuration.
// While the page writes its own widgets (the fill guard) its widget slots call nothing.
class BaseTab : public QWidget
{
    Q_OBJECT
public:
    explicit BaseTab(QWidget *parent = nullptr);

    void setMainWin(SettingsWindow *window) { m_mainWin = window; }
    SettingsWindow *mainWin() const { return m_mainWin; }
    bool filling() const { return m_filling; }

public slots:
    virtual void configChanged(ProgramConfig &conf);
    virtual void updateColorScheme(WorkScheme schm, int schmNum);

protected:
    virtual void setConfig(ProgramConfig &conf);

    // Holds the fill guard for a scope; the value before it comes back at its end, so a fill
    // within a fill keeps the outer one guarded.
    class Filling
    {
    public:
        explicit Filling(BaseTab *tab) : m_tab(tab), m_before(tab->m_filling) { tab->m_filling = true; }
        ~Filling() { m_tab->m_filling = m_before; }
        Filling(const Filling &) = delete;
        Filling &operator=(const Filling &) = delete;

    private:
        BaseTab *m_tab;
        bool m_before;
    };

    SettingsWindow *m_mainWin = nullptr;
    bool m_filling = false;
};
