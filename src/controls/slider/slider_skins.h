// The slider's eight skin pictures: 20 x 67 pixels, 24 bits, bitmap resources 401..408 of the
// program (made by tools/make_slider_skins.py). Only columns 0..16 are read, in these slices
// (rows from the top, inclusive):
//
//   up box 0..16, track 18..20, thumb top cap 21..30 (body row 28), grip 31..40,
//   thumb bottom cap 40..49, down box 51..66.
#pragma once

#include <memory>

namespace zx::picture {
class Picture;
}

namespace zx::controls {

constexpr int kSliderSkinCount = 8;
constexpr int kSliderSkinResource = 401;  // skin 0; skin n is 401 + n
constexpr int kSliderSkinWidth = 20;
constexpr int kSliderSkinHeight = 67;

struct SkinSlice {
    int top;
    int height;
};
constexpr int kSkinSliceWidth = 17;
constexpr SkinSlice kSkinUpBox{0, 17};
constexpr SkinSlice kSkinTrack{18, 3};
constexpr SkinSlice kSkinTopCap{21, 10};
constexpr SkinSlice kSkinBody{28, 1};
constexpr SkinSlice kSkinGrip{31, 10};
constexpr SkinSlice kSkinBottomCap{40, 10};
constexpr SkinSlice kSkinDownBox{51, 16};

// The skin through the platform's picture service; null when the program holds no such
// resource.
std::shared_ptr<const picture::Picture> LoadSliderSkin(int style);

}  // namespace zx::controls
