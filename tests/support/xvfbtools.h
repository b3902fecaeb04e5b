#pragma once

// Tools for tests that look at and act on the X display a program runs on (Xvfb in tests):
// X command-line tools run with a time-out, window geometry, screenshots and clicks.

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

// Runs a tool to its end (at most timeoutMs; a tool still running then is killed, with a warning)
// and gives its standard output.
QString runTool(const QString &program, const QStringList &arguments, int timeoutMs = 5000);

// Geometry of the first top-level window with that title, as "WxH+X+Y"; empty when there is none.
QString windowGeometry(const QString &title);

// The id of the first window whose name matches the pattern (as xdotool reads it), asked again until
// there is one: a search can come back empty while other windows come and go. Empty after the time-out.
QString findWindow(const QString &namePattern, int timeoutMs = 5000);

// The whole screen as it is shown now; a null image when it could not be taken.
QImage screenshot();

// Moves the pointer to the screen point and clicks the left button there.
void clickAt(int x, int y);

// Polls (running the event loop) until the condition holds; false after the time-out.
bool waitFor(const std::function<bool()> &condition, int timeoutMs);
