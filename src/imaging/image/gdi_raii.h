// Owners for the drawing objects a routine makes, so that every path out of it (an early
// return included) releases what it made: the platform's own owners under the names the
// imaging library uses.
#pragma once

#include "platform/gdi/owned.h"

namespace zx::imaging {

using WindowDC = gdi::WindowDC;
using MemoryDC = gdi::OwnedDC;
using GdiObject = gdi::OwnedObject;
using Selection = gdi::Selection;

}  // namespace zx::imaging
