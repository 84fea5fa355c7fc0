/*
 * Gives the panel controls their design values through Show, so no Change or Click runs while they
 * load, and fills the combo boxes' fixed lists.
 */
#include "designer/panels/panels.h"

namespace zx::designer {

Panels::Panels() {
    struct Box {
        TextBox& box;
        int maxLength;
        const char* text;
    };
    // Each number box gets its typing limit and a starting text equal to its slider's starting
    // value; for example, txtWidth shows "100" and nsvWidth holds 100.
    for (const Box& b : {Box{txtWidth, 4, "100"}, Box{txtHeight, 4, "40"}, Box{txtGap, 3, "1"},
                         Box{txtIconSize, 4, "30"}, Box{txtTextureAlpha, 4, "60"}}) {
        b.box.MaxLength = b.maxLength;
        b.box.Show(b.text);
    }
    txtCaption.Show("Home");
    cboFonts.Show("Arial");
    cboFontSize.List = {"8",  "9",  "10", "11", "12", "14", "16", "18", "20",
                        "22", "24", "26", "28", "32", "36", "48", "72"};
    cboFontSize.Show("9");
    chkAutoAlign.Show(1);
    cboIconEffect.List = {
        "0 - None",       "1 - Enlarge", "2 - GrayToColor",      "3 - DarkToBright",
        "4 - DropShadow", "5 - Glow",    "6 - MirrorHorizontal", "7 - MirrorVertical",
        "8 - Flip",       "9 - Reflect"};
    // The effect starts at the first entry. cboTarget gets a list but no shown text, so its text
    // stays empty.
    cboIconEffect.Show(cboIconEffect.List[0]);
    txtLink.Show("#");
    cboTarget.List = {"_blank", "_top", "_self", "_parent"};
    cboExportFormat.List = {"BMP (*.bmp)", "GIF (*.gif)", "JPG (*.jpg)",
                            "PNG (*.png)", "TGA (*.tga)", "All Formats"};
    cboExportFormat.Show("JPG (*.jpg)");
    chkTransparent.Show(1);
    chkNormal.Show(1);
    chkOver.Show(1);
    chkDown.Show(1);
}

}  // namespace zx::designer
