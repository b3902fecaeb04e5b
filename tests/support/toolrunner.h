#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Helpers of the tests that drive a real program on the X display: command-line tools (xdotool,
// xwininfo) run with a bound wait, and polling for a condition with a time-out.

// Runs the tool, waits at most timeoutMs for it to end and returns its standard output.
QString runTool(const QString &program, const QStringList &arguments, int timeoutMs = 5000);

// Polls the condition every 50 ms, processing events in between; false when it is still not met
// after timeoutMs.
bool waitFor(const std::function<bool()> &condition, int timeoutMs);
