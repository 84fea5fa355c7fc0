// The look of the border, shadow, texture and arrow layers, against reviewed pictures. Each
// layer is drawn alone over a known picture (four coloured quarters), so that the pictures do
// not depend on the background styles.
#include <gtest/gtest.h>

#include "button/layers/picture_snapshot.h"
#include "button/pipeline/open_button.h"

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
