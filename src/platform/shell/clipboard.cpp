/*
 * Emulates the window system's clipboard over a replaceable ClipboardSource kept in one
 * mutex-guarded global state. OpenClipboard and CloseClipboard toggle a single open flag.
 * GetClipboardData works only between them: it turns the source's bytes into handles and records
 * each one so CloseClipboard can free it. The toolkit's Clipboard functions use the source
 * directly, and SetText is refused while the clipboard is open.
 */
#include "platform/shell/clipboard.h"

#include <mutex>

#include "platform/gdi/dc.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/global_memory.h"
#include "platform/picture/decoders.h"
#include "platform/unicode.h"

namespace zx::shell {

namespace {

constexpr DWORD kErrorClipboardNotOpen = 1418;

// Each handle given out keeps its format, so it can be freed by the right call.
struct Given {
    UINT format;
    HANDLE handle;
};

struct ClipboardState {
    std::recursive_mutex mutex;
    std::shared_ptr<ClipboardSource> source;
    bool open = false;
    std::vector<Given> given;  // handles GetClipboardData made, freed at close
};

ClipboardState& state() {
    static ClipboardState instance;
    return instance;
}

void freeGiven(ClipboardState& s) {
    for (const Given& g : s.given) {
        // CF_BITMAP handles are bitmaps decoded from CF_DIB; all others are global memory blocks.
        if (g.format == CF_BITMAP)
            gdi::DeleteObject(g.handle);
        else
            kernel::GlobalFree(g.handle);
    }
    s.given.clear();
}

// Nullopt both for a missing source and for a format the source does not offer.
std::optional<std::vector<std::uint8_t>> sourceData(const ClipboardState& s, UINT format) {
    if (!s.source || !s.source->HasFormat(format)) return std::nullopt;
    return s.source->Data(format);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> MemoryClipboard::Data(UINT format) const {
    const auto found = formats_.find(format);
    if (found == formats_.end()) return std::nullopt;
    return found->second;
}

bool MemoryClipboard::SetText(std::string_view text) {
    // Clearing first makes the text replace every format held before.
    formats_.clear();
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    formats_[CF_TEXT] = std::move(bytes);
    // CF_UNICODETEXT is little-endian UTF-16 with a two-byte terminator: "é" gives CF_TEXT C3 A9
    // 00 and CF_UNICODETEXT E9 00 00 00.
    const std::u16string wide = platform::Utf8ToUtf16(text);
    std::vector<std::uint8_t> units;
    units.reserve((wide.size() + 1) * 2);
    for (const char16_t u : wide) {
        units.push_back(std::uint8_t(u & 0xFF));
        units.push_back(std::uint8_t(u >> 8));
    }
    units.push_back(0);
    units.push_back(0);
    formats_[CF_UNICODETEXT] = std::move(units);
    return true;
}

std::shared_ptr<ClipboardSource> SetClipboardSource(std::shared_ptr<ClipboardSource> source) {
    ClipboardState& s = state();
    const std::lock_guard lock(s.mutex);
    // The swap leaves the previous source in the parameter, which is returned.
    std::swap(s.source, source);
    return source;
}

BOOL OpenClipboard(HWND) {
    ClipboardState& s = state();
    const std::lock_guard lock(s.mutex);
    // There is one open flag for the whole process and the owner is ignored, so a second open
    // fails until CloseClipboard.
    if (s.open) {
        kernel::SetLastError(kernel::ERROR_ACCESS_DENIED);
        return false;
    }
    s.open = true;
    return true;
}

BOOL CloseClipboard() {
    ClipboardState& s = state();
    const std::lock_guard lock(s.mutex);
    if (!s.open) {
        kernel::SetLastError(kErrorClipboardNotOpen);
        return false;
    }
    // Every handle GetClipboardData gave out is invalid after this.
    freeGiven(s);
    s.open = false;
    return true;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    ClipboardState& s = state();
    const std::lock_guard lock(s.mutex);
    if (!s.source) return false;
    if (format == CF_BITMAP) return s.source->HasFormat(CF_BITMAP) || s.source->HasFormat(CF_DIB);
    return s.source->HasFormat(format);
}

HANDLE GetClipboardData(UINT format) {
    ClipboardState& s = state();
    const std::lock_guard lock(s.mutex);
    if (!s.open) {
        kernel::SetLastError(kErrorClipboardNotOpen);
        return 0;
    }
    HANDLE handle = 0;
    if (format == CF_BITMAP) {
        // CF_BITMAP is always built from the CF_DIB bytes. Each call makes a new handle, so asking
        // twice yields two, and both are freed at close.
        if (const auto dib = sourceData(s, CF_DIB)) handle = picture::detail::decodePackedDib(*dib);
    } else if (const auto bytes = sourceData(s, format)) {
        handle = kernel::GlobalFromBytes(*bytes);
    }
    if (!handle) {
        kernel::SetLastError(kernel::ERROR_INVALID_DATA);
        return 0;
    }
    s.given.push_back({format, handle});
    return handle;
}

namespace Clipboard {

bool GetFormat(UINT format) {
    return IsClipboardFormatAvailable(format) != 0;
}

bool SetText(std::string_view text) {
    ClipboardState& s = state();
    const std::lock_guard lock(s.mutex);
    // Writing under an open clipboard would pull the data from under the handles it gave out.
    if (!s.source || s.open) return false;
    return s.source->SetText(text);
}

std::unique_ptr<picture::Picture> GetData() {
    std::optional<std::vector<std::uint8_t>> dib;
    {
        ClipboardState& s = state();
        const std::lock_guard lock(s.mutex);
        // The bytes are copied under the lock and decoded after it is released.
        dib = sourceData(s, CF_DIB);
    }
    if (!dib) return nullptr;
    // The guard frees the bitmap unless the picture takes ownership; release marks that once
    // creation succeeded.
    picture::detail::BitmapGuard bitmap(picture::detail::decodePackedDib(*dib));
    if (!bitmap.get()) return nullptr;
    auto picture = picture::CreatePictureIndirect(picture::PICTYPE_BITMAP, bitmap.get(), true);
    if (picture) bitmap.release();
    return picture;
}

}  // namespace Clipboard

}  // namespace zx::shell
