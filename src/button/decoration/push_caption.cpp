// The push button's caption: written on the control's own surface, over whatever the surface
// shows (the work picture just stretched there, or a fade frame), laid out by the caption label's
// one-line measure, moved by UpMotion, in a font of weight 900 when bold; its shadow first and
// the caption one pixel up and left of it. The caption's font stays selected in the surface
// until the next caption replaces it.
//
// Every step runs on its own; one that fails is left out. The rectangle is laid out afresh on
// every painting, so no painting moves the caption further.
#include <optional>

#include "button/controls/nimbi_click.h"
#include "button/core/checked_math.h"
#include "button/decoration/caption_font.h"
#include "button/decoration/push_caption_layout.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/host/step_guard.h"
#include "platform/host/user_control.h"

namespace zx::button {

namespace {

using host::Require;
using host::RunStep;

}  // namespace

void NimbiClick::DrawCaption() {
    host::UserControl& surface = Surface();
    const gdi::HDC dc = surface.hDC();

    std::optional<CaptionLayout> layout;
    RunStep([&] {
        // The label measures the caption on one line in the control's font.
        lblCap_.SetFont(Font());
        PushCaptionMeasures m;
        m.width = surface.PixelWidth();
        m.height = surface.PixelHeight();
        m.textWidth = lblCap_.Width();
        m.textHeight = lblCap_.Height();
        m.offset = s_.UpMotionOffset;
        const CaptionAlign align{f_.CaptionAutoAlign, f_.ButtonIconShow, f_.ButtonIconPos,
                                 f_.CaptionAlignment};
        const PushIconBox icon{s_.IconLeft, s_.IconTop, s_.IconWidth, s_.IconHeight};
        layout = Require(LayOutPushCaption(align, m, icon));
    });
    RunStep([&] { gdi::SetGraphicsMode(dc, gdi::GM_ADVANCED); });
    RunStep([&] {
        const gdi::LOGFONT lf = Require(CaptionLogFont(Font(), kPushCaptionBoldWeight));
        gdi::OwnedObject font(gdi::CreateFontIndirect(&lf));
        Require(bool(font));
        gdi::SelectObject(dc, font.get());
        // The font of the last caption is out of the surface now, and goes.
        captionFont_ = std::move(font);
    });

    const std::string_view text = WidenText(f_.Caption);
    if (f_.CaptionShadow) {
        RunStep([&] {
            gdi::RECT rect = Require(layout).rect;
            surface.SetForeColor(gdi::OLE_COLOR(f_.CaptionShadowColor));
            gdi::DrawText(dc, text, &rect, layout->format);
        });
    }
    RunStep([&] { surface.SetForeColor(lblCap_.ForeColor()); });
    RunStep([&] {
        const CaptionLayout at = Require(layout);
        gdi::RECT rect{Require(CheckedSubtract(at.rect.left, 1)),
                       Require(CheckedSubtract(at.rect.top, 1)),
                       Require(CheckedSubtract(at.rect.right, 1)),
                       Require(CheckedSubtract(at.rect.bottom, 1))};
        s_.CaptionRect = rect;
        gdi::DrawText(dc, text, &rect, at.format);
    });
}

}  // namespace zx::button
