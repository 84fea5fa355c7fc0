// The text panel's widgets inside nfPanelText and the window's three colour pickers: the
// caption, the font and size lists, the style boxes, the nine alignment samples, and the caption
// and shadow swatches beside their pickers.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <string>
#include <vector>

#include "button/controls/nimbi_click.h"
#include "controls/color_picker/nimbi_color_picker.h"
#include "designer/window/canvas_widget.h"
#include "designer/window/form1.h"
#include "designer/window/list_width.h"
#include "designer/window/panel_binding.h"
#include "drawing/color_helpers.h"
#include "drawing/font_list.h"
#include "platform/host/property_bag.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {

namespace {

struct Place {
    int left, top, width, height;
    QRect rect() const { return QRect(left, top, width, height); }
};

// Design places inside nfPanelText (pixels; the panel is 263 x 187 and its caption band takes
// the top 20). The caption and shadow swatches stand just left of their pickers, which the
// layout puts 233 pixels right of the panel's edge, 28 and 58 below its top.
constexpr Place kLblCaption{8, 30, 48, 17}, kTxtCaption{58, 28, 134, 20},
    kPicCaptionColor{197, 28, 33, 20};
constexpr Place kLblFont{8, 60, 48, 17}, kCboFonts{58, 57, 134, 22},
    kPicShadowColor{197, 58, 33, 20};
constexpr Place kLblSize{8, 90, 48, 17}, kCboFontSize{58, 87, 58, 22}, kChkBold{124, 89, 60, 19},
    kChkItalic{186, 89, 70, 19};
constexpr Place kLblAlign{8, 139, 66, 17};
constexpr int kAlignLeft = 76, kAlignTop = 115, kAlignWidth = 24, kAlignHeight = 21, kAlignStep = 2;
constexpr Place kChkAutoAlign{162, 121, 94, 19}, kChkShadow{162, 147, 94, 19};

// Where each alignment sample stands in the three-by-three grid (column, row), by the caption
// alignment it hands on.
constexpr std::array<std::array<int, 2>, 9> kAlignGrid{
    {{1, 1}, {1, 0}, {1, 2}, {0, 1}, {0, 0}, {0, 2}, {2, 1}, {2, 0}, {2, 2}}};

// The fonts the list offers, sorted as the list shows them, each once.
class FontItems : public drawing::ItemList {
  public:
    gdi::HWND hWnd() const override { return 0; }
    void AddItem(const std::string& item) override { items.push_back(item); }
    std::vector<std::string> items;
};

std::vector<std::string> SortedFontFamilies() {
    FontItems fonts;
    drawing::ListTrueTypeFonts(fonts);
    std::vector<std::string>& items = fonts.items;
    std::sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        const QString qa = QString::fromStdString(a), qb = QString::fromStdString(b);
        const int order = qa.compare(qb, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

// A picker's stored settings: its panel caption, its colour, picker theme 6.
host::PropertyBag PickerStore(const char* caption, std::int32_t colour) {
    const controls::NimbiColorPicker::Fields d;
    host::PropertyBag bag;
    bag.WriteLong("ColorValue", colour, d.ColorValue);
    bag.WriteString("Caption", caption, d.Caption);
    bag.WriteLong("CPTheme", 6, d.CPTheme);
    return bag;
}

void PaintSwatch(QWidget* swatch, std::int32_t colour) {
    const std::uint32_t rgb = drawing::TranslateOleColor(gdi::OLE_COLOR(colour));
    QPalette look = swatch->palette();
    look.setColor(QPalette::Window,
                  QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)));
    swatch->setPalette(look);
}

}  // namespace

qt::ControlWidget* Form1::addPicker(const char* name) {
    struct Look {
        const char* name;
        const char* caption;
        const char* tooltip;
        std::int32_t colour;
        QRect place;  // the strip's picker keeps its design place; the layout places the others
    };
    static const Look looks[] = {
        {"ncpBackColor", "Background Color", "Change Background Color", 0xFFFFFF,
         QRect(232, 82, 21, 20)},
        {"ncpShadowColor", "Shadow Color", "Change Text Shadow Color", 0x808080,
         QRect(0, 0, 21, 20)},
        {"ncpCaptionColor", "Caption Color", "Change Text Color", 0xFFFFFF, QRect(0, 0, 21, 20)},
    };
    const Look* look = std::find_if(std::begin(looks), std::end(looks),
                                    [&](const Look& l) { return std::string(l.name) == name; });
    auto* widget = new qt::ControlWidget(this, name);
    widget->Create<controls::NimbiColorPicker>();
    host::PropertyBag store = PickerStore(look->caption, look->colour);
    widget->Start(&store);
    widget->GetControl()->Extender().SetToolTipText(look->tooltip);
    widget->setGeometry(look->place);
    widget->Site().SetBoundsPixels(look->place.x(), look->place.y(), look->place.width(),
                                   look->place.height());
    named_[name] = widget;
    return widget;
}

