/*
 * On Linux, a background thread waits on one socket and notes when data arrives and how many bytes
 * are queued, without reading them. The first watch() that gets its epoll set starts the thread,
 * later ones reuse it, and take() collects the notes. A mutex guards the descriptor, generation
 * and notes shared with the thread. Elsewhere watch() refuses and take() gives an empty list.
 */
#include "socketarrivalwatch.h"

#include <QDebug>

#include <chrono>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

// No watched socket can have this key, since its lower half would need descriptor -1.
constexpr quint64 STOP_KEY = ~quint64(0);
// Arrivals nobody takes (a stream not polled) are of no use beyond this many.
constexpr size_t KEPT_WAKES = 1024;

quint64 keyOf(quint32 generation, int descriptor)
{
    // Generation 3 with descriptor 7 gives 0x0000000300000007. The quint32 cast keeps a descriptor
    // of -1 from spreading ones over the generation half.
    return (quint64(generation) << 32) | quint32(descriptor);
}

} // namespace

qint64 SocketArrivalWatch::steadyUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

#ifdef Q_OS_LINUX

SocketArrivalWatch::SocketArrivalWatch() = default;

SocketArrivalWatch::~SocketArrivalWatch()
{
    if (m_thread.joinable()) {
        // An event counter far from its limit takes the write.
        const quint64 one = 1;
        if (::write(m_stop, &one, sizeof one) != sizeof one)
            qWarning() << "SocketArrivalWatch: cannot wake its thread:" << std::strerror(errno);
        // The thread still uses both descriptors, so they are closed only after it has ended.
        m_thread.join();
    }
    if (m_epoll >= 0)
        ::close(m_epoll);
    if (m_stop >= 0)
        ::close(m_stop);
}

bool SocketArrivalWatch::watch(qintptr descriptor)
{
    unwatch();
    if (descriptor < 0)
        return false;
    if (m_epoll < 0) {
        m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
        m_stop = ::eventfd(0, EFD_CLOEXEC);
        epoll_event stop{};
        stop.events = EPOLLIN;
        stop.data.u64 = STOP_KEY;
        if (m_epoll < 0 || m_stop < 0 || ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_stop, &stop) != 0) {
            qWarning() << "SocketArrivalWatch: no arrival times, the system refused a watch:" << std::strerror(errno);
            if (m_epoll >= 0)
                ::close(m_epoll);
            if (m_stop >= 0)
                ::close(m_stop);
            m_epoll = m_stop = -1;
            return false;
        }
        // Started only once the stop event is registered, so the destructor can always wake it.
        // Both descriptors then stay unchanged until the join, which lets run() wait without the
        // lock.
        m_thread = std::thread([this] { run(); });
    }
    // Held until m_descriptor is set: bytes already queued wake the thread at once, and its key
    // check would otherwise drop that wake.
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_generation;
    epoll_event event{};
    // Edge-triggered because the thread leaves the bytes unread; a level-triggered watch would
    // wake it again and again until someone read them.
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    event.data.u64 = keyOf(m_generation, int(descriptor));
    // A descriptor closed while watched leaves the set by itself; one still in it is taken over.
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, int(descriptor), &event) != 0
        && (errno != EEXIST || ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, int(descriptor), &event) != 0)) {
        qWarning() << "SocketArrivalWatch: no arrival times for this link:" << std::strerror(errno);
        return false;
    }
    m_descriptor = int(descriptor);
    return true;
}

void SocketArrivalWatch::unwatch()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_descriptor >= 0) {
        // Fails harmlessly when the descriptor is already closed.
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_descriptor, nullptr);
        m_descriptor = -1;
    }
    // An event the thread has already fetched but not handled now fails its key check, even if the
    // next socket gets the same descriptor number.
    ++m_generation;
    m_wakes.clear();
}

void SocketArrivalWatch::run()
{
    for (;;) {
        epoll_event events[4];
        const int n = ::epoll_wait(m_epoll, events, 4, -1);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            qWarning() << "SocketArrivalWatch: the wait failed, no more arrival times:" << std::strerror(errno);
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int i = 0; i < n; ++i) {
            if (events[i].data.u64 == STOP_KEY)
                return;
            if (events[i].data.u64 != keyOf(m_generation, m_descriptor))
                continue;
            // The time after the count: whatever was queued then had surely come by then.
            int queued = 0;
            const bool counted = ::ioctl(m_descriptor, FIONREAD, &queued) == 0;
            // A count of -1 means the queue size could not be read; the time still holds.
            m_wakes.push_back({steadyUs(), counted ? qint64(queued) : -1});
            if (m_wakes.size() > KEPT_WAKES)
                m_wakes.pop_front();
        }
    }
}

// Hands out each wake once, oldest first.
std::vector<SocketArrivalWatch::Wake> SocketArrivalWatch::take()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Wake> taken(m_wakes.begin(), m_wakes.end());
    m_wakes.clear();
    return taken;
}

#else

// Elsewhere the reading thread's own notice stands for the arrival.
SocketArrivalWatch::SocketArrivalWatch() = default;
SocketArrivalWatch::~SocketArrivalWatch() = default;
bool SocketArrivalWatch::watch(qintptr) { return false; }
void SocketArrivalWatch::unwatch() {}
std::vector<SocketArrivalWatch::Wake> SocketArrivalWatch::take() { return {}; }
void SocketArrivalWatch::run() {}

#endif
