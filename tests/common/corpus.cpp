/*
 * Finds the source and corpus folders, trying an environment variable first and a built-in
 * fallback second, and reads whole files.
 */
#include "common/corpus.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace zx::test {

std::filesystem::path sourceDir() {
    if (const char* dir = std::getenv("ZX_SOURCE_DIR")) return dir;
    return ZX_SOURCE_DIR;
}

std::filesystem::path corpusRoot() {
    // An empty ZENTRIX_CORPUS counts as unset here, unlike an empty ZX_SOURCE_DIR above.
    if (const char* dir = std::getenv("ZENTRIX_CORPUS"); dir && *dir) return dir;
    return sourceDir().parent_path() / "shared" / "corpus";
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace zx::test
