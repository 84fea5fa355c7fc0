// Sound cues: a built-in cue is written into the process's own cue folder and played once
// without waiting; silence, unknown numbers and empty custom paths play nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "button/decoration/decoration_support.h"
#include "button/decoration/sound_folder.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/resources.h"

namespace zx::button {
namespace {

namespace fs = std::filesystem;
using host::ScriptedHost;
using test::ProbeButton;

// Reads the whole file as raw bytes; if the file cannot be opened, this yields an empty string, so
// the comparison below fails instead of throwing.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundCues, ABuiltInCueIsWrittenToTheCueFolderAndPlayedOnce) {
    ScriptedHost host;
    ProbeButton& button = host.Add<ProbeButton>("WB");
    // Cue 5 for the Down event is the case the checks below tie to the CUSTOM resource 105 and to
    // the file name soundDown.wav.
    button.PlaySoundCue(5, "Down");

    // The folder is looked up by the name kept in the button's state, so it has to resolve to the
    // same folder the cue was written into.
    const auto folder = SoundCueFolder(button.State().SoundFolder);
    ASSERT_TRUE(folder);
    const fs::path file = *folder / "soundDown.wav";
    const auto resource = kernel::FindResourceBytes("CUSTOM", 105);
    ASSERT_TRUE(resource);
    EXPECT_EQ(contents(file), std::string(resource->begin(), resource->end()));

    const auto requests = host.Sounds().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, file.string());
    // A request that does not wait means the cue plays in the background while the button carries
    // on.
    EXPECT_FALSE(requests[0].wait);
}

TEST(SoundCues, TheCueFolderIsThisProcesssOwn) {
    const fs::path base = kernel::GetTempPath();
    // With an empty name the folder is made beside the temp path; it must have a non-empty name of
    // its own and give read, write and search rights to the owner only.
    const auto folder = SoundCueFolder("");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->parent_path(), base.parent_path());
    EXPECT_NE(fs::path(*folder).filename(), "");
    EXPECT_EQ(fs::status(*folder).permissions() & fs::perms::all, fs::perms::owner_all);
    // A second call hands back the same folder instead of making a new one.
    EXPECT_EQ(SoundCueFolder(""), folder);  // made once
}

TEST(SoundCues, NumbersWithoutASoundPlayNothing) {
    ScriptedHost host;
    ProbeButton& button = host.Add<ProbeButton>("WB");
    // Covers zero, numbers past the built-in cues, a negative, values beyond 16 bits, and the
    // custom slots 98 and 99 while no path has been set for them.
    for (const std::int32_t number : {0, 9, 97, 100, -1, 40000, 65537, 98, 99})
        button.PlaySoundCue(number, "In");  // 98 and 99 with empty custom paths
    EXPECT_TRUE(host.Sounds().requests().empty());
}

TEST(SoundCues, TheCustomCuesPlayTheirFiles) {
    ScriptedHost host;
    zx::test::ScratchFolder scratch("sound_cues");
    const auto wave = kernel::FindResourceBytes("CUSTOM", 101);
    ASSERT_TRUE(wave);
    scratch.put("one.wav", std::string(wave->begin(), wave->end()));
    scratch.put("two.wav", std::string(wave->begin(), wave->end()));
    ProbeButton& button = host.Add<ProbeButton>("WB");
    button.SetSoundCustom1(scratch.path("one.wav"));
    button.SetSoundCustom2(scratch.path("two.wav"));
    // Cue 99 plays the second custom path and cue 98 the first, so the requests arrive as two.wav,
    // then one.wav.
    button.PlaySoundCue(99, "Click");
    button.PlaySoundCue(98, "Click");
    const auto requests = host.Sounds().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, scratch.path("two.wav"));
    EXPECT_EQ(requests[1].path, scratch.path("one.wav"));
}

}  // namespace
}  // namespace zx::button
