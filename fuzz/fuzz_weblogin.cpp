// Answers of the log-in family: the online check and the log-in of a client that is not logged in,
// and the user info of one that is.
#include "webanswer.h"

namespace {

webanswer::Current g_answer;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::atomic<bool> loginUnderTest{false};
    static auto *server = new webanswer::Server([](const QByteArray &, const QByteArray &path) {
        return path.startsWith("/api/login/") && !loginUnderTest ? webanswer::goodLogin() : g_answer.get();
    });
    static WebService *account = webanswer::client(*server, false, true);
    g_answer.set(data, size);
    {
        loginUnderTest = true;
        WebService *fresh = webanswer::client(*server, false, false);
        fresh->checkVerifying((server->address() + QStringLiteral("/api/check_online")).toUtf8());
        if (fresh->login(QStringLiteral("user"), QStringLiteral("secret")))
            fresh->getUserInfo();
        delete fresh;
        loginUnderTest = false;
    }
    account->getUserInfo();
    return 0;
}
