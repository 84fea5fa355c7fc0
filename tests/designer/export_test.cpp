// The image export on the headless host: the files one export writes, what each holds when it
// is read back through the load chain, the cut of the button's outline, the base names, the
// busy banner and the input block of the loop, the failures the user is told of, and the
// folder chooser and format box of the export panel.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>

#include "button/persistence/line_fields.h"
#include "button/persistence/settings_fields.h"
#include "common/scratch_folder.h"
#include "controls/frame/nimbi_frame.h"
#include "controls/progress_bar/nimbi_pro_bar.h"
#include "designer/export/export_names.h"
#include "designer_fixture.h"
#include "imaging/image/image.h"
#include "platform/host/random.h"
#include "platform/host/timer.h"
#include "platform/host/windows.h"
#include "platform/kernel/message_box.h"
#include "platform/picture/picture.h"
#include "platform/shell/common_dialogs.h"

namespace zx::designer::test {
namespace {

constexpr std::int32_t kCanvas = 0x20C040;  // a green no button style paints

struct Pixel {
    std::int32_t color;  // straight, red in the low byte
    std::int32_t alpha;
};

Pixel At(const imaging::cImage32& image, int x, int y) {
    std::int32_t alpha = 0;
    const std::int32_t color = image.GetPixel(x, y, &alpha);
    return {color, alpha};
}

// The state picture of a frozen button, as the export reads it.
std::unique_ptr<imaging::cImage32> StatePicture(button::VurUzirur& b, int state) {
    const host::PicturePtr& p = state == 0 ? b.picNormal() : state == 1 ? b.picOver() : b.picDown();
    auto image = std::make_unique<imaging::cImage32>();
    if (!p || !image->LoadPicture_ByHandle(p->Handle())) return nullptr;
    return image;
}

double Psnr(const imaging::cImage32& a, const imaging::cImage32& b,
            const std::function<bool(int, int)>& inside) {
    double sum = 0;
    long n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            if (!inside(x, y)) continue;
            const std::int32_t p = At(a, x, y).color, q = At(b, x, y).color;
            for (int shift : {0, 8, 16}) {
                const double d = double((p >> shift) & 255) - double((q >> shift) & 255);
                sum += d * d;
                ++n;
            }
        }
    if (sum == 0) return 99;
    return 10 * std::log10(255.0 * 255.0 / (sum / double(n)));
}

struct Rgba {
    std::uint8_t r, g, b, a;
};

// The file as ImageMagick (the reference decoder) reads it, rows from the top; empty when it
// refuses the file or reads another size.
std::vector<Rgba> MagickRgba(const std::string& file, int width, int height) {
    const std::string command =
        "/usr/bin/convert '" + file + "' -auto-orient -depth 8 rgba:- 2>/dev/null";
    std::vector<std::uint8_t> bytes;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 65536> buffer;
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(n));
        ::pclose(pipe);
    }
    std::vector<Rgba> pixels;
    if (bytes.size() != std::size_t(width) * std::size_t(height) * 4) return pixels;
    for (std::size_t i = 0; i < bytes.size(); i += 4)
        pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
    return pixels;
}

int ColourCount(const imaging::cImage32& image) {
    std::set<std::int32_t> colours;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            colours.insert(At(image, x, y).color);
    return int(colours.size());
}

// A look with three different states and a caption; `plain` fills each state with one colour
// and leaves the caption out, so that its pictures have only a few colours.
void Dress(button::VurUzirur& b, bool plain) {
    b.SetButtonStyleNormal(plain ? 0 : 1);
    b.SetButtonStyleOver(plain ? 0 : 4);
    b.SetButtonStyleDown(plain ? 0 : 9);
    b.SetButtonColorNormal1(0x203040);
    b.SetButtonColorNormal2(0xA0B0C0);
    b.SetButtonColorOver1(0x408040);
    b.SetButtonColorOver2(0xC0E0C0);
    b.SetButtonColorDown1(0x804020);
    b.SetButtonColorDown2(0xF0C0A0);
    b.SetCaptionColor(0xFFFFFF);
    b.SetCaption(plain ? "" : "Home");
}

// The settings string of `b` with the named fields replaced, as a project file would carry it.
std::string SettingsWith(button::VurUzirur& b,
                         const std::map<std::string_view, std::string>& values) {
    const auto table = button::SettingsFields(button::SettingsDialect::WebButton);
    const std::string line = b.SaveButtonSettings();
    std::string out;
    std::size_t i = 0;
    for (const std::string_view field : button::SplitFields(line, button::kWebSettingsSeparator)) {
        if (i > 0) out += button::kWebSettingsSeparator;
        const auto value = i < table.size() ? values.find(table[i].name) : values.end();
        out += value != values.end() ? value->second : std::string(field);
        ++i;
    }
    return out;
}

class ExportTest : public DesignerTest {
  protected:
    ExportTest() : folder("export") {
        controls.picBack->SetBackColor(kCanvas);
        panels.txtExportFolder.Show(folder.dir().string());
        Dress(document->WB(0), false);
        StartUp();
    }

