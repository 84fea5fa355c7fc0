/*
 * Helpers for the button decoration tests: they place a probe button on a scripted host, draw
 * reference caption text through GDI, read picture boxes and bitmap pictures back as RGBA, and
 * build icons and icon files. Test images flow from MakeTestIcon through PngBytes and
 * IconFileBytes to PutFile, which yields a path the button can load. Pictures read back with
 * PixelsOf are compared with DifferingPixels or laid side by side with Paste.
 */
#include "button/decoration/decoration_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "button/decoration/caption_font.h"
#include "common/bytes.h"
#include "common/picture_box_pixels.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/text.h"
#include "platform/picture/picture.h"

namespace zx::button::test {

using zx::test::RgbaImage;

ProbeButton& PlaceProbe(host::ScriptedHost& host, int width, int height) {
    ProbeButton& button = host.Add<ProbeButton>("WB");
    host.Place(button, 0, 0, width, height);
    // The work picture is cleared only after placing, so it is cleared at the placed size.
    FillBackground(button);
    return button;
}

void FillBackground(ProbeButton& button) {
    button.work().SetBackColor(kTestBackground);
}

void DrawCaptionText(host::PictureBox& box, const host::StdFont& font, std::string_view text,
                     gdi::RECT rect, gdi::OLE_COLOR color, bool prefixes) {
    // Dereferences the result unchecked, so CaptionLogFont must yield a font for `font`.
    const gdi::LOGFONT lf = *CaptionLogFont(font);
    const gdi::OwnedObject handle(gdi::CreateFontIndirect(&lf));
    const gdi::HGDIOBJ previous = gdi::SelectObject(box.hDC(), handle.get());
    box.SetForeColor(color);
    gdi::DrawText(
        box.hDC(), text, &rect,
        gdi::DT_WORDBREAK | gdi::DT_VCENTER | gdi::DT_CENTER | (prefixes ? 0u : gdi::DT_NOPREFIX));
    // The earlier font goes back into the DC before `handle` leaves scope, so the box is not left
    // holding the font created here.
    gdi::SelectObject(box.hDC(), previous);
}

namespace {

// Reads one GetPixel per pixel; alpha is always 255 because GDI pixels carry none.
RgbaImage pixelsOfDC(gdi::HDC dc, int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const gdi::COLORREF c = gdi::GetPixel(dc, x, y);
            std::uint8_t* p = image.at(x, y);
            // A COLORREF keeps red in its low byte, then green, then blue, so shifts of 0, 8 and
            // 16 give R, G and B.
            p[0] = std::uint8_t(c);
            p[1] = std::uint8_t(c >> 8);
            p[2] = std::uint8_t(c >> 16);
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace

RgbaImage PixelsOf(const host::PictureBox& box) {
    return zx::test::BoxPixels(box).rgba();
}

RgbaImage PixelsOf(const picture::Picture& picture) {
    // Selecting the bitmap into a screen-compatible DC lets pixelsOfDC read it, and the BITMAP
    // record gives its size.
    const gdi::OwnedDC dc = gdi::OwnedDC::CompatibleWithScreen();
    const gdi::Selection selected(dc.get(), picture.Handle());
    gdi::BITMAP info{};
    gdi::GetObject(picture.Handle(), sizeof info, &info);
    return pixelsOfDC(dc.get(), info.bmWidth, info.bmHeight);
}

void Paste(RgbaImage& sheet, const RgbaImage& part, int x, int y) {
    const int width = std::max(sheet.width, x + part.width);
    const int height = std::max(sheet.height, y + part.height);
    if (width != sheet.width || height != sheet.height) {
        RgbaImage grown;
        grown.width = width;
        grown.height = height;
        // Area the sheet gains is filled with 255 in every channel (opaque white). For example, a
        // 101 x 41 sheet with a 100 x 40 part pasted at (101, 0) grows to 201 x 41.
        grown.pixels.assign(std::size_t(width) * height * 4, 255);
        for (int row = 0; row < sheet.height; ++row)
            std::copy_n(sheet.at(0, row), sheet.width * 4, grown.at(0, row));
        sheet = std::move(grown);
    }
    for (int row = 0; row < part.height; ++row)
        std::copy_n(part.at(0, row), part.width * 4, sheet.at(x, y + row));
}

// Only the first three bytes of each pixel are compared, so alpha is ignored. Iteration follows
// `a`'s size, so `b` must be at least as large.
int DifferingPixels(const RgbaImage& a, const RgbaImage& b) {
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!std::equal(a.at(x, y), a.at(x, y) + 3, b.at(x, y))) ++count;
    return count;
}

RgbaImage MakeTestIcon(int width, int height) {
    RgbaImage icon;
    icon.width = width;
    icon.height = height;
    icon.pixels.resize(std::size_t(width) * height * 4);
    const auto put = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::uint8_t* p = icon.at(x, y);
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = 255;
    };
    // Later puts overwrite earlier ones, so the red dot lies over the other shapes. For 32 x 32:
    // blue at x and y in [4, 16), yellow at y in [24, 28) and x in [4, 28), and a dot of radius 4
    // around (24, 12).
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            put(x, y, 255, 0, 255);
            if (x >= width / 8 && x < width / 2 && y >= height / 8 && y < height / 2)
                put(x, y, 30, 80, 230);
            if (y >= height * 3 / 4 && y < height * 7 / 8 && x >= width / 8 && x < width * 7 / 8)
                put(x, y, 250, 210, 20);
            const int dx = x - width * 3 / 4, dy = y - height * 3 / 8;
            if (dx * dx + dy * dy <= (height / 8) * (height / 8)) put(x, y, 220, 30, 30);
        }
    }
    return icon;
}

std::vector<std::uint8_t> PngBytes(const zx::test::ScratchFolder& scratch, const RgbaImage& image) {
    // The PNG is written to disk and read back whole, so the bytes are exactly those writePng
    // produced.
    const std::string path = scratch.path("entry.png");
    zx::test::writePng(path, image);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> IconFileBytes(const std::vector<std::vector<std::uint8_t>>& pngEntries,
                                        const std::vector<int>& sides) {
    std::vector<std::uint8_t> file;
    zx::test::appendLe16(file, 0);  // reserved
    zx::test::appendLe16(file, 1);  // an icon
    zx::test::appendLe16(file, std::uint16_t(pngEntries.size()));
    // The first image follows the 6-byte header and one 16-byte directory entry per image; with
    // two entries it starts at byte 38.
    std::uint32_t offset = std::uint32_t(6 + 16 * pngEntries.size());
    for (std::size_t i = 0; i < pngEntries.size(); ++i) {
        // Width and height are one byte each, so a side of 256 is stored as 0, which the icon
        // format reads as 256. `sides` needs one value per entry.
        file.push_back(std::uint8_t(sides[i] & 255));
        file.push_back(std::uint8_t(sides[i] & 255));
        file.push_back(0);               // colours: none counted
        file.push_back(0);               // reserved
        zx::test::appendLe16(file, 1);   // planes
        zx::test::appendLe16(file, 32);  // bits per pixel
        zx::test::appendLe32(file, std::uint32_t(pngEntries[i].size()));
        zx::test::appendLe32(file, offset);
        offset += std::uint32_t(pngEntries[i].size());
    }
    for (const auto& entry : pngEntries)
        file.insert(file.end(), entry.begin(), entry.end());
    return file;
}

std::string PutFile(const zx::test::ScratchFolder& scratch, const std::string& name,
                    const std::vector<std::uint8_t>& bytes) {
    scratch.put(name, std::string(bytes.begin(), bytes.end()));
    return scratch.path(name);
}

}  // namespace zx::button::test
