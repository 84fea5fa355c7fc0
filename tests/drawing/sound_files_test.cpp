// The built-in sound cues: written out as wave files by ExtractResource, played by PlayWave.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/corpus.h"
#include "drawing/resource_extract.h"
#include "drawing/wave_playback.h"
#include "platform/host/sound.h"
#include "platform/kernel/resources.h"

namespace zx::drawing {
namespace {

namespace fs = std::filesystem;
using test::le16;
using test::le32;

// The format of a wave file, read chunk by chunk within its bounds.
struct WaveFormat {
    std::uint16_t format = 0, channels = 0, bitsPerSample = 0;
    std::uint32_t rate = 0, dataBytes = 0;
};
// Accepts the bytes only if they open with RIFF and WAVE and the RIFF size equals the file length
// less its 8-byte header; on success it fills w from the last fmt and data chunks it meets.
bool readWave(const std::vector<std::uint8_t>& b, WaveFormat* w) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0 || le32(b.data() + 4) != b.size() - 8)
        return false;
    bool haveFormat = false, haveData = false;
    // A chunk is read only while its 8-byte header (id and 32-bit little-endian size) fits; 64-bit
    // offsets keep a large size from wrapping.
    for (std::uint64_t at = 12; at + 8 <= b.size();) {
        const std::uint8_t* chunk = b.data() + at;
        const std::uint64_t size = le32(chunk + 4);
        // A chunk whose stated body runs past the end of the file rejects the whole file rather
        // than being cut short.
        if (at + 8 + size > b.size()) return false;
        // Offsets count from the chunk's start: 8 is the format tag, 10 the channels, 12 the
        // sample rate and 22 the bits per sample; a body under 16 bytes is not read.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            w->format = le16(chunk + 8);
            w->channels = le16(chunk + 10);
            w->rate = le32(chunk + 12);
            w->bitsPerSample = le16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            w->dataBytes = std::uint32_t(size);
            haveData = true;
        }
        // Bodies of odd size are followed by one pad byte, so a 5-byte chunk moves the cursor by 8
        // + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return haveFormat && haveData;
}

class SoundCues : public testing::Test {
  protected:
    void SetUp() override {
        // Each test gets its own folder named after it, so files never carry over between tests;
        // TearDown deletes it.
        folder_ = fs::temp_directory_path() /
                  ("zx-cues-" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(SoundCues, EveryBuiltInCueIsAShortMonoWaveFile) {
    // The built-in cues are the CUSTOM resources 101 to 108, written to sound1.wav to sound8.wav.
    for (int number = 1; number <= 8; ++number) {
        const fs::path path = folder_ / ("sound" + std::to_string(number) + ".wav");
        ASSERT_TRUE(ExtractResource(std::int16_t(number + 100), path.string())) << number;
        const std::vector<std::uint8_t> bytes = test::readFile(path);
        const auto resource = kernel::FindResourceBytes("CUSTOM", number + 100);
        ASSERT_TRUE(resource);
        // The file must hold exactly the resource's bytes, with nothing added or converted.
        EXPECT_EQ(bytes, std::vector<std::uint8_t>(resource->begin(), resource->end()));
        WaveFormat w;
        ASSERT_TRUE(readWave(bytes, &w)) << number;
        EXPECT_EQ(w.format, 1) << "PCM";
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bitsPerSample, 16);
        EXPECT_GT(w.dataBytes, 0u);
        // Mono 16-bit is two bytes a sample, so rate bytes are rate / 2 samples, half a second at
        // that rate.
        EXPECT_LE(w.dataBytes, w.rate) << "two bytes a sample: at most half a second";
    }
}

TEST_F(SoundCues, AMissingResourceWritesNoFileAndAnExistingFileIsReplaced) {
    const fs::path path = folder_ / "soundClick.wav";
    // Ids 99 and -5 name no resource: both fail and neither leaves a file behind.
    EXPECT_FALSE(ExtractResource(99, path.string()));
    EXPECT_FALSE(ExtractResource(-5, path.string()));
    EXPECT_FALSE(fs::exists(path));

    // The old file is far larger than the cue, so a size equal to the resource shows it was
    // truncated and replaced, not kept or appended to.
    std::ofstream(path, std::ios::binary) << std::string(100000, 'x');
    ASSERT_TRUE(ExtractResource(102, path.string()));
    EXPECT_EQ(fs::file_size(path), kernel::FindResourceBytes("CUSTOM", 102)->size());
}

TEST_F(SoundCues, PlayWavePlaysWithoutWaitingAndAMissingFileNotAtAll) {
    // While it lives, the player records each play request instead of making sound.
    const host::RecordingSoundPlayer player;
    const fs::path path = folder_ / "soundIn.wav";
    ASSERT_TRUE(ExtractResource(106, path.string()));
    PlayWave(path.string());
    // A missing file adds no request, so exactly one is expected.
    PlayWave((folder_ / "nothing.wav").string());
    ASSERT_EQ(player.requests().size(), 1u);
    EXPECT_EQ(player.requests()[0].path, path.string());
    EXPECT_FALSE(player.requests()[0].wait);
}

}  // namespace
}  // namespace zx::drawing
