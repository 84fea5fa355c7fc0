// The panel controls the canvas and the editing rules read and write: those that show the
// selected button's values, the number boxes with their sliders, and the export panel's options
// (which the undo snapshots hold). Initial values are the window's design values.
#pragma once

#include <cstdint>
#include <functional>

#include "designer/panels/image_box.h"
#include "designer/panels/panel_controls.h"

namespace zx::designer {

struct Panels {
    Panels();

    // Text panel.
    TextBox txtCaption;
    ComboBox cboFonts;
    ComboBox cboFontSize;
    CheckBox chkBold, chkItalic, chkAutoAlign, chkShadow;
    // A plain colour sample beside a colour picker; the window paints it in BackColor.
    struct Swatch {
        explicit Swatch(std::int32_t colour) : BackColor(colour) {}
        std::int32_t BackColor;
        std::function<void()> Shown;
        void SetBackColor(std::int32_t colour) {
            BackColor = colour;
            if (Shown) Shown();
        }
    };
    Swatch picCaptionColor{std::int32_t(0x80000005)};  // the system's window colour
    Swatch picShadowColor{0x808080};
    // Link panel.
    TextBox txtLink, txtHint;
    ComboBox cboTarget;
    // Number boxes and their sliders.
    TextBox txtWidth, txtHeight, txtGap, txtIconSize, txtTextureAlpha;
    NumberSlider nsvWidth{0, 1000, 100};
    NumberSlider nsvHeight{0, 1000, 40};
    NumberSlider nsvGap{0, 1000, 1};
    NumberSlider nsvIconSize{1, 200, 30};
    NumberSlider nsvTextureAlpha{1, 255, 60};
    // Icon and texture panels.
    CheckBox chkApplyIcon, chkIconShadow, chkApplyTexture, chkTextureColor;
    ComboBox cboIconEffect;
    // The texture preview: the current texture picture, stretched over the control.
    ImageBox imgTexture;
    // Export panel.
    CheckBox chkTransparent, chkNormal, chkOver, chkDown;
    TextBox txtExportFolder;
    ComboBox cboExportFormat;
};

}  // namespace zx::designer
