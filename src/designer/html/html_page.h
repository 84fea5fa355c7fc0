// The navigation page as text: a pure function of the buttons' links, hints, base names and
// places, the image folder, the image type and the state digits, so that the page can be checked
// without a single button. Everything the user typed is escaped where it lands (attribute values
// and text), and the image folder is checked and normalised before it reaches the disk or the
// page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zx::designer::html {

// One visible button as the page shows it. Left and Top are relative to button 0, in pixels.
struct PageButton {
    std::string link;
    std::string target;
    std::string hint;
    std::string baseName;
    int left = 0;
    int top = 0;
};

// The digits of the pictures the page shows for normal, over and down, and which states are
// written. All three digits are empty when a box holds a value other than 0 or 1.
struct StateDigits {
    std::string N, O, D;
    bool writeNormal = false, writeOver = false, writeDown = false;
};
// From the values of the Normal, Over and Down boxes. With no box ticked the normal picture is
// written all the same, so that the page names only pictures that exist.
StateDigits DigitsFor(int normal, int over, int down);

// The format code the pictures of the page are written with ("BMP", "GIF", "JPG", "PNG"; TGA and
// "All Formats" give "JPG"): the first three characters of the format box, in upper case. The
// page uses it in lower case.
std::string PageFormatCode(std::string_view formatText);

// The image folder, checked and normalised: "\" and "/" both separate, empty and "." parts are
// dropped, and a trailing separator means nothing. `disk` joins the parts with "/" (relative to
// the export folder; empty: the export folder itself); `page` is what the page's addresses start
// with: the parts percent-encoded where a URL needs it, then "/" (empty when `disk` is empty, so
// that the pictures beside the page are addressed relatively).
struct ImageFolder {
    std::string disk;
    std::string page;
};
// nullopt, with the reason in `why`, for an absolute folder (a leading separator or a drive
// letter), a ".." part, or a control character.
std::optional<ImageFolder> NormaliseImageFolder(std::string_view folder, std::string* why);

// Whether `name` can be the page's file name inside the export folder: not empty, not "." or
// "..", with no folder part ("/", "\" or a drive's ":") and no control character. A name without
// an extension is fine and is used unchanged. The reason goes to `why` when it cannot.
bool IsPlainFileName(std::string_view name, std::string* why);

// &, <, >, " and ' as character references: safe in text and in attribute values quoted either
// way.
std::string EscapeHtml(std::string_view text);

// The page: head, one anchor line per button, tail with the roll-over script; CR LF between
// lines, and none after the last. `type` is the page image type in lower case.
std::string PageHead();
std::string AnchorLine(const PageButton& button, std::string_view pageFolder,
                       std::string_view type, std::string_view N);
std::string PageTail(std::string_view pageFolder, std::string_view type, const StateDigits& digits);
std::string BuildPage(const std::vector<PageButton>& buttons, std::string_view pageFolder,
                      std::string_view type, const StateDigits& digits);

}  // namespace zx::designer::html
