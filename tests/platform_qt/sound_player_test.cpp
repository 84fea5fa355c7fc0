// The Qt sound player behind sndPlaySound: it takes wave files, waiting or not, and comes back
// whether or not the machine can make a sound.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/sound.h"
#include "platform/qt/sound_player.h"

namespace zx::qt {
namespace {

TEST(QtSoundPlayer, PlaysWaveFilesWaitingOrNot) {
    const auto previous = InstallQtSoundPlayer();
    const std::string click = std::string(ZX_SOURCE_DIR) + "/resources/sounds/1-click.wav";
    EXPECT_TRUE(host::sndPlaySound(click, host::SND_ASYNC));
    EXPECT_TRUE(host::sndPlaySound(click, host::SND_SYNC));  // returns once it has ended
    // A file that is no wave plays the default sound (and reports false), or nothing.
    EXPECT_FALSE(host::sndPlaySound("/nonexistent.wav", host::SND_ASYNC));
    EXPECT_FALSE(host::sndPlaySound("/nonexistent.wav", host::SND_ASYNC | host::SND_NODEFAULT));
    host::SetSoundPlayer(previous);
}

}  // namespace
}  // namespace zx::qt
