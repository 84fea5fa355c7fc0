// The caption: written into the work picture in a font of its own, laid out by one of the nine
// alignments or automatically beside the icon, its shadow first and the caption itself one
// pixel up and left of it. The caption label, which holds the caption in the drawing font,
// measures it and carries its colour. The web button draws "&" as it is typed; the push button
// shares the writing and keeps "&" as its access-key mark.
//
// Every step runs on its own; one that fails is left out. The rectangle is laid out afresh on
// every draw, and a layout that fails draws nothing, so no draw moves the caption further.
#include <optional>

#include "button/core/checked_math.h"
#include "button/decoration/caption_font.h"
#include "button/decoration/caption_layout.h"
#include "button/engine/button_engine.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"

namespace zx::button {

namespace {

using host::Require;
using host::RunStep;

}  // namespace

void ButtonEngine::DrawCaption() {
    const gdi::HDC dc = pic_.hDC();
    RunStep([&] {
        pic_.SetFont(Font());
        // The label measures the caption in the drawing font.
        lblCap_.SetFont(pic_.Font());
        gdi::SetGraphicsMode(dc, gdi::GM_ADVANCED);
    });

    gdi::HFONT font = 0;
    gdi::HGDIOBJ previousFont = 0;
    RunStep([&] {
        const gdi::LOGFONT lf = Require(CaptionLogFont(pic_.Font()));
        font = gdi::CreateFontIndirect(&lf);
        Require(font != 0);
        previousFont = gdi::SelectObject(dc, font);
    });

    std::optional<CaptionMeasures> measures;
    RunStep([&] {
        CaptionMeasures m;
        m.width = pic_.ScaleWidth();
        m.height = Require(host::CheckedRoundToInt32(pic_.ScaleHeight()));
        m.line = Require(CaptionLineHeight(pic_.Font().Size));
        m.textWidth = lblCap_.Width();
        measures = m;
    });

    // The icon that a hover effect draws next sits where an unmoved button has it.
    s_.UpMotionOffset = 0;

    std::optional<CaptionLayout> layout;
    RunStep([&] {
        const CaptionAlign align{f_.CaptionAutoAlign, f_.ButtonIconShow, f_.ButtonIconPos,
                                 f_.CaptionAlignment};
        const IconBox icon{s_.IconLeft, s_.IconTop, s_.IconWidth, s_.IconHeight};
        layout = Require(LayOutCaption(align, Require(measures), icon));
    });

    writeCaption(pic_, dc, layout);

    if (font) {
        gdi::SelectObject(dc, previousFont);
        gdi::DeleteObject(font);
    }
}

void ButtonEngine::writeCaption(host::PictureBox& target, gdi::HDC dc,
                                const std::optional<CaptionLayout>& layout) {
    const std::string_view text = WidenText(f_.Caption);
    // The caption label knows whether "&" marks an access key or is a character of the text.
    const gdi::UINT prefixes = lblCap_.UseMnemonic() ? 0u : gdi::DT_NOPREFIX;
    if (f_.CaptionShadow) {
        RunStep([&] {
            gdi::RECT rect = Require(layout).rect;
            target.SetForeColor(gdi::OLE_COLOR(f_.CaptionShadowColor));
            gdi::DrawText(dc, text, &rect, layout->format | prefixes);
        });
    }
    RunStep([&] { target.SetForeColor(lblCap_.ForeColor()); });
    RunStep([&] {
        const CaptionLayout at = Require(layout);
        gdi::RECT rect{Require(CheckedSubtract(at.rect.left, 1)),
                       Require(CheckedSubtract(at.rect.top, 1)),
                       Require(CheckedSubtract(at.rect.right, 1)),
                       Require(CheckedSubtract(at.rect.bottom, 1))};
        s_.CaptionRect = rect;
        gdi::DrawText(dc, text, &rect, at.format | prefixes);
    });
}

}  // namespace zx::button
