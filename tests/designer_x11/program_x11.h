// The program itself on the tests' X server: started on a scratch program folder laid out as an
// install lays it out, waited for until it takes input, clicked through XTest and photographed.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/golden.h"
#include "common/qt/rgba_image.h"
#include "common/scratch_folder.h"
#include "x_server.h"

namespace zx::test {

// The main window at start-up; the program centres it on the screen.
constexpr int kMainWidth = 790, kMainHeight = 585;
// Its title, whatever the project is called.
inline constexpr const char* kMainTitle = "^Ozvo Zentrix 1\\.0 - ";

// A picture of the main window for a golden: the export folder box shows the scratch folder's
// path, which differs from run to run, so the box is shown empty.
RgbaImage MainWindowPicture(const QImage& window);

struct ProgramOptions {
    // The build that answers its message boxes and file dialogs from a script in its
    // environment and logs its shell opens instead of opening anything (scripted/).
    bool scriptedMessageBoxes = false;
    std::vector<std::string> arguments;  // after --home
    std::vector<std::pair<std::string, std::string>> environment;
    int splashMilliseconds = 0;  // none: the tests of the splash ask for it
};

class ProgramX11 : public ::testing::Test {
  protected:
    explicit ProgramX11(const std::string& name) : folder_(name) {}
    void SetUp() override;
    void TearDown() override { stop(); }

    // Starts the program and returns at once.
    void launch(const ProgramOptions& options = {});
    // Whether the program has come through its first activation (its title then names the
    // project) and shows its window, drawn to the end: from then on a click reaches it.
    ::testing::AssertionResult waitUntilReady(int milliseconds = 90000);
    // Launches and waits until it is ready.
    void start(const ProgramOptions& options = {});
    // Starts the build that answers its message boxes with `answers` (ZX_MESSAGE_BOX_ANSWERS),
    // logging them to the file `log` of the scratch folder.
    void startAnswering(const std::string& answers, const std::string& log);
    void stop();
    // Whether the program ends by itself within `milliseconds`, and cleanly (status 0, which
    // the sanitizers' checks at exit are part of); it is reaped then.
    ::testing::AssertionResult waitUntilEnded(int milliseconds = 20000);

    // The main window where it stands at start-up.
    QImage window() const;
    // The main window once its fades are over: two pictures alike in a row (at most 10 s).
    QImage settledWindow() const;
    // The pointer where no window of the program stands: the screen's bottom right corner.
    bool movePointerAway() const {
        return moveTo(QPoint(screen_.width() - 1, screen_.height() - 1));
    }
    // The program's first window whose title matches `titlePattern`, as xdotool names it; ""
    // when there is none.
    std::string windowId(const std::string& titlePattern) const;
    std::string mainWindowId() const { return windowId(kMainTitle); }
    // Where the window's own area stands on the screen (inside the manager's frame).
    static std::optional<QRect> placeOf(const std::string& windowId);
    // Whether such a window is on the screen (mapped, not minimised).
    bool viewable(const std::string& titlePattern) const;

    static bool moveTo(QPoint onScreen);
    static bool click(QPoint onScreen);
    // In the main window's coordinates.
    bool clickInWindow(int x, int y) const { return click(origin_ + QPoint(x, y)); }

    ScratchFolder folder_;
    QSize screen_;
    QPoint origin_;  // the main window's top left corner at start-up
    pid_t pid_ = -1;
};

}  // namespace zx::test
