// A colour value taken apart into its channels as the painters take it apart: red = c AND 255,
// green = (c / 256) AND 255, blue = (c / 65536) AND 255, the divisions truncating toward zero.
// For plain colours these are the three low bytes; an untranslated system colour (a negative
// value) comes apart by the same rule.
#pragma once

#include <cstdint>

namespace zx::button {

struct Channels {
    std::int32_t red = 0, green = 0, blue = 0;
};

constexpr Channels ChannelsOf(std::int32_t c) {
    return Channels{c & 255, (c / 256) & 255, (c / 65536) & 255};
}

}  // namespace zx::button
