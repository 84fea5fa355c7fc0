// The PNG property store: what it accepts, how it cleans keywords and texts, and what it gives
// back.
#include "imaging/formats/png_properties.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zx::imaging {
namespace {

// Any value that is not text gives a marker no real result equals, so a wrong kind fails the
// comparison instead of throwing as std::get would.
std::string text(const PngValue& v) {
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string("<not a text>");
}

// A fresh store answers each known id with its default: background -1, time 1899-12-30 at
// midnight, filter 0, and empty texts, including for any custom keyword. Ids that name no property
// give monostate.
TEST(PngProperties, NothingSetGivesTheDefaults) {
    cPngPropertyStore store;
    EXPECT_EQ(std::get<std::int32_t>(store.GetPngProperty(pngBackground)), -1);
    EXPECT_EQ(std::get<PngDate>(store.GetPngProperty(pngTime)), (PngDate{1899, 12, 30, 0, 0, 0}));
    EXPECT_EQ(std::get<std::int32_t>(store.GetPngProperty(pngFilter)), 0);
    EXPECT_EQ(text(store.GetPngProperty(pngTitle)), "");
    EXPECT_EQ(text(store.GetPngProperty(pngCustom, "Anything")), "");
    for (std::int32_t id : {0, -1, 3, 16384, 1 << 30})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(store.GetPngProperty(id))) << id;
}

// Each case must be refused: unknown ids, null, object or missing values, keywords that are empty,
// all spaces or hold control codes (tab, 127, or U+0096 given as UTF-8), times that are no valid
// date, and numbers that do not parse or fit.
TEST(PngProperties, RefusedValuesChangeNothing) {
    struct Case {
        std::string name;
        std::int32_t id;
        PngValue value;
        std::string keyword;
    };
    const Case cases[] = {
        {"invalid id", 3, std::string("x"), ""},
        {"id -1", -1, std::string("x"), ""},
        {"null value", pngTitle, PngNull{}, ""},
        {"object value", pngTitle, std::make_shared<int>(1), ""},
        {"no value", pngTitle, std::monostate{}, ""},
        {"empty custom keyword", pngCustom, std::string("x"), ""},
        {"keyword of spaces", pngCustom, std::string("x"), "   "},
        {"keyword with a tab", pngCustom, std::string("x"), "a\tb"},
        {"keyword with code 127", pngCustom, std::string("x"), "a\x7F"},
        {"keyword with code 150", pngCustom, std::string("x"), "a\xC2\x96"},
        {"time that is no date", pngTime, std::string("yesterday"), ""},
        {"time on 30 February", pngTime, std::string("2023-02-30"), ""},
        {"time as a number", pngTime, 45000, ""},
        {"background that is no number", pngBackground, std::string("red"), ""},
        {"filter that is no number", pngFilter, std::string("5x"), ""},
        {"filter out of range", pngFilter, 1e12, ""},
        {"background as a date", pngBackground, PngDate{}, ""},
    };
    // Each case starts from a store holding only a comment. A refused call that still wrote
    // something would then show in the flags, the text store or the filter.
    for (const Case& c : cases) {
        cPngPropertyStore store;
        ASSERT_TRUE(store.SetPngProperty(pngComment, std::string("kept")));
        const auto before = store.TextStore;
        EXPECT_FALSE(store.SetPngProperty(c.id, c.value, c.keyword)) << c.name;
        EXPECT_EQ(store.PropertyFlags, std::uint32_t(pngComment)) << c.name;
        EXPECT_EQ(store.TextStore, before) << c.name;
        EXPECT_EQ(store.FilterChoice, 0) << c.name;
    }
}

