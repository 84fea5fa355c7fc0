// The system clipboard as the platform's clipboard source: once installed, the window system's
// clipboard calls and the toolkit's Clipboard object read what Qt's clipboard holds at the
// moment of each call, in the formats mime_formats.h lists.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/shell/clipboard.h"

namespace zx::qt {

// Reads QGuiApplication::clipboard() on every call, never a copy taken earlier, so the program
// sees what another program copied a moment ago. Must be called on the GUI thread, as Qt's
// clipboard must; without a QGuiApplication the clipboard is empty.
class QtClipboardSource final : public shell::ClipboardSource {
  public:
    bool HasFormat(shell::UINT format) const override;
    std::optional<std::vector<std::uint8_t>> Data(shell::UINT format) const override;
    // Sets Qt's clipboard to plain text; false without a QGuiApplication.
    bool SetText(std::string_view text) override;
};

// Installs a QtClipboardSource and returns the source it replaces (null when there was none).
std::shared_ptr<shell::ClipboardSource> InstallQtClipboard();

}  // namespace zx::qt
