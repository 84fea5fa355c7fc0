// A deliberate fault for the layer check: Qt in a layer that must run headless.
#include <QWidget>

#include "imaging/image/image.h"
