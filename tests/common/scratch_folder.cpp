/*
 * Makes a fresh folder for one test under the system temp directory, named from the prefix, the
 * process id and the running test's name, and clears any leftover of the same name before
 * recreating it. The destructor adds owner write permission back to the folder and to everything
 * under it before removing it all, so read-only entries can be deleted too. put writes bytes into
 * a named file in the folder, and contents reads them back through readFile.
 */
#include "common/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "common/corpus.h"

namespace zx::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& prefix) {
    // current_test_info is null when no test is running, so the name falls back to "outside".
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           (prefix + "_" + std::to_string(::getpid()) + "_" + (info ? info->name() : "outside"));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

ScratchFolder::~ScratchFolder() {
    // Tests make files read-only on purpose; give the owner write permission back first.
    std::error_code ec;
    // Every call takes an error_code, so a folder that is already gone or cannot be changed never
    // makes the destructor throw.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ec))
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
}

void ScratchFolder::put(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

std::string ScratchFolder::contents(const std::string& name) const {
    const std::vector<std::uint8_t> bytes = readFile(dir_ / name);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace zx::test
