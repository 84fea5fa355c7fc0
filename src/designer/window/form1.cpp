/*
 * Builds the main window's widgets bottom of the stack first and registers each one by name in
 * named_, so later steps and LayOut can find them by name. The constructor runs in a fixed order:
 * frames, strip, panels and text, then the chrome buttons, the canvas, the pickers and busy
 * banner, the scroll arrows and web buttons, and only then the Document. After that come the click
 * handlers and bindings, a first LayOut and the first undo snapshot. Every later lookup through
 * Control, click or ControlOf needs its name to be registered already. LayOut and resizeEvent need
 * document_ to exist.
 */
#include "designer/window/form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <vector>

#include "button/controls/nimbi_click.h"
#include "button/controls/vur_uzirur.h"
#include "controls/frame/nimbi_frame.h"
#include "controls/slider/nimbi_scroller_v.h"
#include "designer/layout/main_layout.h"
#include "designer/themes/theme_strip.h"
#include "designer/window/canvas_widget.h"
#include "designer/window/click_looks.h"
#include "designer/window/frame_looks.h"
#include "designer/window/panel_binding.h"
#include "drawing/no_context_menu.h"
#include "platform/host/property_bag.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {

namespace {

// Rounds each of the four fields on its own, so the right edge is round(left) + round(width)
// rather than the rounding of left + width.
QRect Pixels(const LayoutRect& r) {
    return QRect(RoundHalfEven(r.left), RoundHalfEven(r.top), RoundHalfEven(r.width),
                 RoundHalfEven(r.height));
}

// Gives the key used by named_, ClickStore and ClickToolTip: ("cmdShape", 3) gives "cmdShape(3)",
// and no index leaves the name unchanged.
std::string Named(const std::string& name, std::optional<int> index) {
    return index ? name + "(" + std::to_string(*index) + ")" : name;
}

// An unchecked static_cast: the caller must know which control the widget hosts, and the widget
// must not be null.
template <typename T>
T& ControlOf(qt::ControlWidget* widget) {
    return *static_cast<T*>(widget->GetControl());
}

}  // namespace

// The web buttons as child widgets of the canvas.
class Form1::Slots : public ButtonSlots {
  public:
    // WB(0) is made at a fixed place, so widgets_ is never empty afterwards and CreateNext can
    // copy its geometry. The index of each widget in widgets_ matches the index in its name.
    explicit Slots(Form1& form) : form_(form) {
        qt::ControlWidget* first = form_.addControl(form_.canvas_, "WB", Kind::WebButton, 0);
        qt::PlaceWidget(first, QRect(6, 4, 100, 40));
        widgets_.push_back(first);
    }
    int Loaded() const override { return int(widgets_.size()); }
    // at() throws std::out_of_range for an index outside 0..Loaded()-1.
    button::VurUzirur& At(int index) override {
        return ControlOf<button::VurUzirur>(widgets_.at(std::size_t(index)));
    }
    // The new index is the current count, so the buttons are named WB(1), WB(2)... in creation
    // order. Each starts hidden.
    button::VurUzirur& CreateNext() override {
        const int index = Loaded();
        qt::ControlWidget* widget = form_.addControl(form_.canvas_, "WB", Kind::WebButton, index);
        qt::PlaceWidget(widget, widgets_[0]->geometry());
        button::VurUzirur& b = ControlOf<button::VurUzirur>(widget);
        b.Extender().SetVisible(false);
        // Below the scroll arrows, which were made before it.
        widget->lower();
        widgets_.push_back(widget);
        return b;
    }

  private:
    Form1& form_;
    std::vector<qt::ControlWidget*> widgets_;
};

// A parent that is itself a ControlWidget gets the host-aware constructor. Any kind other than
// Frame, PushButton or Slider gets a VurUzirur.
qt::ControlWidget* Form1::addControl(QWidget* parent, const std::string& name, Kind kind,
                                     std::optional<int> index, host::PropertyBag* store) {
    auto* hostWidget = dynamic_cast<qt::ControlWidget*>(parent);
    qt::ControlWidget* widget = hostWidget ? new qt::ControlWidget(hostWidget, name, index)
                                           : new qt::ControlWidget(parent, name, index);
    if (kind == Kind::Frame)
        widget->Create<controls::NimbiFrame>();
    else if (kind == Kind::PushButton)
        widget->Create<button::NimbiClick>();
    else if (kind == Kind::Slider)
        widget->Create<controls::NimbiScrollerV>();
    else
        widget->Create<button::VurUzirur>();
    // The push buttons load their looks from the store, as a saved form's would.
    host::PropertyBag clickStore;
    // A store passed by the caller wins. Otherwise a push button gets its stored look by its
    // indexed name. clickStore is a local, so the pointer is only valid until Start returns.
    if (kind == Kind::PushButton && !store) {
        clickStore = ClickStore(Named(name, index));
        store = &clickStore;
    }
    widget->Start(store);
    // An empty tip leaves the button's tool tip alone, so tips that the document sets are not
    // cleared.
    if (kind == Kind::PushButton)
        if (const std::string tip = ClickToolTip(Named(name, index)); !tip.empty())
            widget->GetControl()->Extender().SetToolTipText(tip);
    // Registering a name twice replaces the earlier entry, and the older widget can no longer be
    // found by name.
    named_[Named(name, index)] = widget;
    return widget;
}

