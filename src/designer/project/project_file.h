// The project file (".zxp"): the designer's options and one settings string per visible
// button, one value per line, every line ended by CR LF.
//
//   1       "Zentrix - Project"             (skipped when read)
//   2       the program's major version     (skipped)
//   3 - 5   user, computer and system names (skipped)
//   6       date and time of writing        (skipped)
//   7       number of buttons n, 0 to 31
//   8       selection: the index, or "All"
//   9       gap
//   10      layout, "H" or "V"
//   11 - 14 export check boxes: transparent, normal, over, down (0 or 1)
//   15, 16  export folder and format
//   17, 18  HTML window check boxes: save the page, view it (0 or 1)
//   19, 20  page file name and its image folder
//   21 ...  the n buttons' settings strings, in index order
//
// Numbers are written in their print form: a blank (or "-"), the digits, a blank (" 3 ").
//
// Reading is pure and all or nothing: the whole file is read into a ProjectFile and checked
// before the caller applies anything, so a bad file can never leave half a project behind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "designer/state/main_window_state.h"

namespace zx::designer {

constexpr const char* kProjectHeader = "Zentrix - Project";
constexpr int kProjectVersion = 1;
constexpr const char* kProjectExtension = ".zxp";
// Lines 1 to 20 come before the buttons.
constexpr int kProjectOptionLines = 20;

// The export panel's options that a project carries.
struct ExportOptions {
    std::int16_t Transparent = 0;
    std::int16_t Normal = 1;
    std::int16_t Over = 1;
    std::int16_t Down = 1;
    std::string Folder;
    std::string Format;
    bool operator==(const ExportOptions&) const = default;
};

// One project as the file holds it, checked: the count matches the settings strings, the
// selection lies in the buttons (button 0 under "All" or when there are none), the check
// boxes are 0 or 1 and the layout is "H" or "V".
struct ProjectFile {
    Selection selection;
    std::int32_t Gap = 1;
    std::string Layout = "H";
    ExportOptions exportOptions;
    HtmlOptions htmlOptions;
    std::vector<std::string> Buttons;
    bool operator==(const ProjectFile&) const = default;
};

// The informational lines 3 to 6; a name the system could not give is an empty line.
struct ProjectStamp {
    std::string UserName;
    std::string ComputerName;
    std::string SystemName;
    std::string Written;  // date and time
};

struct ProjectReadResult {
    std::optional<ProjectFile> project;
    // What is wrong with the file, for the user; empty on success.
    std::string problem;
};

// The print form of a whole number: " 3 ", "-3 ".
std::string PrintNumber(std::int64_t value);

// The file's lines, each without its line end. `selection` may be "All"; it is written as such.
std::vector<std::string> ProjectFileLines(const ProjectFile& project, const ProjectStamp& stamp);

// Checks the lines of a project file (as kernel::SplitTextLines gives them). Every settings
// string must load strictly into a web button.
ProjectReadResult ParseProjectLines(const std::vector<std::string>& lines);

// Reads and checks the file at `path`.
ProjectReadResult ReadProjectFile(std::string_view path);

// Writes the lines, CR LF after each, as the file's whole new content; the old file is kept
// when that fails.
bool WriteProjectFile(std::string_view path, const std::vector<std::string>& lines);

// The path with every NUL removed.
std::string StripNulls(std::string_view path);
// The file a save writes for a path: NULs removed and ".zxp" appended unless the path already
// ends in exactly ".zxp" (small letters; "MENU.ZXP" becomes "MENU.ZXP.zxp").
std::string ProjectFileName(std::string_view path);
// Whether a dropped or named file is a project by its name: ends in exactly ".zxp".
bool HasProjectExtension(std::string_view path);
// The part after the last separator ("/" or "\"), the whole path when it has none.
std::string FileNamePart(std::string_view path);

}  // namespace zx::designer
