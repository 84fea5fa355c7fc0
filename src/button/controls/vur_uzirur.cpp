/*
 * The web button's own members beside the engine's: each plain setter stores its field through
 * Assign with Redraw::None, and the texture setter also loads a picture and redraws. The property
 * store is read and written by walking one table of six rows, and InitOwnProperties gives a new
 * button the same defaults the table reads back. Image, hWnd and hdc hand over the surface's own.
 */
#include "button/controls/vur_uzirur.h"

#include <array>

#include "button/persistence/store_rows.h"
#include "platform/host/user_control.h"
#include "platform/picture/load_picture_file.h"

namespace zx::button {

namespace {

// Reading and writing walk this one table, so a row added here is both read and written; each
// default matches the WebFields default of its field.
std::array<StoreRow<WebFields>, 6> webRows() {
    using W = WebFields;
    return {
        Row("ButtonIconPath", &W::ButtonIconPath, ""),
        Row("IconEffect", &W::IconEffect, 0),
        Row("WebLink", &W::WebLink, "#"),
        Row("WebTarget", &W::WebTarget, ""),
        Row("WebHint", &W::WebHint, ""),
        // The texture picture is not reloaded from the stored path.
        Row("TexturePath", &W::TexturePath, ""),
    };
}

}  // namespace

VurUzirur::VurUzirur(host::UserControl& surface) : ButtonEngine(surface, kWebButtonKind) {}

void VurUzirur::DrawEffect(std::int32_t State) {
    ButtonEngine::DrawEffect(State);
}

host::PictureBoxImage VurUzirur::Image() const {
    return Surface().Image();
}

platform::HWND VurUzirur::hWnd() const {
    return Surface().hWnd();
}

gdi::HDC VurUzirur::hdc() const {
    return Surface().hDC();
}

void VurUzirur::SetButtonIconPath(std::string_view path) {
    Assign(w_.ButtonIconPath, path, "ButtonIconPath", Redraw::None);
}

void VurUzirur::SetIconEffect(std::int32_t value) {
    Assign(w_.IconEffect, value, "IconEffect", Redraw::None);
}

void VurUzirur::SetWebLink(std::string_view link) {
    Assign(w_.WebLink, link, "WebLink", Redraw::None);
}

void VurUzirur::SetWebTarget(std::string_view target) {
    Assign(w_.WebTarget, target, "WebTarget", Redraw::None);
}

void VurUzirur::SetWebHint(std::string_view hint) {
    Assign(w_.WebHint, hint, "WebHint", Redraw::None);
}

// The path is stored first in any case. An empty path keeps TextureImage and does not redraw; a
// file that fails to load keeps the old picture but still redraws. PropertyChanged is raised on
// every call.
void VurUzirur::SetTexturePath(std::string_view path) {
    w_.TexturePath = path;
    if (!path.empty()) {
        if (PicturePtr loaded = picture::LoadPictureFile(path)) f_.TextureImage = std::move(loaded);
        DrawButton(0);
    }
    PropertyChanged("TexturePath");
}

// Resets all six fields to the WebFields defaults, so WebLink becomes "#" and the rest empty or 0.
void VurUzirur::InitOwnProperties() {
    w_ = WebFields{};
}

void VurUzirur::ReadOwnProperties(const host::PropertyBag& PropBag) {
    for (const auto& row : webRows())
        ReadRow(PropBag, row, w_);
}

void VurUzirur::WriteOwnProperties(host::PropertyBag& PropBag) const {
    for (const auto& row : webRows())
        WriteRow(PropBag, row, w_);
}

}  // namespace zx::button
