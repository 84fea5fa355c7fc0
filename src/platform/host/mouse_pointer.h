// Mouse pointer shapes, by the toolkit's MousePointer codes, and the program's own hand cursor.
#pragma once

#include <memory>

namespace zx::picture {
class Picture;
}

namespace zx::host {

constexpr int vbDefault = 0;
constexpr int vbArrow = 1;
constexpr int vbCrosshair = 2;
constexpr int vbIbeam = 3;
constexpr int vbIconPointer = 4;
constexpr int vbSizePointer = 5;
constexpr int vbSizeNESW = 6;
constexpr int vbSizeNS = 7;
constexpr int vbSizeNWSE = 8;
constexpr int vbSizeWE = 9;
constexpr int vbUpArrow = 10;
constexpr int vbHourglass = 11;
constexpr int vbNoDrop = 12;
constexpr int vbArrowHourglass = 13;
constexpr int vbArrowQuestion = 14;
constexpr int vbSizeAll = 15;
// Shows the control's MouseIcon (the default pointer while it has none).
constexpr int vbCustom = 99;

// The program's hand pointer: cursor resource 101.
constexpr int kHandCursorResource = 101;

// The hand pointer as an icon picture that owns its cursor; null when the resource is missing
// (a program that does not link the platform's resources).
std::shared_ptr<const picture::Picture> LoadHandCursor();

}  // namespace zx::host
