// Where a loop of rings (border styles 2, 4 and 5) starts. The rings run from the border size
// down to 0 in steps of 1; a size loaded raw from a settings string can be far larger than any
// picture. Every ring that lies wholly beyond `reach` of the picture covers the same pixels as
// the next one (the same edge rows across the whole picture, or nothing), which then paints
// over it; so only the last of them is drawn, and the loop is never longer than the picture's
// reach. A size within reach starts where it is; a NaN or infinite size is returned as it is,
// and fails where it is first used.
#pragma once

namespace zx::button {

double FirstRing(double size, double reach);

}  // namespace zx::button
