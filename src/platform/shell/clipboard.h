// The clipboard as the program reads it: the window system's calls (open, ask for a format,
// get its data, close) and the toolkit's Clipboard object, over a ClipboardSource that says
// what the clipboard holds. The Qt host installs a source over the system clipboard; tests
// install a MemoryClipboard. The only write is the toolkit's Clipboard.SetText: plain text
// replacing whatever the clipboard held.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/kernel/types.h"
#include "platform/picture/picture.h"

namespace zx::shell {

using kernel::BOOL;
using kernel::DWORD;
using kernel::HANDLE;
using kernel::HWND;
using kernel::UINT;

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_ENHMETAFILE = 14;
constexpr UINT CF_HDROP = 15;

// What the clipboard holds now, in the window system's formats.
class ClipboardSource {
  public:
    virtual ~ClipboardSource() = default;
    virtual bool HasFormat(UINT format) const = 0;
    // The bytes of one format, nullopt when it is not offered: CF_DIB a packed DIB (the
    // BITMAPINFOHEADER, its masks and colour table, then the pixel rows), CF_HDROP a DROPFILES
    // block, CF_UNICODETEXT UTF-16 ended by a zero, CF_TEXT 8-bit text ended by a zero.
    virtual std::optional<std::vector<std::uint8_t>> Data(UINT format) const = 0;
    // Replaces everything the clipboard holds with the text (UTF-8), offered as CF_UNICODETEXT
    // and CF_TEXT; false when this clipboard cannot be written.
    virtual bool SetText(std::string_view text) {
        (void)text;
        return false;
    }
};

// A clipboard held in memory: for tests, and for a program without a window system.
class MemoryClipboard final : public ClipboardSource {
  public:
    void Set(UINT format, std::vector<std::uint8_t> bytes) { formats_[format] = std::move(bytes); }
    void Clear() { formats_.clear(); }
    bool HasFormat(UINT format) const override { return formats_.contains(format); }
    std::optional<std::vector<std::uint8_t>> Data(UINT format) const override;
    bool SetText(std::string_view text) override;

  private:
    std::map<UINT, std::vector<std::uint8_t>> formats_;
};

// Installs the clipboard every call below reads and returns the one it replaces; null stands for
// an empty clipboard (the state before anything is installed).
std::shared_ptr<ClipboardSource> SetClipboardSource(std::shared_ptr<ClipboardSource> source);

// Fails while the clipboard is open already.
BOOL OpenClipboard(HWND owner);
// Frees every handle GetClipboardData gave out; false when the clipboard was not open.
BOOL CloseClipboard();
// CF_BITMAP counts as offered whenever CF_DIB is: the window system converts between them.
BOOL IsClipboardFormatAvailable(UINT format);
// Only while open. CF_BITMAP: a DIB section made from the CF_DIB data; any other offered format:
// a global memory block holding its bytes. The handle belongs to the clipboard and lives until
// CloseClipboard. 0 when the format is not offered or its data cannot be read.
HANDLE GetClipboardData(UINT format);

// The toolkit's Clipboard object.
namespace Clipboard {

bool GetFormat(UINT format);
// Puts the text on the clipboard in place of everything it held; false when there is no
// clipboard to write to or the clipboard is open (by GetClipboardData's caller).
bool SetText(std::string_view text);
// The clipboard's picture as a bitmap picture that owns its bitmap (from CF_DIB, read as it lies;
// this platform reads no metafiles); null when there is none or it cannot be read, as for a
// picture larger than gdi::kMaxPicturePixels.
std::unique_ptr<picture::Picture> GetData();

}  // namespace Clipboard

}  // namespace zx::shell
