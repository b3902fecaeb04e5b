#pragma once
// The frame of a web-service harness: a server whose log-in answer is good and whose every other
// answer is the input, and a client logged in on it. The target defines fuzzWeb, the requests it makes.

#include "webanswer.h"

namespace webtarget {

inline webanswer::Current &answer()
{
    static webanswer::Current current;
    return current;
}

inline webanswer::Server &server()
{
    static auto *s = new webanswer::Server([](const QByteArray &, const QByteArray &path) {
        if (path.startsWith("/api/login/"))
            return webanswer::goodLogin();
        // Pictures are decoded by Qt's image readers, not by the client.
        if (path.startsWith("/avatar/") || !(path.startsWith("/api/") || path.startsWith("/core/") || path.startsWith("/classify")))
            return webanswer::Answer{404, {}};
        return answer().get();
    });
    return *s;
}

} // namespace webtarget

void fuzzWeb(WebService &client);

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static WebService *client = webanswer::client(webtarget::server(), false, true);
    webtarget::answer().set(data, size);
    fuzzWeb(*client);
    return 0;
}
