// A folder of its own for one test, named after the process and the running test, removed with
// everything in it (read-only files included) when the test ends.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace zx::test {

class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void put(const std::string& name, const std::string& bytes) const;
    std::string contents(const std::string& name) const;

  private:
    std::filesystem::path dir_;
};

// The current folder moved into `dir` for as long as it lives.
class InFolder {
  public:
    explicit InFolder(const std::filesystem::path& dir)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    std::filesystem::path previous_;
};

// Every file and folder below `dir`, as paths relative to it.
inline std::set<std::string> FilesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        names.insert(std::filesystem::relative(entry.path(), dir).string());
    return names;
}

}  // namespace zx::test
