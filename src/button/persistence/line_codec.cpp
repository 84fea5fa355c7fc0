// Writing and reading a button's one-line strings from a table of fields: each value in its
// text form joined by the separator; read back, every field is converted (and checked against
// what its setter takes) before any is applied, so that a strict load that fails leaves the
// button exactly as it was, and a load that succeeds applies its fields in table order, the
// setters among them redrawing with the values applied so far.
#include <exception>
#include <vector>

#include "button/engine/button_engine.h"
#include "button/persistence/settings_check.h"
#include "platform/host/user_control.h"
#include "platform/kernel/text_lines.h"

namespace zx::button {

namespace {

// The alternative's address when the variant holds exactly T, null otherwise: no conversion
// between alternatives, so an int16_t is not taken where an int32_t is wanted.
template <typename T>
const T* valueAs(const FieldValue& value) {
    return std::get_if<T>(&value);
}

// Whether the slot is one of the font's four fields.
bool isFontField(const FieldSlot& slot) {
    const auto* special = std::get_if<SpecialField>(&slot);
    return special && (*special == SpecialField::FontName || *special == SpecialField::FontSize ||
                       *special == SpecialField::FontBold || *special == SpecialField::FontItalic);
}

// Changes only the given copy, and only when the value holds the alternative the field expects;
// the caller must set the copy back on the surface.
void PutFontField(host::StdFont& font, SpecialField field, const FieldValue& value) {
    const auto* flag = valueAs<bool>(value);
    if (field == SpecialField::FontName) {
        if (const auto* name = valueAs<std::string>(value)) font.Name = *name;
    } else if (field == SpecialField::FontSize) {
        if (const auto* points = valueAs<float>(value)) font.Size = *points;
    } else if (field == SpecialField::FontBold) {
        if (flag) font.Bold = *flag;
    } else if (field == SpecialField::FontItalic) {
        if (flag) font.Italic = *flag;
    }
}

}  // namespace

// The value is found by the slot's alternative: an own field is asked of the control, a special
// field is read from the member, setter state, surface or font, and a member pointer gives that
// member's value.
FieldValue ButtonEngine::FieldValueOf(const FieldSlot& slot) const {
    return std::visit(
        [&](auto ref) -> FieldValue {
            using Ref = decltype(ref);
            if constexpr (std::is_same_v<Ref, OwnField>) {
                return OwnFieldValue(ref.id);
            } else if constexpr (std::is_same_v<Ref, SpecialField>) {
                const host::UserControl& surface = Surface();
                switch (ref) {
                    case SpecialField::MaskColor:
                        return MaskColor();
                    case SpecialField::CaptionColor:
                        return f_.CaptionColor;
                    case SpecialField::CaptionText:
                        return f_.Caption;
                    case SpecialField::Height:
                        return surface.Height();
                    case SpecialField::Width:
                        return surface.Width();
                    case SpecialField::FontName:
                        return surface.Font().Name;
                    case SpecialField::FontSize:
                        return surface.Font().Size;
                    case SpecialField::FontBold:
                        return surface.Font().Bold;
                    case SpecialField::FontItalic:
                        return surface.Font().Italic;
                }
                // Reached only for a value outside the listed fields; the default FieldValue holds
                // false.
                return FieldValue{};
            } else {
                return f_.*ref;
            }
        },
        slot);
}

// Depends on the slot and value alone, so this check and SettingsStringLoads accept the same
// values.
bool ButtonEngine::AcceptsFieldValue(const FieldSlot& slot, const FieldValue& value) const {
    return FieldValueAccepted(slot, value);
}

// Each branch applies the value only when it holds the alternative that branch expects; any other
// value leaves the field as it was.
void ButtonEngine::PutFieldValue(const FieldSlot& slot, FieldValue value) {
    std::visit(
        [&](auto ref) {
            using Ref = decltype(ref);
            if constexpr (std::is_same_v<Ref, OwnField>) {
                PutOwnFieldValue(ref.id, std::move(value));
            } else if constexpr (std::is_same_v<Ref, SpecialField>) {
                host::UserControl& surface = Surface();
                const auto* number = valueAs<std::int32_t>(value);
                const auto* real = valueAs<float>(value);
                const auto* text = valueAs<std::string>(value);
                switch (ref) {
                    case SpecialField::MaskColor:
                        // Goes through SetMaskColor rather than a member, so whatever that setter
                        // does with the colour happens here too.
                        if (number) SetMaskColor(*number);
                        return;
                    case SpecialField::CaptionColor:
                        if (!number) return;
                        f_.CaptionColor = *number;
                        lblCap_.SetForeColor(gdi::OLE_COLOR(f_.CaptionColor));
                        return;
                    case SpecialField::CaptionText:
                        if (!text) return;
                        f_.Caption = *text;
                        lblCap_.SetCaption(f_.Caption);
                        return;
                    case SpecialField::Height:
                        if (real) surface.SetHeight(*real);
                        return;
                    case SpecialField::Width:
                        if (real) surface.SetWidth(*real);
                        return;
                    // The four font fields: each call reads the surface's font, changes one field
                    // and sets it back, so ReadFieldLine gathers them into one setting instead.
                    default: {
                        host::StdFont font = surface.Font();
                        PutFontField(font, ref, value);
                        surface.SetFont(font);
                        return;
                    }
                }
            } else {
                using T = std::remove_reference_t<decltype(f_.*ref)>;
                // T is the member's exact type, so only the matching alternative is stored.
                if (auto* v = std::get_if<T>(&value)) f_.*ref = std::move(*v);
            }
        },
        slot);
}

// Fields are written in table order, each preceded by the separator except the first: whole
// numbers 12 and 300 with ";" give "12;300".
std::string ButtonEngine::WriteFieldLine(std::span<const LineField> fields,
                                         std::string_view separator) const {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += separator;
        line += FieldText(FieldValueOf(fields[i].slot), separator);
    }
    return line;
}