    std::map<std::string, std::set<std::string>> FilesByBase() const {
        std::map<std::string, std::set<std::string>> byBase;
        for (const std::string& name : zx::test::FilesIn(folder.dir()))
            byBase[name.substr(0, name.find('_'))].insert(name);
        return byBase;
    }

    // Well inside a w x h button whose corners are quarter ellipses of radii rx, ry: in the
    // corner squares (two pixels larger, for the anti-aliased edge) a pixel counts when its
    // centre lies within the arc drawn 2.5 pixels further in.
    static std::function<bool(int, int)> Inside(int w, int h, double rx, double ry) {
        return [=](int x, int y) {
            double px = x + 0.5, py = y + 0.5;
            if (px > w / 2.0) px = w - px;
            if (py > h / 2.0) py = h - py;
            if (px >= rx + 2 || py >= ry + 2) return true;
            const double a = std::max(rx - px, 0.0) / (rx - 2.5);
            const double b = std::max(ry - py, 0.0) / (ry - 2.5);
            return a * a + b * b <= 1;
        };
    }

    // Whether the canvas shows button 0 at its pixel (x, y): its window takes the point there.
    bool ShownOnTheCanvas(int x, int y) {
        button::VurUzirur& b = document->WB(0);
        return host::WindowFromPoint(host.At(b, float(x), float(y))) == b.Surface().hWnd();
    }
    // What the canvas shows at button 0's pixel (x, y), red in the low byte: the button's own
    // picture where its window takes the point, else the canvas's drawing under it.
    std::int32_t CanvasPixel(int x, int y) {
        button::VurUzirur& b = document->WB(0);
        if (ShownOnTheCanvas(x, y)) {
            const std::uint32_t rgb =
                b.Surface().ComposeFrame()[std::size_t(y) * b.Surface().PixelWidth() + x];
            return std::int32_t(((rgb >> 16) & 255) | (rgb & 0xFF00) | ((rgb & 255) << 16));
        }
        return controls.picBack->Point(WB(0).Left() + float(x), WB(0).Top() + float(y));
    }
    // Button 0's normal state exported as a transparent PNG, read back.
    std::unique_ptr<imaging::cImage32> ExportedNormal() {
        panels.chkTransparent.Show(1);
        const std::string base = "wbshape";
        EXPECT_EQ(document->ExportButtonState(0, 0, "PNG", folder.dir().string(), base), 0);
        auto loaded = std::make_unique<imaging::cImage32>();
        if (!loaded->LoadPicture_File(folder.path(base + "_0.png"))) return nullptr;
        return loaded;
    }

    zx::test::ScratchFolder folder;
};

TEST_F(ExportTest, AllFormatsWritesFiveFilesPerStateThatReadBackAsTheStatePictures) {
    AddButtons(2);
    // Button 0 rounded with corners 17 x 16, button 1 a plain rectangle without a caption, so
    // that its pictures have few colours and GIF must keep them exactly.
    button::VurUzirur& rounded = document->WB(0);
    rounded.SetButtonShape(1);
    rounded.SetRoundSizeAuto(false);
    rounded.SetRoundWidth(17);
    rounded.SetRoundHeight(16);
    Dress(document->WB(1), true);
    panels.chkTransparent.Show(0);
    panels.cboExportFormat.Show("All Formats");
    host::Randomize(7);

    document->cmdExport_Click();

    const auto byBase = FilesByBase();
    ASSERT_EQ(byBase.size(), 2u);  // one base name per button, distinct
    const std::regex name("wb[0-9a-z]{5}_[012]\\.(bmp|gif|jpg|png|tga)");
    for (const auto& [base, files] : byBase) {
        EXPECT_EQ(files.size(), 15u) << base;
        for (const std::string& f : files)
            EXPECT_TRUE(std::regex_match(f, name)) << f;
    }

    // Which base belongs to which button: the export runs in button order, and the name
    // drawn last is the last button's.
    const std::string last = State().ExportBaseName;
    ASSERT_EQ(byBase.count(last), 1u);
    std::string first;
    for (const auto& entry : byBase)
        if (entry.first != last) first = entry.first;

    struct Case {
        int index;
        std::string base;
        std::function<bool(int, int)> inside;
    };
    for (const Case& c :
         {Case{0, first, Inside(100, 40, 8, 8)}, Case{1, last, [](int, int) { return true; }}}) {
        button::VurUzirur& b = document->WB(c.index);
        EXPECT_FALSE(b.Freeze());  // every button is live again
        b.SetFreeze(true);
        for (int state = 0; state < 3; ++state) {
            const auto expected = StatePicture(b, state);
            ASSERT_TRUE(expected);
            for (const char* ext : {"bmp", "gif", "jpg", "png", "tga"}) {
                SCOPED_TRACE(c.base + "_" + std::to_string(state) + "." + ext);
                imaging::cImage32 loaded;
                ASSERT_TRUE(loaded.LoadPicture_File(
                    folder.path(c.base + "_" + std::to_string(state) + "." + ext)));
                ASSERT_EQ(loaded.Width(), 100);
                ASSERT_EQ(loaded.Height(), 40);
                if (std::string(ext) == "jpg") {
                    EXPECT_GE(Psnr(loaded, *expected, c.inside), 40.0);
                    continue;
                }
                if (std::string(ext) == "gif" && ColourCount(*expected) > 256) continue;
                // Inside exactly the button's; elsewhere between the button and the canvas
                // colour, channel by channel (the cut's anti-aliased edge).
                int wrong = 0, strange = 0;
                for (int y = 0; y < 40; ++y)
                    for (int x = 0; x < 100; ++x) {
                        const Pixel got = At(loaded, x, y), want = At(*expected, x, y);
                        if (c.inside(x, y)) {
                            if (got.color != want.color || got.alpha != 255) ++wrong;
                            continue;
                        }
                        if (std::string(ext) == "gif") continue;
                        for (int shift : {0, 8, 16}) {
                            const int g = (got.color >> shift) & 255;
                            const int lo =
                                std::min((want.color >> shift) & 255, (kCanvas >> shift) & 255);
                            const int hi =
                                std::max((want.color >> shift) & 255, (kCanvas >> shift) & 255);
                            if (g < lo - 1 || g > hi + 1) ++strange;
                        }
                    }
                EXPECT_EQ(wrong, 0);
                EXPECT_EQ(strange, 0);
            }
        }
        b.SetFreeze(false);
    }
    // The plain button had few enough colours for GIF to be held to exactness, the other not.
    for (const int i : {0, 1}) {
        document->WB(i).SetFreeze(true);
        const int colours = ColourCount(*StatePicture(document->WB(i), 0));
        document->WB(i).SetFreeze(false);
        if (i == 1) {
            EXPECT_LE(colours, 256);
        }
        if (i == 0) {
            EXPECT_GT(colours, 2);
        }
    }
}

