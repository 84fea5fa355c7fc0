// The navigation page through the document and the HTML window's model, on the headless host:
// the page for a real canvas against the hand-written page, the files a run leaves, what is
// refused before anything is written, one message for failures, the preview in the program's
// Temp folder, the code box and the clipboard, the caption drag, and the page in a real browser.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "common/corpus.h"
#include "common/scratch_folder.h"
#include "controls/frame/nimbi_frame.h"
#include "designer/html/html_window_model.h"
#include "designer_fixture.h"
#include "platform/host/random.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/message_box.h"
#include "platform/shell/clipboard.h"
#include "platform/shell/common_dialogs.h"

namespace zx::designer::test {
namespace {

namespace fs = std::filesystem;

// The base names a page refers to, in the order of its anchors.
std::vector<std::string> BaseNames(const std::string& page) {
    std::vector<std::string> names;
    const std::regex name("<img name='(wb[0-9a-z]{5})'");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), name);
         it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

class HtmlTest : public DesignerTest {
  protected:
    HtmlTest() : scratch("html"), previous(shell::SetClipboardSource(clipboard)) {
        exportFolder = scratch.dir() / "Exports";
        fs::create_directories(exportFolder);
        panels.txtExportFolder.Show(exportFolder.string());
        panels.cboExportFormat.Show("PNG (*.png)");
        panels.chkTransparent.Show(1);
        panels.chkNormal.Show(1);
        panels.chkOver.Show(1);
        panels.chkDown.Show(1);
        kernel::SetProgramFolder(scratch.dir());
        StartUp();
    }
    ~HtmlTest() override {
        kernel::SetProgramFolder({});
        shell::SetClipboardSource(previous);
    }
    // Two 100-pixel buttons in a row with gap 1, with links, targets and hints.
    void TwoButtons() {
        AddButtons(2);
        document->WB(0).SetWebLink("index.html");
        document->WB(0).SetWebTarget("_self");
        document->WB(0).SetWebHint("Home");
        document->WB(1).SetWebLink("about.html");
        document->WB(1).SetWebTarget("_blank");
        document->WB(1).SetWebHint("About us");
        document->cmdHorizontal_Click();
    }