bool ButtonEngine::ReadFieldLine(std::string_view line, std::span<const LineField> fields,
                                 std::string_view separator, bool tolerant) {
    // At most one text per field, so fields[i] below is always in range. A shorter line leaves the
    // later fields untouched, and an empty line applies nothing and still succeeds.
    const std::vector<std::string_view> texts = SplitFields(line, separator, fields.size());
    std::vector<std::optional<FieldValue>> values(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const LineField& field = fields[i];
        std::optional<FieldValue> value = ReadFieldText(field.kind, texts[i]);
        // A value the setter would refuse counts as a failure, the same as text that does not
        // convert.
        if (value && !AcceptsFieldValue(field.slot, *value)) value.reset();
        // A strict load returns here, before the loop below has applied anything.
        if (!value && !tolerant && !field.alwaysTolerant) return false;
        // In a tolerant load a failed field stays empty and is skipped when applying.
        values[i] = std::move(value);
    }
    // The font's fields change one font, set once: each setting makes the platform find a face.
    host::StdFont font = Surface().Font();
    bool fontChanged = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!values[i]) continue;
        if (isFontField(fields[i].slot)) {
            PutFontField(font, std::get<SpecialField>(fields[i].slot), *values[i]);
            fontChanged = true;
        } else {
            PutFieldValue(fields[i].slot, std::move(*values[i]));
        }
    }
    // The caption takes the new font at its next painting.
    if (fontChanged) Surface().SetFont(font);
    return true;
}

// Steps in order: take the line, read and apply its fields, run the after hook, redraw. The hook
// and the redraw happen only when the fields were accepted.
bool ButtonEngine::LoadLine(std::string_view FileName, std::string_view given,
                            std::span<const LineField> fields, std::string_view separator,
                            void (ButtonEngine::*after)()) {
    try {
        // A file name makes the load tolerant, even when the given line is what is applied;
        // a file that cannot be read gives an empty line.
        const bool tolerant = !FileName.empty();
        std::string line;
        // A file that cannot be read gives an empty line, which applies nothing.
        if (tolerant) line = kernel::ReadFirstTextLine(FileName).value_or(std::string());
        // A given line replaces the file's, but the load stays tolerant because a file name was
        // passed.
        if (!given.empty()) line = given;
        if (!ReadFieldLine(line, fields, separator, tolerant)) return false;
        // The settings loads pass AfterSettingsFields here; the theme load passes none.
        if (after) (this->*after)();
        DrawButton(0);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The line is returned even when no file is named or writing fails; *fileWritten is true only when
// a named file was written.
std::string ButtonEngine::SaveLine(std::string_view FileName, bool* fileWritten,
                                   std::span<const LineField> fields,
                                   std::string_view separator) const {
    bool written = false;
    std::string line;
    try {
        line = WriteFieldLine(fields, separator);
        if (!FileName.empty()) written = kernel::WriteTextLines(FileName, {&line, 1});
    } catch (const std::exception&) {
        // If WriteFieldLine throws, the line is still empty; if only the file write throws, the
        // written line is still returned.
        written = false;
    }
    // The out-parameter may be null when the caller does not need the result.
    if (fileWritten) *fileWritten = written;
    return line;
}

}  // namespace zx::button
