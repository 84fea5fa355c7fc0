/*
 * Keeps one process-wide sound player behind a mutex and sends sndPlaySound requests to it.
 * sndPlaySound copies the player under the lock and calls Play after releasing it. A path is
 * handed over only when its first 12 bytes hold "RIFF" at offset 0 and "WAVE" at offset 8.
 * Otherwise the player gets an empty path for the default sound, unless SND_NODEFAULT is set.
 * RecordingSoundPlayer installs a Recorder for its lifetime and puts back the previous player in
 * its destructor.
 */
#include "platform/host/sound.h"

#include <array>
#include <cstring>
#include <utility>

#include "platform/kernel/files.h"

namespace zx::host {
namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<SoundPlayer> player;
};

// A function-local static is built on first use, so callers in other files never see it
// uninitialised.
Installed& installed() {
    static Installed s;
    return s;
}

// Whether the file starts with a RIFF header of form WAVE, as every wave file does.
bool isWaveFile(std::string_view path) {
    if (path.empty()) return false;
    const kernel::HANDLE file = kernel::CreateFile(
        path, kernel::GENERIC_READ, kernel::FILE_SHARE_READ | kernel::FILE_SHARE_WRITE,
        kernel::OPEN_EXISTING, kernel::FILE_ATTRIBUTE_NORMAL);
    if (file == kernel::INVALID_HANDLE_VALUE) return false;
    std::array<char, 12> header{};
    kernel::DWORD read = 0;
    // A file shorter than 12 bytes fails here and so counts as not a wave file.
    const bool ok = kernel::ReadFile(file, header.data(), kernel::DWORD(header.size()), &read) &&
                    read == header.size();
    kernel::CloseHandle(file);
    return ok && std::memcmp(header.data(), "RIFF", 4) == 0 &&
           std::memcmp(header.data() + 8, "WAVE", 4) == 0;
}

}  // namespace

std::shared_ptr<SoundPlayer> SetSoundPlayer(std::shared_ptr<SoundPlayer> player) {
    Installed& s = installed();
    std::lock_guard lock(s.mutex);
    // The caller receives ownership of the player it replaces.
    return std::exchange(s.player, std::move(player));
}

kernel::BOOL sndPlaySound(std::string_view path, kernel::UINT flags) {
    std::shared_ptr<SoundPlayer> player;
    {
        Installed& s = installed();
        std::lock_guard lock(s.mutex);
        // The copy keeps the player alive even if it is replaced meanwhile, and Play runs without
        // the lock held.
        player = s.player;
    }
    if (!player) return false;
    // SND_SYNC is 0, so any flags without the async bit wait; for example, flags 0x2 give wait
    // true.
    const bool wait = (flags & SND_ASYNC) == 0;
    if (isWaveFile(path)) {
        player->Play(std::string(path), wait);
        return true;
    }
    if (flags & SND_NODEFAULT) return false;
    player->Play(std::string(), wait);
    // The default sound still plays, but the return is false because the named file was not
    // played.
    return false;
}

class RecordingSoundPlayer::Recorder : public SoundPlayer {
  public:
    void Play(const std::string& path, bool wait) override {
        std::lock_guard lock(mutex);
        // The lock lets requests() copy the list while Play may be appending.
        requests.push_back(Request{path, wait});
    }
    mutable std::mutex mutex;
    std::vector<Request> requests;
};

RecordingSoundPlayer::RecordingSoundPlayer() : recorder_(std::make_shared<Recorder>()) {
    previous_ = SetSoundPlayer(recorder_);
}

RecordingSoundPlayer::~RecordingSoundPlayer() {
    SetSoundPlayer(std::move(previous_));
}

std::vector<RecordingSoundPlayer::Request> RecordingSoundPlayer::requests() const {
    std::lock_guard lock(recorder_->mutex);
    return recorder_->requests;
}

}  // namespace zx::host
