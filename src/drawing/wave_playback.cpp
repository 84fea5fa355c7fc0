/*
 * Plays a wave file through the host's sound call without waiting for it.
 */
#include "drawing/wave_playback.h"

#include "platform/host/sound.h"

namespace zx::drawing {

void PlayWave(std::string_view path) {
    // SND_NODEFAULT keeps a missing file silent rather than sounding a fallback.
    host::sndPlaySound(path, host::SND_ASYNC | host::SND_NODEFAULT);
}

}  // namespace zx::drawing