// ValidatePngKeyword trims spaces, folds runs of spaces into one, cuts to 79 characters and
// converts to Latin-1, writing ? for anything beyond it. It returns the standard id when the
// keyword names one (case is ignored), -1 for a custom keyword, and 0 with an empty keyword when
// refused.
TEST(PngProperties, KeywordsAreCleaned) {
    struct Case {
        std::string given;
        std::int32_t result;
        std::string keyword;  // Latin-1
    };
    const Case cases[] = {
        {"  Two   words ", -1, "Two words"},
        {"title", pngTitle, "title"},
        {"CREATION TIME", pngCreationTime, "CREATION TIME"},
        {"Creation  Time", pngCreationTime, "Creation Time"},
        {"Source", pngSource, "Source"},
        {std::string(100, 'k'), -1, std::string(79, 'k')},
        {std::string(78, 'k') + "  z", -1, std::string(78, 'k')},  // cut, then trimmed
        {"\xC2\xA0\xC2\xA0", -1, "  "},  // no-break spaces become spaces after trimming
        {"Gr\xC3\xB6\xC3\x9F"
         "e",
         -1,
         "Gr\xF6\xDF"
         "e"},
        {"\xE2\x82\xAC uro", -1, "? uro"},  // outside Latin-1
        {"", 0, ""},
        {"a\nb", 0, ""},
        {"\xC2\x9F", 0, ""},
    };
    // The output starts as "stale", so each case also shows the keyword is rewritten on every
    // call, to empty on refusal.
    for (const Case& c : cases) {
        std::string keyword = "stale";
        EXPECT_EQ(cPngPropertyStore::ValidatePngKeyword(c.given, keyword), c.result) << c.given;
        EXPECT_EQ(keyword, c.keyword) << c.given;
    }
}

// SanitizePngText turns CR LF and a lone CR into LF and keeps tabs. Any other control code, NUL
// included, empties the whole text. UTF-8 becomes Latin-1, with one ? per character outside it or
// per invalid byte. The text is cut to 32700 characters before the control codes are looked for.
TEST(PngProperties, TextsAreCleaned) {
    struct Case {
        std::string given;
        std::string stored;  // Latin-1
    };
    const Case cases[] = {
        {"line\r\nnext\rlast\n", "line\nnext\nlast\n"},
        {"tab\tok", "tab\tok"},
        {"bell\x07", ""},
        {std::string("a\0b", 3), ""},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xE9 ?"},
        {"bad \xFF byte", "bad ? byte"},
        {std::string(40000, 'a'), std::string(32700, 'a')},
        {std::string(32699, 'a') + "\r\n", std::string(32699, 'a') + "\n"},
        {std::string(32700, 'a') + "\x01", std::string(32700, 'a')},  // the cut comes first
    };
    for (const Case& c : cases)
        EXPECT_EQ(cPngPropertyStore::SanitizePngText(c.given), c.stored) << c.given.substr(0, 20);

    // Setting a text sanitises it, and reading converts it back to UTF-8.
    cPngPropertyStore store;
    ASSERT_TRUE(store.SetPngProperty(pngTitle, std::string("a\r\nb")));
    EXPECT_EQ(text(store.GetPngProperty(pngTitle)), "a\nb");
    ASSERT_TRUE(store.SetPngProperty(pngTitle, std::string("a\x07")));
    EXPECT_EQ(text(store.GetPngProperty(pngTitle)), "");
    EXPECT_TRUE(store.PropertyFlags & pngTitle) << "an emptied text is still set";
    ASSERT_TRUE(store.SetPngProperty(pngAuthor, std::string("Jos\xC3\xA9")));
    EXPECT_EQ(text(store.GetPngProperty(pngAuthor)), "Jos\xC3\xA9") << "UTF-8 comes back";
}