TEST_F(ExportTest, OutsideTheOutlineIsCanvasColourAndTransparentWhereTheFormatCan) {
    button::VurUzirur& b = document->WB(0);
    b.SetButtonShape(1);
    b.SetRoundSizeAuto(false);
    b.SetRoundWidth(17);
    b.SetRoundHeight(16);
    panels.cboExportFormat.Show("All Formats");
    panels.chkOver.Show(0);
    panels.chkDown.Show(0);
    const host::POINT corners[] = {{0, 0}, {99, 0}, {0, 39}, {99, 39}, {2, 1}, {97, 38}};

    for (const std::int16_t transparent : {0, 1}) {
        SCOPED_TRACE(transparent);
        for (const auto& f : zx::test::FilesIn(folder.dir()))
            std::filesystem::remove(folder.dir() / f);
        panels.chkTransparent.Show(transparent);
        document->cmdExport_Click();
        const std::string base = State().ExportBaseName;
        for (const char* ext : {"bmp", "gif", "png", "tga"}) {
            SCOPED_TRACE(ext);
            imaging::cImage32 loaded;
            ASSERT_TRUE(loaded.LoadPicture_File(folder.path(base + "_0." + ext)));
            const bool keepsAlpha = std::string(ext) == "png" || std::string(ext) == "gif";
            for (const host::POINT& p : corners) {
                const Pixel got = At(loaded, p.x, p.y);
                if (transparent && keepsAlpha) {
                    EXPECT_EQ(got.alpha, 0) << p.x << "," << p.y;
                } else if (!(transparent && std::string(ext) == "tga")) {
                    EXPECT_EQ(got.color, kCanvas) << p.x << "," << p.y;
                    EXPECT_EQ(got.alpha, 255);
                }
            }
            // The middle of the face is the button's.
            EXPECT_EQ(At(loaded, 50, 20).alpha, 255);
            EXPECT_NE(At(loaded, 50, 20).color, kCanvas);
        }
    }
}

TEST_F(ExportTest, AnUnknownShapeLeavesNothingOfTheButtonAsOnTheCanvas) {
    // Only a settings string brings such a shape; the setter stores it unchanged. The canvas
    // shows nothing of the button, and the picture is the canvas colour all over: see-through
    // with Transparent in PNG, while the formats whose writers cannot hold a picture clear all
    // over keep the canvas colour.
    struct Case {
        std::int32_t shape;
        std::int16_t transparent;
        const char* format;
        const char* ext;
        bool clear;
    };
    const Case cases[] = {
        {7, 0, "BMP (*.bmp)", "bmp", false},  {7, 1, "PNG (*.png)", "png", true},
        {7, 1, "GIF (*.gif)", "gif", false},  {-1, 0, "PNG (*.png)", "png", false},
        {-1, 1, "TGA (*.tga)", "tga", false}, {-1, 1, "BMP (*.bmp)", "bmp", false},
        {-1, 1, "JPG (*.jpg)", "jpg", false}, {-1, 1, "All Formats", "png", true},
        {-1, 1, "All Formats", "gif", false},
    };
    panels.chkOver.Show(0);
    panels.chkDown.Show(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shape) + " " + c.format + " " + c.ext + " transparent " +
                     std::to_string(c.transparent));
        button::VurUzirur& b = document->WB(0);
        b.SetButtonShape(c.shape);
        panels.cboExportFormat.Show(c.format);
        panels.chkTransparent.Show(c.transparent);
        document->cmdExport_Click();

        imaging::cImage32 loaded;
        ASSERT_TRUE(loaded.LoadPicture_File(folder.path(State().ExportBaseName + "_0." + c.ext)));
        ASSERT_EQ(loaded.Width(), 100);
        ASSERT_EQ(loaded.Height(), 40);
        const int slack = std::string(c.ext) == "jpg" ? 2 : 0;
        int shown = 0, kept = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x) {
                shown += ShownOnTheCanvas(x, y);
                const Pixel got = At(loaded, x, y);
                bool canvas = got.alpha == 255;
                for (const int shift : {0, 8, 16})
                    canvas = canvas && std::abs(((got.color >> shift) & 255) -
                                                ((kCanvas >> shift) & 255)) <= slack;
                kept += c.clear ? got.alpha != 0 : !canvas;
            }
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(kept, 0);
    }
}

