// The slider's arithmetic between values and thumb positions, apart from any window so that the
// corner cases (equal or adjacent ends, a thumb longer than its track) are plain to see.
//
// Symbols, all in pixels of the control: H the inner height, U the up box's height, B the
// thumb's length, y the thumb's top, L = H - B - 2U the thumb's free travel. Values are the
// 32-bit ends ValueTop (at the top of the track) and ValueBottom; either may be the larger, so
// their distance is taken in 64 bits.
#pragma once

#include <cstdint>
#include <optional>

namespace zx::controls {

struct SliderEnds {
    std::int32_t top = 100;
    std::int32_t bottom = 0;

    // +1 when the top end is the larger (or equal), -1 otherwise.
    int Direction() const { return top >= bottom ? 1 : -1; }
    // |top - bottom|.
    std::int64_t Range() const {
        const std::int64_t d = std::int64_t(top) - bottom;
        return d < 0 ? -d : d;
    }
    // The value held within the ends.
    std::int32_t Limit(std::int64_t value) const;
};

// The value for a thumb whose top is y, before rounding and limiting:
// d * R * (H - B - y - U) / L + bottom. None when the thumb has no free travel (L <= 0): a
// thumb that cannot move maps to no value, and the caller leaves the value alone.
std::optional<double> ValueAtThumbTop(const SliderEnds& ends, double H, double B, double y,
                                      double U);

// The same, taken to the nearest whole number (halves to even) and limited to the ends.
std::optional<std::int32_t> LimitedValueAtThumbTop(const SliderEnds& ends, double H, double B,
                                                   double y, double U);

// The thumb's length: |H - 2U| * largeChange / (R + 1), at least `minimum`.
double ThumbLength(const SliderEnds& ends, double H, double U, std::int32_t largeChange,
                   double minimum);

// The inverse of the value mapping: U + L * (top - value) / (top - bottom), so that the top end
// lies against the up box and the bottom end at U + L. With equal ends the thumb rests against
// the up box. The result is not yet held on the track.
double ThumbTopForValue(const SliderEnds& ends, double H, double B, double U, std::int32_t value);

// Holds a thumb top on the track: below the up box's lower edge `upEdge`, then with its bottom
// above the down box's top `downTop` (the second rule wins when both cannot hold).
double HoldOnTrack(double y, double B, double upEdge, double downTop);

// A change size as its setter stores it: its absolute value, lowered to the ends' distance,
// then raised to 1 when 0 or less.
std::int32_t LimitedChangeSize(std::int64_t requested, const SliderEnds& ends);

// The pixels one value unit moves the thumb by in a stepping tick: span / |top - bottom + 1|.
// None when top - bottom + 1 is 0 (adjacent ends with the top the smaller): the thumb then
// stays where it is.
std::optional<double> PixelsPerStepUnit(const SliderEnds& ends, double span);

}  // namespace zx::controls
