#pragma once

#include "maintimerstatebase.h"

// State 7: an information text for m_Timer whole seconds, then the pause before flashing.
class MainTimerStateShowInfoMessage : public MainTimerStateBase
{
    Q_OBJECT
public:
    MainTimerStateShowInfoMessage(MainWindowProceedAbstract *proceed, const QString &text);
    void onTimer() override;

    static int m_Timer;

    QString m_text;
};
