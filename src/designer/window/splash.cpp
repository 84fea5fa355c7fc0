#include "designer/window/splash.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "controls/window_fades/alpha_style.h"
#include "designer/window/click_looks.h"
#include "designer/window/window_icons.h"
#include "platform/picture/picture.h"
#include "platform/qt/control_widget.h"
#include "platform/qt/dib_conversion.h"

namespace zx::designer {

namespace {

constexpr int kWidth = 400, kHeight = 300;
constexpr int kDefaultDuration = 3000;

std::optional<int>& setDuration() {
    static std::optional<int> duration;
    return duration;
}

class SplashWindow : public QDialog {
  public:
    explicit SplashWindow(QWidget* owner)
        : QDialog(owner, Qt::SplashScreen | Qt::FramelessWindowHint) {
        setFixedSize(kWidth, kHeight);
        setAutoFillBackground(true);
        QPalette look = palette();
        look.setColor(QPalette::Window, Qt::black);
        setPalette(look);
        auto* picture = new QLabel(this);
        picture->setGeometry(0, 0, kWidth, kHeight);
        if (const host::PicturePtr splash = ChromePictureResource(kSplashPicture))
            picture->setPixmap(
                QPixmap::fromImage(qt::OpaqueImageFromBitmap(gdi::HBITMAP(splash->Handle()))));
        // The fade helper: a control that shows nothing at run time.
        fader_ = new qt::ControlWidget(this, "AlphaStyle1");
        alpha_ = &fader_->Create<controls::AlphaStyle>();
        fader_->Start();
        alpha_->Extender().SetVisible(false);
        fader_->hide();
        SetWindowIcons(this, "AAA", true);
        // Centred on the screen the owner is on (or the primary one).
        const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->geometry();
            move(area.left() + (area.width() - kWidth) / 2,
                 area.top() + (area.height() - kHeight) / 2);
        }
        // Transparent until the fade's first step, so that no opaque frame flashes first.
        setWindowOpacity(0.0);
        // The stay is counted from now, not from the end of the fade.
        loaded_.start();
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        if (faded_) return;
        faded_ = true;
        // What is left of the stay once the window is up (building it may have taken a while).
        const qint64 left = std::max<qint64>(0, SplashDuration() - loaded_.elapsed());
        QTimer::singleShot(int(left), this, [this] { accept(); });
        // After the window is on the screen: the fade pauses and lets the timer run meanwhile.
        QPointer<SplashWindow> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self) return;
            const platform::HWND window = self->alpha_->Extender().Container().ContainerWindow();
            self->alpha_->AlphaLoadStyle(window, 3, 50);
        });
    }

  private:
    qt::ControlWidget* fader_ = nullptr;
    controls::AlphaStyle* alpha_ = nullptr;
    bool faded_ = false;
    QElapsedTimer loaded_;
};

}  // namespace

int SplashDuration() {
    if (setDuration()) return *setDuration();
    if (const char* text = std::getenv("ZENTRIX_SPLASH_MS")) {
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (end != text && value >= 0 && value <= 600000) return int(value);
    }
    return kDefaultDuration;
}

void SetSplashDuration(int milliseconds) {
    setDuration() = milliseconds < 0 ? 0 : milliseconds;
}

void ShowSplash(QWidget* owner) {
    SplashWindow splash(owner);
    splash.setWindowModality(Qt::ApplicationModal);
    // Our own loop rather than exec(): showing the window may already run its timer, and a
    // close that comes before exec's loop exists would leave exec waiting for ever.
    QEventLoop wait;
    QObject::connect(&splash, &QDialog::finished, &wait, &QEventLoop::quit);
    splash.show();
    if (splash.isVisible()) wait.exec();
}

}  // namespace zx::designer
