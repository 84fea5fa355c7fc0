/*
 * Runs the program under test as a child process on the tests' X server and watches it through
 * screenshots, xdotool and xwininfo. SetUp measures the screen, works out where the centred main
 * window stands and lays out the scratch folder; launch forks and execs the chosen build;
 * waitUntilReady polls for the title and then the canvas before any click is sent. The field pid_
 * is shared by launch, stop, waitUntilEnded and the window queries: -1 means no child, and launch
 * refuses to start a second one. clickInWindow offsets window coordinates by origin_, which SetUp
 * computes once.
 */
#include "program_x11.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QPainter>
#include <filesystem>

namespace zx::test {

namespace fs = std::filesystem;

// Works on an RGB32 copy, so the white fill lands as opaque pixels and the caller's image is left
// as it was.
RgbaImage MainWindowPicture(const QImage& window) {
    QImage shown = window.convertToFormat(QImage::Format_RGB32);
    // Inside the box's one-pixel frame: the export panel at (314, 472), the box at (8, 38) in it.
    QPainter(&shown).fillRect(QRect(314 + 8 + 1, 472 + 38 + 1, 264 - 2, 20 - 2), Qt::white);
    return ToRgba(shown);
}

void ProgramX11::SetUp() {
    if (XToolsMissing()) GTEST_SKIP() << XServerProblem();
    ASSERT_TRUE(XServerUp()) << XServerProblem();
    const QImage screen = Screenshot();
    ASSERT_FALSE(screen.isNull());
    screen_ = screen.size();
    // Integer halves of the spare room: on a 1024 x 768 screen the window's corner is ((1024 -
    // 790) / 2, (768 - 585) / 2) = (117, 91).
    origin_ = QPoint((screen_.width() - kMainWidth) / 2, (screen_.height() - kMainHeight) / 2);
    // What the build lays out beside the executable: the shipped data and the empty folders.
    fs::copy(fs::path(ZX_SOURCE_DIR) / "data", folder_.dir(), fs::copy_options::recursive);
    // The tests expect Exports to stay empty and the preview to be written into Temp.
    for (const char* empty : {"Exports", "Projects", "Temp"})
        fs::create_directories(folder_.dir() / empty);
    // Where an earlier test left it, the pointer would light up a button.
    ASSERT_TRUE(movePointerAway());
}

// argv and the pointers into its strings are built before fork, so the child only sets its
// environment and execs; the pointers stay valid because the child never leaves this frame.
void ProgramX11::launch(const ProgramOptions& options) {
    ASSERT_EQ(pid_, -1) << "the program is running already";
    const std::string program = options.scriptedMessageBoxes ? ZX_SCRIPTED_PROGRAM : ZX_PROGRAM;
    std::vector<std::string> argv{program, "--home", folder_.dir().string()};
    argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    const std::string splash = std::to_string(options.splashMilliseconds);
    // Taken before fork: should the test die before prctl takes effect, the child is reparented,
    // getppid differs and the child leaves at once.
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // Dies with the test, so a crashed test leaves no window behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        setenv("ZENTRIX_SPLASH_MS", splash.c_str(), 1);
        for (const auto& [name, value] : options.environment)
            setenv(name.c_str(), value.c_str(), 1);
        execv(args[0], args.data());
        // execv returns only on failure; _exit skips the test process's exit handlers, which the
        // child must not run.
        _exit(127);
    }
    // A failed fork leaves pid_ at -1, so stop and a later launch treat it as no child.
    ASSERT_GT(pid_, 0);
}

::testing::AssertionResult ProgramX11::waitUntilReady(int milliseconds) {
    const bool titled = ProcessEventsUntil(
        [&] {
            // Spaces out the xdotool searches; the title appears only after the program's first
            // activation.
            Settle(100);
            return !mainWindowId().empty();
        },
        milliseconds);
    if (!titled) return ::testing::AssertionFailure() << "the program did not finish starting";
    // Its window on the screen: the canvas's white where the window stands.
    if (!ProcessEventsUntil([&] { return window().pixelColor(300, 250) == QColor(255, 255, 255); },
                            10000))
        return ::testing::AssertionFailure() << "the main window did not appear";
    // Drawn to the end: on a loaded machine the panels and the strip may still be painting.
    settledWindow();
    return ::testing::AssertionSuccess();
}

