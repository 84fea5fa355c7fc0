// Feeds arbitrary lines to the frame settings string's reader, strict and tolerant, and then
// repaints the loaded frame at a size the input chooses, 0 x 0 to 600 x 400. The first byte
// chooses the mode (bit 0: strict), the next two the width and height; the rest is the line.
//
// What must hold:
// - a strict load either succeeds or changes nothing (the frame writes the same string) and
//   repaints nothing;
// - after a load, each field holds what its text reads as, or, where that text failed in a
//   tolerant load or the line was too short, what it held before; the load repaints, and the
//   paint keeps the border colours as the colours they name (a system colour becomes its RGB);
// - what the frame then writes loads strictly into a new frame, which writes it again the same;
// - the loaded frame repaints at the chosen size without a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "button/persistence/line_fields.h"
#include "controls/frame/frame_color.h"
#include "controls/frame/frame_settings_fields.h"
#include "controls/frame/nimbi_frame.h"
#include "platform/host/scripted_host.h"

namespace {

using namespace zx::controls;

// Where a tolerant load looks for its file: nowhere.
constexpr std::string_view kNoFile = "/nonexistent-zentrix-fuzz/settings.nfs";

std::vector<std::string> split(std::string_view line) {
    std::vector<std::string> out;
    for (const std::string_view f : zx::button::SplitFields(line, kFrameSettingsSeparator))
        out.emplace_back(f);
    return out;
}

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// What field `i` holds after the repaint that ends a load: the border colours translated.
zx::button::FieldValue AfterRepaint(std::size_t i, zx::button::FieldValue value) {
    const FrameSettingsSlot& slot = kFrameSettingsFields[i].slot;
    if (slot == FrameSettingsSlot(&FrameFields::BorderColor1) ||
        slot == FrameSettingsSlot(&FrameFields::BorderColor2))
        return TranslatedColor(std::get<std::int32_t>(value));
    return value;
}

void run(zx::host::ScriptedHost& host, bool strict, int width, int height, std::string_view line) {
    auto& frame = host.Add<NimbiFrame>("nf");
    const std::string before = frame.SaveFrameSettings();
    const std::uint64_t repaints = frame.RedrawCount();
    const bool ok = frame.LoadFrameSettings(strict ? std::string_view() : kNoFile, line);
    const std::string after = frame.SaveFrameSettings();
    if (!ok) {
        // A tolerant load only fails for want of its file, which a given line stands in for.
        check(strict || line.empty());
        if (strict) {
            check(after == before);
            check(frame.RedrawCount() == repaints);
        }
        host.Remove(frame);
        return;
    }

    const auto given =
        zx::button::SplitFields(line, kFrameSettingsSeparator, kFrameSettingsFieldCount);
    const auto was = split(before);
    const auto now = split(after);
    check(now.size() == kFrameSettingsFieldCount && was.size() == kFrameSettingsFieldCount);
    for (std::size_t i = 0; i < kFrameSettingsFieldCount; ++i) {
        // The reserved field is always written empty; font names are the platform's to keep.
        const FrameSettingsKind kind = kFrameSettingsFields[i].kind;
        if (kind == FrameSettingsKind::Reserved) {
            check(now[i].empty());
            continue;
        }
        if (kind == FrameSettingsKind::FontName) continue;
        std::optional<zx::button::FieldValue> value;
        if (i < given.size()) value = ReadFrameSettingsField(i, given[i]);
        check(now[i] ==
              (value ? zx::button::FieldText(AfterRepaint(i, *value), kFrameSettingsSeparator)
                     : was[i]));
    }

    auto& again = host.Add<NimbiFrame>("nf2");
    check(again.LoadFrameSettings({}, after));
    check(again.SaveFrameSettings() == after);
    host.Remove(again);

    host.Place(frame, 0, 0, width, height);
    frame.Refresh();
    host.Remove(frame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    static zx::host::ScriptedHost host;
    const bool strict = (data[0] & 1) != 0;
    const int width = data[1] * 600 / 255;
    const int height = data[2] * 400 / 255;
    const std::string line(reinterpret_cast<const char*>(data + 3), size - 3);
    run(host, strict, width, height, line);
    // The host keeps what the frames raised and showed; one input's records are enough.
    host.ClearEvents();
    host.ClearFrames();
    return 0;
}
