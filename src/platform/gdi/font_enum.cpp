// Listing the installed TrueType families, and the faces of one family.
#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "platform/gdi/dc.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text.h"

namespace zx::gdi {

using namespace detail;

namespace {

// One face under one family name. `weight` is converted to the OpenType weight scale, `italic` is
// set for any slant other than roman, and `style` is the fontconfig style name, used only to order
// the faces of one family.
struct FaceEntry {
    std::string family;
    LONG weight = FW_NORMAL;
    bool italic = false;
    std::string style;
};

// Only ASCII letters are folded, so bytes of non-ASCII characters compare as they are.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Names sort and compare without regard to case, as the platform's font list does.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    const auto n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (lower(a[i]) != lower(b[i])) return lower(a[i]) < lower(b[i]);
    }
    // On an equal common prefix the shorter name sorts first, so "arial" comes before "Arial
    // Black".
    return a.size() < b.size();
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return !lessIgnoringCase(a, b) && !lessIgnoringCase(b, a);
}

std::string stringOf(FcPattern* p, const char* object, int n) {
    FcChar8* value = nullptr;
    // An absent n-th value gives an empty string, which ends the loop over family names.
    if (FcPatternGetString(p, object, n, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

// Every TrueType face installed (Type 1 and CFF outlines are left out), once per family name
// it carries, or only the faces of `family`.
std::vector<FaceEntry> listFaces(const char* family) {
    std::vector<FaceEntry> faces;
    FcConfig* config = FcConfigGetCurrent();
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, nullptr);
    if (!config || !pattern || !objects) {
        if (pattern) FcPatternDestroy(pattern);
        if (objects) FcObjectSetDestroy(objects);
        return faces;
    }
    // Only faces whose font format is TrueType are listed.
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    if (family) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcFontSet* set = FcFontList(config, pattern, objects);
    // The pattern and object set are released once the list is built; the font set is released
    // after the copy loop.
    FcPatternDestroy(pattern);
    FcObjectSetDestroy(objects);
    if (!set) return faces;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        FaceEntry entry;
        entry.weight = LONG(FcWeightToOpenType(weight));
        entry.italic = slant != FC_SLANT_ROMAN;
        entry.style = stringOf(font, FC_STYLE, 0);
        for (int n = 0;; ++n) {
            std::string name = stringOf(font, FC_FAMILY, n);
            if (name.empty()) break;
            // A font can carry several family names. Each name other than the asked one (compared
            // without case) is skipped, so each face is listed once under that family.
            if (family && !equalIgnoringCase(name, family)) continue;
            entry.family = std::move(name);
            // The entry is copied per name, so the faces of one font differ only in `family`.
            faces.push_back(entry);
        }
    }
    FcFontSetDestroy(set);
    return faces;
}

// What the callback gets for a face: a LOGFONT naming it at a 16-pixel em and that font's
// metrics.
bool describe(const FaceEntry& face, LOGFONT* lf, TEXTMETRIC* tm) {
    *lf = LOGFONT{};
    lf->lfHeight = -16;
    lf->lfWeight = face.weight;
    lf->lfItalic = face.italic ? 1 : 0;
    lf->lfQuality = ANTIALIASED_QUALITY;
    // The LOGFONT was zeroed, so copying at most LF_FACESIZE - 1 bytes leaves the name terminated.
    std::strncpy(lf->lfFaceName, face.family.c_str(), LF_FACESIZE - 1);
    const HFONT font = CreateFontIndirect(lf);
    if (!font) return false;
    *lf = findFont(font)->logfont;  // the face name as cut to fit
    const RealizedFont* realized = realizeFont(font);
    if (realized) *tm = realized->metrics;
    DeleteObject(font);
    // The temporary font is deleted either way. A face that cannot be realized returns false and
    // is skipped by the caller.
    return realized != nullptr;
}

}  // namespace

int EnumFontFamilies(HDC dc, const char* family, const FontFamilyCallback& callback) {
    // Returns 0 without a DC or a callback. With no faces it returns 1 without calling the
    // callback.
    if (!findDC(dc) || !callback) return 0;
    std::vector<FaceEntry> faces = listFaces(family);
    if (family) {
        std::sort(faces.begin(), faces.end(), [](const FaceEntry& a, const FaceEntry& b) {
            // The faces of one family go out in order of weight, then upright before italic, then
            // style name.
            return std::tie(a.weight, a.italic, a.style) < std::tie(b.weight, b.italic, b.style);
        });
    } else {
        // One entry per family: its regular upright face stands for it.
        std::sort(faces.begin(), faces.end(), [](const FaceEntry& a, const FaceEntry& b) {
            if (lessIgnoringCase(a.family, b.family)) return true;
            if (lessIgnoringCase(b.family, a.family)) return false;
            // Spellings equal without case are ordered by their bytes, so std::unique keeps the
            // byte-smallest spelling, for example "ARIAL" over "Arial".
            return a.family < b.family;
        });
        faces.erase(std::unique(faces.begin(), faces.end(),
                                [](const FaceEntry& a, const FaceEntry& b) {
                                    return equalIgnoringCase(a.family, b.family);
                                }),
                    faces.end());
        for (FaceEntry& f : faces) {
            // Whichever face was kept, the callback is given the family at normal weight and
            // upright.
            f.weight = FW_NORMAL;
            f.italic = false;
        }
    }
    int result = 1;
    for (const FaceEntry& face : faces) {
        LOGFONT lf;
        TEXTMETRIC tm;
        if (!describe(face, &lf, &tm)) continue;
        // A zero from the callback stops the listing and becomes the result.
        result = callback(lf, tm, TRUETYPE_FONTTYPE) ? 1 : 0;
        if (!result) break;
    }
    return result;
}

}  // namespace zx::gdi
