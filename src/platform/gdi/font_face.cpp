#include "platform/gdi/font_face.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace zx::gdi::detail {

// One FreeType library for the process. Faces hold a reference, so the library outlives every
// face whatever order static objects are destroyed in.
class FontLibrary {
  public:
    FontLibrary() {
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }
    ~FontLibrary() {
        if (library_) FT_Done_FreeType(library_);
    }
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    FT_Library get() const { return library_; }

    static std::shared_ptr<FontLibrary> instance() {
        static const std::shared_ptr<FontLibrary> library = std::make_shared<FontLibrary>();
        return library->library_ ? library : nullptr;
    }

  private:
    FT_Library library_ = nullptr;
};

namespace {

FT_Face asFace(void* face) {
    return static_cast<FT_Face>(face);
}

int roundToInt(double v) {
    return int(std::lround(v));
}

// The cell of a face in font units: the Windows ascent and descent of the OS/2 table, which
// is what the platform's text metrics are made of, else the horizontal header's.
void readDesign(FT_Face face, FontFace::Design* d) {
    d->unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        d->ascent = os2->usWinAscent;
        d->descent = os2->usWinDescent;
    } else {
        d->ascent = face->ascender;
        d->descent = -face->descender;
    }
    if (d->ascent + d->descent <= 0) {
        d->ascent = d->unitsPerEm * 4 / 5;
        d->descent = d->unitsPerEm / 5;
    }
    d->xAvgCharWidth = os2 && os2->version != 0xFFFF ? os2->xAvgCharWidth : 0;
}

// Recently used faces stay open: the program makes the same few fonts again for every paint.
constexpr std::size_t kRecentFaces = 16;

struct FaceCache {
    std::vector<std::shared_ptr<FontFace>> recent;  // most recently used last
    std::vector<std::weak_ptr<FontFace>> live;      // every face some font still holds
};

FaceCache& faceCache() {
    static FaceCache cache;
    return cache;
}

// The rendered glyphs of all faces, most recently drawn first, and their bytes.
struct RenderedGlyphs {
    std::list<FontFace::Use> order;
    std::size_t bytes = 0;
    std::size_t bound = kGlyphCacheBytes;
};

// Never destroyed: faces that outlive the other static objects still take their glyphs out.
RenderedGlyphs& renderedGlyphs() {
    static auto* glyphs = new RenderedGlyphs;
    return *glyphs;
}

// What a rendered glyph counts against the bound: its coverage and what keeps it.
std::size_t bytesOf(const Glyph& g) {
    return g.coverage.capacity() + sizeof(Glyph) + 64;
}

}  // namespace

GlyphCacheUse glyphCacheUse() {
    const RenderedGlyphs& all = renderedGlyphs();
    return GlyphCacheUse{all.order.size(), all.bytes};
}

std::size_t setGlyphCacheBound(std::size_t bytes) {
    return std::exchange(renderedGlyphs().bound, bytes);
}

FontFace::~FontFace() {
    RenderedGlyphs& all = renderedGlyphs();
    for (const auto& [c, kept] : rendered_) {
        all.order.erase(kept.use);
        all.bytes -= kept.bytes;
    }
    if (face_) FT_Done_Face(asFace(face_));
}

bool FontFace::design(const std::string& file, int faceIndex, Design* out) {
    static std::map<std::pair<std::string, int>, Design> known;
    const auto found = known.find({file, faceIndex});
    if (found != known.end()) {
        *out = found->second;
        return true;
    }
    const auto library = FontLibrary::instance();
    if (!library) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(library->get(), file.c_str(), faceIndex, &face) != 0) return false;
    Design d;
    readDesign(face, &d);
    FT_Done_Face(face);
    known.emplace(std::pair{file, faceIndex}, d);
    *out = d;
    return true;
}

std::shared_ptr<FontFace> FontFace::get(const Key& key) {
    FaceCache& cache = faceCache();
    for (auto it = cache.recent.begin(); it != cache.recent.end(); ++it) {
        if ((*it)->key_ == key) {
            auto face = *it;
            cache.recent.erase(it);
            cache.recent.push_back(face);
            return face;
        }
    }
    std::shared_ptr<FontFace> face;
    std::erase_if(cache.live, [](const auto& w) { return w.expired(); });
    for (const auto& weak : cache.live) {
        auto candidate = weak.lock();
        if (candidate && candidate->key_ == key) {
            face = std::move(candidate);
            break;
        }
    }
    if (!face) {
        face.reset(new FontFace());
        if (!face->open(key)) return nullptr;
        cache.live.push_back(face);
    }
    cache.recent.push_back(face);
    if (cache.recent.size() > kRecentFaces) cache.recent.erase(cache.recent.begin());
    return face;
}

