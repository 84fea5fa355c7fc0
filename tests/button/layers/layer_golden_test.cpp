// The look of the border, shadow, texture and arrow layers, against reviewed pictures. Each
// layer is drawn alone over a known picture (four coloured quarters), so that the pictures do
// not depend on the background styles.
#include <gtest/gtest.h>

#include "button/layers/picture_snapshot.h"
#include "button/pipeline/open_button.h"
#include "platform/host/step_guard.h"

namespace zx::button {
namespace {

using gdi::RGB;
using host::ScriptedHost;
using test::BoxPixels;
using test::OpenButton;
using test::Sheet;

TEST(LayerLook, BorderStylesByShape) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 64, 26);
    ButtonFields& f = b.fields();
    f.BorderSize = 3;
    f.BorderColor1 = std::int32_t(RGB(250, 240, 60));
    f.BorderColor2 = std::int32_t(RGB(20, 20, 120));
    Sheet sheet(6);
    for (std::int32_t style = 1; style <= 5; ++style)
        for (std::int32_t shape = 0; shape <= 5; ++shape) {
            f.BorderStyle = style;
            f.ButtonShape = shape;
            test::PaintQuarters(b.work());
            b.work().SetDrawWidth(1);
            b.DrawBorder();
            sheet.add(BoxPixels(b.work()));
        }
    EXPECT_GOLDEN("button_border_styles_by_shape", sheet.image());
}

// The outlines the border's sizes are pinned on: shapes 0 to 5, then corners as large as their
// setter allows, bent inwards and outwards.
struct Outline {
    std::int32_t shape;
    float corner;  // 0: the automatic corners
};
const Outline kOutlines[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {1, 1000}, {1, -1000}};

// A small button with two border colours far apart, whose border a sheet pins at `size` on every
// outline, over the quarters with the picture's line width at `pen`.
void AddBorders(Sheet& sheet, OpenButton& b, std::int32_t style, float size, int pen) {
    ButtonFields& f = b.fields();
    f.BorderColor1 = std::int32_t(RGB(250, 240, 60));
    f.BorderColor2 = std::int32_t(RGB(20, 20, 120));
    for (const Outline& o : kOutlines) {
        f.BorderStyle = style;
        f.BorderSize = size;
        f.ButtonShape = o.shape;
        f.RoundSizeAuto = o.corner == 0;
        f.RoundWidth = f.RoundHeight = o.corner;
        test::PaintQuarters(b.work());
        b.work().SetDrawWidth(pen);
        // Sizes the pen cannot take end the step before it draws, as in the pipeline.
        host::RunStep([&] { b.DrawBorder(); });
        sheet.add(BoxPixels(b.work()));
    }
}

// Every size a stored border can hold, on every outline: within the picture's reach, at the
// setter's largest, past it, far past it and negative. The border may leave out rings that cannot
// change the picture; this one was pinned while it drew every ring up to its first, generous reach.
TEST(LayerLook, BorderRingsAtEveryStoredSize) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 40, 18);
    Sheet sheet(8);
    for (std::int32_t style = 1; style <= 5; ++style)
        for (const float size : {3.0f, 30.5f, 300.5f, 1000.0f, 2224.0f, 1e9f, -4.0f})
            AddBorders(sheet, b, style, size, 1);
    EXPECT_GOLDEN("button_border_rings_by_size", sheet.image());
}

// The bands of styles 4 and 5 draw with whatever line width the picture has, which a border of
// style 1 to 3 may have left wider than the picture. Pinned, like the rings above, while the
// border drew every band up to its first reach.
TEST(LayerLook, BorderBandsWithAPenWiderThanThePicture) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 40, 18);
    Sheet sheet(8);
    for (std::int32_t style = 4; style <= 5; ++style)
        for (const int pen : {20, 90, 120})
            for (const float size : {300.5f, 1e9f})
                AddBorders(sheet, b, style, size, pen);
    EXPECT_GOLDEN("button_border_bands_with_a_wide_pen", sheet.image());
}

TEST(LayerLook, ShadowStylesOverAPatternedContainer) {
    Sheet sheet(2);
    for (std::int32_t style = 0; style <= 3; ++style) {
        ScriptedHost host;
        OpenButton& b = test::PlainButton(host, 80, 32);
        host.Place(b, 8, 8, 80, 32);
        test::PaintPattern(host.Form().Surface());
        ButtonFields& f = b.fields();
        f.ShadowStyle = style;
        f.ShadowSize = 5;
        f.ShadowColor = std::int32_t(RGB(30, 30, 30));
        test::PaintQuarters(b.work());
        b.DrawShadow();
        sheet.add(BoxPixels(b.work()));
    }
    EXPECT_GOLDEN("button_shadow_styles", sheet.image());
}

host::PicturePtr Texture() {
    host::PictureBox box(48, 48);
    box.SetBackColor(RGB(230, 230, 230));
    for (int i = 0; i < 48; i += 6) {
        box.Line(float(i), 0, float(i), 47, RGB(200, 40, 40));
        box.Line(0, float(i), 47, float(i), RGB(40, 40, 200));
    }
    return SnapshotOf(box);
}

TEST(LayerLook, TextureTypesOnSmallAndLargeButtons) {
    Sheet sheet(4);
    const auto texture = Texture();
    for (const auto& [w, h] : {std::pair{100, 40}, std::pair{320, 130}})
        for (std::int32_t type = 0; type <= 3; ++type) {
            ScriptedHost host;
            OpenButton& b = test::PlainButton(host, w, h);
            b.fields().TextureImage = texture;
            b.fields().TextureType = type;
            b.fields().TextureAlpha = 120;
            test::PaintQuarters(b.work());
            b.DrawTextureOverlay();
            sheet.add(BoxPixels(b.work()));
        }
    EXPECT_GOLDEN("button_texture_types", sheet.image());
}

TEST(LayerLook, ArrowPositionsByDirection) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 81, 33);
    ButtonFields& f = b.fields();
    f.ArrowColor = std::int32_t(RGB(255, 255, 255));
    Sheet sheet(4);
    for (std::int32_t position = 0; position <= 4; ++position)
        for (std::int32_t direction = 0; direction <= 3; ++direction) {
            f.ArrowPosition = position;
            f.ArrowDirection = direction;
            test::PaintQuarters(b.work());
            b.DrawArrow();
            sheet.add(BoxPixels(b.work()));
        }
    EXPECT_GOLDEN("button_arrow_positions_by_direction", sheet.image());
}

}  // namespace
}  // namespace zx::button