// Values of other kinds are turned into text: integers and doubles in their usual form, and true
// as "True".
TEST(PngProperties, ValuesOfOtherKindsConvert) {
    cPngPropertyStore store;
    ASSERT_TRUE(store.SetPngProperty(pngComment, 42));
    EXPECT_EQ(text(store.GetPngProperty(pngComment)), "42");
    ASSERT_TRUE(store.SetPngProperty(pngComment, true));
    EXPECT_EQ(text(store.GetPngProperty(pngComment)), "True");
    ASSERT_TRUE(store.SetPngProperty(pngComment, 2.5));
    EXPECT_EQ(text(store.GetPngProperty(pngComment)), "2.5");

    struct Case {
        std::int32_t id;
        PngValue value;
        std::int32_t stored;
    };
    // The background keeps only its low 24 bits, so -1 becomes 0xFFFFFF. Text may carry an &H hex
    // prefix or surrounding spaces. The filter rounds halves to the even neighbour, and any
    // integer passes.
    const Case cases[] = {
        {pngBackground, std::int32_t(0x7F123456), 0x123456},  // the top byte is dropped
        {pngBackground, std::int32_t(-1), 0xFFFFFF},
        {pngBackground, std::string("&HFF00FF"), 0xFF00FF},
        {pngBackground, std::string(" 255 "), 255},
        {pngFilter, 2.5, 2},  // halves to even
        {pngFilter, 3.5, 4},
        {pngFilter, std::string("9"), 9},  // no range check
        {pngFilter, std::int64_t(-3), -3},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(store.SetPngProperty(c.id, c.value)) << c.id;
        EXPECT_EQ(std::get<std::int32_t>(store.GetPngProperty(c.id)), c.stored) << c.id;
    }
    // FilterChoice holds the last filter stored, here -3.
    EXPECT_EQ(store.FilterChoice, -3);

    // A time is taken as a PngDate, or as text with a space or T between date and time. 2024-02-29
    // is a real leap day.
    for (const PngValue& v :
         {PngValue(PngDate{2024, 2, 29, 23, 59, 58}), PngValue(std::string("2024-02-29 23:59:58")),
          PngValue(std::string("2024-02-29T23:59:58"))}) {
        ASSERT_TRUE(store.SetPngProperty(pngTime, v));
        EXPECT_EQ(std::get<PngDate>(store.GetPngProperty(pngTime)),
                  (PngDate{2024, 2, 29, 23, 59, 58}));
    }
    // A date with no time of day reads back as midnight.
    ASSERT_TRUE(store.SetPngProperty(pngTime, std::string("2001-07-04")));
    EXPECT_EQ(std::get<PngDate>(store.GetPngProperty(pngTime)), (PngDate{2001, 7, 4, 0, 0, 0}));
}

// A custom keyword that names a standard property sets that property, so no custom slot is added.
// The 11 entries are the fixed slots, and custom entries begin at index 11.
TEST(PngProperties, StandardKeywordsNamedAsCustomOnes) {
    cPngPropertyStore store;
    ASSERT_TRUE(store.SetPngProperty(pngCustom, std::string("A title"), "title"));
    EXPECT_EQ(store.PropertyFlags, std::uint32_t(pngTitle));
    EXPECT_EQ(text(store.GetPngProperty(pngTitle)), "A title");
    EXPECT_EQ(store.TextStore.size(), 11u) << "no custom slot";

    // Removing through 1024 needs the custom bit, which only a custom keyword sets.
    EXPECT_FALSE(store.RemovePngProperty(pngCustom, "Title"));
    ASSERT_TRUE(store.SetPngProperty(pngSource, std::string("one")));
    // The custom name Source overwrites the standard source text set just above.
    ASSERT_TRUE(store.SetPngProperty(pngCustom, std::string("two"), "Source"));
    EXPECT_EQ(text(store.GetPngProperty(pngSource)), "two");
    // Storing a real custom keyword sets the custom bit. After that, removal through pngCustom
    // works, here with a spelling of title that differs from the one set.
    ASSERT_TRUE(store.SetPngProperty(pngCustom, std::string("c"), "Other"));
    EXPECT_EQ(text(store.GetPngProperty(pngCustom, "TITLE")), "A title");
    EXPECT_TRUE(store.RemovePngProperty(pngCustom, "Title"));
    EXPECT_EQ(store.PropertyFlags & pngTitle, 0u);
}

