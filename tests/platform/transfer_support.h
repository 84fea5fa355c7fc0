// Helpers for the pixel-transfer tests: a header with room for a full colour table, raw pixel
// access to any bitmap, and a clip made of rectangles.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace zx::test {

// A BITMAPINFO followed by a 256-entry table (or the three BI_BITFIELDS masks).
struct DibInfo {
    gdi::BITMAPINFOHEADER header;
    gdi::RGBQUAD colors[256] = {};

    DibInfo(int width, int height, int bits, gdi::DWORD compression = gdi::BI_RGB) {
        header.biWidth = width;
        header.biHeight = height;
        header.biBitCount = gdi::WORD(bits);
        header.biCompression = compression;
    }
    gdi::BITMAPINFO* info() { return reinterpret_cast<gdi::BITMAPINFO*>(this); }
    void setMasks(gdi::DWORD r, gdi::DWORD g, gdi::DWORD b) {
        const gdi::DWORD masks[3] = {r, g, b};
        std::memcpy(colors, masks, sizeof masks);
    }
    int stride() const { return ((header.biWidth * header.biBitCount + 31) / 32) * 4; }
    int rows() const { return header.biHeight < 0 ? -header.biHeight : header.biHeight; }
};

// The 32-bit pixel (x, y) of any 32-bit bitmap, row 0 at the top, as 0xAARRGGBB.
inline std::uint32_t& pixelOf(gdi::HBITMAP bitmap, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(gdi::detail::findBitmap(bitmap)->row(y))[x];
}

// A DIB section of any depth (top-down; `table` for 8 bits or fewer) selected into its own
// memory DC. Unlike the drawing canvas it makes no assumption about bytes per pixel.
class Section {
  public:
    Section(int width, int height, int bits, const std::vector<gdi::RGBQUAD>& table = {}) {
        DibInfo info(width, -height, bits);
        for (std::size_t i = 0; i < table.size() && i < 256; ++i)
            info.colors[i] = table[i];
        void* memory = nullptr;
        dc_ = gdi::CreateCompatibleDC(0);
        bitmap_ = gdi::CreateDIBSection(dc_, info.info(), gdi::DIB_RGB_COLORS, &memory, 0, 0);
        previous_ = gdi::SelectObject(dc_, bitmap_);
    }
    ~Section() {
        gdi::SelectObject(dc_, previous_);
        gdi::DeleteObject(bitmap_);
        gdi::DeleteDC(dc_);
    }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    gdi::HDC dc() const { return dc_; }
    gdi::HBITMAP bitmap() const { return bitmap_; }
    std::uint8_t* row(int y) const { return gdi::detail::findBitmap(bitmap_)->row(y); }

  private:
    gdi::HDC dc_ = 0;
    gdi::HBITMAP bitmap_ = 0;
    gdi::HGDIOBJ previous_ = 0;
};

// Sets the DC's clip to the union of `rects` for the life of the object.
class ScopedClip {
  public:
    ScopedClip(gdi::HDC dc, std::vector<gdi::RECT> rects) : dc_(dc) {
        auto region = std::make_unique<gdi::detail::Region>();
        region->rects = std::move(rects);
        const gdi::HRGN handle = gdi::detail::add(std::move(region));
        gdi::SelectClipRgn(dc_, handle);
        gdi::DeleteObject(handle);  // the DC keeps a copy
    }
    ~ScopedClip() { gdi::SelectClipRgn(dc_, 0); }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;

  private:
    gdi::HDC dc_;
};

inline bool inside(const std::vector<gdi::RECT>& rects, int x, int y) {
    for (const gdi::RECT& r : rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

}  // namespace zx::test