void Form1::buildText() {
    QWidget* panel = Control("nfPanelText");
    auto label = [&](const char* name, const char* text, const Place& p) {
        auto* l = new QLabel(text, panel);
        l->setGeometry(p.rect());
        named_[name] = l;
    };
    auto check = [&](const char* name, const char* text, const Place& p, CheckBox& model) {
        auto* box = new QCheckBox(text, panel);
        box->setGeometry(p.rect());
        named_[name] = box;
        binding_->Bind(box, model);
    };
    auto combo = [&](const char* name, const Place& p, ComboBox& model) {
        auto* box = new QComboBox(panel);
        box->setEditable(true);
        box->setGeometry(p.rect());
        named_[name] = box;
        binding_->Bind(box, model);
    };
    auto swatch = [&](const char* name, const Place& p, Panels::Swatch& model) {
        auto* w = new QWidget(panel);
        w->setAutoFillBackground(true);
        w->setGeometry(p.rect());
        named_[name] = w;
        PaintSwatch(w, model.BackColor);
        model.Shown = [w, &model] { PaintSwatch(w, model.BackColor); };
    };

    label("lblCaption", "Caption", kLblCaption);
    auto* caption = new QLineEdit(panel);
    caption->setGeometry(kTxtCaption.rect());
    named_["txtCaption"] = caption;
    binding_->Bind(caption, panels_.txtCaption);
    swatch("picCaptionColor", kPicCaptionColor, panels_.picCaptionColor);

    label("lblFont", "Font", kLblFont);
    panels_.cboFonts.List = SortedFontFamilies();
    combo("cboFonts", kCboFonts, panels_.cboFonts);
    // Family names often differ only at their ends ("DejaVu Sans Condensed", "DejaVu Serif
    // Condensed"): the open list shows them whole.
    WidenListToEntries(static_cast<QComboBox*>(Control("cboFonts")));
    swatch("picShadowColor", kPicShadowColor, panels_.picShadowColor);

    label("lblSize", "Size", kLblSize);
    combo("cboFontSize", kCboFontSize, panels_.cboFontSize);
    // A size is what is typed: completing "3" to "32" from the list would apply a size nobody
    // asked for.
    static_cast<QComboBox*>(Control("cboFontSize"))->setCompleter(nullptr);
    check("chkBold", "Bold", kChkBold, panels_.chkBold);
    check("chkItalic", "Italic", kChkItalic, panels_.chkItalic);

    label("lblAlign", "Alignment", kLblAlign);
    for (int i = 0; i < 9; ++i) {
        const auto [column, row] = kAlignGrid[std::size_t(i)];
        qt::PlaceWidget(
            addControl(panel, "cmdAlign", Kind::PushButton, i),
            QRect(kAlignLeft + column * (kAlignWidth + kAlignStep),
                  kAlignTop + row * (kAlignHeight + kAlignStep), kAlignWidth, kAlignHeight));
    }
    check("chkAutoAlign", "Auto Align", kChkAutoAlign, panels_.chkAutoAlign);
    check("chkShadow", "Shadow", kChkShadow, panels_.chkShadow);
}

void Form1::attachText() {
    Document::TextControls c;
    for (int i = 0; i < 9; ++i) {
        auto* sample =
            static_cast<qt::ControlWidget*>(Control("cmdAlign(" + std::to_string(i) + ")"));
        c.cmdAlign[std::size_t(i)] = static_cast<button::NimbiClick*>(sample->GetControl());
    }
    auto picker = [&](const char* name) {
        auto* w = static_cast<qt::ControlWidget*>(Control(name));
        return static_cast<controls::NimbiColorPicker*>(w->GetControl());
    };
    c.ncpCaptionColor = picker("ncpCaptionColor");
    c.ncpShadowColor = picker("ncpShadowColor");
    c.ncpBackColor = picker("ncpBackColor");
    document_->AttachTextControls(c);

    // Clicking the canvas takes the focus, as a picture box does, so an open picker folds up.
    canvas_->setFocusPolicy(Qt::ClickFocus);
    // A picker hears the focus leave it as a whole: moving between its own parts is no loss.
    textFocus_ = std::make_unique<QObject>();
    connect(qApp, &QApplication::focusChanged, textFocus_.get(),
            [this](QWidget* was, QWidget* now) {
                if (!document_ || !was || !now) return;  // a window switch is no loss of focus here
                for (const char* name : {"ncpCaptionColor", "ncpShadowColor", "ncpBackColor"}) {
                    QWidget* w = Control(name);
                    const bool left = w == was || w->isAncestorOf(was);
                    const bool stays = w == now || w->isAncestorOf(now);
                    if (left && !stays)
                        document_->ncpLostFocus(*static_cast<controls::NimbiColorPicker*>(
                            static_cast<qt::ControlWidget*>(w)->GetControl()));
                }
            });
}

void Form1::placePicker(const char* name, double left, double top) {
    auto* w = static_cast<qt::ControlWidget*>(Control(name));
    const QRect r(RoundHalfEven(left), RoundHalfEven(top), w->width(), w->height());
    w->setGeometry(r);
    w->Site().SetBoundsPixels(r.x(), r.y(), r.width(), r.height());
}

}  // namespace zx::designer
