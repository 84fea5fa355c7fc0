// File lists as the shell exchanges them: a DROPFILES block (a 20-byte header, then the names
// one after another, each ended by a zero character, the list ended by an empty name) in a
// global memory block. Drops and the clipboard's copied files both arrive this way, from other
// programs, so every reader here stays inside the block's own size.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/kernel/global_memory.h"

namespace zx::shell {

using kernel::BOOL;
using kernel::DWORD;
using kernel::LONG;
using kernel::UINT;
using HDROP = kernel::HGLOBAL;

struct DROPFILES {
    DWORD pFiles;  // offset of the first name from the start of the block
    LONG ptX;      // the drop point
    LONG ptY;
    BOOL fNC;    // the point is in the non-client area
    BOOL fWide;  // the names are UTF-16, else 8-bit (this platform's code page, UTF-8)
};
static_assert(sizeof(DROPFILES) == 20);

// The names of a DROPFILES block, as UTF-8. The list ends at the first empty name or at the
// end of the block; a last name that runs into the end of the block without its zero is kept
// as far as it goes (an odd trailing byte of a wide list is dropped). nullopt when the header
// does not fit or pFiles points into the header or past the block.
struct DropFileList {
    bool wide = false;
    std::vector<std::string> names;
};
std::optional<DropFileList> ReadDropFiles(std::span<const std::uint8_t> block);

// A DROPFILES block holding `names` (UTF-8), written wide or 8-bit.
std::vector<std::uint8_t> MakeDropFiles(std::span<const std::string> names, bool wide);
// The same in a new global memory block (GMEM_MOVEABLE); 0 when it cannot be made.
HDROP MakeDropFilesBlock(std::span<const std::string> names, bool wide);

// Index 0xFFFFFFFF: the number of names. Otherwise copies name `index` (as UTF-8, cut to fit,
// zero-ended) into `buffer` of `size` chars and returns the chars copied without the zero;
// with a null buffer returns the name's length. 0 for an unknown index or a bad block.
UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size);
// The same in UTF-16 code units.
UINT DragQueryFileW(HDROP drop, UINT index, char16_t* buffer, UINT size);

}  // namespace zx::shell