bool FontFace::open(const Key& key) {
    key_ = key;
    library_ = FontLibrary::instance();
    if (!library_) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(library_->get(), key.file.c_str(), key.faceIndex, &face) != 0) return false;
    face_ = face;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
        FT_Set_Charmap(face, face->charmaps[0]);
    if (FT_Set_Pixel_Sizes(face, FT_UInt(key.ppemX), FT_UInt(key.ppemY)) != 0) return false;

    Design d;
    readDesign(face, &d);
    const double sx = double(key.ppemX) / d.unitsPerEm;
    const double sy = double(key.ppemY) / d.unitsPerEm;
    FaceMetrics& m = metrics_;
    m.emHeight = key.ppemY;
    m.ascent = roundToInt(d.ascent * sy);
    m.descent = roundToInt(d.descent * sy);
    // External leading: the part of the horizontal header's line spacing (ascender, descender
    // and line gap) that lies beyond the Windows cell.
    m.externalLeading =
        std::max(0, roundToInt((double(face->height) - (double(d.ascent) + d.descent)) * sy));
    m.maxCharWidth = roundToInt(face->max_advance_width * sx);
    m.fixedPitch = FT_IS_FIXED_WIDTH(face);

    // The rotation and the synthesis come first: the average width below may render a glyph.
    const double radians = key.escapement / 10.0 * 3.14159265358979323846 / 180.0;
    cos_ = key.escapement == 0 ? 1.0 : std::cos(radians);
    sin_ = key.escapement == 0 ? 0.0 : std::sin(radians);
    // Synthetic bold thickens outlines by a 24th of the em, as FreeType's own emboldening does,
    // and widens every advance by the same amount (at least a pixel) so bold text stays apart.
    if (key.syntheticBold) emboldenStrength_ = std::max<long>(32, long(key.ppemY) * 64 / 24);

    // The average width is the font's own declared average (OS/2 xAvgCharWidth), which is what
    // the platform reports for outline fonts; a font without one uses the width of "x".
    if (d.xAvgCharWidth > 0) {
        m.aveCharWidth = std::max(1, roundToInt(d.xAvgCharWidth * sx));
    } else {
        m.aveCharWidth = std::max(1, advance(U'x'));
    }

    const int underlineThickness = std::max(1, roundToInt(face->underline_thickness * sy));
    const double underlineCentre = -double(face->underline_position) * sy;
    m.underlineThickness = underlineThickness;
    m.underlineOffset = std::max(0, roundToInt(underlineCentre - underlineThickness / 2.0));
    if (m.underlineOffset + underlineThickness > m.descent)
        m.underlineOffset = std::max(0, m.descent - underlineThickness);

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0) {
        m.strikeThickness = std::max(1, roundToInt(os2->yStrikeoutSize * sy));
        m.strikeOffset = -roundToInt(os2->yStrikeoutPosition * sy);
    } else {
        m.strikeThickness = underlineThickness;
        m.strikeOffset = -roundToInt(d.unitsPerEm * 0.26 * sy);
    }

    return true;
}

const GlyphPlace& FontFace::slowPlace(char32_t c) {
    if (c < kDirect) {
        measure(c, &direct_[c].place);
        direct_[c].known = true;
        return direct_[c].place;
    }
    const auto found = places_.find(c);
    if (found != places_.end()) return found->second;
    if (places_.size() >= kMaxPlaces) places_.clear();
    GlyphPlace& place = places_[c];
    measure(c, &place);
    return place;
}

const Glyph& FontFace::glyph(char32_t c) {
    RenderedGlyphs& all = renderedGlyphs();
    Rendered* known = nullptr;
    if (c < kDirect) {
        known = direct_[c].rendered;
    } else if (const auto found = rendered_.find(c); found != rendered_.end()) {
        known = &found->second;
    }
    if (known) {
        all.order.splice(all.order.begin(), all.order, known->use);
        return known->glyph;
    }
    Glyph rendered;
    render(c, &rendered);
    all.order.push_front(Use{this, c});
    Rendered* kept = nullptr;
    try {
        kept = &rendered_[c];
    } catch (...) {
        all.order.pop_front();
        throw;
    }
    kept->glyph = std::move(rendered);
    kept->bytes = bytesOf(kept->glyph);
    kept->use = all.order.begin();
    all.bytes += kept->bytes;
    if (c < kDirect) direct_[c].rendered = kept;
    // The least recently drawn go until the rest fit, never the glyph asked for.
    while (all.bytes > all.bound && all.order.size() > 1) {
        const Use last = all.order.back();
        last.face->forget(last.c);
    }
    return kept->glyph;
}

