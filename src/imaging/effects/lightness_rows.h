// The lightness change applied to runs of premultiplied pixels: each colour channel moves by a
// step that depends only on the pixel's alpha, capped at the alpha when lightening and at 0
// when darkening; pixels of alpha 0 stay as they are.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zx::imaging {

class LightnessRows {
  public:
    // `percent` in -100..100, not 0.
    explicit LightnessRows(float percent);

    // Writes the adjusted `count` pixels of `from` to `to`; the two may be the same memory.
    void apply(const std::uint8_t* from, std::uint8_t* to, std::size_t count) const;

    // How far a channel moves at alpha `a`: round(a x f) / 255, truncated toward zero, where
    // f = percent / 100 x 255 as a float and halves round to the even neighbour.
    int step(int a) const { return step_[a]; }
    // Whether the steps are worked out arithmetically, several pixels at a time.
    bool vectorised() const { return vectorised_; }

  private:
    int step_[256];
    bool lighten_;
    // |step(a)| = (a m + k) >> shift for every alpha, when such numbers were found.
    bool vectorised_ = false;
    int m_ = 0, k_ = 0, shift_ = 0;
};

}  // namespace zx::imaging
