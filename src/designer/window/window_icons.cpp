#include "designer/window/window_icons.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include "platform/gdi/icon.h"
#include "platform/kernel/resources.h"
#include "platform/picture/icon_file.h"
#include "platform/qt/window_looks.h"

namespace zx::designer {

namespace {

// The picture of the icon group's entry chosen for `size`, or a null pixmap.
QPixmap IconAt(std::string_view resourceName, int size) {
    const auto bytes = kernel::FindResourceBytes("ICON", resourceName);
    if (!bytes) return QPixmap();
    const gdi::HICON icon = picture::CreateIconFromFileBytes(*bytes, size, size);
    if (!icon) return QPixmap();
    const QImage image = qt::ImageFromIcon(icon);
    gdi::DestroyIcon(icon);
    if (image.isNull()) return QPixmap();
    // Entries are not scaled when they load; the window system gets them at the size it asks.
    return QPixmap::fromImage(
        image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

void SetWindowIcons(QWidget* window, std::string_view resourceName, bool alsoOwner) {
    if (!window) return;
    QIcon icon;
    for (const int size : {gdi::SYSTEM_ICON_SIZE, gdi::SYSTEM_ICON_SIZE / 2}) {
        const QPixmap picture = IconAt(resourceName, size);
        if (!picture.isNull()) icon.addPixmap(picture);
    }
    // Also the entry at its own size, for window systems that show larger icons.
    const QPixmap large = IconAt(resourceName, 48);
    if (!large.isNull()) icon.addPixmap(large);
    QWidget* own = window->window();
    if (alsoOwner) {
        QWidget* top = own;
        while (top->parentWidget())
            top = top->parentWidget()->window();
        if (top != own) top->setWindowIcon(icon);
    }
    own->setWindowIcon(icon);
}

}  // namespace zx::designer
