// The navigation page as text: the hand-written page for two buttons, the state digits, the
// escaping of what the user typed, and the checks of the image folder and the page name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/corpus.h"
#include "designer/html/html_page.h"
#include "designer/html/page_export.h"

namespace zx::designer::html {
namespace {

// Reads the golden file whole and in binary, so its line endings arrive byte for byte. A file that
// cannot be opened gives an empty string rather than an error.
std::string GoldenText(const std::string& name) {
    std::ifstream in(test::sourceDir() / "tests" / "golden" / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HtmlPage, TwoButtonsInARowMatchTheHandWrittenPage) {
    // Fields in order: link, target, hint, base name, left, top. The second button sits at left
    // 101, so the two are side by side on the same top.
    const std::vector<PageButton> buttons = {
        {"index.html", "_self", "Home", "wbhka2d", 0, 0},
        {"about.html", "_blank", "About us", "wb3qo1i", 101, 0},
    };
    // With all three boxes ticked, the state digits are "012" and every state picture is written.
    const std::string page = BuildPage(buttons, "images/", "jpg", DigitsFor(1, 1, 1));
    const std::string golden = GoldenText("html_two_buttons.html");
    // An empty golden means the file was not found; stopping here keeps that from being reported
    // as a page mismatch.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(page, golden);
    // The text itself ends without a line break; the saved file adds one.
    EXPECT_TRUE(page.ends_with("</script></body></html>"));
}

TEST(HtmlPage, StateDigitsFollowTheTicksOfTheThreeBoxes) {
    struct Row {
        int n, o, d;
        const char* digits;   // N, O, D
        const char* written;  // normal, over, down
    };
    // An unticked state borrows another state's picture. For example, 0,0,1 writes only the down
    // picture and shows "222" everywhere, and 1,0,1 gives "002" because over falls back to
    // normal's 0. With no box ticked, the normal picture is still written.
    const Row rows[] = {
        {0, 0, 0, "000", "100"}, {0, 0, 1, "222", "001"}, {0, 1, 0, "111", "010"},
        {0, 1, 1, "212", "011"}, {1, 0, 0, "000", "100"}, {1, 0, 1, "002", "101"},
        {1, 1, 0, "010", "110"}, {1, 1, 1, "012", "111"},
    };
    for (const Row& r : rows) {
        const StateDigits d = DigitsFor(r.n, r.o, r.d);
        SCOPED_TRACE(testing::Message() << r.n << r.o << r.d);
        EXPECT_EQ(d.N + d.O + d.D, r.digits);
        const std::string written = std::string(d.writeNormal ? "1" : "0") +
                                    (d.writeOver ? "1" : "0") + (d.writeDown ? "1" : "0");
        EXPECT_EQ(written, r.written);
    }
    // A box value other than 0 or 1 matches no row: no digits, nothing written.
    const StateDigits odd = DigitsFor(1, 2, 0);
    EXPECT_EQ(odd.N + odd.O + odd.D, "");
    EXPECT_FALSE(odd.writeNormal || odd.writeOver || odd.writeDown);
}

TEST(HtmlPage, WhatTheUserTypedCannotEndAnAttributeOrOpenATag) {
    // The link, target and hint hold quotes, an ampersand and angle brackets, and the left offset
    // is negative, to check escaping and signed positions together.
    const PageButton b{"it's.html?a=1&b=\"2\"", "_top'", "a < b > c", "wbabcde", -3, 7};
    const std::string line = AnchorLine(b, "images/", "png", "0");
    // A single quote becomes &#39;, & becomes &amp; and a double quote becomes &quot;, so the
    // single-quoted attribute cannot be closed early.
    EXPECT_NE(line.find("href='it&#39;s.html?a=1&amp;b=&quot;2&quot;'"), std::string::npos);
    EXPECT_NE(line.find("target='_top&#39;'"), std::string::npos);
    EXPECT_NE(line.find("alt='a &lt; b &gt; c'"), std::string::npos);
    // Position is written as top then left, with the negative value left as it is.
    EXPECT_NE(line.find("top:7; left:-3;"), std::string::npos);
    EXPECT_EQ(EscapeHtml("plain text"), "plain text");
}

TEST(HtmlPage, FormatCodeOfThePagePictures) {
    // TGA and "All Formats" map to JPG, while the unrecognised "xyz" and "pn" come back
    // upper-cased as they stand.
    const std::pair<const char*, const char*> cases[] = {
        {"JPG (*.jpg)", "JPG"}, {"PNG (*.png)", "PNG"}, {"GIF (*.gif)", "GIF"},
        {"BMP (*.bmp)", "BMP"}, {"TGA (*.tga)", "JPG"}, {"All Formats", "JPG"},
        {"xyz", "XYZ"},         {"pn", "PN"},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(PageFormatCode(text), code) << text;
}

TEST(HtmlPage, ImageFolderIsNormalisedOrRefused) {
    struct Case {
        const char* in;
        const char* disk;
        const char* page;
    };
    // Backslashes become slashes, and "." and doubled separators are dropped. The disk form has no
    // trailing slash; the page form has one and percent-escapes space, # and '. An empty folder
    // stays empty in both forms.
    const Case ok[] = {
        {"images/", "images", "images/"},
        {"images", "images", "images/"},
        {"images\\", "images", "images/"},
        {"img\\btn", "img/btn", "img/btn/"},
        {"img//./btn/", "img/btn", "img/btn/"},
        {"", "", ""},
        {"my pics#1", "my pics#1", "my%20pics%231/"},
        {"it's", "it's", "it%27s/"},
    };
    for (const Case& c : ok) {
        std::string why;
        const auto folder = NormaliseImageFolder(c.in, &why);
        ASSERT_TRUE(folder) << c.in << ": " << why;
        EXPECT_EQ(folder->disk, c.disk) << c.in;
        EXPECT_EQ(folder->page, c.page) << c.in;
    }
    // Refused inputs: parent steps, absolute paths, drive letters with or without a separator, and
    // a tab character.
    for (const char* bad : {"../images", "images/../..", "a\\..\\b", "/tmp/images", "\\images",
                            "C:\\images", "c:images", "img\tx"}) {
        std::string why;
        EXPECT_FALSE(NormaliseImageFolder(bad, &why)) << bad;
        // Every refusal must say why, so the caller has a message to show.
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST(HtmlPage, PageNameMustBeAPlainFileName) {
    // A leading dot is accepted and the extension is optional.
    for (const char* good : {"navbar.html", "navbar", "my page.htm", ".hidden.html"}) {
        std::string why;
        EXPECT_TRUE(IsPlainFileName(good, &why)) << good << ": " << why;
    }
    // Refused names: empty and dot-only names, any separator, a drive prefix, and a line break.
    for (const char* bad : {"", ".", "..", "sub/navbar.html", "..\\navbar.html", "/etc/passwd",
                            "C:navbar.html", "nav\nbar"}) {
        std::string why;
        EXPECT_FALSE(IsPlainFileName(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

// A run through the hooks: the order of the steps for each button, one base name per button
// for all its states, and the failures counted.
TEST(PageExport, EachButtonIsFrozenNamedWrittenAndUnfrozenInTurn) {
    std::vector<std::string> log;
    PageJob job;
    job.buttonCount = 2;
    job.diskFolder = "/x/images";
    job.pageFolder = "images/";
    job.formatCode = "PNG";
    // Only over and down are written, so each button is saved in states 1 and 2 and never in state
    // 0.
    job.digits = DigitsFor(0, 1, 1);
    int drawn = 0;
    PageHooks hooks;
    // The base name comes back empty here; the run takes it from drawName instead.
    hooks.button = [](int i) { return PageButton{"l", "t", "h", "", i * 101, 0}; };
    hooks.freeze = [&](int i, bool f) {
        log.push_back((f ? "freeze " : "thaw ") + std::to_string(i));
    };
    hooks.drawName = [&](const std::filesystem::path& folder, std::set<std::string>& used) {
        EXPECT_EQ(folder, std::filesystem::path("/x/images"));
        // The used set grows by one per button, not per state, which proves that one name serves
        // all of a button's pictures.
        EXPECT_EQ(int(used.size()), drawn);
        return "wbname" + std::to_string(drawn++);
    };
    hooks.exportState = [&](int i, int state, std::string_view fmt, const std::string& folder,
                            const std::string& base) {
        log.push_back("save " + std::to_string(i) + " " + std::to_string(state) + " " +
                      std::string(fmt) + " " + base);
        EXPECT_EQ(folder, "/x/images");
        // Only button 1's down picture fails. The run keeps going, still thaws that button, and
        // counts one failure.
        return i == 1 && state == 2 ? 1 : 0;
    };
    const PageRun run = RunPageExport(job, hooks);
    const std::vector<std::string> expected = {
        "freeze 0", "save 0 1 PNG wbname0", "save 0 2 PNG wbname0", "thaw 0",
        "freeze 1", "save 1 1 PNG wbname1", "save 1 2 PNG wbname1", "thaw 1"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(run.failures, 1);
    EXPECT_EQ(run.lastBaseName, "wbname1");
    // Picture sources are the page folder, then base name, "_", the state and the lower-cased
    // format code.
    EXPECT_NE(run.text.find("src='images/wbname1_2.png'"), std::string::npos);
    EXPECT_NE(run.text.find("var imtype='png';"), std::string::npos);
}

TEST(PageExport, NoButtonGivesHeadAndTailOnly) {
    PageJob job;
    job.pageFolder = "images/";
    job.formatCode = "JPG";
    job.digits = DigitsFor(1, 1, 1);
    // Default hooks and button count give exactly the head and the tail, with the tail's picture
    // type taken from JPG as "jpg".
    const PageRun run = RunPageExport(job, PageHooks{});
    EXPECT_EQ(run.text, PageHead() + PageTail("images/", "jpg", job.digits));
    EXPECT_EQ(run.failures, 0);
}

}  // namespace
}  // namespace zx::designer::html
