// The theme strip of the "Button Themes" panel: the list of theme sets (the .zxt files of the
// program folder's "Themes" folder), up to 20 theme buttons drawn in the themes of the chosen
// set, the slider that scrolls them, and a click on a theme button giving its theme to the
// selected web button or, under "All", to every loaded slot.
//
// A theme file is read only, one theme string per line (a line ends at CR LF, CR or LF), empty
// lines skipped. Each line goes through the buttons' strict theme load, which applies all of a
// line or nothing: a line it refuses takes no place in the strip, so every button shown holds a
// theme that a web button takes whole. Short lines are themes too (the fields they lack keep
// what the button held) and fields past the 32nd are ignored.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "designer/panels/panel_controls.h"

namespace zx::button {
class NimbiClick;
}
namespace zx::controls {
class NimbiScrollerV;
}

namespace zx::designer {

class Document;

// At most this many themes of a file are shown.
constexpr int kThemeButtons = 20;
// Theme button i stands (i - 1) * pitch + 5 - Value pixels from the strip's top.
constexpr int kThemePitch = 45;
constexpr int kThemeMargin = 5;

struct ThemeStripControls {
    // ncTB(0) is the hidden template; 1 to 20 show the themes. Positions are the strip's pixels.
    std::array<button::NimbiClick*, kThemeButtons + 1> ncTB{};
    controls::NimbiScrollerV* nsvThemes = nullptr;
    // The strip's inner height in pixels.
    std::function<int()> innerHeight;
};

class ThemeStrip {
  public:
    ThemeStrip(Document& document, ThemeStripControls controls);
    ThemeStrip(const ThemeStrip&) = delete;
    ThemeStrip& operator=(const ThemeStrip&) = delete;

    // The theme set list: sorted names of the theme files, its text the chosen set ("Standard"
    // at start). Keys typed into it are dropped; its Change and Click load the named set.
    ComboBox cboThemes;
    static void cboThemes_KeyPress(std::int16_t& keyAscii) { keyAscii = 0; }

    // Fills the list from the program folder's "Themes" folder (a missing folder lists nothing).
    void ListThemes();
    // Loads the set the list's text names into the strip. A name that is not in the list opens
    // no file: the strip is left empty, as for a file that cannot be read.
    void LoadThemeFile();
    // Places the shown theme buttons for the slider's Value.
    void PositionThemes();
    // After the strip was resized: the slider's travel follows its new height (a Value past the
    // new end comes back to it) and the buttons are placed again.
    void FitSlider();
    // Gives theme button `index`'s theme to the target buttons, after one undo snapshot.
    void ncTB_Click(int index);

    // After the buttons moved or were filled: the window repaints the strip.
    std::function<void()> onStripChanged;

  private:
    // The slider's end for the themes shown and the strip's height.
    int sliderBottom() const;

    Document& document_;
    ThemeStripControls c_;
    // The listed names and the files they stand for.
    std::map<std::string, std::filesystem::path> files_;
};

}  // namespace zx::designer
