// The web button: the designer's document, one button drawn in three states from its
// members. Beyond the engine's members it passes through its surface's image, window and device
// context, and keeps the icon file, the icon effect, the page's link, target and hint, and the
// texture's file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "button/engine/button_engine.h"

namespace zx::button {

struct WebFields {
    std::string ButtonIconPath;
    std::int32_t IconEffect = 0;
    std::string WebLink = "#";
    std::string WebTarget;
    std::string WebHint;
    std::string TexturePath;
};

class VurUzirur : public ButtonEngine {
  public:
    explicit VurUzirur(host::UserControl& surface);

    // Plays the hover effect chosen by Effects (the pipeline passes state 1).
    void DrawEffect(std::int32_t State);

    // ---- members after the engine's, in the order of the control's interface -----------------
    // The surface's persistent image, window and device context.
    host::PictureBoxImage Image() const;
    platform::HWND hWnd() const;
    gdi::HDC hdc() const;
    const std::string& ButtonIconPath() const { return w_.ButtonIconPath; }
    void SetButtonIconPath(std::string_view path);
    std::int32_t IconEffect() const { return w_.IconEffect; }
    void SetIconEffect(std::int32_t value);
    const std::string& WebLink() const { return w_.WebLink; }
    void SetWebLink(std::string_view link);
    const std::string& WebTarget() const { return w_.WebTarget; }
    void SetWebTarget(std::string_view target);
    const std::string& WebHint() const { return w_.WebHint; }
    void SetWebHint(std::string_view hint);
    // A path that is not empty also loads TextureImage from the file (keeping the picture it
    // had when the file cannot be read) and redraws; an empty one is only stored.
    const std::string& TexturePath() const { return w_.TexturePath; }
    void SetTexturePath(std::string_view path);

  protected:
    std::string_view IconFile() const override { return w_.ButtonIconPath; }
    std::int32_t IconEffectNumber() const override { return w_.IconEffect; }
    void InitOwnProperties() override;
    void ReadOwnProperties(const host::PropertyBag& PropBag) override;
    void WriteOwnProperties(host::PropertyBag& PropBag) const override;

    // The settings string: the 76 shared fields joined by "$$", then the icon's file and
    // effect, the page's hint, link and target, and the texture's file; after they are
    // applied, the texture picture is loaded again from its file.
    SettingsLayout SettingsFormat() const override;
    void AfterSettingsFields() override;
    FieldValue OwnFieldValue(int id) const override;
    void PutOwnFieldValue(int id, FieldValue value) override;

  private:
    WebFields w_;
};

}  // namespace zx::button