// Casts without checks: box must name a QLineEdit and slider a slider ControlWidget, both
// registered by buildStrip before this runs.
void Form1::bindNumberBox(const std::string& box, const std::string& slider, TextBox& model,
                          NumberSlider& sliderModel) {
    drawing::InstallNoContextMenu(binding_->Bind(static_cast<QLineEdit*>(Control(box)), model));
    binding_->Bind(
        ControlOf<controls::NimbiScrollerV>(static_cast<qt::ControlWidget*>(Control(slider))),
        sliderModel);
}

// Null for an unknown name; several callers in this file pass the result on without a check.
QWidget* Form1::Control(const std::string& name) const {
    const auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second;
}

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), binding_(std::make_unique<PanelBinding>()) {
    setWindowTitle("Untitled.zxp");
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(look);
    QFont font("Arial");
    font.setPointSizeF(9.75);
    setFont(font);

    // Bottom of the stack first: every widget made later lies above those made before it.
    // The frames load their stored looks from the property store, as a saved form's would.
    host::PropertyBag backStore = BackFrameStore();
    addControl(this, "nfBack", Kind::Frame, std::nullopt, &backStore);
    buildStrip();
    buildPanels();
    buildText();
    buildIconTextureLink();

    for (const char* name : {"ncTopBar", "cmdExit", "cmdMin", "cmdRemove", "cmdAdd", "cmdMax",
                             "ncToolBar", "cmdNew", "cmdSave", "cmdSaveAs", "cmdOpen", "cmdPreview",
                             "cmdExport", "cmdHTML", "cmdHelp", "cmdAbout"})
        addControl(this, name, Kind::PushButton);
    // These two keep fixed places; LayOut does not move them.
    qt::PlaceWidget(Control("cmdAdd"), QRect(12, 78, 30, 26));
    qt::PlaceWidget(Control("cmdRemove"), QRect(44, 78, 30, 26));

    // CanvasWidget is not a ControlWidget, so it is registered by hand under "picBack" for LayOut
    // to place. Made after the tool bar buttons, it lies above them.
    canvas_ = new CanvasWidget(this);
    named_["picBack"] = canvas_;
    for (const char* name : {"cmdUndo", "cmdRedo"})
        addControl(this, name, Kind::PushButton);
    qt::PlaceWidget(Control("cmdUndo"), QRect(557, 78, 30, 26));
    qt::PlaceWidget(Control("cmdRedo"), QRect(589, 78, 30, 26));

    // The colour pickers and the busy banner above everything.
    addPicker("ncpBackColor");
    addPicker("ncpShadowColor");
    host::PropertyBag busyStore = BusyFrameStore();
    qt::PlaceWidget(addControl(this, "nfBusy", Kind::Frame, std::nullopt, &busyStore),
                    QRect(264, 196, 303, 105));
    // The banner starts hidden. ncpCaptionColor is added after it so that it lies above the
    // banner.
    static_cast<qt::ControlWidget*>(Control("nfBusy"))->GetControl()->Extender().SetVisible(false);
    addPicker("ncpCaptionColor");

    // The canvas: the scroll arrows, then the web buttons beneath them.
    CanvasControls c;
    c.picBack = &canvas_->Picture();
    struct Arrow {
        const char* name;
        int width, height, direction;
        button::NimbiClick** slot;
    };
    // The arrows start hidden. Their pointers go into c, the control set the Document is built
    // from.
    for (const Arrow& a :
         {Arrow{"cmdLeft", 17, 53, 3, &c.cmdLeft}, Arrow{"cmdRight", 17, 53, 2, &c.cmdRight},
          Arrow{"cmdTop", 61, 19, 1, &c.cmdTop}, Arrow{"cmdBottom", 61, 19, 0, &c.cmdBottom}}) {
        qt::ControlWidget* w = addControl(canvas_, a.name, Kind::PushButton);
        qt::PlaceWidget(w, QRect(0, 0, a.width, a.height));
        auto& arrow = ControlOf<button::NimbiClick>(w);
        arrow.Extender().SetVisible(false);
        *a.slot = &arrow;
    }
    slots_ = std::make_unique<Slots>(*this);
    loadDesignedButton();
    // Only for names already registered as push buttons. cmdShiftLeft and cmdShiftRight come from
    // buildStrip, and cmdShape(0..7) from buildPanels.
    auto click = [&](const char* name) -> button::NimbiClick* {
        return &ControlOf<button::NimbiClick>(static_cast<qt::ControlWidget*>(Control(name)));
    };
    c.cmdShiftLeft = click("cmdShiftLeft");
    c.cmdShiftRight = click("cmdShiftRight");
    for (int i = 0; i < 8; ++i)
        c.cmdShape[std::size_t(i)] = click(Named("cmdShape", i).c_str());

    // Needs the slots, the arrows and the shape samples above. attachText, buildThemes and the
    // handlers below all use document_.
    document_ = std::make_unique<Document>(*slots_, c, panels_);
    attachText();
    buildThemes();
    canvas_->onClick = [this] { document_->picBack_Click(); };
    struct Handler {
        const char* name;
        void (Document::*run)();
    };
    // Each handler calls through document_ at click time, so a click only reaches the document
    // while it lives. The destructor resets it before the bindings.
    for (const Handler& h : {Handler{"cmdAdd", &Document::cmdAdd_Click},
                             Handler{"cmdRemove", &Document::cmdRemove_Click},
                             Handler{"cmdShiftLeft", &Document::cmdShiftLeft_Click},
                             Handler{"cmdShiftRight", &Document::cmdShiftRight_Click},
                             Handler{"cmdHorizontal", &Document::cmdHorizontal_Click},
                             Handler{"cmdVertical", &Document::cmdVertical_Click},
                             Handler{"cmdUndo", &Document::cmdUndo_Click},
                             Handler{"cmdRedo", &Document::cmdRedo_Click}}) {
        click(h.name)->Events().Subscribe(
            "Click", [this, run = h.run](const host::EventArgs&) { (document_.get()->*run)(); });
    }
    click("cmdExit")->Events().Subscribe("Click",
                                         [this](const host::EventArgs&) { cmdExit_Click(); });
    click("cmdMin")->Events().Subscribe("Click",
                                        [this](const host::EventArgs&) { showMinimized(); });
    buildExport();
    buildAbout();
    buildHtml();

    bindNumberBox("txtGap", "nsvGap", panels_.txtGap, panels_.nsvGap);
    bindNumberBox("txtWidth", "nsvWidth", panels_.txtWidth, panels_.nsvWidth);
    bindNumberBox("txtHeight", "nsvHeight", panels_.txtHeight, panels_.nsvHeight);

    wireIconTextureLink();
    buildProject();

    resize(790, 585);
    // LayOut runs after buildChrome and after the size is set, so the chrome buttons it places by
    // name exist by then.
    buildChrome();
    LayOut();
    // The state start-up leaves: the first snapshot, and nothing unsaved yet.
    document_->PushUndo();
    document_->State().ProjectSaved = true;
}