void FontFace::forget(char32_t c) {
    const auto found = rendered_.find(c);
    if (found == rendered_.end()) return;
    RenderedGlyphs& all = renderedGlyphs();
    all.order.erase(found->second.use);
    all.bytes -= found->second.bytes;
    rendered_.erase(found);
    if (c < kDirect) direct_[c].rendered = nullptr;
}

bool FontFace::load(char32_t c, int* advance) {
    *advance = 0;
    FT_Face face = asFace(face_);
    // A character the font lacks shows the font's missing-glyph box, as on the platform.
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
    // The font's own hinting: it snaps stems, baselines and descenders to whole pixels, so small
    // captions are crisp and descenders stay inside the cell the metrics report.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    // Whole-pixel advances: the unhinted advance rounded, so measuring and drawing agree and
    // the ink of a string does not depend on where it starts.
    *advance = int((slot->linearHoriAdvance + 0x8000) >> 16);
    if (emboldenStrength_ > 0 && *advance > 0)
        *advance += std::max(1, int((emboldenStrength_ + 32) >> 6));

    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (emboldenStrength_ > 0) {
            FT_Outline_EmboldenXY(&slot->outline, emboldenStrength_, emboldenStrength_);
            // Thickening grows the outline on every side; move it back onto the baseline and
            // the pen position.
            FT_Outline_Translate(&slot->outline, emboldenStrength_ / 2, emboldenStrength_ / 2);
        }
        if (key_.syntheticItalic || key_.escapement != 0) {
            // Oblique shear first (about 12 degrees, like the platform's synthetic italic), then
            // the escapement's counter-clockwise rotation; outlines have y pointing up.
            const double shear = key_.syntheticItalic ? 0.2126 : 0.0;
            const double xx = cos_, xy = cos_ * shear - sin_, yx = sin_, yy = sin_ * shear + cos_;
            const auto fixed = [](double v) { return FT_Fixed(std::lround(v * 65536.0)); };
            FT_Matrix matrix{fixed(xx), fixed(xy), fixed(yx), fixed(yy)};
            FT_Outline_Transform(&slot->outline, &matrix);
        }
    }
    return true;
}

void FontFace::measure(char32_t c, GlyphPlace* p) {
    *p = GlyphPlace{};
    if (!load(c, &p->advance)) return;
    FT_GlyphSlot slot = asFace(face_)->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
        p->inked = true;  // drawn wherever it goes: only rendering tells its pixels
        return;
    }
    if (slot->outline.n_points == 0) return;
    // The rendered pixels lie within the outline's control box rounded out to whole pixels; a
    // pixel more on every side keeps the box sure whatever the renderer rounds.
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    const auto floorPixel = [](FT_Pos v) { return LONG(v >> 6); };
    const auto ceilPixel = [](FT_Pos v) { return LONG((v + 63) >> 6); };
    p->inked = true;
    p->boxKnown = true;
    p->reach = RECT{floorPixel(box.xMin) - 1, -ceilPixel(box.yMax) - 1, ceilPixel(box.xMax) + 1,
                    -floorPixel(box.yMin) + 1};
}

void FontFace::render(char32_t c, Glyph* g) {
    if (!load(c, &g->advance)) return;
    FT_GlyphSlot slot = asFace(face_)->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return;

    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0 || !bm.buffer) return;
    g->left = slot->bitmap_left;
    g->top = slot->bitmap_top;
    g->width = int(bm.width);
    g->height = int(bm.rows);
    g->coverage.assign(std::size_t(g->width) * std::size_t(g->height), 0);
    const int stride = bm.pitch < 0 ? -bm.pitch : bm.pitch;
    for (int y = 0; y < g->height; ++y) {
        const unsigned char* src =
            bm.buffer + std::ptrdiff_t(bm.pitch < 0 ? g->height - 1 - y : y) * stride;
        std::uint8_t* dst = g->coverage.data() + std::size_t(y) * std::size_t(g->width);
        switch (bm.pixel_mode) {
            case FT_PIXEL_MODE_GRAY:
                if (bm.num_grays == 256) {
                    std::memcpy(dst, src, std::size_t(g->width));
                } else {
                    for (int x = 0; x < g->width; ++x)
                        dst[x] = std::uint8_t(src[x] * 255 / std::max(1, bm.num_grays - 1));
                }
                break;
            case FT_PIXEL_MODE_MONO:
                for (int x = 0; x < g->width; ++x)
                    dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                break;
            default:
                break;  // colour bitmaps: nothing a greyscale text call can draw
        }
    }
}

}  // namespace zx::gdi::detail
