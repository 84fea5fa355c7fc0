/*
 * Converts property values between the program's UTF-8 text and variant kinds and the Latin-1
 * texts, date text, colour and filter number that cPngPropertyStore keeps. SetPngProperty wraps
 * SetValue, which refuses unusable values, cleans keywords with ValidatePngKeyword and texts with
 * SanitizePngText, and writes TextStore, BackgroundColor or FilterChoice before it sets the id's
 * bit in PropertyFlags. RemovePngProperty and GetPngProperty test that bit first, so a value whose
 * bit is clear reads as its default. A custom keyword that names a standard one, ignoring case, is
 * sent on to that standard id by all three entry points.
 */
#include "imaging/formats/png_properties.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace zx::imaging {
namespace {

// Ordered so that the keyword at index n belongs to the id 1 << n; textSlotOf, PngStandardKeyword
// and MatchStandardKeyword all depend on this order.
constexpr std::array<std::string_view, 10> kStandardKeywords = {
    "Title",    "Author",     "Description", "Copyright", "Creation Time",
    "Software", "Disclaimer", "Warning",     "Source",    "Comment",
};

// The bit number of a text id 1..512; -1 for any other value.
int textSlotOf(std::int32_t id) {
    // Only a single bit from 1 to 512 matches: 64 gives 6, while 3 or 1024 give -1.
    for (int bit = 0; bit < 10; ++bit)
        if (id == (1 << bit)) return bit;
    return -1;
}

// UTF-8 decoded to code points. A byte that does not start a well-formed sequence stands for
// one unknown character, which becomes "?" like any other character outside Latin-1.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    // A code point never takes less than one byte, so the input size is an upper bound on the
    // output length.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            // A two-byte lead carries five payload bits; min refuses overlong forms that a shorter
            // sequence could have written.
            extra = 1, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, min = 0x10000;
        } else {
            // A lone continuation byte, or a lead that starts no sequence of four bytes or fewer,
            // is one unknown character.
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The last continuation byte sits at i + extra, so a sequence cut off by the end of the
        // input fails here.
        bool ok = i + std::size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is consumed on failure, so each continuation byte after it then
        // becomes its own "?". A valid example: C3 A9 gives 0x03 << 6 | 0x29 = E9.
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

unsigned char toLatin1(char32_t c) {
    // Code points up to FF are their own Latin-1 byte.
    return c <= 0xFF ? static_cast<unsigned char>(c) : static_cast<unsigned char>('?');
}

// Case folding of Latin-1 letters, as a comparison ignoring case sees them.
unsigned char foldCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    // Latin-1 capitals C0..DE lie 32 below their small forms; D7 is a sign, not a letter, and
    // stays as it is.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    return c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldCase(static_cast<unsigned char>(a[i])) !=
            foldCase(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view keywordOf(std::string_view entry) {
    // Everything before the first NUL of a custom entry; an entry with no NUL is all keyword.
    return entry.substr(0, entry.find('\0'));
}

std::string_view textOf(std::string_view entry) {
    const std::size_t zero = entry.find('\0');
    // No separator means no text.
    return zero == std::string_view::npos ? std::string_view() : entry.substr(zero + 1);
}

std::string_view trimSpaces(std::string_view s) {
    // Only spaces and tabs are trimmed, at both ends.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A number in a text: decimal (with an optional fraction or exponent) or "&H" hexadecimal.
std::optional<double> parseNumber(std::string_view text) {
    text = trimSpaces(text);
    if (text.size() > 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
        std::uint32_t v = 0;
        // from_chars takes no sign or "0x" here and reports a value above 32 bits as out of range,
        // so "&HFF" gives 255, "&HFFFFFFFF" gives -1, and nine significant digits fail.
        const auto r = std::from_chars(text.data() + 2, text.data() + text.size(), v, 16);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
        // Hexadecimal literals of eight digits are the 32-bit pattern, as a colour is written.
        return double(std::int32_t(v));
    }
    // from_chars accepts a leading minus but not a plus, so one plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be consumed ("12px" fails), and an infinity or NaN that from_chars
    // parses is refused.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A value as a 32-bit integer: fractions go to the nearest integer, halves to the even one; a
// value outside the range, or one that is no number, does not convert.
std::optional<std::int32_t> toInt32(const PngValue& value) {
    std::optional<double> d;
    // True is -1 and false is 0.
    if (const auto* b = std::get_if<bool>(&value)) return *b ? -1 : 0;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* l = std::get_if<std::int64_t>(&value)) d = double(*l);
    if (const auto* f = std::get_if<double>(&value)) d = *f;
    if (const auto* s = std::get_if<std::string>(&value)) d = parseNumber(*s);
    if (!d || !std::isfinite(*d)) return std::nullopt;
    // 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
    const double r = std::nearbyint(*d);  // the default rounding mode: halves to even
    // The test is on the rounded value: 2147483647.4 passes, 2147483647.6 rounds past the range
    // and fails.
    if (r < double(std::numeric_limits<std::int32_t>::min()) ||
        r > double(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return std::int32_t(r);
}

std::optional<std::string> toText(const PngValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* b = std::get_if<bool>(&value)) return std::string(*b ? "True" : "False");
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* l = std::get_if<std::int64_t>(&value)) return std::to_string(*l);
    if (const auto* f = std::get_if<double>(&value)) {
        char buf[32];
        // Fifteen significant digits: 0.1 gives "0.1", 1e20 gives "1e+20".
        std::snprintf(buf, sizeof buf, "%.15g", *f);
        return std::string(buf);
    }
    if (const auto* d = std::get_if<PngDate>(&value)) return PngDateText(*d);
    // The empty, null and object kinds have no text; SetValue refuses them before it asks.
    return std::nullopt;
}

bool isLeapYear(int y) {
    // 1900 is not a leap year, 2000 is.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

bool isValidDate(const PngDate& d) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The lower bound of 100 still admits the default date of 1899.
    if (d.year < 100 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    // February gets a 29th day only in a leap year, so day 29 of February fails in 1900.
    const int days = kDays[d.month - 1] + (d.month == 2 && isLeapYear(d.year) ? 1 : 0);
    // A second of 60 is refused.
    return d.day <= days && d.hour >= 0 && d.hour < 24 && d.minute >= 0 && d.minute < 60 &&
           d.second >= 0 && d.second < 60;
}

std::optional<PngDate> toDate(const PngValue& value) {
    PngDate date;
    // Only a date or a text is accepted; a number is never a date.
    if (const auto* d = std::get_if<PngDate>(&value))
        date = *d;
    else if (const auto* s = std::get_if<std::string>(&value)) {
        if (!ParsePngDate(*s, date)) return std::nullopt;
    } else
        return std::nullopt;
    // A PngDate given directly is checked too, so month 13 fails either way.
    if (!isValidDate(date)) return std::nullopt;
    return date;
}

}  // namespace

std::string_view PngStandardKeyword(std::int32_t id) {
    const int slot = textSlotOf(id);
    return slot < 0 ? std::string_view() : kStandardKeywords[std::size_t(slot)];
}

std::string PngDateText(const PngDate& d) {
    char buf[48];
    // Each field is zero-padded to four digits for the year and two for the rest, the form
    // ParsePngDate reads back.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                  d.minute, d.second);
    return buf;
}

bool ParsePngDate(std::string_view text, PngDate& date) {
    text = trimSpaces(text);
    // Fixed-width fields: "YYYY-MM-DD", then " hh:mm" and ":ss" optionally.
    auto field = [&](std::size_t at, std::size_t width, int& out) {
        // Reads `width` digits from `at`; false when the text is too short or any character is not
        // a digit, and `out` is then left as it was.
        if (at + width > text.size()) return false;
        int v = 0;
        for (std::size_t i = at; i < at + width; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            v = v * 10 + (text[i] - '0');
        }
        out = v;
        return true;
    };
    PngDate d;
    // A text with the date alone gives midnight.
    d.hour = d.minute = d.second = 0;
    // The length test comes before text[4] is read, so a text shorter than ten characters fails
    // safely.
    if (!field(0, 4, d.year) || text.size() < 10 || text[4] != '-' || !field(5, 2, d.month) ||
        text[7] != '-' || !field(8, 2, d.day))
        return false;
    if (text.size() > 10) {
        // Total lengths of 10, 16 and 19 are the only ones accepted: 11..15 fail here, 17, 18 and
        // anything over 19 fail on the next test.
        if ((text[10] != ' ' && text[10] != 'T') || text.size() < 16 || !field(11, 2, d.hour) ||
            text[13] != ':' || !field(14, 2, d.minute))
            return false;
        if (text.size() > 16 && (text.size() != 19 || text[16] != ':' || !field(17, 2, d.second)))
            return false;
    }
    // The digit reader allows month 00 or hour 24; the calendar check refuses them, and `date` is
    // written only after it passes.
    if (!isValidDate(d)) return false;
    date = d;
    return true;
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (const char ch : latin1) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            // Bytes 80..FF take two bytes: E9 becomes C3 A9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool cPngPropertyStore::IsValidPngPropertyID(std::int32_t id) {
    // Exactly fourteen ids, each a single bit; a combination such as 3 is invalid though both its
    // bits are ids.
    return textSlotOf(id) >= 0 || id == pngCustom || id == pngTime || id == pngBackground ||
           id == pngFilter;
}

std::int32_t cPngPropertyStore::MatchStandardKeyword(std::string_view latin1Keyword) {
    for (std::size_t i = 0; i < kStandardKeywords.size(); ++i)
        if (equalIgnoringCase(latin1Keyword, kStandardKeywords[i])) return std::int32_t(1) << i;
    return -1;
}

std::int32_t cPngPropertyStore::ValidatePngKeyword(std::string_view utf8,
                                                   std::string& latin1Keyword) {
    // Cleared first, so every refusal leaves the out-parameter empty.
    latin1Keyword.clear();
    if (utf8.empty()) return 0;
    std::u32string k = decodeUtf8(utf8);
    // The cut to 79 characters comes before trimming, so leading spaces count toward the limit.
    if (k.size() > kMaxKeywordChars) k.resize(kMaxKeywordChars);
    const std::size_t first = k.find_first_not_of(U' ');
    if (first == std::u32string::npos) return 0;
    // Only U+0020 is trimmed; a tab survives here and is refused by the range test below.
    k = k.substr(first, k.find_last_not_of(U' ') - first + 1);
    // Pairs of spaces collapse until none is left, i.e. every run becomes one space.
    std::u32string collapsed;
    for (const char32_t c : k)
        if (!(c == U' ' && !collapsed.empty() && collapsed.back() == U' ')) collapsed.push_back(c);
    std::string out;
    for (const char32_t c : collapsed) {
        unsigned char b = toLatin1(c);
        // A no-break space becomes a plain space; this happens after collapsing and trimming.
        if (b == 160) b = ' ';
        // Printable ASCII and A1..FF pass; controls and 7F..9F refuse the whole keyword, while a
        // character beyond Latin-1 has already become "?" and passes.
        if (!((b >= 32 && b <= 126) || b >= 161)) return 0;
        out.push_back(static_cast<char>(b));
    }
    latin1Keyword = std::move(out);
    // " my   key " keeps "my key" and returns -1; "AUTHOR" keeps "AUTHOR" and returns 2.
    return MatchStandardKeyword(latin1Keyword);
}

std::string cPngPropertyStore::SanitizePngText(std::string_view utf8) {
    if (utf8.empty()) return {};
    std::u32string t = decodeUtf8(utf8);
    // The cap counts code points before CR LF pairs are folded, so the output can be shorter than
    // 32700.
    if (t.size() > kMaxTextChars) t.resize(kMaxTextChars);
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        char32_t c = t[i];
        if (c == U'\r') {
            // In a CR LF pair the CR is dropped; a lone CR becomes LF.
            if (i + 1 < t.size() && t[i + 1] == U'\n') continue;  // the pair's LF follows
            c = U'\n';
        }
        const unsigned char b = toLatin1(c);
        // Any other control empties the whole text rather than dropping the one character; 7F..9F
        // pass because only bytes below 32 are tested.
        if (b < 32 && b != 9 && b != 10) return {};
        out.push_back(static_cast<char>(b));
    }
    return out;
}

int cPngPropertyStore::FindTextSlot(std::int32_t id, std::string_view latin1Keyword) const {
    const int slot = textSlotOf(id);
    if (slot >= 0) return slot;
    if (id != pngCustom) return -1;
    for (std::size_t i = kFirstCustomSlot; i < TextStore.size(); ++i)
        if (keywordOf(TextStore[i]) == latin1Keyword) return int(i);
    return -1;
}

bool cPngPropertyStore::SetPngProperty(std::int32_t PropertyID, const PngValue& PropertyValue,
                                       std::string_view Caption_Misc) {
    try {
        return SetValue(PropertyID, PropertyValue, Caption_Misc);
    } catch (...) {
        // A failed conversion or allocation is a refusal; SetValue changes nothing before it has
        // everything it needs.
        return false;
    }
}

bool cPngPropertyStore::SetValue(std::int32_t PropertyID, const PngValue& PropertyValue,
                                 std::string_view Caption_Misc) {
    if (std::holds_alternative<std::shared_ptr<void>>(PropertyValue) ||
        std::holds_alternative<PngNull>(PropertyValue) ||
        std::holds_alternative<std::monostate>(PropertyValue))
        return false;
    if (!IsValidPngPropertyID(PropertyID)) return false;
    // The ten text slots and the time slot must exist before any index into them; custom entries
    // follow from slot 11.
    if (TextStore.size() < std::size_t(kFirstCustomSlot)) TextStore.resize(kFirstCustomSlot);

    if (PropertyID == pngCustom) {
        std::string keyword;
        const std::int32_t standard = ValidatePngKeyword(Caption_Misc, keyword);
        if (standard == 0) return false;
        // A custom keyword naming a standard one sets that standard text; the caption is no longer
        // needed.
        if (standard > 0) return SetValue(standard, PropertyValue, {});
        const auto text = toText(PropertyValue);
        if (!text) return false;
        // Stored as keyword, NUL, text; a text that sanitizes to nothing still stores the keyword.
        std::string entry = keyword;
        entry.push_back('\0');
        entry += SanitizePngText(*text);
        for (std::size_t i = kFirstCustomSlot; i < TextStore.size(); ++i) {
            // A match ignoring case is replaced, and the entry takes the new spelling of the
            // keyword.
            if (equalIgnoringCase(keywordOf(TextStore[i]), keyword)) {
                TextStore[i] = std::move(entry);
                PropertyFlags |= pngCustom;
                return true;
            }
        }
        TextStore.push_back(std::move(entry));
        PropertyFlags |= pngCustom;
        return true;
    }
    if (PropertyID == pngTime) {
        const auto date = toDate(PropertyValue);
        if (!date) return false;
        // Kept in the one text form that GetPngProperty parses back.
        TextStore[kTimeSlot] = PngDateText(*date);
        PropertyFlags |= pngTime;
        return true;
    }
    if (PropertyID == pngBackground || PropertyID == pngFilter) {
        const auto value = toInt32(PropertyValue);
        if (!value) return false;
        // The top byte is dropped: -1 becomes 00FFFFFF.
        if (PropertyID == pngBackground)
            BackgroundColor = *value & 0x00FFFFFF;
        else
            FilterChoice = *value;
        // Each id is its own flag bit.
        PropertyFlags |= std::uint32_t(PropertyID);
        return true;
    }
    const auto text = toText(PropertyValue);
    if (!text) return false;
    // Only text ids 1..512 are left here, so the slot is 0..9.
    TextStore[std::size_t(textSlotOf(PropertyID))] = SanitizePngText(*text);
    PropertyFlags |= std::uint32_t(PropertyID);
    return true;
}

bool cPngPropertyStore::RemovePngProperty(std::int32_t PropertyID, std::string_view Caption_Misc) {
    if (!IsValidPngPropertyID(PropertyID)) return false;
    // For a custom keyword this tests bit 1024, whether any custom entry exists, before the
    // keyword is looked up.
    if ((PropertyFlags & std::uint32_t(PropertyID)) == 0) return false;
    switch (PropertyID) {
        case pngCustom: {
            std::string keyword;
            const std::int32_t standard = ValidatePngKeyword(Caption_Misc, keyword);
            if (standard == 0) return false;
            // A standard keyword given as custom removes that standard text.
            if (standard > 0) return RemovePngProperty(standard, {});
            const int slot = FindTextSlot(pngCustom, keyword);
            if (slot < 0) return false;
            // The last entry moves into the hole, so custom order is not kept.
            if (std::size_t(slot) + 1 != TextStore.size())
                TextStore[std::size_t(slot)] = std::move(TextStore.back());
            TextStore.pop_back();
            // Bit 1024 clears only when no custom entry remains.
            if (TextStore.size() <= std::size_t(kFirstCustomSlot)) PropertyFlags &= ~pngCustom;
            return true;
        }
        case pngBackground:
            break;  // the colour stays, but is no longer written
        case pngFilter:
            // Reading it back now gives 0.
            FilterChoice = 0;
            break;
        case pngTime:
            TextStore[kTimeSlot].clear();
            break;
        default:
            TextStore[std::size_t(textSlotOf(PropertyID))].clear();
            break;
    }
    // Clearing the bit is what makes Get return the default for background and time.
    PropertyFlags &= ~std::uint32_t(PropertyID);
    return true;
}

PngValue cPngPropertyStore::GetPngProperty(std::int32_t PropertyID,
                                           std::string_view Caption_Misc) const {
    if (!IsValidPngPropertyID(PropertyID)) return std::monostate{};
    const bool set = (PropertyFlags & std::uint32_t(PropertyID)) != 0;
    switch (PropertyID) {
        case pngCustom: {
            if (!set) return std::string();
            std::string keyword;
            const std::int32_t standard = ValidatePngKeyword(Caption_Misc, keyword);
            if (standard == 0) return std::string();
            if (standard > 0) return GetPngProperty(standard, {});
            // Found ignoring case, as SetValue stores it.
            for (std::size_t i = kFirstCustomSlot; i < TextStore.size(); ++i)
                if (equalIgnoringCase(keywordOf(TextStore[i]), keyword))
                    return Latin1ToUtf8(textOf(TextStore[i]));
            return std::string();
        }
        case pngTime: {
            PngDate date;
            // ParsePngDate writes only on success, so a stored text that does not parse gives the
            // default zero date.
            if (set) ParsePngDate(TextStore[kTimeSlot], date);
            return date;
        }
        case pngBackground:
            return set ? BackgroundColor : std::int32_t(-1);
        case pngFilter:
            // Returned whatever the flag says: 0 after removal or when never set.
            return FilterChoice;
        default:
            // Returning here keeps an empty TextStore, before any set, from being indexed.
            if (!set) return std::string();
            return Latin1ToUtf8(TextStore[std::size_t(textSlotOf(PropertyID))]);
    }
}

}  // namespace zx::imaging
