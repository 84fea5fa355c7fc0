// The main window's own state between events: the selection, the button count and settings as
// last captured, gap and layout, the saved flag, folders and paths, and the scroll state. The
// undo ring lives beside it (undo/undo_ring.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zx::designer {

// At most this many web buttons on the canvas, slots 0 to 30.
constexpr int kMaxButtons = 31;
// A button's width and height, in pixels, are at most this: what the panels allow, and what a
// project may hold.
constexpr int kMaxButtonSide = 1000;

// Which button the panels edit: one index, or "All".
class Selection {
  public:
    Selection() = default;
    static Selection Index(int index) { return Selection(false, index); }
    static Selection All() { return Selection(true, 0); }
    // The index's digits or "All"; as a snapshot and a project file store it.
    static Selection FromText(std::string_view text);

    bool IsAll() const { return all_; }
    // The button an edit reaches; 0 under "All" (where a command needs one button to copy).
    int Value() const { return all_ ? 0 : index_; }
    std::string ToText() const;
    bool operator==(const Selection&) const = default;

  private:
    Selection(bool all, int index) : all_(all), index_(index) {}
    bool all_ = false;
    int index_ = 0;
};

// The HTML window's options, which the project file holds (not the undo snapshots); the HTML
// window shows and edits them. Both boxes start ticked: a first "Export & Get Code" saves the
// page and shows it.
struct HtmlOptions {
    std::int16_t SaveHTML = 1;
    std::int16_t View = 1;
    std::string HTMLFName = "navbar.html";
    std::string ImgFolder = "images/";
    bool operator==(const HtmlOptions&) const = default;
};

struct MainWindowState {
    Selection selection;
    std::int16_t ButtonCount = 0;
    std::array<std::string, kMaxButtons> ButtonSettings;
    std::int32_t Gap = 1;
    std::string Layout = "H";
    bool ProjectSaved = false;
    std::string ProjectPath;
    std::string ProjectFolder;
    std::string TexturePath;
    std::string TextureFolder;
    std::string IconFolder;
    std::string DefaultSettings;
    std::string HTMLText;
    std::int16_t ThemeCount = 0;
    std::int32_t ScrollSpeed = 0;
    std::string ScrollDirection;
    bool IsMaximised = false;
    std::int16_t ActivationCount = 0;

    HtmlOptions htmlOptions;

    // Image export: the base name of the button being exported; the HTML page and the preview
    // set and read it too.
    std::string ExportBaseName;
};

}  // namespace zx::designer
