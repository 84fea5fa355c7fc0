// The frame's looks as golden pictures: caption bands by alignment, border styles with system
// and custom colours, gradient types, the layers, pictures by position and effect, the
// disabled look and preset 15. Each cell is what the window shows of one frame: its surface
// inside its shape, a checker board where it is see-through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/golden.h"
#include "controls/frame/frame_paint_support.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;
using test::RgbaImage;

// One frame of width x height, set up by `look`, as the window shows it.
RgbaImage Look(ScriptedHost& host, int width, int height,
               const std::function<void(NimbiFrame&)>& look) {
    // Each call adds one frame under the fixed name nfLook, captures it and removes it again, so
    // every cell of a test can come from the same host.
    auto& frame = host.Add<NimbiFrame>("nfLook");
    host.Place(frame, 20, 20, width, height);
    // The settings run after placement and before Refresh, so the captured picture is painted with
    // them and at the final size.
    look(frame);
    frame.Refresh();
    RgbaImage shown = test::Shown(frame);
    host.Remove(frame);
    return shown;
}

// The look most of the program's panels share: a two-colour gradient, custom 3D colours, a dark
// caption with a white shadow.
void PanelLook(NimbiFrame& frame) {
    // Custom colour is switched on before the two border colours, which the painters use in place
    // of the system 3D colours only while it is on.
    frame.SetUseCustomColor(true);
    frame.SetBorderColor1(0xCD9165);
    frame.SetBorderColor2(0x7A4A20);
    frame.SetGradientColor1(0xECCAB2);
    frame.SetGradientColor2(0xCD9165);
    frame.SetGradientType(1);
    frame.SetGradientFill(true);
    frame.SetCaptionColor(0x404040);
    frame.SetCaptionShadowColor(0xFFFFFF);
    frame.SetCaptionShadow(true);
}

TEST(FrameGolden, CaptionStylesByAlignment) {
    ScriptedHost host;
    std::vector<RgbaImage> cells;
    // Ten caption styles by three alignments give 30 cells, and each style's three alignments sit
    // next to each other in the sheet of six across.
    for (int style = 0; style <= 9; ++style)
        for (int alignment = 0; alignment <= 2; ++alignment)
            cells.push_back(Look(host, 130, 56, [&](NimbiFrame& f) {
                // PanelLook runs first, so the border style, caption style and alignment set after
                // it override whatever it leaves.
                PanelLook(f);
                f.SetBorderStyle(4);
                f.SetCaption("Style " + std::to_string(style));
                f.SetCaptionStyle(style);
                f.SetAlignment(alignment);
                f.SetBodyText("Body text");
            }));
    EXPECT_GOLDEN("frame_caption_styles", test::Sheet(cells, 6));
}

TEST(FrameGolden, BorderStylesWithSystemAndCustomColours) {
    ScriptedHost host;
    std::vector<RgbaImage> cells;
    // Three rows of the seven border styles make 21 cells, seven to a sheet row. Row 0 keeps the
    // system colours, row 1 uses the custom colours, and row 2 adds round corners of 16 with
    // border size 4.
    for (int row = 0; row < 3; ++row)
        for (int style = 0; style <= 6; ++style)
            cells.push_back(Look(host, 80, 56, [&](NimbiFrame& f) {
                // Rows 1 and 2 both get the custom colours, so row 2 differs from row 1 only by
                // the rounding and the thicker border.
                if (row > 0) {
                    f.SetUseCustomColor(true);
                    f.SetBorderColor1(0x3C8CDC);
                    f.SetBorderColor2(0x143264);
                }
                if (row == 2) {
                    f.SetRoundBorder(true);
                    f.SetRoundSize(16);
                    f.SetBorderSize(4);
                }
                f.SetCaption("Border " + std::to_string(style));
                f.SetBorderStyle(style);
            }));
    EXPECT_GOLDEN("frame_border_styles", test::Sheet(cells, 7));
}

TEST(FrameGolden, GradientTypes) {
    ScriptedHost host;
    std::vector<RgbaImage> cells;
    // Each gradient size is drawn across the seven types. The ramp divides by its row count plus
    // this size, so size 3 stops a little short of the second colour and size 1 comes closer to
    // it.
    for (const float size : {3.0f, 1.0f})
        for (int type = 0; type <= 6; ++type)
            cells.push_back(Look(host, 80, 60, [&](NimbiFrame& f) {
                // The caption and border are hidden over a dark back colour, so each cell shows
                // the gradient fill alone.
                f.SetCaptionShow(false);
                f.SetBorderShow(false);
                f.SetBackColor(0x404040);
                f.SetGradientColor1(0x2040E0);
                f.SetGradientColor2(0xF0D040);
                f.SetGradientColor3(0x40C040);
                f.SetGradientColor4(0xFFFFFF);
                f.SetGradientSize(size);
                f.SetGradientType(type);
                f.SetGradientFill(true);
            }));
    EXPECT_GOLDEN("frame_gradient_types", test::Sheet(cells, 7));
}

