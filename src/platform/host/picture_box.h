// The toolkit's picture box, without the toolkit: a persistent 32-bit image with its own DC and
// the drawing state and methods the program's painters use. The box itself is no window:
// Refresh hands it to whoever was set as its presenter, and its drawing methods tell whoever
// was set as its invalidator; a control's surface and a child window set both, so that their
// window shows the image at once on Refresh and otherwise when the program is next idle.
//
// Rules of this stand-in, where the toolkit leaves them open or has more than we need:
// - Units: ScaleWidth, ScaleHeight and every coordinate are pixels; Width and Height are twips,
//   15 to the pixel, with no border. Fractional coordinates go to the nearest pixel, halves to
//   the even neighbour. A size below one pixel is one pixel.
// - The image is always persistent (AutoRedraw is kept only as a value): what is drawn stays
//   until it is cleared or drawn over. Resizing keeps the top-left content and shows the back
//   colour in what is new. The image's bitmap handle changes when the size does.
// - The DC always has a pen of ForeColor, DrawWidth pixels wide, a brush of FillColor (the
//   null brush while FillStyle is transparent), the Font, text in ForeColor on a transparent
//   background; platform calls on hDC draw with them. Setting one of those properties selects
//   the new object again, replacing whatever a caller selected in its place.
// - Drawing is not alpha-aware: every pixel it writes gets alpha 0, as the platform's own
//   drawing does.
// - Colours with the high bit set are system colours, translated when drawing; one that does
//   not translate draws black.
// - Whatever changes the image's pixels through the box (Cls, Line, Circle, PSet, PaintPicture,
//   a new back colour, background picture or size) tells the invalidator, as the toolkit marks
//   the window of a persistent image for repainting. Platform calls on hDC draw unseen by the
//   box: a painter that draws only through them shows its work with Refresh.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/color.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/types.h"

namespace zx::picture {
class Picture;
}

namespace zx::host {

constexpr int vbFSSolid = 0;
constexpr int vbFSTransparent = 1;
// DrawStyle: solid lines, or dotted ones (the platform's dotted pen, one pixel wide; a wider
// DrawWidth draws solid).
constexpr int vbSolid = 0;
constexpr int vbDot = 2;

// The toolkit's font description. Size is in points (96 pixels per inch: 8.25 points is an
// 11-pixel em).
struct StdFont {
    std::string Name = "MS Sans Serif";
    float Size = 8.25f;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
};

// The logical font the toolkit makes of a font description: the em height in pixels from the
// points, weight 700 for bold, else 400, antialiased.
gdi::LOGFONT StdFontToLogFont(const StdFont& font);

// What the toolkit calls a picture box's Image: here only its bitmap handle.
struct PictureBoxImage {
    gdi::HBITMAP Handle = 0;
};

// The three forms of the Line method: a line, a box outline ("B", filled by FillStyle and
// FillColor) and a box filled in the line's colour ("BF").
enum class LineForm { Line, Box, FilledBox };

class PictureBox {
  public:
    using Presenter = std::function<void(const PictureBox&)>;

    // A box of the given size in pixels, cleared to its back colour.
    PictureBox(int widthPixels, int heightPixels);
    ~PictureBox();
    PictureBox(const PictureBox&) = delete;
    PictureBox& operator=(const PictureBox&) = delete;

    // ---- surface and size ----------------------------------------------------------------
    gdi::HDC hDC() const { return dc_.get(); }
    PictureBoxImage Image() const { return PictureBoxImage{image_}; }
    float ScaleWidth() const { return float(width_); }
    float ScaleHeight() const { return float(height_); }
    float Width() const { return float(width_) * kTwipsPerPixel; }
    float Height() const { return float(height_) * kTwipsPerPixel; }
    void SetWidth(float twips);
    void SetHeight(float twips);
    // Both at once, in pixels.
    void Resize(int widthPixels, int heightPixels);

