/*
 * Builds and runs the help window. ColumnStore supplies the settings for the navigation column's
 * frame. The constructor starts that frame and adds kPages NimbiClick buttons, each of whose Click
 * events calls Navigate with its own index; it then adds the browser, lays everything out and
 * shows the first page. Both Navigate and the constructor go through showFile, which records the
 * path and then loads either the file or a notice naming it. Resize and window-state events re-run
 * layOut, and activation sets the icons again and hands the browser the focus.
 */
#include "designer/window/help_window.h"

#include <QEvent>
#include <QResizeEvent>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "button/controls/nimbi_click.h"
#include "controls/frame/nimbi_frame.h"
#include "designer/window/click_looks.h"
#include "designer/window/frame_looks.h"
#include "designer/window/window_icons.h"
#include "platform/host/property_bag.h"
#include "platform/kernel/environment.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {

// These are bare file names; the constructor and Navigate join each one to the program folder's
// Help folder.
const std::array<const char*, HelpWindow::kPages> HelpWindow::kPageFiles = {
    "introduction.html", "quickstart.html",      "buttonsettings.html", "textsettings.html",
    "iconsettings.html", "texturesettings.html", "linksettings.html",   "exportsettings.html",
    "htmlexport.html",   "license.html"};

namespace {

const auto Put = &PutStored;

// The navigation column: a blue gradient without a caption or a border line.
host::PropertyBag ColumnStore() {
    host::PropertyBag bag;
    host::StdFont font;
    font.Name = "Arial";
    font.Size = 8.25f;
    font.Bold = true;
    host::StdFont body;
    body.Name = "Calibri";
    body.Size = 8.25f;
    // Written key by key rather than from the shared frame looks: the gradient type and colours,
    // ForeColor and the hidden caption and border all differ from them.
    Put(bag, "FrameStyle", std::int32_t(15));
    Put(bag, "BackColor", std::int32_t(0xFFFFFF));
    Put(bag, "ForeColor", std::int32_t(0));
    Put(bag, "Font", font);
    Put(bag, "Caption", std::string("Help"));
    Put(bag, "CaptionShow", false);
    Put(bag, "CaptionStyle", std::int32_t(9));
    Put(bag, "BorderStyle", std::int32_t(1));
    Put(bag, "BorderShow", false);
    Put(bag, "UseCustomColor", true);
    Put(bag, "RoundSize", 5.0f);
    Put(bag, "GradientFill", true);
    Put(bag, "GradientType", std::int32_t(3));
    Put(bag, "GradientColor1", std::int32_t(0xFF6D0D));
    Put(bag, "GradientColor2", std::int32_t(0xC90330));
    Put(bag, "GradientColor3", std::int32_t(0xFF0000));
    Put(bag, "GradientColor4", std::int32_t(0xC90330));
    Put(bag, "BorderColor1", std::int32_t(0xF9EFD9));
    Put(bag, "BorderColor2", std::int32_t(0xFDEFE4));
    Put(bag, "CaptionColor", std::int32_t(0x404040));
    Put(bag, "CaptionShadowColor", std::int32_t(0xFFFFFF));
    Put(bag, "UserDrag", true);
    Put(bag, "BodyTextColor", std::int32_t(0xFFFFFF));
    Put(bag, "BodyTextShadowColor", std::int32_t(0x808080));
    Put(bag, "BodyTextFont", body);
    Put(bag, "BarStyle", std::int32_t(5));
    Put(bag, "TextureStyle", std::int32_t(9));
    Put(bag, "TextureAlpha", std::int16_t(15));
    Put(bag, "Effects", std::int32_t(2));
    Put(bag, "EffectsOn", false);
    Put(bag, "MousePointer", std::int16_t(0));
    return bag;
}

}  // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
    // Closing the window deletes it, so a pointer kept to it must not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Help");
    resize(775, 558);

    back_ = new qt::ControlWidget(this, "nfBack");
    back_->Create<controls::NimbiFrame>();
    host::PropertyBag column = ColumnStore();
    back_->Start(&column);
    for (int i = 0; i < kPages; ++i) {
        auto* button = new qt::ControlWidget(back_, "cmdNavButton", i);
        button->Create<button::NimbiClick>();
        host::PropertyBag store = HelpButtonStore(i);
        button->Start(&store);
        // Buttons stand 48 pixels apart and are 45 high, leaving a 3-pixel gap; the tenth button
        // (i = 9) spans y 448 to 493, inside the initial 558-pixel height.
        qt::PlaceWidget(button, QRect(8, 16 + 48 * i, 140, 45));
        // i is captured by value, so each button keeps its own page index after the loop ends.
        static_cast<button::NimbiClick*>(button->GetControl())
            ->Events()
            .Subscribe("Click", [this, i](const host::EventArgs&) { Navigate(i); });
        buttons_[std::size_t(i)] = button;
    }
    web_ = new QTextBrowser(this);
    // Links to external sources open through the desktop's handler rather than inside this
    // browser.
    web_->setOpenExternalLinks(true);
    layOut();
    SetWindowIcons(this, "AAA", true);
    showFile((kernel::ProgramFolder() / "Help" / kPageFiles[0]).string());
}

HelpWindow::~HelpWindow() = default;

QWidget* HelpWindow::NavigationButton(int index) const {
    // Any index outside 0..kPages-1 gets nullptr rather than an out-of-range read.
    return index >= 0 && index < kPages ? buttons_[std::size_t(index)] : nullptr;
}

QWidget* HelpWindow::Column() const {
    return back_;
}

void HelpWindow::Navigate(int index) {
    if (index < 0 || index >= kPages) return;
    showFile((kernel::ProgramFolder() / "Help" / kPageFiles[std::size_t(index)]).string());
    web_->setFocus();
}

void HelpWindow::showFile(const std::string& path) {
    // The path is recorded before the check, so CurrentPage also names a file that is missing.
    current_ = path;
    // The error_code overload keeps a filesystem failure from throwing; is_regular_file then
    // reports false, and the notice below is shown instead.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        web_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
        return;
    }
    // The browser's own report of a page it cannot find.
    web_->setHtml(QString("<h2>This page cannot be displayed</h2><p>The file <b>%1</b> was not "
                          "found.</p>")
                      .arg(QString::fromStdString(path).toHtmlEscaped()));
}

void HelpWindow::layOut() {
    // A minimised window keeps its places; a window narrower than the column gives the browser
    // no width rather than a negative one.
    if (isMinimized()) return;
    const int w = std::max(0, width()), h = std::max(0, height());
    qt::PlaceWidget(back_, QRect(0, 0, kColumnWidth, h));
    // For example, at the initial width of 775 the browser starts at x 160 and is 615 wide; at
    // width 100 it gets a width of 0.
    web_->setGeometry(kColumnWidth, 0, std::max(0, w - kColumnWidth), h);
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void HelpWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Restoring a minimised window runs layOut here, because layOut skipped its work while the
    // window was minimised.
    if (event->type() == QEvent::WindowStateChange) layOut();
}

bool HelpWindow::event(QEvent* event) {
    // Each activation sets the icons again and returns the focus to the browser; the base handler
    // still receives the event afterwards.
    if (event->type() == QEvent::WindowActivate) {
        SetWindowIcons(this, "AAA", true);
        web_->setFocus();
    }
    return QWidget::event(event);
}

}  // namespace zx::designer
