/*
 * Turns a project into text lines and back: a fixed run of option lines (header, version, the
 * writer's stamp, button count, selection, gap, layout, export and HTML options), then one
 * settings line per button. Parsing checks the numeric and layout lines and stops at the first
 * problem, naming its line. Buttons are accepted only when each settings line loads and stays
 * within the size limit. ReadProjectFile and WriteProjectFile put the kernel's text-line file
 * calls around the parse and the line list.
 */
#include "designer/project/project_file.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "button/persistence/field_text.h"
#include "button/persistence/settings_check.h"
#include "platform/kernel/text_lines.h"

namespace zx::designer {

namespace {

// Lines are counted from 1, as the user sees them in an editor.
std::string LineProblem(int line, std::string_view what) {
    return "Line " + std::to_string(line) + " " + std::string(what);
}

// A whole number written on its own (blanks around it allowed), rounded halves to even as the
// program converts numbers; nothing when the line is not a number or lies outside [low, high].
std::optional<std::int64_t> WholeNumber(std::string_view text, std::int64_t low,
                                        std::int64_t high) {
    const std::optional<double> number = button::WholeTextNumber(text);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    // Rounding happens before the range check, so " 0.5 " reads as 0 and passes a 0-or-1 check,
    // while " 1.5 " reads as 2 and fails it.
    const double rounded = std::nearbyint(*number);
    if (rounded < double(low) || rounded > double(high)) return std::nullopt;
    return std::int64_t(rounded);
}

}  // namespace

std::string PrintNumber(std::int64_t value) {
    // Non-negative numbers get a leading blank and every number gets a trailing one: 5 prints " 5
    // " and -5 prints "-5 ". The magnitude goes through unsigned, so INT64_MIN negates without
    // overflow.
    return (value < 0 ? "-" : " ") +
           std::to_string(value < 0 ? -static_cast<std::uint64_t>(value)
                                    : static_cast<std::uint64_t>(value)) +
           " ";
}

std::vector<std::string> ProjectFileLines(const ProjectFile& p, const ProjectStamp& stamp) {
    // The order of this list is the file format: ParseProjectLines reads each option by its line
    // number.
    std::vector<std::string> lines{
        kProjectHeader,
        PrintNumber(kProjectVersion),
        stamp.UserName,
        stamp.ComputerName,
        stamp.SystemName,
        stamp.Written,
        PrintNumber(std::int64_t(p.Buttons.size())),
        p.selection.IsAll() ? std::string("All") : PrintNumber(p.selection.Value()),
        PrintNumber(p.Gap),
        p.Layout,
        PrintNumber(p.exportOptions.Transparent),
        PrintNumber(p.exportOptions.Normal),
        PrintNumber(p.exportOptions.Over),
        PrintNumber(p.exportOptions.Down),
        p.exportOptions.Folder,
        p.exportOptions.Format,
        PrintNumber(p.htmlOptions.SaveHTML),
        PrintNumber(p.htmlOptions.View),
        p.htmlOptions.HTMLFName,
        p.htmlOptions.ImgFolder,
    };
    lines.insert(lines.end(), p.Buttons.begin(), p.Buttons.end());
    // A line break inside a value would shift every later line: the value ends there.
    for (std::string& line : lines) {
        const std::size_t end = line.find_first_of("\r\n");
        // Everything from the first CR or LF onwards is cut, so "a\r\nb" is written as "a".
        if (end != std::string::npos) line.resize(end);
    }
    return lines;
}

ProjectReadResult ParseProjectLines(const std::vector<std::string>& lines) {
    ProjectReadResult result;
    auto fail = [&](std::string problem) {
        result.problem = std::move(problem);
        return result;
    };
    // line() indexes without a bounds check, so this length check must come before any option is
    // read.
    if (lines.size() < std::size_t(kProjectOptionLines))
        return fail("The file ends after line " + std::to_string(lines.size()) +
                    "; a project has at least " + std::to_string(kProjectOptionLines) + " lines.");
    auto line = [&](int number) -> const std::string& { return lines[std::size_t(number - 1)]; };

    ProjectFile p;
    // A count outside 0 to kMaxButtons, or one that is not a number, fails the whole file.
    const auto count = WholeNumber(line(7), 0, kMaxButtons);
    if (!count)
        return fail(LineProblem(7, "should hold the number of buttons, 0 to " +
                                       std::to_string(kMaxButtons) + ", but reads \"" + line(7) +
                                       "\"."));
    // "All" and any text that does not begin with a number select button 0.
    const double selected = std::floor(button::LeadingNumber(line(8)));
    // Reading the selection line never fails. With 3 buttons, "2.7" gives 2, "5" clamps to 2 and
    // "-1" to 0; with 0 buttons the selection is 0.
    const int lastButton = std::max(int(*count) - 1, 0);
    p.selection = Selection::Index(
        int(std::clamp(std::isnan(selected) ? 0.0 : selected, 0.0, double(lastButton))));
    const auto gap = WholeNumber(line(9), INT32_MIN, INT32_MAX);
    if (!gap) return fail(LineProblem(9, "should hold the gap, but reads \"" + line(9) + "\"."));
    p.Gap = std::int32_t(*gap);
    // The match is exact, so case and blanks count: " H" and "h" both fail.
    if (line(10) != "H" && line(10) != "V")
        return fail(
            LineProblem(10, "should hold the layout, H or V, but reads \"" + line(10) + "\"."));
    p.Layout = line(10);

    struct Check {
        int line;
        std::int16_t* target;
    };
    // Each of the six flags is written through its pointer into p and must round to 0 or 1.
    for (const Check& c :
         {Check{11, &p.exportOptions.Transparent}, Check{12, &p.exportOptions.Normal},
          Check{13, &p.exportOptions.Over}, Check{14, &p.exportOptions.Down},
          Check{17, &p.htmlOptions.SaveHTML}, Check{18, &p.htmlOptions.View}}) {
        const auto value = WholeNumber(line(c.line), 0, 1);
        if (!value)
            return fail(
                LineProblem(c.line, "should hold 0 or 1, but reads \"" + line(c.line) + "\"."));
        *c.target = std::int16_t(*value);
    }
    p.exportOptions.Folder = line(15);
    p.exportOptions.Format = line(16);
    p.htmlOptions.HTMLFName = line(19);
    p.htmlOptions.ImgFolder = line(20);

    const std::size_t buttons = std::size_t(*count);
    // Lines after the counted buttons are never read, so extra lines at the end are ignored.
    if (lines.size() < kProjectOptionLines + buttons)
        return fail("The file ends after line " + std::to_string(lines.size()) +
                    ", but line 7 says " + std::to_string(buttons) + " buttons follow line 20.");
    for (std::size_t i = 0; i < buttons; ++i) {
        const std::string& settings = lines[kProjectOptionLines + i];
        // The line number is counted from 1, so the first button's line follows the last option
        // line.
        const int number = int(kProjectOptionLines + i + 1);
        if (settings.empty())
            return fail(LineProblem(number, "should hold the settings of button " +
                                                std::to_string(i + 1) + ", but is empty."));
        if (!button::SettingsStringLoads(settings, button::SettingsDialect::WebButton))
            return fail(LineProblem(number, "holds settings of button " + std::to_string(i + 1) +
                                                " with a value a button cannot take."));
        // A button as large as the panels allow already costs a second to draw; a larger one
        // would hold the program for minutes.
        const button::SettingsSize size =
            button::SettingsStringSize(settings, button::SettingsDialect::WebButton);
        for (const auto& [side, pixels] :
             {std::pair{"width", size.width}, std::pair{"height", size.height}}) {
            // A side that the settings do not state passes this check.
            if (pixels && *pixels > kMaxButtonSide)
                return fail(LineProblem(
                    number, "holds settings of button " + std::to_string(i + 1) + " with a " +
                                side + " of " + std::to_string(*pixels) +
                                " pixels; a button is at most " + std::to_string(kMaxButtonSide) +
                                " pixels wide and high."));
        }
        // The project goes into the result only after every button passes; a failed parse returns
        // only the problem.
        p.Buttons.push_back(settings);
    }
    result.project = std::move(p);
    return result;
}

ProjectReadResult ReadProjectFile(std::string_view path) {
    const auto lines = kernel::ReadTextLines(path);
    if (!lines) {
        ProjectReadResult result;
        result.problem = "The file cannot be read.";
        return result;
    }
    return ParseProjectLines(*lines);
}

bool WriteProjectFile(std::string_view path, const std::vector<std::string>& lines) {
    return kernel::WriteTextLines(path, lines);
}

// Every NUL is dropped, including those in the middle: "a\0b" becomes "ab".
std::string StripNulls(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (const char c : path)
        if (c != '\0') out += c;
    return out;
}

bool HasProjectExtension(std::string_view path) {
    // The last four characters must equal kProjectExtension exactly, so case matters.
    return path.size() >= 4 && path.substr(path.size() - 4) == kProjectExtension;
}

std::string ProjectFileName(std::string_view path) {
    std::string name = StripNulls(path);
    // A name that already ends in the extension is kept as it is; any other name gets the
    // extension appended.
    if (!HasProjectExtension(name)) name += kProjectExtension;
    return name;
}

std::string FileNamePart(std::string_view path) {
    // Both slash kinds count as separators, so "C:\dir/file.ext" gives "file.ext"; a path ending
    // in a separator gives an empty name.
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace zx::designer