TEST_F(ExportTest, TransparentClearsTheCanvasAroundAWhiteCaptionAndKeepsItInEveryFormat) {
    // A white caption on the white canvas: the canvas shows its white strokes as the button's,
    // so every format keeps them opaque, while the canvas around the button goes.
    controls.picBack->SetBackColor(0xFFFFFF);
    button::VurUzirur& b = document->WB(0);
    b.SetButtonShape(1);
    b.SetRoundSizeAuto(false);
    b.SetRoundWidth(17);
    b.SetRoundHeight(16);
    b.Refresh();
    // The caption's pure white pixels in each state: no face of the look comes near white.
    const auto within = Inside(100, 40, 8, 8);
    std::vector<host::POINT> caption[3];
    b.SetFreeze(true);
    for (int state = 0; state < 3; ++state) {
        const auto picture = StatePicture(b, state);
        ASSERT_TRUE(picture);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x)
                if (within(x, y) && At(*picture, x, y).color == 0xFFFFFF)
                    caption[state].push_back({x, y});
        EXPECT_GE(caption[state].size(), 10u) << state;
    }
    b.SetFreeze(false);

    panels.cboExportFormat.Show("All Formats");
    panels.chkTransparent.Show(1);
    document->cmdExport_Click();
    const std::string base = State().ExportBaseName;
    const host::POINT corners[] = {{0, 0}, {99, 0}, {0, 39}, {99, 39}};
    const bool magick = std::filesystem::exists("/usr/bin/convert");
    if (!magick) std::cout << "ImageMagick is not installed: no reference decoding\n";
    for (int state = 0; state < 3; ++state) {
        for (const std::string ext : {"bmp", "gif", "jpg", "png", "tga"}) {
            const std::string file = folder.path(base + "_" + std::to_string(state) + "." + ext);
            SCOPED_TRACE(file);
            const bool seeThrough = ext != "bmp" && ext != "jpg";
            // GIF's palette and JPEG may move white a little, never as far as a face colour.
            const int slack = ext == "gif" || ext == "jpg" ? 24 : 0;
            const auto whiteish = [&](int r, int g, int b) {
                return r >= 255 - slack && g >= 255 - slack && b >= 255 - slack;
            };
            const auto whiteishColor = [&](std::int32_t c) {
                return whiteish(c & 255, (c >> 8) & 255, (c >> 16) & 255);
            };
            imaging::cImage32 loaded;
            ASSERT_TRUE(loaded.LoadPicture_File(file));
            ASSERT_EQ(loaded.Width(), 100);
            ASSERT_EQ(loaded.Height(), 40);
            std::vector<Rgba> reference;
            if (magick) {
                reference = MagickRgba(file, 100, 40);
                ASSERT_FALSE(reference.empty()) << "ImageMagick refused the file";
            }
            int lost = 0, lostElsewhere = 0;
            for (const host::POINT& p : caption[state]) {
                const Pixel got = At(loaded, p.x, p.y);
                lost += got.alpha != 255 || !whiteishColor(got.color);
                if (!magick) continue;
                const Rgba& r = reference[std::size_t(p.y) * 100 + std::size_t(p.x)];
                lostElsewhere += r.a != 255 || !whiteish(r.r, r.g, r.b);
            }
            EXPECT_EQ(lost, 0) << "of " << caption[state].size() << " caption pixels";
            EXPECT_EQ(lostElsewhere, 0) << "of " << caption[state].size() << " caption pixels";
            for (const host::POINT& p : corners) {
                const Pixel got = At(loaded, p.x, p.y);
                if (seeThrough) {
                    EXPECT_EQ(got.alpha, 0) << p.x << "," << p.y;
                } else {
                    EXPECT_EQ(got.alpha, 255) << p.x << "," << p.y;
                    EXPECT_TRUE(whiteishColor(got.color)) << p.x << "," << p.y;
                }
                if (!magick) continue;
                const Rgba& r = reference[std::size_t(p.y) * 100 + std::size_t(p.x)];
                EXPECT_EQ(r.a, seeThrough ? 0 : 255) << p.x << "," << p.y;
            }
            // The lossless formats laid on the canvas are the button as the canvas shows it:
            // what the canvas cuts is clear (BMP: the canvas colour), what it shows is the
            // button's, save the outline's smoothed edge (up to two pixels from a cut one),
            // which blends the button's colour into the canvas's, and may come out the canvas
            // colour itself.
            if (state != 0 || ext == "gif" || ext == "jpg") continue;
            const auto cut = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < 100 && y < 40 && !ShownOnTheCanvas(x, y);
            };
            std::vector<std::string> differ;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 100; ++x) {
                    const Pixel got = At(loaded, x, y);
                    const std::int32_t laid = got.alpha == 0 ? 0xFFFFFF : got.color;
                    const std::int32_t shown = CanvasPixel(x, y);
                    bool edge = false;
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx = -2; dx <= 2; ++dx)
                            edge |= cut(x + dx, y + dy);
                    bool right = got.alpha == 0 || got.alpha == 255;
                    if (cut(x, y)) {
                        right = right && laid == 0xFFFFFF && (got.alpha == 0) == seeThrough;
                    } else if (!edge) {
                        right = right && got.alpha == 255 && laid == shown;
                    } else {
                        for (const int shift : {0, 8, 16})
                            right = right && ((laid >> shift) & 255) >= ((shown >> shift) & 255);
                    }
                    if (!right)
                        differ.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
                }
            EXPECT_EQ(differ, std::vector<std::string>{});
        }
    }
}

