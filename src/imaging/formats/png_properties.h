// What an image's PNG file carries besides its pixels: the texts of the ten standard keywords,
// custom keyword texts, a modification time, a background colour and the row filter setting.
// The PNG writer (png_writer.h) is built on this store and reads it when it writes a file.
//
// Character set: the program's text is UTF-8; PNG text chunks are Latin-1. The store converts on
// the way in (a character outside Latin-1 becomes "?"), keeps Latin-1 bytes, and gives UTF-8
// back, so what a caller reads is exactly what the file will hold. Every length below counts
// characters, which after the conversion are bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zx::imaging {

// A date and time without a time zone. The default is the zero date, 30 December 1899 00:00:00.
struct PngDate {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const PngDate&, const PngDate&) = default;
};

// The null value, which no property accepts.
struct PngNull {
    friend bool operator==(PngNull, PngNull) = default;
};

// A property value of several kinds. std::monostate is the empty value (no value given, or an
// invalid id asked for); a shared_ptr stands for an object, which no property accepts.
using PngValue = std::variant<std::monostate, PngNull, bool, std::int32_t, std::int64_t, double,
                              std::string, PngDate, std::shared_ptr<void>>;

// Each id is also its bit in PropertyFlags.
enum PngPropertyID : std::int32_t {
    pngTitle = 1,
    pngAuthor = 2,
    pngDescription = 4,
    pngCopyright = 8,
    pngCreationTime = 16,
    pngSoftware = 32,
    pngDisclaimer = 64,
    pngWarning = 128,
    pngSource = 256,
    pngComment = 512,
    pngCustom = 1024,      // a custom keyword, named by Caption_Misc
    pngTime = 2048,        // the modification time, a local date (written as UTC)
    pngBackground = 4096,  // the background colour, red in the low byte
    pngFilter = 8192,      // the row filter setting, see cPngWriter::BuildIDAT
};

// The standard keyword of a text id 1..512.
std::string_view PngStandardKeyword(std::int32_t id);

// The date as the store writes it ("YYYY-MM-DD hh:mm:ss"), and a text read back as a date:
// "YYYY-MM-DD", optionally followed by " hh:mm" or " hh:mm:ss" (or a "T" in place of the
// space). False for anything else and for a date or time that does not exist.
std::string PngDateText(const PngDate& date);
bool ParsePngDate(std::string_view text, PngDate& date);

// Latin-1 bytes as UTF-8.
std::string Latin1ToUtf8(std::string_view latin1);

class cPngPropertyStore {
  public:
    // True when stored. Refused: an object or null value, an invalid id, an empty custom
    // keyword, a value that does not convert (a text that is no number for 4096 or 8192, no
    // date for 2048). A refusal leaves the store as it was.
    bool SetPngProperty(std::int32_t PropertyID, const PngValue& PropertyValue,
                        std::string_view Caption_Misc = {});
    // True when removed; false for an invalid id or one that is not set. A custom keyword is
    // found with its case as it was set.
    bool RemovePngProperty(std::int32_t PropertyID, std::string_view Caption_Misc = {});
    // UTF-8 text for ids 1..1024, PngDate for 2048 (the zero date when not set), int32 for
    // 4096 (-1 when not set) and 8192; the empty value for an invalid id.
    PngValue GetPngProperty(std::int32_t PropertyID, std::string_view Caption_Misc = {}) const;

    // ---- the inner routines, public so that the writer and tests reach them -------------------

    static bool IsValidPngPropertyID(std::int32_t id);
    // The slot of a text id 1..512, or of the custom keyword (exact case) for 1024; -1 if none.
    int FindTextSlot(std::int32_t id, std::string_view latin1Keyword) const;
    // UTF-8 in, Latin-1 out: at most 32700 characters, CR LF and CR made LF; a control
    // character other than tab and line feed empties the whole text.
    static std::string SanitizePngText(std::string_view utf8);
    // UTF-8 in, the cleaned Latin-1 keyword out (empty when refused). 0: refused or empty; -1:
    // a custom keyword; else the standard id it names.
    static std::int32_t ValidatePngKeyword(std::string_view utf8, std::string& latin1Keyword);
    // The standard id a Latin-1 keyword names, ignoring case; -1 for none.
    static std::int32_t MatchStandardKeyword(std::string_view latin1Keyword);

    // ---- the store ------------------------------------------------------------------------

    // Row filter setting: 0 default, 1 None, 2 Sub, 3 Up, 4 Average, 5 Paeth, 6 adaptive; any
    // other value is used as 0.
    std::int32_t FilterChoice = 0;
    // Red in the low byte, then green, then blue; the top byte always 0.
    std::int32_t BackgroundColor = 0;
    // Latin-1 texts. Slots 0..9 the standard keywords, 10 the time as PngDateText, 11.. the
    // custom entries "keyword\0text" in no fixed order. Empty until the first set.
    std::vector<std::string> TextStore;
    // One bit per property id that is set; 1024 exactly while a custom entry exists.
    std::uint32_t PropertyFlags = 0;

    static constexpr int kTimeSlot = 10;
    static constexpr int kFirstCustomSlot = 11;
    static constexpr std::size_t kMaxTextChars = 32700;
    static constexpr std::size_t kMaxKeywordChars = 79;

  private:
    bool SetValue(std::int32_t PropertyID, const PngValue& PropertyValue,
                  std::string_view Caption_Misc);
};

}  // namespace zx::imaging
