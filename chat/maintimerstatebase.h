#pragma once

#include <QObject>
#include <QString>

class MainWindowProceedAbstract;
class ProceedHub;

// One main-timer state of a screen controller. The controller builds it when its id is requested,
// ticks it every main tick and deletes it at the next switch; a state asks for another only by
// writing the id into the controller's m_requestedStateId.
class MainTimerStateBase : public QObject
{
    Q_OBJECT
public:
    explicit MainTimerStateBase(MainWindowProceedAbstract *proceed);

    virtual void onTimer() = 0;
    virtual void restartProceed();

    // The controller's hub, null when there is no controller or it has no hub.
    ProceedHub *hub() const;
    // Whole seconds since the state began, on the hub's monotonic clock: a wait of N lasts N seconds
    // whatever the time of day does.
    int elapsedSeconds() const;
    void requestState(int id);
    // The states' texts are translated in the controllers' context.
    static QString text(const char *source);

    MainWindowProceedAbstract *m_proceed = nullptr;
    // Milliseconds on the hub's monotonic clock when the state was built.
    qint64 m_startTime = 0;
};
