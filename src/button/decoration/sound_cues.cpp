// Sound cues: a custom wave file or one of the built-in sounds, played without waiting. The
// built-in sounds are the program's resources 101 to 108 (cue number + 100); each is written
// to the process's own cue folder under the cue's name and played from there.
#include <string>

#include "button/decoration/sound_folder.h"
#include "button/engine/button_engine.h"
#include "drawing/resource_extract.h"
#include "drawing/wave_playback.h"

namespace zx::button {

namespace {

constexpr std::int32_t kSilent = 0;
constexpr std::int32_t kFirstBuiltIn = 1, kLastBuiltIn = 8;
constexpr std::int32_t kBuiltInResourceBase = 100;
constexpr std::int32_t kCustom1 = 98, kCustom2 = 99;

void playFile(std::string_view path) {
    if (!path.empty()) drawing::PlayWave(path);
}

}  // namespace

void ButtonEngine::PlaySoundCue(std::int32_t number, std::string_view name) {
    if (number == kSilent) return;
    if (number == kCustom1) return playFile(f_.SoundCustom1);
    if (number == kCustom2) return playFile(f_.SoundCustom2);
    if (number < kFirstBuiltIn || number > kLastBuiltIn) return;
    const auto folder = SoundCueFolder(s_.SoundFolder);
    if (!folder) return;
    const std::string path = (*folder / ("sound" + std::string(name) + ".wav")).string();
    if (!drawing::ExtractResource(std::int16_t(number + kBuiltInResourceBase), path)) return;
    drawing::PlayWave(path);
}

}  // namespace zx::button
