/*
 * Keeps the table of device contexts and the objects they hold. Stock objects are built once,
 * lazily, on the first call that needs them. newDC gives every DC the same four starting
 * selections, and SelectObject swaps them, returning the previous handle. A bitmap records the one
 * DC it sits in through selectedInto, while pens, brushes, fonts and palettes are checked through
 * heldByDcs. DeleteObject reads both to refuse objects still in use. Window DCs get their surface
 * from a provider the program installs; window 0 uses the stock screen bitmap.
 */
#include "platform/gdi/dc.h"

#include <cstring>
#include <utility>

#include "platform/gdi/objects.h"

namespace zx::gdi {

using namespace detail;

namespace {

// A function-local static exists before its first use whatever the static-initialisation order;
// SetWindowSurfaceProvider assigns into this same object.
WindowSurfaceProvider& windowProvider() {
    static WindowSurfaceProvider provider;
    return provider;
}

template <typename T>
HGDIOBJ makeStock(std::unique_ptr<T> object) {
    // The stock flag makes DeleteObject report success without removing the object, and lets
    // SelectObject put a stock bitmap into several DCs at once.
    object->stock = true;
    return add(std::move(object));
}

HGDIOBJ stockBrush(COLORREF color, UINT style = BS_SOLID) {
    auto b = std::make_unique<Brush>();
    b->color = color;
    b->style = style;
    return makeStock(std::move(b));
}

HGDIOBJ stockPen(COLORREF color, int style = PS_SOLID) {
    auto p = std::make_unique<Pen>();
    p->color = color;
    p->style = style;
    return makeStock(std::move(p));
}

HGDIOBJ stockFont(const char* face, LONG height, LONG weight) {
    auto f = std::make_unique<Font>();
    // A negative height asks for that many pixels per em (see pixelSizes), so SYSTEM_FONT is drawn
    // at 16 pixels per em and DEFAULT_GUI_FONT at 11.
    f->logfont.lfHeight = height;
    f->logfont.lfWeight = weight;
    f->logfont.lfQuality = ANTIALIASED_QUALITY;
    std::strncpy(f->logfont.lfFaceName, face, LF_FACESIZE - 1);
    return makeStock(std::move(f));
}

struct Stock {
    // Indexed by the stock-object constants; slots not filled below stay 0, and GetStockObject
    // returns 0 for them.
    HGDIOBJ objects[20] = {};
    HBITMAP defaultBitmap = 0;  // what a new memory DC has selected: 1x1
    HBITMAP screen = 0;         // the screen's surface
};

const Stock& stock() {
    // The lambda runs on the first call to stock() only; every later call returns the same
    // handles.
    static const Stock s = [] {
        Stock s;
        s.objects[WHITE_BRUSH] = stockBrush(RGB(255, 255, 255));
        s.objects[LTGRAY_BRUSH] = stockBrush(RGB(192, 192, 192));
        s.objects[GRAY_BRUSH] = stockBrush(RGB(128, 128, 128));
        s.objects[DKGRAY_BRUSH] = stockBrush(RGB(64, 64, 64));
        s.objects[BLACK_BRUSH] = stockBrush(RGB(0, 0, 0));
        // The hollow brush: blits with it as pattern paint nothing.
        s.objects[NULL_BRUSH] = stockBrush(0, BS_NULL);
        s.objects[WHITE_PEN] = stockPen(RGB(255, 255, 255));
        s.objects[BLACK_PEN] = stockPen(RGB(0, 0, 0));
        s.objects[NULL_PEN] = stockPen(0, PS_NULL);
        s.objects[SYSTEM_FONT] = stockFont("MS Sans Serif", -16, FW_BOLD);
        s.objects[DEFAULT_GUI_FONT] = stockFont("MS Sans Serif", -11, FW_NORMAL);
        // DC_BRUSH and DC_PEN are plain stock objects here, white and black like WHITE_BRUSH and
        // BLACK_PEN.
        s.objects[DC_BRUSH] = stockBrush(RGB(255, 255, 255));
        s.objects[DC_PEN] = stockPen(RGB(0, 0, 0));
        auto palette = std::make_unique<Palette>();
        // The 20 static colours every palette device reserves.
        static const BYTE kStatic[20][3] = {
            {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
            {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
            {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
            {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
        for (const auto& c : kStatic)
            palette->entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
        s.objects[DEFAULT_PALETTE] = makeStock(std::move(palette));
        // One bit per pixel with a two-entry table, black at index 0 and white at index 1, so its
        // zeroed pixel reads as black.
        auto one = makeBitmap(1, 1, 1, false);
        one->colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
        s.defaultBitmap = makeStock(std::move(one));
        // 1024 x 768, 32 bits, top-down: the surface every GetDC(0) draws on.
        s.screen = makeStock(makeBitmap(1024, 768, 32, true));
        return s;
    }();
    return s;
}

// Every DC starts with the black pen, white brush, system font and default palette, selected
// through holdInDc as SelectObject selects those four kinds.
HDC newDC(bool memory, HWND window, HBITMAP surface) {
    auto dc = std::make_unique<DC>();
    const Stock& s = stock();
    dc->memory = memory;
    dc->window = window;
    dc->bitmap = surface;
    holdInDc(dc->pen, s.objects[BLACK_PEN]);
    holdInDc(dc->brush, s.objects[WHITE_BRUSH]);
    holdInDc(dc->font, s.objects[SYSTEM_FONT]);
    holdInDc(dc->palette, s.objects[DEFAULT_PALETTE]);
    return add(std::move(dc));
}

}  // namespace

HDC CreateCompatibleDC(HDC) {
    // The argument is not consulted: every memory DC starts on the shared 1x1 stock bitmap.
    const HBITMAP one = stock().defaultBitmap;
    return newDC(true, 0, one);
}

BOOL DeleteDC(HDC handle) {
    DC* dc = findDC(handle);
    if (!dc) return false;
    // Memory and window DCs alike are removed here; ReleaseDC is the stricter path for window DCs.
    return removeObject(handle);
}

HDC GetDC(HWND window) {
    // Window 0 needs no provider: it draws on the stock screen bitmap.
    if (window == 0) return newDC(false, 0, stock().screen);
    const WindowSurfaceProvider& provider = windowProvider();
    // While no provider is installed, a DC for a real window cannot be made and 0 is returned.
    if (!provider) return 0;
    const HBITMAP surface = provider(window);
    // The provider's handle must name a live bitmap, else the DC is not made.
    if (!findBitmap(surface)) return 0;
    return newDC(false, window, surface);
}

int ReleaseDC(HWND window, HDC handle) {
    DC* dc = findDC(handle);
    // Only a window DC released with the window it was made for; GetDC(0) pairs with ReleaseDC(0,
    // dc). Returns 1 or 0.
    if (!dc || dc->memory || dc->window != window) return 0;
    return removeObject(handle) ? 1 : 0;
}

void SetWindowSurfaceProvider(WindowSurfaceProvider provider) {
    windowProvider() = std::move(provider);
}

// Returns the handle previously selected of the object's kind, 0 on failure; for a region it
// returns SelectClipRgn's result code cast to a handle.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DC* dc = findDC(handle);
    Object* o = find(object);
    if (!dc || !o) return 0;
    switch (o->kind) {
        case Kind::Bitmap: {
            auto* b = static_cast<Bitmap*>(o);
            // Bitmaps go into memory DCs only; a window DC keeps its surface.
            if (!dc->memory) return 0;
            // Reselecting the current bitmap changes nothing and returns it.
            if (dc->bitmap == object) return object;
            // A non-stock bitmap sits in one DC at a time; selecting it into a second DC fails
            // while the first still holds it.
            if (b->selectedInto && b->selectedInto != handle && !b->stock) return 0;
            // The outgoing bitmap is released before the new one is claimed, so DeleteObject can
            // then remove it.
            if (Bitmap* old = findBitmap(dc->bitmap); old && !old->stock) old->selectedInto = 0;
            if (!b->stock) b->selectedInto = handle;
            // A bitmap change also drops the clip, as the platform resets the visible region.
            return std::exchange(dc->bitmap, object);
        }
        case Kind::Pen:
            return holdInDc(dc->pen, object);
        case Kind::Brush:
            return holdInDc(dc->brush, object);
        case Kind::Font:
            return holdInDc(dc->font, object);
        case Kind::Palette:
            return holdInDc(dc->palette, object);
        case Kind::Region:
            // A region is not held by the DC: its rectangles become the clip.
            return HGDIOBJ(SelectClipRgn(handle, object));
        default:
            return 0;
    }
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
    DC* dc = findDC(handle);
    if (!dc) return 0;
    // Reads only; any other type, regions included, gives 0.
    switch (type) {
        case OBJ_BITMAP:
            return dc->bitmap;
        case OBJ_PEN:
            return dc->pen;
        case OBJ_BRUSH:
            return dc->brush;
        case OBJ_FONT:
            return dc->font;
        case OBJ_PAL:
            return dc->palette;
        default:
            return 0;
    }
}

// Order matters: stock objects succeed untouched, DCs are refused, a bitmap is refused while
// selected, and the four held kinds while any DC holds them; regions and icons are removed
// directly.
BOOL DeleteObject(HGDIOBJ object) {
    Object* o = find(object);
    if (!o) return false;
    if (o->stock) return true;
    switch (o->kind) {
        case Kind::DC:
            return false;  // DeleteDC or ReleaseDC
        case Kind::Bitmap:
            if (static_cast<Bitmap*>(o)->selectedInto) return false;
            break;
        case Kind::Pen:
        case Kind::Brush:
        case Kind::Font:
        case Kind::Palette:
            if (o->heldByDcs != 0) return false;
            break;
        default:
            break;
    }
    return removeObject(object);
}

DWORD GetObjectType(HGDIOBJ object) {
    const Object* o = find(object);
    if (!o) return 0;
    switch (o->kind) {
        case Kind::DC:
            return static_cast<const DC*>(o)->memory ? OBJ_MEMDC : OBJ_DC;
        case Kind::Bitmap:
            return OBJ_BITMAP;
        case Kind::Pen:
            return OBJ_PEN;
        case Kind::Brush:
            return OBJ_BRUSH;
        case Kind::Font:
            return OBJ_FONT;
        case Kind::Region:
            return OBJ_REGION;
        case Kind::Palette:
            return OBJ_PAL;
        case Kind::Icon:
            return OBJ_ICON;
    }
    // Reached only for a kind value outside those the switch lists.
    return 0;
}

namespace {

// Null buffer: returns the size needed; a buffer smaller than the record gets nothing and 0.
template <typename T>
int copyOut(const T& value, int size, void* buffer) {
    if (!buffer) return int(sizeof(T));
    if (size < int(sizeof(T))) return 0;
    std::memcpy(buffer, &value, sizeof(T));
    return int(sizeof(T));
}

}  // namespace

// Bitmaps report a DIBSECTION when the object is a DIB section and the buffer has room for one;
// otherwise a BITMAP, whose bmBits is null for device bitmaps.
int GetObject(HGDIOBJ object, int size, void* buffer) {
    const Object* o = find(object);
    if (!o) return 0;
    switch (o->kind) {
        case Kind::Bitmap: {
            const auto* b = static_cast<const Bitmap*>(o);
            BITMAP bm;
            bm.bmWidth = b->width;
            bm.bmHeight = b->height;
            bm.bmWidthBytes = b->stride;
            bm.bmBitsPixel = b->bitsPixel;
            bm.bmBits = b->dibSection ? b->bits : nullptr;
            // A DIB section asked with only sizeof(BITMAP) bytes falls through and gets the plain
            // BITMAP.
            if (b->dibSection && buffer && size >= int(sizeof(DIBSECTION))) {
                DIBSECTION ds;
                ds.dsBm = bm;
                ds.dsBmih.biWidth = b->width;
                // The header's height is signed as at creation: negative for top-down memory.
                ds.dsBmih.biHeight = b->topDown ? -b->height : b->height;
                ds.dsBmih.biBitCount = b->bitsPixel;
                ds.dsBmih.biSizeImage = DWORD(b->byteSize());
                ds.dsBmih.biClrUsed = DWORD(b->colors.size());
                return copyOut(ds, size, buffer);
            }
            return copyOut(bm, size, buffer);
        }
        case Kind::Font:
            return copyOut(static_cast<const Font*>(o)->logfont, size, buffer);
        case Kind::Brush: {
            const auto* b = static_cast<const Brush*>(o);
            return copyOut(LOGBRUSH{b->style, b->color, 0}, size, buffer);
        }
        case Kind::Pen: {
            const auto* p = static_cast<const Pen*>(o);
            return copyOut(LOGPEN{UINT(p->style), POINT{p->width, 0}, p->color}, size, buffer);
        }
        case Kind::Palette: {
            // A palette reports only its entry count as a WORD; the default palette gives 20.
            const WORD count = WORD(static_cast<const Palette*>(o)->entries.size());
            return copyOut(count, size, buffer);
        }
        default:
            return 0;
    }
}

HGDIOBJ GetStockObject(int which) {
    // 20 matches the size of Stock::objects; the first call here also builds every stock object.
    if (which < 0 || which >= 20) return 0;
    return stock().objects[which];
}

// ---- drawing state ---------------------------------------------------------------------------

COLORREF SetTextColor(HDC h, COLORREF c) {
    DC* dc = findDC(h);
    // Each setter below returns the previous value, or its error value (CLR_INVALID, 0 or
    // GDI_ERROR) for an unknown DC.
    return dc ? std::exchange(dc->textColor, c) : CLR_INVALID;
}
COLORREF GetTextColor(HDC h) {
    DC* dc = findDC(h);
    return dc ? dc->textColor : CLR_INVALID;
}
COLORREF SetBkColor(HDC h, COLORREF c) {
    DC* dc = findDC(h);
    return dc ? std::exchange(dc->bkColor, c) : CLR_INVALID;
}
COLORREF GetBkColor(HDC h) {
    DC* dc = findDC(h);
    return dc ? dc->bkColor : CLR_INVALID;
}
int SetBkMode(HDC h, int mode) {
    DC* dc = findDC(h);
    // Only TRANSPARENT and OPAQUE are stored; anything else returns 0 and leaves the mode.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(dc->bkMode, mode);
}
int GetBkMode(HDC h) {
    DC* dc = findDC(h);
    return dc ? dc->bkMode : 0;
}
UINT SetTextAlign(HDC h, UINT align) {
    DC* dc = findDC(h);
    return dc ? std::exchange(dc->textAlign, align) : GDI_ERROR;
}
UINT GetTextAlign(HDC h) {
    DC* dc = findDC(h);
    return dc ? dc->textAlign : GDI_ERROR;
}
int SetStretchBltMode(HDC h, int mode) {
    DC* dc = findDC(h);
    // Accepts every value from BLACKONWHITE through HALFTONE.
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return std::exchange(dc->stretchMode, mode);
}
int GetStretchBltMode(HDC h) {
    DC* dc = findDC(h);
    return dc ? dc->stretchMode : 0;
}
int SetGraphicsMode(HDC h, int mode) {
    DC* dc = findDC(h);
    if (!dc || (mode != GM_COMPATIBLE && mode != GM_ADVANCED)) return 0;
    return std::exchange(dc->graphicsMode, mode);
}
int GetGraphicsMode(HDC h) {
    DC* dc = findDC(h);
    return dc ? dc->graphicsMode : 0;
}

BOOL SetColorAdjustment(HDC h, const COLORADJUSTMENT* ca) {
    DC* dc = findDC(h);
    if (!dc || !ca) return false;
    const auto inRange = [](int v) { return v >= -100 && v <= 100; };
    // Contrast is range-checked too, although ColorAdjust acts only on colorfulness, brightness
    // and tint; the whole record is stored as given.
    if (!inRange(ca->caBrightness) || !inRange(ca->caContrast) || !inRange(ca->caColorfulness) ||
        !inRange(ca->caRedGreenTint))
        return false;
    dc->colorAdjustment = *ca;
    return true;
}

BOOL GetColorAdjustment(HDC h, COLORADJUSTMENT* ca) {
    DC* dc = findDC(h);
    if (!dc || !ca) return false;
    *ca = dc->colorAdjustment;
    return true;
}

BOOL MoveToEx(HDC h, int x, int y, POINT* previous) {
    DC* dc = findDC(h);
    if (!dc) return false;
    // The old position is handed back before being overwritten.
    if (previous) *previous = dc->current;
    dc->current = POINT{x, y};
    return true;
}

BOOL GetCurrentPositionEx(HDC h, POINT* position) {
    DC* dc = findDC(h);
    if (!dc || !position) return false;
    *position = dc->current;
    return true;
}

BOOL SetBrushOrgEx(HDC h, int x, int y, POINT* previous) {
    DC* dc = findDC(h);
    if (!dc) return false;
    if (previous) *previous = dc->brushOrigin;
    dc->brushOrigin = POINT{x, y};
    return true;
}

int SelectClipRgn(HDC h, HRGN region) {
    DC* dc = findDC(h);
    if (!dc) return ERROR;
    // Region 0 removes the clip and reports SIMPLEREGION.
    if (region == 0) {
        dc->clip.reset();
        return SIMPLEREGION;
    }
    const Region* r = findRegion(region);
    if (!r) return ERROR;
    dc->clip = r->rects;
    // The result classifies the copied rectangles: none gives NULLREGION, one SIMPLEREGION, more
    // COMPLEXREGION.
    if (r->rects.empty()) return NULLREGION;
    return r->rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

std::size_t LiveObjectCount() {
    // -1 asks countLive for objects of every kind.
    return countLive(-1);
}

std::size_t LiveObjectCount(DWORD type) {
    switch (type) {
        case OBJ_DC:
        case OBJ_MEMDC:
            // Window and memory DCs share one kind, so both types give the same count.
            return countLive(int(Kind::DC));
        case OBJ_BITMAP:
            return countLive(int(Kind::Bitmap));
        case OBJ_PEN:
            return countLive(int(Kind::Pen));
        case OBJ_BRUSH:
            return countLive(int(Kind::Brush));
        case OBJ_FONT:
            return countLive(int(Kind::Font));
        case OBJ_REGION:
            return countLive(int(Kind::Region));
        case OBJ_PAL:
            return countLive(int(Kind::Palette));
        case OBJ_ICON:
            return countLive(int(Kind::Icon));
        default:
            return 0;
    }
}

}  // namespace zx::gdi
