#pragma once

// An X server of a test's own, for a program a test starts that must really render but whose
// screen no other test reads: such a test runs beside the tests that share the common display.
// Xvfb picks a free display number itself and names it once it accepts connections.

#include <QProcessEnvironment>
#include <QString>

#include <memory>

class ChildProcess;

class PrivateDisplay
{
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay &) = delete;
    PrivateDisplay &operator=(const PrivateDisplay &) = delete;

    // Starts the server at 1920 x 1080; false, with a warning, when it did not come up in time.
    bool start(int timeoutMs = 20000);
    // ":N", empty before a successful start.
    QString name() const { return m_name; }
    // The environment with DISPLAY set to this server, for the processes the test starts.
    QProcessEnvironment environment(const QProcessEnvironment &base = QProcessEnvironment::systemEnvironment()) const;

private:
    std::unique_ptr<ChildProcess> m_server;
    QString m_name;
};
