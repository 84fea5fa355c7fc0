// Where the public test corpora are: ZENTRIX_CORPUS, else ../shared/corpus beside the project.
#pragma once

#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zx::test {

std::filesystem::path corpusRoot();
// The whole file as bytes; empty when it cannot be read.
std::vector<std::uint8_t> readFile(const std::filesystem::path& file);
// The same as text, byte for byte.
std::string readText(const std::filesystem::path& file);
std::filesystem::path sourceDir();

}  // namespace zx::test

// Skips the test, naming the folder, when a corpus folder is missing.
#define ZX_REQUIRE_CORPUS(sub)                                                \
    do {                                                                      \
        const auto zxCorpusDir = ::zx::test::corpusRoot() / (sub);            \
        if (!std::filesystem::is_directory(zxCorpusDir))                      \
            GTEST_SKIP() << "corpus folder " << zxCorpusDir << " is missing"; \
    } while (0)
