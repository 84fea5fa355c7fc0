// Button captions: one short line drawn centred in a small 32-bit surface on every paint.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/gdi/gdi.h"

namespace {

using namespace zx::gdi;

constexpr const char* kCaption = "Download the reports";  // 20 characters
constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

LOGFONT captionFont() {
    LOGFONT lf;
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfQuality = ANTIALIASED_QUALITY;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

// A 120 x 30 top-down 32-bit DIB section selected into its own memory DC.
struct Surface {
    Surface() {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = 120;
        info.bmiHeader.biHeight = -30;
        info.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(0);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
        previous = SelectObject(dc, bitmap);
        std::memset(bits, 0xC0, 120 * 30 * 4);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(20, 30, 90));
    }
    ~Surface() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc = 0;
    HBITMAP bitmap = 0;
    HGDIOBJ previous = 0;
    void* bits = nullptr;
};

// The caption drawn with a font that stays selected.
void BM_DrawTextCaption(benchmark::State& state) {
    Surface surface;
    const LOGFONT lf = captionFont();
    const HFONT font = CreateFontIndirect(&lf);
    const HGDIOBJ old = SelectObject(surface.dc, font);
    RECT rect{0, 0, 120, 30};
    DrawText(surface.dc, kCaption, &rect, kCaptionFormat);  // glyphs cached before timing
    for (auto _ : state) {
        benchmark::DoNotOptimize(DrawText(surface.dc, kCaption, &rect, kCaptionFormat));
        benchmark::ClobberMemory();
    }
    SelectObject(surface.dc, old);
    DeleteObject(font);
}
BENCHMARK(BM_DrawTextCaption);

// What a caption paint does: make the font, select it, draw, put the old one back, delete it.
void BM_DrawTextCaptionWithNewFont(benchmark::State& state) {
    Surface surface;
    const LOGFONT lf = captionFont();
    RECT rect{0, 0, 120, 30};
    for (auto _ : state) {
        const HFONT font = CreateFontIndirect(&lf);
        const HGDIOBJ old = SelectObject(surface.dc, font);
        benchmark::DoNotOptimize(DrawText(surface.dc, kCaption, &rect, kCaptionFormat));
        SelectObject(surface.dc, old);
        DeleteObject(font);
    }
}
BENCHMARK(BM_DrawTextCaptionWithNewFont);

}  // namespace
