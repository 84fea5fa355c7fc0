// The web button's settings string: the shared 76 fields in the web button's reading, joined by
// "$$", and six fields of its own. Its own fields are skipped when they fail, in either mode;
// the icon effect must be a number through and through.
#include <array>
#include <vector>

#include "button/controls/vur_uzirur.h"
#include "button/core/empty_picture.h"
#include "button/persistence/settings_fields.h"
#include "platform/picture/load_picture_file.h"

namespace zx::button {

namespace {

enum WebField { kButtonIconPath, kIconEffect, kWebHint, kWebLink, kWebTarget, kTexturePath };

std::vector<LineField> webSettingsFields() {
    const auto shared = SettingsFields(SettingsDialect::WebButton);
    std::vector<LineField> fields(shared.begin(), shared.end());
    constexpr bool kTolerant = true;
    const LineField own[] = {
        {"ButtonIconPath", FieldKind::Text, OwnField{kButtonIconPath}, kTolerant},
        {"IconEffect", FieldKind::WholeLong, OwnField{kIconEffect}, kTolerant},
        {"WebHint", FieldKind::Text, OwnField{kWebHint}, kTolerant},
        {"WebLink", FieldKind::Text, OwnField{kWebLink}, kTolerant},
        {"WebTarget", FieldKind::Text, OwnField{kWebTarget}, kTolerant},
        {"TexturePath", FieldKind::Text, OwnField{kTexturePath}, kTolerant},
    };
    fields.insert(fields.end(), std::begin(own), std::end(own));
    return fields;
}

}  // namespace

VurUzirur::SettingsLayout VurUzirur::SettingsFormat() const {
    static const std::vector<LineField> fields = webSettingsFields();
    return {kWebSettingsSeparator, fields};
}

FieldValue VurUzirur::OwnFieldValue(int id) const {
    switch (id) {
        case kButtonIconPath:
            return w_.ButtonIconPath;
        case kIconEffect:
            return w_.IconEffect;
        case kWebHint:
            return w_.WebHint;
        case kWebLink:
            return w_.WebLink;
        case kWebTarget:
            return w_.WebTarget;
        case kTexturePath:
            return w_.TexturePath;
        default:
            return FieldValue{};
    }
}

void VurUzirur::PutOwnFieldValue(int id, FieldValue value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        if (id == kIconEffect) w_.IconEffect = *number;
        return;
    }
    auto* text = std::get_if<std::string>(&value);
    if (!text) return;
    switch (id) {
        case kButtonIconPath:
            w_.ButtonIconPath = std::move(*text);
            break;
        case kWebHint:
            w_.WebHint = std::move(*text);
            break;
        case kWebLink:
            w_.WebLink = std::move(*text);
            break;
        case kWebTarget:
            w_.WebTarget = std::move(*text);
            break;
        case kTexturePath:
            w_.TexturePath = std::move(*text);
            break;
        default:
            break;
    }
}

void VurUzirur::AfterSettingsFields() {
    // Every load, whether the path came with the string or not: an empty path leaves no
    // texture picture, one that cannot be loaded keeps the picture there was.
    if (w_.TexturePath.empty()) {
        f_.TextureImage = EmptyPicture();
    } else if (PicturePtr loaded = picture::LoadPictureFile(w_.TexturePath)) {
        f_.TextureImage = std::move(loaded);
    }
}

}  // namespace zx::button
