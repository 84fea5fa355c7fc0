// The texture panel: the preview that chooses the texture picture, the texture switch, colour
// or grey, and the opacity (a number box of the editing rules). The panel's texture path is the
// picture the preview shows: a file the platform's picture loader cannot read is refused with a
// message, because every button reloads its texture from that path and would show nothing.
#include <string>

#include "designer/canvas/document.h"
#include "designer/services/common_dialog.h"
#include "platform/kernel/message_box.h"
#include "platform/picture/load_picture_file.h"

namespace zx::designer {

void Document::imgTexture_Click() {
    PushUndo();
    const std::string path = OpenFileDialog("Select a Texture Image to Open", kTextureFilter,
                                            state_.TextureFolder, icon_.owner);
    if (path.empty()) return;
    std::shared_ptr<const picture::Picture> picture = picture::LoadPictureFile(path);
    if (!picture) {
        kernel::MessageBox(icon_.owner,
                           "This file cannot be used as a texture:\n" + path +
                               "\n\nChoose a JPEG, GIF or BMP picture.",
                           "Texture Not Loaded", kernel::MB_OK | kernel::MB_ICONEXCLAMATION);
        return;
    }
    state_.TexturePath = path;
    panels_.imgTexture.SetPicture(std::move(picture));
    state_.TextureFolder = path;
    chkApplyTexture_Click();
}

void Document::chkApplyTexture_Click() {
    PushUndo();
    const bool ticked = panels_.chkApplyTexture.Value() != 0;
    ForEachTarget([&](button::VurUzirur& b) {
        b.SetTexture(ticked);
        b.SetTexturePath(state_.TexturePath);
    });
}

void Document::chkTextureColor_Click() {
    PushUndo();
    // 0 keeps the texture's own colours, 3 lays it in grey.
    const std::int32_t type = panels_.chkTextureColor.Value() != 0 ? 0 : 3;
    ForEachTarget([&](button::VurUzirur& b) { b.SetTextureType(type); });
}

}  // namespace zx::designer
