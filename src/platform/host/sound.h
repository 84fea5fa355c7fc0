// Wave playback. The program asks with sndPlaySound; a player installed by the host does the
// playing (the Qt side's real one, or RecordingSoundPlayer in tests).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/types.h"

namespace zx::host {

constexpr kernel::UINT SND_SYNC = 0x0;
constexpr kernel::UINT SND_ASYNC = 0x1;
constexpr kernel::UINT SND_NODEFAULT = 0x2;

// Plays what sndPlaySound hands over. Play gets the path of a file that starts as a wave file
// does; an empty path asks for the system's default sound. `wait` is false for SND_ASYNC, and
// then Play returns at once.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    virtual void Play(const std::string& path, bool wait) = 0;
};

// Installs a player (null removes it) and returns the previous one.
std::shared_ptr<SoundPlayer> SetSoundPlayer(std::shared_ptr<SoundPlayer> player);

// Plays a wave file. A path that names no readable RIFF/WAVE file plays the default sound,
// or nothing with SND_NODEFAULT. False when nothing was handed to a player: no player is
// installed, or the file could not be played.
kernel::BOOL sndPlaySound(std::string_view path, kernel::UINT flags);

// For tests: a player that records what it was asked to play and returns at once. Installs
// itself for its lifetime and then puts back the player that was there before.
class RecordingSoundPlayer {
  public:
    struct Request {
        std::string path;  // empty: the default sound
        bool wait = false;
    };

    RecordingSoundPlayer();
    ~RecordingSoundPlayer();
    RecordingSoundPlayer(const RecordingSoundPlayer&) = delete;
    RecordingSoundPlayer& operator=(const RecordingSoundPlayer&) = delete;

    std::vector<Request> requests() const;

  private:
    class Recorder;
    std::shared_ptr<Recorder> recorder_;
    std::shared_ptr<SoundPlayer> previous_;
};

}  // namespace zx::host
