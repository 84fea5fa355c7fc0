// The fixed records of icon (.ico) and cursor (.cur) files, shared by the platform's icon
// loader (CreateIconFromFileBytes) and the imaging library's icon reader: a directory header,
// then one entry per picture giving the size and offset of its data. Multi-byte fields are
// little-endian and read as they lie (platform::ByteReader::read).
#pragma once

#include "platform/gdi/types.h"

namespace zx::gdi {

#pragma pack(push, 1)
// The six bytes at the start of the file.
struct IconDir {
    WORD idReserved;  // 0
    WORD idType;      // ICON_FILE_TYPE or CURSOR_FILE_TYPE
    WORD idCount;     // entries that follow
};
static_assert(sizeof(IconDir) == 6);

// One directory entry per picture.
struct IconDirEntry {
    BYTE bWidth;   // 0 means 256
    BYTE bHeight;  // 0 means 256
    BYTE bColorCount;
    BYTE bReserved;
    WORD wPlanes;         // a cursor's hot spot x
    WORD wBitCount;       // a cursor's hot spot y
    DWORD dwBytesInRes;   // size of the picture's data
    DWORD dwImageOffset;  // where it starts, from the start of the file
};
static_assert(sizeof(IconDirEntry) == 16);
#pragma pack(pop)

constexpr WORD ICON_FILE_TYPE = 1;
constexpr WORD CURSOR_FILE_TYPE = 2;

}  // namespace zx::gdi
