#include "button/gradient/color_ramp.h"

#include "button/core/checked_math.h"
#include "button/core/color_channels.h"
#include "platform/host/rounding.h"

namespace zx::button {

namespace {

// Channel c of entry i: the float step widened to double, as the sum is formed in double.
double channelAt(std::uint8_t from, float step, std::int64_t i) {
    return host::RoundHalfEven(double(step) * double(i) + double(from));
}

std::array<std::uint8_t, 3> channelsOf(ColorTriple t) {
    return {t.blue, t.green, t.red};
}

}  // namespace

ColorTriple TripleOf(std::int32_t colour) {
    const Channels c = ChannelsOf(colour);
    return ColorTriple{std::uint8_t(c.blue), std::uint8_t(c.green), std::uint8_t(c.red)};
}

ColorTriple Ramp::operator[](std::int64_t i) const {
    const auto from = channelsOf(from_);
    std::array<std::uint8_t, 3> out{};
    for (int c = 0; c < 3; ++c)
        out[c] = std::uint8_t(channelAt(from[c], step_[c], i));
    return ColorTriple{out[0], out[1], out[2]};
}

std::optional<std::int32_t> ColorRampDivisor(std::int32_t blendSize, std::int32_t count) {
    return host::CheckedRoundToInt32(double(blendSize) / 10.0 + double(count) + 1.0);
}

std::optional<Ramp> ColorRamp(std::int32_t count, ColorTriple from, ColorTriple to,
                              std::int32_t blendSize) {
    if (count < 0) return std::nullopt;
    const auto d = ColorRampDivisor(blendSize, count);
    if (!d || *d == 0) return std::nullopt;

    const auto a = channelsOf(from), b = channelsOf(to);
    std::array<float, 3> step{};
    for (int c = 0; c < 3; ++c) {
        step[c] = float(double(int(b[c]) - int(a[c])) / double(*d));
        // Entry 0 is `from` itself; the entries move in a straight line, so the last one
        // decides whether any leaves the byte range.
        const double last = channelAt(a[c], step[c], count);
        if (last < 0.0 || last > 255.0) return std::nullopt;
    }
    return Ramp(count, from, step);
}

}  // namespace zx::button