// The HTML window and the event filter go before the document, and the binding after it. Child
// widgets owned by Qt parents are deleted later by ~QWidget, after every member.
Form1::~Form1() {
    htmlWindow_.reset();
    delete projectEvents_;
    projectEvents_ = nullptr;
    // The document holds the controls' events and the scroll timer: it goes first.
    document_.reset();
    binding_.reset();
}

// The strip's widgets are children of nfBack, so their fixed coordinates are relative to the frame
// and move with it.
void Form1::buildStrip() {
    QWidget* back = Control("nfBack");
    struct Place {
        const char* name;
        int left, top, width, height;
    };
    for (const Place& p :
         {Place{"cmdShiftLeft", 80, 79, 25, 25}, Place{"cmdShiftRight", 106, 79, 25, 25},
          Place{"cmdHorizontal", 140, 79, 38, 25}, Place{"cmdVertical", 180, 79, 38, 25}}) {
        qt::PlaceWidget(addControl(back, p.name, Kind::PushButton),
                        QRect(p.left, p.top, p.width, p.height));
    }
    struct Number {
        const char* label;
        const char* text;
        const char* box;
        const char* slider;
        int labelLeft, labelWidth, boxLeft, sliderLeft;
    };
    // The labels and line edits are plain Qt widgets, so they are registered by hand.
    // bindNumberBox later finds the boxes by these names.
    for (const Number& n :
         {Number{"lblGap", "Gap", "txtGap", "nsvGap", 266, 29, 296, 332},
          Number{"lblWidth", "Width", "txtWidth", "nsvWidth", 354, 37, 392, 430},
          Number{"lblHeight", "Height", "txtHeight", "nsvHeight", 452, 43, 496, 532}}) {
        auto* label = new QLabel(n.text, back);
        qt::PlaceWidget(label, QRect(n.labelLeft, 84, n.labelWidth, 19));
        named_[n.label] = label;
        auto* box = new QLineEdit(back);
        qt::PlaceWidget(box, QRect(n.boxLeft, 82, 35, 19));
        named_[n.box] = box;
        qt::PlaceWidget(addControl(back, n.slider, Kind::Slider), QRect(n.sliderLeft, 78, 15, 25));
    }
}

