// A window of the program that holds controls, without a toolkit: a top-level window with a
// persistent drawing surface (its own drawing, which the controls on it never touch), a scale
// for its controls' positions and the active control. ScriptedHost gives tests one.
#pragma once

#include "platform/host/picture_box.h"
#include "platform/host/user_control.h"

namespace zx::host {

class FormWindow : public ControlContainer {
  public:
    // A hidden top-level window at `screenBounds`; its controls measure in twips (15) or pixels
    // (1).
    FormWindow(const gdi::RECT& screenBounds, float unitsPerPixel = PictureBox::kTwipsPerPixel);
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    platform::HWND hWnd() const { return window_; }
    PictureBox& Surface() { return surface_; }
    const PictureBox& Surface() const { return surface_; }

    platform::HWND ContainerWindow() const override { return window_; }
    gdi::HDC ContainerDC() const override { return surface_.hDC(); }
    float UnitsPerPixel() const override { return unitsPerPixel_; }
    void Cls() override { surface_.Cls(); }

  private:
    platform::HWND window_;
    PictureBox surface_;
    float unitsPerPixel_;
};

}  // namespace zx::host
