#include "platform/qt/sound_player.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <fstream>

namespace zx::qt {

namespace {

// How long a wave file plays, in milliseconds, from its header's byte rate and the file's size
// (a close upper bound: the header counts too); 0 when the header does not tell.
std::int64_t waveMilliseconds(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return 0;
    const std::int64_t size = std::int64_t(file.tellg());
    unsigned char header[32] = {};
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    const std::int64_t byteRate = std::int64_t(header[28]) | std::int64_t(header[29]) << 8 |
                                  std::int64_t(header[30]) << 16 | std::int64_t(header[31]) << 24;
    return byteRate > 0 ? size * 1000 / byteRate : 0;
}

}  // namespace

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::Play(const std::string& path, bool wait) {
    if (path.empty()) {
        QApplication::beep();
        return;
    }
    // A fresh effect per sound: the one playing stops as it goes.
    effect_.reset();
    if (QMediaDevices::defaultAudioOutput().isNull()) return;  // nowhere to play: silence
    effect_ = std::make_unique<QSoundEffect>();
    effect_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    effect_->play();
    if (!wait) return;
    // Loading is asynchronous; the wait ends when the effect stops or fails, at the latest a
    // second after the sound's length.
    QDeadlineTimer deadline(std::clamp<std::int64_t>(waveMilliseconds(path), 0, 60000) + 1000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!effect_) return;
        const auto status = effect_->status();
        if (status == QSoundEffect::Error) return;
        if (status == QSoundEffect::Ready && !effect_->isPlaying()) return;
    }
}

std::shared_ptr<host::SoundPlayer> InstallQtSoundPlayer() {
    return host::SetSoundPlayer(std::make_shared<QtSoundPlayer>());
}

}  // namespace zx::qt
