// From a face name, bold and italic to a font file, through fontconfig.
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include <fontconfig/fontconfig.h>

#include "platform/gdi/font_face.h"
#include "platform/gdi/text.h"

namespace zx::gdi {

namespace detail {

namespace {

// The faces the program names, mapped to installed families of the same metrics where one
// exists. Kept here rather than left to fontconfig's own aliases, which differ between
// machines and sometimes prefer a Type 1 face.
struct Alias {
    const char* name;
    const char* family;
};
constexpr Alias kAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Calibri", "Carlito"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"MS Sans Serif", "DejaVu Sans"},
    {"Consolas", "DejaVu Sans Mono"},
    {"Lucida Bright", "DejaVu Serif"},
};

// A LOGFONT with no face name gets the platform's usual default face.
constexpr const char* kDefaultFace = "Arial";

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = lower(c);
    return out;
}

const Alias* aliasOf(std::string_view name) {
    for (const Alias& a : kAliases)
        if (equalsIgnoringCase(name, a.name)) return &a;
    return nullptr;
}

std::string stringOf(FcPattern* p, const char* object, int n = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(p, object, n, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

int intOf(FcPattern* p, const char* object, int fallback) {
    int value = 0;
    return FcPatternGetInteger(p, object, 0, &value) == FcResultMatch ? value : fallback;
}

// The family name to report: the one of the font's names that was asked for, else its first.
std::string familyOf(FcPattern* font, std::string_view asked) {
    for (int n = 0;; ++n) {
        const std::string family = stringOf(font, FC_FAMILY, n);
        if (family.empty()) break;
        if (equalsIgnoringCase(family, asked)) return family;
    }
    return stringOf(font, FC_FAMILY);
}

std::optional<ResolvedFont> lookUp(const std::string& family, bool bold, bool italic) {
    FcConfig* config = FcConfigGetCurrent();
    if (!config) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Only regular or bold is ever asked for: a light weight would let fontconfig pick a Thin
    // face for the weights below 600 the program passes.
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!sorted) return std::nullopt;

    std::optional<ResolvedFont> found;
    // The best match in TrueType form: the text metrics come from TrueType tables, and the font
    // list the program shows holds only TrueType families.
    for (int i = 0; i < sorted->nfont && !found; ++i) {
        FcPattern* font = sorted->fonts[i];
        if (stringOf(font, FC_FONTFORMAT) != "TrueType") continue;
        const std::string file = stringOf(font, FC_FILE);
        if (file.empty()) continue;
        ResolvedFont r;
        r.file = file;
        r.faceIndex = intOf(font, FC_INDEX, 0) & 0xFFFF;  // the upper bits name a variation
        r.family = familyOf(font, family);
        r.style = stringOf(font, FC_STYLE);
        r.syntheticBold = bold && intOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) < FC_WEIGHT_DEMIBOLD;
        r.syntheticItalic = italic && intOf(font, FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN;
        found = std::move(r);
    }
    FcFontSetDestroy(sorted);
    return found;
}

}  // namespace

std::string_view faceNameOf(const LOGFONT& font) {
    return std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE - 1));
}

bool isAliasedFace(std::string_view name) {
    return aliasOf(name) != nullptr;
}

std::string visibleFaceName(const LOGFONT& font, const ResolvedFont& resolved) {
    const std::string_view asked = faceNameOf(font);
    if (asked.empty()) return kDefaultFace;
    if (isAliasedFace(asked)) return std::string(asked);
    return resolved.family;
}

bool resolveFace(std::string_view name, bool bold, bool italic, ResolvedFont* out) {
    // fontconfig's matching takes milliseconds; the program asks for the same few faces again
    // and again.
    static std::map<std::tuple<std::string, bool, bool>, std::optional<ResolvedFont>> cache;
    if (name.empty()) name = kDefaultFace;
    auto key = std::make_tuple(lowered(name), bold, italic);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const Alias* alias = aliasOf(name);
        const std::string family = alias ? alias->family : std::string(name);
        it = cache.emplace(std::move(key), lookUp(family, bold, italic)).first;
    }
    if (!it->second) return false;
    if (out) *out = *it->second;
    return true;
}

}  // namespace detail

bool ResolveFont(const LOGFONT& font, ResolvedFont* resolved) {
    return detail::resolveFace(detail::faceNameOf(font), font.lfWeight >= 600, font.lfItalic != 0,
                               resolved);
}

}  // namespace zx::gdi