// launch's ASSERT returns only from launch, so without this check start would wait the full
// timeout for a program that never started.
void ProgramX11::start(const ProgramOptions& options) {
    launch(options);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntilReady());
}

// Sets only the message-box variables, so file dialogs and shell opens are left to the scripted
// build's own behaviour.
void ProgramX11::startAnswering(const std::string& answers, const std::string& log) {
    ProgramOptions options;
    options.scriptedMessageBoxes = true;
    options.environment = {{"ZX_MESSAGE_BOX_ANSWERS", answers},
                           {"ZX_MESSAGE_BOX_LOG", folder_.path(log)}};
    start(options);
}

// SIGKILL gives the program no chance to clean up, which leaves its autosave behind for the next
// start; reaping prevents a zombie, and resetting pid_ lets launch run again.
void ProgramX11::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

::testing::AssertionResult ProgramX11::waitUntilEnded(int milliseconds) {
    if (pid_ <= 0) return ::testing::AssertionFailure() << "the program is not running";
    int status = 0;
    // WNOHANG keeps the poll from blocking; status is read only once the child has been reaped.
    if (!ProcessEventsUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, milliseconds))
        return ::testing::AssertionFailure() << "the program did not end";
    pid_ = -1;
    // Death by a signal fails too, since WIFEXITED is then false.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "the program ended with status " << status;
    return ::testing::AssertionSuccess();
}

// A fixed rectangle at the start-up place: should the window move, this shows whatever stands
// there instead.
QImage ProgramX11::window() const {
    return Screenshot().copy(QRect(origin_, QSize(kMainWidth, kMainHeight)));
}

// Compares screenshots taken 300 ms apart until two match; on timeout the result of
// ProcessEventsUntil is ignored and the last picture taken is returned anyway.
QImage ProgramX11::settledWindow() const {
    QImage shown = window();
    ProcessEventsUntil(
        [&] {
            Settle(300);
            const QImage now = window();
            const bool settled = now == shown;
            shown = now;
            return settled;
        },
        10000);
    return shown;
}

std::string ProgramX11::windowId(const std::string& titlePattern) const {
    const std::optional<std::string> ids = CommandOutput(
        {"xdotool", "search", "--all", "--pid", std::to_string(pid_), "--name", titlePattern});
    // Only the first id xdotool prints; a failed search gives "".
    return ids ? ids->substr(0, ids->find('\n')) : std::string();
}

std::optional<QRect> ProgramX11::placeOf(const std::string& windowId) {
    if (windowId.empty()) return std::nullopt;
    // xwininfo, as xdotool adds the manager's frame offset once too often.
    const std::optional<std::string> info = CommandOutput({"xwininfo", "-id", windowId});
    if (!info) return std::nullopt;
    // Reads the number that follows a label's first occurrence; atoi skips the spaces after the
    // colon.
    auto value = [&](const std::string& label) -> std::optional<int> {
        const std::size_t at = info->find(label);
        if (at == std::string::npos) return std::nullopt;
        return std::atoi(info->c_str() + at + label.size());
    };
    const auto x = value("Absolute upper-left X:"), y = value("Absolute upper-left Y:"),
               w = value("Width:"), h = value("Height:");
    // Any label missing means no place rather than a partial rectangle.
    if (!x || !y || !w || !h) return std::nullopt;
    return QRect(*x, *y, *w, *h);
}

bool ProgramX11::viewable(const std::string& titlePattern) const {
    // --all: the program's window and the title both (xdotool's default takes either).
    return CommandOutput({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                          std::to_string(pid_), "--name", titlePattern})
        .has_value();
}

bool ProgramX11::moveTo(QPoint p) {
    return Xdotool({"mousemove", std::to_string(p.x()), std::to_string(p.y())});
}

bool ProgramX11::click(QPoint p) {
    // The click is sent only if the pointer got there, since && short-circuits.
    return moveTo(p) && Xdotool({"click", "1"});
}

}  // namespace zx::test
