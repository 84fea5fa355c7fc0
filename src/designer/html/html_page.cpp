/*
 * Builds the navigation page's text and checks the names that go into it. DigitsFor turns the
 * three state boxes into picture digits and the states to write. NormaliseImageFolder and
 * IsPlainFileName vet the user's folder and page name before anything reaches the disk. BuildPage
 * joins PageHead, one AnchorLine per button and PageTail. User text is escaped with EscapeHtml
 * where it lands, while the folder prefix comes already percent-encoded and the type and digits
 * are inserted as given.
 */
#include "designer/html/html_page.h"

#include <cctype>

#include "designer/services/percent_encoding.h"

namespace zx::designer::html {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kProductName = "Ozvo Zentrix";
constexpr std::string_view kVersion = "1.0";

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Characters kept as they are in an address's path; everything else (spaces, quotes, "#", "?",
// "%", bytes of non-ASCII letters) is percent-encoded, which also leaves nothing that HTML or a
// script string would have to escape.
bool KeptInPath(unsigned char c) {
    return IsUnreservedInAddress(c) || c == '!' || c == '$' || c == '(' || c == ')' || c == '*' ||
           c == '+' || c == ',' || c == ';' || c == '=' || c == ':' || c == '@';
}

}  // namespace

StateDigits DigitsFor(int normal, int over, int down) {
    StateDigits d;
    auto bit = [](int v) { return v == 0 || v == 1; };
    // If any box holds a value other than 0 or 1, the default is returned: empty digits and no
    // state to write, so a run writes no picture.
    if (!bit(normal) || !bit(over) || !bit(down)) return d;
    // Normal is written when its box is ticked, or when no box is ticked. For 0,0,0 this gives
    // N=O=D="0", with only the normal picture written.
    d.writeNormal = normal == 1 || (over == 0 && down == 0);
    d.writeOver = over == 1;
    d.writeDown = down == 1;
    // The normal look falls back to the lowest state written; over and down fall back to the
    // look the button has without them.
    const char n = normal == 1 ? '0' : over == 1 && down == 0 ? '1' : down == 1 ? '2' : '0';
    // Example 0,1,0: only over is written and n becomes '1'. O and D both reuse it, so every state
    // on the page shows the _1 picture.
    const char o = over == 1 ? '1' : n;
    const char dn = down == 1 ? '2' : n;
    d.N = std::string(1, n);
    d.O = std::string(1, o);
    d.D = std::string(1, dn);
    return d;
}

std::string PageFormatCode(std::string_view formatText) {
    // substr clamps to the text's length, so a shorter box text gives a shorter code. "png image"
    // gives "PNG"; "All Formats" gives "ALL", which the next line maps to "JPG".
    std::string code(formatText.substr(0, 3));
    for (char& c : code)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (code == "ALL" || code == "TGA") code = "JPG";
    return code;
}

std::optional<ImageFolder> NormaliseImageFolder(std::string_view folder, std::string* why) {
    auto refuse = [&](const char* reason) -> std::optional<ImageFolder> {
        if (why) *why = reason;
        return std::nullopt;
    };
    for (const char ch : folder)
        if (IsControl(static_cast<unsigned char>(ch)))
            return refuse("The image folder may not contain control characters.");
    if (!folder.empty() && (folder.front() == '/' || folder.front() == '\\'))
        return refuse(
            "The image folder must be a folder below the export folder, not an "
            "absolute path.");
    // Any letter followed by ":" counts as a drive, as in "C:" or "d:pics". A colon later in the
    // text stays part of a folder name.
    if (folder.size() >= 2 && folder[1] == ':' &&
        std::isalpha(static_cast<unsigned char>(folder[0])))
        return refuse("The image folder must be a folder below the export folder, not a drive.");

    ImageFolder out;
    std::size_t start = 0;
    while (start <= folder.size()) {
        std::size_t end = folder.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = folder.size();
        const std::string_view part = folder.substr(start, end - start);
        start = end + 1;
        // Skipping empty and "." parts folds doubled and trailing separators. For example, "a\b
        // c/./" gives disk "a/b c", and page "a/" followed by the encoded "b c" and "/".
        if (part.empty() || part == ".") continue;
        // ".." is refused wherever it stands, even where it would stay inside the export folder,
        // as in "a/../b".
        if (part == "..")
            return refuse("The image folder may not leave the export folder (\"..\").");
        if (!out.disk.empty()) out.disk += '/';
        out.disk += part;
        out.page += PercentEncode(part, KeptInPath);
        out.page += '/';
    }
    return out;
}