TEST_F(ExportTest, CanvasColouredPixelsJoinedToTheCanvasAroundGoToo) {
    // On the white canvas: a drop shadow's rim that comes out white, joined to the corners the
    // outline cuts; and a plain white face on a rectangle, joined to the picture's edge, with a
    // dark capital O that keeps the white it encloses.
    controls.picBack->SetBackColor(0xFFFFFF);
    struct Case {
        const char* what;
        std::function<void(button::VurUzirur&)> dress;
        std::vector<host::POINT> gone;
    };
    const Case cases[] = {
        {"shadow",
         [](button::VurUzirur& b) {
             b.SetButtonShape(1);
             b.SetShadow(true);
             b.SetShadowStyle(0);
             b.SetShadowSize(4);
         },
         {{50, 1}, {1, 20}, {98, 20}, {50, 38}}},
        {"white face",
         [](button::VurUzirur& b) {
             b.SetShadow(false);
             b.SetButtonShape(0);
             b.SetBorderStyle(0);
             b.SetButtonStyleNormal(0);
             b.SetButtonColorNormal1(0xFFFFFF);
             b.SetButtonColorNormal2(0xFFFFFF);
             b.SetCaptionColor(0x202020);
             b.SetCaption("O");
         },
         {{50, 2}, {2, 20}, {10, 30}, {97, 37}}},
    };
    panels.chkOver.Show(0);
    panels.chkDown.Show(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button::VurUzirur& b = document->WB(0);
        c.dress(b);
        b.Refresh();
        b.SetFreeze(true);
        const auto picture = StatePicture(b, 0);
        b.SetFreeze(false);
        ASSERT_TRUE(picture);
        // White pixels with a darker one on each of the four sides in their row and column, all
        // within the button: a letter's, enclosed by its strokes.
        const auto white = [&](int x, int y) { return At(*picture, x, y).color == 0xFFFFFF; };
        const auto walled = [&](int x, int y, int dx, int dy) {
            for (x += dx, y += dy; x >= 0 && y >= 0 && x < 100 && y < 40; x += dx, y += dy)
                if (!white(x, y)) return x > 4 && y > 4 && x < 95 && y < 35;
            return false;
        };
        std::vector<host::POINT> enclosed;
        for (int y = 5; y < 35; ++y)
            for (int x = 5; x < 95; ++x)
                if (white(x, y) && walled(x, y, -1, 0) && walled(x, y, 1, 0) &&
                    walled(x, y, 0, -1) && walled(x, y, 0, 1))
                    enclosed.push_back({x, y});
        EXPECT_GE(enclosed.size(), 5u);
        for (const host::POINT& p : c.gone)
            ASSERT_EQ(At(*picture, p.x, p.y).color, 0xFFFFFF) << p.x << "," << p.y;

        const auto exported = ExportedNormal();
        ASSERT_TRUE(exported);
        for (const host::POINT& p : c.gone)
            EXPECT_EQ(At(*exported, p.x, p.y).alpha, 0) << p.x << "," << p.y;
        int lost = 0;
        for (const host::POINT& p : enclosed)
            lost += At(*exported, p.x, p.y).alpha != 255;
        EXPECT_EQ(lost, 0) << "of " << enclosed.size() << " enclosed white pixels";
    }
}

