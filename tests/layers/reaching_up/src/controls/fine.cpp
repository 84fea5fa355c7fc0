// Allowed: a control over the button engine, the imaging library and the platform.
#include "button/button_engine.h"
#include "drawing/color_helpers.h"
#include "local_helper.h"
#include "platform/host/picture_box.h"
