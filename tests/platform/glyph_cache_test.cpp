// Glyphs are rendered only where they are drawn, and rendered glyphs are kept within a bound:
// a glyph wholly outside the clip is never rendered, measuring renders nothing, the box a glyph
// is judged by holds every pixel it draws, and text drawn after glyphs were dropped is the same.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "common/canvas.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/unicode.h"
#include "text_support.h"

namespace zx::gdi {
namespace {

using detail::glyphCacheUse;
using detail::setGlyphCacheBound;
using test::Canvas;
using test::logFont;
using test::ScopedFont;

// The bound on the rendered glyphs for the life of the object.
class GlyphBound {
  public:
    explicit GlyphBound(std::size_t bytes) : before_(setGlyphCacheBound(bytes)) {}
    ~GlyphBound() { setGlyphCacheBound(before_); }
    GlyphBound(const GlyphBound&) = delete;
    GlyphBound& operator=(const GlyphBound&) = delete;

  private:
    std::size_t before_;
};

std::size_t renderedGlyphs() {
    return glyphCacheUse().glyphs;
}

// Twenty characters, none of which an earlier draw in the face has rendered: each case has a
// size of its own.
constexpr const char* kText = "ABCDEFGHIJKLMNOPQRST";

TEST(GlyphCache, GlyphsOutsideTheClipAreNotRendered) {
    const GlyphBound unbounded(std::numeric_limits<std::size_t>::max());
    struct Case {
        const char* what;
        LONG em;
        LONG escapement;
        // Draws kText on the 100 x 40 canvas.
        void (*draw)(HDC dc);
        std::size_t fewest, most;  // glyphs rendered
    };
    const Case cases[] = {
        {"measured only", -31, 0,
         [](HDC dc) {
             SIZE size;
             GetTextExtentPoint32(dc, kText, &size);
             RECT rect{0, 0, 100, 40};
             DrawText(dc, kText, &rect, DT_CALCRECT);
         },
         0, 0},
        {"beyond the right edge", -32, 0, [](HDC dc) { TextOut(dc, 105, 0, kText); }, 0, 0},
        {"ending before the left edge", -33, 0, [](HDC dc) { TextOut(dc, -5000, 0, kText); }, 0, 0},
        {"below the picture", -34, 0, [](HDC dc) { TextOut(dc, 0, 60, kText); }, 0, 0},
        {"starting inside and running past the right edge", -35, 0,
         [](HDC dc) { TextOut(dc, 10, 0, kText); }, 3, 5},
        {"centred in a rectangle far wider than the picture", -36, 0,
         [](HDC dc) {
             RECT rect{-5000, 0, 5100, 40};
             DrawText(dc, kText, &rect, DT_CENTER | DT_SINGLELINE);
         },
         3, 6},
        {"clipped by its rectangle inside the picture", -37, 0,
         [](HDC dc) {
             RECT rect{0, 0, 20, 40};
             DrawText(dc, kText, &rect, DT_SINGLELINE);
         },
         1, 2},
        {"turned upwards and leaving through the top", -38, 900,
         [](HDC dc) { TextOut(dc, 50, 30, kText); }, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(100, 40, 0xFFFFFFFF);
        LOGFONT lf = logFont("Arial", c.em);
        lf.lfEscapement = c.escapement;
        ScopedFont font(canvas.dc(), lf);
        SetBkMode(canvas.dc(), TRANSPARENT);
        const std::size_t before = renderedGlyphs();
        c.draw(canvas.dc());
        const std::size_t rendered = renderedGlyphs() - before;
        EXPECT_GE(rendered, c.fewest);
        EXPECT_LE(rendered, c.most);
    }
}

// Every glyph's pixels lie inside the box it is placed by, so no glyph that would show is left
// out: faces with and without hinting's help, emboldened and slanted by the synthesis, turned,
// stretched, tiny and at the largest size, over letters, accents and a character the face
// lacks. The advance it is placed by is the rendered glyph's.
TEST(GlyphCache, ARenderedGlyphLiesInsideItsPlace) {
    const GlyphBound unbounded(std::numeric_limits<std::size_t>::max());
    struct Font {
        const char* face;
        LONG em, weight;
        bool italic;
        LONG escapement, width;
    };
    const Font fonts[] = {
        {"Arial", -13, 400, false, 0, 0},
        {"Times New Roman", -40, 700, true, 0, 0},
        {"Calibri", -1, 400, false, 0, 0},
        {"Droid Sans Fallback", -27, 700, true, 0, 0},  // bold and italic made up
        {"Arial", -60, 400, false, 300, 0},
        {"Courier New", -23, 400, true, 1800, 0},
        {"Arial", -19, 400, false, 3599, 0},
        {"Times New Roman", -30, 400, false, 0, 45},
        {"Arial", -2048, 400, false, 450, 0},
    };
    std::u32string chars;
    platform::DecodeUtf8("AWgjy|@%_.,'Q\xC3\xA9\xC3\x9F\xC5\x81\xE2\x82\xAC\xE4\xB8\x80", chars);
    Canvas canvas(4, 4);
    for (const Font& f : fonts) {
        LOGFONT lf = logFont(f.face, f.em, f.weight, f.italic);
        lf.lfEscapement = f.escapement;
        lf.lfWidth = f.width;
        ScopedFont font(canvas.dc(), lf);
        detail::RealizedFont* realized = detail::realizeFont(font.handle());
        ASSERT_NE(realized, nullptr) << f.face;
        detail::FontFace& face = *realized->face;
        for (const char32_t c : chars) {
            const detail::GlyphPlace place = face.place(c);
            const detail::Glyph& g = face.glyph(c);
            EXPECT_EQ(place.advance, g.advance);
            if (g.width == 0) continue;
            ASSERT_TRUE(place.inked && place.boxKnown)
                << f.face << " " << f.em << " U+" << std::hex << std::uint32_t(c);
            const RECT& r = place.reach;
            EXPECT_TRUE(r.left <= g.left && g.left + g.width <= r.right && r.top <= -g.top &&
                        g.height - g.top <= r.bottom)
                << f.face << " " << f.em << " U+" << std::hex << std::uint32_t(c);
        }
    }
}

TEST(GlyphCache, StaysWithinItsBoundAndDrawsTheSameAfterDropping) {
    const char* text = "The quick brown fox jumps over the lazy dog, 0123456789";
    const auto draw = [text](Canvas& canvas) {
        ScopedFont font(canvas.dc(), logFont("Arial", -41));
        SetBkMode(canvas.dc(), TRANSPARENT);
        TextOut(canvas.dc(), 2, 2, text);
    };
    // About six of the caption's glyphs.
    constexpr std::size_t kBound = 6 * (41 * 41 + 200);
    Canvas first(1300, 50, 0xFFFFFFFF), again(1300, 50, 0xFFFFFFFF);
    {
        const GlyphBound bound(kBound);
        draw(first);
        EXPECT_LE(glyphCacheUse().bytes, kBound);
        EXPECT_LT(renderedGlyphs(), 20u) << "the text has 38 different characters";
        draw(again);  // every glyph rendered again after it was dropped
        EXPECT_LE(glyphCacheUse().bytes, kBound);
    }
    EXPECT_TRUE(test::sameColours(first, again));

    const GlyphBound unbounded(std::numeric_limits<std::size_t>::max());
    Canvas kept(1300, 50, 0xFFFFFFFF), fromCache(1300, 50, 0xFFFFFFFF);
    draw(kept);
    const std::size_t glyphs = renderedGlyphs();
    draw(fromCache);
    EXPECT_EQ(renderedGlyphs(), glyphs) << "the second draw renders nothing";
    EXPECT_TRUE(test::sameColours(first, kept));
    EXPECT_TRUE(test::sameColours(first, fromCache));
}

}  // namespace
}  // namespace zx::gdi