TEST_F(ExportTest, EachShapeLeavesTheCanvasColourBeyondItsCornersAndTheButtonWithin) {
    // A shape-3 button cuts only its top corners; with RoundSizeAuto a shape-1 button cuts
    // corners of (w + h) / 10 = 14, so (3, 3) is outside but (5, 5) inside.
    struct Case {
        std::int32_t shape;
        bool autoSize;
        float cw, ch;
        host::POINT outside, inside;
    };
    const Case cases[] = {
        {3, false, 32, 31, {1, 1}, {1, 38}}, {1, true, 5, 5, {1, 1}, {6, 6}},
        {2, false, 5, 5, {3, 3}, {50, 1}},   {4, false, 5, 5, {1, 0}, {1, 20}},
        {5, false, 5, 5, {2, 2}, {50, 1}},
    };
    panels.cboExportFormat.Show("BMP (*.bmp)");
    panels.chkTransparent.Show(0);
    panels.chkOver.Show(0);
    panels.chkDown.Show(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        button::VurUzirur& b = document->WB(0);
        b.SetButtonShape(c.shape);
        b.SetRoundSizeAuto(c.autoSize);
        b.SetRoundWidth(c.cw);
        b.SetRoundHeight(c.ch);
        document->cmdExport_Click();
        imaging::cImage32 loaded;
        ASSERT_TRUE(loaded.LoadPicture_File(folder.path(State().ExportBaseName + "_0.bmp")));
        EXPECT_EQ(At(loaded, c.outside.x, c.outside.y).color, kCanvas);
        EXPECT_NE(At(loaded, c.inside.x, c.inside.y).color, kCanvas);
    }
}

TEST_F(ExportTest, StoredCornerSizesCutThePictureAsTheCanvasCutsTheButton) {
    // Corner sizes far beyond what the setters allow, on both sides, brought by a settings
    // string: every pixel the canvas does not show of the button is see-through in the picture,
    // and every pixel the canvas shows is kept, save an edge pixel that the outline covers so
    // faintly that its blend comes out the canvas colour (and turns transparent with it): such a
    // pixel lies beside one the canvas cuts.
    for (const char* corner : {"-3000000000", "-100000", "5000", "3000000000"}) {
        for (const char* automatic : {"False", "True"}) {
            for (int shape = 1; shape <= 5; ++shape) {
                SCOPED_TRACE(std::string("corners ") + corner + ", automatic " + automatic +
                             ", shape " + std::to_string(shape));
                button::VurUzirur& b = document->WB(0);
                ASSERT_TRUE(b.LoadButtonSettings(
                    {}, SettingsWith(b, {{"ButtonShape", std::to_string(shape)},
                                         {"RoundSizeAuto", automatic},
                                         {"RoundWidth", corner},
                                         {"RoundHeight", corner}})));
                const auto exported = ExportedNormal();
                ASSERT_TRUE(exported);
                ASSERT_EQ(exported->Width(), 100);
                ASSERT_EQ(exported->Height(), 40);
                std::vector<bool> onCanvas;
                for (int y = 0; y < 40; ++y)
                    for (int x = 0; x < 100; ++x)
                        onCanvas.push_back(ShownOnTheCanvas(x, y));
                const auto cutAt = [&](int x, int y) {
                    return x >= 0 && y >= 0 && x < 100 && y < 40 &&
                           !onCanvas[std::size_t(y) * 100 + x];
                };
                int shown = 0, keptThoughCut = 0, lostThoughShown = 0;
                for (int y = 0; y < 40; ++y)
                    for (int x = 0; x < 100; ++x) {
                        const bool seeThrough = At(*exported, x, y).alpha == 0;
                        if (cutAt(x, y)) {
                            keptThoughCut += !seeThrough;
                            continue;
                        }
                        ++shown;
                        bool besideACut = false;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                                besideACut |= cutAt(x + dx, y + dy);
                        lostThoughShown += seeThrough && !besideACut;
                    }
                EXPECT_EQ(keptThoughCut, 0) << shown << " pixels shown on the canvas";
                EXPECT_EQ(lostThoughShown, 0) << shown << " pixels shown on the canvas";
                EXPECT_GT(shown, 0);
            }
        }
    }
}

TEST_F(ExportTest, EveryShippedThemeInEveryShapeLeavesNothingOutsideTheOutline) {
    // The shipped themes cut with magenta. Outside the outline (where the button with the default
    // black mask colour is cut) the canvas shows its own colour and the transparent picture
    // nothing, in every shape: every theme on the designed button's size, and the first theme of
    // each set on other sizes, a new button's among them.
    controls.picBack->SetBackColor(0xFFFFFF);
    button::VurUzirur& b = document->WB(0);
    struct Size {
        int w, h;
        bool everyTheme;
    };
    int themes = 0;
    for (const Size size : {Size{100, 40, true}, Size{81, 33, false}, Size{120, 30, false},
                            Size{60, 24, false}, Size{50, 20, false}}) {
        host.Place(b, 6, 4, size.w, size.h);
        // Where the button with the default black mask colour is cut, for each outline the
        // themes give (their round sizes) and each shape.
        std::map<std::string, std::vector<bool>> outsideOf;
        const auto outside = [&](int shape) -> const std::vector<bool>& {
            const std::string key =
                std::to_string(shape) + " " + std::to_string(b.RoundSizeAuto()) + " " +
                std::to_string(b.RoundWidth()) + " " + std::to_string(b.RoundHeight());
            auto found = outsideOf.find(key);
            if (found != outsideOf.end()) return found->second;
            const std::int32_t mask = b.MaskColor();
            b.SetMaskColor(0);
            std::vector<bool> cut;
            for (int y = 0; y < size.h; ++y)
                for (int x = 0; x < size.w; ++x)
                    cut.push_back(!ShownOnTheCanvas(x, y));
            b.SetMaskColor(mask);
            EXPECT_GT(std::count(cut.begin(), cut.end(), true), 0) << key;
            return outsideOf[key] = std::move(cut);
        };
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(ZX_SOURCE_DIR) / "data" / "Themes")) {
            if (entry.path().extension() != ".zxt") continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::string line;
            for (int number = 1; std::getline(file, line); ++number) {
                if (number > 1 && !size.everyTheme) break;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                themes += size.everyTheme;
                ASSERT_TRUE(b.LoadButtonTheme({}, line));
                EXPECT_EQ(b.MaskColor(), 0xFF00FF);
                for (int shape = 1; shape <= 5; ++shape) {
                    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h) + ", " +
                                 entry.path().filename().string() + " line " +
                                 std::to_string(number) + ", shape " + std::to_string(shape));
                    b.SetButtonShape(shape);
                    const std::vector<bool>& cut = outside(shape);
                    const auto exported = ExportedNormal();
                    ASSERT_TRUE(exported);
                    ASSERT_EQ(exported->Width(), size.w);
                    std::vector<std::string> onCanvas, inPicture;
                    for (int y = 0; y < size.h; ++y)
                        for (int x = 0; x < size.w; ++x) {
                            if (!cut[std::size_t(y) * size.w + x]) continue;
                            const std::string at =
                                "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                            if (CanvasPixel(x, y) != 0xFFFFFF) onCanvas.push_back(at);
                            if (At(*exported, x, y).alpha != 0) inPicture.push_back(at);
                        }
                    EXPECT_EQ(onCanvas, std::vector<std::string>{});
                    EXPECT_EQ(inPicture, std::vector<std::string>{});
                }
            }
        }
    }
    EXPECT_GE(themes, 60);
}

