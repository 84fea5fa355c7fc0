// ListTrueTypeFonts: the families the designer's font list offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "drawing/font_list.h"
#include "platform/gdi/text.h"

namespace zx::drawing {
namespace {

// Records the names that the listing adds, in order, so that duplicates can be counted. Handle 0
// gets a list here, where the 12345 of the last test gets none.
class Items : public ItemList {
  public:
    gdi::HWND hWnd() const override { return 0; }
    void AddItem(const std::string& item) override { items.push_back(item); }
    std::vector<std::string> items;
};

TEST(ListTrueTypeFonts, TrueTypeFamiliesOnlyEachOnce) {
    Items list;
    ListTrueTypeFonts(list);
    // Putting the list into a set shrinks it if any family was added twice.
    const std::set<std::string> names(list.items.begin(), list.items.end());
    EXPECT_EQ(names.size(), list.items.size()) << "one entry per family";
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "Liberation Serif"})
        EXPECT_TRUE(names.count(family)) << family;
    // The URW families are installed here as Type 1 and CFF only.
    for (const char* family :
         {"Nimbus Sans", "Nimbus Roman", "Nimbus Mono PS", "URW Gothic", "URW Bookman", "C059",
          "P052", "Z003", "D050000L", "Standard Symbols PS"})
        EXPECT_FALSE(names.count(family)) << family;
}

TEST(ListTrueTypeFonts, OnlyExactlyTrueTypeIsTakenAndNamesEndAtTheirNul) {
    Items list;
    gdi::LOGFONT font;
    // Nine bytes are copied, so bytes follow the NUL. The name taken must stop at the NUL and read
    // "Face".
    std::memcpy(font.lfFaceName, "Face\0junk", 9);
    const gdi::TEXTMETRIC metrics;
    // Each call returns 1 whether or not it takes the font, so the enumeration goes on. A type
    // with any bit besides TRUETYPE_FONTTYPE, or without it, adds nothing.
    EXPECT_EQ(FontEnumProc(font, metrics, gdi::TRUETYPE_FONTTYPE | 1, list), 1);
    EXPECT_EQ(FontEnumProc(font, metrics, 1, list), 1);
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(FontEnumProc(font, metrics, gdi::TRUETYPE_FONTTYPE, list), 1);
    EXPECT_EQ(list.items, std::vector<std::string>{"Face"});
    // A name that fills the whole field has no NUL: all 32 bytes are taken.
    std::memset(font.lfFaceName, 'a', gdi::LF_FACESIZE);
    FontEnumProc(font, metrics, gdi::TRUETYPE_FONTTYPE, list);
    EXPECT_EQ(list.items.back(), std::string(gdi::LF_FACESIZE, 'a'));
}

TEST(ListTrueTypeFonts, AWindowWithoutASurfaceListsNothing) {
    // Only the handle differs from Items: with 12345 the listing adds nothing at all.
    struct Orphan : Items {
        gdi::HWND hWnd() const override { return 12345; }
    } list;
    ListTrueTypeFonts(list);
    EXPECT_TRUE(list.items.empty());
}

}  // namespace
}  // namespace zx::drawing
