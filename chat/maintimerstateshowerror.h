#pragma once

#include "maintimerstatebase.h"

// State 3: an error text stays on screen until somebody else requests another state.
class MainTimerStateShowError : public MainTimerStateBase
{
    Q_OBJECT
public:
    MainTimerStateShowError(MainWindowProceedAbstract *proceed, const QString &text);
    void onTimer() override;

    QString m_text;
    bool m_shown = false;
};
