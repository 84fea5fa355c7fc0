/*
 * Lists the theme sets found in the program folder, loads the set the list names into theme
 * buttons 1 to 20, scrolls them with the slider and gives a clicked theme to the document's
 * targets. ListThemes must fill files_ before any load can find a file. LoadThemeFile stores the
 * count in the document's ThemeCount, which sliderBottom and PositionThemes then read.
 */
#include "designer/themes/theme_strip.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>
#include <vector>

#include "button/controls/nimbi_click.h"
#include "button/persistence/line_fields.h"
#include "button/persistence/theme_fields.h"
#include "controls/slider/nimbi_scroller_v.h"
#include "designer/canvas/document.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/text_lines.h"

namespace zx::designer {

namespace {

constexpr std::string_view kThemeExtension = ".zxt";

std::string Lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A line of blanks only is no theme: it would show the template's look as one.
bool Blank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

ThemeStrip::ThemeStrip(Document& document, ThemeStripControls controls)
    : document_(document), c_(std::move(controls)) {
    cboThemes.Show("Standard");
    cboThemes.Change = [this] { LoadThemeFile(); };
    cboThemes.Click = [this] { LoadThemeFile(); };
    if (c_.nsvThemes) {
        c_.nsvThemes->SetValueSmallChange(10);
        c_.nsvThemes->SetValueLargeChange(25);
        c_.nsvThemes->Events().Subscribe("Change",
                                         [this](const host::EventArgs&) { PositionThemes(); });
    }
    // Slot 0, the template, gets no handler; each lambda keeps its own i, so a click names its
    // slot.
    for (int i = 1; i <= kThemeButtons; ++i) {
        button::NimbiClick* theme = c_.ncTB[std::size_t(i)];
        if (!theme) continue;
        theme->Events().Subscribe("Click", [this, i](const host::EventArgs&) { ncTB_Click(i); });
    }
}

void ThemeStrip::ListThemes() {
    files_.clear();
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path folder = kernel::ProgramFolder() / "Themes";
    // The error_code overloads end the loop quietly on a missing or unreadable folder, leaving
    // files_ (already cleared) and the list empty.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        const std::string file = path.filename().string();
        // The suffix test ignores case, so "Blue.ZXT" lists as "Blue"; a name no longer than
        // ".zxt" is skipped because its stem would be empty.
        if (file.size() <= kThemeExtension.size()) continue;
        const std::string stem = file.substr(0, file.size() - kThemeExtension.size());
        if (Lower(file.substr(stem.size())) != kThemeExtension) continue;
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        if (files_.emplace(stem, path).second) names.push_back(stem);
    }
    // Sorted as a person reads the names: letter case aside, then byte order for a stable list.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = Lower(a), lb = Lower(b);
        return la != lb ? la < lb : a < b;
    });
    cboThemes.List = std::move(names);
}

void ThemeStrip::LoadThemeFile() {
    for (int i = 1; i <= kThemeButtons; ++i)
        if (button::NimbiClick* theme = c_.ncTB[std::size_t(i)])
            theme->Extender().SetVisible(false);

    // Only a listed set is opened: the list's text is typed or deleted to anything.
    std::optional<std::vector<std::string>> lines;
    if (const auto it = files_.find(cboThemes.Text()); it != files_.end())
        lines = kernel::ReadTextLines(it->second.string());

    // Every theme starts from the template's look, so that what a short line leaves out does
    // not depend on what the button showed before.
    const std::string base = c_.ncTB[0] ? c_.ncTB[0]->SaveButtonTheme() : std::string();
    int count = 0;
    if (lines) {
        for (const std::string& line : *lines) {
            if (count == kThemeButtons) break;
            if (line.empty() || Blank(line)) continue;
            button::NimbiClick* theme = c_.ncTB[std::size_t(count + 1)];
            if (!theme) break;
            // A line with fewer fields than a full theme is laid over the template's whole theme
            // first, so the fields it lacks come from the template. If the strict load then
            // refuses the line, that button stays hidden and the next line reuses its slot.
            if (!base.empty() && button::SplitFields(line, button::kThemeSeparator).size() <
                                     button::kThemeFields.size())
                theme->LoadButtonTheme({}, base);
            // A line the strict load refuses changes nothing and takes no place.
            if (!theme->LoadButtonTheme({}, line)) continue;
            ++count;
            theme->Extender().SetVisible(true);
        }
    }
    document_.State().ThemeCount = std::int16_t(count);

    if (c_.nsvThemes) {
        // The slider runs from -5 to sliderBottom and starts at 0, where the first theme sits 5
        // pixels below the top.
        c_.nsvThemes->SetValueTop(-kThemeMargin);
        c_.nsvThemes->SetValueBottom(sliderBottom());
        c_.nsvThemes->SetValue(0);
    }
    PositionThemes();
}

int ThemeStrip::sliderBottom() const {
    const int inner = c_.innerHeight ? c_.innerHeight() : 0;
    // Example: 8 themes and 300 pixels inside give 8 * 45 + 5 - 300 = 65. When all themes fit the
    // result is negative, and the end becomes -5, the slider's top, so the slider cannot move.
    const int bottom = document_.State().ThemeCount * kThemePitch + kThemeMargin - inner;
    return bottom < 0 ? -kThemeMargin : bottom;
}

void ThemeStrip::FitSlider() {
    if (c_.nsvThemes) {
        const int bottom = sliderBottom();
        c_.nsvThemes->SetValueBottom(bottom);
        const int value = c_.nsvThemes->Value();
        // A Value at or below 0 is left alone; a positive one past the new end drops to the end,
        // or to 0 when the end is negative.
        if (value > 0 && value > bottom) c_.nsvThemes->SetValue(std::max(bottom, 0));
    }
    PositionThemes();
}

void ThemeStrip::PositionThemes() {
    const int value = c_.nsvThemes ? c_.nsvThemes->Value() : 0;
    // Without a template the height is taken as 40. With a 40-pixel template the step equals
    // kThemePitch: theme 3 at Value 0 sits at 2 * 45 + 5 = 95.
    const float height = c_.ncTB[0] ? c_.ncTB[0]->Extender().Height() : 40.0f;
    for (int i = 1; i <= document_.State().ThemeCount && i <= kThemeButtons; ++i) {
        button::NimbiClick* theme = c_.ncTB[std::size_t(i)];
        if (!theme) continue;
        theme->Extender().SetTop(float(i - 1) * (height + kThemeMargin) + kThemeMargin -
                                 float(value));
    }
    if (onStripChanged) onStripChanged();
}

void ThemeStrip::ncTB_Click(int index) {
    if (index < 1 || index > kThemeButtons || !c_.ncTB[std::size_t(index)]) return;
    // The snapshot comes before any change, so one Undo reverts the whole click, however many
    // targets it reached.
    document_.PushUndo();
    const std::string theme = c_.ncTB[std::size_t(index)]->SaveButtonTheme();
    document_.ForEachTarget([&](button::VurUzirur& b) { b.LoadButtonTheme({}, theme); });
}

}  // namespace zx::designer