bool IsPlainFileName(std::string_view name, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (name.empty()) return refuse("The HTML file name is empty.");
    if (name == "." || name == "..") return refuse("The HTML file name is not a file name.");
    for (const char ch : name) {
        if (ch == '/' || ch == '\\' || ch == ':')
            return refuse("The HTML file name must be a plain file name, without a folder.");
        if (IsControl(static_cast<unsigned char>(ch)))
            return refuse("The HTML file name may not contain control characters.");
    }
    return true;
}

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Works byte by byte, so multibyte UTF-8 sequences are copied unchanged. Only the five listed
    // characters grow, so "a<b" becomes "a&lt;b".
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string PageHead() {
    std::string s = "<html><! Created with ";
    s += kProductName;
    s += ' ';
    s += kVersion;
    s += " !/><body>";
    s += kCrLf;
    s += "<div style='position:relative; top:0; left:0; z-index:0'>";
    s += kCrLf;
    return s;
}

// The src is the folder, the escaped base name, "_", digit N, "." and the type. With an empty
// folder, base "wbabcde", N "0" and type "jpg", it reads "wbabcde_0.jpg". pageFolder and type go
// in unescaped.
std::string AnchorLine(const PageButton& b, std::string_view pageFolder, std::string_view type,
                       std::string_view N) {
    std::string s = "<a href='";
    s += EscapeHtml(b.link);
    s += "' target='";
    s += EscapeHtml(b.target);
    s += "' ><img name='";
    s += EscapeHtml(b.baseName);
    s += "' border=0 style='position:absolute; top:";
    s += std::to_string(b.top);
    s += "; left:";
    s += std::to_string(b.left);
    s += ";' onclick=changeNormal(this.name) onmouseout=changeNormal(this.name) "
         "onmouseover=changeOver(this.name) onmousedown=changeDown(this.name) ";
    s += "src='";
    s += pageFolder;
    s += EscapeHtml(b.baseName);
    s += '_';
    s += N;
    s += '.';
    s += type;
    s += "'";
    s += " alt='";
    s += EscapeHtml(b.hint);
    s += "' ></a>";
    s += kCrLf;
    return s;
}

std::string PageTail(std::string_view pageFolder, std::string_view type,
                     const StateDigits& digits) {
    // Each generated function sets the named image's src to impath, the name, "_", its digit, "."
    // and imtype. This matches the file names AnchorLine writes.
    auto change = [&](std::string_view name, std::string_view digit) {
        std::string s = "function ";
        s += name;
        s += "(obj){";
        s += kCrLf;
        s += "   document.images[obj].src=impath + obj + '_";
        s += digit;
        s += ".' + imtype;}";
        s += kCrLf;
        return s;
    };
    std::string s = "</div><script language=JavaScript>";
    s += kCrLf;
    s += "var impath='";
    s += pageFolder;
    s += "';";
    s += kCrLf;
    s += "var imtype='";
    s += type;
    s += "';";
    s += kCrLf;
    s += change("changeNormal", digits.N);
    s += change("changeOver", digits.O);
    s += change("changeDown", digits.D);
    s += "</script>";
    s += "</body></html>";
    return s;
}

std::string BuildPage(const std::vector<PageButton>& buttons, std::string_view pageFolder,
                      std::string_view type, const StateDigits& digits) {
    // Every anchor starts on the normal digit, so the page's first look is the one changeNormal
    // restores.
    std::string s = PageHead();
    for (const PageButton& b : buttons)
        s += AnchorLine(b, pageFolder, type, digits.N);
    s += PageTail(pageFolder, type, digits);
    return s;
}

}  // namespace zx::designer::html