// Custom entries are stored as the keyword, a NUL, then the text. The spaces in the keyword are
// trimmed and folded before it is stored.
TEST(PngProperties, CustomKeywordsAreKeptAndRemoved) {
    cPngPropertyStore store;
    ASSERT_TRUE(store.SetPngProperty(pngCustom, std::string("one"), "  Two   words "));
    EXPECT_EQ(store.TextStore.at(11), std::string("Two words\0one", 13));
    // Setting ignores case and takes the new spelling; reading ignores case.
    ASSERT_TRUE(store.SetPngProperty(pngCustom, std::string("two"), "TWO WORDS"));
    // The same keyword in other case reuses slot 11 rather than adding one.
    EXPECT_EQ(store.TextStore.size(), 12u);
    EXPECT_EQ(store.TextStore.at(11), std::string("TWO WORDS\0two", 13));
    EXPECT_EQ(text(store.GetPngProperty(pngCustom, "two words")), "two");
    // Removal counts case.
    EXPECT_FALSE(store.RemovePngProperty(pngCustom, "two words"));
    EXPECT_TRUE(store.RemovePngProperty(pngCustom, "TWO WORDS"));
    // Removing the only custom entry clears the custom bit and shrinks the store back to its 11
    // fixed slots, so a second removal fails.
    EXPECT_EQ(store.PropertyFlags & pngCustom, 0u);
    EXPECT_EQ(store.TextStore.size(), 11u);
    EXPECT_FALSE(store.RemovePngProperty(pngCustom, "TWO WORDS"));

    // The last entry fills the freed slot.
    for (const char* k : {"A", "B", "C"})
        ASSERT_TRUE(store.SetPngProperty(pngCustom, std::string(k), k));
    // Removing A from slot 11 moves the last entry, C, into its place. Order is not kept, and B
    // stays at 12.
    ASSERT_TRUE(store.RemovePngProperty(pngCustom, "A"));
    ASSERT_EQ(store.TextStore.size(), 13u);
    EXPECT_EQ(store.TextStore[11], std::string("C\0C", 3));
    EXPECT_EQ(store.TextStore[12], std::string("B\0B", 3));
    // FindTextSlot compares custom keywords with case and gives -1 when none match. A standard id
    // maps to its fixed slot, 9 for the comment.
    EXPECT_EQ(store.FindTextSlot(pngCustom, "B"), 12);
    EXPECT_EQ(store.FindTextSlot(pngCustom, "b"), -1);
    EXPECT_EQ(store.FindTextSlot(pngComment, ""), 9);
    EXPECT_TRUE(store.PropertyFlags & pngCustom);
}

// Each kind can be removed once; a second removal, an unknown id or an unset title answers false.
// Once removed, reads give defaults again.
TEST(PngProperties, RemovalClearsEachKind) {
    cPngPropertyStore store;
    ASSERT_TRUE(store.SetPngProperty(pngWarning, std::string("w")));
    ASSERT_TRUE(store.SetPngProperty(pngTime, PngDate{2020, 1, 2, 3, 4, 5}));
    ASSERT_TRUE(store.SetPngProperty(pngBackground, 0x010203));
    ASSERT_TRUE(store.SetPngProperty(pngFilter, 4));
    for (std::int32_t id : {pngWarning, pngTime, pngBackground, pngFilter}) {
        EXPECT_TRUE(store.RemovePngProperty(id)) << id;
        EXPECT_FALSE(store.RemovePngProperty(id)) << "a second time: " << id;
    }
    EXPECT_EQ(store.PropertyFlags, 0u);
    EXPECT_EQ(text(store.GetPngProperty(pngWarning)), "");
    EXPECT_EQ(std::get<PngDate>(store.GetPngProperty(pngTime)), PngDate{});
    EXPECT_EQ(std::get<std::int32_t>(store.GetPngProperty(pngBackground)), -1);
    // Only the flag is cleared for the background, so the getter gives -1 while the field keeps
    // its value.
    EXPECT_EQ(store.BackgroundColor, 0x010203) << "kept, but no longer written";
    EXPECT_EQ(store.FilterChoice, 0);
    EXPECT_FALSE(store.RemovePngProperty(3));
    EXPECT_FALSE(store.RemovePngProperty(pngTitle));
}

}  // namespace
}  // namespace zx::imaging