    zx::test::ScratchFolder scratch;
    fs::path exportFolder;
    std::shared_ptr<shell::MemoryClipboard> clipboard = std::make_shared<shell::MemoryClipboard>();
    std::shared_ptr<shell::ClipboardSource> previous;
    shell::ScriptedShell shell;
    kernel::ScriptedMessageBoxes messages;
};

TEST_F(HtmlTest, SeededPageForTwoButtonsIsTheHandWrittenOne) {
    TwoButtons();
    panels.cboExportFormat.Show("JPG (*.jpg)");
    host::Randomize(20261214);
    const html::PageRun run = document->HTMLExport("images/");
    ASSERT_TRUE(run.refusal.empty()) << run.refusal;
    EXPECT_EQ(run.failures, 0);
    EXPECT_EQ(run.text,
              zx::test::readText(zx::test::sourceDir() / "tests/golden/html_two_buttons.html"));
    EXPECT_EQ(State().HTMLText, run.text);
    // Every picture the page names was written, and nothing else.
    std::set<std::string> expected;
    for (const std::string& base : BaseNames(run.text))
        for (const char* state : {"_0.jpg", "_1.jpg", "_2.jpg"})
            expected.insert("images/" + base + state);
    expected.insert("images");
    EXPECT_EQ(zx::test::FilesIn(exportFolder), expected);
}

TEST_F(HtmlTest, GetCodeSavesThePageWithALineEndAndOpensItOnce) {
    TwoButtons();
    HtmlWindowModel window(*document);
    window.chkSaveHTML.SetValue(1);
    window.chkView.SetValue(1);
    window.txtHTMLFName.SetText("nav");  // no extension: used as it stands
    window.cmdGetCode_Click();
    const fs::path page = exportFolder / "nav";
    ASSERT_TRUE(fs::exists(page));
    EXPECT_EQ(zx::test::readText(page), window.txtCode.Text() + "\r\n");
    EXPECT_TRUE(window.txtCode.Text().ends_with("</html>"));
    EXPECT_EQ(shell.opened(), std::vector<std::string>{page.string()});
    EXPECT_TRUE(messages.requests().empty());
    EXPECT_EQ(State().htmlOptions.HTMLFName, "nav");

    // Not saved: the code box only, nothing written or opened.
    window.chkSaveHTML.SetValue(0);
    fs::remove(page);
    window.cmdGetCode_Click();
    EXPECT_FALSE(fs::exists(page));
    EXPECT_EQ(shell.opened().size(), 1u);
}

// The window as it first comes, its boxes untouched: the page is saved and shown.
TEST_F(HtmlTest, AFreshWindowSavesThePageAndOpensIt) {
    TwoButtons();
    HtmlWindowModel window(*document);
    EXPECT_EQ(window.chkSaveHTML.Value(), 1);
    EXPECT_EQ(window.chkView.Value(), 1);
    window.cmdGetCode_Click();
    const fs::path page = exportFolder / "navbar.html";
    ASSERT_TRUE(fs::exists(page));
    EXPECT_EQ(zx::test::readText(page), window.txtCode.Text() + "\r\n");
    EXPECT_EQ(shell.opened(), std::vector<std::string>{page.string()});
    EXPECT_TRUE(messages.requests().empty());
}

TEST_F(HtmlTest, BadNamesAndFoldersAreRefusedBeforeAnythingIsWritten) {
    TwoButtons();
    HtmlWindowModel window(*document);
    window.chkSaveHTML.SetValue(1);
    struct Case {
        const char* exportFolder;  // nullptr: the test's own
        const char* imgFolder;
        const char* pageName;
    };
    const Case cases[] = {
        {nullptr, "../outside", "navbar.html"},
        {nullptr, "/abs/images", "navbar.html"},
        {nullptr, "images", "../navbar.html"},
        {nullptr, "images", "sub/navbar.html"},
        {nullptr, "images", ""},
        {"", "images", "navbar.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.imgFolder << " " << c.pageName);
        panels.txtExportFolder.Show(c.exportFolder ? c.exportFolder : exportFolder.string());
        window.txtImgFolder.SetText(c.imgFolder);
        window.txtHTMLFName.SetText(c.pageName);
        const std::size_t before = messages.requests().size();
        window.cmdGetCode_Click();
        EXPECT_EQ(messages.requests().size(), before + 1);
        EXPECT_TRUE(window.txtCode.Text().empty());
    }
    EXPECT_TRUE(zx::test::FilesIn(scratch.dir()) == std::set<std::string>({"Exports"}));
    EXPECT_TRUE(shell.opened().empty());
}

// An export folder that is not there: the code box is filled all the same, nothing is written
// or made (not even the folder) and nothing opened, and one message says why, whether the page
// was to be saved or not.
TEST_F(HtmlTest, AMissingExportFolderStillGivesTheCodeAndSaysSoOnce) {
    TwoButtons();
    const fs::path missing = scratch.dir() / "Gone";
    panels.txtExportFolder.Show(missing.string());
    const html::PageRun run = document->HTMLExport("images/");
    EXPECT_TRUE(run.refusal.empty()) << run.refusal;
    EXPECT_EQ(run.missingFolder, missing.string());
    EXPECT_EQ(BaseNames(run.text).size(), 2u);
    EXPECT_TRUE(run.text.ends_with("</body></html>"));

    HtmlWindowModel window(*document);
    window.chkView.SetValue(1);
    for (const int save : {1, 0}) {
        SCOPED_TRACE(save);
        window.chkSaveHTML.SetValue(save);
        window.txtCode.SetText("");
        const std::size_t before = messages.requests().size();
        window.cmdGetCode_Click();
        EXPECT_EQ(BaseNames(window.txtCode.Text()).size(), 2u);
        ASSERT_EQ(messages.requests().size(), before + 1);
        const kernel::MessageBoxRequest said = messages.requests().back();
        EXPECT_EQ(said.caption, "HTML Code");
        EXPECT_NE(said.text.find("\"" + missing.string() + "\" does not exist"), std::string::npos)
            << said.text;
        EXPECT_EQ(said.text.find("and the page") != std::string::npos, save == 1) << said.text;
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(shell.opened().empty());
}

TEST_F(HtmlTest, EmptyImageFolderPutsThePicturesBesideThePage) {
    TwoButtons();
    const html::PageRun run = document->HTMLExport("");
    ASSERT_TRUE(run.refusal.empty());
    const std::vector<std::string> names = BaseNames(run.text);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(run.text.find("src='" + names[0] + "_0.png'"), std::string::npos);
    EXPECT_NE(run.text.find("var impath='';"), std::string::npos);
    EXPECT_TRUE(fs::exists(exportFolder / (names[1] + "_2.png")));
}

TEST_F(HtmlTest, APageThatCannotBeWrittenIsReportedOnceAndNotOpened) {
    TwoButtons();
    HtmlWindowModel window(*document);
    window.chkSaveHTML.SetValue(1);
    window.chkView.SetValue(1);
    fs::create_directories(exportFolder / "navbar.html");  // a folder where the page should go
    window.txtHTMLFName.SetText("navbar.html");
    window.cmdGetCode_Click();
    EXPECT_FALSE(window.txtCode.Text().empty());
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_NE(messages.requests()[0].text.find("could not be written"), std::string::npos);
    EXPECT_TRUE(shell.opened().empty());
}

TEST_F(HtmlTest, PicturesThatCannotBeSavedShowOneMessage) {
    TwoButtons();
    HtmlWindowModel window(*document);
    window.chkSaveHTML.SetValue(0);
    // A file where the image folder should be: every picture fails.
    std::ofstream(exportFolder / "images") << "x";
    window.txtImgFolder.SetText("images");
    window.cmdGetCode_Click();
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_NE(messages.requests()[0].text.find("6 button pictures"), std::string::npos);
}

TEST_F(HtmlTest, CodeBoxClickSelectsAllAndCopiesIt) {
    HtmlWindowModel window(*document);
    window.txtCode.SetText("<html>\r\nfirst</html>");
    window.txtCode.SetSelection(2, 1);
    window.txtCode_Click();
    EXPECT_EQ(window.txtCode.SelStart(), 0);
    EXPECT_EQ(window.txtCode.SelLength(), int(window.txtCode.Text().size()));
    const std::string text = window.txtCode.Text();
    EXPECT_EQ(clipboard->Data(shell::CF_TEXT),
              std::vector<std::uint8_t>(text.c_str(), text.c_str() + text.size() + 1));
    // Every click copies again, over whatever the clipboard held meanwhile.
    clipboard->Set(shell::CF_TEXT, {'x', 0});
    window.txtCode_Click();
    EXPECT_EQ(clipboard->Data(shell::CF_TEXT)->size(), text.size() + 1);
}

TEST_F(HtmlTest, PreviewEmptiesTempImagesWritesThePageAndOpensIt) {
    TwoButtons();
    const fs::path images = scratch.dir() / "Temp" / "images";
    fs::create_directories(images / "kept");
    std::ofstream(images / "wbold00_0.png") << "old";
    std::vector<std::string> banner;
    document->exportParts.lblBusy.Shown = [&] {
        banner.push_back(document->exportParts.lblBusy.Caption());
    };
    document->cmdPreview_Click();

    const fs::path page = scratch.dir() / "Temp" / "Preview.html";
    ASSERT_TRUE(fs::exists(page));
    const std::string text = zx::test::readText(page);
    EXPECT_TRUE(text.ends_with("</body></html>\r\n"));
    EXPECT_NE(text.find("var impath='images/';"), std::string::npos);
    EXPECT_FALSE(fs::exists(images / "wbold00_0.png"));
    EXPECT_TRUE(fs::is_directory(images / "kept"));
    EXPECT_EQ(zx::test::FilesIn(images).size(), 1u + 2 * 3);
    EXPECT_EQ(shell.opened(), std::vector<std::string>{page.string()});
    EXPECT_EQ(banner, (std::vector<std::string>{"Preparing...", "Exporting Button 1 of 2",
                                                "Exporting Button 2 of 2"}));
    EXPECT_EQ(document->exportParts.Gate().TimesBlocked(), 1);
    EXPECT_TRUE(messages.requests().empty());
}

TEST_F(HtmlTest, PreviewWithAFileWhereTempShouldBeOpensNothingAndSaysWhy) {
    std::ofstream(scratch.dir() / "Temp") << "not a folder";
    document->cmdPreview_Click();
    EXPECT_TRUE(shell.opened().empty());
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_NE(messages.requests()[0].text.find("Temp"), std::string::npos);
}

TEST_F(HtmlTest, WhileThePreviewRunsTheHtmlWindowsButtonsDoNothing) {
    TwoButtons();
    HtmlWindowModel window(*document);
    window.chkSaveHTML.SetValue(1);
    // Between two buttons the message loop runs; a click on "Export & Get Code" arriving
    // then does nothing.
    document->exportParts.lblBusy.Shown = [&] {
        if (document->exportParts.lblBusy.Caption() != "Exporting Button 2 of 2") return;
        EXPECT_TRUE(document->exportParts.Gate().Blocked());
        window.cmdGetCode_Click();
        EXPECT_TRUE(document->HTMLExport("images").text.empty());
    };
    document->cmdPreview_Click();
    EXPECT_TRUE(window.txtCode.Text().empty());
    EXPECT_FALSE(fs::exists(exportFolder / "navbar.html"));
    EXPECT_EQ(shell.opened().size(), 1u);  // the preview's own page only
}

TEST_F(HtmlTest, CaptionBandDragsTheWindowWithTheMovePointer) {
    controls::NimbiFrame& frame = host.Add<controls::NimbiFrame>("nfBack");
    host.Place(frame, 0, 0, 552, 400);
    frame.SetCaption("HTML Code");
    host.ScriptMoveLoop({host::POINT{300, 300}, host::POINT{320, 310}});
    DragByCaption(frame, host.Form().hWnd(), 1, 200, 8);
    EXPECT_EQ(host.MoveLoopsRun(), 1);
    EXPECT_EQ(frame.MousePointer(), 0);
    // Below the band, or with the right button: no move.
    DragByCaption(frame, host.Form().hWnd(), 1, 200, 200);
    DragByCaption(frame, host.Form().hWnd(), 2, 200, 8);
    EXPECT_EQ(host.MoveLoopsRun(), 1);
    EXPECT_EQ(frame.MousePointer(), 0);
}

// The exported page in the system's Chromium, driven by Playwright: normal pictures at first,
// over, down and normal again as the pointer events arrive at each image.
TEST_F(HtmlTest, PageSwapsItsPicturesInARealBrowser) {
    const fs::path script = zx::test::sourceDir() / "tests/browser/page_rollover.mjs";
    const fs::path driver = zx::test::sourceDir() / "tests/browser/node_modules/playwright-core";
    if (!fs::exists("/usr/bin/chromium"))
        GTEST_SKIP() << "no /usr/bin/chromium: ./dev test installs Debian's chromium";
    if (!fs::exists(driver))
        GTEST_SKIP() << "no playwright-core in tests/browser/node_modules: ./dev test runs npm ci "
                        "there (it needs the npm registry)";
    if (std::system("node --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no node";
    TwoButtons();
    panels.chkNormal.Show(1);
    panels.chkOver.Show(0);
    panels.chkDown.Show(1);  // N 0, O 0, D 2
    HtmlWindowModel window(*document);
    window.chkSaveHTML.SetValue(1);
    window.chkView.SetValue(0);
    window.cmdGetCode_Click();
    const fs::path page = exportFolder / "navbar.html";
    ASSERT_TRUE(fs::exists(page));
    const std::string command = "node '" + script.string() + "' '" + page.string() + "' 0 0 2";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
}  // namespace zx::designer::test
