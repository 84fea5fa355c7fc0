/*
 * Implements the custom-control surface and its container lookup. Size setters turn twips into
 * pixels and move the child window, which keeps its place in the parent. Mask picture, mask colour
 * and back style each rebuild the window region from the stored mask pixels. Drawing on the
 * PictureBox reaches the host through the presenter and invalidator hooks set in the constructor.
 * Labels register themselves in labels_ and are drawn over the surface by ComposeFrame.
 */
#include "platform/host/user_control.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/pixels32.h"
#include "platform/gdi/region.h"
#include "platform/host/control_site.h"
#include "platform/host/label.h"
#include "platform/host/rounding.h"
#include "platform/host/window_system.h"
#include "platform/host/windows.h"
#include "platform/picture/picture.h"

namespace zx::host {

namespace {

// The region of the pixels that differ from `key`, one rectangle per run of a row.
gdi::HRGN regionWhereNot(const std::vector<std::uint32_t>& pixels, int width, int height,
                         std::uint32_t key) {
    // Each maximal run of non-key pixels in a row becomes one 1-pixel-high rectangle: a row of
    // key, a, a, key, b at y gives {1,y,3,y+1} and {4,y,5,y+1}.
    std::vector<gdi::RECT> rects;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels.data() + std::size_t(y) * width;
        for (int x = 0; x < width;) {
            if (row[x] == key) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && row[x] != key)
                ++x;
            rects.push_back(gdi::RECT{start, y, x, y + 1});
        }
    }
    // RGNDATA is a header followed directly by the rectangles, so both are copied into one byte
    // block; the bound is the whole mask, and an all-key mask gives a region with no rectangles.
    const std::size_t bytes = sizeof(gdi::RGNDATAHEADER) + rects.size() * sizeof(gdi::RECT);
    std::vector<std::uint8_t> block(bytes);
    gdi::RGNDATAHEADER header;
    header.nCount = DWORD(rects.size());
    header.nRgnSize = DWORD(rects.size() * sizeof(gdi::RECT));
    header.rcBound = gdi::RECT{0, 0, width, height};
    std::memcpy(block.data(), &header, sizeof header);
    if (!rects.empty())
        std::memcpy(block.data() + sizeof header, rects.data(), rects.size() * sizeof(gdi::RECT));
    return gdi::ExtCreateRegion(nullptr, DWORD(bytes),
                                reinterpret_cast<const gdi::RGNDATA*>(block.data()));
}

}  // namespace

int TwipsToPixels(float twips) {
    // Divides by kTwipsPerPixel and rounds, e.g. 30 twips gives 2 pixels; a negative size such as
    // -15 twips gives -1, clamped to 0.
    return std::max(0, RoundToInt32(double(twips) / PictureBox::kTwipsPerPixel));
}

gdi::COLORREF MaskCutColor(gdi::OLE_COLOR maskColor) {
    gdi::COLORREF cut = 0;
    // If translation fails, the value's low 24 bits are used as the colour itself.
    if (gdi::OleTranslateColor(maskColor, 0, &cut) != gdi::S_OK) cut = maskColor & 0xFFFFFF;
    return cut;
}

// ---- ControlContainer ------------------------------------------------------------------------

ControlExtender* ControlContainer::ActiveControl() const {
    const platform::HWND focus = GetFocus();
    ControlSite* site = InputWindow::OwnerSite(focus);
    if (!site) return nullptr;
    // The focused control counts only if this container's window is among its window's ancestors,
    // at any depth.
    for (platform::HWND w = GetParent(site->hWnd()); w; w = GetParent(w))
        if (w == ContainerWindow()) return &site->Extender();
    return nullptr;
}

// ---- UserControl -----------------------------------------------------------------------------

UserControl::UserControl(ControlSite& site, platform::HWND window)
    : PictureBox(1, 1), site_(&site), window_(window) {
    // Routes the PictureBox's present and invalidate requests to the site and the window system.
    SetPresenter([this](const PictureBox&) { present(); });
    SetInvalidator([this] { invalidate(); });
}

UserControl::~UserControl() {
    // Labels can outlive the control, so their back pointers are cleared rather than left
    // dangling.
    for (Label* label : labels_)
        label->owner_ = nullptr;
}

void UserControl::SetWidth(float twips) {
    Resize(TwipsToPixels(twips), PixelHeight());
}

void UserControl::SetHeight(float twips) {
    Resize(PixelWidth(), TwipsToPixels(twips));
}

