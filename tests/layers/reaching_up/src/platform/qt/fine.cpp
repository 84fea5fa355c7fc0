// Allowed: the Qt side of the platform over the platform and Qt.
#include <QImage>

#include "platform/gdi/dc.h"
