// The whole drawing interface of the platform stand-in.
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/color.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/region.h"
#include "platform/gdi/text.h"
#include "platform/gdi/types.h"
