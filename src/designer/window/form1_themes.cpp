// The "Button Themes" panel in the window: the theme set list, the strip picThemes with its 20
// theme buttons and the slider nsvThemes; and the first web button as the window designs it.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "button/controls/nimbi_click.h"
#include "button/controls/vur_uzirur.h"
#include "controls/slider/nimbi_scroller_v.h"
#include "designer/layout/main_layout.h"
#include "designer/themes/designed_button.h"
#include "designer/themes/theme_strip.h"
#include "designer/window/form1.h"
#include "designer/window/panel_binding.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {

namespace {

constexpr int kThemeButtonLeft = 8, kThemeButtonWidth = 100, kThemeButtonHeight = 40;

// The theme set list takes no typed key, Backspace included; Delete still deletes, and what is
// left names no set.
class DropTypedKeys : public QObject {
  public:
    explicit DropTypedKeys(QObject* parent) : QObject(parent) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) return false;
        std::int16_t ascii = 0;
        if (key->key() == Qt::Key_Backspace)
            ascii = 8;
        else if (!key->text().isEmpty())
            ascii = std::int16_t(key->text().at(0).unicode() & 0x7FFF);
        if (ascii == 0) return false;  // arrows and the like move the caret or open the list
        ThemeStrip::cboThemes_KeyPress(ascii);
        return ascii == 0;
    }
};

QRect Pixels(const LayoutRect& r) {
    return QRect(RoundHalfEven(r.left), RoundHalfEven(r.top), RoundHalfEven(r.width),
                 RoundHalfEven(r.height));
}

}  // namespace

void Form1::loadDesignedButton() {
    auto* first = static_cast<qt::ControlWidget*>(Control("WB(0)"));
    static_cast<button::VurUzirur*>(first->GetControl())->LoadButtonSettings({}, kDesignedButton);
}

void Form1::buildThemes() {
    QWidget* panel = Control("nfPanelTheme");
    auto* list = new QComboBox(panel);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    qt::PlaceWidget(list, QRect(8, 30, 135, 22));
    named_["cboThemes"] = list;
    list->lineEdit()->installEventFilter(new DropTypedKeys(list));

    picThemes_ = new QWidget(panel);
    named_["picThemes"] = picThemes_;

    ThemeStripControls c;
    for (int i = 0; i <= kThemeButtons; ++i) {
        qt::ControlWidget* widget = addControl(picThemes_, "ncTB", Kind::PushButton, i);
        auto& theme = *static_cast<button::NimbiClick*>(widget->GetControl());
        theme.SetCaption("");
        theme.SetButtonShape(1);
        theme.SetEnableEffects(false);
        qt::PlaceWidget(widget,
                        QRect(kThemeButtonLeft, (i > 0 ? i - 1 : 0) * (kThemeButtonHeight + 5) + 5,
                              kThemeButtonWidth, kThemeButtonHeight));
        theme.Extender().SetVisible(false);
        c.ncTB[std::size_t(i)] = &theme;
    }
    // Above the theme buttons, which scroll beneath it.
    qt::ControlWidget* slider = addControl(picThemes_, "nsvThemes", Kind::Slider);
    c.nsvThemes = static_cast<controls::NimbiScrollerV*>(slider->GetControl());
    c.innerHeight = [this] { return picThemes_->height(); };

    themeStrip_ = std::make_unique<ThemeStrip>(*document_, c);
    themeStrip_->onStripChanged = [this] { picThemes_->update(); };
    themeStrip_->ListThemes();
    // The list's items first, then its text; a pick from the list loads that set.
    binding_->Bind(list, themeStrip_->cboThemes);
    {
        // The list opens at the set it names.
        const QSignalBlocker blocker(list);
        const int named = list->findText(QString::fromStdString(themeStrip_->cboThemes.Text()));
        if (named >= 0) list->setCurrentIndex(named);
    }
    themeStrip_->LoadThemeFile();
}

void Form1::layOutThemes(const MainLayout& layout) {
    if (!picThemes_) return;
    qt::PlaceWidget(picThemes_, Pixels(layout.picThemes));
    qt::PlaceWidget(Control("nsvThemes"), Pixels(layout.nsvThemes));
    themeStrip_->FitSlider();
}

}  // namespace zx::designer
