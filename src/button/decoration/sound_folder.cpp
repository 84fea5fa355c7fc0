#include "button/decoration/sound_folder.h"

#include <map>
#include <mutex>
#include <random>
#include <string>
#include <system_error>

#include "platform/kernel/environment.h"

namespace zx::button {

namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 16;

// The folders made so far, by base; removed when the process ends.
class CueFolders {
  public:
    ~CueFolders() {
        for (const auto& [base, folder] : folders_) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }

    std::optional<fs::path> folderIn(const std::string& base) {
        std::lock_guard lock(mutex_);
        if (const auto found = folders_.find(base); found != folders_.end()) return found->second;
        const std::optional<fs::path> made = makeFolder(base);
        if (made) folders_.emplace(base, *made);
        return made;
    }

  private:
    // A new folder with a random name: create_directory fails on a name that exists, so the
    // folder is ours alone.
    static std::optional<fs::path> makeFolder(const std::string& base) {
        std::random_device entropy;
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const fs::path folder =
                fs::path(base) / ("zentrix-sounds-" + std::to_string(entropy()));
            std::error_code error;
            if (!fs::create_directory(folder, error)) {
                if (error) return std::nullopt;  // the base is missing or not writable
                continue;                        // the name is taken
            }
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
            return folder;
        }
        return std::nullopt;
    }

    std::mutex mutex_;
    std::map<std::string, fs::path> folders_;
};

CueFolders& cueFolders() {
    static CueFolders folders;
    return folders;
}

}  // namespace

std::optional<std::filesystem::path> SoundCueFolder(std::string_view base) {
    return cueFolders().folderIn(base.empty() ? kernel::GetTempPath() : std::string(base));
}

}  // namespace zx::button
