#include "controls/frame/frame_dump.h"

#include "button/interaction/settings_dump.h"
#include "controls/frame/nimbi_frame.h"

namespace zx::controls {

std::string FrameDumpFileName(std::string_view name, std::optional<int> index,
                              std::string_view caption) {
    std::string file(name);
    if (index) file += "(" + std::to_string(*index) + ")";
    file += "-";
    file += button::SafeFileNamePart(caption);
    file += ".nfs";
    return file;
}

void NimbiFrame::SettingsDump() {
    const host::ControlExtender& extender = Extender();
    // The press goes on whether the file could be written or not.
    SaveFrameSettings(FrameDumpFileName(extender.Name(), extender.Index(), f_.Caption));
}

}  // namespace zx::controls
