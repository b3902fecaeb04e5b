#pragma once

#include <QtGlobal>

#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// Notes, on a thread of its own, when bytes reach a socket that another thread reads. The thread
// that reads the headset's socket also draws the screen and may notice new bytes tens of
// milliseconds late; the EEG clock needs when they came. Nothing is read here: the descriptor is
// only waited on (edge-triggered, so each arrival wakes once) and asked how much is queued.
class SocketArrivalWatch
{
public:
    struct Wake
    {
        qint64 steadyUs = 0;    // monotonic time by which these bytes had come
        qint64 queuedBytes = 0; // bytes waiting in the system then, beyond those read; -1: not known
    };

    SocketArrivalWatch();
    ~SocketArrivalWatch();
    SocketArrivalWatch(const SocketArrivalWatch &) = delete;
    SocketArrivalWatch &operator=(const SocketArrivalWatch &) = delete;

    // Watches this descriptor from now on, the previous one no longer; false (nothing watched) when
    // the system refuses it, and the caller goes on without arrival times.
    bool watch(qintptr descriptor);
    // Called before or after the descriptor is closed: either is safe.
    void unwatch();
    // The arrivals noted since the last call, oldest first.
    std::vector<Wake> take();

    static qint64 steadyUs();

private:
    void run();

    int m_epoll = -1;
    int m_stop = -1; // an event descriptor that ends the thread
    std::thread m_thread;
    std::mutex m_mutex;
    int m_descriptor = -1;
    quint32 m_generation = 0; // tells a wake of the watched descriptor from one of an earlier
    std::deque<Wake> m_wakes;
};
