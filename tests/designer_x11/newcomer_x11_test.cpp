// A newcomer's first session in the real program, clicked through XTest on the tests' X server:
// three more buttons with "+", a theme for all of them, an export in each format the format box
// lists, then the preview. The build that scripts its message boxes and logs what it hands to the
// shell shows whether anything went wrong along the way; the files on disk show what was made.
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/corpus.h"
#include "program_x11.h"

namespace zx::test {
namespace {

namespace fs = std::filesystem;

// In the main window: the "+" above the canvas; the canvas; a point of the canvas the busy banner
// covers while an export runs and no button covers; Export and Preview on the tool bar.
const QPoint kAddButton(12 + 15, 78 + 13);
constexpr int kCanvasLeft = 8, kCanvasTop = 108;
const QPoint kUnderBanner(264 + 150, 196 + 50);
const QPoint kExport(1 + 5 * 79 + 40, 30 + 20);
const QPoint kPreview(1 + 4 * 79 + 40, 30 + 20);
// "..." beside the export folder box: the export panel at (314, 472), the button at (276, 37) in
// it, 32 x 22.
const QPoint kChooseFolder(314 + 276 + 16, 472 + 37 + 11);
// The format box (the export panel at (314, 472), the box at (8, 77) in it, 118 x 21): its arrow,
// and its list, which opens below it one row of 14 pixels per item.
const QPoint kFormatArrow(314 + 8 + 118 - 8, 472 + 77 + 10);
constexpr int kFormatListLeft = 314 + 8, kFormatListTop = 472 + 77 + 21;
constexpr int kFormatRow = 14;
// The orange theme of the standard set in the theme strip.
const QPoint kOrangeTheme(638 + 8 + 50, 132 + 2 * 45 + 5 + 20);
constexpr int kButtonWidth = 100, kButtonHeight = 40;

std::set<std::string> NamesIn(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        names.insert(entry.path().filename().string());
    return names;
}

// A picture file read by Qt where it has a reader for the format its extension names, otherwise
// by ImageMagick. Qt is told the format: left to guess, its icon reader claims a TGA file, whose
// header starts with zeros as an icon's does.
QImage Decode(const fs::path& file) {
    const QByteArray format = QByteArray::fromStdString(file.extension().string().substr(1));
    if (QImageReader::supportedImageFormats().contains(format))
        return QImage(QString::fromStdString(file.string()), format.constData());
    // Rows as the file's origin says (ImageMagick leaves a bottom-up TGA as stored without it).
    const std::string command =
        "/usr/bin/convert '" + file.string() + "' -auto-orient png:- 2>/dev/null";
    QByteArray png;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[4096];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
            png.append(chunk, qsizetype(n));
        ::pclose(pipe);
    }
    return QImage::fromData(png, "PNG");
}

// How far `picture`, laid on white, is from `shown`: the largest difference of a channel, and
// how many pixels differ by more than `slack` in some channel.
struct Distance {
    int worst = 0;
    int beyond = 0;
};
Distance Compare(const QImage& picture, const QImage& shown, int slack) {
    Distance d;
    if (picture.size() != shown.size()) return {255, int(shown.width() * shown.height())};
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool corner =
                std::min(x, shown.width() - 1 - x) < 3 && std::min(y, shown.height() - 1 - y) < 3;
            if (corner) continue;
            const QColor p = picture.pixelColor(x, y), s = shown.pixelColor(x, y);
            const auto onWhite = [&](int c) {
                return (c * p.alpha() + 255 * (255 - p.alpha())) / 255;
            };
            const int diff = std::max({std::abs(onWhite(p.red()) - s.red()),
                                       std::abs(onWhite(p.green()) - s.green()),
                                       std::abs(onWhite(p.blue()) - s.blue())});
            d.worst = std::max(d.worst, diff);
            d.beyond += diff > slack;
        }
    return d;
}

bool IsOrange(const QColor& c) {
    return c.red() > 180 && c.green() < 160 && c.blue() < 120;
}

// The pictures one export run wrote: by base name, the state digits and extensions it has.
using Pictures = std::map<std::string, std::set<std::string>>;
Pictures Group(const std::set<std::string>& files, std::vector<std::string>* strangers) {
    static const std::regex name("(wb[0-9a-z]{5})_([0-9]+\\.[a-z]+)");
    Pictures pictures;
    for (const std::string& file : files) {
        std::smatch m;
        if (std::regex_match(file, m, name))
            pictures[m[1]].insert(m[2]);
        else
            strangers->push_back(file);
    }
    return pictures;
}

