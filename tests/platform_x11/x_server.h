// A private X server for the tests of what only a real window shows: Xvfb on a display number
// it picks itself, managed by a window manager (openbox) as a desktop is, a Qt application on
// it through the xcb platform, and XTest through xdotool to move the real pointer. Every wait
// has a deadline, so a broken server or tool fails a test instead of hanging it.
#pragma once

#include <QImage>
#include <QPoint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace zx::test {

// Whether the server and the Qt application are up; when not, why (for the test's message).
bool XServerUp();
const std::string& XServerProblem();
// True when the machine lacks Xvfb or xdotool altogether (not installed: the test skips).
bool XToolsMissing();

// Runs xdotool with the arguments and waits for it (at most 10 seconds); false when it failed.
bool Xdotool(std::initializer_list<std::string> args);
// Runs a command (xdotool, xwininfo...) and waits for it (at most 10 seconds); what it printed,
// or nothing when it failed.
std::optional<std::string> CommandOutput(std::initializer_list<std::string> command);
// Starts xdotool without waiting; Finished() tells when it is done.
struct BackgroundTool {
    int pid = -1;
    bool Finished();
    ~BackgroundTool();
};
BackgroundTool XdotoolInBackground(std::initializer_list<std::string> args);

// Processes Qt's events until `done` holds or `milliseconds` pass; returns `done()`.
bool ProcessEventsUntil(const std::function<bool()>& done, int milliseconds = 5000);
// Processes Qt's events for a while, so that what was drawn reaches the server.
void Settle(int milliseconds = 200);
// The whole screen as the server holds it.
QImage Screenshot();

}  // namespace zx::test