TEST_F(ExportTest, OneStateCountsItsFailedSavesAndFreezesAButtonThatIsNotFrozen) {
    // What the page and the preview call with their own folder and format code.
    struct Case {
        int index, state;
        const char* format;
        std::string folder;
        int failed;
        std::size_t files;
    };
    const std::string dir = folder.dir().string();
    const Case cases[] = {
        {0, 2, "JPG", dir, 0, 1},
        {0, 1, "All", dir, 0, 5},
        {0, 0, "jpg", dir, 0, 0},  // codes are compared exactly
        {0, 0, "GIF", "", 1, 0},   // no folder: refused, not written to the root
        {0, 3, "All", dir, 5, 0},
        {5, 0, "PNG", dir, 1, 0},  // no such state or button
        {0, 0, "PNG", dir + "/missing", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.index) + "/" +
                     std::to_string(c.state) + " " + c.folder);
        const std::size_t before = zx::test::FilesIn(folder.dir()).size();
        EXPECT_EQ(document->ExportButtonState(c.index, c.state, c.format, c.folder, "wbpage1"),
                  c.failed);
        EXPECT_EQ(zx::test::FilesIn(folder.dir()).size() - before, c.files);
        EXPECT_FALSE(document->WB(0).Freeze());
    }
    EXPECT_TRUE(std::filesystem::exists(folder.dir() / "wbpage1_2.jpg"));
    EXPECT_TRUE(std::filesystem::exists(folder.dir() / "wbpage1_1.tga"));
}

TEST(ExportNames, ANameIsDrawnAgainWhileUsedInThisRunOrOnDisk) {
    zx::test::ScratchFolder folder("names");
    host::Randomize(42);
    std::set<std::string> none;
    const std::string a = DrawExportBaseName(folder.dir(), none);
    const std::string b = DrawExportBaseName(folder.dir(), none);
    EXPECT_TRUE(std::regex_match(a, std::regex("wb[0-9a-z]{5}")));

    // The same sequence again: a name used in this run, or standing at the start of a file on
    // disk (whatever its case), is passed over.
    struct Case {
        const char* what;
        std::set<std::string> used;
        std::string file;
    };
    for (const Case& c : {Case{"used", {a}, ""}, Case{"on disk", {}, a + "_2.gif"},
                          Case{"upper case", {}, "WB" + a.substr(2) + "_0.PNG"}}) {
        SCOPED_TRACE(c.what);
        if (!c.file.empty()) folder.put(c.file, "x");
        host::Randomize(42);
        std::set<std::string> used = c.used;
        const std::string drawn = DrawExportBaseName(folder.dir(), used);
        EXPECT_NE(drawn, a);
        EXPECT_EQ(drawn, b);
        EXPECT_EQ(used.count(drawn), 1u);
        if (!c.file.empty()) std::filesystem::remove(folder.dir() / c.file);
    }
    // A file that only begins with the letters, without "_" after them, takes nothing.
    folder.put(a + "x.png", "x");
    host::Randomize(42);
    std::set<std::string> used;
    EXPECT_EQ(DrawExportBaseName(folder.dir(), used), a);
    // A folder that does not exist holds no names.
    host::Randomize(42);
    used.clear();
    EXPECT_EQ(DrawExportBaseName(folder.dir() / "missing", used), a);
}

