#include "controls/frame/nimbi_frame.h"

namespace zx::controls {

void NimbiFrame::SetFrameStyle(std::int32_t value) {
    f_.FrameStyle = value;
    PropertyChanged("FrameStyle");
}

std::string NimbiFrame::SaveFrameSettings(std::string_view FileName, bool* fileWritten) {
    return {};
}

bool NimbiFrame::LoadFrameSettings(std::string_view FileName, std::string_view SettingsStr) {
    return false;
}

void NimbiFrame::SetSettings(std::int32_t value) {
    f_.Settings = 0;
    PropertyChanged("Settings");
}

}  // namespace zx::controls
