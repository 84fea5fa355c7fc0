// sndPlaySound: what reaches the host's player, and what never does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/sound.h"

namespace zx::host {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder named after the test, created in SetUp and removed with
// its contents in TearDown.
class SoundFiles : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("zx-sound-" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string file(const char* name, const std::string& bytes) {
        const fs::path path = folder_ / name;
        // Binary mode writes the bytes exactly, embedded zeros included.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path folder_;
};

// The smallest header that says RIFF ... WAVE.
const std::string kWave = std::string("RIFF\x04\0\0\0WAVE", 12);

TEST_F(SoundFiles, WaveFilesGoToThePlayerWithoutWaiting) {
    // A RecordingSoundPlayer takes the requests for as long as it exists, as the nesting test
    // below shows.
    const RecordingSoundPlayer player;
    const std::string wave = file("cue.wav", kWave);
    // SND_ASYNC records a request with wait false; SND_SYNC records one with wait true.
    EXPECT_TRUE(sndPlaySound(wave, SND_ASYNC | SND_NODEFAULT));
    EXPECT_TRUE(sndPlaySound(wave, SND_SYNC));
    ASSERT_EQ(player.requests().size(), 2u);
    EXPECT_EQ(player.requests()[0].path, wave);
    EXPECT_FALSE(player.requests()[0].wait);
    EXPECT_TRUE(player.requests()[1].wait);
}

TEST_F(SoundFiles, WhatIsNotAWaveFilePlaysNothingOrTheDefault) {
    const RecordingSoundPlayer player;
    const std::string missing = (folder_ / "missing.wav").string();
    const std::string text = file("text.wav", "RIFF but not a wave file");
    const std::string shortFile = file("short.wav", "RIFF");
    // A missing file, a RIFF file without WAVE, a four-byte file and an empty path all fail. With
    // SND_NODEFAULT, none of them reaches the player.
    for (const std::string& path : {missing, text, shortFile, std::string()})
        EXPECT_FALSE(sndPlaySound(path, SND_ASYNC | SND_NODEFAULT)) << path;
    EXPECT_TRUE(player.requests().empty());

    // Without SND_NODEFAULT the system's default sound stands in (an empty path).
    EXPECT_FALSE(sndPlaySound(missing, SND_ASYNC));
    // The call still reports failure even though the default sound was requested.
    ASSERT_EQ(player.requests().size(), 1u);
    EXPECT_EQ(player.requests()[0].path, "");
}

TEST_F(SoundFiles, WithoutAPlayerNothingPlays) {
    const std::string wave = file("cue.wav", kWave);
    {
        const RecordingSoundPlayer outer;
        {
            const RecordingSoundPlayer inner;
            // The innermost live player receives the request; once it is gone, the outer one
            // receives them again.
            sndPlaySound(wave, SND_ASYNC);
            EXPECT_EQ(inner.requests().size(), 1u);
        }
        sndPlaySound(wave, SND_ASYNC);  // the outer player is back
        EXPECT_EQ(outer.requests().size(), 1u);
    }
    // With no player installed, even a valid wave file fails.
    EXPECT_FALSE(sndPlaySound(wave, SND_ASYNC));
}

}  // namespace
}  // namespace zx::host