    // ---- drawing state -------------------------------------------------------------------
    gdi::OLE_COLOR BackColor() const { return backColor_; }
    // Clears the image to the new colour (and the background picture), as the toolkit does.
    void SetBackColor(gdi::OLE_COLOR color);
    gdi::OLE_COLOR ForeColor() const { return foreColor_; }
    void SetForeColor(gdi::OLE_COLOR color);
    gdi::OLE_COLOR FillColor() const { return fillColor_; }
    void SetFillColor(gdi::OLE_COLOR color);
    int FillStyle() const { return fillStyle_; }
    void SetFillStyle(int style);  // vbFSSolid or vbFSTransparent; anything else is ignored
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int width);  // limited to 1..32767, the toolkit's line widths
    // Lines and box outlines (Line); circles draw solid.
    int DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(int style);  // vbSolid or vbDot; anything else is ignored
    float CurrentX() const { return currentX_; }
    float CurrentY() const { return currentY_; }
    void SetCurrentX(float x) { currentX_ = x; }
    void SetCurrentY(float y) { currentY_ = y; }
    const StdFont& Font() const { return font_; }
    void SetFont(const StdFont& font);
    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool on) { autoRedraw_ = on; }
    // With AutoSize on the box takes its background picture's size in pixels whenever a
    // picture is set, and at once when it is switched on; an empty picture (or none) leaves the
    // size as it is. Switching it off keeps the size. (Not for a UserControl, whose size goes
    // through its own Resize.)
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    // The background picture: shown at the top-left at its own size whenever the image is
    // cleared. Setting it (or removing it with null) clears the image at once, after AutoSize
    // has fitted the box to it.
    const std::shared_ptr<const picture::Picture>& Picture() const { return picture_; }
    void SetPicture(std::shared_ptr<const picture::Picture> picture);

    // ---- methods -------------------------------------------------------------------------
    // Back colour, then the background picture; the current point goes to (0, 0).
    void Cls();
    // From (x1, y1) to (x2, y2) in `color` (ForeColor when absent) with a DrawWidth pen; the
    // end pixel is left out, as the platform's LineTo does. The box forms take both corners
    // in. The current point moves to (x2, y2).
    void Line(float x1, float y1, float x2, float y2, std::optional<gdi::OLE_COLOR> color = {},
              LineForm form = LineForm::Line);
    // The same from the current point.
    void Line(float x2, float y2, std::optional<gdi::OLE_COLOR> color = {},
              LineForm form = LineForm::Line);
    // An ellipse centred on (x, y) that reaches `radius` pixels along its longer axis; `aspect`
    // is height / width. Without angles a whole outline, filled by FillStyle and FillColor;
    // with them the arc counter-clockwise from `start` to `end` (radians, 0 at three o'clock),
    // a negative angle also drawing the radius to its end (not filled). The current point
    // moves to the centre.
    void Circle(float x, float y, float radius, std::optional<gdi::OLE_COLOR> color = {},
                std::optional<float> start = {}, std::optional<float> end = {},
                float aspect = 1.0f);
    // One point, a disc DrawWidth across when that is above 1. The current point moves there.
    void PSet(float x, float y, std::optional<gdi::OLE_COLOR> color = {});
    // The colour at (x, y); -1 outside the image.
    std::int32_t Point(float x, float y) const;
    // Draws the picture's area (x2, y2, width2, height2) stretched onto (x1, y1, width1,
    // height1), all in pixels; absent sizes and source origin take the whole picture at its
    // own size. A negative extent mirrors. The platform's pictures are bitmaps without
    // transparent parts, so every pixel of the area is drawn.
    void PaintPicture(const picture::Picture& picture, float x1, float y1,
                      std::optional<float> width1 = {}, std::optional<float> height1 = {},
                      std::optional<float> x2 = {}, std::optional<float> y2 = {},
                      std::optional<float> width2 = {}, std::optional<float> height2 = {});
    // In the box's Font: the widest line, and the lines' heights added up (CR, LF or CR LF
    // start a new line; the empty text is one line high).
    float TextWidth(std::string_view text) const;
    float TextHeight(std::string_view text) const;

    // Shows the image: hands it to the presenter, if one is set, and counts the call.
    void Refresh();
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // Hears every change of the image's pixels through the box's own methods (see above).
    using Invalidator = std::function<void()>;
    void SetInvalidator(Invalidator invalidator) { invalidator_ = std::move(invalidator); }
    int RefreshCount() const { return refreshCount_; }

    static constexpr float kTwipsPerPixel = 15.0f;

  protected:
    // The image as a window shows it, with whatever `drawOver` draws on a copy of it: rows top
    // to bottom, each pixel 0x00RRGGBB (opaque RGB). Empty when no copy can be made.
    std::vector<std::uint32_t> composeFrame(
        const std::function<void(gdi::HDC)>& drawOver = nullptr) const;

  private:
    void selectPen();
    int penStyle() const { return drawStyle_ == vbDot ? gdi::PS_DOT : gdi::PS_SOLID; }
    void selectBrush();
    void selectFont();
    void clearImage();
    void fitToPicture();
    // The image changed: asks, through the invalidator, for the window showing it to be
    // repainted.
    void askForRepaint() const {
        if (invalidator_) invalidator_();
    }
    gdi::COLORREF colorOf(gdi::OLE_COLOR color) const;

    gdi::OwnedDC dc_;
    gdi::HBITMAP image_ = 0;
    gdi::HGDIOBJ stockBitmap_ = 0;
    gdi::OwnedObject pen_, brush_, hfont_;
    int width_ = 1, height_ = 1;

    gdi::OLE_COLOR backColor_ = 0x8000000F;  // button face
    gdi::OLE_COLOR foreColor_ = 0x80000012;  // button text
    gdi::OLE_COLOR fillColor_ = 0;
    int fillStyle_ = vbFSTransparent;
    int drawWidth_ = 1;
    int drawStyle_ = vbSolid;
    float currentX_ = 0, currentY_ = 0;
    StdFont font_;
    bool autoRedraw_ = true;
    bool autoSize_ = false;
    std::shared_ptr<const picture::Picture> picture_;
    Presenter presenter_;
    Invalidator invalidator_;
    int refreshCount_ = 0;
};

}  // namespace zx::host
