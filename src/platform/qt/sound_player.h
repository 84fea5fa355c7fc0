// Wave playback through Qt Multimedia, as the platform's sound player.
#pragma once

#include <memory>
#include <string>

#include "platform/host/sound.h"

class QSoundEffect;

namespace zx::qt {

// Plays one sound at a time: a new request stops the one playing, as the platform's
// sndPlaySound does. The default sound (an empty path) is the application's beep. A sound
// that Qt cannot play (no audio device, a file it cannot read) is silent. A waiting request
// runs the event loop until the sound ends, at most its length and a second.
class QtSoundPlayer final : public host::SoundPlayer {
  public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void Play(const std::string& path, bool wait) override;

  private:
    std::unique_ptr<QSoundEffect> effect_;
};

// Installs a QtSoundPlayer and returns the player it replaces. Needs a QApplication.
std::shared_ptr<host::SoundPlayer> InstallQtSoundPlayer();

}  // namespace zx::qt
