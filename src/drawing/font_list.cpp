/*
 * Fills the designer's font list with TrueType family names. ListTrueTypeFonts enumerates font
 * families on a DC of the list's window, held by WindowDC until it returns, and FontEnumProc
 * filters each by type and adds its name.
 */
#include "drawing/font_list.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"

namespace zx::drawing {

namespace {

// Only families reported as TrueType and nothing else.
constexpr gdi::DWORD kWantedFontType = gdi::TRUETYPE_FONTTYPE;

// A DC of a window, released with the object.
class WindowDC {
  public:
    explicit WindowDC(gdi::HWND window) : window_(window), dc_(gdi::GetDC(window)) {}
    ~WindowDC() {
        if (dc_) gdi::ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    gdi::HDC get() const { return dc_; }

  private:
    gdi::HWND window_;
    gdi::HDC dc_;
};

}  // namespace

std::int32_t FontEnumProc(const gdi::LOGFONT& font, const gdi::TEXTMETRIC&, gdi::DWORD FontType,
                          ItemList& list) {
    // Other types are skipped but still answer 1, so the enumeration goes on.
    if (FontType != kWantedFontType) return 1;
    std::string name(font.lfFaceName, gdi::LF_FACESIZE);
    // Cut at the first NUL of the fixed-size face buffer, or kept whole when it has none.
    name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
    list.AddItem(name);
    return 1;
}

void ListTrueTypeFonts(ItemList& list) {
    const WindowDC dc(list.hWnd());
    if (!dc.get()) return;
    gdi::EnumFontFamilies(
        dc.get(), nullptr,
        [&list](const gdi::LOGFONT& font, const gdi::TEXTMETRIC& metrics, gdi::DWORD type) {
            return FontEnumProc(font, metrics, type, list) != 0;
        });
}

}  // namespace zx::drawing
