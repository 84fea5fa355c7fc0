// The icon panel: the preview that holds the next icon, the icon switch, position, shadow and
// effect. A chosen icon waits in the preview and reaches a button only while one button is
// selected and its icon is switched on; the switch hands the preview's icon to a button that
// has none.
#include <array>
#include <cctype>
#include <filesystem>

#include "designer/canvas/document.h"
#include "designer/panels/texture_placeholder.h"
#include "designer/services/common_dialog.h"
#include "platform/kernel/environment.h"
#include "platform/picture/load_picture_file.h"

namespace zx::designer {

namespace {

// Where each position sample draws its "*": the caption alignment of the place it names.
constexpr std::array<std::int32_t, 5> kIconPosMarks{3, 1, 6, 2, 0};
constexpr std::array<const char*, 5> kIconPosTips{"Left", "Top", "Right", "Bottom", "Center"};

bool Ticked(const CheckBox& box) {
    return box.Value() != 0;
}

}  // namespace

void Document::wireIconTextureLink() {
    Panels& p = panels_;
    p.chkApplyIcon.Click = [this] { chkApplyIcon_Click(); };
    p.chkIconShadow.Click = [this] { chkIconShadow_Click(); };
    p.cboIconEffect.Click = [this] { cboIconEffect_Click(); };
    p.cboIconEffect.Change = [this] { cboIconEffect_Click(); };
    p.chkApplyTexture.Click = [this] { chkApplyTexture_Click(); };
    p.chkTextureColor.Click = [this] { chkTextureColor_Click(); };
    p.txtLink.Change = [this] { txtLink_Change(); };
    p.txtHint.Change = [this] { txtHint_Change(); };
    // Under "All" the link and hint reach no button: their edits change nothing to save.
    for (TextBox* box : {&p.txtLink, &p.txtHint})
        box->Edited = [this] {
            if (selectedButton()) ProjectEdited();
        };
    p.cboTarget.Click = [this] { cboTarget_Click(); };
    p.cboTarget.Change = [this] { cboTarget_Click(); };
    if (!p.imgTexture.Picture()) p.imgTexture.SetPicture(LoadTexturePlaceholder());
    // The dialogs start in the program's own folders, and new buttons get the shipped texture.
    const std::filesystem::path home = kernel::ProgramFolder();
    if (state_.IconFolder.empty()) state_.IconFolder = (home / "Icons").string();
    if (state_.TextureFolder.empty()) state_.TextureFolder = (home / "Textures").string();
    if (state_.TexturePath.empty())
        state_.TexturePath = (home / "Textures" / "35i740.gif").string();
}

void Document::ActivateIconTexture() {
    const std::filesystem::path home = kernel::ProgramFolder();
    state_.IconFolder = (home / "Icons").string();
    state_.TextureFolder = (home / "Textures").string();
    if (icon_.cmdIcon) icon_.cmdIcon->Refresh();
}

void Document::AttachIconTextureControls(const IconTextureControls& controls) {
    icon_ = controls;
    if (button::VurUzirur* preview = icon_.cmdIcon) {
        preview->SetCaption("");
        preview->SetButtonIconPos(4);
        preview->SetButtonIconSize(30);
        preview->SetButtonIconShow(true);
        if (preview->ButtonIconPath().empty())
            preview->SetButtonIconPath((kernel::ProgramFolder() / "Icons" / "Home.png").string());
        preview->Refresh();
        preview->Events().Subscribe("Click", [this](const host::EventArgs&) { cmdIcon_Click(); });
    }
    for (int i = 0; i < 5; ++i) {
        button::NimbiClick* sample = icon_.cmdIconPos[std::size_t(i)];
        if (!sample) continue;
        sample->SetCaption("*");
        sample->SetCaptionAutoAlign(false);
        sample->SetCaptionAlignment(kIconPosMarks[std::size_t(i)]);
        sample->Extender().SetToolTipText(kIconPosTips[std::size_t(i)]);
        sample->Events().Subscribe("Click",
                                   [this, i](const host::EventArgs&) { cmdIconPos_Click(i); });
    }
}

button::VurUzirur* Document::selectedButton() {
    if (state_.selection.IsAll()) return nullptr;
    const int n = state_.selection.Value();
    return n >= 0 && n < slots_.Loaded() ? &slots_.At(n) : nullptr;
}

void Document::loadIconTexturePanels(button::VurUzirur& b) {
    if (icon_.cmdIcon && !b.ButtonIconPath().empty()) {
        icon_.cmdIcon->SetButtonIconPath(b.ButtonIconPath());
        icon_.cmdIcon->Refresh();
    }
    // The panel takes the button's texture only together with its picture, so that the path it
    // hands on is always the picture it shows.
    if (!b.TexturePath().empty() && b.TexturePath() != state_.TexturePath) {
        if (auto picture = picture::LoadPictureFile(b.TexturePath())) {
            state_.TexturePath = b.TexturePath();
            panels_.imgTexture.SetPicture(std::move(picture));
        }
    }
    // Another button's values: what follows is a new edit.
    iconEffectGesture_.End();
    targetGesture_.End();
}

void Document::cmdIcon_Click() {
    PushUndo();
    const std::string path =
        OpenFileDialog("Select an Icon Image to Open", kIconFilter, state_.IconFolder, icon_.owner);
    if (path.empty()) return;
    state_.IconFolder = path;
    if (icon_.cmdIcon) {
        icon_.cmdIcon->SetButtonIconPath(path);
        icon_.cmdIcon->Refresh();
    }
    button::VurUzirur* b = selectedButton();
    if (!b || !b->ButtonIconShow()) return;
    b->SetButtonIconPath(path);
    b->Refresh();
}

void Document::cmdIconPos_Click(int index) {
    PushUndo();
    if (index < 0 || index > 4) return;
    ForEachTarget([&](button::VurUzirur& b) { b.SetButtonIconPos(index); });
}

void Document::chkApplyIcon_Click() {
    PushUndo();
    button::VurUzirur* b = selectedButton();
    if (!b) return;
    const bool ticked = Ticked(panels_.chkApplyIcon);
    if (ticked && b->ButtonIconPath().empty() && icon_.cmdIcon)
        b->SetButtonIconPath(icon_.cmdIcon->ButtonIconPath());
    b->SetButtonIconShow(ticked);
}

void Document::chkIconShadow_Click() {
    PushUndo();
    const bool ticked = Ticked(panels_.chkIconShadow);
    ForEachTarget([&](button::VurUzirur& b) { b.SetButtonIconShadow(ticked); });
}

void Document::cboIconEffect_Click() {
    iconEffectGesture_.Change();
    const std::string& text = panels_.cboIconEffect.Text();
    const int effect =
        !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) ? text[0] - '0' : 0;
    ForEachTarget([&](button::VurUzirur& b) {
        b.SetIconEffect(effect);
        b.Refresh();
    });
}

}  // namespace zx::designer
