// Where the frame's skin sheets live among the program's resources, and their geometry.
#pragma once

namespace zx::controls {

constexpr const char* kSkinSheetKind = "CUSTOM";
constexpr int kTextureSheetId = 201;
constexpr int kBarSheetId = 202;

// The texture sheet: 15 tiles of 60 x 40, tile n at y = 40 n.
constexpr int kTextureTileWidth = 60;
constexpr int kTextureTileHeight = 40;
constexpr int kTextureTileCount = 15;
// The bar sheet: 9 bars of 41 rows, bar n at y = 41 n; in each, x 0..9 the left cap, 10..109
// the middle, 110..119 the right cap.
constexpr int kBarSheetWidth = 121;
constexpr int kBarHeight = 41;
constexpr int kBarCount = 9;

}  // namespace zx::controls
