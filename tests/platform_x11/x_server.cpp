/*
 * Starts a private Xvfb display and an openbox window manager once for the whole run, as a gtest
 * global environment, then creates the QApplication on that display. Tests first ask
 * XToolsMissing, XServerUp and XServerProblem whether they may use it. Child processes are forked
 * by spawn and collected by reap. xdotool drives the real pointer either to completion or in the
 * background, while the test pumps Qt events with ProcessEventsUntil or Settle. Teardown runs in
 * reverse: window system, application, manager, server.
 */
#include "x_server.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/qt/window_system.h"

// A program whose windows are larger builds this file with a larger screen.
#ifndef ZX_XVFB_SCREEN
#define ZX_XVFB_SCREEN "640x480x24"
#endif

namespace zx::test {

namespace {

// Splits PATH on ':' and looks for an executable file in each non-empty directory; "/a::/b" checks
// /a and then /b. Without PATH it searches "/usr/bin:/bin".
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

// A child that runs `argv`, and dies with this process (a crashed test leaves no server).
int spawn(const std::vector<std::string>& argv, int keepFd = -1) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    // The parent returns here with the child's pid; a failed fork also returns here, with -1.
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent's pid is taken before the fork, so a parent that died before prctl took effect is
    // noticed here.
    if (getppid() != parent) _exit(127);
    // Closes inherited descriptors, keeping `keepFd` so that Xvfb can write its display number to
    // the pipe.
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd) close(fd);
    execvp(args[0], args.data());
    // Reached only when execvp fails.
    _exit(127);
}

// Waits for the child at most `milliseconds`; kills it when it takes longer. Its exit status,
// or -1 when it was killed.
int reap(int pid, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    int status = 0;
    // Polls every 5 ms. A child that ended through a signal also yields -1.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (deadline.hasExpired()) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        usleep(5000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class XServer : public testing::Environment {
  public:
    void SetUp() override {
        // Missing tools make tests skip. Any later failure leaves up_ false with a reason in
        // problem_, so tests fail on it instead.
        if (!onPath("Xvfb") || !onPath("xdotool") || !onPath("openbox") || !onPath("xwininfo")) {
            missing_ = true;
            problem_ =
                "Xvfb, xdotool, openbox or xwininfo is not installed (./dev test installs "
                "them)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            problem_ = "no pipe for the display number";
            return;
        }
        // With -displayfd, Xvfb picks a free display and writes its number and a newline to
        // fds[1].
        server_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                         ZX_XVFB_SCREEN, "-nolisten", "tcp", "-noreset"},
                        fds[1]);
        // The parent's write end is closed so that the read sees end of file if Xvfb dies without
        // writing.
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        QDeadlineTimer deadline(15000);
        // Reads in 100 ms polls until a newline arrives, end of file, or 15 s pass.
        while (!deadline.hasExpired() && number.find('\n') == std::string::npos) {
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[16];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, std::size_t(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            problem_ = "Xvfb did not report a display";
            return;
        }
        number.resize(number.find('\n'));
        // Set before openbox and QApplication start, so that both use the new display; "1\n" gives
        // ":1".
        setenv("DISPLAY", (":" + number).c_str(), 1);
        // Every desktop has a window manager, and it changes what a program sees: it activates
        // windows, places them and frames them. The tests see what a user sees, with the
        // manager's own defaults rather than whatever a user of this machine configured.
        manager_ = spawn({"env", "XDG_CONFIG_HOME=/nonexistent", "openbox", "--sm-disable"});
        if (!windowManagerUp()) {
            problem_ = "the window manager did not start on the test display";
            return;
        }
        // Forces Qt's X11 platform plugin, so the application opens the display named in DISPLAY.
        qputenv("QT_QPA_PLATFORM", "xcb");
        // argc_ and argv_ are members because QApplication needs its argc and argv to stay valid
        // while it exists.
        application_ = std::make_unique<QApplication>(argc_, argv_);
        up_ = true;
    }

    void TearDown() override {
        // The window system and the application go while the server still runs; the manager and
        // then the server get SIGTERM and up to 5 s each before being killed.
        zx::qt::UninstallQtWindowSystem();
        application_.reset();
        if (manager_ > 0) {
            kill(manager_, SIGTERM);
            reap(manager_, 5000);
        }
        if (server_ > 0) {
            kill(server_, SIGTERM);
            reap(server_, 5000);
        }
    }

    // Static so that the free functions below can read them without the environment object.
    static inline bool up_ = false;
    static inline bool missing_ = false;
    static inline std::string problem_;

  private:
    // The manager announces itself on the root window once it manages windows; xdotool asks for
    // what only such a manager answers.
    static bool windowManagerUp() {
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            if (Xdotool({"get_num_desktops"})) return true;
            usleep(50000);
        }
        return false;
    }

    int server_ = -1;
    int manager_ = -1;
    int argc_ = 1;
    // Eighteen characters plus the terminating null.
    char name_[19] = "platform_x11_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

// Registered during static initialisation, so gtest runs SetUp before the first test and TearDown
// after the last; gtest takes ownership of the object.
[[maybe_unused]] testing::Environment* const server =
    testing::AddGlobalTestEnvironment(new XServer);

}  // namespace

bool XServerUp() {
    return XServer::up_;
}

const std::string& XServerProblem() {
    return XServer::problem_;
}

bool XToolsMissing() {
    return XServer::missing_;
}

bool Xdotool(std::initializer_list<std::string> args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    // True only when xdotool exits with status 0 within 10 s.
    return reap(spawn(argv), 10000) == 0;
}

// The first element names the program. An empty command, a timeout, a crash or a non-zero exit all
// give nullopt.
std::optional<std::string> CommandOutput(std::initializer_list<std::string> command) {
    if (command.size() == 0) return std::nullopt;
    QProcess tool;
    QStringList arguments;
    for (const std::string& a : command)
        arguments << QString::fromStdString(a);
    const QString program = arguments.takeFirst();
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
        return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) return std::nullopt;
    return tool.readAllStandardOutput().toStdString();
}

BackgroundTool XdotoolInBackground(std::initializer_list<std::string> args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return BackgroundTool{spawn(argv)};
}

// Once the child has been collected, pid becomes -1, so later calls and the destructor do not wait
// for it again.
bool BackgroundTool::Finished() {
    if (pid <= 0) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == 0) return false;
    pid = -1;
    return true;
}

BackgroundTool::~BackgroundTool() {
    // Waits up to 10 s and kills the tool after that, so no child outlives the test.
    if (pid > 0) reap(pid, 10000);
}

bool ProcessEventsUntil(const std::function<bool()>& done, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    // `done` is checked before each round, so an already true condition returns at once. Each
    // round handles events for up to 20 ms, then sleeps 2 ms.
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        usleep(2000);
    }
    return true;
}

void Settle(int milliseconds) {
    // The condition is never true, so this always handles events for the full time.
    ProcessEventsUntil([] { return false; }, milliseconds);
}

QImage Screenshot() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Window 0 grabs the whole screen. A null image is returned when there is no screen.
    return screen ? screen->grabWindow(0).toImage() : QImage();
}

}  // namespace zx::test
