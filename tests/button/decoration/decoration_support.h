// A web button whose icon, caption, effect, cue and freeze routines a test can call one by one,
// pictures read back as pixels, and small test icons made on the spot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "button/button_test_support.h"
#include "common/png_io.h"
#include "common/scratch_folder.h"

namespace zx::button::test {

class ProbeButton : public VurUzirur {
  public:
    using ButtonEngine::DrawButtonIcon;
    using ButtonEngine::DrawCaption;
    using ButtonEngine::FreezeStates;
    using ButtonEngine::MeasureIcon;
    using ButtonEngine::PlaySoundCue;
    using ButtonEngine::RenderStateToPicture;
    using VurUzirur::VurUzirur;

    // The blends into the buffer, as they were asked for.
    struct Blend {
        std::int32_t x, y, w, h, alpha, perPixel;
        friend bool operator==(const Blend&, const Blend&) = default;
    };
    std::vector<Blend> bufferBlends;
    void AlphaBlendArea(gdi::HDC hdcDest, std::int32_t xDest, std::int32_t yDest,
                        std::int32_t wDest, std::int32_t hDest, gdi::HDC hdcSrc, std::int32_t xSrc,
                        std::int32_t ySrc, std::int32_t wSrc, std::int32_t hSrc, std::int32_t alpha,
                        std::int32_t perPixel) override {
        if (hdcDest == pic2_.hDC())
            bufferBlends.push_back({xDest, yDest, wDest, hDest, alpha, perPixel});
        ButtonEngine::AlphaBlendArea(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc,
                                     hSrc, alpha, perPixel);
    }

    host::PictureBox& work() { return pic_; }
    host::PictureBox& buffer() { return pic2_; }
    host::Timer& fadeTimer() { return tmrFade_; }
    // The members as a settings string stores them: past the setters' limits.
    ButtonFields& raw() { return f_; }
    EngineState& engine() { return s_; }
};

// The fixed background of the pictures in these tests: a plain dark blue-grey.
constexpr gdi::OLE_COLOR kTestBackground = 0x604030;

// A 100 x 40 web button (unless told otherwise) on `host`, its work picture cleared to the test
// background.
ProbeButton& PlaceProbe(host::ScriptedHost& host, int width = 100, int height = 40);
// Clears the work picture to the test background.
void FillBackground(ProbeButton& button);

// One DrawText of `text` into `box` at `rect` in `color`, in the caption font made from `font`
// and the centred caption format; "&" is a character unless `prefixes` makes it the mark of an
// access key.
void DrawCaptionText(host::PictureBox& box, const host::StdFont& font, std::string_view text,
                     gdi::RECT rect, gdi::OLE_COLOR color, bool prefixes = false);

// What a picture box or a bitmap picture holds, as opaque RGBA rows top to bottom.
zx::test::RgbaImage PixelsOf(const host::PictureBox& box);
zx::test::RgbaImage PixelsOf(const picture::Picture& picture);
// Copies `part` into `sheet` with its top-left corner at (x, y); the sheet grows to fit.
void Paste(zx::test::RgbaImage& sheet, const zx::test::RgbaImage& part, int x, int y);
// The number of pixels in which two pictures of one size differ.
int DifferingPixels(const zx::test::RgbaImage& a, const zx::test::RgbaImage& b);

// A test icon of width x height pixels on a magenta background (the colour the icon layer
// makes transparent): a blue block in the top-left quarter, a yellow bar along the bottom and a
// red dot at the right, so that every mirroring shows.
zx::test::RgbaImage MakeTestIcon(int width, int height);
// The bytes of a PNG file holding `image` (written through `scratch`).
std::vector<std::uint8_t> PngBytes(const zx::test::ScratchFolder& scratch,
                                   const zx::test::RgbaImage& image);
// An icon file whose entries are PNG images, in the order given.
std::vector<std::uint8_t> IconFileBytes(const std::vector<std::vector<std::uint8_t>>& pngEntries,
                                        const std::vector<int>& sides);
// Writes `bytes` to `name` in the scratch folder and returns its path.
std::string PutFile(const zx::test::ScratchFolder& scratch, const std::string& name,
                    const std::vector<std::uint8_t>& bytes);

}  // namespace zx::button::test
