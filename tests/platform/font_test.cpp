/*
 * Tests font resolution, font object lifetime, text metrics, face-name reporting and family
 * enumeration in the GDI emulation. ResolveFont maps a LOGFONT to an installed family and file,
 * and reports whether bold or italic has to be synthesised. The other tests reach that mapping
 * indirectly: they select fonts into small canvas DCs through ScopedFont, then read
 * GetTextMetrics, GetTextFace or the drawn pixels. The expectations name specific families and
 * files, so the results depend on those fonts being installed.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/canvas.h"
#include "platform/gdi/gdi.h"
#include "text_support.h"

namespace zx::gdi {
namespace {

using test::Canvas;
using test::logFont;
using test::ScopedFont;

// Only the last path component is compared, so the tests do not depend on where the fonts are
// installed.
std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Weights up to 599 pick the regular face and 600 or more pick bold; weight 100 still gives
// regular and 1000 with italic gives bold italic. Face names match regardless of case. Asking for
// an installed family by name resolves to that family itself. Every listed face has its own file,
// so no case may report synthesis.
TEST(FontResolve, NamedFacesLandOnTheirStandIns) {
    struct Case {
        const char* face;
        LONG weight;
        bool italic;
        const char* family;
        const char* file;
    };
    const Case cases[] = {
        {"Arial", 400, false, "Liberation Sans", "LiberationSans-Regular.ttf"},
        {"Arial", 700, false, "Liberation Sans", "LiberationSans-Bold.ttf"},
        {"Arial", 400, true, "Liberation Sans", "LiberationSans-Italic.ttf"},
        {"Arial", 1000, true, "Liberation Sans", "LiberationSans-BoldItalic.ttf"},
        {"arial", 100, false, "Liberation Sans", "LiberationSans-Regular.ttf"},  // never Thin
        {"Arial", 599, false, "Liberation Sans", "LiberationSans-Regular.ttf"},
        {"Arial", 600, false, "Liberation Sans", "LiberationSans-Bold.ttf"},
        {"Times New Roman", 400, false, "Liberation Serif", "LiberationSerif-Regular.ttf"},
        {"Courier New", 400, false, "Liberation Mono", "LiberationMono-Regular.ttf"},
        {"Courier", 700, false, "Liberation Mono", "LiberationMono-Bold.ttf"},
        {"Calibri", 400, false, "Carlito", "Carlito-Regular.ttf"},
        {"Calibri", 900, false, "Carlito", "Carlito-Bold.ttf"},
        {"Tahoma", 400, false, "DejaVu Sans", "DejaVuSans.ttf"},
        {"Verdana", 700, false, "DejaVu Sans", "DejaVuSans-Bold.ttf"},
        {"MS Sans Serif", 400, false, "DejaVu Sans", "DejaVuSans.ttf"},
        {"Consolas", 400, false, "DejaVu Sans Mono", "DejaVuSansMono.ttf"},
        {"Lucida Bright", 400, false, "DejaVu Serif", "DejaVuSerif.ttf"},
        {"DejaVu Sans", 400, true, "DejaVu Sans", "DejaVuSans-Oblique.ttf"},
        {"Liberation Sans", 400, false, "Liberation Sans", "LiberationSans-Regular.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " weight " + std::to_string(c.weight) +
                     (c.italic ? " italic" : ""));
        ResolvedFont r;
        ASSERT_TRUE(ResolveFont(logFont(c.face, -12, c.weight, c.italic), &r));
        EXPECT_EQ(r.family, c.family);
        EXPECT_EQ(fileName(r.file), c.file);
        EXPECT_FALSE(r.syntheticBold);
        EXPECT_FALSE(r.syntheticItalic);
    }
}

// A name that matches nothing, even an empty one, must still resolve to a real .ttf or .ttc file
// on disk, not fail.
TEST(FontResolve, UnknownAndEmptyNamesFindARealTrueTypeFont) {
    for (const char* face : {"No Such Face Anywhere", ""}) {
        SCOPED_TRACE(face);
        ResolvedFont r;
        ASSERT_TRUE(ResolveFont(logFont(face, -12), &r));
        EXPECT_TRUE(std::filesystem::is_regular_file(r.file)) << r.file;
        EXPECT_FALSE(r.family.empty());
        const std::string ext = std::filesystem::path(r.file).extension().string();
        EXPECT_TRUE(ext == ".ttf" || ext == ".ttc") << r.file;
    }
}

// A family with no bold face of its own is emboldened: it reports the synthesis and draws
// heavier strokes than its regular face.
TEST(FontResolve, FamiliesWithoutABoldFaceAreEmboldened) {
    Canvas probe(4, 4);
    std::string family;
    // This looks for a family whose weight-700 request resolves to itself with syntheticBold set.
    // Returning false stops the enumeration at the first match.
    EnumFontFamilies(probe.dc(), nullptr, [&](const LOGFONT& lf, const TEXTMETRIC&, DWORD) {
        ResolvedFont r;
        if (ResolveFont(logFont(lf.lfFaceName, -12, 700), &r) && r.syntheticBold &&
            r.family == lf.lfFaceName) {
            family = lf.lfFaceName;
            return false;
        }
        return true;
    });
    if (family.empty()) GTEST_SKIP() << "every installed family has a bold face";

    // Ink is the summed darkness (255 minus red) of black text on white. Bold must exceed regular
    // by more than a quarter: if ink(400) is 10000, ink(700) must be above 12500.
    const auto ink = [&](LONG weight) {
        Canvas canvas(200, 40, 0xFFFFFFFF);
        ScopedFont font(canvas.dc(), logFont(family.c_str(), -20, weight));
        SetBkMode(canvas.dc(), TRANSPARENT);
        TextOut(canvas.dc(), 2, 2, "Illumination");
        long sum = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                sum += 255 - GetRValue(canvas.color(x, y));
        return sum;
    };
    EXPECT_GT(ink(700), ink(400) * 5 / 4) << family;
}

TEST(CreateFont, FaceNamesAreCutToThirtyOneBytesOnACharacterBoundary) {
    LOGFONT lf = logFont("", -12);
    const std::string forty(40, 'x');
    // LF_FACESIZE bytes of 'x' leave no terminator, so the name read back shows that at most 31
    // bytes are kept.
    std::memcpy(lf.lfFaceName, forty.data(), LF_FACESIZE);  // no NUL in the field at all
    const HFONT font = CreateFontIndirect(&lf);
    ASSERT_NE(font, 0u);
    LOGFONT back;
    ASSERT_EQ(GetObject(font, sizeof back, &back), int(sizeof back));
    EXPECT_EQ(std::string(back.lfFaceName), std::string(31, 'x'));
    EXPECT_TRUE(DeleteObject(font));

    // 30 ASCII bytes and a two-byte character: the character does not fit and goes whole.
    std::string name(30, 'a');
    // 30 bytes plus this two-byte sequence make 32. Cutting at 31 would split the character, so it
    // is dropped whole and 30 bytes remain.
    name += "\xC3\xA9";
    std::memcpy(lf.lfFaceName, name.data(), LF_FACESIZE);
    const HFONT cut = CreateFontIndirect(&lf);
    ASSERT_EQ(GetObject(cut, sizeof back, &back), int(sizeof back));
    EXPECT_EQ(std::string(back.lfFaceName), std::string(30, 'a'));
    EXPECT_TRUE(DeleteObject(cut));

    EXPECT_EQ(CreateFontIndirect(nullptr), 0u);
}

TEST(CreateFont, FontsAreLiveObjectsUntilDeleted) {
    // Counting relative to the value at the start means fonts that already exist do not affect the
    // totals.
    const std::size_t before = LiveObjectCount(OBJ_FONT);
    Canvas canvas(8, 8);
    std::vector<HFONT> fonts;
    for (int i = 0; i < 5; ++i) {
        const LOGFONT lf = logFont("Arial", -12);
        fonts.push_back(CreateFontIndirect(&lf));
    }
    EXPECT_EQ(LiveObjectCount(OBJ_FONT), before + 5);
    {
        ScopedFont selected(canvas.dc(), logFont("Arial", -12));
        // Deleting a font that is currently selected fails and leaves it a live font. ScopedFont
        // leaves its scope before the final count, so that count returning to before means it
        // released the font.
        EXPECT_FALSE(DeleteObject(selected.handle())) << "a selected font is not deleted";
        EXPECT_EQ(GetObjectType(selected.handle()), OBJ_FONT);
    }
    for (HFONT f : fonts)
        EXPECT_TRUE(DeleteObject(f));
    EXPECT_EQ(LiveObjectCount(OBJ_FONT), before);
}

// A negative height sets the em size exactly: tmHeight minus internal leading equals -height. A
// positive height sets the cell height to within one pixel. A height of 0 is held to 16 within one
// pixel. In every case the height must split exactly into ascent plus descent.
TEST(TextMetrics, NegativeHeightIsTheEmAndPositiveHeightTheCell) {
    Canvas canvas(8, 8);
    for (const char* face : {"Arial", "Times New Roman", "Calibri", "Tahoma", "Courier New"}) {
        for (const LONG height : {-8, -11, -12, -16, -24, -40}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(height));
            ScopedFont font(canvas.dc(), logFont(face, height));
            const TEXTMETRIC tm = test::metricsOf(canvas.dc());
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -height);
            EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
            EXPECT_GT(tm.tmInternalLeading, 0);
        }
        for (const LONG height : {10, 12, 16, 17, 30, 0}) {
            SCOPED_TRACE(std::string(face) + " +" + std::to_string(height));
            ScopedFont font(canvas.dc(), logFont(face, height));
            const TEXTMETRIC tm = test::metricsOf(canvas.dc());
            EXPECT_LE(std::abs(tm.tmHeight - (height == 0 ? 16 : height)), 1) << tm.tmHeight;
        }
    }
}

TEST(TextMetrics, ReportedAttributes) {
    Canvas canvas(8, 8);
    struct Case {
        LONG weight;
        bool italic;
        LONG tmWeight;
    };
    // Requested weights are reported as the face actually used: 0 and 100 give 400, and 1000 gives
    // 700. The italic and underline flags are echoed back.
    for (const Case c : {Case{0, false, 400}, Case{100, true, 400}, Case{400, false, 400},
                         Case{700, false, 700}, Case{1000, true, 700}}) {
        SCOPED_TRACE(c.weight);
        LOGFONT lf = logFont("Arial", -12, c.weight, c.italic);
        lf.lfUnderline = 1;
        ScopedFont font(canvas.dc(), lf);
        const TEXTMETRIC tm = test::metricsOf(canvas.dc());
        EXPECT_EQ(tm.tmWeight, c.tmWeight);
        EXPECT_EQ(tm.tmItalic, c.italic ? 1 : 0);
        EXPECT_EQ(tm.tmUnderlined, 1);
        EXPECT_EQ(tm.tmStruckOut, 0);
        EXPECT_EQ(tm.tmOverhang, 0) << "outline fonts never report an overhang";
        EXPECT_GT(tm.tmAveCharWidth, 0);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    }
    TEXTMETRIC tm;
    // A null DC or a null output pointer makes GetTextMetrics fail.
    EXPECT_FALSE(GetTextMetrics(0, &tm));
    EXPECT_FALSE(GetTextMetrics(canvas.dc(), nullptr));
}

// A width asks for an average character width: the face is scaled horizontally only.
TEST(TextMetrics, WidthScalesTheFaceHorizontally) {
    Canvas canvas(8, 8);
    // Each call selects a fresh ScopedFont, so every measurement is taken with only that width in
    // effect.
    const auto measure = [&](LONG width, TEXTMETRIC* tm) {
        LOGFONT lf = logFont("Arial", -12);
        lf.lfWidth = width;
        ScopedFont font(canvas.dc(), lf);
        *tm = test::metricsOf(canvas.dc());
        return test::extentOf(canvas.dc(), "The quick brown fox").cx;
    };
    TEXTMETRIC natural, narrow, wide, positive;
    const LONG naturalWidth = measure(0, &natural);
    const LONG narrowWidth = measure(-5, &narrow);
    const LONG wideWidth = measure(-10, &wide);
    measure(10, &positive);
    EXPECT_NEAR(narrow.tmAveCharWidth, 5, 1);
    EXPECT_NEAR(wide.tmAveCharWidth, 10, 1);
    // A positive width and a negative width of the same size give the same average width, so only
    // the magnitude counts. The height never changes with the width.
    EXPECT_EQ(positive.tmAveCharWidth, wide.tmAveCharWidth);
    EXPECT_LT(narrowWidth, naturalWidth);
    EXPECT_GT(wideWidth, naturalWidth * 4 / 3);
    EXPECT_EQ(narrow.tmHeight, natural.tmHeight);
    EXPECT_EQ(wide.tmHeight, natural.tmHeight);
}

TEST(TextFace, NamedFacesKeepTheirNameOthersReportTheFamilyUsed) {
    Canvas canvas(8, 8);
    // The count returned includes the terminator, so it is one more than strlen of the name.
    const auto face = [&](const char* asked) {
        ScopedFont font(canvas.dc(), logFont(asked, -12));
        char name[LF_FACESIZE] = {};
        const int n = GetTextFace(canvas.dc(), LF_FACESIZE, name);
        EXPECT_EQ(n, int(std::strlen(name)) + 1);
        return std::string(name);
    };
    EXPECT_EQ(face("Arial"), "Arial");
    EXPECT_EQ(face("Calibri"), "Calibri");
    EXPECT_EQ(face("DejaVu Sans"), "DejaVu Sans");
    ResolvedFont fallback;
    ASSERT_TRUE(ResolveFont(logFont("No Such Face Anywhere", -12), &fallback));
    // An unknown name reports the family it resolved to, unlike names that are known, which keep
    // their own spelling.
    EXPECT_EQ(face("No Such Face Anywhere"), fallback.family);

    // A fresh DC has the system font: "MS Sans Serif", which resolves like any other name.
    EXPECT_EQ(GetTextFace(canvas.dc(), 0, nullptr), int(sizeof "MS Sans Serif"));
    // Prefilling with '?' shows that the fourth byte is overwritten by the terminator when the
    // name is cut to 3 characters.
    char small[4] = {'?', '?', '?', '?'};
    EXPECT_EQ(GetTextFace(canvas.dc(), 4, small), 4);
    EXPECT_STREQ(small, "MS ");
    EXPECT_GT(test::metricsOf(canvas.dc()).tmHeight, 0);
    EXPECT_EQ(GetTextFace(0, 4, small), 0);
}

// Only TrueType families are listed, each once, sorted without regard to case. The strict
// less-than fails on duplicates as well as on misordering. Because the callback never stops early,
// the result is 1.
TEST(EnumFontFamilies, ListsTrueTypeFamiliesOnceEachSorted) {
    Canvas canvas(8, 8);
    std::vector<std::string> names;
    const int result = EnumFontFamilies(canvas.dc(), nullptr,
                                        [&](const LOGFONT& lf, const TEXTMETRIC& tm, DWORD type) {
                                            EXPECT_EQ(type, TRUETYPE_FONTTYPE);
                                            EXPECT_GT(tm.tmHeight, 0);
                                            names.emplace_back(lf.lfFaceName);
                                            return true;
                                        });
    EXPECT_EQ(result, 1);
    const auto has = [&](const char* n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    EXPECT_TRUE(has("DejaVu Sans"));
    EXPECT_TRUE(has("Liberation Sans"));
    EXPECT_TRUE(has("Carlito"));
    // The Type 1 and CFF families installed beside them stay out.
    for (const char* urw : {"Nimbus Sans", "Nimbus Roman", "Nimbus Mono PS", "URW Gothic",
                            "URW Bookman", "C059", "P052", "Z003", "D050000L"})
        EXPECT_FALSE(has(urw)) << urw;
    const auto lowered = [](std::string s) {
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(lowered(names[i - 1]), lowered(names[i])) << "sorted, each once";
}

// The faces of one family come in weight order, then upright before italic. A callback returning
// false ends enumeration after one call and makes the result 0. A null DC returns 0.
TEST(EnumFontFamilies, OneFamilysFacesAndStopping) {
    Canvas canvas(8, 8);
    std::vector<std::pair<LONG, int>> faces;
    EnumFontFamilies(canvas.dc(), "Liberation Sans",
                     [&](const LOGFONT& lf, const TEXTMETRIC&, DWORD) {
                         EXPECT_STREQ(lf.lfFaceName, "Liberation Sans");
                         faces.emplace_back(lf.lfWeight, lf.lfItalic);
                         return true;
                     });
    const std::vector<std::pair<LONG, int>> expected{{400, 0}, {400, 1}, {700, 0}, {700, 1}};
    EXPECT_EQ(faces, expected);

    int calls = 0;
    EXPECT_EQ(EnumFontFamilies(canvas.dc(), nullptr,
                               [&](const LOGFONT&, const TEXTMETRIC&, DWORD) {
                                   ++calls;
                                   return false;
                               }),
              0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(
        EnumFontFamilies(0, nullptr, [](const LOGFONT&, const TEXTMETRIC&, DWORD) { return true; }),
        0);
}

}  // namespace
}  // namespace zx::gdi
