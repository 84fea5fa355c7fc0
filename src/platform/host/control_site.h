// The host's side of one control instance: its window, surface and extender, the control
// object, the life-cycle calls and the input that the host's window system hands over. Both
// ScriptedHost and the Qt adapter host controls through it, so the order of notifications, the
// enabled rule and the guard against exceptions are the same everywhere.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/control.h"
#include "platform/host/input_window.h"
#include "platform/host/user_control.h"

namespace zx::host {

class ControlSite : public InputWindow {
  public:
    // A hidden window for a control of 1 x 1 pixel at (0, 0) in `container`.
    ControlSite(ControlContainer& container, std::string name, std::optional<int> index,
                AmbientProperties ambient = {});
    // Terminate, then the control goes, then the window.
    ~ControlSite() override;
    ControlSite(const ControlSite&) = delete;
    ControlSite& operator=(const ControlSite&) = delete;

    // Constructs the control on this site's surface, as T(surface, args...), then runs its
    // Initialize. One control per site.
    template <typename T, typename... Args>
    T& Create(Args&&... args) {
        auto control = std::make_unique<T>(*surface_, std::forward<Args>(args)...);
        T& result = *control;
        attach(std::move(control));
        return result;
    }

    Control* GetControl() const { return control_.get(); }
    UserControl& Surface() const { return *surface_; }
    ControlExtender& Extender() const { return *extender_; }
    ControlContainer& Container() const { return *container_; }
    platform::HWND hWnd() const override;
    const AmbientProperties& Ambient() const { return ambient_; }
    // The site whose control's window this is; null for other windows.
    static ControlSite* FromWindow(platform::HWND window);

    // ---- life cycle ---------------------------------------------------------------------------
    void InitNew();               // InitProperties
    void Load(PropertyBag& bag);  // ReadProperties
    void Save(PropertyBag& bag);  // WriteProperties
    // Shows the window and raises Show; Hide hides it and raises Hide.
    void Show();
    void Hide();
    // The host's own size and position change, in pixels in the container.
    void SetBoundsPixels(int left, int top, int width, int height);

    // ---- input from the window system (pixels from the control's top-left) -------------------
    void MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
    void MouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
    // MouseUp; then Click for the left or right button released over the control, unless the
    // press was the second one of a double click.
    void MouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
    // The second press of a double click, which the platform reports only as DblClick.
    void DoubleClick(std::int16_t button, std::int16_t shift, float x, float y) override;
    void KeyDown(std::int16_t keyCode, std::int16_t shift) override;
    void KeyPress(std::int16_t keyAscii) override;
    void KeyUp(std::int16_t keyCode, std::int16_t shift) override;
    void AccessKeyPress(std::int16_t keyAscii);
    void GotFocus() override;
    void LostFocus() override;
    // Whether input reaches the control now (surface and window enabled).
    bool AcceptsInput() const override;
    // The window table moved or sized the control's window (windows.h calls this): the
    // extender and the surface follow, and a new size raises Resize.
    void WindowMoved();

    // ---- what the host hears -------------------------------------------------------------------
    // The names passed to PropertyChanged, in order.
    const std::vector<std::string>& ChangedProperties() const { return changed_; }
    void ClearChangedProperties() { changed_.clear(); }
    // Called at each PropertyChanged and each presentation of the surface.
    std::function<void(std::string_view name)> onPropertyChanged;
    std::function<void()> onPresent;

  private:
    friend class UserControl;
    friend class ControlExtender;
    void attach(std::unique_ptr<Control> control);
    void propertyChanged(std::string_view name);
    void presented();
    template <typename F>
    void dispatch(F&& handler);

    ControlContainer* container_;
    AmbientProperties ambient_;
    std::unique_ptr<ControlExtender> extender_;
    std::unique_ptr<UserControl> surface_;
    std::unique_ptr<Control> control_;
    std::vector<std::string> changed_;
    int lastWidth_ = 0, lastHeight_ = 0;
    bool afterDoublePress_ = false;
    bool terminated_ = false;
};

}  // namespace zx::host