class Newcomer : public ProgramX11 {
  protected:
    Newcomer() : ProgramX11("newcomer") {}

    // The folder the newcomer chooses for the pictures, beside the program's own Exports.
    QImage shownButton_;
    fs::path exports() const { return folder_.dir() / "My Buttons"; }
    bool bannerGone() const { return window().pixelColor(kUnderBanner) == QColor(255, 255, 255); }
    // Below the main window, where the screen is bare until the format list opens over it.
    QColor belowWindow() const {
        return Screenshot().pixelColor(origin_ +
                                       QPoint(kFormatListLeft + 100, kMainHeight + 3 * kFormatRow));
    }

    // Picks the format box's item `row` with the pointer: the arrow opens the list, a click on the
    // row closes it.
    void pickFormat(int row) {
        const QColor bare = belowWindow();
        ASSERT_TRUE(clickInWindow(kFormatArrow.x(), kFormatArrow.y()));
        ASSERT_TRUE(ProcessEventsUntil([&] { return belowWindow() != bare; }, 5000))
            << "the format list did not open";
        ASSERT_TRUE(clickInWindow(kFormatListLeft + 30,
                                  kFormatListTop + row * kFormatRow + kFormatRow / 2));
        ASSERT_TRUE(ProcessEventsUntil([&] { return belowWindow() == bare; }, 5000))
            << "the format list did not close";
    }

    // Clicks Export and waits until `count` pictures more lie in the export folder and the busy
    // banner is gone; returns the new files.
    std::set<std::string> exportExpecting(std::size_t count) {
        const std::set<std::string> before = NamesIn(exports());
        std::set<std::string> added;
        EXPECT_TRUE(clickInWindow(kExport.x(), kExport.y()));
        const bool done = ProcessEventsUntil(
            [&] {
                Settle(100);
                added.clear();
                for (const std::string& name : NamesIn(exports()))
                    if (!before.count(name)) added.insert(name);
                return added.size() >= count && bannerGone();
            },
            20000);
        EXPECT_TRUE(done) << "the export made " << added.size() << " of " << count << " files";
        return added;
    }

    // Each picture decodes to a button's size. Laid on the canvas's white, the normal one is the
    // button as the canvas shows it, but for the corners the export cuts to the button's outline
    // (within JPEG's loss); over and down look different.
    void expectButtonPictures(const fs::path& dir, const Pictures& pictures) {
        for (const auto& [base, files] : pictures) {
            for (const std::string& file : files) {
                const QImage image = Decode(dir / (base + "_" + file));
                EXPECT_EQ(image.size(), QSize(kButtonWidth, kButtonHeight)) << base << "_" << file;
                if (image.isNull()) continue;
                const int slack = file.ends_with(".jpg") ? 4 : 0;
                const Distance d = Compare(image, shownButton_, slack);
                if (file.starts_with("0."))
                    EXPECT_EQ(d.beyond, 0) << base << "_" << file << ": worst " << d.worst;
                else
                    EXPECT_GT(d.beyond, kButtonWidth * kButtonHeight / 2) << base << "_" << file;
            }
        }
    }
};

