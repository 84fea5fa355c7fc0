// Feeds arbitrary lines to the buttons' string readers: the theme string and both settings
// strings, strict and tolerant. The first byte chooses the reader; the rest is the line.
//
// What must hold:
// - a strict load either succeeds or changes nothing (the button writes the same strings and
//   nothing is redrawn);
// - after a load, each member field holds what its text reads as, or, where that text failed
//   in a tolerant load or the line was too short, what it held before;
// - what the button then writes loads strictly into a new button, which writes it again the
//   same (the web button's Freeze aside, which its settings string reads as a number).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "button/controls/nimbi_click.h"
#include "button/controls/vur_uzirur.h"
#include "button/persistence/settings_fields.h"
#include "button/persistence/theme_fields.h"
#include "platform/host/scripted_host.h"

namespace {

using namespace zx::button;

// Where a tolerant load looks for its file: nowhere.
constexpr std::string_view kNoFile = "/nonexistent-zentrix-fuzz/settings.ncs";

struct Reader {
    bool web, settings, strict;
    std::string_view separator() const {
        if (!settings) return kThemeSeparator;
        return web ? kWebSettingsSeparator : kPushSettingsSeparator;
    }
};

std::string save(ButtonEngine& button, const Reader& r) {
    return r.settings ? button.SaveButtonSettings() : button.SaveButtonTheme();
}

bool load(ButtonEngine& button, const Reader& r, std::string_view line, bool strict) {
    const std::string_view file = strict ? std::string_view() : kNoFile;
    return r.settings ? button.LoadButtonSettings(file, line) : button.LoadButtonTheme(file, line);
}

std::vector<std::string> split(std::string_view line, std::string_view separator) {
    std::vector<std::string> out;
    for (const std::string_view f : SplitFields(line, separator))
        out.emplace_back(f);
    return out;
}

// The fields that are members as they stand: their text read back is what is written again.
bool plainMember(const LineField& field) {
    if (std::holds_alternative<OwnField>(field.slot)) return false;
    if (const auto* special = std::get_if<SpecialField>(&field.slot))
        return *special == SpecialField::CaptionColor || *special == SpecialField::CaptionText;
    return true;
}

std::vector<LineField> tableOf(const Reader& r) {
    if (!r.settings) return {kThemeFields.begin(), kThemeFields.end()};
    const auto shared =
        SettingsFields(r.web ? SettingsDialect::WebButton : SettingsDialect::PushButton);
    return {shared.begin(), shared.end()};
}

// Field 45 of the web button's settings string reads back unfrozen, whatever it says.
void maskFreeze(std::vector<std::string>& fields, const Reader& r) {
    if (r.web && r.settings && fields.size() > 44) fields[44] = "False";
}

void check(bool condition) {
    if (!condition) __builtin_trap();
}

template <typename Button>
void run(zx::host::ScriptedHost& host, const Reader& r, std::string_view line) {
    auto& button = host.Add<Button>("b");
    const std::string before = save(button, r);
    const std::string otherBefore =
        r.settings ? button.SaveButtonTheme() : button.SaveButtonSettings();
    button.ClearDrawLog();
    const bool ok = load(button, r, line, r.strict);
    check(ok || r.strict);
    const std::string after = save(button, r);
    if (!ok) {
        check(after == before);
        check((r.settings ? button.SaveButtonTheme() : button.SaveButtonSettings()) == otherBefore);
        check(button.DrawLog().empty());
        host.Remove(button);
        return;
    }

    const std::vector<LineField> table = tableOf(r);
    const std::string_view sep = r.separator();
    const auto given = SplitFields(line, sep, table.size());
    const auto was = split(before, sep);
    const auto now = split(after, sep);
    check(now.size() == was.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!plainMember(table[i])) continue;
        std::optional<FieldValue> value;
        if (i < given.size()) value = ReadFieldText(table[i].kind, given[i]);
        check(now[i] == (value ? FieldText(*value, sep) : was[i]));
    }

    auto& again = host.Add<Button>("c");
    check(load(again, r, after, true));
    auto expected = split(after, sep);
    auto rewritten = split(save(again, r), sep);
    maskFreeze(expected, r);
    maskFreeze(rewritten, r);
    check(rewritten == expected);
    host.Remove(again);
    host.Remove(button);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static zx::host::ScriptedHost host;
    const Reader r{(data[0] & 1) != 0, (data[0] & 2) != 0, (data[0] & 4) != 0};
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    if (r.web)
        run<VurUzirur>(host, r, line);
    else
        run<NimbiClick>(host, r, line);
    // The host keeps what the buttons raised and showed; one input's records are enough.
    host.ClearEvents();
    host.ClearFrames();
    return 0;
}
