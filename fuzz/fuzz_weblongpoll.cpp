// Answers of the two long-polling channels, taken by the client's own loops on the thread pool. Each
// input is handed once to each channel; the input is done when both channels have asked again, which
// they do only after handling the answer.
#include "webanswer.h"

namespace {

constexpr int HOLD_MS = 2000;
constexpr int WAIT_MS = 10000;

class Channels
{
public:
    void offer(const uint8_t *data, size_t size)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_input.set(data, size);
        ++m_generation;
        m_changed.notify_all();
        // Both loops have come back for more after taking this input.
        if (!m_changed.wait_for(lock, std::chrono::milliseconds(WAIT_MS), [this] {
                return m_served[0] == m_generation && m_back[0] && m_served[1] == m_generation && m_back[1];
            }))
            std::abort();
    }

    // On a server thread: the next answer of channel 0 (own) or 1 (opened chats).
    webanswer::Answer next(int channel)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (m_served[channel] == m_generation) {
            m_back[channel] = true;
            m_changed.notify_all();
            // Nothing new: held as the service holds it, then an answer without news.
            if (!m_changed.wait_for(lock, std::chrono::milliseconds(HOLD_MS),
                                    [&] { return m_served[channel] != m_generation; }))
                return webanswer::Answer{200, "{}"};
        }
        m_served[channel] = m_generation;
        m_back[channel] = false;
        return m_input.get();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    webanswer::Current m_input;
    quint64 m_generation = 0;
    quint64 m_served[2] = {0, 0};
    bool m_back[2] = {true, true};
};

Channels g_channels;
WebService *g_client = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static auto *server = new webanswer::Server([](const QByteArray &, const QByteArray &path) {
        if (path.startsWith("/api/login/"))
            return webanswer::goodLogin();
        if (path.startsWith("/sub/message_channelopen"))
            return g_channels.next(1);
        if (path.startsWith("/sub/message_channel"))
            return g_channels.next(0);
        return webanswer::Answer{404, {}};
    });
    if (!g_client) {
        g_client = webanswer::client(*server, true, true);
        // The loops are stopped before the program's statics go.
        std::atexit([] {
            g_client->deinit(true);
            delete g_client;
        });
    }
    g_channels.offer(data, size);
    return 0;
}
