// The frame's looks against reviewed pictures: the eight presets as the colour picker's panel
// and as its toggle, the caption styles by alignment, the border styles, the gradient types, and
// captions with "&" prefixes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "open_picker_frame.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;
using test::NewFrame;
using test::OpenPickerFrame;
using test::Sheet;

// A frame of the given size that got `caption`, then the look `style`, as the picker sets them.

zx::test::BoxPixels Look(int width, int height, std::string_view caption, std::int32_t style,
                         std::optional<std::int32_t> alignment = {}) {
    ScriptedHost host;
    OpenPickerFrame& frame = NewFrame(host, width, height);
    frame.SetCaption(caption);
    frame.SetFrameStyle(style);
    if (alignment) frame.SetAlignment(*alignment);
    return frame.pixels();
}

TEST(PickerFrameLook, ThePresetsAsThePickersPanel) {
    Sheet sheet(2);
    for (std::int32_t style = 0; style < 8; ++style)
        sheet.add(Look(352, 132, "Nimbi Color Picker", style));
    EXPECT_GOLDEN("picker_frame_presets_352x132", sheet.image());
}

TEST(PickerFrameLook, ThePresetsAsThePickersToggle) {
    // First row as each look leaves it, the second with the toggle's left alignment and "-".
    Sheet sheet(8);
    for (std::int32_t style = 0; style < 8; ++style)
        sheet.add(Look(21, 20, "+", style));
    for (std::int32_t style = 0; style < 8; ++style)
        sheet.add(Look(21, 20, "-", style, 0));
    EXPECT_GOLDEN("picker_frame_presets_21x20", sheet.image());
}

// A white frame with a caption and custom relief colours from a mid blue.
OpenPickerFrame& Plain(ScriptedHost& host, int width, int height) {
    OpenPickerFrame& frame = NewFrame(host, width, height);
    frame.SetBackColor(0xFFFFFF);
    frame.SetFont(host::StdFont{"Arial", 9});
    PickerFrameFields& f = frame.fields();
    f.UseCustomColor = true;
    f.BorderColor = 0xC08040;
    f.CaptionColor = 0x202020;
    return frame;
}

TEST(PickerFrameLook, CaptionStylesByAlignment) {
    // Rows: caption styles 0..4; columns: alignments 0, 1, 2 and 3.
    Sheet sheet(4);
    for (std::int32_t style = 0; style <= 4; ++style)
        for (std::int32_t alignment = 0; alignment <= 3; ++alignment) {
            ScriptedHost host;
            OpenPickerFrame& frame = Plain(host, 150, 48);
            frame.fields().Caption = "Caption text";
            frame.fields().CaptionStyle = style;
            frame.fields().Alignment = alignment;
            frame.fields().CaptionShadow = alignment == 2;
            frame.fields().CaptionShadowColor = 0x40C0FF;
            frame.fields().BorderStyle = 3;
            frame.PaintFrame();
            sheet.add(frame.pixels());
        }
    EXPECT_GOLDEN("picker_frame_caption_styles", sheet.image());
}

TEST(PickerFrameLook, BorderStylesWithCustomAndSystemColours) {
    // Rows: custom colours at pen 1, custom at pen 3 with rounded corners, system colours at
    // pen 2; columns: border styles 0..5.
    Sheet sheet(6);
    struct Row {
        bool custom, round;
        std::int16_t size;
    };
    for (const Row row : {Row{true, false, 1}, Row{true, true, 3}, Row{false, false, 2}})
        for (std::int32_t style = 0; style <= 5; ++style) {
            ScriptedHost host;
            OpenPickerFrame& frame = Plain(host, 60, 40);
            PickerFrameFields& f = frame.fields();
            f.CaptionShow = false;
            f.UseCustomColor = row.custom;
            f.RoundBorder = row.round;
            f.RoundSize = 60;
            f.BorderSize = row.size;
            f.BorderStyle = style;
            frame.PaintFrame();
            sheet.add(frame.pixels());
        }
    EXPECT_GOLDEN("picker_frame_border_styles", sheet.image());
}

TEST(PickerFrameLook, GradientTypesAtThreeSteepnesses) {
    // Rows: Gradients2ize 3, 6 and 1.5; columns: types 0..4.
    Sheet sheet(5);
    for (const float size : {3.0f, 6.0f, 1.5f})
        for (std::int32_t type = 0; type <= 4; ++type) {
            ScriptedHost host;
            OpenPickerFrame& frame = Plain(host, 80, 50);
            PickerFrameFields& f = frame.fields();
            f.CaptionShow = false;
            f.ShowBorder = false;
            f.GradientFill = true;
            f.GradientType = type;
            f.GradientColor1 = 0x20E0FF;
            f.GradientColor2 = 0x801010;
            f.Gradients2ize = size;
            frame.PaintFrame();
            sheet.add(frame.pixels());
        }
    EXPECT_GOLDEN("picker_frame_gradient_types", sheet.image());
}

// An "&" is not shown and underlines the character after it; "&&" shows one "&".
TEST(PickerFrameLook, AmpersandsUnderlineTheNextCharacter) {
    Sheet sheet(1);
    const char* captions[] = {"&File", "Save && E&xit", "Colo&ur picker", "&"};
    std::int32_t alignment = 0;
    for (const char* caption : captions) {
        ScriptedHost host;
        OpenPickerFrame& frame = Plain(host, 160, 30);
        frame.SetFont(host::StdFont{"Arial", 12});
        frame.fields().Caption = caption;
        frame.fields().Alignment = alignment++ % 3;
        frame.PaintFrame();
        sheet.add(frame.pixels());
    }
    EXPECT_GOLDEN("picker_frame_ampersand", sheet.image());
}

}  // namespace
}  // namespace zx::controls
