// The main window's chrome on Qt's offscreen platform: the stored looks of its push buttons,
// maximise and restore by the button and the title bar, the work area, the window icons, the
// layout of a small window, the splash, and the help window with its pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QScreen>
#include <QTextBrowser>
#include <filesystem>

#include "button/controls/nimbi_click.h"
#include "common/scratch_folder.h"
#include "designer/layout/work_area.h"
#include "designer/window/click_looks.h"
#include "designer/window/form1.h"
#include "designer/window/help_window.h"
#include "designer/window/splash.h"
#include "designer/window/window_icons.h"
#include "platform/host/windows.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/resources.h"
#include "platform/picture/picture.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {
namespace {

// Assumes the widget is a qt::ControlWidget whose control is a button::NimbiClick; both casts are
// static, so no check is made and any other widget gives undefined behaviour.
button::NimbiClick& ClickOf(QWidget* widget) {
    return *static_cast<button::NimbiClick*>(static_cast<qt::ControlWidget*>(widget)->GetControl());
}

// The event's button is always the left one, and `held` is the button state after the event, so a
// release passes Qt::NoButton. sendEvent delivers it synchronously, so the widget's handlers have
// run before this returns.
void Press(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The default point (5, 5) lies inside even the smallest window buttons.
void Click(QWidget* target, QPoint at = QPoint(5, 5)) {
    Press(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    Press(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// Follows the order Qt delivers for a real double click: a full press and release, then the
// double-click event in place of the second press, then its release.
void DoubleClick(QWidget* target, QPoint at = QPoint(200, 10)) {
    Click(target, at);
    Press(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    Press(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// A 1024 x 768 desktop with a task bar of 30 pixels along its bottom.
WorkArea TestWorkArea() {
    // The work area's bottom is the bar's top, 738, giving {0, 0, 1024, 738}, which the maximise
    // test expects as the maximised geometry.
    return WorkAreaFrom(WorkArea{0, 0, 1024, 768}, WorkArea{0, 738, 1024, 768});
}

TEST(WorkArea, TheTaskBarComesOffTheEdgeItStandsAt) {
    const WorkArea desktop{0, 0, 1024, 768};
    struct Case {
        const char* what;
        std::optional<WorkArea> bar;
        WorkArea expected;
    };
    // A bar along one edge cuts that edge back to its inner side: at the top, 40 becomes the new
    // top; on the right, 964 becomes the new right. The overhanging bottom bar is cut at its top,
    // 736. A bar touching no edge, no bar at all, or one covering the whole desktop leaves the
    // desktop unchanged.
    for (const Case& c : {
             Case{"bottom", WorkArea{0, 738, 1024, 768}, WorkArea{0, 0, 1024, 738}},
             Case{"bottom, overhanging", WorkArea{-2, 736, 1026, 770}, WorkArea{0, 0, 1024, 736}},
             Case{"top", WorkArea{0, 0, 1024, 40}, WorkArea{0, 40, 1024, 768}},
             Case{"left", WorkArea{0, 0, 60, 768}, WorkArea{60, 0, 1024, 768}},
             Case{"right", WorkArea{964, 0, 1024, 768}, WorkArea{0, 0, 964, 768}},
             Case{"none", std::nullopt, desktop},
             Case{"floating in the middle", WorkArea{100, 100, 300, 130}, desktop},
             Case{"covering everything", WorkArea{0, 0, 1024, 768}, desktop},
         })
        EXPECT_EQ(WorkAreaFrom(desktop, c.bar), c.expected) << c.what;
    // Never less than empty.
    EXPECT_EQ(WorkAreaFrom(WorkArea{10, 10, 5, 5}, std::nullopt), (WorkArea{10, 10, 10, 10}));
}

TEST(Chrome, PushButtonsLoadTheirStoredLooks) {
    Form1 form;
    struct Case {
        const char* name;
        const char* caption;
        std::int32_t styleNormal;
        std::int32_t normal1;
        const char* toolTip;
    };
    // Each row names a control the form must have; only the title bar uses style 7, and only the
    // close button has its own normal colour.
    for (const Case& c : {
             Case{"ncTopBar", "Untitled.zxp", 7, 0xD7D1CA, ""},
             Case{"ncToolBar", "", 11, 0x855431, ""},
             Case{"cmdSaveAs", "Save As..", 11, 0x855431, "Save Project As"},
             Case{"cmdHTML", "HTML Code", 11, 0x855431, "HTML Code"},
             Case{"cmdMin", "", 11, 0x855431, "Minimize"},
             Case{"cmdMax", "", 11, 0x855431, "Maximize"},
             Case{"cmdExit", "", 11, 0x1C1C88, "Close"},
             Case{"cmdAdd", "", 11, 0x855431, "Add Button"},
             Case{"cmdRight", "", 11, 0x855431, ""},
             Case{"cmdShape(5)", "", 11, 0x855431, "Camfer Box"},
         }) {
        button::NimbiClick& b = ClickOf(form.Control(c.name));
        EXPECT_EQ(b.Caption(), c.caption) << c.name;
        EXPECT_EQ(b.ButtonStyleNormal(), c.styleNormal) << c.name;
        EXPECT_EQ(b.ButtonColorNormal1(), c.normal1) << c.name;
        EXPECT_EQ(b.Extender().ToolTipText(), c.toolTip) << c.name;
    }
    // The title bar must accept double clicks, which the maximise test uses to toggle the window
    // state.
    button::NimbiClick& bar = ClickOf(form.Control("ncTopBar"));
    EXPECT_TRUE(bar.DoubleClickEnable());
    EXPECT_FALSE(bar.Fade());
    EXPECT_FALSE(ClickOf(form.Control("ncToolBar")).Enabled());
    // The window buttons show their 40 x 30 glyphs, the close glyph smaller.
    for (const char* name : {"cmdMin", "cmdMax", "cmdExit", "cmdUndo", "cmdVertical"}) {
        button::NimbiClick& b = ClickOf(form.Control(name));
        // ASSERT, not EXPECT, because the next lines dereference the icon.
        ASSERT_TRUE(b.ButtonIcon()) << name;
        // The picture stores its size in himetric units, so the expected pixel sizes are converted
        // the same way before comparing.
        EXPECT_EQ(b.ButtonIcon()->Width(), picture::PixelsToHimetric(40)) << name;
        EXPECT_EQ(b.ButtonIcon()->Height(), picture::PixelsToHimetric(30)) << name;
        EXPECT_TRUE(b.ButtonIconShow()) << name;
    }
    EXPECT_EQ(ClickOf(form.Control("cmdExit")).ButtonIconSize(), 50);
    EXPECT_EQ(ClickOf(form.Control("cmdMax")).ButtonIconSize(), 60);
    // The shape samples keep the shapes they hand on.
    EXPECT_EQ(ClickOf(form.Control("cmdShape(7)")).ButtonShape(), 2);
}

TEST(Chrome, MaximiseAndRestoreTwiceByButtonAndTitleBar) {
    Form1 form;
    // Set before show, so that maximising uses the test's 1024 x 768 desktop with its bar instead
    // of the offscreen screen.
    form.SetWorkAreaSource(TestWorkArea);
    form.show();
    const QSize start = form.size();
    // Centring uses the whole screen's geometry, not the work area, so the expected restore
    // position is the screen's centre minus half the starting size.
    const QRect screen = form.screen()->geometry();
    const QPoint centred(screen.left() + (screen.width() - start.width()) / 2,
                         screen.top() + (screen.height() - start.height()) / 2);
    // Dragged elsewhere before: restoring still centres it.
    form.move(centred + QPoint(37, -21));
    // Round 0 maximises with the button and restores with the title bar; round 1 does the reverse,
    // so each path is checked in both directions and after a previous toggle.
    for (int round = 0; round < 2; ++round) {
        // The button, then a double click on the title bar.
        if (round == 0)
            Click(form.Control("cmdMax"));
        else
            DoubleClick(form.Control("ncTopBar"));
        EXPECT_TRUE(form.document().State().IsMaximised);
        // The maximised geometry is exactly the work area from TestWorkArea.
        EXPECT_EQ(form.geometry(), QRect(0, 0, 1024, 738)) << round;
        // The maximised layout: the window buttons follow the width.
        EXPECT_EQ(form.Control("cmdExit")->geometry(), QRect(994, 3, 29, 23));
        EXPECT_EQ(form.Control("nfPanelTheme")->geometry(), QRect(817, 108, 151, 511));
        if (round == 0)
            DoubleClick(form.Control("ncTopBar"));
        else
            Click(form.Control("cmdMax"));
        EXPECT_FALSE(form.document().State().IsMaximised);
        // Restoring gives back the starting size and the centred position, not the dragged one.
        EXPECT_EQ(form.size(), start) << round;
        EXPECT_EQ(form.pos(), centred) << round;
        EXPECT_EQ(form.Control("nfPanelTheme")->geometry(), QRect(630, 74, 151, 395));
    }
    // The maximise button keeps its glyph and tool tip in both states.
    EXPECT_EQ(ClickOf(form.Control("cmdMax")).Extender().ToolTipText(), "Maximize");
}

TEST(Chrome, ASmallWindowLaysOutWithoutNegativeSizes) {
    Form1 form;
    // The work area equals the window size, so maximising does not change the window's size at 600
    // x 250.
    form.SetWorkAreaSource([] { return WorkArea{0, 0, 600, 250}; });
    form.resize(600, 250);
    for (const bool maximised : {false, true}) {
        if (maximised) Click(form.Control("cmdMax"));
        EXPECT_EQ(form.size(), QSize(600, 250));
        // Every hosted control's window agrees with its widget: no place was refused.
        for (QWidget* child : form.findChildren<QWidget*>()) {
            const auto* hosted = dynamic_cast<const qt::ControlWidget*>(child);
            if (!hosted) continue;
            host::RECT r;
            // ASSERT because `r` would be uninitialised if the call failed.
            ASSERT_TRUE(host::GetWindowRect(hosted->Site().hWnd(), &r));
            EXPECT_GE(r.right - r.left, 0);
            EXPECT_GE(r.bottom - r.top, 0);
            EXPECT_EQ(QSize(r.right - r.left, r.bottom - r.top), hosted->size())
                << hosted->Site().Extender().Name() << (maximised ? " maximised" : "");
        }
    }
    // The layout's result for this window is a height of 0 rather than a negative height.
    EXPECT_EQ(form.Control("picBack")->height(), 0);
    EXPECT_EQ(form.Control("cmdExit")->geometry(), QRect(570, 3, 29, 23));
}

TEST(Chrome, WindowsGetTheProgramIconAndNoneWithoutIt) {
    Form1 form;
    const QIcon icon = form.windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(QSize(32, 32)).isNull());
    // The icon's middle is the chosen (orange) button.
    const QImage large = icon.pixmap(QSize(48, 48)).toImage();
    ASSERT_EQ(large.size(), QSize(48, 48));
    EXPECT_GT(large.pixelColor(20, 24).red(), 180);
    EXPECT_EQ(large.pixelColor(0, 0).alpha(), 0);

    // Without the resource the windows get no icon of their own.
    const auto bytes = kernel::FindResourceBytes("ICON", "AAA");
    ASSERT_TRUE(bytes);
    kernel::UnregisterResource("ICON", "AAA");
    QWidget other;
    SetWindowIcons(&other, "AAA", true);
    // Either result means the widget has no icon of its own: it falls back to the application's
    // icon, or it has none.
    EXPECT_TRUE(other.windowIcon().cacheKey() == QApplication::windowIcon().cacheKey() ||
                other.windowIcon().isNull());
    // Reached even when the EXPECT above fails, since EXPECT does not abort the test.
    kernel::RegisterResource("ICON", "AAA", *bytes);
}

TEST(Chrome, TheSplashClosesItselfAndReturns) {
    EXPECT_EQ(SplashDuration(), 3000);
    // A duration of 0 lets ShowSplash return at once. The default is restored at the end because
    // the setting is global.
    SetSplashDuration(0);
    QWidget owner;
    ShowSplash(&owner);  // returns: the splash closed itself after its fade
    // No modal widget is left behind after the splash closes.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    SetSplashDuration(3000);
}

// Writes a stub page for each entry in HelpWindow::kPageFiles under Help/ in a scratch folder,
// whose heading is the page's own file name, so a test can tell which page the browser shows. The
// fixture then points the program folder there.
class HelpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The current program folder is saved before it changes, so TearDown can restore it for
        // the tests that follow.
        previous_ = kernel::ProgramFolder();
        for (const char* page : HelpWindow::kPageFiles)
            folder_.put(std::string("Help/") + page,
                        std::string("<html><body><h1>") + page + "</h1></body></html>");
        kernel::SetProgramFolder(folder_.dir());
    }
    void TearDown() override { kernel::SetProgramFolder(previous_); }

    test::ScratchFolder folder_{"chrome_help"};
    std::filesystem::path previous_;
};

TEST_F(HelpTest, HelpOpensOnTheIntroductionAndASecondClickKeepsThePage) {
    Form1 form;
    form.show();
    // The help window does not exist until the first click on the help button.
    EXPECT_EQ(form.Help(), nullptr);
    Click(form.Control("cmdHelp"));
    HelpWindow* help = form.Help();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Help");
    EXPECT_EQ(help->CurrentPage(), (folder_.dir() / "Help" / "introduction.html").string());
    EXPECT_TRUE(help->Browser().toPlainText().contains("introduction.html"));
    EXPECT_FALSE(help->windowIcon().isNull());

    // In these tests, navigation button 7 opens exportsettings.html. The point (70, 22) lies
    // inside the 140 x 45 button.
    Click(help->NavigationButton(7), QPoint(70, 22));
    EXPECT_EQ(help->CurrentPage(), (folder_.dir() / "Help" / "exportsettings.html").string());
    EXPECT_TRUE(help->Browser().toPlainText().contains("exportsettings.html"));

    // Help again: the same window, still on the export page.
    Click(form.Control("cmdHelp"));
    // A second click reuses the existing window rather than making a new one, and the page stays
    // as it was.
    EXPECT_EQ(form.Help(), help);
    EXPECT_EQ(help->CurrentPage(), (folder_.dir() / "Help" / "exportsettings.html").string());

    // Closed, it goes; the next click makes a new one on the introduction.
    help->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.Help(), nullptr);
    Click(form.Control("cmdHelp"));
    ASSERT_TRUE(form.Help());
    EXPECT_EQ(form.Help()->CurrentPage(), (folder_.dir() / "Help" / "introduction.html").string());
}

TEST_F(HelpTest, WideningWidensOnlyTheBrowserAndAMissingPageIsReportedInIt) {
    HelpWindow help;
    help.show();
    // The default size is 775 x 558. The column keeps a fixed width of 160 pixels and the browser
    // takes the rest: 775 − 160 = 615, and after resizing, 975 − 160 = 815.
    EXPECT_EQ(help.size(), QSize(775, 558));
    EXPECT_EQ(help.Column()->geometry(), QRect(0, 0, 160, 558));
    EXPECT_EQ(help.Browser().geometry(), QRect(160, 0, 615, 558));
    // The buttons are spaced 48 pixels apart from y = 16, so button 9 starts at 16 + 432 = 448.
    // Each is 45 high, leaving 3 pixels between buttons.
    EXPECT_EQ(help.NavigationButton(9)->geometry(), QRect(8, 16 + 48 * 9, 140, 45));
    help.resize(975, 600);
    EXPECT_EQ(help.Column()->geometry(), QRect(0, 0, 160, 600));
    EXPECT_EQ(help.Browser().geometry(), QRect(160, 0, 815, 600));
    // Narrower than the column: the browser has no width, not a negative one.
    help.resize(100, 300);
    EXPECT_EQ(help.Browser().width(), 0);
    EXPECT_EQ(help.Column()->width(), 160);

    // With license.html gone, navigating to button 9 shows the error text in the browser instead
    // of the page.
    std::filesystem::remove(folder_.dir() / "Help" / "license.html");
    help.Navigate(9);
    EXPECT_TRUE(help.Browser().toPlainText().contains("cannot be displayed"));
    // CurrentPage still names license.html, so the current page is set even when its file is
    // missing, and an index with no button leaves it unchanged.
    help.Navigate(10);  // no such button: nothing changes
    EXPECT_EQ(help.CurrentPage(), (folder_.dir() / "Help" / "license.html").string());
}

}  // namespace
}  // namespace zx::designer
