// The common dialogs and shell open as the designer asks for them: the request each wrapper
// builds from its NUL-separated filter, and the answers coming back unchanged.
#include "designer/services/common_dialog.h"

#include <gtest/gtest.h>

#include "platform/shell/common_dialogs.h"

namespace zx::designer {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// ScriptedShell hands out the given answers in order, one per dialog, and records each request for
// checking afterwards.
TEST(CommonDialog, EachDialogAsksWithItsTitleFilterAndFolder) {
    shell::ScriptedShell shell({"/p/menu.zxp", "/p/menu", "/exports"});
    // The last argument is the owner window's handle, recorded as `owner`.
    EXPECT_EQ(OpenFileDialog("Select a File to Open", kProjectFilter, "/p", 7), "/p/menu.zxp");
    // A typed name comes back as typed: no extension is added.
    EXPECT_EQ(SaveFileDialog("Save Projects As..", kProjectFilter, "", 7), "/p/menu");
    // BrowseForFolder takes the owner first and has no filter.
    EXPECT_EQ(BrowseForFolder(7, "Select a Folder to Export the Button Images"), "/exports");

    const auto asked = shell.dialogs();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].kind, shell::FileDialogKind::Open);
    EXPECT_EQ(asked[0].title, "Select a File to Open");
    EXPECT_EQ(asked[0].initialDir, "/p");
    EXPECT_EQ(asked[0].owner, kernel::HWND(7));
    // The NUL-separated filter arrives as pairs of a description and its pattern.
    EXPECT_EQ(asked[0].filters,
              (Pairs{{"Zentrix Project Files (*.zxp)", "*.zxp"}, {"All Files (*.*)", "*.*"}}));
    EXPECT_EQ(asked[1].kind, shell::FileDialogKind::Save);
    EXPECT_EQ(asked[1].initialDir, "");
    EXPECT_EQ(asked[2].kind, shell::FileDialogKind::Folder);
    // A folder dialog carries no filters.
    EXPECT_TRUE(asked[2].filters.empty());
}

TEST(CommonDialog, ImageFiltersListTheirPatterns) {
    shell::ScriptedShell shell;
    // The icon filter adds ICO and CUR to the three image types the texture filter accepts.
    OpenFileDialog("Select an Icon Image to Open", kIconFilter, "/icons", 0);
    OpenFileDialog("Select a Texture Image to Open", kTextureFilter, "/textures", 0);
    const auto asked = shell.dialogs();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].filters, (Pairs{{"Image Files (*.JPG,*.GIF,*.BMP,*.PNG,*.ICO,*.CUR)",
                                        "*.jpg;*.gif;*.bmp;*.png;*.ico;*.cur"},
                                       {"All Files (*.*)", "*.*"}}));
    EXPECT_EQ(asked[1].filters, (Pairs{{"Image Files (*.JPG,*.GIF,*.BMP)", "*.jpg;*.gif;*.bmp"},
                                       {"All Files (*.*)", "*.*"}}));
}

TEST(CommonDialog, CancelAndNoHandlerGiveAnEmptyTextAndLongPathsPassWhole) {
    // No ScriptedShell exists yet at this point, so there is no handler, and the result is empty.
    EXPECT_EQ(OpenFileDialog("t", kProjectFilter, "", 0), "");  // nothing installed
    const std::string deep = "/" + std::string(600, 'd') + "/menu.zxp";
    // An empty scripted answer is a cancel and comes back empty. The 600-character path is
    // returned whole.
    shell::ScriptedShell shell({"", deep});
    EXPECT_EQ(SaveFileDialog("t", kProjectFilter, "", 0), "");
    EXPECT_EQ(OpenFileDialog("t", kProjectFilter, "", 0), deep);
}

TEST(CommonDialog, ShellOpenIsRecordedOnce) {
    // No shell is installed yet, so this call leaves no record; `opened` lists only the two calls
    // made afterwards.
    ShellOpen("/nowhere/page.html");  // nothing installed: nothing happens
    shell::ScriptedShell shell;
    ShellOpen("/tmp/Preview.html");
    ShellOpen("https://example.org/");
    EXPECT_EQ(shell.opened(),
              (std::vector<std::string>{"/tmp/Preview.html", "https://example.org/"}));
}

}  // namespace
}  // namespace zx::designer
