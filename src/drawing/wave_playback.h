// Playing a wave file, as the sound cues do.
#pragma once

#include <string_view>

namespace zx::drawing {

// Starts playing a wave file and returns at once; a missing file plays nothing.
void PlayWave(std::string_view path);

}  // namespace zx::drawing