TEST_F(Newcomer, AddsButtonsThemesThemExportsEveryFormatAndPreviewsWithoutAnError) {
    const fs::path boxes = folder_.dir() / "boxes.log";
    const fs::path shell = folder_.dir() / "shell.log";
    fs::create_directories(exports());
    ProgramOptions options;
    options.scriptedMessageBoxes = true;
    options.environment = {{"ZX_MESSAGE_BOX_LOG", boxes.string()},
                           {"ZX_SHELL_LOG", shell.string()},
                           {"ZX_FILE_DIALOG_ANSWERS", exports().string()}};
    ASSERT_NO_FATAL_FAILURE(start(options));

    // Three more buttons: the fourth stands right of the third, one pixel of gap between them.
    const QPoint inFourth(kCanvasLeft + 6 + 3 * (kButtonWidth + 1) + 12, kCanvasTop + 4 + 20);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(clickInWindow(kAddButton.x(), kAddButton.y()));
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return window().pixelColor(inFourth) != QColor(255, 255, 255); }, 5000))
        << "the canvas does not show a fourth button";

    // All of them (a click on the empty canvas), then the orange theme.
    ASSERT_TRUE(clickInWindow(kCanvasLeft + 500, kCanvasTop + 150));
    ASSERT_TRUE(clickInWindow(kOrangeTheme.x(), kOrangeTheme.y()));
    ASSERT_TRUE(ProcessEventsUntil([&] { return IsOrange(window().pixelColor(inFourth)); }, 5000))
        << "the fourth button did not take the theme";
    ASSERT_TRUE(movePointerAway());
    // The first button as the canvas shows it, what its exported normal pictures must show.
    shownButton_ =
        settledWindow().copy(QRect(kCanvasLeft + 6, kCanvasTop + 4, kButtonWidth, kButtonHeight));
    ASSERT_TRUE(IsOrange(shownButton_.pixelColor(12, kButtonHeight / 2)));

    // The pictures' folder, chosen with "...".
    ASSERT_TRUE(clickInWindow(kChooseFolder.x(), kChooseFolder.y()));
    // The chooser, logged with the folder it showed first: the system's choice.
    const std::string chooser = "dialog|Folder|Select a Folder to Export the Button Images|";
    std::string chooserShown;
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            chooserShown = readText(shell);
            return chooserShown.starts_with(chooser) && chooserShown.ends_with("\n") &&
                   chooserShown.find('\n') == chooserShown.size() - 1;
        },
        5000))
        << chooserShown;

    // Each format of the box in turn, then all of them at once: every run names the four buttons
    // anew and writes the three states of each.
    const char* extensions[] = {"bmp", "gif", "jpg", "png", "tga"};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(extensions[row]);
        ASSERT_NO_FATAL_FAILURE(pickFormat(row));
        std::vector<std::string> strangers;
        const Pictures pictures = Group(exportExpecting(4 * 3), &strangers);
        EXPECT_TRUE(strangers.empty()) << strangers.front();
        const std::string ext = extensions[row];
        EXPECT_EQ(pictures.size(), 4u);
        for (const auto& [base, files] : pictures)
            EXPECT_EQ(files, (std::set<std::string>{"0." + ext, "1." + ext, "2." + ext})) << base;
        expectButtonPictures(exports(), pictures);
    }
    {
        SCOPED_TRACE("All Formats");
        ASSERT_NO_FATAL_FAILURE(pickFormat(5));
        std::vector<std::string> strangers;
        const Pictures pictures = Group(exportExpecting(4 * 3 * 5), &strangers);
        EXPECT_TRUE(strangers.empty()) << strangers.front();
        EXPECT_EQ(pictures.size(), 4u);
        std::set<std::string> every;
        for (const char* ext : extensions)
            for (const char* state : {"0.", "1.", "2."})
                every.insert(state + std::string(ext));
        for (const auto& [base, files] : pictures)
            EXPECT_EQ(files, every) << base;
        expectButtonPictures(exports(), pictures);
    }
    EXPECT_EQ(NamesIn(exports()).size(), 5u * 12 + 60);
    EXPECT_TRUE(NamesIn(folder_.dir() / "Exports").empty());

    // The preview: its page and pictures in Temp, and the page handed to the shell once.
    const fs::path page = folder_.dir() / "Temp" / "Preview.html";
    ASSERT_TRUE(clickInWindow(kPreview.x(), kPreview.y()));
    ASSERT_TRUE(ProcessEventsUntil([&] { return readText(shell) != chooserShown; }, 20000))
        << "nothing was handed to the shell";
    // A second open would follow at once: a moment to let it show.
    Settle(300);
    EXPECT_EQ(readText(shell), chooserShown + "open|" + page.string() + "\n");
    ASSERT_TRUE(fs::exists(page));
    const std::string html = readText(page);
    std::vector<std::string> strangers;
    // "All Formats" shows the page's pictures as JPEG.
    const Pictures shown = Group(NamesIn(page.parent_path() / "images"), &strangers);
    EXPECT_TRUE(strangers.empty()) << strangers.front();
    EXPECT_EQ(shown.size(), 4u);
    for (const auto& [base, files] : shown) {
        EXPECT_EQ(files, (std::set<std::string>{"0.jpg", "1.jpg", "2.jpg"})) << base;
        EXPECT_NE(html.find("images/" + base + "_0.jpg"), std::string::npos) << base;
    }
    expectButtonPictures(page.parent_path() / "images", shown);

    // Nothing along the way needed a message box.
    EXPECT_EQ(readText(boxes), "");
}

}  // namespace
}  // namespace zx::test
