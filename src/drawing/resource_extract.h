// Writing one of the program's built-in resources (the sound cues) out to a file.
#pragma once

#include <cstdint>
#include <string_view>

namespace zx::drawing {

// Writes the program's resource of kind "CUSTOM" and id `id` to the file `path` (replaced when
// it exists). False, writing no file, when there is no such resource; false too when the file
// cannot be written.
bool ExtractResource(std::int16_t id, std::string_view path);

}  // namespace zx::drawing