void Form1::buildPanels() {
    struct Panel {
        const char* name;
        const char* caption;
    };
    // Bottom of their stack first.
    for (const Panel& p :
         {Panel{"nfPanelText", "Text Settings"}, Panel{"nfPanelTheme", "Button Themes"},
          Panel{"nfPanelIcon", "Icon Settings"}, Panel{"nfPanelStyle", "Styles"},
          Panel{"nfPanelTexture", "Texture Settings"}, Panel{"nfPanelExport", "Export Settings"},
          Panel{"nfPanelLink", "Link Settings"}}) {
        host::PropertyBag store = PanelFrameStore(p.caption);
        addControl(this, p.name, Kind::Frame, std::nullopt, &store);
    }
    // The style samples sit in picStyles_ inside nfPanelStyle. Each sample is sized from
    // kShapeSampleSizes at 0,0, and LayOut moves it to its place later.
    picStyles_ = new QWidget(Control("nfPanelStyle"));
    named_["picStyles"] = picStyles_;
    for (int i = 0; i < 8; ++i) {
        qt::ControlWidget* sample = addControl(picStyles_, "cmdShape", Kind::PushButton, i);
        qt::PlaceWidget(sample, QRect(0, 0, int(kShapeSampleSizes[std::size_t(i)].width),
                                      int(kShapeSampleSizes[std::size_t(i)].height)));
    }
}

void Form1::LayOut() {
    // A minimised window, or no layout from LayOutMainWindow, leaves every widget where it was.
    if (isMinimized()) return;
    const auto layout = LayOutMainWindow(width(), height(), document_->State().IsMaximised);
    if (!layout) return;
    const MainLayout& l = *layout;
    // The references point into l, which lives until the function returns.
    struct Place {
        const char* name;
        const LayoutRect& rect;
    };
    for (const Place& p :
         {Place{"ncTopBar", l.ncTopBar}, Place{"ncToolBar", l.ncToolBar}, Place{"nfBack", l.nfBack},
          Place{"picBack", l.picBack}, Place{"nfPanelText", l.nfPanelText},
          Place{"nfPanelIcon", l.nfPanelIcon}, Place{"nfPanelLink", l.nfPanelLink},
          Place{"nfPanelExport", l.nfPanelExport}, Place{"nfPanelTexture", l.nfPanelTexture},
          Place{"nfPanelTheme", l.nfPanelTheme}, Place{"nfPanelStyle", l.nfPanelStyle},
          Place{"picStyles", l.picStyles}, Place{"cmdMin", l.cmdMin}, Place{"cmdMax", l.cmdMax},
          Place{"cmdExit", l.cmdExit}})
        qt::PlaceWidget(Control(p.name), Pixels(p.rect));
    for (int i = 0; i < 8; ++i)
        qt::PlaceWidget(Control(Named("cmdShape", i)), Pixels(l.cmdShape[std::size_t(i)]));
    // The order matches the indexes of l.toolBar, not the creation order: index 1 is cmdOpen,
    // while cmdSave was made before it.
    const char* toolBar[] = {"cmdNew",    "cmdOpen", "cmdSave", "cmdSaveAs", "cmdPreview",
                             "cmdExport", "cmdHTML", "cmdHelp", "cmdAbout"};
    for (int i = 0; i < 9; ++i)
        qt::PlaceWidget(Control(toolBar[i]), Pixels(l.toolBar[std::size_t(i)]));
    placePicker("ncpCaptionColor", l.ncpCaptionColor.left, l.ncpCaptionColor.top);
    placePicker("ncpShadowColor", l.ncpShadowColor.left, l.ncpShadowColor.top);
    layOutThemes(l);
    // These run after every widget has been placed, so the document works with the canvas's new
    // size.
    document_->ArrangeButtons();
    document_->UpdateScrollArrows();
    document_->DrawSelectionFrame();
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // During construction document_ is still null, so a resize before it exists does not lay out.
    if (document_) LayOut();
}

}  // namespace zx::designer
