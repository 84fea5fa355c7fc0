/*
 * Reads and writes DROPFILES blocks. ReadDropFiles copies the header out, checks pFiles against
 * the header and block sizes, then walks the names with the 8-bit or wide reader until an empty
 * name or the end of the block. MakeDropFiles writes the header with pFiles just past it, then the
 * names and a closing empty name. Both DragQueryFile forms go through queryName, which parses the
 * whole block again on every call and hands out the chosen name in its own character width.
 */
#include "platform/shell/drop_files.h"

#include <algorithm>
#include <cstring>

#include "platform/unicode.h"

namespace zx::shell {

namespace {

// One name from `at`, ending at its zero or at the end of the bytes; `at` moves past the zero.
std::string nextNarrowName(std::span<const std::uint8_t> bytes, std::size_t& at) {
    const std::size_t start = at;
    while (at < bytes.size() && bytes[at] != 0)
        ++at;
    std::string name(reinterpret_cast<const char*>(bytes.data() + start), at - start);
    // The zero is skipped only when one was found; otherwise at already equals the size and the
    // caller's loop ends.
    if (at < bytes.size()) ++at;
    return name;
}

std::string nextWideName(std::span<const std::uint8_t> bytes, std::size_t& at) {
    std::u16string name;
    // A lone trailing byte fails this test, so it is dropped and at moves to the end.
    while (at + 2 <= bytes.size()) {
        // Little-endian units: the bytes 0x41, 0x00 give U+0041.
        const char16_t c = char16_t(bytes[at] | (bytes[at + 1] << 8));
        at += 2;
        if (c == 0) return platform::Utf16ToUtf8(name);
        name.push_back(c);
    }
    at = bytes.size();
    return platform::Utf16ToUtf8(name);
}

}  // namespace

std::optional<DropFileList> ReadDropFiles(std::span<const std::uint8_t> block) {
    DROPFILES header;
    if (block.size() < sizeof header) return std::nullopt;
    // Copied out, as the block's bytes need not be aligned for a DWORD.
    std::memcpy(&header, block.data(), sizeof header);
    // A pFiles below 20 would read the header itself as names.
    if (header.pFiles < sizeof header || header.pFiles > block.size()) return std::nullopt;

    DropFileList list;
    list.wide = header.fWide != 0;
    std::size_t at = header.pFiles;
    while (at < block.size()) {
        std::string name = list.wide ? nextWideName(block, at) : nextNarrowName(block, at);
        if (name.empty()) break;
        list.names.push_back(std::move(name));
    }
    return list;
}

std::vector<std::uint8_t> MakeDropFiles(std::span<const std::string> names, bool wide) {
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.fWide = wide;
    std::vector<std::uint8_t> block(sizeof header);
    std::memcpy(block.data(), &header, sizeof header);
    // Low byte first, the order nextWideName reads.
    const auto putUnit = [&](char16_t c) {
        block.push_back(std::uint8_t(c));
        block.push_back(std::uint8_t(c >> 8));
    };
    for (const std::string& name : names) {
        if (wide) {
            for (const char16_t c : platform::Utf8ToUtf16(name))
                putUnit(c);
            putUnit(0);
        } else {
            block.insert(block.end(), name.begin(), name.end());
            block.push_back(0);
        }
    }
    if (wide)
        putUnit(0);
    else
        block.push_back(0);
    return block;
}

HDROP MakeDropFilesBlock(std::span<const std::string> names, bool wide) {
    return kernel::GlobalFromBytes(MakeDropFiles(names, wide));
}

namespace {

template <class Char>
UINT queryName(HDROP drop, UINT index, Char* buffer, UINT size) {
    const kernel::LockedGlobal locked(drop);
    const std::optional<DropFileList> list = ReadDropFiles(locked.bytes());
    if (!list) return 0;
    if (index == 0xFFFFFFFFu) return UINT(std::min<std::size_t>(list->names.size(), 0xFFFFFFFEu));
    if (index >= list->names.size()) return 0;
    std::basic_string<Char> name;
    // Lengths depend on the form: U+00E9 is two chars in A and one unit in W.
    if constexpr (sizeof(Char) == 1)
        name = list->names[index];
    else
        name = platform::Utf8ToUtf16(list->names[index]);
    // The length excludes the zero, so a caller sizes its buffer as this plus one.
    if (!buffer) return UINT(name.size());
    if (size == 0) return 0;
    // size - 1 keeps room for the zero: with size 4 and the name abcdef, abc is copied and 3
    // returned.
    const std::size_t copied = std::min<std::size_t>(name.size(), size - 1);
    std::copy_n(name.data(), copied, buffer);
    buffer[copied] = 0;
    return UINT(copied);
}

}  // namespace

UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size) {
    return queryName(drop, index, buffer, size);
}

UINT DragQueryFileW(HDROP drop, UINT index, char16_t* buffer, UINT size) {
    return queryName(drop, index, buffer, size);
}

}  // namespace zx::shell
