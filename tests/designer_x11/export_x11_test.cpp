// The image export in the real program under its window manager: the designed button, whose
// white caption stands on the white canvas, exported as PNG with Transparent ticked (as it
// starts). The files, read with libpng, keep the caption's white opaque, clear the canvas around
// the button, and laid on the canvas are the button as the canvas shows it.
#include <QColor>
#include <QImage>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/png_io.h"
#include "program_x11.h"

namespace zx::test {
namespace {

namespace fs = std::filesystem;

// In the main window: the canvas at (8, 108), the first button at (6, 4) in it, 100 x 40; the
// format box (the export panel at (314, 472), the box at (8, 77) in it, 118 x 21) with its arrow
// at the right end; Export on the tool bar.
constexpr int kButtonLeft = 8 + 6, kButtonTop = 108 + 4, kButtonWidth = 100, kButtonHeight = 40;
const QRect kFormatBox(314 + 8, 472 + 77, 118, 21);
const QPoint kFormatArrow(kFormatBox.right() - 8, kFormatBox.center().y());
const QPoint kExport(1 + 5 * 79 + 40, 30 + 20);

class ExportX11 : public ProgramX11 {
  protected:
    ExportX11() : ProgramX11("export_x11") {}

    // The state pictures the export wrote into the program folder's Exports, by state digit.
    std::vector<std::string> exported() const {
        static const std::regex name("wb[0-9a-z]{5}_[012]\\.png");
        std::vector<std::string> files(3);
        for (const auto& entry : fs::directory_iterator(folder_.dir() / "Exports")) {
            const std::string file = entry.path().filename().string();
            if (std::regex_match(file, name)) files[std::size_t(file[8] - '0')] = entry.path();
        }
        return files;
    }
};

bool White(const QColor& c) {
    return c == QColor(255, 255, 255);
}

TEST_F(ExportX11, APngOfTheWhiteCaptionKeepsItOpaqueAndClearsOnlyTheCanvasAroundTheButton) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(movePointerAway());
    const QImage shown =
        settledWindow().copy(QRect(kButtonLeft, kButtonTop, kButtonWidth, kButtonHeight));
    // The caption's white on the canvas: white pixels well inside the button, away from the
    // corners the outline cuts.
    const auto inner = [](int x, int y) { return x >= 10 && x < 90 && y >= 6 && y < 34; };
    std::vector<QPoint> caption;
    for (int y = 0; y < kButtonHeight; ++y)
        for (int x = 0; x < kButtonWidth; ++x)
            if (inner(x, y) && White(shown.pixelColor(x, y))) caption.emplace_back(x, y);
    ASSERT_GE(caption.size(), 10u) << "the designed button shows no white caption";
    ASSERT_TRUE(White(shown.pixelColor(0, 0))) << "the canvas shows at the cut corner";

    // PNG from the format box's list, then Export. The list opens below the box, past the
    // window's bottom, with its first entry, BMP, marked: the marked row's height steps to the
    // fourth entry, PNG.
    ASSERT_TRUE(clickInWindow(kFormatArrow.x(), kFormatArrow.y()));
    int top = -1, rowHeight = 0;
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            const QImage list =
                Screenshot().copy(QRect(origin_, screen_ - QSize(origin_.x(), origin_.y())));
            top = -1;
            rowHeight = 0;
            for (int y = kFormatBox.bottom() + 1; y < list.height(); ++y) {
                const QColor c = list.pixelColor(kFormatBox.right() - 10, y);
                const bool marked = c.blue() > 150 && c.red() < 120;
                if (marked && top < 0) top = y;
                if (!marked && top >= 0) break;
                rowHeight += marked;
            }
            return top >= 0 && rowHeight > 5 && top - kFormatBox.bottom() < 8;
        },
        5000))
        << "the format box's list did not open below it";
    ASSERT_TRUE(clickInWindow(kFormatBox.right() - 10, top + 3 * rowHeight + rowHeight / 2));
    Settle(300);
    ASSERT_TRUE(clickInWindow(kExport.x(), kExport.y()));
    ASSERT_TRUE(movePointerAway());
    std::vector<std::string> files;
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            files = exported();
            return !files[0].empty() && !files[1].empty() && !files[2].empty();
        },
        20000))
        << "the export wrote no PNG of each state";
    settledWindow();
    std::size_t written = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_.dir() / "Exports"))
        ++written;
    EXPECT_EQ(written, 3u) << "other files than the three PNGs";

    for (int state = 0; state < 3; ++state) {
        SCOPED_TRACE(files[std::size_t(state)]);
        RgbaImage png;
        std::string error;
        ASSERT_TRUE(readPng(files[std::size_t(state)], &png, &error)) << error;
        ASSERT_EQ(png.width, kButtonWidth);
        ASSERT_EQ(png.height, kButtonHeight);
        const auto alpha = [&](int x, int y) { return png.at(x, y)[3]; };
        const auto color = [&](int x, int y) {
            const std::uint8_t* p = png.at(x, y);
            return QColor(p[0], p[1], p[2]);
        };
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(kButtonWidth - 1, 0), QPoint(0, kButtonHeight - 1),
              QPoint(kButtonWidth - 1, kButtonHeight - 1)})
            EXPECT_EQ(alpha(corner.x(), corner.y()), 0) << corner.x() << "," << corner.y();
        // Nothing well inside the button is see-through, in any state: the caption's white is
        // the button's.
        int cleared = 0;
        for (int y = 0; y < kButtonHeight; ++y)
            for (int x = 0; x < kButtonWidth; ++x)
                cleared += inner(x, y) && alpha(x, y) != 255;
        EXPECT_EQ(cleared, 0);
        if (state != 0) continue;

        // The normal state as the canvas shows it: the caption's white pixels opaque white.
        int lost = 0;
        for (const QPoint& p : caption)
            lost += alpha(p.x(), p.y()) != 255 || !White(color(p.x(), p.y()));
        EXPECT_EQ(lost, 0) << "of " << caption.size() << " white caption pixels";
        // Laid on the canvas, the picture is the photograph: a cleared pixel shows the canvas, a
        // kept one the button, save the outline's smoothed edge, within two pixels of a cleared
        // canvas pixel, which blends the button into the canvas colour (and may come out the
        // canvas colour itself).
        const auto canvasCleared = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < kButtonWidth && y < kButtonHeight && alpha(x, y) == 0 &&
                   White(shown.pixelColor(x, y));
        };
        std::vector<std::string> differ;
        for (int y = 0; y < kButtonHeight; ++y)
            for (int x = 0; x < kButtonWidth; ++x) {
                bool edge = false;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        edge = edge || canvasCleared(x + dx, y + dy);
                const QColor photo = shown.pixelColor(x, y), got = color(x, y);
                bool right = alpha(x, y) == 0 || alpha(x, y) == 255;
                if (alpha(x, y) == 0) {
                    right = right && (White(photo) || edge);
                } else if (!edge) {
                    right = right && got == photo;
                } else {
                    right = right && got.red() >= photo.red() && got.green() >= photo.green() &&
                            got.blue() >= photo.blue();
                }
                if (!right)
                    differ.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                                     photo.name().toStdString() + " shown, " +
                                     got.name().toStdString() + " alpha " +
                                     std::to_string(alpha(x, y)) + " written");
            }
        EXPECT_EQ(differ, std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace zx::test
