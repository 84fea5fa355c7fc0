// A realized font: one font file opened with FreeType at one pixel size, with the metrics the
// text calls report, what each glyph needs for measuring and placing (its advance and the box
// its pixels can reach), and its rendered glyphs. Internal to the drawing stand-in.
//
// A glyph is rendered only when it is drawn where its box meets the clip: measuring a long text,
// or drawing one that runs far past its picture, renders nothing it does not show. Rendered
// glyphs are kept for all faces together within a bound in bytes (kGlyphCacheBytes), the least
// recently drawn going first, so a text of many large glyphs cannot fill the memory.
//
// Realized faces are shared: every HFONT that resolves to the same file, size, rotation and
// synthesis uses the same FontFace, and a small cache keeps recently used faces alive after
// their last HFONT is deleted, because the program creates and deletes fonts for every paint.
//
// Like the rest of the drawing stand-in this is used from the user-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gdi/text.h"
#include "platform/gdi/types.h"

namespace zx::gdi::detail {

struct DC;

// One rendered glyph: 8-bit coverage rows, top to bottom, placed relative to the pen position
// on the baseline (x to the right, y down: the first row lies `top` pixels above the baseline).
struct Glyph {
    int advance = 0;  // whole pixels along the baseline
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height
};

// What measuring and placing a glyph needs, without rendering it: its advance, and a box that
// holds every pixel it can draw, relative to the pen position on the baseline (x to the right,
// y down), a pixel wider than the outline on every side.
struct GlyphPlace {
    int advance = 0;
    bool inked = false;     // false: the glyph draws nothing (a space)
    bool boxKnown = false;  // false: its pixels are not known before it is rendered
    RECT reach{};           // with boxKnown
};

// Rendered glyphs kept beyond this many bytes of all faces together are dropped, least recently
// drawn first; the glyph being drawn always stays, however large.
constexpr std::size_t kGlyphCacheBytes = std::size_t(32) << 20;

// What the rendered glyphs of all faces take: how many, and their bytes as counted against the
// bound.
struct GlyphCacheUse {
    std::size_t glyphs = 0;
    std::size_t bytes = 0;
};
GlyphCacheUse glyphCacheUse();
// Sets the bound in bytes and returns the one before, for tests; dropping waits for the next
// glyph rendered.
std::size_t setGlyphCacheBound(std::size_t bytes);

// What the face knows about one size, all in whole pixels.
struct FaceMetrics {
    int ascent = 0;
    int descent = 0;
    int emHeight = 0;  // pixels per em, vertically
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    bool fixedPitch = false;
    // Decoration lines: the first row below the baseline (a negative value lies above it) and
    // the thickness in rows.
    int underlineOffset = 1;
    int underlineThickness = 1;
    int strikeOffset = -4;
    int strikeThickness = 1;
};

class FontLibrary;

class FontFace {
  public:
    struct Key {
        std::string file;
        int faceIndex = 0;
        int ppemX = 0;
        int ppemY = 0;
        int escapement = 0;  // tenths of a degree, 0..3599
        bool syntheticBold = false;
        bool syntheticItalic = false;
        bool operator==(const Key&) const = default;
    };

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The shared face for a key; nullptr when the file cannot be opened.
    static std::shared_ptr<FontFace> get(const Key& key);

    const Key& key() const { return key_; }
    const FaceMetrics& metrics() const { return metrics_; }
    bool rotated() const { return key_.escapement != 0; }
    // Direction of the baseline in device pixels (x right, y down).
    double baseCos() const { return cos_; }
    double baseSin() const { return sin_; }

    // The advance and box of a glyph, kept for the face's life; those of characters from
    // kDirect on are dropped all together once kMaxPlaces of them are kept.
    const GlyphPlace& place(char32_t c) {
        if (c < kDirect && direct_[c].known) return direct_[c].place;
        return slowPlace(c);
    }
    int advance(char32_t c) { return place(c).advance; }
    // The rendered glyph; valid until the next glyph of any face is rendered.
    const Glyph& glyph(char32_t c);

    // Units of the font file scaled to this size, for callers that size a face from a cell
    // height or an average width before asking for it.
    struct Design {
        int unitsPerEm = 2048;
        int ascent = 0;   // the cell's ascent in font units (Windows metrics of OS/2, else hhea)
        int descent = 0;  // positive
        int xAvgCharWidth = 0;
    };
    // The design units of a font file; false when it cannot be opened.
    static bool design(const std::string& file, int faceIndex, Design* out);

    // A rendered glyph's place in the order of use of all faces' glyphs.
    struct Use {
        FontFace* face;
        char32_t c;
    };

  private:
    FontFace() = default;
    bool open(const Key& key);
    const GlyphPlace& slowPlace(char32_t c);
    // Loads the glyph's outline as it is drawn (hinted, thickened, slanted and turned as the key
    // says) into the face's glyph slot; its advance goes to *advance. False when it fails.
    bool load(char32_t c, int* advance);
    void measure(char32_t c, GlyphPlace* out);
    void render(char32_t c, Glyph* out);
    void forget(char32_t c);

    static constexpr char32_t kDirect = 0x250;
    static constexpr std::size_t kMaxPlaces = 1 << 16;

    struct Rendered {
        Glyph glyph;
        std::size_t bytes = 0;
        std::list<Use>::iterator use;
    };
    // The first characters are found without a look-up: their places, and their rendered glyphs
    // while rendered_ keeps them.
    struct DirectPlace {
        bool known = false;
        GlyphPlace place;
        Rendered* rendered = nullptr;
    };

    Key key_;
    std::shared_ptr<FontLibrary> library_;
    void* face_ = nullptr;  // FT_Face
    FaceMetrics metrics_;
    double cos_ = 1.0, sin_ = 0.0;
    long emboldenStrength_ = 0;  // 26.6 pixels
    std::unique_ptr<DirectPlace[]> direct_ = std::make_unique<DirectPlace[]>(kDirect);
    std::unordered_map<char32_t, GlyphPlace> places_;
    std::unordered_map<char32_t, Rendered> rendered_;
};

// What an HFONT was realized to: its face and the attributes of the LOGFONT that are not the
// face's (weight and italic as asked, decorations), with the metrics GetTextMetrics reports.
struct RealizedFont {
    std::shared_ptr<FontFace> face;
    ResolvedFont resolved;
    std::string faceName;  // what GetTextFace reports
    bool underline = false;
    bool strikeOut = false;
    TEXTMETRIC metrics;
};

// The realized form of an HFONT, made on first use and kept with the font object. nullptr for
// a handle that is not a font or a font no face can be found for.
RealizedFont* realizeFont(HFONT font);
// The realized font selected into a DC (the stock system font when the selection is stale).
RealizedFont* realizedFontOf(const DC& dc);

// The face name the program sees for a LOGFONT: the name it asked for when that is one of the
// well-known faces we stand in for, else the family actually used.
std::string visibleFaceName(const LOGFONT& font, const ResolvedFont& resolved);

// Resolution of a face name, bold and italic through fontconfig, cached. Fills `out` and
// returns true when some installed outline font is found.
bool resolveFace(std::string_view name, bool bold, bool italic, ResolvedFont* out);
// Whether a face name is one the program expects and we map explicitly (case-insensitive).
bool isAliasedFace(std::string_view name);

// The face name of a LOGFONT as a string: up to its first NUL, at most LF_FACESIZE - 1 bytes.
std::string_view faceNameOf(const LOGFONT& font);

}  // namespace zx::gdi::detail