TEST_F(ExportTest, TheBannerCountsThroughTheButtonsWhileInputIsBlocked) {
    AddButtons(3);
    auto& frame = host.Add<controls::NimbiFrame>("nfBusy");
    auto& bar = host.Add<controls::NimbiProBar>("npbBusy");
    frame.Extender().SetVisible(false);
    document->exportParts.nfBusy = &frame;
    document->exportParts.npbBusy = &bar;
    panels.cboExportFormat.Show("PNG (*.png)");

    // What the banner shows at each new caption, and whether input is blocked meanwhile.
    struct Seen {
        std::string caption;
        bool blocked, visible;
        std::int32_t value;
    };
    std::vector<Seen> seen;
    document->exportParts.lblBusy.Shown = [&] {
        seen.push_back(Seen{document->exportParts.lblBusy.Caption(),
                            document->exportParts.Gate().Blocked(), frame.Extender().Visible(),
                            bar.Value()});
    };

    document->cmdExport_Click();

    // The bar shows the share finished before each button: 0, 33, 67; never 100.
    const char* captions[] = {"Preparing...", "Exporting Button 1 of 3", "Exporting Button 2 of 3",
                              "Exporting Button 3 of 3"};
    const std::int32_t values[] = {0, 0, 33, 67};
    ASSERT_EQ(seen.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].caption, captions[i]) << i;
        EXPECT_TRUE(seen[i].blocked) << i;
        EXPECT_EQ(seen[i].value, values[i]) << i;
        EXPECT_EQ(seen[i].visible, i > 0) << i;  // shown right after the first caption
    }
    EXPECT_EQ(bar.Value(), 67);
    EXPECT_FALSE(frame.Extender().Visible());
    EXPECT_FALSE(document->exportParts.Gate().Blocked());
    EXPECT_EQ(document->exportParts.Gate().TimesBlocked(), 1);
    EXPECT_EQ(FilesByBase().size(), 3u);
}

TEST_F(ExportTest, FailuresAreCountedIntoOneMessageAndAnEmptyFolderIsRefused) {
    AddButtons(2);
    panels.cboExportFormat.Show("All Formats");
    kernel::ScriptedMessageBoxes boxes;

    // A regular file stands where the folder should be.
    folder.put("taken", "not a folder");
    panels.txtExportFolder.Show(folder.path("taken"));
    document->cmdExport_Click();
    auto asked = boxes.requests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find("30 of 30"), std::string::npos) << asked[0].text;
    EXPECT_NE(asked[0].text.find(folder.path("taken")), std::string::npos);
    // Asked once input was free again: under the block nobody could close it.
    EXPECT_EQ(document->exportParts.Gate().AskedWhileBlocked(), 0);

    // No folder at all: refused before anything runs.
    panels.txtExportFolder.Show("");
    const int blocked = document->exportParts.Gate().TimesBlocked();
    document->cmdExport_Click();
    asked = boxes.requests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].text, "Choose a folder for the exported images first.");
    EXPECT_EQ(document->exportParts.Gate().TimesBlocked(), blocked);

    // A good folder: no message. A format text of no known code writes nothing and says nothing.
    panels.txtExportFolder.Show(folder.dir().string());
    document->cmdExport_Click();
    panels.cboExportFormat.Show("XYZ");
    document->cmdExport_Click();
    EXPECT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(FilesByBase().size(), 3u);  // two buttons' names and the file "taken"
}

TEST_F(ExportTest, NoStateTickedWritesNothingButStillFreezesEveryButtonInTurn) {
    AddButtons(2);
    panels.chkNormal.Show(0);
    panels.chkOver.Show(0);
    panels.chkDown.Show(0);
    document->cmdExport_Click();
    EXPECT_TRUE(zx::test::FilesIn(folder.dir()).empty());
    EXPECT_FALSE(document->WB(0).Freeze());
    EXPECT_FALSE(document->WB(1).Freeze());
    EXPECT_FALSE(State().ExportBaseName.empty());
}

TEST_F(ExportTest, TheFolderChooserAndTheFormatBoxTakeASnapshotFirst) {
    shell::ScriptedShell shell({"/chosen/folder", ""});
    State().ProjectSaved = true;
    const int top = document->Ring().Top();
    document->cmdExportFolder_Click();
    EXPECT_EQ(panels.txtExportFolder.Text(), "/chosen/folder");
    ASSERT_EQ(shell.dialogs().size(), 1u);
    EXPECT_EQ(shell.dialogs()[0].title, "Select a Folder to Export the Button Images");
    EXPECT_EQ(shell.dialogs()[0].kind, shell::FileDialogKind::Folder);
    EXPECT_FALSE(State().ProjectSaved);
    // Cancelled: the folder stays, the snapshot is taken all the same.
    document->cmdExportFolder_Click();
    EXPECT_EQ(panels.txtExportFolder.Text(), "/chosen/folder");
    EXPECT_EQ(document->Ring().Top(), top + 2);

    // Undo brings back the folder of before the choice.
    document->cmdUndo_Click();
    document->cmdUndo_Click();
    EXPECT_EQ(panels.txtExportFolder.Text(), folder.dir().string());

    State().ProjectSaved = true;
    std::int16_t key = 'x';
    document->cboExportFormat_KeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(State().ProjectSaved);
}

}  // namespace
}  // namespace zx::designer::test
