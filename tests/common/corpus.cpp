#include "common/corpus.h"

#include <cstdlib>

namespace zx::test {

std::filesystem::path sourceDir() {
    if (const char* dir = std::getenv("ZX_SOURCE_DIR")) return dir;
    return ZX_SOURCE_DIR;
}

std::filesystem::path corpusRoot() {
    if (const char* dir = std::getenv("ZENTRIX_CORPUS"); dir && *dir) return dir;
    return sourceDir().parent_path() / "shared" / "corpus";
}

}  // namespace zx::test
