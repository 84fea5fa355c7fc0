// A folder of its own for one test, named after the process and the running test, removed with
// everything in it (read-only files included) when the test ends.
#pragma once

#include <filesystem>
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

}  // namespace zx::test
