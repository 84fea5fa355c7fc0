// A deliberate fault for the layer check: the imaging library reaching up into the buttons.
#include "button/button_engine.h"
#include "imaging/image/image.h"
#include "platform/gdi/dc.h"