void UserControl::Size(float widthTwips, float heightTwips) {
    Resize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

void UserControl::Resize(int widthPixels, int heightPixels) {
    gdi::RECT r;
    // GetWindowRect gives screen coordinates, while MoveWindow takes the parent's client
    // coordinates; for a top-level window GetParent is 0, ScreenToClient fails and the point stays
    // on the screen, where top-level bounds are kept.
    if (!GetWindowRect(window_, &r)) return;
    POINT origin{r.left, r.top};
    ScreenToClient(GetParent(window_), &origin);
    // MoveWindow rejects negative sizes, so they are clamped to 0; it does nothing when the bounds
    // are unchanged.
    MoveWindow(window_, origin.x, origin.y, std::max(0, widthPixels), std::max(0, heightPixels),
               true);
}

void UserControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    EnableWindow(window_, enabled);
}

void UserControl::SetBackStyle(int style) {
    if (style != 0 && style != 1) return;
    backStyle_ = style;
    updateRegion();
}

void UserControl::SetMaskPicture(gdi::HBITMAP bitmap) {
    maskPixels_.clear();
    maskWidth_ = maskHeight_ = 0;
    if (auto read = bitmap ? gdi::ReadPixels32(bitmap) : std::nullopt) {
        maskWidth_ = read->width;
        maskHeight_ = read->height;
        maskPixels_ = std::move(read->pixels);
        // The alpha byte is dropped so that only RGB is compared with the key.
        for (auto& p : maskPixels_)
            p &= 0x00FFFFFF;
    }
    hasMask_ = !maskPixels_.empty();
    updateRegion();
}

void UserControl::SetMaskColor(gdi::OLE_COLOR color) {
    maskColor_ = color;
    updateRegion();
}

void UserControl::updateRegion() {
    // Opaque back style or no mask gives the whole rectangle (region 0).
    if (backStyle_ == 1 || !hasMask_) {
        SetWindowRgn(window_, 0, true);
        return;
    }
    const gdi::COLORREF key = MaskCutColor(maskColor_);
    // COLORREF holds 0x00BBGGRR while mask pixels are 0x00RRGGBB, so the channels are reordered:
    // red 0x000000FF becomes 0x00FF0000.
    const std::uint32_t rgbKey = (std::uint32_t(gdi::GetRValue(key)) << 16) |
                                 (std::uint32_t(gdi::GetGValue(key)) << 8) | gdi::GetBValue(key);
    const gdi::HRGN region = regionWhereNot(maskPixels_, maskWidth_, maskHeight_, rgbKey);
    // If creating the region fails, the window keeps its previous shape.
    if (region) SetWindowRgn(window_, region, true);
}

void UserControl::SetMousePointer(int pointer) {
    mousePointer_ = pointer;
    // Only an icon-type picture becomes the cursor; any other picture is passed as no icon.
    const bool icon = mouseIcon_ && mouseIcon_->Type() == picture::PICTYPE_ICON;
    SetWindowCursor(window_, mousePointer_, icon ? mouseIcon_->Handle() : 0);
}

void UserControl::SetMouseIcon(PicturePtr icon) {
    mouseIcon_ = std::move(icon);
    // Reapplies the current pointer so that the new icon takes effect.
    SetMousePointer(mousePointer_);
}

const AmbientProperties& UserControl::Ambient() const {
    return site_->Ambient();
}

ControlExtender& UserControl::Extender() const {
    return site_->Extender();
}

ControlContainer& UserControl::Parent() const {
    ControlContainer* c = &site_->Container();
    // Nested user controls are skipped until a container that is not a UserControl is reached.
    while (auto* inner = dynamic_cast<UserControl*>(c))
        c = &inner->site_->Container();
    return *c;
}

void UserControl::PropertyChanged(std::string_view name) {
    site_->propertyChanged(name);
}

std::vector<std::uint32_t> UserControl::ComposeFrame() const {
    return composeFrame([&](gdi::HDC dc) {
        // Labels are drawn in registration order, so later ones lie on top.
        for (const Label* label : labels_)
            if (label->Visible()) label->Draw(dc);
    });
}

void UserControl::present() {
    site_->presented();
}

void UserControl::invalidate() const {
    if (WindowSystem* system = CurrentWindowSystem()) system->Invalidate(window_);
}

void UserControl::addLabel(Label* label) {
    labels_.push_back(label);
}

void UserControl::removeLabel(Label* label) {
    // Removes every occurrence of the label.
    labels_.erase(std::remove(labels_.begin(), labels_.end(), label), labels_.end());
}

}  // namespace zx::host