TEST(FrameGolden, TextureTilesAndBarThemes) {
    ScriptedHost host;
    std::vector<RgbaImage> cells;
    // Tiles 0 to 14 are drawn at full opacity; styles from 15 up have no tile and draw nothing.
    for (int tile = 0; tile <= 14; ++tile)
        cells.push_back(Look(host, 72, 48, [&](NimbiFrame& f) {
            f.SetCaptionShow(false);
            f.SetTextureAlpha(255);
            f.SetTextureStyle(tile);
            f.SetTexture(true);
        }));
    // The texture at 75 over the panel gradient, and the caption bar of each bar style.
    cells.push_back(Look(host, 72, 48, [&](NimbiFrame& f) {
        PanelLook(f);
        f.SetTextureStyle(3);
        f.SetTexture(true);
    }));
    // Bar styles 0 to 8 complete 15 + 1 + 9 = 25 cells, five rows of five; the bar sheet has no
    // row for style 9.
    for (int bar = 0; bar <= 8; ++bar)
        cells.push_back(Look(host, 72, 48, [&](NimbiFrame& f) {
            PanelLook(f);
            // The caption colour and shadow colour are swapped from those set by PanelLook.
            f.SetCaptionColor(0xFFFFFF);
            f.SetCaptionShadowColor(0x404040);
            f.SetCaption("Bar " + std::to_string(bar));
            f.SetBarStyle(bar);
            f.SetBarTheme(true);
        }));
    EXPECT_GOLDEN("frame_textures_and_bars", test::Sheet(cells, 5));
}

TEST(FrameGolden, PicturePositionsAndEffects) {
    ScriptedHost host;
    // A single 48 x 32 pattern picture is shared by every cell.
    const host::PicturePtr picture = test::PatternPicture(48, 32);
    std::vector<RgbaImage> cells;
    // Each cell uses picture size 400 and texture alpha 160, and only the position and effect
    // change between cells.
    const auto placed = [&](int position, int effect) {
        return Look(host, 120, 90, [&](NimbiFrame& f) {
            PanelLook(f);
            f.SetCaptionStyle(9);
            f.SetCaption("Pos " + std::to_string(position) + " fx " + std::to_string(effect));
            f.SetTextureAlpha(160);
            f.SetPictureSize(400);
            f.SetPicturePosition(position);
            f.SetPictureEffect(effect);
            f.SetPicture(picture);
        });
    };
    for (int position = 0; position <= 9; ++position)
        cells.push_back(placed(position, 1));
    // Effect 2 is placed at position 1 and the other effects at position 0. Effect 5, being past
    // four, only fills the scratch picture, so its cell shows no picture on the surface. That
    // makes 10 + 5 = 15 cells.
    for (const int effect : {0, 2, 3, 4, 5})
        cells.push_back(placed(effect == 2 ? 1 : 0, effect));
    EXPECT_GOLDEN("frame_picture_positions", test::Sheet(cells, 5));
}

TEST(FrameGolden, DisabledLook) {
    ScriptedHost host;
    std::vector<RgbaImage> cells;
    // Enabled first, then disabled; the disabled cell is blended with the middle of bar row two
    // across its whole surface, body text included.
    for (const bool enabled : {true, false})
        cells.push_back(Look(host, 150, 90, [&](NimbiFrame& f) {
            PanelLook(f);
            f.SetCaptionStyle(9);
            f.SetBorderStyle(4);
            f.SetCaption(enabled ? "Enabled" : "Disabled");
            f.SetBodyText("The body text lies under the overlay too.");
            f.SetEnabled(enabled);
        }));
    EXPECT_GOLDEN("frame_disabled", test::Sheet(cells, 2));
}

TEST(FrameGolden, PresetFifteen) {
    ScriptedHost host;
    const RgbaImage shown = Look(host, 200, 150, [](NimbiFrame& f) {
        // Only the preset, the caption and the body text are set, so every other part of the cell
        // comes from preset 15 and the defaults.
        f.SetFrameStyle(15);
        f.SetCaption("Link settings");
        f.SetBodyText("Preset 15, the look of most of the program's panels.");
    });
    EXPECT_GOLDEN("frame_preset_15", shown);
}

}  // namespace
}  // namespace zx::controls
