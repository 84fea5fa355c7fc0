// What a custom control has of its window, as the toolkit gives it to the control's own code:
// the surface (UserControl: a persistent picture box that is also a child window, with enabled
// state, back style, shape mask, mouse pointer and the ambient font), the view the hosting
// window has of it (ControlExtender: name, index, position in the container's units,
// visibility, tool tip) and the container it sits in (ControlContainer: a window or another
// control, whose own drawing lies under it).
//
// Rules of this stand-in:
// - The surface measures in pixels; its Width and Height are twips (15 to the pixel), as the
//   toolkit reports a control's size. The extender measures in the container's units:
//   UnitsPerPixel 15 for containers in twips (every control, and forms unless told otherwise),
//   1 for containers in pixels. A position given in units goes to the nearest pixel.
// - Changing the size (surface, extender or the host) raises Resize synchronously, before the
//   call returns, and only when the size in pixels really changes; also while hidden. A Resize
//   handler may change the size again, which raises Resize again from inside the first.
// - The shape: with BackStyle transparent (0) and a mask picture, the control shows and takes
//   the pointer only where the mask picture's pixels differ from the colour MaskColor cuts with
//   (MaskCutColor, compared as RGB); the region is taken when the mask picture or the mask
//   colour is set, from the picture's pixels at that moment, as the toolkit does.
//   With BackStyle opaque (1) or no mask picture, the whole rectangle.
// - Refresh (the PictureBox's) presents the surface with its visible labels on top, as opaque
//   RGB: the alpha byte the drawing left is never shown. Without a Refresh the window still
//   shows what was drawn: drawing on the surface through its methods, and any change of a label
//   that is or was visible, invalidates the window, which the window system repaints when the
//   program is next idle (window_system.h).
// - A disabled control (surface or window) receives no mouse or key input and no focus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/color.h"
#include "platform/gdi/types.h"
#include "platform/host/picture_box.h"
#include "platform/host/property_bag.h"

namespace zx::host {

class Control;
class ControlExtender;
class ControlSite;
class Label;

// The colour a mask colour cuts with: a system colour cuts with the colour it stands for, any
// other value (one that does not translate included) with its low 24 bits. The region compares
// the mask picture with it, so a control drawing its own mask picture marks what is cut in it.
gdi::COLORREF MaskCutColor(gdi::OLE_COLOR maskColor);

// The pixels a size in twips gives a control's surface: the nearest whole pixel, never below 0.
int TwipsToPixels(float twips);

// Where a control sits: a window of the program or another control (a frame holding children).
class ControlContainer {
  public:
    virtual ~ControlContainer() = default;
    virtual platform::HWND ContainerWindow() const = 0;
    // The container's own drawing, without the controls on it: copying from (Left, Top) of a
    // control (in pixels) gives what lies under that control.
    virtual gdi::HDC ContainerDC() const = 0;
    // What one unit of its children's Left, Top, Width and Height is: 15 for twips, 1 for
    // pixels.
    virtual float UnitsPerPixel() const = 0;
    // The control inside this container (at any depth) that has the keyboard focus; null when
    // none.
    virtual ControlExtender* ActiveControl() const;
    // The container's clear-drawing operation: its drawing back to its back colour.
    virtual void Cls() {}
};

// The ambient properties a host gives its controls.
struct AmbientProperties {
    StdFont Font;
    gdi::OLE_COLOR BackColor = 0x8000000F;
    gdi::OLE_COLOR ForeColor = 0x80000012;
};

// The hosting window's view of one control instance.
class ControlExtender {
  public:
    const std::string& Name() const { return name_; }
    // The index within its control array; nullopt when it is no member of one.
    std::optional<int> Index() const { return index_; }

    // In the container's units.
    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const;
    float Height() const;
    void SetLeft(float left);
    void SetTop(float top);
    void SetWidth(float width);
    void SetHeight(float height);
    void Move(float left, std::optional<float> top = {}, std::optional<float> width = {},
              std::optional<float> height = {});

    // The control's own visibility (a hidden container hides it without changing this).
    bool Visible() const;
    void SetVisible(bool visible);
    const std::string& ToolTipText() const { return toolTipText_; }
    void SetToolTipText(std::string_view text) { toolTipText_ = text; }
    ControlContainer& Container() const { return *container_; }
    platform::HWND hWnd() const;
    // The control object itself.
    Control* Object() const;
    // Gives the control the keyboard focus (nothing for a disabled or hidden one).
    void SetFocus();

  private:
    friend class ControlSite;
    ControlExtender(ControlSite& site, ControlContainer& container, std::string name,
                    std::optional<int> index);
    void placeWindow();

    ControlSite* site_;
    ControlContainer* container_;
    std::string name_;
    std::optional<int> index_;
    float left_ = 0, top_ = 0;
    bool visible_ = false;
    std::string toolTipText_;
};

class UserControl : public PictureBox, public ControlContainer {
  public:
    ~UserControl();

    platform::HWND hWnd() const { return window_; }

    // ---- as a container of other controls (children measure in twips) -------------------------
    platform::HWND ContainerWindow() const override { return window_; }
    gdi::HDC ContainerDC() const override { return hDC(); }
    float UnitsPerPixel() const override { return kTwipsPerPixel; }
    void Cls() override { PictureBox::Cls(); }

    // ---- size: twips, as the toolkit reports a control's size ---------------------------------
    // These hide PictureBox's: the window follows and Resize is raised. Do not resize a
    // UserControl through a PictureBox reference.
    void SetWidth(float twips);
    void SetHeight(float twips);
    void Size(float widthTwips, float heightTwips);
    void Resize(int widthPixels, int heightPixels);

    // ---- state --------------------------------------------------------------------------------
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int BackStyle() const { return backStyle_; }
    void SetBackStyle(int style);  // 0 transparent, 1 opaque; others ignored
    // The region is taken from the bitmap's pixels now; the handle is not kept. 0 removes it.
    void SetMaskPicture(gdi::HBITMAP bitmap);
    bool HasMaskPicture() const { return hasMask_; }
    gdi::OLE_COLOR MaskColor() const { return maskColor_; }
    void SetMaskColor(gdi::OLE_COLOR color);
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int pointer);
    const PicturePtr& MouseIcon() const { return mouseIcon_; }
    void SetMouseIcon(PicturePtr icon);

    const AmbientProperties& Ambient() const;
    ControlExtender& Extender() const;
    // The window that hosts the control: the top of its chain of containers.
    ControlContainer& Parent() const;
    // Tells the host that a stored property is out of date.
    void PropertyChanged(std::string_view name);

    // ---- what the window shows ----------------------------------------------------------------
    // The surface with its visible labels drawn over it: rows top to bottom, each pixel
    // 0x00RRGGBB (opaque RGB).
    std::vector<std::uint32_t> ComposeFrame() const;
    int PixelWidth() const { return int(ScaleWidth()); }
    int PixelHeight() const { return int(ScaleHeight()); }

  private:
    friend class ControlSite;
    friend class Label;
    UserControl(ControlSite& site, platform::HWND window);
    void present();
    void invalidate() const;
    void updateRegion();
    void sizeChanged();
    void addLabel(Label* label);
    void removeLabel(Label* label);

    ControlSite* site_;
    platform::HWND window_;
    bool enabled_ = true;
    int backStyle_ = 1;
    bool hasMask_ = false;
    std::vector<std::uint32_t> maskPixels_;  // the last mask picture, top-down 0x00RRGGBB
    int maskWidth_ = 0, maskHeight_ = 0;
    gdi::OLE_COLOR maskColor_ = 0x8000000F;
    int mousePointer_ = 0;
    PicturePtr mouseIcon_;
    std::vector<Label*> labels_;
};

}  // namespace zx::host
